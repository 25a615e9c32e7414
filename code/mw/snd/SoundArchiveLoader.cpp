/*
 * Brings archive data into memory along one path: open a stream in streamBuffer, check that it can
 * seek and read, read through ReadPublished, close with CloseStream, then judge the result. Group
 * images go through ReadWhole in blocks, while single files take one read. Two locks divide the
 * work: lock keeps streamBuffer to one operation, and currentLock covers only the pointer in
 * current, so Cancel can get in while a read is running.
 */
#include "mw/snd/SoundArchiveLoader.h"

#include <thread>

#include "mw/db/DbCheck.h"
#include "mw/ut/DvdFileStream.h"

namespace mw::snd {

namespace {

constexpr uint32_t kReadGranule = 32;

// Fails for sizes above UINT32_MAX - 31, where adding 31 would wrap round to a tiny result;
// rounded is then left unset. 33 becomes 64, 64 stays 64 and 0 stays 0.
bool RoundUp32(uint32_t size, uint32_t* rounded)
{
    if (size > UINT32_MAX - (kReadGranule - 1))
        return false;
    *rounded = (size + kReadGranule - 1) & ~(kReadGranule - 1);
    return true;
}

void* Allocate(SoundAllocator* allocator, uint32_t size)
{
    uint32_t rounded;
    return RoundUp32(size, &rounded) ? allocator->Alloc(rounded) : nullptr;
}

bool CanSeekAndRead(const ut::FileStream* stream)
{
    return stream->CanSeek() && stream->CanRead();
}

} // namespace

SoundArchiveLoader::SoundArchiveLoader(const SoundArchive& archive) : archive(archive) {}

// Cancel holds currentLock for as long as it uses the stream, so clearing current waits for it to
// finish before the stream can be closed.
void SoundArchiveLoader::SetCurrent(ut::FileStream* stream)
{
    CriticalSectionLock hold(&currentLock);
    current = stream;
}

int32_t SoundArchiveLoader::ReadPublished(ut::FileStream* stream, void* destination, uint32_t length)
{
    SetCurrent(stream);
    const int32_t n = stream->Read(destination, length);
    SetCurrent(nullptr);
    return n;
}

void SoundArchiveLoader::CloseStream(ut::FileStream* stream)
{
    stream->Close();
    // A cancel delivered later would find the stream through its disc record: wait for it first.
    if (auto* disc = ut::RuntimeTypeCast<ut::DvdFileStream>(stream))
        while (disc->IsCancelPending())
            std::this_thread::yield();
    // The stream lives inside streamBuffer, so only its destructor runs and no memory is freed;
    // the next open reuses the same bytes.
    stream->~FileStream();
}

// With size 100 and blockSize 32 the reads ask for 32, 32, 32 and 4 bytes. After a short read the
// next one continues from what arrived, and size 0 succeeds without reading.
bool SoundArchiveLoader::ReadWhole(ut::FileStream* stream, uint8_t* destination, uint32_t size, uint32_t blockSize)
{
    uint32_t done = 0;
    while (done < size) {
        const uint32_t left = size - done;
        const uint32_t piece = blockSize == 0 || blockSize > left ? left : blockSize;
        const int32_t n = ReadPublished(stream, destination + done, piece);
        // A read that brings nothing would never finish the image (a file shorter than its record).
        if (n <= 0)
            return false;
        // Tested before adding, so done cannot pass size, which would make size - done wrap.
        if (uint32_t(n) >= left)
            return true;
        done += uint32_t(n);
    }
    return true;
}

void* SoundArchiveLoader::LoadGroup(
    uint32_t groupId, SoundAllocator* allocator, void** waveDataAddress, uint32_t loadBlockSize)
{
    CriticalSectionLock hold(&lock);
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, allocator, "allocater"))
        return nullptr;
    ut::FileStream* stream = archive.OpenGroupStream(groupId, streamBuffer);
    if (stream == nullptr)
        return nullptr;
    auto* main = CanSeekAndRead(stream) ? static_cast<uint8_t*>(Allocate(allocator, stream->GetSize())) : nullptr;
    const bool read = main != nullptr && ReadWhole(stream, main, stream->GetSize(), loadBlockSize);
    // Both images use streamBuffer, so the first stream must be gone before the wave data stream
    // is opened.
    CloseStream(stream);
    SoundArchive::GroupInfo group;
    if (!read || !archive.ReadGroupInfo(groupId, &group))
        return nullptr;
    void* wave = nullptr;
    if (group.waveDataSize != 0) {
        stream = archive.OpenGroupWaveDataStream(groupId, streamBuffer);
        if (stream == nullptr)
            return nullptr;
        auto* bytes = CanSeekAndRead(stream) ? static_cast<uint8_t*>(Allocate(allocator, stream->GetSize())) : nullptr;
        const bool waveRead = bytes != nullptr && ReadWhole(stream, bytes, stream->GetSize(), loadBlockSize);
        CloseStream(stream);
        if (!waveRead)
            return nullptr;
        wave = bytes;
    }
    // Reached only when everything succeeded; on failure the caller's variable keeps its old
    // value.
    if (waveDataAddress != nullptr)
        *waveDataAddress = wave;
    return main;
}

