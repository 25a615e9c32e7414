#include "game2/stage/StageSpawnGrid.h"

#include "engine/core/ServiceCensus.h"
#include "game2/stage/StageObject.h"

namespace {

StageSpawnGrid* g_stageSpawnGrid = nullptr;
// The stage whose gimmick keeps the grid while it runs (the open flower field).
constexpr int32_t kSpawnGridStage = 42;

const CensusEntry g_censusStageSpawnGrid{
    "StageSpawnGrid", [] { return g_stageSpawnGrid != nullptr || HasStageGimmickMaker(kSpawnGridStage); }};

} // namespace

StageSpawnGrid* CurrentStageSpawnGrid()
{
    return g_stageSpawnGrid;
}

void SetStageSpawnGrid(StageSpawnGrid* grid)
{
    g_stageSpawnGrid = grid;
}
