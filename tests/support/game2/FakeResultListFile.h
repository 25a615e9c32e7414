#pragma once
// A list file that opens and reads at once; the bytes it hands over are the test's (none: the block stays
// zero, no list), and a test may make it missing. Records the names opened. Install with SetResultListFileMaker
// (MakeFakeResultListFile).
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
        if (!Contents().empty())
            std::memcpy(buffer, Contents().data(), std::min<size_t>(size, Contents().size()));
        return true;
    }
    bool ReadDone() override { return true; }
    void Close() override {}

    static std::vector<std::string>& Opened()
    {
        static std::vector<std::string> names;
        return names;
    }
    // Set while a test wants the file to be missing.
    static inline bool refuseOpen = false;

    static std::vector<uint8_t>& Contents()
    {
        static std::vector<uint8_t> bytes;
        return bytes;
    }
};

inline ResultListFile* MakeFakeResultListFile()
{
    return new FakeResultListFile();
}
