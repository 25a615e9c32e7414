// Key states: the walk over key blocks, the evaluation of each key kind, the output kinds and the vector
// states' rotation modes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "game2/model/NodeMatrixBlend.h"
#include "game2/motion/AnimChannelSet.h"
#include "support/game2/FakeCameraCutScene.h"
#include "support/game2/LoadedMotion.h"

namespace {

Ga2Writer OneTrack(std::vector<Ga2Writer::List> lists)
{
    Ga2Writer w;
    w.roots = {KeyedTrack("TRK", std::move(lists), 6000)};
    return w;
}

Ga2Writer::List ListOf(uint16_t channel, std::vector<Ga2Writer::Block> blocks)
{
    return Ga2Writer::List{channel, std::move(blocks)};
}

// The list's value at each time, reached by stepping from 0 in the given increments.
std::vector<float> Walk(const Ga2Writer::List& list, const std::vector<float>& steps)
{
    LoadedMotion m(OneTrack({list}));
    AnimKeyState state;
    // A value no list produces, so a state that never writes its output can be told apart from one
    // that writes 0.
    float out = -99.0f;
    state.Init(m.Lists("TRK")[0], kAnimOutputFloat, &out, nullptr);
    std::vector<float> values;
    for (float step : steps) {
        // Steps are increments and add up: 0, 50, 50, 100 samples the list at 0, 50, 100 and 200.
        state.Step(step);
        values.push_back(out);
    }
    return values;
}

struct KindCase {
    const char* what;
    Ga2Writer::List list;
    std::vector<float> steps;
    std::vector<float> expected;
};

TEST(AnimKeyState, EvaluatesEachKeyKindAlongItsSegments)
{
    // At the middle of a segment the Hermite weights are 0.5 for the end value and 0.125 for the
    // start slope times the duration. The flat case thus gives 0.5 and the spline 0.5 + 0.125 *
    // 100 * 0.02 = 0.75. A float spline key reads value, duration, incoming slope, outgoing slope.
    // In the 16-bit linear case nibbles of 1 halve both numbers: values 10 and 20 over a duration
    // of 100 give 15 at 50. In the 16-bit spline the end value 4 counts as 1 and the slope 8 as
    // 8/256.
    const std::vector<KindCase> cases = {
        {"linear: halfway, then held at the last key",
         ListOf(0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 10, 100})}),
         {0, 50, 50, 100},
         {0, 5, 10, 10}},
        {"flat: Hermite with zero slopes, P1 from the end on",
         ListOf(0, {KeyBlock(kKeyFlat, 0, 2, {0, 100, 1, 100})}),
         {50, 50},
         {0.5f, 1}},
        {"spline: the start key's outgoing slope over the segment",
         ListOf(0, {KeyBlock(kKeySpline, 0, 2, {0, 100, 0, 0.02, 1, 100, 0, 0})}),
         {50},
         {0.75f}},
        {"step: the start value for the whole segment",
         ListOf(0, {KeyBlock(kKeyStep, 0, 3, {3, 100, 8, 100, 9, 100})}),
         {99, 1, 50},
         {3, 8, 8}},
        {"16-bit linear: values and durations scaled by their nibbles",
         ListOf(0, {KeyBlock(kKeyLinearS16, 0x11, 2, {20, 200, 40, 200})}),
         {50},
         {15}},
        {"16-bit linear with fixed steps: high nibble 2 gives 200 per key",
         ListOf(0, {KeyBlock(kKeyLinearS16WK, 0x20, 3, {0, 10, 20})}),
         {100, 200, 200},
         {5, 15, 20}},
        {"16-bit spline: slopes scaled by the trailer's exponents",
         ListOf(0, {KeyBlock(kKeySplineS16, 0, 2, {0, 100, 0, 8, 4, 100, 0, 0}, {2, 0, 0, 8})}),
         {50},
         {0.5f + 100 * 0.125f * (8.0f / 256.0f)}},
        {"a segment runs from a block's last key into the next block's first",
         ListOf(0, {KeyBlock(kKeyLinear, 0, 1, {0, 100}), KeyBlock(kKeyLinear, 0, 1, {10, 100})}),
         {50},
         {5}},
        {"a block of an unknown kind ends the list at its start",
         ListOf(0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 10, 100}), Ga2Writer::Block{7, 0, 2, {}, {}, 8}}),
         {150, 100},
         {10, 10}},
        {"a list of one key holds that key",
         ListOf(0, {KeyBlock(kKeyLinear, 0, 1, {7, 100})}),
         {0, 500},
         {7, 7}},
        {"a list without blocks ends at once and writes nothing",
         ListOf(0, {}),
         {0, 100},
         {-99, -99}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> got = Walk(c.list, c.steps);
        // The loop below indexes both vectors, so a difference in length has to stop the test
        // here.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << "after step " << i;
    }
}

