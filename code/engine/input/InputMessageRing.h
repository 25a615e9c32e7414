#pragma once
// The input manager's message ring: a single-producer, single-consumer byte ring of records {u32 type,
// u32 payload size, payload} at 8-byte aligned offsets. The window procedure writes it and the manager's
// update drains it; both run on the main thread, but each side publishes its own offset after a full fence
// so that the ring stays correct with the producer on another thread.
//
// A record takes 8 + size bytes rounded up to 8. One that does not fit before the end starts at offset 0,
// behind a type-0 filler over the tail when at least 8 bytes remain there. An offset with fewer than 8
// bytes left before the end wraps to 0. The producer always leaves 512 bytes free; it never waits, since
// the consumer runs on its own thread: a record without room is dropped and counted.
#include <atomic>
#include <cstdint>

#include "engine/core/Array.h"

struct InputRingRecord {
    uint32_t type;
    uint32_t size;
    const uint8_t* payload;
};

class InputMessageRing {
public:
    static constexpr uint32_t kDefaultCapacity = 65536;
    static constexpr uint32_t kMargin = 512;
    static constexpr uint32_t kFillerType = 0;

    // capacity is rounded down to a multiple of 8.
    explicit InputMessageRing(uint32_t capacity = kDefaultCapacity);
    InputMessageRing(const InputMessageRing&) = delete;
    InputMessageRing& operator=(const InputMessageRing&) = delete;

    // Room for a size-byte payload of a record of type, or null (the record is dropped) when writing it,
    // with any filler it needs, would leave less than the margin free. Commit publishes it.
    uint8_t* Reserve(uint32_t type, uint32_t size);
    void Commit();
    // Reserve, copy, commit; false when dropped.
    bool Post(uint32_t type, const void* payload, uint32_t size);

    // The record at the read offset, fillers included; false when the ring is empty.
    bool Peek(InputRingRecord* record) const;
    // Moves past the record Peek gave.
    void Next();

    uint32_t Capacity() const { return capacity; }
    uint32_t WriteOffset() const { return writeOffset.load(); }
    uint32_t ReadOffset() const { return readOffset.load(); }
    uint32_t UsedBytes() const;
    uint32_t DroppedCount() const { return dropped; }

    // Bytes a record of payload size takes.
    static uint32_t RecordBytes(uint32_t size) { return (size + 15) & ~7u; }

private:
    // offset advanced by a record of payload size, wrapped.
    uint32_t Advanced(uint32_t offset, uint32_t size) const;

    ByteArray storage;
    uint32_t capacity;
    std::atomic<uint32_t> writeOffset{0};
    std::atomic<uint32_t> readOffset{0};
    // The record being written: where it starts and its payload size.
    uint32_t pendingOffset = 0;
    uint32_t pendingSize = 0;
    bool pending = false;
    uint32_t dropped = 0;
};
