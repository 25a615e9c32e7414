#pragma once
// The state machine's parts in the running game, as far as their owners are built: the looping sounds the
// player keeps and the charge loop over the game's sound layer, the camera tilt of a starting charge, and
// the music and blade hum brought back after a revival, and the pause menu of the stage's heads-up
// display. Every other entry (the rest of the heads-up display, the effects, the head look, the main
// task's questions) keeps NoPlayerThinkParts' answer until its owner is built. Installed by the player's start-up. Main thread only.
#include "game2/player/PlayerThinkParts.h"

class GamePlayerThinkParts final : public NoPlayerThinkParts {
public:
    constexpr GamePlayerThinkParts() = default;

    // Played at the player in the effects category; the handle as the player keeps it, -1 when none.
    int32_t StartLoopSound(Player& player, int32_t sound) override;
    // At the player with the pitch, on output line 1.
    void PlayChargeLoopSound(Player& player, int32_t sound, float pitch) override;
    // The player camera's tilt.
    void StartChargeEffects(Player& player) override;
    // The stage music's volume and pitch back to 1.0, and a playing blade hum back to its volume.
    void RestoreAfterRevival(Player& player) override;
    // The stage's heads-up display holds a pause menu.
    bool IsMenuOpen(Player& player) override;
    // The stage's heads-up display opens its pause menu (nothing without a display).
    void OpenMenu(Player& player) override;
};
