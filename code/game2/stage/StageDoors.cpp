/*
 * Holds the pointer to the current door object without owning it, and enters the doors in the
 * service census.
 */
#include "game2/stage/StageDoors.h"

#include "engine/core/ServiceCensus.h"
#include "game2/stage/StageObject.h"

namespace {

StageDoors* g_stageDoors = nullptr;
const CensusEntry g_stageDoorsCensus("StageDoors", [] { return HasStageGimmickMaker(kStageDoorsStage); });

} // namespace

StageDoors* CurrentStageDoors() { return g_stageDoors; }

void SetCurrentStageDoors(StageDoors* doors) { g_stageDoors = doors; }
