/*
 * Checks Util's sound conversions against values worked out here: pitch, volume and pan to gains,
 * low-pass settings to frequencies and filter coefficients, and random numbers. Inputs beyond the
 * ranges are included, so the limits are pinned down along with the curves. The random seed is
 * shared state, so its test saves it first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mw/snd/Util.h"

namespace {

using mw::snd::PanInfo;
using mw::snd::Util;

TEST(Util, PitchRatiosAreWholeOctavesTimesASemitoneTimesAFineStep)
{
    // 3072 steps make an octave and 256 a semitone. The octave is rounded down, not towards zero:
    // -1 is octave -1 plus 3071 steps, which are 11 semitones and 255 fine steps.
    struct Case {
        int32_t p;
        float ratio;
    };
    const float semitone11 = std::exp2(11.0f / 12.0f);
    const float fine255 = std::exp2(255.0f / 3072.0f);
    const Case cases[] = {
        {0, 1.0f},
        {3072, 2.0f},
        {-3072, 0.5f},
        {256, std::exp2(1.0f / 12.0f)},
        {-1, 0.5f * semitone11 * fine255},
        {3072 * 3 + 1, 8.0f * std::exp2(1.0f / 3072.0f)},
        {INT32_MIN, 0.0f}, // far below a float's range, without overflowing on the way
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Util::CalcPitchRatio(c.p), c.ratio) << c.p;
}

TEST(Util, VolumeRatiosComeFromWholeTenthsOfADecibelWithinTheirRange)
{
    struct Case {
        float decibels, ratio;
    };
    // -6.05 dB is cut to -60 tenths, which gives about 0.501; 10 dB is held at the 6 dB limit.
    const Case cases[] = {
        {-100.0f, 0.0f}, {-90.4f, 0.0f}, {0.0f, 1.0f}, {6.0f, std::pow(10.0f, 0.3f)}, {10.0f, std::pow(10.0f, 0.3f)},
        {-6.05f, std::pow(10.0f, -60.0f / 200.0f)}, // towards zero
        {NAN, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Util::CalcVolumeRatio(c.decibels), c.ratio) << c.decibels;
    EXPECT_NEAR(Util::CalcVolumeRatio(6.0f), 1.995f, 0.001f);
}

TEST(Util, PanLowPassAndRemoteFilterLookUps)
{
    PanInfo info;
    EXPECT_FLOAT_EQ(Util::CalcPanRatio(0.0f, info), std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(Util::CalcPanRatio(-1.0f, info), 1.0f);
    EXPECT_FLOAT_EQ(Util::CalcPanRatio(5.0f, info), 0.0f);
    info.centerZeroFlag = true;
    EXPECT_FLOAT_EQ(Util::CalcPanRatio(0.0f, info), 1.0f);
    EXPECT_FLOAT_EQ(Util::CalcPanRatio(-1.0f, info), std::sqrt(2.0f)) << "up to 2 without the limit";
    info.zeroClampFlag = true;
    EXPECT_FLOAT_EQ(Util::CalcPanRatio(-1.0f, info), 1.0f);
    PanInfo sine;
    sine.curve = mw::snd::kPanCurveSine;
    EXPECT_FLOAT_EQ(Util::CalcSurroundPanRatio(1.0f, sine), std::cos(3.14159265f / 4.0f));
    EXPECT_FLOAT_EQ(Util::CalcSurroundPanRatio(-3.0f, sine), 1.0f);

    // 0 lies five octaves below 0.5 (1000 / 32 is 31 whole), and 2.0 is held at 32000, five
    // octaves above it.
    EXPECT_EQ(Util::CalcLpfFreq(0.5f), 1000);
    EXPECT_EQ(Util::CalcLpfFreq(0.0f), 31);
    EXPECT_EQ(Util::CalcLpfFreq(2.0f), 32000);

    struct Row {
        int32_t filter;
        uint16_t b0, b1, b2, a1, a2;
    };
    for (const Row& r : {Row{0, 14460, 28919, 14460, 33092, 49470}, Row{1, 13641, 27283, 13641, 35049, 51186},
             Row{64, 140, 279, 140, 28975, 52320}, Row{127, 1, 1, 1, 32536, 49382}, Row{-4, 14460, 28919, 14460, 33092, 49470},
             Row{500, 1, 1, 1, 32536, 49382}}) {
        uint16_t c[5];
        Util::GetRemoteFilterCoefs(r.filter, &c[0], &c[1], &c[2], &c[3], &c[4]);
        EXPECT_EQ(c[0], r.b0) << r.filter;
        EXPECT_EQ(c[1], r.b1) << r.filter;
        EXPECT_EQ(c[2], r.b2) << r.filter;
        EXPECT_EQ(c[3], r.a1) << r.filter;
        EXPECT_EQ(c[4], r.a2) << r.filter;
    }
    // The rows between are stable low-pass filters whose gain falls with the number.
    double previousGain = 2.0;
    for (int32_t f = 0; f < 128; ++f) {
        uint16_t b0, b1, b2, a1, a2;
        Util::GetRemoteFilterCoefs(f, &b0, &b1, &b2, &a1, &a2);
        // a1 and a2 are signed and stored negated: row 0's a2 of 49470 reads as -16066, so p2 is
        // +0.490.
        const double p1 = -int16_t(a1) / 32768.0; // denominator 1 + p1 z^-1 + p2 z^-2
        const double p2 = -int16_t(a2) / 32768.0;
        // Together these conditions put both poles inside the unit circle. Row 0 has p1 = 0.990
        // and p2 = 0.490, and 0.990 is below 1.490.
        EXPECT_TRUE(std::fabs(p2) < 1.0 && std::fabs(p1) < 1.0 + p2) << f;
        // The gain at 0 Hz, where z is 1. The 1e-3 below leaves room for rounded coefficients.
        const double gain = (double(b0) + b1 + b2) / 32768.0 / (1.0 + p1 + p2);
        EXPECT_LE(gain, previousGain + 1e-3) << f;
        previousGain = gain;
    }
}

TEST(Util, RandomValuesAreTheUpperHalvesOfTheSharedGenerator)
{
    const uint32_t saved = Util::GetRandomSeed();
    Util::SetRandomSeed(0x12345678u);
    EXPECT_EQ(Util::CalcRandom(), 0x7543u);
    EXPECT_EQ(Util::CalcRandom(), 0xCD30u);
    EXPECT_EQ(Util::CalcRandom(), 0x25DBu);
    EXPECT_EQ(Util::GetRandomSeed(), 0x25DBFAC1u);
    Util::SetRandomSeed(saved);
}

} // namespace
