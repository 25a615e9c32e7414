/*
 * Converts single characters between Shift-JIS and UTF-16 from one included table. The forward
 * direction indexes that table by lead and trail byte; the reverse direction searches a sorted
 * list which its first call builds by running the forward conversion over the code range, so both
 * rest on the same data.
 */
#include "libsrc2/ravav/render/GcSjis.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Trail bytes 0x40 to 0xFC, 189 columns to a row.
constexpr uint32_t kTrailFirst = 0x40, kTrailCount = 0xFD - 0x40;

const uint16_t kTwoByte[][kTrailCount] = {
#include "libsrc2/ravav/render/GcSjisTable.inc"
};

// Rows of the table: lead bytes 0x81 to 0x9F, then 0xE0 to 0xEF.
int Row(uint8_t lead)
{
    if (lead >= 0x81 && lead <= 0x9F)
        return lead - 0x81;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 0x1F + (lead - 0xE0);
    // This takes in 0xF0 to 0xFC, which GcSjisIsLead accepts as lead bytes, so those pairs convert
    // to 0.
    return -1;
}

// UTF-16 to code, sorted by unit, for the reverse direction; the first code of a unit wins.
const std::vector<std::pair<uint16_t, uint16_t>>& Reverse()
{
    static const std::vector<std::pair<uint16_t, uint16_t>> table = [] {
        std::vector<std::pair<uint16_t, uint16_t>> entries;
        for (uint32_t code = 0; code < 0x100; ++code)
            if (!GcSjisIsLead(uint8_t(code)))
                entries.emplace_back(GcSjisToUtf16(uint16_t(code)), uint16_t(code));
        // The range runs through 0xA0 to 0xDF, which have no row; they convert to 0 and are
        // skipped.
        for (uint32_t lead = 0x81; lead <= 0xEF; ++lead)
            for (uint32_t trail = kTrailFirst; trail < kTrailFirst + kTrailCount; ++trail) {
                const uint16_t code = uint16_t(lead << 8 | trail);
                if (const uint16_t unit = GcSjisToUtf16(code))
                    entries.emplace_back(unit, code);
            }
        // The sort must be stable: codes sharing a unit stay in ascending order, and lower_bound
        // then lands on the lowest.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return entries;
    }();
    return table;
}

} // namespace

uint16_t GcSjisToUtf16(uint16_t code)
{
    if (code < 0x100) {
        if (code >= 0xA1 && code <= 0xDF)
            return uint16_t(0xFF61 + (code - 0xA1));
        return code;
    }
    const int row = Row(uint8_t(code >> 8));
    const uint32_t trail = code & 0xFF;
    if (row < 0 || trail < kTrailFirst || trail >= kTrailFirst + kTrailCount)
        return 0;
    return kTwoByte[row][trail - kTrailFirst];
}

uint16_t GcUtf16ToSjis(uint16_t unit)
{
    const auto& table = Reverse();
    const auto it = std::lower_bound(table.begin(), table.end(), unit,
                                     [](const auto& entry, uint16_t value) { return entry.first < value; });
    return it != table.end() && it->first == unit ? it->second : 0;
}
