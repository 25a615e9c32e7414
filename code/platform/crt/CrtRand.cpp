/*
 * Advances a per-thread 32-bit state and returns its bits 16 to 30.
 */
#include "platform/crt/CrtRand.h"

namespace {

thread_local uint32_t t_state = 1;

} // namespace

int32_t CrtRand()
{
    // Unsigned arithmetic wraps modulo 2^32, as the generator needs. From state 1 the first step
    // gives 2745024, so the first value is 41.
    t_state = t_state * 214013u + 2531011u;
    return int32_t(t_state >> 16 & 0x7FFFu);
}

void CrtSrand(uint32_t seed)
{
    t_state = seed;
}