TEST(AnimKeyState, WritesEachOutputKind)
{
    struct Target {
        float f = 0;
        // Starts at neither 0 nor 1, so a byte output that is never written fails even where 0 is
        // expected.
        uint8_t b = 0xEE;
        int32_t i = 0;
    };
    struct OutputCase {
        float value;
        uint8_t kind;
        float asFloat;
        int32_t asInt;
    };
    // An angle is brought back by a full turn only once it passes 2 pi either way: 7 becomes about
    // 0.717, while 4 stays although it is above pi. A byte is 1 for any value other than 0, so
    // 0.25 is not truncated away. A colour is the value times 128, limited to 0 to 255: 2.5 would
    // be 320 and gives 255. An int drops its fraction towards zero, and a value too large for it
    // becomes INT32_MIN.
    const OutputCase cases[] = {
        {2.5f, kAnimOutputFloat, 2.5f, 0},
        {7.0f, kAnimOutputAngle, 7.0f - 2 * kPi, 0},
        {-7.0f, kAnimOutputAngle, -7.0f + 2 * kPi, 0},
        {4.0f, kAnimOutputAngle, 4.0f, 0},
        {0.0f, kAnimOutputByte, 0, 0},
        {0.25f, kAnimOutputByte, 0, 1},
        {2.5f, kAnimOutputColour, 0, 255},
        {-0.1f, kAnimOutputColour, 0, 0},
        {1.0f, kAnimOutputColour, 0, 128},
        {2.9f, kAnimOutputInt, 0, 2},
        {-2.9f, kAnimOutputInt, 0, -2},
        {1e20f, kAnimOutputInt, 0, INT32_MIN},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " kind " << int(c.kind));
        // Both keys hold the same value, so the interpolation is constant and only the conversion
        // to the output kind is tested.
        LoadedMotion m(OneTrack({ListOf(0, {KeyBlock(kKeyLinear, 0, 2, {c.value, 100, c.value, 100})})}));
        Target target;
        // The output is untyped, so the pointer has to match the kind: a float or int kind writes
        // four bytes, the byte and colour kinds just one.
        void* out = c.kind == kAnimOutputFloat || c.kind == kAnimOutputAngle ? static_cast<void*>(&target.f)
                    : c.kind == kAnimOutputInt                               ? static_cast<void*>(&target.i)
                                                                             : static_cast<void*>(&target.b);
        AnimKeyState state;
        state.Init(m.Lists("TRK")[0], c.kind, out, nullptr);
        state.Step(10);
        if (c.kind == kAnimOutputFloat || c.kind == kAnimOutputAngle)
            EXPECT_FLOAT_EQ(target.f, c.asFloat);
        else if (c.kind == kAnimOutputInt)
            EXPECT_EQ(target.i, c.asInt);
        else
            EXPECT_EQ(target.b, c.asInt);
    }
}

