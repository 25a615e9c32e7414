/*
 * Reads and seeks over one owned byte vector, sharing a position that stays between 0 and its
 * size.
 */
#pragma once
// A byte source over bytes held in memory; it counts the reads and seeks asked of it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/AudioByteSource.h"

class MemoryAudioByteSource final : public AudioByteSource {
public:
    explicit MemoryAudioByteSource(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}

    uint32_t Tell() override { return position; }
    bool Seek(int32_t offset, Origin origin) override
    {
        seeks++;
        const int64_t base = origin == kFromStart ? 0 : origin == kFromCurrent ? int64_t(position) : int64_t(bytes.size());
        // From the end, a positive offset counts backwards: with 100 bytes, offset 10 gives 90.
        // The sums are 64-bit, so they cannot wrap before the range check.
        const int64_t target = origin == kFromEnd ? base - offset : base + offset;
        // The end itself is a valid target, where reads return 0; a refused seek leaves the
        // position unchanged.
        if (target < 0 || target > int64_t(bytes.size()))
            return false;
        position = uint32_t(target);
        return true;
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        reads++;
        const uint32_t n = std::min<uint32_t>(count, uint32_t(bytes.size()) - position);
        // An empty vector may have a null data pointer, which memcpy must not be given.
        if (n != 0)
            std::memcpy(buffer, bytes.data() + position, n);
        position += n;
        return n;
    }
    void Close() override {}
    String GetName() override { return "memory"; }

    uint32_t reads = 0;
    uint32_t seeks = 0;

private:
    ~MemoryAudioByteSource() override = default;

    std::vector<uint8_t> bytes;
    uint32_t position = 0;
};
