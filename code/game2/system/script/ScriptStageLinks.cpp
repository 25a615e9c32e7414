/*
 * Keeps one unowned stage-world pointer, null until set, for the stage commands and gives the
 * census a presence test.
 */
#include "game2/system/script/ScriptStageWorld.h"

#include "engine/core/ServiceCensus.h"

namespace {

ScriptStageWorld* g_stageWorld = nullptr;
const CensusEntry g_census("ScriptStageWorld", [] { return g_stageWorld != nullptr; });

} // namespace

ScriptStageWorld* GetScriptStageWorld()
{
    return g_stageWorld;
}

void SetScriptStageWorld(ScriptStageWorld* world)
{
    g_stageWorld = world;
}
