#include "game2/stage/StageSpawnGrid.h"

#include "engine/core/ServiceCensus.h"

namespace {

StageSpawnGrid* g_stageSpawnGrid = nullptr;

const CensusEntry g_censusStageSpawnGrid{"StageSpawnGrid", [] { return g_stageSpawnGrid != nullptr; }};

} // namespace

StageSpawnGrid* CurrentStageSpawnGrid()
{
    return g_stageSpawnGrid;
}

void SetStageSpawnGrid(StageSpawnGrid* grid)
{
    g_stageSpawnGrid = grid;
}
