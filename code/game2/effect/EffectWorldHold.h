#pragma once
// What holds the particle effects that their owners feed: the player's freeze of the world (without the
// effect-exempt exception the common effect test makes) and the running cut-scene's state and speeds.
// Main thread only.
#include <cstdint>

// True while a player exists that holds the world still, whatever its effect-exempt byte says.
bool EffectWorldFrozen();

struct CutsceneSpeed {
    static constexpr int32_t kPlaying = 9;
    static constexpr int32_t kPaused = 11;
    static constexpr int32_t kIdle = 13;

    // False while no cut-scene runs (or its state is not known): the rest is then meaningless.
    bool known = false;
    int32_t state = kIdle;
    float slowRate = 1.0f;
    float speed = 1.0f;

    // A cut-scene exists, is not idle and is paused.
    bool Paused() const { return known && state != kIdle && state == kPaused; }
    // A cut-scene exists, is not idle, and its slow rate is 0 or less.
    bool Stopped() const { return known && state != kIdle && !(slowRate > 0.0f); }
    // A cut-scene exists, is not idle and plays at a speed other than 1.
    bool Altered() const { return known && state != kIdle && speed != 1.0f; }
};

CutsceneSpeed CurrentCutsceneSpeed();
