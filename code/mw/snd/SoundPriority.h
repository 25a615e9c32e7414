#pragma once
#include <cstdint>

namespace mw::snd {

// The sum of a sound's two priority fields, within the 0 to 127 of the sound library's priority buckets.
inline int32_t SoundPriorityClamp(int32_t priority, int32_t offset)
{
    const int64_t sum = int64_t(priority) + offset;
    return sum < 0 ? 0 : sum > 127 ? 127 : int32_t(sum);
}

} // namespace mw::snd
