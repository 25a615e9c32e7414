#pragma once
// The game around the sound layer as the test sets it: the application's tick count, the screen width,
// and one screen x for every world point (or none: the point is off screen).
#include "game2/sound/GameSoundHost.h"

class FakeGameSoundHost final : public GameSoundHost {
public:
    uint32_t TotalTicks() override { return ticks; }
    float ScreenWidth() override { return width; }
    bool WorldToScreenX(const Vec3&, float* x) override
    {
        *x = screenX;
        return onScreen;
    }

    uint32_t ticks = 1;
    float width = 640.0f;
    float screenX = 320.0f;
    bool onScreen = true;
};
