#include "engine/app/StandInGame.h"

#include "console/gx/GxPipelineSelection.h"
#include "engine/app/Bootstrap.h"

namespace {

bool GameInit()
{
    GxStartEmulation();
    return true;
}
bool GameTick() { return true; }
bool GameFrameBegin() { return true; }
void GameFrameClear() {}

} // namespace

GameHookTable StandInGameHooks() { return ProgramGameHooks(GameInit, GameTick, GameFrameBegin, GameFrameClear); }
