#pragma once
// Builds zip archives in memory (local headers, central directory, end record) for the zip reader's
// tests: stored and deflated entries, entries with any method number, an archive comment, and the pieces
// (central headers, end records) that tests use to plant false directories.
#include <cstdint>
#include <string>
#include <vector>

class ZipWriter {
public:
    struct Entry {
        std::string name;
        std::string content; // what the entry holds
        uint16_t method = 0; // 0 stored, 8 deflated; any other number stores the content as it is
    };

    std::vector<Entry> entries;
    std::string comment;

    void Add(const std::string& name, const std::string& content, uint16_t method = 0)
    {
        entries.push_back(Entry{name, content, method});
    }

    std::string Build() const;

    // A central header for an entry whose local header lies at localOffset.
    static std::string CentralHeader(const std::string& name, uint16_t method, uint32_t crc,
                                     uint32_t compressedSize, uint32_t size, uint32_t localOffset);
    // An end record; count goes into both entry counts (cut to 16 bits as the format does).
    static std::string EndRecord(uint32_t count, uint32_t centralSize, uint32_t centralOffset,
                                 uint16_t commentLength);
    static uint32_t Crc(const std::string& bytes);
};
