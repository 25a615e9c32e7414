#include "game2/system/main/GameMain.h"

#include "engine/app/Bootstrap.h"
#include "game2/system/actors/ActorManagerMainPort.h"
#include "game2/system/flow/MainTaskMaker.h"
#include "game2/system/main/GameInit.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameStep.h"
#include "game2/system/script/ScriptMainPort.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

MainTaskMaker mainTaskMaker;

bool TickHook()
{
    return !GameStep();
}

bool FrameBeginHook()
{
    return true;
}

void FrameClearHook()
{
    for (GcTexture*& texture : GcRender.boundTextures)
        texture = nullptr;
}

} // namespace

GameHookTable GameMainHooks()
{
    GamePortSet.mainTask = &mainTaskMaker;
    InstallActorManagerPorts();
    InstallScriptMainPort();
    return ProgramGameHooks(GameInitHook, TickHook, FrameBeginHook, FrameClearHook);
}
