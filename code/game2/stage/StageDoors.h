#pragma once
// The sliding doors of the paper-gun boss's arena as the boss reaches them: ten doors, numbered 0 to 9, that
// the arena's stage object opens and closes (with their sounds) while the boss walks out and back in. Reached
// through the installed door object while that battle runs (null elsewhere: the boss then walks through
// without moving a door). Game thread only.
#include <cstdint>

class StageDoors {
public:
    static constexpr int32_t kDoors = 10;

    // Sets door's target (1 open, 0 shut); the door object plays the opening or closing sound at the door.
    virtual void SetOpen(int32_t open, int32_t door) = 0;

protected:
    ~StageDoors() = default;
};

// The stage whose gimmick owns the doors; the seam counts as installed once that stage has a gimmick maker.
constexpr int32_t kStageDoorsStage = 37;

// The door object of the running battle, or null.
StageDoors* CurrentStageDoors();
void SetCurrentStageDoors(StageDoors* doors);
