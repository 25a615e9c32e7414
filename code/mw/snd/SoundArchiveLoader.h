#pragma once
// Copies a group's images, or single files, out of a sound archive into memory from a caller's
// allocator. One load at a time: every operation holds the loader's lock from before it opens a stream
// until after it closes it, and publishes the stream it reads from so that Cancel can reach it from
// another thread. Streams are built in the loader's own 512-byte buffer, so loading allocates nothing
// but the data's memory.
//
// Memory is asked for in sizes rounded up to 32 bytes (the granule of disc reads). Memory taken before a
// failure is not given back: that is the allocator owner's business (its heap levels).
#include <cstdint>

#include "engine/core/CriticalSection.h"
#include "mw/snd/SoundAllocator.h"
#include "mw/snd/SoundArchive.h"

namespace mw::snd {

class SoundArchiveLoader {
public:
    explicit SoundArchiveLoader(const SoundArchive& archive);
    SoundArchiveLoader(const SoundArchiveLoader&) = delete;
    SoundArchiveLoader& operator=(const SoundArchiveLoader&) = delete;

    // The group's main image, then its wave data image when it has one (its address, or null, goes to
    // *waveDataAddress when given); null on any failure. loadBlockSize 0 reads each image in one piece,
    // otherwise in pieces of at most that many bytes; a read that fails or brings nothing fails the load.
    void* LoadGroup(uint32_t groupId, SoundAllocator* allocator, void** waveDataAddress, uint32_t loadBlockSize);
    // A file's main image in new memory, or null.
    void* LoadFile(uint32_t fileId, SoundAllocator* allocator);
    // Reads a file's main image into buffer, which must hold size rounded up to 32: size, or -1 on failure.
    int32_t ReadFile(uint32_t fileId, void* buffer, int32_t size);
    // A file's wave data image in new memory, or null.
    void* LoadWaveDataFile(uint32_t fileId, SoundAllocator* allocator);
    // Reads min(the wave data's length, size) bytes into buffer and answers that count; 0 when the read
    // fails or brings nothing; -1 when no stream opens or it cannot seek and read.
    int32_t ReadWaveDataFile(uint32_t fileId, void* buffer, int32_t size);
    // Cancels the read under way, if any (asynchronously where the stream can).
    void Cancel();

private:
    // Reads size bytes into destination in pieces of at most blockSize (0: the rest each time); false
    // when a read fails or brings nothing.
    bool ReadWhole(ut::FileStream* stream, uint8_t* destination, uint32_t size, uint32_t blockSize);
    // One read with the stream published as the current one.
    int32_t ReadPublished(ut::FileStream* stream, void* destination, uint32_t length);
    void SetCurrent(ut::FileStream* stream);
    // Closes and destroys a stream of the buffer, once no cancel of it is pending.
    static void CloseStream(ut::FileStream* stream);

    const SoundArchive& archive;
    CriticalSection lock;
    CriticalSection currentLock;
    ut::FileStream* current = nullptr; // under currentLock
    alignas(32) uint8_t streamBuffer[SoundArchive::kGroupStreamBufferSize];
};

} // namespace mw::snd
