/*
 * Serves a sound archive out of one memory image. Setup has the reader accept the image and then
 * hands it the info and symbol blocks; after that a file id is resolved to its group and item,
 * whose offsets become an address inside the image. ImageSpan does the bounds check for file
 * addresses and memory streams alike. Streams are constructed in the caller's buffer, which must
 * outlive them.
 */
#include "mw/snd/MemorySoundArchive.h"

#include <new>

#include "console/dvd/Dvd.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/ArchiveMemoryStream.h"
#include "mw/ut/DvdFileStream.h"

namespace mw::snd {

static_assert(sizeof(void*) != 4 || sizeof(ut::DvdFileStream) <= MemorySoundArchive::kExtStreamRequiredSize);

bool MemorySoundArchive::Setup(void* image, uint32_t size)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, image, "soundArchiveData"))
        return false;
    MW_ALIGNED_AT(MW_HERE, image, 4, "soundArchiveData");
    if (!fileReader.Init(image, size))
        return false;
    SoundArchive::Setup(&fileReader);
    const SoundArchiveFile::Header& header = fileReader.GetHeader();
    auto* bytes = static_cast<uint8_t*>(image);
    // The whole image was checked: the blocks the header names lie inside it.
    fileReader.SetInfoBlock(header.infoBlockOffset != 0 ? bytes + header.infoBlockOffset : nullptr, header.infoBlockSize);
    fileReader.SetSymbolBlock(
        header.symbolBlockOffset != 0 ? bytes + header.symbolBlockOffset : nullptr, header.symbolBlockSize);
    data = bytes;
    dataSize = size;
    return true;
}

void MemorySoundArchive::Shutdown()
{
    // With no image pointer, ImageSpan and OpenStream answer null.
    data = nullptr;
    dataSize = 0;
    SoundArchive::Shutdown();
}

const void* MemorySoundArchive::ImageSpan(uint64_t offset, uint64_t length) const
{
    // The length is compared with what remains after the offset, so no sum can wrap: in an image
    // of 100 bytes, offset 90 admits a length of 10 at most.
    if (data == nullptr || offset > dataSize || length > dataSize - offset)
        return nullptr;
    return data + offset;
}

const void* MemorySoundArchive::GetFileAddress(uint32_t fileId) const
{
    GroupInfo group;
    GroupItemInfo item;
    // A group with an external path has its data in another file, so there is no address in this
    // image to give.
    if (!ReadFirstItem(fileId, &group, &item) || group.extFilePath != nullptr)
        return nullptr;
    // The item's offset counts from its group's, and the sum is made in 64 bits so that two large
    // values cannot wrap round to a small one.
    return ImageSpan(uint64_t(group.offset) + item.offset, item.size);
}

const void* MemorySoundArchive::GetWaveDataFileAddress(uint32_t fileId) const
{
    GroupInfo group;
    GroupItemInfo item;
    if (!ReadFirstItem(fileId, &group, &item) || group.extFilePath != nullptr)
        return nullptr;
    // Wave data has its own base in the group, apart from the one the item's file data uses.
    return ImageSpan(uint64_t(group.waveDataOffset) + item.waveDataOffset, item.waveDataSize);
}

uint32_t MemorySoundArchive::GetRequiredStreamBufferSize() const
{
    return ArchiveMemoryStream::kRequiredSize;
}

ut::FileStream* MemorySoundArchive::OpenStream(void* buffer, uint32_t size, uint32_t begin, uint32_t length) const
{
    if (data == nullptr || size < ArchiveMemoryStream::kRequiredSize ||
        uintptr_t(buffer) % alignof(ArchiveMemoryStream) != 0)
        return nullptr;
    const void* start = ImageSpan(begin, length);
    if (start == nullptr) {
        db::ReportPanic(__FILE__, __LINE__, "stream span 0x%x + 0x%x lies outside the sound archive",
            unsigned(begin), unsigned(length));
        return nullptr;
    }
    return new (buffer) ArchiveMemoryStream(start, length);
}

ut::FileStream* MemorySoundArchive::OpenExtStream(
    void* buffer, uint32_t size, const char* path, uint32_t begin, uint32_t length) const
{
    if (size < kExtStreamRequiredSize || uintptr_t(buffer) % alignof(ut::DvdFileStream) != 0)
        return nullptr;
    const int32_t entry = DVDConvertPathToEntrynum(path);
    if (entry < 0) {
        db::ReportWarning(__FILE__, __LINE__, "OpenExtStream: Cannot open file \"%s\"", path);
        return nullptr;
    }
    auto* stream = new (buffer) ut::DvdFileStream(entry);
    // A group file holds several images: the stream covers the one asked for, or nothing.
    if (stream->IsAvailable() && !stream->SetSpan(begin, length)) {
        db::ReportWarning(__FILE__, __LINE__, "OpenExtStream: 0x%x + 0x%x bytes lie outside \"%s\"",
            unsigned(begin), unsigned(length), path);
        // The stream came from placement new, so its destructor is called by hand and the memory
        // is not freed.
        stream->Close();
        stream->~DvdFileStream();
        return nullptr;
    }
    return stream;
}

} // namespace mw::snd
