/*
 * Scans the thresholds in index order and spends one flag per returned shot.
 */
#include "game2/boss/common/ShotSchedule.h"

void ShotSchedule::Clear()
{
    for (uint8_t& flag : fired)
        flag = 0;
}

int32_t ShotSchedule::Next(int32_t clock, std::span<const int32_t> thresholds)
{
    const size_t count = thresholds.size() < size_t(kMaxShots) ? thresholds.size() : size_t(kMaxShots);
    for (size_t i = 0; i < count; ++i) {
        // With thresholds 100 and 120, clock 130 gives 0, then 1 on the next call, then -1.
        if (clock >= thresholds[i] && fired[i] == 0) {
            fired[i] = 1;
            return int32_t(i);
        }
    }
    return -1;
}
