/*
 * Steps tweens frame by frame and compares the shown values with hand-computed ones. SetTarget
 * starts a movement. Until the end is reached, an Update shows the value for the time elapsed so
 * far and then adds the frame's step, so the shown value trails elapsed. A frame is worth 100
 * units times the global GameFrameStep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/tween/GcTween.h"

namespace {

class GcTweenTest : public ::testing::Test {
protected:
    // GameFrameStep is global, and the numbers in the other tests hold for a step of 1.
    void TearDown() override { GameFrameStep = 1; }
};

// The values shown after each update until the tween is still.
std::vector<float> UpdateUntilStill(GcTweenBase& tween)
{
    std::vector<float> shown;
    // The cap of 10 turns a tween that does not stop into a size mismatch in the caller instead of
    // an endless loop.
    while (tween.IsMoving() && shown.size() < 10) {
        EXPECT_TRUE(tween.Update());
        shown.push_back(tween.value);
    }
    return shown;
}

TEST_F(GcTweenTest, CurveZeroLooksOneStepAheadWhereTheLinearKindDoesNot)
{
    struct Case {
        bool linearKind;
        uint32_t duration;
        std::vector<float> shown;
    };
    // At 250 units the third update starts from 200 elapsed. Curve 0 sees that 200 + 100 passes
    // 250 and shows the target; the linear kind shows 10 * 200 / 250 = 8 and needs a fourth
    // update.
    const Case cases[] = {
        {false, 300, {0.0f, 10.0f / 3.0f, 10.0f}},
        {true, 300, {0.0f, 10.0f / 3.0f, 10.0f}},
        {false, 250, {0.0f, 4.0f, 10.0f}},
        {true, 250, {0.0f, 4.0f, 8.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.linearKind ? "linear " : "curve 0 ") << c.duration);
        GcTween curved(0.0f, GcTween::kLinear);
        GcLinearTween linear(0.0f);
        GcTweenBase& tween = c.linearKind ? static_cast<GcTweenBase&>(linear) : curved;
        EXPECT_FALSE(tween.IsMoving());
        EXPECT_TRUE(tween.SetTarget(10.0f, c.duration));
        EXPECT_TRUE(tween.IsMoving());
        const std::vector<float> shown = UpdateUntilStill(tween);
        ASSERT_EQ(shown.size(), c.shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_FLOAT_EQ(shown[i], c.shown[i]) << i;
        EXPECT_EQ(tween.elapsed, c.duration);
    }
}

TEST_F(GcTweenTest, CurvesShapeTheMiddleAndAnUnknownCurveJumps)
{
    // Over 400 units the second update shows the value at a quarter of the way.
    const double quarter = M_PI / 8;
    struct Case {
        uint32_t curve;
        float second;
    };
    // Smooth step at t = 0.25 is t * t * (3 - 2t) = 0.0625 * 2.5. Curve 7 shows the target from
    // the first update, yet still counts as moving with 200 of 400 units elapsed.
    const Case cases[] = {
        {GcTween::kLinear, 2.5f},
        {GcTween::kSmoothStep, 10.0f * 2.5f * 0.0625f},
        {GcTween::kSineEaseOut, float(10.0 * std::sin(quarter))},
        {GcTween::kCosineEaseIn, float(10.0 * (1.0 - std::cos(quarter)))},
        {7, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        GcTween tween(0.0f, c.curve);
        tween.SetTarget(10.0f, 400);
        tween.Update();
        EXPECT_FLOAT_EQ(tween.value, c.curve == 7 ? 10.0f : 0.0f);
        tween.Update();
        EXPECT_NEAR(tween.value, c.second, 1e-5f);
        EXPECT_TRUE(tween.IsMoving());
    }
}

TEST_F(GcTweenTest, SpeedScalesTheAdvanceButNotTheEndTest)
{
    GameFrameStep = 2;
    GcTween tween(0.0f, GcTween::kLinear);
    tween.speed = 0.5f;
    tween.SetTarget(10.0f, 300);
    // The step is 2 * 100 = 200 units, and speed 0.5 makes it an advance of 100. The end test
    // takes 0 + 200 against 300, so the movement goes on.
    tween.Update();
    EXPECT_EQ(tween.elapsed, 100u);
    EXPECT_EQ(tween.value, 0.0f);
    // 100 + the full step of 200 reaches the duration.
    tween.Update();
    EXPECT_EQ(tween.elapsed, 300u);
    EXPECT_EQ(tween.value, 10.0f);
}

TEST_F(GcTweenTest, JumpsWithoutDuration)
{
    GcTween tween(1.0f, GcTween::kLinear);
    EXPECT_TRUE(tween.SetTarget(5.0f, 0));
    EXPECT_EQ(tween.value, 5.0f);
    EXPECT_EQ(tween.start, 5.0f);
    EXPECT_FALSE(tween.IsMoving());

    // A jump in mid-movement keeps the elapsed time, so the tween counts as moving until its next update.
    tween.SetTarget(10.0f, 300);
    tween.Update();
    EXPECT_TRUE(tween.SetTarget(3.0f, 0));
    EXPECT_EQ(tween.value, 3.0f);
    EXPECT_EQ(tween.elapsed, 100u);
    EXPECT_TRUE(tween.IsMoving());
    tween.Update();
    EXPECT_FALSE(tween.IsMoving());
    EXPECT_EQ(tween.value, 3.0f);

    EXPECT_TRUE(tween.Set(-2.0f));
    EXPECT_EQ(tween.value, -2.0f);
    EXPECT_EQ(tween.target, -2.0f);
    EXPECT_EQ(tween.start, -2.0f);
    EXPECT_EQ(tween.duration, 0u);
}

} // namespace
