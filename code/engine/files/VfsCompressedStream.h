#pragma once
// What the compressed entry kinds share: they give the decoded content, whose length is the record's
// size, and seek by decoding. A seek backwards restarts decoding from the entry's first stored byte; a
// seek forwards decodes and drops the bytes in between.
#include "engine/files/VfsEntryStream.h"

class VfsCompressedStream : public VfsEntryStream {
public:
    static constexpr uint32_t kSkipStep = 512;

    uint64_t contentSize;     // the record's size
    uint64_t contentPosition = 0;

    VfsCompressedStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex, uint64_t storedSize,
                        uint64_t contentSize);

    bool Start() override;
    bool IsEof() override { return contentPosition >= contentSize; }
    void Close() override;
    uint64_t Tell() override { return contentPosition; }
    // The target is held to [0, content size]; gives the position reached, which falls short of the
    // target when the content ends early or is corrupt.
    uint64_t Seek(int64_t offset, uint32_t origin) override;
    uint64_t GetLength() override { return contentSize; }

protected:
    // Sets the decoder up for the content's start; false when it cannot be had.
    virtual bool ResetDecoder() = 0;
    // Frees the decoder and its buffers.
    virtual void ReleaseDecoder() = 0;
};
