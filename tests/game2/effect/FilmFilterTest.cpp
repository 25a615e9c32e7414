// The film filter's state: the "#FILTER" block of scene texts, set-up, the line jitter and the pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/FilmNoiseParams.h"
#include "platform/crt/CrtRand.h"

namespace {

// The filter and its noise parameters are global, so every test must leave them as it found them.
// TearDown releases first, while the state still holds what set-up stored, and only then
// overwrites it with a fresh one.
class FilmFilterTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        saved = FilmNoiseFilter();
    }
    void TearDown() override
    {
        FilmFilter::Release();
        FilmFilter::State() = FilmFilterState();
        FilmNoiseFilter() = saved;
        EffectDrawFixture::TearDown();
    }

    // Passes the text with its length; the terminating zero is not counted.
    static void Read(const std::string& text) { ReadFilterParams(text.data(), int32_t(text.size())); }
    static std::vector<int32_t> Params()
    {
        return std::vector<int32_t>(FilmFilter::GetParams(), FilmFilter::GetParams() + FilmNoiseParams::kValues);
    }

    FilmNoiseParams saved;
};

// The table shows two separate effects of a block: its presence switches the filter on, even with
// a first value of 0, while its parameters are taken only after a first value of 1.
TEST_F(FilmFilterTest, TheFilterBlockSwitchesTheFilterAndOnlyAFirstValueOfOneReplacesTheParameters)
{
    FilmFilter::Setup();
    const std::vector<int32_t> defaults = {50, 30, 15, 4, 255, 255, 255};
    EXPECT_EQ(Params(), defaults);
    const struct {
        const char* text;
        bool on;
        std::vector<int32_t> params;
    } cases[] = {
        {"#FILTER 0\n#EOF", true, defaults},
        {"#FILTER 1 80 40 20 3 200 180 160\n#EOF", true, {80, 40, 20, 3, 200, 180, 160}},
        {"#FILTER 1 10 20\n#EOF", true, {10, 20, 15, 4, 255, 255, 255}},
        {"#FOG 1 2 3\n#EOF", false, defaults},
        {"#FILTER 1 10 20 30 40 50 60 70", false, defaults}, // no end marker: no text
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so each case passes only if the read
        // really wrote the switch. A text without the block, or without its end marker, must turn
        // a running filter off.
        FilmNoiseFilter().on = c.on ? 0 : 1;
        // Puts the defaults back, as an earlier case may have replaced them. This also gives the
        // short block its result: 10 and 20 are taken, and the five values it doesn't name stay as
        // they were.
        for (int32_t i = 0; i < FilmNoiseParams::kValues; ++i)
            FilmFilter::GetParams()[i] = defaults[size_t(i)];
        Read(c.text);
        EXPECT_EQ(FilmFilter::Enabled(), c.on) << c.text;
        EXPECT_EQ(FilmFilter::IsOff(), !c.on) << c.text;
        EXPECT_EQ(Params(), c.params) << c.text;
    }
}

TEST_F(FilmFilterTest, SetUpMakesTheTwoScreenCopiesAndTheTickCountsOnlyOnceLoaded)
{
    // Before set-up a tick must do no counting; the two ticks after it then give exactly 2.
    FilmFilter::Tick();
    EXPECT_EQ(FilmFilter::State().frameCount, 0);
    EXPECT_FALSE(FilmFilter::Capture()) << "nothing to capture into before set-up";
    FilmFilter::Setup();
    // A reference to the live state, so the checks after the later ticks see the new counts.
    const FilmFilterState& s = FilmFilter::State();
    EXPECT_EQ(s.loaded, 1);
    // Set-up leaves the filter loaded but switched off; a scene text has to turn it on.
    EXPECT_EQ(s.off, 1);
    EXPECT_EQ(s.screenCopy.width, 640);
    EXPECT_EQ(s.screenCopy.height, 480);
    EXPECT_EQ(s.secondCopy.width, 640);
    FilmFilter::Tick();
    FilmFilter::Tick();
    EXPECT_EQ(s.frameCount, 2);
    EXPECT_TRUE(FilmFilter::Capture());
    FilmFilter::RequestCopy();
    EXPECT_EQ(s.copyRequests, 1);
}

TEST_F(FilmFilterTest, TheJitterIsClampedShiftsRowsEveryPeriodAndDecaysToNothing)
{
    // The intensity is limited to 400 either way and keeps its sign; values inside the range pass
    // unchanged.
    const struct {
        float asked, kept;
    } clamps[] = {{500, 400}, {-900, -400}, {120, 120}};
    for (const auto& c : clamps) {
        FilmFilter::StartJitter(3, 2, c.asked, 1.0f);
        EXPECT_EQ(FilmFilter::State().jitterIntensity, c.kept) << c.asked;
    }

    FilmFilter::Setup();
    // A fixed seed makes the random shifts repeatable, which the count of shifted rows below
    // relies on.
    CrtSrand(5);
    // The second argument, 3, is the period between bursts; the last, 30, is taken off the
    // intensity each tick: 100, 70, 40, 10, and then 0 rather than -20.
    FilmFilter::StartJitter(40, 3, 100.0f, 30.0f);
    FilmFilterState& s = FilmFilter::State();
    FilmFilter::Tick();
    int shifted = 0;
    for (float shift : s.rowShifts) {
        // The bound is 70 and not 100 because the shifts are checked after the first tick's decay.
        EXPECT_LE(std::fabs(shift), 70.0f) << "within the decayed intensity";
        shifted += shift != 0.0f ? 1 : 0;
    }
    EXPECT_GT(shifted, 20) << "the first tick bursts at once: the counter starts at the period";
    // The burst puts the counter back to 0, so the next one has to wait for a full period.
    EXPECT_EQ(s.jitterCounter, 0);
    FilmFilter::Tick();
    FilmFilter::Tick();
    EXPECT_EQ(s.jitterIntensity, 10.0f);
    FilmFilter::Tick();
    EXPECT_EQ(s.jitterIntensity, 0.0f);
}

