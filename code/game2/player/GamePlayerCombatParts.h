#pragma once
// The combat control's parts in the running game, as far as their owners exist: the target questions of
// the lock-on code, the blade auras as the two charge effects, the heavy combo ender's blur and hit flash,
// and the second and third playable characters' own combo state; and the pin effect of the attack hit
// step. Both installed by the player's start-up. Main thread only.
//
// Kept on NoPlayerCombatParts' answers, as the program has nothing for them to work on: the charge-hold loop
// (no sound is named for it), the counter charge's global effect entry (nothing ever takes one), the third
// character's after-images (no effect is named for them), the camera's finisher framing flag (the player
// camera keeps none) and the pad's prompt words and flags (nothing reads them).
#include "game2/player/PlayerCombatParts.h"
#include "game2/player/PlayerPinEffect.h"

class GamePlayerCombatParts final : public NoPlayerCombatParts {
public:
    constexpr GamePlayerCombatParts() = default;

    // A grunt the player may hit now (the lock-on code's attackable grunt).
    bool IsCounterTarget(Player& player, Actor& enemy) override;
    // The attacker's motion of the last hit on the player's lock-on point; -1 while none has hit it.
    int32_t LockOnPointMotion(Player& player) override;

    // The second character's aerial-combo flags.
    void ResetCharacterCombo(Player& player) override;
    // The counter charge that its counter slash ran on.
    void ClearCharacterCounter(Player& player) override;
    // The second character's special is its aerial combo: true while an air motion plays.
    bool IsCharacterSpecialRunning(Player& player) override;

    // The two charge effects are the blade auras: On shows them and makes them active (motes and glow),
    // Counter gives them their charged look, Off conceals them and makes them inactive. A character without
    // auras has nothing to change.
    void SetChargeEffects(Player& player, ChargeLook look) override;
    // The player's blur record at strength 10, size 20, for 2400, in one step, and the hit flash at 1.0
    // for 0.2.
    void StartEnderFlash(Player& player) override;
};

// The player's pin effect is the after-image task the player makes when it spawns (the speed blur, whose
// flag bit 4 switches it on): letting the pinned actors go switches it off; a player without one changes
// nothing.
class GamePlayerPinEffect final : public PlayerPinEffect {
public:
    constexpr GamePlayerPinEffect() = default;

    void Release(Player& player) override;
};
