/*
 * Reads schedule text in one pass: characters gather in a fixed buffer, a comma or CR turns them
 * into a number stored by field index, and LF pushes the record built so far. The buffer and the
 * field index outlive the LF; only the record starts afresh.
 */
#include "game2/jobmission/berry/BerryEnemySets.h"

#include <cstdint>

int32_t ParseBerryField(const char* chars, uint32_t count)
{
    uint32_t i = 0;
    while (i < count && (chars[i] == ' ' || chars[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < count && (chars[i] == '-' || chars[i] == '+')) {
        negative = chars[i] == '-';
        ++i;
    }
    // Collected in 64 bits and saturated, so a long run of digits never overflows.
    int64_t value = 0;
    for (; i < count && chars[i] >= '0' && chars[i] <= '9'; ++i) {
        value = value * 10 + (chars[i] - '0');
        // Capped one above INT32_MAX so that a minus sign can still reach INT32_MIN.
        if (value > int64_t(INT32_MAX) + 1)
            value = int64_t(INT32_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return int32_t(value);
}

namespace {

int16_t Low16(int32_t value)
{
    // 65537 becomes 1 and 40000 becomes -25536.
    return int16_t(uint16_t(uint32_t(value) & 0xFFFFu));
}

void StoreField(BerryEnemySet& record, uint32_t field, int32_t value)
{
    switch (field) {
    case 0: record.wait = Low16(value); break;
    case 1: record.kind = Low16(value); break;
    case 2: record.x = float(value); break;
    case 3: record.z = float(value); break;
    default: record.parameter = value; break;
    }
}

} // namespace

std::vector<BerryEnemySet> ParseBerryEnemySets(const char* text, uint32_t size)
{
    std::vector<BerryEnemySet> records;
    if (text == nullptr)
        return records;
    BerryEnemySet current;
    char collected[kBerryFieldChars];
    uint32_t collectedCount = 0;
    uint32_t field = 0;
    for (uint32_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == ',' || c == '\r') {
            StoreField(current, field, ParseBerryField(collected, collectedCount));
            collectedCount = 0;
            // In "2,0,-10,5,0" ended by CR LF, the four commas and the CR step the index five
            // times, back to 0 for the next line.
            field = (field + 1) % 5;
        } else if (c == '\n') {
            // The collection is kept: a field not ended before the LF goes on into the next line.
            records.push_back(current);
            // Fields the next line does not store read 0 instead of the previous record's values.
            current = BerryEnemySet();
        } else if (collectedCount < kBerryFieldChars) {
            collected[collectedCount++] = c;
        }
    }
    return records;
}
