/*
 * Turns pitch, decibels, pan and filter settings into the factors and coefficients that voices
 * take. The curves are computed once into a shared table set on first use; after that, most
 * conversions clamp their input and look up an entry. Clamping comes before indexing, which keeps
 * out-of-range input inside the tables. The random generator is separate and steps one
 * process-wide seed.
 */
#include "mw/snd/Util.h"

#include <cmath>

namespace mw::snd {

namespace {

struct Tables {
    float semitone[12];
    float fine[256];
    float decibel[965]; // -90.4 dB .. +6.0 dB in tenths
    float pan[3][257];
    uint16_t remoteFilter[128][5];

    Tables()
    {
        for (int k = 0; k < 12; ++k)
            semitone[k] = float(std::exp2(k / 12.0));
        // One semitone is 256 steps and an octave 12 x 256 = 3072, so the fine table covers the
        // steps inside a semitone.
        for (int i = 0; i < 256; ++i)
            fine[i] = float(std::exp2(i / 3072.0));
        // Entry d + 904 holds d tenths of a decibel: entry 904 is 0 dB or 1.0, entry 964 is +6.0
        // dB or about 1.995. The lowest entry is forced to 0.0 so that the bottom of the range is
        // true silence.
        for (int d = -904; d <= 60; ++d)
            decibel[d + 904] = d == -904 ? 0.0f : float(std::pow(10.0, d / 200.0));
        const double pi = 3.14159265358979323846;
        // 257 entries, so both ends and an exact centre exist. Entry 128 is about 0.707 on the
        // square root and sine curves and 0.5 on the linear one.
        for (int i = 0; i <= 256; ++i) {
            pan[kPanCurveSqrt][i] = float(std::sqrt((256 - i) / 256.0));
            pan[kPanCurveSine][i] = float(std::cos(i * pi / 512.0));
            pan[kPanCurveLinear][i] = float((256 - i) / 256.0);
        }
        BuildRemoteFilters();
    }

