/*
 * Forwards the script's camera requests to whichever mini-demo, mission result or enemies are
 * live, through one object without fields. Each call looks its target up afresh and keeps no
 * pointer, so an absent target makes the call do nothing or answer false.
 * InstallScriptCameraWorldOfPlay hands that object to the global accessor.
 */
#include "game2/system/script/ScriptCameraWorldOfPlay.h"

#include "game2/demo/MiniDemo.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/ZakoPopCar.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"

namespace {

PlayScriptCameraWorld g_world;

} // namespace

void PlayScriptCameraWorld::RequestFightingGruntsDieOutOfView()
{
    RequestFightingGruntsDeathOutOfCamera();
}

bool PlayScriptCameraWorld::SetCountDownCameraPoint(int32_t point, const Vec3& first, const Vec3& second)
{
    const ActorManager* manager = ActorManager::Instance();
    // A null hud and a hud of another type both give null here, so every failed lookup ends at the
    // one test below.
    auto* display = manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
    MissionResult* result = display != nullptr ? display->HeldMissionResult() : nullptr;
    // Tested before either array is written, so a refused point leaves both vectors of every pair
    // unchanged.
    if (result == nullptr || point < 0 || point >= MissionResult::kPoints)
        return false;
    result->cameraPoints[point] = first;
    result->cameraTargets[point] = second;
    return true;
}

void PlayScriptCameraWorld::RequestDeleteOutOfView(ManagedActor& actor)
{
    if (auto* car = dynamic_cast<ZakoPopCar*>(&actor))
        car->RequestDeleteOutOfCamera();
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
    // Only this field takes the script's value; the three others become 1 even when value is 0.
    demo->endKind = value;
    demo->keepCameraOnEnd = 1;
}

void InstallScriptCameraWorldOfPlay()
{
    SetScriptCameraWorld(&g_world);
}
