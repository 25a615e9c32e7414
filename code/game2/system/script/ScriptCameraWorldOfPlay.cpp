#include "game2/system/script/ScriptCameraWorldOfPlay.h"

#include "game2/demo/MiniDemo.h"
#include "game2/enemy/EnemyAttacks.h"

namespace {

PlayScriptCameraWorld g_world;

} // namespace

void PlayScriptCameraWorld::RequestFightingGruntsDieOutOfView()
{
    RequestFightingGruntsDeathOutOfCamera();
}

void PlayScriptCameraWorld::SetMiniDemoCameraStay()
{
    if (MiniDemo* demo = MiniDemo::Current())
        demo->cameraStays = 1;
}

void PlayScriptCameraWorld::SetMiniDemoCameraValid(bool on)
{
    if (MiniDemo* demo = MiniDemo::Current())
        demo->cameraEnabled = on ? 1 : 0;
}

void PlayScriptCameraWorld::SetMiniDemoEndPauseFade(int32_t value)
{
    MiniDemo* demo = MiniDemo::Current();
    if (demo == nullptr)
        return;
    demo->endWhenFinished = 1;
    demo->freezeAtEnd = 1;
    demo->endKind = value;
    demo->keepCameraOnEnd = 1;
}

void InstallScriptCameraWorldOfPlay()
{
    SetScriptCameraWorld(&g_world);
}