TEST_F(FilmFilterTest, TheDrawTilesTheNoiseByTheImageScaleAndTintsTheCopyByTheTintAlphaBothAsPulsed)
{
    FilmFilter::Setup();
    // Needed because set-up leaves the filter off. The values equal the defaults, so only the
    // switch changes.
    Read("#FILTER 1 50 30 15 4 255 255 255\n#EOF");
    struct Case {
        float pulse;       // 0: none
        float span;        // the noise's texture span, 100 / pulsed image scale
        uint32_t alpha;    // the copy's alpha, the pulsed tint alpha of 255
    };
    // Without a pulse the scale is 50, so the span is 100 / 50 = 2, and the tint alpha is 30
    // percent of 255 = 76.5, kept as 76. A full pulse makes them 11 and 80: a span of about 9.09
    // and an alpha of 204. The case without a pulse must come first, as nothing ends the other's
    // pulse between rounds.
    for (const Case& c : {Case{0.0f, 2.0f, 76}, Case{2.0f, 100.0f / 11.0f, 204}}) {
        SCOPED_TRACE(c.pulse);
        if (c.pulse > 0.0f)
            FilmFilter::StartPulse(c.pulse, 1.0f);
        // The tick works out the pulsed values the draw uses, so a new pulse or parameter needs a
        // tick before it shows.
        FilmFilter::Tick();
        Begun().clear();
        FilmFilter::Draw();
        ASSERT_EQ(Begun().size(), 2u) << "the copy, then the noise";
        EXPECT_EQ(VertexOf(Begun()[0], 0, true).colour & 0xFFu, c.alpha);
        EXPECT_FLOAT_EQ(VertexOf(Begun()[0], 2, true).s, 1.0f) << "the copy is laid once";
        EXPECT_FLOAT_EQ(VertexOf(Begun()[1], 2, true).s, c.span);
        EXPECT_FLOAT_EQ(VertexOf(Begun()[1], 2, true).t, c.span);
    }
    // A scale of 0 shows one noise image over the screen rather than dividing by it.
    FilmFilter::GetParams()[0] = 0;
    // Ends the pulse left by the second case, so that the next tick works from the plain
    // parameters.
    FilmFilter::State().pulseTimer = 0.0f;
    FilmFilter::Tick();
    Begun().clear();
    FilmFilter::Draw();
    ASSERT_EQ(Begun().size(), 2u);
    EXPECT_FLOAT_EQ(VertexOf(Begun()[1], 2, true).s, 1.0f);
}

TEST_F(FilmFilterTest, APulsePullsTheFirstTwoParametersTowardElevenAndEightyAndEasesBack)
{
    FilmFilter::Setup();
    // The ease lowers the strength a little already on the first tick, but 2 times a value just
    // below 1 is still above 1 and is cut to a full pull.
    FilmFilter::StartPulse(2.0f, 1.0f);
    FilmFilter::Tick();
    EXPECT_EQ(FilmFilter::State().pulsedA, 11) << "a strength past 1 holds the full pull";
    EXPECT_EQ(FilmFilter::State().pulsedB, 80);

    // Scale 1 over a sixth of a second: cubic in the time left, back at 50 and 30 when it runs out.
    FilmFilter::StartPulse(1.0f, 1.0f / 6.0f);
    std::vector<int32_t> a, b;
    // A sixth of a second is 10 ticks, so 11 reach past the end and the last entries show the
    // resting values.
    for (int tick = 0; tick < 11; ++tick) {
        FilmFilter::Tick();
        a.push_back(FilmFilter::State().pulsedA);
        b.push_back(FilmFilter::State().pulsedB);
    }
    // After one tick 0.9 of the time is left, and its cube is 0.729. A is 50 - 39 x 0.729 = 21.57,
    // kept as 21, and B is 30 + 50 x 0.729 = 66.45, kept as 66.
    EXPECT_EQ(a.front(), 21);
    EXPECT_EQ(b.front(), 66);
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end())) << "A rises back";
    // Sorted when read backwards, which means it never rises.
    EXPECT_TRUE(std::is_sorted(b.rbegin(), b.rend())) << "B falls back";
    EXPECT_EQ(a.back(), 50);
    EXPECT_EQ(b.back(), 30);

    // Parameters already past the targets are left alone.
    FilmFilter::GetParams()[0] = 5;
    FilmFilter::GetParams()[1] = 90;
    FilmFilter::StartPulse(2.0f, 1.0f);
    FilmFilter::Tick();
    // A pulse may only lower A and raise B. Blending toward the targets here would lift 5 to 11
    // and drop 90 to 80, weakening the effect.
    EXPECT_EQ(FilmFilter::State().pulsedA, 5);
    EXPECT_EQ(FilmFilter::State().pulsedB, 90);
}

} // namespace