    // The remote speaker's low-pass filters, numbered from open (0) to nearly closed (127). Four rows are
    // fixed; the others lie between their neighbours: feedback coefficients (signed, 1.15) on the straight
    // line between them, which keeps every filter stable, and the DC gain on the logarithmic one, with the
    // feed-forward coefficients in the 1 : 2 : 1 shape of the fixed rows.
    void BuildRemoteFilters()
    {
        struct Anchor {
            int index;
            uint16_t row[5];
        };
        static const Anchor anchors[] = {
            {0, {14460, 28919, 14460, 33092, 49470}},
            {1, {13641, 27283, 13641, 35049, 51186}},
            {64, {140, 279, 140, 28975, 52320}},
            {127, {1, 1, 1, 32536, 49382}},
        };
        // Reads the stored word as signed: 49470 stands for -16066.
        auto feedback = [](uint16_t stored) { return double(int16_t(stored)); };
        // The gain at zero frequency is the feed-forward sum over one minus the feedback sum, here
        // scaled by 32768. For row 0 that is 57839 / 81278, about 0.71.
        auto logGain = [&](const uint16_t* row) {
            const double forward = double(row[0]) + row[1] + row[2];
            return std::log(forward / (32768.0 - feedback(row[3]) - feedback(row[4])));
        };
        for (size_t a = 0; a + 1 < sizeof anchors / sizeof anchors[0]; ++a) {
            const Anchor& from = anchors[a];
            const Anchor& to = anchors[a + 1];
            for (int i = from.index; i <= to.index; ++i) {
                const double t = double(i - from.index) / (to.index - from.index);
                const double a1 = feedback(from.row[3]) + t * (feedback(to.row[3]) - feedback(from.row[3]));
                const double a2 = feedback(from.row[4]) + t * (feedback(to.row[4]) - feedback(from.row[4]));
                const double gain = std::exp(logGain(from.row) + t * (logGain(to.row) - logGain(from.row)));
                // Solves the gain formula for the feed-forward sum, which is then split into a
                // quarter, a half and a quarter.
                const double forward = gain * (32768.0 - a1 - a2);
                uint16_t* row = remoteFilter[i];
                row[0] = row[2] = uint16_t(std::lround(forward / 4.0));
                row[1] = uint16_t(std::lround(forward / 2.0));
                row[3] = uint16_t(int16_t(std::lround(a1)));
                row[4] = uint16_t(int16_t(std::lround(a2)));
            }
        }
        // Written last, because rounding can miss the fixed rows: a sum of 3 in row 127 gives 3 /
        // 2 = 1.5 for the middle coefficient, which may round to 2 where the row holds 1.
        for (const Anchor& anchor : anchors)
            for (int k = 0; k < 5; ++k)
                remoteFilter[anchor.index][k] = anchor.row[k];
    }
};

const Tables& TheTables()
{
    static const Tables tables;
    return tables;
}

uint32_t randomSeed = 0x12345678u;

float Clamp(float x, float low, float high)
{
    return x < low ? low : x > high ? high : x;
}

} // namespace

float Util::CalcPitchRatio(int32_t p)
{
    const Tables& t = TheTables();
    // Floor division by 3072 without overflowing for any p.
    int32_t octave = p / 3072;
    int32_t rest = p % 3072;
    // Division truncates towards zero, so a negative remainder is moved up an octave. For p =
    // -256, octave 0 and rest -256 become -1 and 2816, giving 0.5 x 2^(11/12), about 0.944.
    if (rest < 0) {
        rest += 3072;
        --octave;
    }
    float ratio = 1.0f;
    for (; octave > 0; --octave)
        ratio *= 2.0f;
    for (; octave < 0; ++octave)
        ratio *= 0.5f;
    if (rest / 256 != 0)
        ratio *= t.semitone[rest / 256];
    if (rest % 256 != 0)
        ratio *= t.fine[rest % 256];
    return ratio;
}

float Util::CalcVolumeRatio(float decibels)
{
    // A NaN is taken as silence.
    const float db = decibels >= -90.4f ? (decibels <= 6.0f ? decibels : 6.0f) : -90.4f;
    // The cast drops the fraction: -6.07 dB becomes -60 tenths, entry 844, about 0.501.
    const int32_t tenths = int32_t(db * 10.0f);
    return TheTables().decibel[tenths + 904];
}

float Util::CalcPanRatio(float pan, const PanInfo& info)
{
    const float* curve = TheTables().pan[info.curve < 3 ? info.curve : 0];
    const float p = pan >= -1.0f ? (pan <= 1.0f ? pan : 1.0f) : -1.0f;
    // The added 0.5 rounds to the nearest entry: pan -1 reads entry 0, pan 0 entry 128 and pan 1
    // entry 256.
    float gain = curve[int32_t((p + 1.0f) / 2.0f * 256.0f + 0.5f)];
    // Dividing by the centre lifts the loud end above 1.0, to about 1.414 on the square root curve
    // and 2.0 on the linear one.
    if (info.centerZeroFlag)
        gain /= curve[128];
    return Clamp(gain, 0.0f, info.zeroClampFlag ? 1.0f : 2.0f);
}

float Util::CalcSurroundPanRatio(float surroundPan, const PanInfo& info)
{
    const float* curve = TheTables().pan[info.curve < 3 ? info.curve : 0];
    const float span = surroundPan >= 0.0f ? (surroundPan <= 2.0f ? surroundPan : 2.0f) : 0.0f;
    return Clamp(curve[int32_t(span / 2.0f * 256.0f + 0.5f)], 0.0f, 2.0f);
}

uint16_t Util::CalcLpfFreq(float scale)
{
    const float x = scale >= 0.0f ? (scale <= 1.0f ? scale : 1.0f) : 0.0f;
    // Ten octaves span the scale, so 0.5 lies five below the top: 32000 / 32 = 1000 Hz.
    return uint16_t(32000.0f * std::exp2(10.0f * (x - 1.0f)));
}

void Util::GetRemoteFilterCoefs(
    int32_t filter, uint16_t* b0, uint16_t* b1, uint16_t* b2, uint16_t* a1, uint16_t* a2)
{
    const uint16_t* row = TheTables().remoteFilter[filter < 0 ? 0 : filter > 127 ? 127 : filter];
    *b0 = row[0];
    *b1 = row[1];
    *b2 = row[2];
    *a1 = row[3];
    *a2 = row[4];
}

uint16_t Util::CalcRandom()
{
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The upper half is
    // returned because the low bits of such a generator repeat after short periods.
    randomSeed = randomSeed * 1664525u + 1013904223u;
    return uint16_t(randomSeed >> 16);
}

uint32_t Util::GetRandomSeed()
{
    return randomSeed;
}

void Util::SetRandomSeed(uint32_t seed)
{
    randomSeed = seed;
}

} // namespace mw::snd
