/*
 * Build collects records, entries and strings in three separate buffers, then joins them behind a
 * 32-byte header once their sizes are known. Names and labels are referred to by offsets into the
 * string area, while part positions in the header count from the start of the table. The static
 * Put functions append big-endian values and serve other writers too.
 */
#pragma once
// Builds "STMD" sound-effect timing tables for tests in the stored big-endian form: header, records, entries
// and a string area of the record names and labels. Entries of 12 bytes carry volume and pitch; of 8 they do
// not.
#include <cstdint>
#include <string>
#include <vector>

struct StmdWriter {
    struct Entry {
        uint32_t frame;
        std::string label;
        uint16_t volume = 100;
        uint16_t pitch = 100;
    };
    struct Record {
        std::string name;
        std::vector<Entry> entries;
    };

    std::vector<Record> records;
    // Must be at least 8, the frame and label offset that every entry holds.
    uint32_t entrySize = 12;

    // Offsets of the built table's parts.
    static constexpr uint32_t kRecordsAt = 32;
    // A record takes 8 bytes, so the result holds only until records are added or removed: two
    // records give 32 + 16 = 48.
    uint32_t EntriesAt() const { return kRecordsAt + uint32_t(records.size()) * 8; }

    std::vector<uint8_t> Build() const
    {
        std::vector<uint8_t> strings;
        // Appends a null-terminated text and returns its offset within the string area. Repeated
        // texts are stored again.
        auto add = [&](const std::string& text) {
            const uint32_t at = uint32_t(strings.size());
            strings.insert(strings.end(), text.begin(), text.end());
            strings.push_back(0);
            return at;
        };
        std::vector<uint8_t> recordBytes, entryBytes;
        uint32_t first = 0;
        for (const Record& r : records) {
            Put32(recordBytes, add(r.name));
            Put16(recordBytes, uint16_t(r.entries.size()));
            // Index of the record's first entry in the shared entry array: records with 3 and 2
            // entries get 0 and 3.
            Put16(recordBytes, uint16_t(first));
            for (const Entry& e : r.entries) {
                Put32(entryBytes, e.frame);
                Put32(entryBytes, add(e.label));
                if (entrySize >= 12) {
                    Put16(entryBytes, e.volume);
                    Put16(entryBytes, e.pitch);
                }
                // Pads the entry with zeros up to entrySize: 16 adds 4 bytes after the pitch, 10
                // adds 2 after the label offset.
                entryBytes.resize(entryBytes.size() + entrySize - (entrySize >= 12 ? 12 : 8), 0);
            }
            first += uint32_t(r.entries.size());
        }
        const uint32_t entriesAt = EntriesAt();
        const uint32_t stringsAt = entriesAt + uint32_t(entryBytes.size());
        std::vector<uint8_t> out = {'S', 'T', 'M', 'D'};
        // Seven words after the 4-byte tag make up the 32 bytes of kRecordsAt. One record with two
        // 12-byte entries puts the entries at 40 and the strings at 64.
        for (uint32_t v : {0u, uint32_t(records.size()), kRecordsAt, 8u, entriesAt, entrySize, stringsAt})
            Put32(out, v);
        out.insert(out.end(), recordBytes.begin(), recordBytes.end());
        out.insert(out.end(), entryBytes.begin(), entryBytes.end());
        out.insert(out.end(), strings.begin(), strings.end());
        return out;
    }

    static void Put32(std::vector<uint8_t>& out, uint32_t v)
    {
        for (int i = 3; i >= 0; --i)
            out.push_back(uint8_t(v >> (8 * i)));
    }
    static void Put16(std::vector<uint8_t>& out, uint16_t v)
    {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v));
    }
};
