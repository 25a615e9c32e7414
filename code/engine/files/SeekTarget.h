#pragma once
// The seek rule of the archive entry streams: base + offset held to [0, limit], without overflow for
// any offset.
#include <cstdint>

inline uint64_t ClampedSeekTarget(uint64_t base, int64_t offset, uint64_t limit)
{
    if (offset < 0) {
        uint64_t back = uint64_t(0) - uint64_t(offset);
        if (back >= base)
            return 0;
        return base - back < limit ? base - back : limit;
    }
    uint64_t forward = uint64_t(offset);
    return base >= limit || forward >= limit - base ? limit : base + forward;
}
