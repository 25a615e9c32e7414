#pragma once
// What the game's sound layer reads of the game around it: the application's tick count (the same-sound
// throttle is cleared when it moves), and where a world point lands on the virtual screen.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GameSoundHost {
public:
    // All ticks the application has run.
    virtual uint32_t TotalTicks() = 0;
    // The width of the virtual screen (640 in 4:3, 854 in 16:9).
    virtual float ScreenWidth() = 0;
    // The point's screen x; false when it does not project onto the screen.
    virtual bool WorldToScreenX(const Vec3& point, float* x) = 0;

protected:
    ~GameSoundHost() = default;
};

// The game's: the application's frame counters and the render layer's camera and aspect entry.
GameSoundHost& RunningGameSoundHost();
