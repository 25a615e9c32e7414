#pragma once
// What the player's per-frame code reads of its surroundings, in one place: the current stage, the heads-up
// display, the playable character, the frame's game-time step and the stick's dead zone. Main thread only.
#include <cmath>
#include <cstdint>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"

// The playable characters' indexes as `PlayerFrame::Character` gives them.
constexpr int32_t kSecondCharacter = 1;
constexpr int32_t kThirdCharacter = 2;

namespace PlayerFrame {

// The current stage's number; -1 without a stage manager.
inline int32_t Stage()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr ? stage->StageId() : -1;
}

// The actor manager's heads-up display; null without one.
inline StatusDisplayLink* Hud()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->hud : nullptr;
}

// 0 the hero, 1 the second, 2 the third playable character (0 while none is chosen).
inline int32_t Character()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->playerCharacter > 0 ? manager->playerCharacter : 0;
}

// The game time of this step: 100 a frame.
inline int32_t Step()
{
    return 100 * GameFrame.frames;
}

// A stick value inside the dead zone (below 0.01 in magnitude) counts as 0.
inline float DeadZoned(float value)
{
    return std::fabs(value) < 0.01f ? 0.0f : value;
}

} // namespace PlayerFrame
