#pragma once
// A wind description table as a data pack stores it: 16-byte big-endian records {mode, base rate, rate
// spread, strength floor}, and the 28-byte field that names one of its records.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/ByteImage.h"

struct DynWindRecordSpec {
    int32_t mode = 0;
    float baseRate = 0.0f;
    float spread = 0.0f;
    float strengthFloor = 0.0f;
};

inline Bytes DynWindTable(const std::vector<DynWindRecordSpec>& records)
{
    Bytes out;
    for (const DynWindRecordSpec& r : records) {
        AppendU32(out, uint32_t(r.mode), true);
        for (const float f : {r.baseRate, r.spread, r.strengthFloor}) {
            uint32_t bits;
            memcpy(&bits, &f, 4);
            AppendU32(out, bits, true);
        }
    }
    return out;
}

inline std::string DynWindField(const std::string& item, uint8_t record)
{
    std::string field(28, '\0');
    memcpy(field.data(), item.data(), std::min<size_t>(item.size(), 27));
    field[27] = char(record);
    return field;
}