void* SoundArchiveLoader::LoadFile(uint32_t fileId, SoundAllocator* allocator)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, allocator, "allocater"))
        return nullptr;
    SoundArchive::FileInfo file;
    uint32_t rounded;
    if (!archive.ReadFileInfo(fileId, &file) || file.fileSize == 0 || !RoundUp32(file.fileSize, &rounded))
        return nullptr;
    void* memory = allocator->Alloc(rounded);
    if (memory == nullptr)
        return nullptr;
    CriticalSectionLock hold(&lock);
    ut::FileStream* stream = archive.OpenFileStream(fileId, streamBuffer, sizeof streamBuffer);
    if (stream == nullptr)
        return nullptr;
    int32_t n = 0;
    if (CanSeekAndRead(stream)) {
        stream->Seek(0, 0);
        // Asks for whole granules, such as 128 bytes for a 100-byte file, which is why the memory
        // was allocated at the rounded size.
        n = ReadPublished(stream, memory, rounded);
    }
    CloseStream(stream);
    return n > 0 ? memory : nullptr;
}

int32_t SoundArchiveLoader::ReadFile(uint32_t fileId, void* buffer, int32_t size)
{
    uint32_t rounded;
    if (size < 0 || !RoundUp32(uint32_t(size), &rounded))
        return -1;
    CriticalSectionLock hold(&lock);
    ut::FileStream* stream = archive.OpenFileStream(fileId, streamBuffer, sizeof streamBuffer);
    if (stream == nullptr)
        return -1;
    int32_t result = -1;
    if (CanSeekAndRead(stream)) {
        stream->Seek(0, 0);
        const int32_t n = ReadPublished(stream, buffer, rounded);
        // The answer is the caller's size, not the count read: a request for 40 bytes asks the
        // stream for 64 and answers 40. A read of nothing passes only for size 0.
        result = n < 0 || (n == 0 && size > 0) ? -1 : size;
    }
    CloseStream(stream);
    return result;
}

void* SoundArchiveLoader::LoadWaveDataFile(uint32_t fileId, SoundAllocator* allocator)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, allocator, "allocater"))
        return nullptr;
    SoundArchive::FileInfo file;
    if (!archive.ReadFileInfo(fileId, &file) || file.waveDataFileSize == 0 || file.waveDataFileSize > INT32_MAX)
        return nullptr;
    void* memory = Allocate(allocator, file.waveDataFileSize);
    if (memory == nullptr)
        return nullptr;
    const int32_t size = int32_t(file.waveDataFileSize);
    // ReadWaveDataFile takes the lock itself. If the record says 1000 bytes but the stream has
    // 600, it answers 600 and the load gives null.
    return ReadWaveDataFile(fileId, memory, size) == size ? memory : nullptr;
}

int32_t SoundArchiveLoader::ReadWaveDataFile(uint32_t fileId, void* buffer, int32_t size)
{
    CriticalSectionLock hold(&lock);
    SoundArchive::FileInfo file;
    if (size < 0 || !archive.ReadFileInfo(fileId, &file))
        return -1;
    ut::FileStream* stream = archive.OpenFileWaveDataStream(fileId, streamBuffer, sizeof streamBuffer);
    if (stream == nullptr)
        return -1;
    int32_t result = -1;
    if (CanSeekAndRead(stream)) {
        stream->Seek(0, 0);
        const uint32_t n = stream->GetSize() < uint32_t(size) ? stream->GetSize() : uint32_t(size);
        const int32_t got = ReadPublished(stream, buffer, n);
        result = got < 0 || (got == 0 && n > 0) ? 0 : int32_t(n);
    }
    CloseStream(stream);
    return result;
}

void SoundArchiveLoader::Cancel()
{
    // Takes currentLock and not lock, which the loading thread holds throughout its read; waiting
    // for that one would delay the cancel until there was nothing left to cancel.
    CriticalSectionLock hold(&currentLock);
    if (current == nullptr || !current->CanCancel())
        return;
    if (current->CanAsync())
        current->CancelAsync(nullptr, nullptr);
    else
        current->Cancel();
}

} // namespace mw::snd
