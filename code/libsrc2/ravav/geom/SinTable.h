#pragma once
// The game's sine table: a full turn is 4096 angle steps; the table holds the first half turn and the second
// half is the first with the sign bit set. Gameplay sines and cosines are table look-ups, quantised to the
// step, never interpolated. The table is zero until BuildSinTable runs at start-up and read-only after it.
#include <cstdint>
#include <cstring>
#include <xmmintrin.h>

#include "libsrc2/ravav/geom/GeomTypes.h"

// Entry i = sin(2 pi i / 4096), i = 0..2047.
extern float SinTable[2048];

void BuildSinTable();

// sin(2 pi i / 4096) as every sine table of the game computes it: the angle's two products rounded to
// float, the sine in double precision rounded once.
float SinTableEntryValue(int32_t i);

// The angle step of an angle in radians: (angle x 1/2pi, rounded to float) x 4096, rounded to float, truncated
// toward zero. Beyond the 32-bit step range (and for NaN) the step is the processor's integer-indefinite
// value 0x80000000, which reads as a whole number of turns.
inline int32_t SinTableStep(float angle)
{
    const float turns = angle * 0.15915494f;
    const float steps = turns * 4096.0f;
    return _mm_cvtt_ss2si(_mm_set_ss(steps));
}

// Entry (step AND 2047) with the sign bit set when bit 11 of the step is.
inline float SinTableAtStep(int32_t step)
{
    uint32_t bits;
    memcpy(&bits, &SinTable[uint32_t(step) & 2047u], 4);
    bits |= (uint32_t(step) & 2048u) << 20;
    float value;
    memcpy(&value, &bits, 4);
    return value;
}

inline float SinTableSin(float angle)
{
    return SinTableAtStep(SinTableStep(angle));
}

// The cosine: the entry a quarter turn on from the step, which wraps like the processor's 32-bit addition.
inline float SinTableCosAtStep(int32_t step)
{
    return SinTableAtStep(int32_t(uint32_t(step) + 1024u));
}

inline float SinTableCos(float angle)
{
    return SinTableCosAtStep(SinTableStep(angle));
}

// Both from one conversion of the angle to its step: exactly SinTableSin and SinTableCos of the angle.
inline void SinTableSinCos(float angle, float* sine, float* cosine)
{
    const int32_t step = SinTableStep(angle);
    *sine = SinTableAtStep(step);
    *cosine = SinTableCosAtStep(step);
}

// Turns v about y in place; a positive angle turns +z towards +x.
void Vec3RotateY(Vec3& v, float angle);
