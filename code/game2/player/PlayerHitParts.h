#pragma once
// What the player's hit step asks of the effects: the hit effects at the blade's contact point. The effects'
// start-up installs its own (SetPlayerHitParts); until then no effect plays. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Player;

class PlayerHitParts {
public:
    // --- hit effects ---
    // The blade's hit effect against target at the contact point, raised by raise.
    virtual void PlayHitEffect(Player& player, Actor& target, float raise) = 0;
    // The heavy blow's effect (kind 2) at point.
    virtual void SpawnBlowEffect(Player& player, const Vec3& point) = 0;

protected:
    ~PlayerHitParts() = default;
};

PlayerHitParts& GetPlayerHitParts();
// Null puts back the parts that answer "no".
void SetPlayerHitParts(PlayerHitParts* parts);
