#pragma once
// Puts one piece on the player and waits until it is worn: Start asks for it, and every Update tries again
// until the player takes it or already wears it; done tells the owner it has settled. The shop and the
// closet each keep one. Main thread only.
#include <cstdint>

#include "game2/ui/widgets/PhaseTimer.h"

class EquipRequest {
public:
    enum State : int32_t { kIdle = 0, kEquipping = 1 };
    static constexpr float kEquipFrames = 60.0f;

    // Keeps the code, clears done and asks for the equipping state.
    void Start(uint32_t code);
    void Update();

    PhaseTimer timer; // state 0 idle, 1 equipping
    int32_t code = -1;
    uint8_t done = 0;
    // The owner's preview flag when the request was made.
    uint8_t tryOnBefore = 0;
};
