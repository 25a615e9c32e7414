#pragma once
// A result-list file whose bytes are the current fuzz input, for the targets of the readers that load their
// lists through the list-file maker: a target installs FuzzListFile::Make as the maker and points
// FuzzListFile::input at its input while the reader runs.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "game2/ui/screens/MissionResult.h"

class FuzzListFile final : public ResultListFile {
public:
    static inline const FuzzCopy* input = nullptr;

    static ResultListFile* Make() { return new FuzzListFile(); }

    bool Open(const char*) override { return true; }
    uint32_t AlignedLength() override { return (input->size() + 31u) & ~31u; }
    bool StartRead(void* buffer, uint32_t size) override
    {
        std::memcpy(buffer, input->bytes(), std::min(size, input->size()));
        return true;
    }
    bool ReadDone() override { return true; }
    bool ReadFailed() override { return false; }
    void Close() override {}
};
