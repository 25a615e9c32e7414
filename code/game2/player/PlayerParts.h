#pragma once
// What the player's later parts give it: the motion-set and equipment loading, the player's own collision
// and transform step and its sounds. Until their owner installs its own (SetPlayerParts), the parts load
// nothing, report the equipment ready and play nothing; the player's collision step is then the actor's alone.
// Main thread only.
#include <cstdint>

class Player;

class PlayerParts {
public:
    // True while the motion set or an equipment part is still loading.
    virtual bool StepResourceLoading(Player& player) = 0;
    virtual bool IsEquipmentReady(Player& player) = 0;
    virtual void ReleaseSetMotions(Player& player) = 0;
    // The player's own bookkeeping before the actor's collision and transform step: the current motion's
    // name, the blade-tip source and the finishing-blow edge.
    virtual void BeforeCollision(Player& player) = 0;
    virtual void PlaySound(Player& player, int32_t sound) = 0;

protected:
    ~PlayerParts() = default;
};

PlayerParts& GetPlayerParts();
// Null puts back the parts that load nothing.
void SetPlayerParts(PlayerParts* parts);
