/*
 * Gathers set records, area records and strings in three separate buffers during one pass over the
 * sets, then joins them behind a header that gives the position of each table. Records refer to
 * strings by offset into the string area and to areas by index, so the buffers can grow side by
 * side before their final positions are known.
 */
#pragma once
// Builds "STSD" stage sound tables for tests in the stored big-endian form: header, set records, area
// records of 24 bytes and a string area of the set names and labels.
#include <cstdint>
#include <string>
#include <vector>

#include "StmdWriter.h"

struct StsdWriter {
    struct Area {
        std::string label;
        uint16_t volume = 100, pitch = 100;
        int16_t x = 0, y = 0, z = 0, sizeX = 100, sizeY = 100, sizeZ = 100;
        int32_t margin = 20;
    };
    struct Set {
        std::string name;
        std::vector<Area> areas;
    };
    std::vector<Set> sets;

    static constexpr uint32_t kSetsAt = 32;
    // A set record is 8 bytes: a 32-bit name offset, a 16-bit area count and a 16-bit index of the
    // first area.
    uint32_t AreasAt() const { return kSetsAt + uint32_t(sets.size()) * 8; }

    std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> strings, setBytes, areaBytes;
        // Returns where the text starts within the string area, not within the table as a whole.
        // Set name "a" and label "xy" get offsets 0 and 2, and the next string gets 5. Equal texts
        // are stored again each time.
        auto add = [&](const std::string& text) {
            const uint32_t at = uint32_t(strings.size());
            strings.insert(strings.end(), text.begin(), text.end());
            strings.push_back(0);
            return at;
        };
        // Index of the set's first area among the areas of all sets: sets with 2 and 3 areas get 0
        // and 2.
        uint32_t first = 0;
        for (const Set& s : sets) {
            StmdWriter::Put32(setBytes, add(s.name));
            StmdWriter::Put16(setBytes, uint16_t(s.areas.size()));
            StmdWriter::Put16(setBytes, uint16_t(first));
            for (const Area& a : s.areas) {
                StmdWriter::Put32(areaBytes, add(a.label));
                for (uint16_t v : {a.volume, a.pitch, uint16_t(a.x), uint16_t(a.y), uint16_t(a.z), uint16_t(a.sizeX),
                                   uint16_t(a.sizeY), uint16_t(a.sizeZ)})
                    StmdWriter::Put16(areaBytes, v);
                StmdWriter::Put32(areaBytes, uint32_t(a.margin));
            }
            first += uint32_t(s.areas.size());
        }
        // Needs the finished area buffer: with 2 sets and 3 areas, the areas start at 48 and the
        // strings at 48 + 72 = 120.
        const uint32_t stringsAt = AreasAt() + uint32_t(areaBytes.size());
        std::vector<uint8_t> out = {'S', 'T', 'S', 'D'};
        // Seven numbers after the four magic bytes make 32 bytes, which is what kSetsAt relies on.
        // The 8 and 24 are the record sizes and must change with the loops above.
        for (uint32_t v : {0u, uint32_t(sets.size()), kSetsAt, 8u, AreasAt(), 24u, stringsAt})
            StmdWriter::Put32(out, v);
        out.insert(out.end(), setBytes.begin(), setBytes.end());
        out.insert(out.end(), areaBytes.begin(), areaBytes.end());
        out.insert(out.end(), strings.begin(), strings.end());
        return out;
    }
};
