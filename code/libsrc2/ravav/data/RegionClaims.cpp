/*
 * Marks bytes in a two-bit map and refuses a claim that meets an incompatible mark. Marks are set
 * as a scan advances and are not taken back on failure, so after a false the map is of no further
 * use. Without its memory every claim fails.
 */
#include "libsrc2/ravav/data/RegionClaims.h"

#include <cstring>
#include <new>

RegionClaims::RegionClaims(const uint8_t* base, uint32_t size)
    : base_(base), size_(size), states_(new (std::nothrow) uint8_t[size / 4 + 1]())
{
}

bool RegionClaims::ClaimWritten(uint64_t begin, uint64_t length)
{
    // Compared by subtraction, so a huge length cannot wrap the sum past the test.
    if (!Ok() || begin > size_ || length > size_ - begin)
        return false;
    const uint32_t end = uint32_t(begin + length);
    for (uint32_t at = uint32_t(begin); at < end;) {
        if (at % 4 == 0 && end - at >= 4) {
            // Four bytes in one cell.
            if (states_[at >> 2] != 0)
                return false;
            // 0x55 is 01 four times over, which marks four bytes as written at once.
            states_[at >> 2] = kWritten * 0x55;
            at += 4;
            continue;
        }
        if (Get(at) != kFree)
            return false;
        Set(at, kWritten);
        ++at;
    }
    return true;
}

bool RegionClaims::ClaimText(uint64_t begin, uint8_t terminator, bool rewritten)
{
    if (!Ok())
        return false;
    for (uint64_t at = begin; at < size_; ++at) {
        const State state = Get(uint32_t(at));
        // Rewritten strings do not get this shortcut; meeting any earlier claim makes them fail.
        if (state == kText && !rewritten)
            return true; // an earlier string's bytes, which run on to its terminator
        if (state != kFree)
            return false;
        Set(uint32_t(at), rewritten ? kWritten : kText);
        if (base_[at] == terminator)
            return true;
    }
    return false;
}

bool RegionClaims::ClaimWideText(uint64_t begin, uint16_t terminator, bool rewritten)
{
    if (!Ok() || begin % 2 != 0)
        return false;
    // Needs two whole bytes per unit, so an odd last byte is never read as half a unit.
    for (uint64_t at = begin; at + 2 <= size_; at += 2) {
        const State first = Get(uint32_t(at)), second = Get(uint32_t(at + 1));
        if (first == kWideText && second == kWideText && !rewritten)
            return true;
        if (first != kFree || second != kFree)
            return false;
        Set(uint32_t(at), rewritten ? kWritten : kWideText);
        Set(uint32_t(at + 1), rewritten ? kWritten : kWideText);
        uint16_t unit;
        memcpy(&unit, base_ + at, 2);
        if (unit == terminator)
            return true;
    }
    return false;
}
