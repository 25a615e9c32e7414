#pragma once
// A front-end screen kept by the test: it counts its set-ups and reports the result the test gives it. Its
// creator keeps the screen it made last, so that a test can install MakeFakeFrontScreen as a kind's creator
// and then steer the screen the code under test made.
#include "game2/frontend/FrontScreens.h"

class FakeFrontScreen final : public FrontScreenTask {
public:
    // Any class index of a screen will do; the staff roll's by default.
    explicit FakeFrontScreen(int32_t classIndex = 159) : FrontScreenTask(classIndex) {}
    void Setup() override { ++setups; }
    int32_t GetResult() const override { return result; }

    int32_t setups = 0;
    int32_t result = 0;

    static inline FakeFrontScreen* last = nullptr;
};

// A creator as the front screens' creators are: made, set up once, returned.
inline FrontScreenTask* MakeFakeFrontScreen()
{
    FakeFrontScreen::last = new FakeFrontScreen();
    FakeFrontScreen::last->Setup();
    return FakeFrontScreen::last;
}
