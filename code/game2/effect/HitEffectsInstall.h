#pragma once
// Puts the hit effects into the running game: the registry records of the flip and the lock-on markers
// (create functions and the markers' loader pair), and the player's hit effects. Once, at start-up, before
// the class-loader walk.
#include "console/mtx/MtxTypes.h"
#include "game2/player/PlayerHitParts.h"

class BlowDamage;
class Flip;

// The player's hit effects: the flip where the blade meets its target, and the blow damage of a player
// attack along the player's facing.
class EffectPlayerHitParts final : public PlayerHitParts {
public:
    void PlayHitEffect(Player& player, Actor& target, float raise) override { HitFlip(player, target, raise); }
    void SpawnBlowEffect(Player& player, const Vec3& point) override { PlayerBlow(player, point); }

    // At the blade's contact point with the target (its "HITPOS" node halfway to the target, or halfway
    // between the player and the target 15 up), raised by raise.
    static Flip* HitFlip(Player& player, Actor& target, float raise);
    static BlowDamage* PlayerBlow(Player& player, const Vec3& point);
};

void InstallHitEffects();
