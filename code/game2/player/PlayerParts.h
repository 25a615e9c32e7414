#pragma once
// What the player's later parts give it: its sounds. Until their owner installs its own (SetPlayerParts),
// the parts play nothing. Main thread only.
#include <cstdint>

class Player;

class PlayerParts {
public:
    virtual void PlaySound(Player& player, int32_t sound) = 0;

protected:
    ~PlayerParts() = default;
};

PlayerParts& GetPlayerParts();
// Null puts back the parts that load nothing.
void SetPlayerParts(PlayerParts* parts);
