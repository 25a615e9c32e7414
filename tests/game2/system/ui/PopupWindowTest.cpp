// Pop-up window timing.
#include <gtest/gtest.h>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/ui/PopupWindow.h"

namespace {

// Open and Close just leave a pending change, which the next update turns into a state. A full
// opening therefore takes fourteen updates: one to start, twelve to grow and one to settle as
// open.
TEST(PopupWindows, OpenGrowsOverTwelveFramesAndCloseShrinksOverSix)
{
    PopupWindow window;
    window.Open();
    EXPECT_EQ(window.visible, 1);
    EXPECT_EQ(window.state, PopupWindow::kClosed) << "the change waits for the update";
    window.Update();
    EXPECT_EQ(window.state, PopupWindow::kOpening);
    EXPECT_EQ(window.progress, 0);
    EXPECT_EQ(window.relayout, 1);
    for (int frame = 1; frame <= 12; ++frame) {
        window.Update();
        EXPECT_FLOAT_EQ(window.progress, frame / 12.0f);
    }
    EXPECT_EQ(window.changePending, 1);
    // The test clears the mark itself, so that a later 1 could come from nothing but the window.
    window.relayout = 0;
    window.Update();
    EXPECT_EQ(window.state, PopupWindow::kOpen);
    window.Update();
    EXPECT_EQ(window.relayout, 0) << "an open window needs no new layout";
    EXPECT_EQ(window.progress, 1);

    window.Close();
    window.Update();
    EXPECT_EQ(window.state, PopupWindow::kClosing);
    for (int frame = 1; frame <= 6; ++frame)
        window.Update();
    EXPECT_EQ(window.progress, 0);
    EXPECT_EQ(window.visible, 0);
    window.Update();
    EXPECT_EQ(window.state, PopupWindow::kClosed);
    window.Close();
    EXPECT_EQ(window.changePending, 0) << "a closed window does not close";
}

TEST(PopupWindows, TurningBackPartWayRunsOnFromTheCurrentSize)
{
    PopupWindow window;
    window.Open();
    // Four updates are one to start and three to grow, giving 3 / 12 = 0.25.
    for (int frame = 0; frame <= 3; ++frame)
        window.Update();
    EXPECT_FLOAT_EQ(window.progress, 0.25f);
    window.Close();
    window.Update();
    EXPECT_EQ(window.state, PopupWindow::kClosing);
    // The elapsed time is converted to the new duration: 6 x (1 - 0.25) = 4.5, which stands for
    // the same size, so the window does not jump.
    EXPECT_FLOAT_EQ(window.elapsed, 4.5f);
    EXPECT_EQ(window.duration, 6);
    window.Update();
    EXPECT_FLOAT_EQ(window.progress, 1 - 5.5f / 6);

    window.Open();
    window.Update();
    EXPECT_EQ(window.state, PopupWindow::kOpening);
    EXPECT_FLOAT_EQ(window.elapsed, 12 * (1 - 5.5f / 6));

    // Frames follow the game time scale.
    DaRidiziVude::gameTimeScale = 0.5f;
    const float before = window.elapsed;
    window.Update();
    // The scale is shared by the whole program, so it goes back to 1 right after the one update
    // that needs it.
    DaRidiziVude::gameTimeScale = 1.0f;
    EXPECT_FLOAT_EQ(window.elapsed, before + 0.5f);
}

} // namespace
