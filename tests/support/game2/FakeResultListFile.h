#pragma once
// A list file that opens and reads at once; the bytes it hands over are the test's (none: the block stays
// zero, no list), and a test may make it missing or make its reads fail (the block zeroed, as the disc leaves
// it). Records the names opened. Install with SetResultListFileMaker (MakeFakeResultListFile).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game2/ui/screens/MissionResult.h"

class FakeResultListFile final : public ResultListFile {
public:
    bool Open(const char* path) override
    {
        Opened().push_back(path);
        return !refuseOpen;
    }
    uint32_t AlignedLength() override { return (uint32_t(Contents().size()) + 31u) & ~31u; }
    bool StartRead(void* buffer, uint32_t size) override
    {
        failed = failReads;
        if (failed)
            std::memset(buffer, 0, size);
        else if (!Contents().empty())
            std::memcpy(buffer, Contents().data(), std::min<size_t>(size, Contents().size()));
        return true;
    }
    bool ReadDone() override { return true; }
    bool ReadFailed() override { return failed; }
    void Close() override {}

    static std::vector<std::string>& Opened()
    {
        static std::vector<std::string> names;
        return names;
    }
    // Set while a test wants the file to be missing.
    static inline bool refuseOpen = false;
    // Set while a test wants the reads it starts to fail; FailingReads sets it for its own life.
    static inline bool failReads = false;
    struct FailingReads {
        FailingReads() { failReads = true; }
        ~FailingReads() { failReads = false; }
        FailingReads(const FailingReads&) = delete;
        FailingReads& operator=(const FailingReads&) = delete;
    };

    static std::vector<uint8_t>& Contents()
    {
        static std::vector<uint8_t> bytes;
        return bytes;
    }

private:
    bool failed = false;
};

inline ResultListFile* MakeFakeResultListFile()
{
    return new FakeResultListFile();
}
