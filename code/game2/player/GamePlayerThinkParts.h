#pragma once
// The state machine's parts in the running game, as far as their owners are built: the looping sounds the
// player keeps and the charge loop over the game's sound layer, the camera tilt of a starting charge, the
// music and blade hum brought back after a revival, the pause menu and the battery gauge of the stage's
// heads-up display, the blade's sparks on a wall, the end of the electric stun's sound and of the weapon's
// charge hums, a screen transition's covering, the bike around an event hold, whether a main mission's
// events run, the head's look through the draw model's look switch, and the blade selector through the
// button guide's four blade prompts. The electric bolt stays the
// player's own. Installed by the player's start-up. Main thread only.
//
// Kept on NoPlayerThinkParts' answers, as the program has nothing for them to work on: the charge slash's
// choice (the slash is read from the current motion; nothing is remembered to forget), the rear strike's
// permission (nothing decides it) and the counter sound (no sound is named for it), the global grapple
// object (nothing makes one), the boss's guard counter (no count of a boss is named to take the side step's
// value), the display's special object of kind 22 and its status tween (the display has none of them), the
// stage's continue marker, the bike camera's pending flag, the awaited event motion, the actor manager's
// taking back of a held player, the global menu block with the play mode's sub-mode, the main task's job
// states that forbid the hold, and the actors that ask to be looked at (nothing keeps or reads any of them).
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
    // The heads-up display's battery gauge opened, or closed.
    void ShowChargeGauge(Player& player, bool shown) override;
    // A burst in the blade's colour at alpha 160, a light flash of range 10 for 1920 and sound 852, all at
    // point.
    void StrikeBladeSpark(Player& player, const Vec3& point) override;
    // The electric stun's sound stopped and forgotten; its bolts fade by themselves once no more are drawn.
    void StopStunEffects(Player& player) override;
    // A main mission's event list is loaded.
    bool IsMissionEventRunning(Player& player) override;
    // What stopping the weapon adds: the counter charge ended, the charge-complete hum stopped and
    // forgotten, and the second character's blade flash concealed.
    void StopCombatBladeEffects(Player& player) override;
    // A screen transition's covering runs (asked without ending it).
    bool IsShowHeldByFade(Player& player) override;
    // On the bike's pending drop object is flagged and forgotten; off the player turns to face the bike.
    // Nothing without a bike.
    void OnEventHold(Player& player, bool on) override;
    // The game in its play mode with the player in control.
    bool IsHeadLookAllowed(Player& player) override;
    // The draw model's look switched on and aimed at point, or switched off for null.
    void SetHeadLook(Player& player, const Vec3* point) override;
    // The button guide's blade layout of type (0 to 3: the four blade prompts, type's highlighted), with
    // the player's guide flag set so that its think closes them once the selector is let go.
    void ShowBladeSelector(Player& player, int32_t type) override;
    // The selector stays open while both its buttons are held; the switch waits for it to close.
    bool IsBladeSwitchPending(Player& player) override;
    bool IsBladeSwitchBlocked(Player& player) override;
};
