#pragma once
// Chain tables as the data pack stores them: 44-byte records, a 12-byte name, then the axis code and seven
// floats (input weight, gain 1, gain 2, alternate gains 1 and 2, step limit 1, alternate step limit 1), all
// big-endian.
#include <cstring>
#include <string>
#include <vector>

#include "support/ByteImage.h"

struct DynChainRecordSpec {
    std::string name;          // at most 12 bytes kept
    int32_t axisCode = 0;
    float inputWeight = 1.0f;
    float gains[4] = {2.0f, 1.0f, 2.0f, 1.0f};
    float stepLimits[2] = {-1.0f, -1.0f};
};

inline Bytes DynChainTable(const std::vector<DynChainRecordSpec>& records)
{
    Bytes out;
    for (const DynChainRecordSpec& record : records) {
        Bytes name(12, 0);
        memcpy(name.data(), record.name.data(), std::min<size_t>(record.name.size(), 12));
        Append(out, name);
        AppendU32(out, uint32_t(record.axisCode), true);
        const float values[7] = {record.inputWeight, record.gains[0],      record.gains[1],     record.gains[2],
                                 record.gains[3],    record.stepLimits[0], record.stepLimits[1]};
        for (float v : values) {
            uint32_t bits;
            memcpy(&bits, &v, 4);
            AppendU32(out, bits, true);
        }
    }
    return out;
}

// The 24-byte field a record names a chain table with: 23 characters of the item name, then the record.
inline std::string DynChainField(const std::string& item, uint8_t record)
{
    std::string field(24, '\0');
    memcpy(field.data(), item.data(), std::min<size_t>(item.size(), 23));
    field[23] = char(record);
    return field;
}
