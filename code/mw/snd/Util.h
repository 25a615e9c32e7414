#pragma once
// The middleware's conversions of musical parameters into the numbers voices use, and the process-wide
// random generator of the sequencer and the sound frame. Table lookups and a few float operations: they
// run for every channel and voice every sound frame. The data reference resolvers the readers use are
// those of BinaryFile.h.
#include <cstdint>

namespace mw::snd {

// Pan curves of CalcPanRatio and CalcSurroundPanRatio.
enum PanCurve : uint32_t { kPanCurveSqrt = 0, kPanCurveSine = 1, kPanCurveLinear = 2 };

struct PanInfo {
    uint32_t curve = kPanCurveSqrt;
    bool centerZeroFlag = false; // the gain is divided by the centre's, so the centre reads 1.0
    bool zeroClampFlag = false;  // the gain is limited to 1.0 instead of 2.0
};

// The value within [low, high]; a NaN is taken as low.
inline float ClampFloat(float value, float low, float high)
{
    return value >= low ? (value <= high ? value : high) : low;
}
inline float Clamp01(float value)
{
    return ClampFloat(value, 0.0f, 1.0f);
}

class Util {
public:
    // p in 1/256 semitones: 2^(p / 3072), built from whole octaves, a semitone and a fine step.
    static float CalcPitchRatio(int32_t p);
    // Decibels, clamped to -90.4..+6.0 and taken in whole tenths towards zero; -90.4 dB is silence.
    static float CalcVolumeRatio(float decibels);
    // pan -1..1 (clamped) on the curve: 0..1, or 0..2 without the limit.
    static float CalcPanRatio(float pan, const PanInfo& info);
    // surround pan 0..2 (clamped) on the curve, 0..2.
    static float CalcSurroundPanRatio(float surroundPan, const PanInfo& info);
    // scale 0..1 (clamped) to a cutoff of 32000 x 2^(10 (scale - 1)) Hz, whole hertz: 31 at 0, 32000 at 1.
    static uint16_t CalcLpfFreq(float scale);
    // The five coefficients of remote-speaker filter 0..127 (clamped).
    static void GetRemoteFilterCoefs(
        int32_t filter, uint16_t* b0, uint16_t* b1, uint16_t* b2, uint16_t* a1, uint16_t* a2);
    // Steps the shared seed (x 1664525 + 1013904223) and answers its upper 16 bits. The seed is not
    // locked: every user runs in the sound frame.
    static uint16_t CalcRandom();
    static uint32_t GetRandomSeed();
    static void SetRandomSeed(uint32_t seed);
};

} // namespace mw::snd
