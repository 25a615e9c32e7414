/*
 * Checks that AppPointerContext reports the frame's pointer either in client pixels or scaled to a
 * virtual screen, and that it fails without touching its outputs when there is nothing to report.
 * It looks up the input source and the tick flag on each call, so a context may be created before
 * either is set up.
 */
#include <gtest/gtest.h>

#include "engine/app/GameHooks.h"
#include "engine/input/AppPointerContext.h"
#include "support/engine/FakeGameInput.h"

namespace {

TEST(AppPointerContext, ReadsTheFramesPointerInClientPixelsOrOnTheVirtualScreen)
{
    struct Case {
        const char* what;
        bool active;
        int32_t width;
        int32_t height;
        float x;
        float y;
        // The expected values fit a virtual screen of 854 by 480: 1919 * 854 / 1920 = 853.6 gives
        // 853, and -3 * 854 / 1280 = -2.002 gives -2, cut towards zero. Client pixels need no
        // division, so an empty output area fails only when scaling.
        bool scaled;
        bool found;
        int32_t outX;
        int32_t outY;
    };
    const Case cases[] = {
        {"client pixels, truncated", true, 1280, 960, 640.9f, 479.5f, false, true, 640, 479},
        {"virtual screen", true, 1280, 960, 640.0f, 480.0f, true, true, 427, 240},
        {"virtual screen truncates", true, 1920, 1080, 1919.0f, 1079.0f, true, true, 853, 479},
        {"middle of a full HD output", true, 1920, 1080, 960.0f, 540.0f, true, true, 427, 240},
        {"left of the window", true, 1280, 960, -3.0f, 10.0f, true, true, -2, 5},
        {"no output area to map from", true, 0, 960, 10.0f, 10.0f, true, false, -7, -7},
        {"no output area, client pixels", true, 0, 0, 10.0f, 20.0f, false, true, 10, 20},
        {"inactive", false, 1280, 960, 10.0f, 10.0f, false, false, -7, -7},
        {"a runaway device value saturates", true, 1280, 960, 1e12f, -1e12f, false, true, INT32_MAX, INT32_MIN},
    };
    for (const Case& c : cases) {
        FakeGameInput input;
        input.active = c.active;
        input.width = c.width;
        input.height = c.height;
        input.SetPointer(c.x, c.y);
        input.Step();
        AppPointerContext context;
        // A marker no successful case produces, so a failed call that writes anyway is noticed.
        int32_t x = -7;
        int32_t y = -7;
        EXPECT_EQ(context.GetCursorPosition(&x, &y, c.scaled), c.found) << c.what;
        EXPECT_EQ(x, c.outX) << c.what;
        EXPECT_EQ(y, c.outY) << c.what;
    }
}

TEST(AppPointerContext, NoPointerWithoutAGameInputSourceOrABoundMouse)
{
    AppPointerContext context;
    int32_t x = -7;
    int32_t y = -7;
    EXPECT_FALSE(context.GetCursorPosition(&x, &y, false));
    FakeGameInput input;
    // The source exists now; only the mouse is missing.
    input.frame.pointer.SetDevice(nullptr);
    EXPECT_FALSE(context.GetCursorPosition(&x, &y, false));
    EXPECT_EQ(x, -7);
}

TEST(AppPointerContext, PointerIsEnabledWhileTheGameTickFlagIsSet)
{
    AppPointerContext context;
    EXPECT_FALSE(context.IsPointerEnabled());
    gameTickActive = 1;
    EXPECT_TRUE(context.IsPointerEnabled());
    gameTickActive = 0;
}

} // namespace
