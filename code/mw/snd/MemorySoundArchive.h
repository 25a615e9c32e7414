#pragma once
// The sound archive read whole into memory: set up once on its image, which it converts in place and
// reads for as long as it is set up (the image belongs to the caller and must outlive that use). Files
// inside the archive are served straight from the image; external files are opened on the emulated disc.
#include <cstdint>

#include "mw/snd/SoundArchive.h"
#include "mw/snd/SoundArchiveReader.h"

namespace mw::snd {

class MemorySoundArchive : public SoundArchive {
public:
    // Room a disc file stream needs in the caller's buffer.
    static constexpr uint32_t kExtStreamRequiredSize = 116;

    MemorySoundArchive() = default;
    ~MemorySoundArchive() override = default;

    // Converts and attaches the image of size bytes (4-byte alignment is asked for and reported). An
    // image the reader refuses (signature, version, or records that do not hold) is left as it was and
    // not attached: the answer is false and every query answers none.
    bool Setup(void* image, uint32_t size);
    void Shutdown();

    const void* GetFileAddress(uint32_t fileId) const override;
    const void* GetWaveDataFileAddress(uint32_t fileId) const override;
    uint32_t GetRequiredStreamBufferSize() const override;
    // Null without an image, with less than 32 bytes of buffer (or a buffer not aligned for the stream),
    // or for a span outside the image (reported).
    ut::FileStream* OpenStream(void* buffer, uint32_t size, uint32_t begin, uint32_t length) const override;
    // A disc file stream over length bytes of the file from begin (length 0: to the file's end): null
    // with less than 116 bytes of buffer, for a path the disc does not have, or for a span that does not
    // lie inside the file (both warned); a file that does not open gives a stream that is not available.
    ut::FileStream* OpenExtStream(
        void* buffer, uint32_t size, const char* path, uint32_t begin, uint32_t length) const override;

private:
    // image + offset for length bytes, or null when that span is not inside the image.
    const void* ImageSpan(uint64_t offset, uint64_t length) const;

    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    SoundArchiveReader fileReader;
};

} // namespace mw::snd
