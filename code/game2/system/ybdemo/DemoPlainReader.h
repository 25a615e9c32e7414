#pragma once
// Reads a plain (not LZ-packed) cut-scene file whole through a GcFile, in chunks of 1 MB: the fallback of
// the cut-scene task's reads. The buffer is the file's length rounded up to 32 (4 when empty), zero-filled,
// from the C heap, and belongs to the caller once the reader is idle; a read that fails hands over null.
#include <cstdint>

#include "libsrc2/ravav/file/GcStreamedReader.h"

class GcFile;

class DemoPlainReader final : public GcStreamedReader {
public:
    static constexpr int32_t kChunkSize = 0x100000;

    ~DemoPlainReader();
    bool Start(const char* path, void** destination, uint8_t userFlag) override;
    // Polls the read; when it has ended, hands the buffer (or null) over and closes the file.
    bool IsIdle() const override;
    uint32_t GetOutputSize() const override { return outputSize; }

private:
    void Finish() const;

    mutable GcFile* file = nullptr;
    mutable void** destination = nullptr;
    mutable uint8_t* buffer = nullptr;
    mutable uint32_t outputSize = 0;
};
