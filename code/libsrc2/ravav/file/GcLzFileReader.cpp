#include "libsrc2/ravav/file/GcLzFileReader.h"

#include <cstdlib>
#include <cstring>

GcLzFileReader::~GcLzFileReader()
{
    // Requests always end, so waiting for one is bounded.
    while (!IsIdle())
        OsYieldThread();
    Stop();
    if (file.IsOpen())
        file.Close();
    wake.Close();
}

bool GcLzFileReader::Create(void* bufferBlock)
{
    if (IsRunning() || bufferBlock == nullptr)
        return false;
    buffers[0] = static_cast<uint8_t*>(bufferBlock);
    buffers[1] = buffers[0] + kBufferSize;
    // The semaphore exists before the thread can first wait on it.
    wake.Create();
    running.store(1);
    busy.store(0);
    if (OSCreateThread(&thread, ThreadEntry, this, nullptr, kStackSize, kThreadPriority, kOsThreadAttributeDetached,
                       kThreadName, 0, 4, 0)
        == 0) {
        running.store(0);
        wake.Close();
        return false;
    }
    OsResumeThread(&thread);
    return true;
}

bool GcLzFileReader::Start(const char* path, void** target, uint8_t flag)
{
    if (!IsRunning() || !IsIdle() || path == nullptr || target == nullptr)
        return false;
    if (!file.Open(path))
        return false;
    const char* base = path;
    for (const char* p = path; *p != 0; ++p) {
        if (*p == '\\' || *p == '/')
            base = p + 1;
    }
    strncpy(shortName, base, 6);
    shortName[6] = 0;
    roundedLength = file.GetAlignedLength();
    destination = target;
    userFlag = flag;
    requested = 0;
    bufferIndex = 0;
    busy.store(1, std::memory_order_release);
    wake.Release();
    return true;
}

bool GcLzFileReader::Stop()
{
    if (!IsRunning() || !IsIdle())
        return false;
    running.store(0);
    wake.Release();
    OsJoinThread(&thread);
    wake.Close();
    OsDestroyThread(&thread);
    return true;
}

uint32_t GcLzFileReader::ThreadEntry(void* self)
{
    auto* reader = static_cast<GcLzFileReader*>(self);
    reader->wake.Wait();
    while (reader->IsRunning()) {
        if (reader->busy.load(std::memory_order_acquire) != 0) {
            reader->Serve();
            reader->busy.store(0, std::memory_order_release);
        }
        reader->wake.Wait();
    }
    return 0;
}

bool GcLzFileReader::PostRead(uint8_t* buffer, uint32_t offset, uint32_t count)
{
    for (uint32_t attempt = 0; attempt < kRetryLimit; ++attempt) {
        if (file.ReadAsync(buffer, int32_t(offset), int32_t(count), -1) != nullptr)
            return true;
        OsYieldThread();
    }
    return false;
}

bool GcLzFileReader::WaitRead()
{
    // The resource loop clears the read's busy flag before it runs the completion that sets the file's state,
    // and on a busy host it can be held between the two for any time: only the delivery ends the wait, and a
    // posted read is always delivered. A failed read ends with the file open and -1 as its result.
    while (!file.ReadsDelivered())
        OsYieldThread();
    return file.State() == kGcFileOpen && file.Result() >= 0;
}

void GcLzFileReader::Serve()
{
    lastSucceeded = false;
    outputSize = 0;
    *destination = nullptr;

    uint32_t first = roundedLength < kBufferSize ? roundedLength : kBufferSize;
    GcLzHeader header = {};
    bool ok = first >= kGcLzHeaderSize && PostRead(buffers[0], 0, first);
    if (ok) {
        bufferCounts[0] = int32_t(first);
        bufferCounts[1] = 0;
        requested = first;
        ok = WaitRead();
    }
    // The compressed data must lie inside the file, or decoding would run on into padding forever.
    ok = ok && GcLzReadHeader(buffers[0], header) && header.totalSize <= roundedLength;

    uint8_t* output = nullptr;
    if (ok) {
        size_t bytes = header.rawSize != 0 ? header.rawSize : 4;
        for (uint32_t attempt = 0; output == nullptr && attempt < kRetryLimit; ++attempt) {
            output = static_cast<uint8_t*>(calloc(1, bytes));
            if (output == nullptr)
                OsYieldThread();
        }
        ok = output != nullptr;
    }
    if (ok) {
        if (requested == roundedLength) {
            file.Close();
            ok = GcLzDecodeSized(buffers[0], first, output) != kGcLzError;
        } else {
            ok = Stream(output);
        }
    }
    if (file.IsOpen())
        file.Close();
    if (!ok) {
        free(output);
        return;
    }
    outputSize = header.rawSize;
    *destination = output;
    lastSucceeded = true;
}

bool GcLzFileReader::Stream(uint8_t* output)
{
    while (!decoder.IsIdle())
        OsYieldThread();
    if (!decoder.Init(buffers[0], output))
        return false;
    uint32_t feed = 0;
    uint32_t fill = 1;
    for (;;) {
        bool posted = false;
        if (requested < roundedLength) {
            uint32_t count = roundedLength - requested < kBufferSize ? roundedLength - requested : kBufferSize;
            if (!PostRead(buffers[fill], requested, count))
                return false;
            bufferCounts[fill] = int32_t(count);
            requested += count;
            posted = true;
        }
        bufferIndex = fill;
        // Bytes after the compressed data (the file's own tail) need no decoding.
        bool fed = decoder.IsIdle() ? !decoder.HasFailed() : decoder.Feed(buffers[feed], uint32_t(bufferCounts[feed]));
        bufferCounts[feed] = -1;
        if (posted && !WaitRead())
            return false;
        if (!fed)
            return false;
        if (!posted)
            break;
        uint32_t swap = feed;
        feed = fill;
        fill = swap;
    }
    bool complete = decoder.IsIdle() && !decoder.HasFailed();
    decoder.Reset();
    return complete;
}
