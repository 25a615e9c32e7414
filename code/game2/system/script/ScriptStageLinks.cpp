#include "game2/system/script/ScriptStageWorld.h"

namespace {

ScriptStageWorld* g_stageWorld = nullptr;

} // namespace

ScriptStageWorld* GetScriptStageWorld()
{
    return g_stageWorld;
}

void SetScriptStageWorld(ScriptStageWorld* world)
{
    g_stageWorld = world;
}
