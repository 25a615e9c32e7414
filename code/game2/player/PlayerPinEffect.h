#pragma once
// The effect that shows the player's pinned actors: when the player lets them go, the effect loses its flag
// bit 4. Until its owner installs its own (SetPlayerPinEffect), there is no such effect and letting go
// changes nothing else. Main thread only.
class Player;

class PlayerPinEffect {
public:
    // The pinned actors were let go.
    virtual void Release(Player& player) = 0;

protected:
    ~PlayerPinEffect() = default;
};

PlayerPinEffect& GetPlayerPinEffect();
// Null puts back the effect that does not exist.
void SetPlayerPinEffect(PlayerPinEffect* effect);
