#pragma once
// The combat control's parts in the running game, as far as their owners are built: the second and third
// playable characters' own combo state. The target questions, the charge effects and sounds and the close
// camera keep NoPlayerCombatParts' answers until their owners are built. Installed by the player's
// start-up. Main thread only.
#include "game2/player/PlayerCombatParts.h"

class GamePlayerCombatParts final : public NoPlayerCombatParts {
public:
    constexpr GamePlayerCombatParts() = default;

    // The second character's aerial-combo flags.
    void ResetCharacterCombo(Player& player) override;
    // The counter charge that its counter slash ran on.
    void ClearCharacterCounter(Player& player) override;
    // The second character's special is its aerial combo: true while an air motion plays.
    bool IsCharacterSpecialRunning(Player& player) override;
};