TEST(AnimKeyState, CallbackAndMuteControlTheWrite)
{
    LoadedMotion m(OneTrack({ListOf(0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 10, 100})})}));
    float seen = 0;
    AnimKeyState state;
    // The callback gets the evaluated value and the output pointer given to Init, and is itself
    // responsible for the write: 5 at time 50 is stored as 10.
    state.Init(m.Lists("TRK")[0], kAnimOutputCallback, &seen,
               [](const float* value, void* output) { *static_cast<float*>(output) = *value * 2; });
    state.Step(50);
    EXPECT_FLOAT_EQ(seen, 10.0f);
    // A muted state keeps evaluating, so its own value reaches 7.5 at time 75, but the callback is
    // not run and seen keeps the earlier 10.
    state.flags |= kAnimKeyMute;
    state.Step(25);
    EXPECT_FLOAT_EQ(seen, 10.0f);
    EXPECT_FLOAT_EQ(state.components[0].value, 7.5f);
}

TEST(AnimKeyState, FastLinearAnglesOver200HoldTheirStartUnlessCutScene902Runs)
{
    FakeCameraCutScene scene;
    struct HoldCase {
        float end;
        int32_t cutScene;
        float expected;
    };
    // The limit of pi/1600 is about 0.00196 per hundredth, or pi/8 over the duration of 200. A
    // turn of 1 exceeds it and stays at its start value; 0.3 is below it and reaches half, 0.15,
    // at time 100.
    const HoldCase cases[] = {
        {1.0f, -1, 0.0f},    // slope 0.005 >= pi/1600: held
        {1.0f, 902, 0.5f},   // lifted in cut-scene 902
        {1.0f, 901, 0.0f},
        {0.3f, -1, 0.15f},   // slope 0.0015: follows
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end << " in " << c.cutScene);
        // Set before Init, which loads the first segment.
        scene.cutScene = c.cutScene;
        LoadedMotion m(OneTrack({ListOf(3, {KeyBlock(kKeyLinear, 0, 2, {0, 200, c.end, 200})})}));
        float out = -1;
        AnimKeyState state;
        state.Init(m.Lists("TRK")[0], kAnimOutputAngle, &out, nullptr);
        state.Step(100);
        EXPECT_FLOAT_EQ(out, c.expected);
    }
}

// The rotation angle between two poses given as angle triples (combined Rz Ry Rx).
float AngleBetween(const float a[3], const float b[3])
{
    Mtx34 ma, mb;
    Mtx34MakeEulerSRT(ma, a[0], a[1], a[2], 0, 0, 0, 1, 1, 1);
    Mtx34MakeEulerSRT(mb, b[0], b[1], b[2], 0, 0, 0, 1, 1, 1);
    float trace = 0;
    // Summing the products of matching elements gives the trace of one rotation's transpose times
    // the other, which is 1 + 2 * cos(angle). The translation column is left out.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            trace += ma.m[c][r] * mb.m[c][r];
    // Rounding can push the cosine slightly beyond 1 for equal poses, and acos would then return
    // NaN.
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, (trace - 1.0f) / 2.0f)));
}

