#pragma once
// Whether the current stage is ready for play: loaded and quiet, the player's part of the start done, no
// area rebuild or requested area outstanding, the area wait over, and the area the player stands in
// built. The script query "StageIsLoad", the game flow, stage gimmicks and side jobs share it.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class StageManager;

// The player as the readiness test sees it.
struct StageReadyPlayer {
    uint8_t stageSetUpDone = 0;
    // In main state 5 or riding the bike: the area under the player is not waited for.
    bool areaNotWaited = false;
    Vec3 position{};
};

// False without a manager; player null means there is none (the stage alone decides). May arm the area
// wait (Stage::WaitAreasLoaded), so each call counts as one poll.
bool IsStageReady(StageManager* manager, const StageReadyPlayer* player);

// The actor manager's player as the test sees it; false (out untouched) without one.
bool CurrentPlayerReadiness(StageReadyPlayer* out);
// IsStageReady for the current stage manager and player.
bool IsCurrentStageReady();
