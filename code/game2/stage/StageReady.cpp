/*
 * Answers one readiness poll by going through the conditions from the stage manager down to the
 * area under the player. The player comes in as a small copied record, which
 * CurrentPlayerReadiness fills, so the test itself does not depend on the Player class.
 */
#include "game2/stage/StageReady.h"

#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// The player's control byte set once its part of the stage start is done.
constexpr int32_t kStageSetUpByte = 5;

} // namespace

bool IsStageReady(StageManager* manager, const StageReadyPlayer* player)
{
    if (manager == nullptr || manager->loadStep != kLoadDone)
        return false;
    const int32_t state = manager->state;
    if (state != kStageIdle && state != kStageRunning && state != kStageAfterMovie)
        return false;
    // The player's part is kept for the end instead of being returned here, so the area wait below
    // is still polled while the player is not set up.
    const bool answer = player == nullptr || player->stageSetUpDone != 0;
    Stage& stage = manager->stage;
    if (stage.rebuilding != 0)
        return false;
    // Area numbers may be sparse: the walk stops once it has seen every defined area.
    int32_t seen = 0;
    // With areaCount 2 and areas 3 and 7 defined, the last index looked at is 7.
    for (int32_t i = 0; i < kStageAreaMax && seen < stage.areaCount; ++i) {
        const StageArea& area = stage.areas[i];
        if (area.defined == 0)
            continue;
        ++seen;
        if (area.requested == 1 && area.loaded == 0)
            return false;
    }
    if (!stage.WaitAreasLoaded())
        return false;
    if (player == nullptr || player->areaNotWaited)
        return answer;
    const int32_t under = stage.FindAreaAt(player->position.x, player->position.z);
    if (under < 0)
        return answer;
    return stage.areas[under].model != nullptr ? answer : false;
}

bool CurrentPlayerReadiness(StageReadyPlayer* out)
{
    ActorManager* actors = ActorManager::Instance();
    // A player object of another class fails the cast and counts as no player.
    const Player* player = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
    if (player == nullptr)
        return false;
    out->stageSetUpDone = player->controlBytes[kStageSetUpByte];
    out->areaNotWaited = player->IsStateFiveOrRiding();
    out->position = player->position;
    return true;
}

bool IsCurrentStageReady()
{
    StageReadyPlayer player;
    const bool hasPlayer = CurrentPlayerReadiness(&player);
    return IsStageReady(StageManager::Instance(), hasPlayer ? &player : nullptr);
}
