#include "engine/files/ZipEntryStream.h"

#include "engine/files/SeekTarget.h"

ZipEntryStream::ZipEntryStream(const RefPtr<File>& archive, uint64_t dataStart, uint64_t storedSize)
    : archive(archive), dataStart(dataStart), storedSize(storedSize)
{
}

uint32_t ZipEntryStream::Read(void* buffer, uint32_t count)
{
    if (!archive || position >= storedSize)
        return 0;
    uint64_t at = dataStart + position;
    if (archive->Seek(int64_t(at), SeekStart) != at)
        return 0;
    uint64_t left = storedSize - position;
    uint32_t got = archive->Read(buffer, left < count ? uint32_t(left) : count);
    if (got == kFileError32)
        return 0;
    position += got;
    return got;
}

uint64_t ZipEntryStream::Seek(int64_t offset, uint32_t origin)
{
    if (origin > SeekEnd)
        return kFileError64;
    uint64_t base = origin == SeekStart ? 0 : origin == SeekCurrent ? position : storedSize;
    position = ClampedSeekTarget(base, offset, storedSize);
    if (archive)
        archive->Seek(int64_t(dataStart + position), SeekStart);
    return position;
}

RefPtr<File> ZipEntryStream::Clone()
{
    if (!archive)
        return RefPtr<File>();
    auto* clone = new ZipEntryStream(archive, dataStart, storedSize);
    clone->name = name;
    return RefPtr<File>(clone);
}
