#pragma once
// Reads an LZ file through a GcFile on its own thread ("tqdGcLzFileRead") and unpacks it. Files up to
// one buffer (2 MB after rounding) are read and decoded in one pass; larger ones stream through two
// buffers of the caller's 4 MB block, decoding one while the resource loop reads the next.
//
// The game calls Start, then polls IsIdle once per tick; when idle, the destination pointer holds a new
// zero-filled buffer of GetOutputSize bytes (at least 4) from the C heap, which the caller frees. A file
// that cannot be decoded (corrupt, shorter than its header claims, unreadable, or too large to allocate)
// ends the request with a null destination and an output size of 0.
#include <atomic>
#include <cstdint>

#include "console/os/OsThread.h"
#include "engine/app/Semaphore.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/file/GcLz.h"
#include "libsrc2/ravav/file/GcStreamedReader.h"

class GcLzFileReader final : public GcStreamedReader {
public:
    static constexpr uint32_t kBufferSize = 0x200000;
    static constexpr int32_t kThreadPriority = 24;
    static constexpr uint32_t kStackSize = 0x10000;
    static constexpr const char* kThreadName = "tqdGcLzFileRead";
    // Refused reads and failed allocations are retried every 1 ms this many times before the request
    // ends with an error.
    static constexpr uint32_t kRetryLimit = 1000;

    GcLzFileReader() = default;
    // Waits for a request in progress, then stops the thread.
    ~GcLzFileReader();
    GcLzFileReader(const GcLzFileReader&) = delete;
    GcLzFileReader& operator=(const GcLzFileReader&) = delete;

    // bufferBlock: 2 * kBufferSize bytes the caller keeps until the reader is stopped. False when the
    // thread cannot be started.
    bool Create(void* bufferBlock);
    // False when not running, busy, or the path does not open; otherwise starts the request.
    bool Start(const char* path, void** destination, uint8_t userFlag) override;
    bool IsIdle() const override { return busy.load(std::memory_order_acquire) == 0; }
    uint32_t GetOutputSize() const override { return outputSize; }
    // False when not running or busy; otherwise ends the thread.
    bool Stop();

    bool IsRunning() const { return running.load() != 0; }
    uint8_t UserFlag() const { return userFlag; }
    const char* ShortName() const { return shortName; }
    // Whether the last request decoded its file.
    bool LastSucceeded() const { return lastSucceeded; }

private:
    static uint32_t ThreadEntry(void* self);
    void Serve();
    // Posts a read of count bytes at offset into buffer, retrying a refusal; false when it stays refused.
    bool PostRead(uint8_t* buffer, uint32_t offset, uint32_t count);
    // Waits until the posted read has been delivered; false when it failed.
    bool WaitRead();
    bool Stream(uint8_t* output);

    OsThread thread = {nullptr, 0};
    Semaphore wake;
    std::atomic<uint8_t> running{0};
    std::atomic<uint8_t> busy{0};
    uint8_t userFlag = 0;
    void** destination = nullptr;
    uint32_t outputSize = 0;
    uint8_t* buffers[2] = {nullptr, nullptr};
    int32_t bufferCounts[2] = {0, 0};
    uint32_t bufferIndex = 0;
    char shortName[7] = {};
    GcLzStreamDecoder decoder;
    GcFile file;
    uint32_t roundedLength = 0;
    uint32_t requested = 0;
    bool lastSucceeded = false;
};
