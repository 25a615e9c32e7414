#pragma once
// The player's sounds over the game's sound layer (GetGameSoundSlots): each plays once at the player's
// position in the effects category, as the bike's do. Nothing plays while no sound layer is installed.
// Installed by the player's start-up. Main thread only.
#include "game2/player/PlayerParts.h"

class GamePlayerParts final : public PlayerParts {
public:
    constexpr GamePlayerParts() = default;

    void PlaySound(Player& player, int32_t sound) override;
};
