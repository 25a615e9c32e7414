#pragma once
// An entry stored as a zlib stream (window bits 15, header and Adler-32 trailer). Reads decode straight
// into the caller's buffer; the stored bytes come through an input buffer of min(stored size, 512 KB), or,
// when the archive is held in memory, in place all at once.
#include "engine/files/VfsCompressedStream.h"

class VfsDeflateStream : public VfsCompressedStream {
public:
    static constexpr uint32_t kMaxInput = 524288;

    uint8_t* input = nullptr;         // null when the stored bytes are read in place
    const uint8_t* inPlace = nullptr; // all stored bytes, when the archive is held in memory
    uint32_t inputSize = 0;
    void* coder = nullptr; // the zlib z_stream; null until started and after Close

    VfsDeflateStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex, uint64_t storedSize,
                     uint64_t contentSize);
    ~VfsDeflateStream() override;

    // The bytes decoded; all ones when the data is corrupt or ends before the zlib stream does.
    uint32_t Read(void* buffer, uint32_t count) override;

protected:
    bool ResetDecoder() override;
    void ReleaseDecoder() override;
};
