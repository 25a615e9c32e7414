// The boss timing gauge: the icon's animation runs to a limit that depends on the value (strict bounds) and
// then holds frame 0 for 20 updates; a hidden gauge neither animates nor draws; the frame and the sliding
// icon are drawn where the value puts them.
#include <algorithm>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/TubaInter.h"

namespace {

// Each test sets a gauge's value by hand, steps it with Update and reads the icon's frame or the
// primitives that Draw issued. The value picks both the animation limit and the icon's place on
// the screen. Update moves the counter by half a frame until it passes the limit, then a pause
// holds frame 0 before the counter starts again.
class TubaInters : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"ag_gauge_icon01.BIN", "ag_gauge_frame01.BIN"});
    }
};

TEST_F(TubaInters, TheIconRunsFasterInTheMiddleAndHoldsItsFirstFrameBetweenRuns)
{
    struct Case {
        float value;
        float limit;
        // This includes the update that starts the pause, so it is twice the limit plus one. For
        // limit 2 the counter reads 0.5, 1, 1.5 and 2, and the fifth update passes the limit at
        // 2.5.
        int animated; // updates of animation before each pause
        int lastFrame;
    };
    // The pair 0.16665 and 0.16666 straddles one bound: the first still gets limit 3, the second
    // already gets 2.
    const Case cases[] = {
        {0.5f, 1, 3, 1},     {0.0f, 3, 7, 3},     {1.0f, 3, 7, 3},     {0.16666f, 2, 5, 2}, {0.8333f, 2, 5, 2},
        {0.33332f, 1, 3, 1}, {0.66664f, 1, 3, 1}, {0.16665f, 3, 7, 3}, {0.25f, 2, 5, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TubaInter::AnimationLimit(c.value), c.limit) << c.value;
        TubaInter* gauge = Active(TubaInter::Create());
        gauge->value = c.value;
        int pausedAt = 0;
        int lastFrame = 0;
        for (int update = 1; update <= 40 && pausedAt == 0; ++update) {
            gauge->Update();
            if (gauge->pause == TubaInter::kPause)
                pausedAt = update;
            else
                lastFrame = gauge->IconFrame();
        }
        EXPECT_EQ(pausedAt, c.animated) << c.value;
        EXPECT_EQ(lastFrame, c.lastFrame) << c.value;
        EXPECT_EQ(gauge->IconFrame(), 0);
        UpdateTimes(gauge, 20);
        EXPECT_EQ(gauge->IconFrame(), 0) << "held through the pause";
        gauge->Update();
        EXPECT_FLOAT_EQ(gauge->counter, 0.5f) << "a new run after " << c.animated + 20 << " updates";
        gauge->Kill();
    }
}

TEST_F(TubaInters, DrawsTheFrameAndTheIconWhereTheValuePutsItAndNothingWhileHidden)
{
    TubaInter* gauge = Active(TubaInter::Create());
    // The frame is the second image of the table, the one 8 high.
    EXPECT_EQ(gauge->frame.height, 8);
    gauge->value = 1.0f;
    UpdateTimes(gauge, 4); // counter 2: frame 2
    Begun().clear();
    gauge->Draw();
    ASSERT_EQ(Begun().size(), 2u);
    const GcVertex frameTopLeft = VertexOf(Begun()[0], 0, true);
    EXPECT_FLOAT_EQ(frameTopLeft.x, 255.0f);
    EXPECT_FLOAT_EQ(frameTopLeft.y, 376.0f);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f, s0 = 1e9f, s1 = -1e9f;
    // Taking the extremes makes the check independent of the order of the corners.
    for (uint32_t v = 0; v < 4; ++v) {
        const GcVertex icon = VertexOf(Begun()[1], v, true);
        left = std::min(left, icon.x), right = std::max(right, icon.x);
        top = std::min(top, icon.y), bottom = std::max(bottom, icon.y);
        s0 = std::min(s0, icon.s), s1 = std::max(s1, icon.s);
    }
    EXPECT_FLOAT_EQ(left, 545.0f) << "245 at 0, 545 at 1";
    EXPECT_FLOAT_EQ(right, 609.0f);
    EXPECT_FLOAT_EQ(top, 392.0f);
    EXPECT_FLOAT_EQ(bottom, 455.0f);
    // Each frame is a quarter of the sheet wide, so frame 2 spans 0.5 to 0.75.
    EXPECT_FLOAT_EQ(s0, 0.5f);
    EXPECT_FLOAT_EQ(s1, 0.75f);

    // The one flag gates both Update and Draw, so the counter must stand still as well.
    gauge->clock.flags &= uint8_t(~EffectClock::kVisible);
    const float counter = gauge->counter;
    UpdateTimes(gauge, 3);
    EXPECT_EQ(gauge->counter, counter);
    Begun().clear();
    gauge->Draw();
    EXPECT_TRUE(Begun().empty());
    gauge->Kill();
}

} // namespace
