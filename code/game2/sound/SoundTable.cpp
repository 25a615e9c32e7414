/*
 * Validates a grouped table in the caller's memory, converts it to host order once and then
 * answers lookups straight from those bytes. Take does the range checks on groups and items, so
 * the accessors for them repeat none and need a taken table, a group below GroupCount and an index
 * below ItemCount. String offsets are checked at each lookup instead. No copy is made, so the
 * buffer must stay alive while the table is in use.
 */
#include "game2/sound/SoundTable.h"

#include <cstring>
#include <vector>

#include "libsrc2/ravav/data/GcDataOrder.h"

namespace {

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kGroupBytes = 8;

uint32_t Word(const uint8_t* t, uint32_t at, bool swap)
{
    const uint32_t v = SoundTableRead32(t + at);
    return swap ? GcByteSwap32(v) : v;
}

uint32_t Half(const uint8_t* p, bool swap)
{
    const uint16_t v = SoundTableRead16(p);
    return swap ? GcByteSwap16(v) : v;
}

} // namespace

// Copies the bytes instead of casting the pointer, so p needs no alignment.
uint32_t SoundTableRead32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t SoundTableRead16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

bool SoundTable::Take(void* table, uint32_t tableSize, const char* storedMagic, const char* convertedMagic,
                      uint32_t minItemBytes, uint32_t maxItems, ItemSwap swapItem)
{
    // An earlier table is let go first, so Taken is false after a refusal.
    bytes = nullptr;
    size = 0;
    auto* t = static_cast<uint8_t*>(table);
    if (t == nullptr || tableSize < kHeaderSize)
        return false;
    const bool stored = std::memcmp(t, storedMagic, 4) == 0;
    if (!stored && std::memcmp(t, convertedMagic, 4) != 0)
        return false;
    const uint32_t groupCount = Word(t, 8, stored), groupsAt = Word(t, 12, stored), groupSize = Word(t, 16, stored);
    const uint32_t itemsAt = Word(t, 20, stored), itemSize = Word(t, 24, stored), stringsAt = Word(t, 28, stored);
    if (groupSize < kGroupBytes || itemSize < minItemBytes || stringsAt > tableSize
        || uint64_t(groupsAt) + uint64_t(groupCount) * groupSize > tableSize)
        return false;
    // This pass only reads, so a refused table keeps its bytes. With items at 64 and 24 bytes
    // each, a group of 3 items from item 2 ends at 64 + 5 * 24 = 184, which must not exceed
    // tableSize.
    for (uint32_t g = 0; g < groupCount; ++g) {
        const uint8_t* group = t + groupsAt + uint64_t(g) * groupSize;
        const uint32_t count = Half(group + 4, stored), first = Half(group + 6, stored);
        if (count > maxItems || uint64_t(itemsAt) + (uint64_t(first) + count) * itemSize > tableSize)
            return false;
    }
    if (stored) {
        for (uint32_t at = 0; at < kHeaderSize; at += 4)
            GcSwap32At(t + at);
        std::vector<bool> converted;
        for (uint32_t g = 0; g < groupCount; ++g) {
            uint8_t* group = t + groupsAt + size_t(g) * groupSize;
            GcSwap32At(group);
            GcSwap16At(group + 4);
            GcSwap16At(group + 6);
            const uint32_t count = Half(group + 4, false), first = Half(group + 6, false);
            if (converted.size() < first + count)
                converted.resize(first + count);
            // Groups may overlap: with items 0 to 2 in one and 2 to 3 in the next, item 2 is
            // swapped for the first only. A second swap would undo it.
            for (uint32_t i = first; i < first + count; ++i)
                if (!converted[i]) {
                    converted[i] = true;
                    swapItem(t + itemsAt + size_t(i) * itemSize, itemSize);
                }
        }
    }
    bytes = t;
    size = tableSize;
    return true;
}

uint32_t SoundTable::GroupCount() const
{
    // Zero without a table, so a loop over the groups makes no pass and reaches none of the
    // accessors that need one.
    return bytes != nullptr ? SoundTableRead32(bytes + 8) : 0;
}

uint32_t SoundTable::ItemSize() const
{
    return SoundTableRead32(bytes + 24);
}

const uint8_t* SoundTable::Group(uint32_t group) const
{
    return bytes + SoundTableRead32(bytes + 12) + size_t(group) * SoundTableRead32(bytes + 16);
}

const char* SoundTable::GroupName(uint32_t group) const
{
    return String(SoundTableRead32(Group(group)));
}

uint32_t SoundTable::ItemCount(uint32_t group) const
{
    return SoundTableRead16(Group(group) + 4);
}

const uint8_t* SoundTable::Item(uint32_t group, uint32_t index) const
{
    const uint32_t first = SoundTableRead16(Group(group) + 6);
    return bytes + SoundTableRead32(bytes + 20) + size_t(first + index) * ItemSize();
}

const char* SoundTable::String(uint32_t offset) const
{
    // Added in 64 bits so that a large offset cannot wrap back into the table. With size 200 and
    // strings at 180, offset 20 is the first one refused.
    const uint64_t at = uint64_t(SoundTableRead32(bytes + 28)) + offset;
    if (at >= size)
        return nullptr;
    const auto* text = reinterpret_cast<const char*>(bytes + at);
    return std::memchr(text, 0, size_t(size - at)) != nullptr ? text : nullptr;
}
