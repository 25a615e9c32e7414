#pragma once
// A 256 KB byte pipe between exactly one writer thread and one reader thread. Every written and consumed
// length is rounded up to 16 bytes, so data stays 16-byte aligned. The writer asks for a range, fills it
// and publishes it; the reader takes the readable run (up to the buffer's end, then from its start) and
// consumes it. Each side stores only its own pointer, after a full memory barrier.
#include <atomic>
#include <cstdint>

#include "engine/app/Event.h"

class ByteRingPipe {
public:
    static constexpr uint32_t kBufferBytes = 256 * 1024;
    static constexpr uint32_t kAlignment = 16;
    static constexpr uint32_t kSpaceWaitMs = 16;
    static constexpr uint32_t kDataWaitMs = 1;

    // A granted range [start, end), or both null when the write failed.
    struct Writer {
        uint8_t* start = nullptr;
        uint8_t* end = nullptr;
    };

    ByteRingPipe();
    ~ByteRingPipe();
    ByteRingPipe(const ByteRingPipe&) = delete;
    ByteRingPipe& operator=(const ByteRingPipe&) = delete;

    // Empties the pipe; neither side may be using it.
    void Reset();

    // Asks for size bytes (rounded up to 16). The range starts at the write pointer (at the buffer's start
    // when the writer has reached the end) and stops at the buffer's end, so it can be shorter than asked.
    // While the reader still holds bytes inside the range the writer waits for consumed space, at most
    // 16 ms each time; a wait that runs out fails the write.
    Writer BeginWrite(uint32_t size) { return Grant(size, true); }
    // As BeginWrite, but fails at once rather than wait for the reader.
    Writer TryBeginWrite(uint32_t size) { return Grant(size, false); }
    // Publishes the range and wakes the reader. A failed writer is ignored.
    void EndWrite(Writer& writer);

    // The readable run at the read pointer; false when it is empty.
    bool GetReadable(const uint8_t** data, uint32_t* length);
    // Moves the read pointer by length rounded up to 16 and wakes the writer.
    void Consume(uint32_t length);
    // Waits up to 1 ms for a write when the pipe is empty.
    void WaitForData();
    bool IsEmpty() const;

    bool IsWriterBusy() const { return writerBusy.load() != 0; }
    const uint8_t* BufferStart() const { return bufferStart; }
    const uint8_t* BufferEnd() const { return bufferEnd; }

private:
    Writer Grant(uint32_t size, bool wait);

    uint8_t* bufferStart;
    uint8_t* bufferEnd;
    std::atomic<uint8_t*> writePointer;
    std::atomic<uint8_t> writerBusy{0};
    std::atomic<uint8_t*> readPointer;
    Event dataEvent;
    Event spaceEvent;
};
