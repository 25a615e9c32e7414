/*
 * Turns elapsed milliseconds into a phase and reads that phase back as a scaled sine. Update runs
 * down the delay and then moves the phase, GetValue looks at both without changing them, and Reset
 * starts both over while the parameters stay.
 */
#include "mw/snd/Lfo.h"

#include <cmath>

#include "mw/db/DbCheck.h"

namespace mw::snd {

namespace {

// 127 sin(i pi / 64), a quarter turn.
const int8_t kSineTable[33] = {0, 6, 12, 19, 25, 31, 37, 43, 49, 54, 60, 65, 71, 76, 81, 85, 90, 94, 98, 102, 106,
    109, 112, 115, 117, 120, 122, 123, 125, 126, 126, 127, 127};

} // namespace

void Lfo::Reset()
{
    delayCounter = 0;
    counter = 0.0f;
}

void Lfo::Update(int32_t milliseconds)
{
    float t = float(milliseconds);
    if (delayCounter < param.delay) {
        if (uint64_t(param.delay) >= uint64_t(delayCounter) + uint32_t(milliseconds)) {
            delayCounter += uint32_t(milliseconds);
            return;
        }
        // With a delay of 12 and steps of 5 the counter reaches 10, and the third step leaves 3 ms
        // for the phase.
        t = float(delayCounter + uint32_t(milliseconds) - param.delay);
        delayCounter = param.delay;
    }
    const float phase = counter + t * param.speed / 1000.0f;
    counter = phase - std::floor(phase);
    // A speed from data that is not finite (or a fraction that rounds up to 1) restarts the phase.
    if (!(counter >= 0.0f && counter < 1.0f))
        counter = 0.0f;
}

float Lfo::GetValue() const
{
    if (param.depth == 0.0f || delayCounter < param.delay)
        return 0.0f;
    // A phase of 0.25 gives index 32, where the table peaks at 127.
    const int32_t index = int32_t(counter * 128.0f) & 127;
    return float(GetSinIdx(index)) / 127.0f * param.depth * float(param.range);
}

int8_t Lfo::GetSinIdx(int32_t index)
{
    if (!MW_MINMAXLT_ASSERT(index, 0, 128))
        return 0;
    if (index < 32)
        return kSineTable[index];
    if (index < 64)
        return kSineTable[64 - index];
    if (index < 96)
        return int8_t(-kSineTable[index - 64]);
    // The table is read backwards and negated: index 96 takes entry 32 and gives -127.
    return int8_t(-kSineTable[128 - index]);
}

} // namespace mw::snd
