#pragma once
// The current stage's own spawner that keeps a grid of 80 x 80 cells, each naming the common-object entry
// of the actor it spawned there (-1 none): the open flower field of the rematch's eleventh boss. The
// stage's controller installs itself while its stage runs; without one no stage keeps such a grid.
// Main thread only.
#include <cstdint>

class StageSpawnGrid {
public:
    static constexpr int32_t kSide = 80;
    static constexpr int32_t kCells = kSide * kSide;

    // The spawner stops for good; its kCells cells, which the caller may empty.
    virtual int32_t* StopSpawning() = 0;

protected:
    ~StageSpawnGrid() = default;
};

// Null when the current stage keeps no grid.
StageSpawnGrid* CurrentStageSpawnGrid();
void SetStageSpawnGrid(StageSpawnGrid* grid);
