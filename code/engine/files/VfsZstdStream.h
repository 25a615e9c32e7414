#pragma once
// An entry stored as a zstd frame. A read of the whole content from the start, when the stored bytes fit
// the input buffer (min(stored size, 131,075 bytes)) or lie in place in an archive held in memory,
// decodes in one call straight into the caller's buffer, which is what whole-file loads ask for (a
// corrupt frame then gives 0 bytes); any other read streams, keeping unconsumed input and topping the
// buffer up from the stored bytes whenever the decoder asks for more than it holds (a corrupt frame ends
// the read early). The decoder of a closed stream is kept for the next stream to open, and serves the
// one-call reads too. In place, the streaming "buffer" is a window over the stored bytes, which takes in
// all of them at the first read.
#include "engine/files/VfsCompressedStream.h"

class VfsZstdStream : public VfsCompressedStream {
public:
    static constexpr uint32_t kMaxInput = 131075;

    uint8_t* input = nullptr;   // null when the stored bytes are read in place (inPlace)
    const uint8_t* inPlace = nullptr; // all stored bytes, when the archive is held in memory
    uint32_t inputSize = 0;
    uint32_t inputFill = 0;     // bytes in input (or in the window over inPlace that ends at readOffset)
    uint32_t inputConsumed = 0; // of which the decoder has taken these
    uint32_t inputWanted = 1;   // the decoder's last hint of the input it needs
    uint8_t failed = 0;         // the decoder met corrupt data: nothing more until a rewind
    void* decoder = nullptr;    // the zstd ZSTD_DStream; null until started and after Close

    VfsZstdStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex, uint64_t storedSize,
                  uint64_t contentSize);
    ~VfsZstdStream() override;

    // The bytes decoded; a corrupt or cut frame ends the read early, the bytes decoded before it count.
    uint32_t Read(void* buffer, uint32_t count) override;

protected:
    bool ResetDecoder() override;
    void ReleaseDecoder() override;

private:
    uint32_t ReadWhole(void* buffer);
    uint32_t ReadStreaming(void* buffer, uint32_t count);
};