TEST(AnimVectorKeyState, RotationsOf200TurnAlongTheShorterArcUnlessTheModelKeepsAngles)
{
    const float start[3] = {0, 0, 0};
    const float end[3] = {kPi / 2, 0, kPi / 2};
    auto list = [](uint16_t channel, float to, float length) {
        return ListOf(channel, {KeyBlock(kKeyLinear, 0, 2, {0, length, to, length})});
    };
    for (const char* name : {static_cast<const char*>(nullptr), "PL0000", "GLB10", "OBJ4109"}) {
        SCOPED_TRACE(name != nullptr ? name : "(none)");
        // All three angles need a duration of 200 for the arc to be used; the second one stays at
        // 0 throughout but still belongs to the pose.
        LoadedMotion m(OneTrack({list(3, end[0], 200), list(4, end[1], 200), list(5, end[2], 200)}));
        float out[3] = {};
        AnimChannelEntry entry{m.Lists("TRK"), kAnimOutputAngles, out, nullptr};
        AnimChannelSet set;
        ASSERT_TRUE(set.Build(&entry, 1));
        set.endTime = 200;
        set.SetFrame(0);
        // One step of 100 is half of the segment. The model name is passed with each step, not
        // stored at build time.
        set.Step(name);
        // The null check comes first because a std::string cannot be built from a null pointer.
        const bool keepsAngles = name != nullptr && (std::string(name) == "GLB10" || std::string(name) == "OBJ4109");
        if (keepsAngles) {
            // Each angle goes halfway on its own. Its slope of pi/400 is above the limit at which
            // a scalar angle over 200 is held, yet it moves here.
            EXPECT_FLOAT_EQ(out[0], kPi / 4);
            EXPECT_FLOAT_EQ(out[2], kPi / 4);
        } else {
            // Halfway along the arc: as far turned from the start as from the end, half the whole turn.
            EXPECT_NEAR(AngleBetween(start, out), AngleBetween(out, end), 1e-4f);
            EXPECT_NEAR(AngleBetween(start, out), AngleBetween(start, end) / 2, 1e-4f);
            // Makes sure the result really differs from interpolating the angles separately, which
            // would give pi/4, 0, pi/4.
            EXPECT_GT(std::fabs(out[0] - kPi / 4) + std::fabs(out[1]) + std::fabs(out[2] - kPi / 4), 1e-2f);
        }
        set.Free();
    }
    // Other lengths interpolate each angle on its own even in quaternion mode.
    LoadedMotion m(OneTrack({list(3, end[0], 400), list(4, end[1], 400), list(5, end[2], 400)}));
    float out[3] = {};
    AnimChannelEntry entry{m.Lists("TRK"), kAnimOutputAngles, out, nullptr};
    AnimChannelSet set;
    ASSERT_TRUE(set.Build(&entry, 1));
    set.endTime = 400;
    set.SetFrame(0);
    // A null name selects the arc for a duration of 200; here two steps reach the middle of 400
    // and every angle is simply halved.
    set.Step(nullptr);
    set.Step(nullptr);
    EXPECT_FLOAT_EQ(out[0], kPi / 4);
    EXPECT_FLOAT_EQ(out[2], kPi / 4);
    set.Free();
}

TEST(AnimVectorKeyState, TranslationsWalkThreeListsInStep)
{
    LoadedMotion m(OneTrack({ListOf(0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 10, 100})}),
                             ListOf(1, {KeyBlock(kKeyLinear, 0, 2, {5, 100, 5, 100})}),
                             ListOf(2, {KeyBlock(kKeyFlat, 0, 2, {0, 100, -4, 100})})}));
    float out[3] = {};
    // One entry points at the first of three neighbouring lists, and the single output pointer
    // receives three floats.
    AnimChannelEntry entry{m.Lists("TRK"), kAnimOutputVector, out, nullptr};
    AnimChannelSet set;
    ASSERT_TRUE(set.Build(&entry, 1));
    set.endTime = 100;
    // Half speed makes one step advance by 50, the middle of all three lists.
    set.speed = 0.5f;
    set.SetFrame(0);
    set.Step(nullptr);
    EXPECT_FLOAT_EQ(out[0], 5);
    EXPECT_FLOAT_EQ(out[1], 5);
    // Components keep their own key kinds: this list is flat, whose Hermite weight at the middle
    // is 0.5, so -4 gives -2.
    EXPECT_FLOAT_EQ(out[2], -2);
    int32_t index = -1;
    EXPECT_EQ(set.FindChannel(2, &index), &set.vectors[0].components[2].value);
    // The set has no scalar states, so a vector component's index is its place in the vector.
    EXPECT_EQ(index, 2);
    set.Free();
}

} // namespace
