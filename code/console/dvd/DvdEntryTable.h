#pragma once
// Entry numbers of disc paths, handed out on demand from a counter that starts at 0 and only grows.
// Paths that differ only in ASCII letter case share one number, which names the path in the letter case
// of its first conversion. Missing paths are not remembered, so a file added later is found later.
//
// Two 32-bucket chained tables: lower-cased path -> number, and number -> path. The process-wide tables
// live until exit; tests make their own. Calls are serialised by the table's own lock.
#include <cstdint>

#include "engine/core/CriticalSection.h"
#include "engine/core/String.h"

class DvdEntryTable {
public:
    static constexpr uint32_t kBucketCount = 32;
    static constexpr int32_t kNotFound = -1;

    DvdEntryTable() = default;
    ~DvdEntryTable();
    DvdEntryTable(const DvdEntryTable&) = delete;
    DvdEntryTable& operator=(const DvdEntryTable&) = delete;

    // The number of path, handing out the next one when the file system holds the path; -1 when not.
    int32_t Convert(const char* path);
    // The path remembered for number; false when the number was never handed out.
    bool PathOf(int32_t number, String& path);
    uint32_t PathCount() const { return pathCount; }

    static DvdEntryTable& Global();

private:
    struct PathNode {
        String lowerPath;
        int32_t number;
        PathNode* next;
    };
    struct NumberNode {
        int32_t number;
        String path;
        NumberNode* next;
    };

    static uint32_t PathBucket(const String& lowerPath) { return lowerPath.Hash() & (kBucketCount - 1); }
    static uint32_t NumberBucket(int32_t number) { return (uint32_t(number) * 0x9E3779B9u) >> 27; }

    CriticalSection lock;
    int32_t nextNumber = 0;
    PathNode* paths[kBucketCount] = {};
    NumberNode* numbers[kBucketCount] = {};
    uint32_t pathCount = 0;
    uint32_t numberCount = 0;
};
