#pragma once
// The stage-wide managers as the global services see them. The actor manager and the stage manager are
// built by the game flow; each installs itself in DaRidiziVude while it exists, and null means there is
// none.
#include <cstdint>

class ActorManagerLink {
public:
    // Stops the player character's beam-blade hum (mute 0 lets it fade as usual); nothing without a player.
    virtual void StopPlayerBladeHum(uint8_t mute) = 0;

protected:
    ~ActorManagerLink() = default;
};

class StageManagerLink {
public:
    // The stage's screen-effect pass: its bloom and colour-flash layers.
    virtual void DrawScreenEffects() = 0;

protected:
    ~StageManagerLink() = default;
};
