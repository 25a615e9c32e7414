/*
 * Reads go through ReadStored, which hands the archive an explicit offset, so seeking here only
 * changes readOffset and leaves the shared stream alone.
 */
#include "engine/files/VfsEntryStream.h"

#include "engine/files/VfsArchive.h"

VfsEntryStream::VfsEntryStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex, uint64_t storedSize)
    : fileIndex(fileIndex), storedSize(storedSize), archive(archive.Get()), hold(archive)
{
}

VfsEntryStream::~VfsEntryStream() = default;

bool VfsEntryStream::Start()
{
    return archive && archive->PositionAt(fileIndex);
}

void VfsEntryStream::ReleaseHold()
{
    // The plain archive pointer stays set, so reads go on working until the archive closes this
    // stream.
    hold.Reset();
}

void VfsEntryStream::Close()
{
    // Cleared before the hold, whose release may destroy the archive.
    archive = nullptr;
    hold.Reset();
    fileIndex = -1;
    storedSize = 0;
    readOffset = 0;
}

uint32_t VfsEntryStream::ReadStored(void* buffer, uint32_t count)
{
    if (!archive || readOffset >= storedSize)
        return 0;
    uint64_t left = storedSize - readOffset;
    // With 100 bytes stored and the offset at 90, a request for 64 is cut to 10.
    uint32_t n = left < count ? uint32_t(left) : count;
    if (n == 0)
        return 0;
    uint32_t got = archive->ReadAt(fileIndex, buffer, readOffset, n);
    // Advances by what arrived, so after a short read the next one resumes at the first missing
    // byte.
    readOffset += got;
    return got;
}

const uint8_t* VfsEntryStream::StoredInPlace() const
{
    return archive != nullptr ? archive->StoredInMemory(fileIndex, 0, storedSize) : nullptr;
}

uint32_t VfsEntryStream::Read(void* buffer, uint32_t count)
{
    return ReadStored(buffer, count);
}

uint64_t VfsEntryStream::Seek(int64_t offset, uint32_t origin)
{
    if (origin > SeekEnd)
        return kFileError64;
    uint64_t base = origin == SeekStart ? 0 : origin == SeekCurrent ? readOffset : storedSize;
    readOffset = ClampedSeekTarget(base, offset, storedSize);
    return readOffset;
}

RefPtr<File> VfsEntryStream::Clone()
{
    return archive ? archive->MakeEntryStream(fileIndex) : RefPtr<File>();
}

uint32_t VfsMaskedStream::Read(void* buffer, uint32_t count)
{
    // The mask does not depend on position, so reads may start anywhere after a Seek; bytes beyond
    // got stay untouched.
    uint32_t got = ReadStored(buffer, count);
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < got; ++i)
        bytes[i] ^= kVfsMaskByte;
    return got;
}
