/*
 * Build writes a 20-byte header and then fixed-size records, borrowing StmdWriter's Put32 so that
 * integers and float bits come out big-endian.
 */
#pragma once
// Builds "SEST" effect-set tables: records of a 16-byte name and six descriptors (type, six float
// parameters), buses 0 then 1.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StmdWriter.h"

struct SestWriter {
    struct Effect {
        uint32_t type = 0;
        float parameters[6] = {};
    };
    struct Record {
        std::string name;
        Effect effects[6];
    };
    std::vector<Record> records;

    std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> out = {'S', 'E', 'S', 'T'};
        // After the tag come 0, the record count, the header size and the record size: 16 + 6 * (4
        // + 6 * 4) = 184.
        for (uint32_t v : {0u, uint32_t(records.size()), 20u, 184u})
            StmdWriter::Put32(out, v);
        for (const Record& r : records) {
            std::string name = r.name;
            // Shorter names are padded with nulls; longer ones are cut to 16 bytes, and a name of
            // 16 or more has no terminator.
            name.resize(16, '\0');
            out.insert(out.end(), name.begin(), name.end());
            for (const Effect& e : r.effects) {
                StmdWriter::Put32(out, e.type);
                for (float p : e.parameters) {
                    uint32_t bits;
                    std::memcpy(&bits, &p, 4);
                    StmdWriter::Put32(out, bits);
                }
            }
        }
        return out;
    }
};
