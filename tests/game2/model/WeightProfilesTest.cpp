/*
 * Checks the weight fillers, the piecewise-linear lookup and three small stateful records against
 * values worked out by hand. The fillers write into a buffer the caller provides and run one after
 * another on the same buffer, so each overwrites or transforms what the one before it left. The
 * records go through short call sequences in which an expectation rests on the state built up by
 * the calls above it, so the order of statements inside a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game2/model/SmallRecords.h"
#include "game2/model/WeightProfiles.h"

namespace {

TEST(WeightProfiles, RampsAndTrianglesOfEveryCount)
{
    struct Case {
        std::vector<float> ramp;
        std::vector<float> triangle;
    };
    // With n elements, ramp element i is i / (n - 1) and the triangle is 1 - |2 * ramp - 1|: for n
    // = 4, element 1 has ramp 1/3 and triangle 2/3. A count of 1 has no such quotient and gets 1
    // in both profiles; a count of 2 has no middle, so its triangle is all zero.
    const Case cases[] = {
        {{1.0f}, {1.0f}},
        {{0.0f, 1.0f}, {0.0f, 0.0f}},
        {{0.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}, {0.0f, 2.0f / 3.0f, 2.0f / 3.0f, 0.0f}},
        {{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        const int32_t n = int32_t(c.ramp.size());
        // No profile contains -1, so an element the ramp fill skipped would show up.
        std::vector<float> values(c.ramp.size(), -1.0f);
        FillRampWeights(n, values.data());
        for (int32_t i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(values[size_t(i)], c.ramp[size_t(i)]) << n << " ramp " << i;
        FillTriangleWeights(n, values.data());
        for (int32_t i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(values[size_t(i)], c.triangle[size_t(i)]) << n << " triangle " << i;
        // Works in place on the triangle just written, which is why it must come after that check.
        OneMinusArray(n, values.data());
        for (int32_t i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(values[size_t(i)], 1.0f - c.triangle[size_t(i)]) << n << " one minus " << i;
    }

    float out[3] = {};
    const float weights[3] = {0.0f, 0.25f, 1.0f};
    // Element 1 is 2 + 0.25 * (6 - 2) = 3.
    LerpArray(3, out, 2.0f, weights, 6.0f);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[1], 3.0f);
    EXPECT_EQ(out[2], 6.0f);

    // No elements: nothing is touched.
    float untouched = 7.0f;
    FillRampWeights(0, &untouched);
    FillTriangleWeights(-3, &untouched);
    OneMinusArray(0, &untouched);
    LerpArray(-1, &untouched, 0.0f, weights, 1.0f);
    EXPECT_EQ(untouched, 7.0f);
}

TEST(WeightProfiles, PiecewiseLinearHoldsItsEndValues)
{
    const float keys[] = {0.0f, 10.0f, 10.0f, 20.0f};
    const float values[] = {1.0f, 3.0f, 8.0f, 4.0f};
    struct Case {
        float x;
        float value;
    };
    const Case cases[] = {
        {-5.0f, 1.0f}, // below the first key
        {0.0f, 1.0f},  {5.0f, 2.0f}, {10.0f, 3.0f}, // the first of two equal keys wins
        {15.0f, 6.0f}, {20.0f, 4.0f}, {25.0f, 4.0f}, // above the last key
    };
    // At 15 the segment from the second key at 10 applies: halfway from 8 to 4 is 6.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PiecewiseLinear(4, keys, c.x, values), c.value) << c.x;
    EXPECT_EQ(PiecewiseLinear(1, keys, 50.0f, values), 1.0f);
    EXPECT_EQ(PiecewiseLinear(0, keys, 5.0f, values), 0.0f);
}

TEST(SmallRecords, SineOscillatorStepsItsPhase)
{
    SineOscillator o;
    o.Init();
    EXPECT_EQ(o.rate, 1.0f);
    EXPECT_EQ(o.phase, 0.0f);
    EXPECT_FLOAT_EQ(o.Step(1.5707964f), 1.0f);
    o.rate = 2.0f;
    // The rate multiplies the whole accumulated phase, not just the new step: the phase is still
    // pi/2, the sine is taken of 2 * pi/2, and 0.5 + 0.5 * 0 = 0.5.
    EXPECT_NEAR(o.Step(0.0f), 0.5f, 1e-6f) << "sin(pi) at twice the rate";
    o.Reset();
    EXPECT_EQ(o.phase, 0.0f);
    // Reset clears the phase but keeps the rate of 2, hence sin(0.25 * 2).
    EXPECT_FLOAT_EQ(o.Step(0.25f), 0.5f + 0.5f * std::sin(0.5f));
}

TEST(SmallRecords, ValueHoldTimerCountsWhileTheValueRepeats)
{
    ValueHoldTimer t;
    EXPECT_EQ(&t.Init(4), &t);
    EXPECT_EQ(t.current, 4);
    EXPECT_EQ(t.previous, 4);
    t.Update(4, 0.5f);
    t.Update(4, 0.25f);
    EXPECT_EQ(t.elapsed, 0.75f);
    // A changed value restarts the count at 0; the 0.5 passed with the change is not counted.
    t.Update(9, 0.5f);
    EXPECT_EQ(t.elapsed, 0.0f);
    EXPECT_EQ(t.previous, 4);
    EXPECT_EQ(t.current, 9);
    t.Update(9, 0.5f);
    EXPECT_EQ(t.elapsed, 0.5f);
}

TEST(SmallRecords, Counter512SaturatesAt511)
{
    Counter512 c;
    c.Clear();
    int trues = 0;
    for (int i = 0; i < 511; ++i)
        trues += c.Increment() ? 1 : 0;
    EXPECT_EQ(trues, 511);
    EXPECT_EQ(c.count, 511);
    // At the limit the call reports false and leaves the count alone instead of wrapping.
    EXPECT_FALSE(c.Increment());
    EXPECT_FALSE(c.Increment());
    EXPECT_EQ(c.count, 511);
    c.Clear();
    EXPECT_TRUE(c.Increment());
    EXPECT_EQ(c.count, 1);
}

} // namespace
