// Damped followers: the step's limits in their order, the settle tolerance, angles the short way round,
// pairs and their shift.
#include <gtest/gtest.h>

#include "game2/camera/DampedFollower.h"

namespace {

DampedFloat DampedStage(float gain, float maxSpeed, float minSpeed, bool angular = false)
{
    DampedFloat stage;
    stage.Init();
    stage.SetParams(gain, maxSpeed, minSpeed);
    stage.angular = angular ? 1 : 0;
    return stage;
}

TEST(DampedFollower, TheStepCoversItsShareOfTheDistanceWithinItsLimits)
{
    struct Case {
        const char* name;
        float gain, maxSpeed, minSpeed, target, dt, expected;
    };
    const Case cases[] = {
        {"a share of the distance", 2.0f, -1.0f, 0.0f, 1.0f, 1.0f / 60.0f, 2.0f * (1.0f / 60.0f)},
        {"never past the target", 2.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {"min speed lands on the target", 1.0f, -1.0f, 1.0f, 0.05f, 0.1f, 0.05f},
        {"min speed raises a slow step", 1.0f, -1.0f, 1.0f, 1.0f, 0.1f, 0.1f},
        {"max speed wins over everything", 1.0f, 0.5f, 100.0f, 1.0f, 0.1f, 0.05f},
        {"backwards", 2.0f, -1.0f, 0.0f, -1.0f, 0.25f, -0.5f},
    };
    for (const Case& c : cases) {
        DampedFloat stage = DampedStage(c.gain, c.maxSpeed, c.minSpeed);
        EXPECT_FLOAT_EQ(stage.Step(c.target, c.dt), c.expected) << c.name;
    }
}

TEST(DampedFollower, AValueWithinItsToleranceStaysWhereItIs)
{
    DampedFloat stage = DampedStage(100.0f, -1.0f, 0.0f);
    stage.SetValue(0.00034f);
    EXPECT_EQ(stage.Step(0.0f, 1.0f), 0.00034f) << "exactly epsilon away";
    stage.SetValue(0.00035f);
    EXPECT_EQ(stage.Step(0.0f, 1.0f), 0.0f);

    DampedVec3 vector;
    vector.Init(0.0f);
    vector.gain = 100.0f;
    const Vec4 target = {vector.epsilon, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(vector.Step(target, 1.0f).x, 0.0f) << "squared distance exactly epsilon squared";
}

TEST(DampedFollower, AnAngleTakesTheShortWayThroughPi)
{
    DampedFloat stage = DampedStage(1.0f, -1.0f, 0.0f, true);
    stage.SetValue(3.0f);
    const float next = stage.Step(-3.0f, 0.9f);
    EXPECT_LT(next, -3.0f) << "passed pi and came back in from -pi";
    EXPECT_GT(next, -3.1415927f);
    float previous = next;
    for (int i = 0; i < 20; ++i) {
        const float v = stage.Step(-3.0f, 0.9f);
        EXPECT_GE(v, previous) << "keeps rising towards -3";
        EXPECT_LE(v, -3.0f + stage.epsilon);
        previous = v;
    }
    EXPECT_FLOAT_EQ(WrapAngleDiff(3.0f, -3.0f), 6.0f - 6.2831855f);
    EXPECT_FLOAT_EQ(DampedStepValue(1.0f, -1.0f, 0.0f, true, 3.0f, -3.0f, 0.9f), next);
}

TEST(DampedFollower, AVectorStepsAlongItsDistanceAndKeepsItsFixedW)
{
    DampedVec3 vector;
    vector.Init(1.0f);
    vector.minSpeed = 2.0f;
    vector.maxSpeed = 4.0f;
    const Vec4 target = {3.0f, 0.0f, 4.0f, 77.0f};
    Vec4 v = vector.Step(target, 0.5f); // 5 away: a step of 2.5, capped at 2
    EXPECT_FLOAT_EQ(v.x, 1.2f);
    EXPECT_FLOAT_EQ(v.z, 1.6f);
    EXPECT_EQ(v.w, 1.0f);
    vector.SetValue({0.0f, 0.0f, 0.0f, 9.0f});
    EXPECT_EQ(vector.value.w, 1.0f);
}

TEST(DampedFollower, APairsOutputLagsItsFirstStageAndSettlesByTheSecondsTolerance)
{
    DampedFloatPair pair;
    pair.Init();
    EXPECT_EQ(pair.first.gain, 2.0f);
    EXPECT_EQ(pair.second.gain, 1.0f);
    const float out = pair.Step(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(pair.first.value, 0.5f);
    EXPECT_FLOAT_EQ(out, 0.125f);

    pair.SetValue(1.0f);
    pair.first.epsilon = 0.0f;
    pair.second.epsilon = 0.001f;
    pair.first.value = 1.0029f;
    EXPECT_TRUE(pair.IsSettled(1.0f));
    pair.first.value = 1.0031f;
    EXPECT_FALSE(pair.IsSettled(1.0f));

    pair.SetGain(6.0f, 3.0f);
    EXPECT_EQ(pair.second.gain, 3.0f);
    EXPECT_EQ(pair.second.maxSpeed, -1.0f);

    pair.SetValue(0.0f);
    pair.first.value = 0.5f;
    pair.Shift(2.0f);
    EXPECT_EQ(pair.second.value, 2.0f);
    EXPECT_EQ(pair.first.value, 2.5f) << "the lag is kept";

    DampedVec3Pair vectors;
    vectors.Init(1.0f);
    vectors.first.value = {1.0f, 0.0f, 0.0f, 1.0f};
    vectors.Shift({5.0f, 5.0f, 5.0f, 8.0f});
    EXPECT_EQ(vectors.first.value.x, 6.0f);
    EXPECT_EQ(vectors.first.value.w, 1.0f);
    EXPECT_EQ(vectors.second.value.w, 1.0f);
    EXPECT_FALSE(vectors.IsSettled({5.0f, 5.0f, 5.0f, 0.0f}));
    EXPECT_TRUE(vectors.IsSettledWithin({5.5f, 5.0f, 5.0f, 0.0f}, 0.5f));
}

} // namespace
