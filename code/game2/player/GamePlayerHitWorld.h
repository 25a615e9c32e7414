#pragma once
// The damage, guard and death code's world in the running game, as far as its owners are built: the
// actor manager's no-damage bit, the heads-up display's slot-reel flags, the stage music, and the third
// playable character's special. The game flow's markers, the heads-up display's charge and combo state,
// the screen shake and flash, the dying camera and the one-shot effects keep PlainPlayerHitWorld's
// answers until their owners are built. Installed by the player's start-up. Main thread only.
#include "game2/player/PlayerHitWorld.h"

class GamePlayerHitWorld final : public PlainPlayerHitWorld {
public:
    constexpr GamePlayerHitWorld() = default;

    // Bit 1 of the actor manager's battle-event bits (the scripts' battle protection).
    bool IsDamageOff() override;
    // The heads-up display's reel flag of the kind.
    bool IsSlotReelBonusActive(int32_t kind) override;
    // The stage music's pitch and volume requests.
    void FadeMusic(float pitch, float volume, int32_t time) override;
    void StopStageMusic() override;
    // The third character's chain of dodges starts over.
    void ResetThirdCharacterSpecial(Player& player) override;
};
