// The channel envelope and LFO, stepped in 5 ms frames.
#include <gtest/gtest.h>

#include "mw/snd/EnvGenerator.h"
#include "mw/snd/Lfo.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::EnvGenerator;
using mw::snd::Lfo;

// Frames until the envelope leaves hold, at most limit.
int FramesInHold(EnvGenerator& env, int limit)
{
    int frames = 0;
    // The status is tested before each step, so an envelope that is not in hold counts 0 frames.
    // The limit ends the loop if hold is never left.
    while (env.GetStatus() == EnvGenerator::kHold && frames < limit) {
        env.Update();
        ++frames;
    }
    return frames;
}

TEST(Envelope, AnInstantAttackReadsZeroAtOnceAndHoldsForItsTime)
{
    EnvGenerator env;
    env.Init(-90.4f);
    env.SetAttack(127);
    // The level was initialised to -90.4, yet an attack of 127 reads as 0 without an update.
    EXPECT_EQ(env.GetValue(), 0.0f) << "before the first frame";
    env.Update();
    EXPECT_EQ(env.GetStatus(), EnvGenerator::kHold);
    EXPECT_EQ(env.GetValue(), 0.0f);

    struct Case {
        int hold, framesInHold;
    };
    // 127 holds 4096 ms: the frame in which the counter runs out (819 frames of 5 ms and 1 ms more)
    // already decays.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{9, 5}, Case{127, 820}}) {
        // One envelope serves all cases, so each starts it afresh.
        env.Init(0.0f);
        env.SetAttack(127);
        env.SetHold(c.hold);
        env.SetDecay(127);
        env.Update();
        // The counts fit a hold of (hold + 1) squared / 4 ms: 9 gives 25 ms, or 5 frames. A hold
        // of 0 still counts 1, since it takes an update to leave the state.
        EXPECT_EQ(FramesInHold(env, 2000), c.framesInHold) << c.hold;
    }
}

TEST(Envelope, DecaySettlesAtTheSustainLevelAndReleaseFallsByItsRate)
{
    struct Case {
        int sustain;
        float level;
    };
    for (const Case& c : {Case{127, 0.0f}, Case{64, -11.9f}, Case{0, -72.3f}}) {
        EnvGenerator env;
        env.Init(0.0f);
        env.SetAttack(127);
        env.SetDecay(127);
        env.SetSustain(c.sustain);
        for (int i = 0; i < 3; ++i)
            env.Update();
        EXPECT_EQ(env.GetStatus(), EnvGenerator::kSustain) << c.sustain;
        EXPECT_FLOAT_EQ(env.GetValue(), c.level) << c.sustain;
    }

    EnvGenerator env;
    env.Init(0.0f);
    env.SetAttack(127);
    env.Update();
    env.SetRelease(126);
    env.SetStatus(EnvGenerator::kRelease);
    int frames = 0;
    // -90.4 is the level below which the envelope counts as silent. At 12 dB a frame, 7 frames
    // reach -84 and the eighth -96.
    while (env.GetValue() >= -90.4f) {
        env.Update();
        ++frames;
        EXPECT_FLOAT_EQ(env.GetValue(), -12.0f * float(frames));
    }
    EXPECT_EQ(frames, 8);
    env.SetRelease(127);
    // Reset puts the level back to 0, and the release status has to be set again after it.
    env.Reset(0.0f);
    env.SetStatus(EnvGenerator::kRelease);
    env.Update();
    EXPECT_LT(env.GetValue(), -90.4f) << "release 127 ends in one frame";

    // 76 is 126 - 50, and the division by 5 turns a step per frame into one per millisecond.
    EXPECT_FLOAT_EQ(EnvGenerator::CalcRelease(50), 60.0f / 76.0f / 5.0f);
    EXPECT_FLOAT_EQ(EnvGenerator::CalcRelease(0), 1.0f / 128.0f / 5.0f);
}

TEST(Envelope, ParametersOutsideTheirRangeAreReportedAndTakenAtTheEnd)
{
    PanicCapture capture;
    EnvGenerator env;
    env.Init(0.0f);
    env.SetAttack(200);
    env.SetSustain(-1);
    // Index 128 is a full turn and reads 0, not the -6 of the last valid index 127.
    EXPECT_EQ(Lfo::GetSinIdx(128), 0);
    const std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("attack is out of bounds(200)\n0 <= attack <= 127 not satisfied."), std::string::npos);
    EXPECT_NE(reports[1].find("sustain is out of bounds(-1)"), std::string::npos);
    EXPECT_NE(reports[2].find("index is out of bounds(128)\n0 <= index < 128 not satisfied."), std::string::npos);
    // Attack 200 was taken as 127, which is instant, so a single update reaches hold.
    env.Update();
    EXPECT_EQ(env.GetStatus(), EnvGenerator::kHold) << "attack 127";
}

TEST(Lfo, ACycleOfSixAndAQuarterHertzTakesThirtyTwoFramesAfterItsDelay)
{
    Lfo lfo;
    lfo.GetParam().depth = 1.0f;
    EXPECT_EQ(lfo.GetValue(), 0.0f);
    float peak = 0.0f;
    // One frame advances the phase by 6.25 * 5 / 1000 = 1/32, so the eighth update (i == 7)
    // completes a quarter turn.
    for (int i = 0; i < 32; ++i) {
        lfo.Update();
        peak = std::max(peak, lfo.GetValue());
        if (i == 7) {
            EXPECT_FLOAT_EQ(lfo.GetValue(), 1.0f) << "a quarter turn";
        }
        if (i == 23) {
            EXPECT_FLOAT_EQ(lfo.GetValue(), -1.0f);
        }
    }
    // 1/32 is exact in binary, so the phase comes back to exactly 0 and can be compared without
    // tolerance.
    EXPECT_EQ(lfo.GetPhase(), 0.0f);
    EXPECT_EQ(peak, 1.0f);

    lfo.Reset();
    // Two frames use 10 of the 12 ms and the phase stands still; the third has 3 ms left over.
    // 0.01875 of a turn times 128 is 2.4, so index 2.
    lfo.GetParam().delay = 12;
    lfo.GetParam().range = 2;
    lfo.Update();
    EXPECT_EQ(lfo.GetValue(), 0.0f);
    lfo.Update();
    EXPECT_EQ(lfo.GetValue(), 0.0f);
    EXPECT_EQ(lfo.GetPhase(), 0.0f);
    lfo.Update();
    EXPECT_FLOAT_EQ(lfo.GetPhase(), 3.0f * 6.25f / 1000.0f) << "3 ms past the delay";
    EXPECT_FLOAT_EQ(lfo.GetValue(), 2.0f * 12.0f / 127.0f) << "index 2 of 128, times the range";

    EXPECT_EQ(Lfo::GetSinIdx(32), 127);
    // The second quarter mirrors the first: 33 reads like 31, which also rounds to 127.
    EXPECT_EQ(Lfo::GetSinIdx(33), 127);
    EXPECT_EQ(Lfo::GetSinIdx(64), 0);
    EXPECT_EQ(Lfo::GetSinIdx(96), -127);
    EXPECT_EQ(Lfo::GetSinIdx(127), -6);
}

} // namespace
