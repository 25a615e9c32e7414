/*
 * Moves decoded bytes through a fixed circular buffer described by a read position and a fill
 * count; the write position is derived from the two. Both copies split at the buffer's end. The
 * writer calls SetEnd only after its last WritePcm, or a pull in between could come up short while
 * sound is still to come.
 */
#include "engine/movie/DecodedSoundRing.h"

#include <algorithm>
#include <cstring>

#include "console/ax/AxSystem.h"

void DecodedSoundRing::WritePcm(const uint8_t* bytes, uint32_t n)
{
    CriticalSectionLock hold(&lock);
    n = std::min(n, kCapacity - count);
    // With readPosition 0x6000 and count 0x1000, writing 0x2000 bytes starts at 0x7000: 0x1000 go
    // there, the other 0x1000 at 0.
    uint32_t at = (readPosition + count) % kCapacity;
    count += n;
    while (n != 0) {
        const uint32_t run = std::min(n, kCapacity - at);
        memcpy(storage + at, bytes, run);
        bytes += run;
        n -= run;
        at = 0;
    }
}

void DecodedSoundRing::Pull(AxStreamRequest& request)
{
    CriticalSectionLock hold(&lock);
    uint32_t delivered = 0;
    while (delivered < request.capacity) {
        const uint32_t missing = request.capacity - delivered;
        // Zero only when the ring is empty, since readPosition stays below kCapacity and the loop
        // keeps missing above 0.
        const uint32_t m = std::min({count, missing, kCapacity - readPosition});
        if (m == 0) {
            if (ended)
                break;
            // The sound thread fell behind: silence keeps the voice, and so the clock, running.
            memset(request.buffer + delivered, 0, missing);
            delivered = request.capacity;
            break;
        }
        memcpy(request.buffer + delivered, storage + readPosition, m);
        delivered += m;
        count -= m;
        readPosition += m;
        if (readPosition == kCapacity)
            readPosition = 0;
    }
    request.filled = int32_t(delivered);
}

uint32_t DecodedSoundRing::Free()
{
    CriticalSectionLock hold(&lock);
    return kCapacity - count;
}

uint32_t DecodedSoundRing::Count()
{
    CriticalSectionLock hold(&lock);
    return count;
}

void DecodedSoundRing::SetEnd()
{
    CriticalSectionLock hold(&lock);
    ended = true;
}

bool DecodedSoundRing::Ended()
{
    CriticalSectionLock hold(&lock);
    return ended;
}

void DecodedSoundRing::Clear()
{
    CriticalSectionLock hold(&lock);
    readPosition = 0;
    count = 0;
    ended = false;
}
