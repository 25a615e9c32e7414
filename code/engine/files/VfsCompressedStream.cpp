/*
 * Tracks a position in the decoded content beside the base class's offset into the stored bytes.
 * Only decoding moves it forward, so Start and a backward Seek must rewind both together with the
 * decoder.
 */
#include "engine/files/VfsCompressedStream.h"

VfsCompressedStream::VfsCompressedStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex,
                                         uint64_t storedSize, uint64_t contentSize)
    : VfsEntryStream(archive, fileIndex, storedSize), contentSize(contentSize)
{
}

bool VfsCompressedStream::Start()
{
    contentPosition = 0;
    readOffset = 0;
    return archive && ResetDecoder();
}

void VfsCompressedStream::Close()
{
    // Comes first, while the archive is still held, because a decoder may point into its memory.
    ReleaseDecoder();
    VfsEntryStream::Close();
    contentSize = 0;
    contentPosition = 0;
}

uint64_t VfsCompressedStream::Seek(int64_t offset, uint32_t origin)
{
    if (origin > SeekEnd)
        return kFileError64;
    if (!archive)
        return 0;
    uint64_t base = origin == SeekStart ? 0 : origin == SeekCurrent ? contentPosition : contentSize;
    uint64_t target = ClampedSeekTarget(base, offset, contentSize);
    // Going from 2000 to 700 rewinds to 0, then the loop reads 512 and 188 bytes.
    if (target < contentPosition) {
        readOffset = 0;
        contentPosition = 0;
        if (!ResetDecoder())
            return contentPosition;
    }
    uint8_t scratch[kSkipStep];
    while (contentPosition < target) {
        uint64_t left = target - contentPosition;
        uint32_t got = Read(scratch, left < kSkipStep ? uint32_t(left) : kSkipStep);
        if (got == 0 || got == kFileError32)
            break;
    }
    return contentPosition;
}
