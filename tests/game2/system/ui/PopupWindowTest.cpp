// Pop-up window timing and the balloon drawn with it.
#include <gtest/gtest.h>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/ui/PopupWindow.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeInterfaceLayout.h"

namespace {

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
    for (int frame = 0; frame <= 3; ++frame)
        window.Update();
    EXPECT_FLOAT_EQ(window.progress, 0.25f);
    window.Close();
    window.Update();
    EXPECT_EQ(window.state, PopupWindow::kClosing);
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
    DaRidiziVude::gameTimeScale = 1.0f;
    EXPECT_FLOAT_EQ(window.elapsed, before + 0.5f);
}

TEST(PopupBalloons, DrawLaysOutThenDrawsThePiecesInOrderAndTheLabelLast)
{
    FakeGameDraw2D draw;
    FakeInterfaceLayout layout;
    PopupBalloon balloon;
    balloon.label.SetText("HELLO");
    GameTexture texture;
    for (int i = 0; i < 3; ++i)
        balloon.pieces[i] = {&texture, float(10 * i), 0, float(10 * i + 10), 20, 0, 0, 1, 1, 0x01020300u + uint32_t(i)};
    balloon.visible = 1;
    balloon.Draw();
    EXPECT_TRUE(draw.sprites.empty()) << "inactive without an owner";

    int owner = 0;
    balloon.owner = &owner;
    balloon.relayout = 1;
    balloon.Draw();
    ASSERT_EQ(draw.sprites.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draw.sprites[i].colour, 0x01020300u + uint32_t(i));
        EXPECT_EQ(draw.sprites[i].x0, 10.0f * i);
    }
    EXPECT_EQ(layout.log, "layout label:HELLO ");

    layout.log.clear();
    balloon.relayout = 0;
    balloon.Draw();
    EXPECT_EQ(layout.log, "label:HELLO ");
    balloon.visible = 0;
    balloon.Draw();
    EXPECT_EQ(draw.sprites.size(), 6u);
}

} // namespace
