#pragma once
// The game's two sources of random numbers.
//
// The game generator: one global seed that starts at 0 and is never reseeded, so every run draws the same
// sequence. A draw advances seed = seed x 1566083941 + 2531011 (mod 2^32) and uses r = seed >> 16. All
// products are 32-bit: a range wider than 65536 values gives wrapped, unevenly spread results.
//
// The C runtime's rand (CrtRand, 15 bits), never seeded either, behind the fractions below and used
// directly by some callers.
#include <cstdint>

extern uint32_t GameRandSeed;

// Advances the seed once and returns all 32 bits of the new seed, for the draws that read its top bits.
uint32_t GameRandomStep();
// lo to hi inclusive: lo + ((r x (hi - lo + 1)) >> 16).
uint32_t RandRange(uint32_t lo, uint32_t hi);
// lo to hi - 1 (lo when hi = lo): lo + ((r x (hi - lo)) >> 16).
uint32_t RandSpan(uint32_t lo, uint32_t hi);
// 0 to n - 1 (0 when n = 0): (r x n) >> 16.
uint32_t RandBelow(uint32_t n);

// The same draws with signed bounds, as the effects take them: the arithmetic is the unsigned one above,
// so Range(-5, 5) gives -5 to 5.
struct GameRandom {
    // a to b inclusive.
    static int32_t Range(int32_t a, int32_t b) { return int32_t(RandRange(uint32_t(a), uint32_t(b))); }
    // 0 to n - 1.
    static int32_t Below(int32_t n) { return int32_t(RandBelow(uint32_t(n))); }
    // a to b - 1.
    static int32_t RangeExclusive(int32_t a, int32_t b) { return int32_t(RandSpan(uint32_t(a), uint32_t(b))); }
};

// rand() / 32768: in [0, 1).
float RandFraction();
// RandFraction() < 0.5.
bool RandomBool();
// Within half of k = v x s either side of v: (v - k x 0.5) + RandFraction() x k.
float RandJitter(float v, float s);
// An angle from 0 up to 50 degrees, in radians.
float RandAngle50();
