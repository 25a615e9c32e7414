/*
 * Follows a fade from creating its render target to releasing it, with a fake 2D layer recording
 * what is copied and drawn. A request merely changes the state; the draw callback then does the
 * copying, so the tests call the callback by hand between state changes. Alpha can be driven in
 * two ways: an owner writes it directly, or Init sets a duration and Update lowers it. The tests
 * cover both, as well as a target that could not be created.
 */
#include <gtest/gtest.h>

#include "game2/system/ui/ScreenCaptureFade.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

TEST(ScreenCaptureFade, ARequestedCaptureCopiesTheFrameOnceThenDrawsItWithItsAlpha)
{
    FakeGameDraw2D draw;
    ScreenCaptureFade fade;
    ASSERT_TRUE(fade.CreateTarget(6));
    EXPECT_TRUE(fade.IsReady());
    ASSERT_EQ(draw.targets.size(), 1u);
    EXPECT_EQ(draw.targets[0].copyFormat, 6u);
    EXPECT_EQ(fade.texture->width, 640);
    EXPECT_EQ(fade.texture->height, 480);
    EXPECT_TRUE(fade.IsIdle());

    // An arbitrary low value, so that the reset to 255 by the request can be seen.
    fade.alpha = 3.0f;
    fade.RequestCapture();
    EXPECT_EQ(fade.state, ScreenCaptureFade::kCaptureRequested);
    EXPECT_EQ(fade.alpha, 255.0f);
    EXPECT_FALSE(fade.IsIdle());
    // This one call both copies the screen and draws the copy, so no frame passes without a
    // picture.
    ScreenCaptureFade::DrawCallback(&fade);
    ASSERT_EQ(draw.screenCopies.size(), 1u);
    EXPECT_EQ(draw.screenCopies[0], fade.texture);
    EXPECT_EQ(fade.state, ScreenCaptureFade::kShown);
    ASSERT_EQ(draw.drawStates.size(), 1u);
    EXPECT_EQ(draw.drawStates[0], (std::array<int32_t, 5>{1, 3, 1, 0, 1})) << "2D, alpha blend";
    ASSERT_EQ(draw.sprites.size(), 1u);
    EXPECT_EQ(draw.sprites[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(draw.sprites[0].x1, 640.0f);
    EXPECT_EQ(draw.sprites[0].y1, 480.0f);

    // The owner's fade: alpha truncated, and held within a byte where it steps past an end.
    struct Case {
        float alpha;
        uint32_t drawn;
    };
    // 100.7 is cut to 100, not rounded to 101. The limits matter because the low byte of 300 is
    // 44, which would make a nearly opaque picture suddenly faint.
    const Case cases[] = {{100.7f, 100}, {-8.0f, 0}, {300.0f, 255}};
    fade.StartFadeOut();
    EXPECT_EQ(fade.state, ScreenCaptureFade::kFadingOut);
    for (const Case& c : cases) {
        draw.ClearRecords();
        fade.alpha = c.alpha;
        ScreenCaptureFade::DrawCallback(&fade);
        ASSERT_EQ(draw.sprites.size(), 1u) << c.alpha;
        EXPECT_EQ(draw.sprites[0].colour & 0xFF, c.drawn) << c.alpha;
    }
    EXPECT_TRUE(draw.screenCopies.empty()) << "copied once";

    draw.ClearRecords();
    fade.visible = 0;
    ScreenCaptureFade::DrawCallback(&fade);
    EXPECT_TRUE(draw.sprites.empty());
    // Made visible again so that the finished state alone accounts for the missing sprite below.
    fade.visible = 1;
    fade.state = ScreenCaptureFade::kFinished;
    EXPECT_TRUE(fade.IsIdle());
    ScreenCaptureFade::DrawCallback(&fade);
    EXPECT_TRUE(draw.sprites.empty());

    // Kept from before the release, to compare with what the fake reports as released.
    GameTexture* target = fade.texture;
    fade.Release();
    EXPECT_FALSE(fade.IsReady());
    ASSERT_EQ(draw.released.size(), 1u);
    EXPECT_EQ(draw.released[0], target);
}

TEST(ScreenCaptureFade, WithoutATargetACaptureShowsNothingAndStillMovesOn)
{
    FakeGameDraw2D draw;
    // A refused target leaves the fade without a texture, yet the state machine has to run on,
    // because an owner may be waiting for the shown state.
    draw.refuseTargets = true;
    ScreenCaptureFade fade;
    EXPECT_FALSE(fade.CreateTarget(6));
    EXPECT_FALSE(fade.IsReady());
    fade.RequestCapture();
    ScreenCaptureFade::DrawCallback(&fade);
    EXPECT_EQ(fade.state, ScreenCaptureFade::kShown) << "a waiting owner is not held up";
    EXPECT_TRUE(draw.screenCopies.empty());
    EXPECT_TRUE(draw.sprites.empty());
}

TEST(ScreenCaptureFade, ATimedFadeLosesItsAlphaOverItsDurationAndDefaultsToASecond)
{
    FakeGameDraw2D draw;
    struct Case {
        int32_t duration;
        int32_t framesToFinish;
    };
    // The counts work out at 100 units of duration per update. 250 gives 2.5, so the third update
    // passes zero and alpha is held there. Zero and negative durations fall back to 60 updates.
    for (const Case c : {Case{1000, 10}, Case{3000, 30}, Case{0, 60}, Case{-5, 60}, Case{250, 3}}) {
        ScreenCaptureFade fade;
        fade.alpha = 7.0f;
        ASSERT_TRUE(fade.Init(c.duration));
        EXPECT_EQ(fade.state, ScreenCaptureFade::kIdle);
        EXPECT_EQ(fade.alpha, 255.0f);
        fade.Update();
        EXPECT_EQ(fade.alpha, 255.0f) << "only a fading fade loses alpha";
        fade.StartFadeOut();
        int32_t frames = 0;
        // The cap turns a fade that never finishes into a failed count instead of a hang.
        while (fade.state != ScreenCaptureFade::kFinished && frames < 100) {
            fade.Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToFinish) << c.duration;
        EXPECT_EQ(fade.alpha, 0.0f);
    }
    EXPECT_EQ(draw.targets.back().copyFormat, ScreenCaptureFade::kTimedCopyFormat);
}

} // namespace
