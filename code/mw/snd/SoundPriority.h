#pragma once
#include <cstdint>

namespace mw::snd {

// The sum of a sound's two priority fields, within the 0 to 127 of the sound library's priority buckets.
inline int32_t SoundPriorityClamp(int32_t priority, int32_t offset)
{
    const int64_t sum = int64_t(priority) + offset;
    return sum < 0 ? 0 : sum > 127 ? 127 : int32_t(sum);
}

// Stable sort of a list of sounds by current priority, lowest first: 128 buckets filled front to back and
// emptied in order, so among equal priorities the older sound stays first. The buckets live on the stack.
template <typename List>
void SortByCurrentPriority(List& list)
{
    if (list.GetSize() < 2)
        return;
    List buckets[128];
    while (!list.IsEmpty()) {
        auto& sound = list.GetFront();
        list.Erase(&sound);
        buckets[sound.CalcCurrentPlayerPriority()].PushBack(&sound);
    }
    for (List& bucket : buckets)
        while (!bucket.IsEmpty()) {
            auto& sound = bucket.GetFront();
            bucket.Erase(&sound);
            list.PushBack(&sound);
        }
}

} // namespace mw::snd
