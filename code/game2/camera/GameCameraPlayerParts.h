#pragma once
// The player camera's view of the player's parts in the running game: the hold and lock-on steer bytes
// of the player, the second playable character's effect slots and the player's bike. Installed by the
// player's start-up. Main thread only.
#include "game2/camera/CameraPlayerParts.h"

class GameCameraPlayerParts final : public CameraPlayerParts {
public:
    constexpr GameCameraPlayerParts() = default;

    bool CameraHeld(const Player& player) override;
    bool LockOnSteer(const Player& player) override;
    bool EffectSlotsBusy(const Player& player) override;
    bool BikeRoll(const Player& player, CameraBikeRoll* out) override;
};
