#pragma once
// The C runtime's rand as the game was written against it: 15-bit results from the linear congruential
// generator state = state x 214013 + 2531011, value = (state >> 16) AND 0x7FFF. The host library's own rand
// has a far wider range, which would break every rand() / 32768 fraction, so game and engine code draw
// from here and never from the host's.
//
// As in that runtime, each thread has its own state, which starts at 1; nothing in the program reseeds it.
#include <cstdint>

constexpr int32_t kCrtRandMax = 0x7FFF;

// The next value of the calling thread's sequence, 0 to 32767.
int32_t CrtRand();
// Restarts the calling thread's sequence from seed.
void CrtSrand(uint32_t seed);
