/*
 * Moves typed byte records from one writer to one reader without a lock. The writer reserves room,
 * fills in the payload and commits; only the commit moves the write offset, so the reader does not
 * see a half-written record. The reader looks at a record with Peek and frees its bytes with Next.
 * Equal offsets mean empty, and the margin the writer leaves free keeps a full ring from looking
 * the same.
 */
#include "engine/input/InputMessageRing.h"

#include <cstring>

namespace {

uint32_t ReadU32(const uint8_t* bytes)
{
    uint32_t value;
    memcpy(&value, bytes, 4);
    return value;
}

void WriteU32(uint8_t* bytes, uint32_t value) { memcpy(bytes, &value, 4); }

} // namespace

InputMessageRing::InputMessageRing(uint32_t capacity) : capacity(capacity & ~7u)
{
    storage.AppendZeros(this->capacity);
}

uint32_t InputMessageRing::UsedBytes() const
{
    // Adding capacity first keeps the difference from going below 0 after a wrap: write 16 and
    // read 65520 of 65536 give 32.
    return (writeOffset.load() + capacity - readOffset.load()) % capacity;
}

uint32_t InputMessageRing::Advanced(uint32_t offset, uint32_t size) const
{
    uint32_t next = offset + RecordBytes(size);
    return capacity - next < 8 ? 0 : next;
}

uint8_t* InputMessageRing::Reserve(uint32_t type, uint32_t size)
{
    if (pending || size > capacity)
        return nullptr;
    uint32_t write = writeOffset.load();
    uint32_t needed = RecordBytes(size);
    uint32_t start = write;
    uint32_t tail = 0;
    // With capacity 65536, write offset 65520 and size 20, the 16 bytes left are fewer than 28:
    // the tail is 16, the filler's payload size 8, and the record starts at 0.
    if (capacity - write < size + 8) {
        tail = capacity - write;
        start = 0;
    }
    // The tail a wrap skips counts too: a large record after a wrap must not run into unread records.
    if (uint64_t(UsedBytes()) + tail + needed + kMargin > capacity) {
        ++dropped;
        return nullptr;
    }
    uint8_t* bytes = storage.Data();
    if (start == 0 && tail >= 8) {
        WriteU32(bytes + write, kFillerType);
        WriteU32(bytes + write + 4, tail - 8);
    }
    WriteU32(bytes + start, type);
    WriteU32(bytes + start + 4, 0);
    pendingOffset = start;
    pendingSize = size;
    pending = true;
    return bytes + start + 8;
}

void InputMessageRing::Commit()
{
    if (!pending)
        return;
    WriteU32(storage.Data() + pendingOffset + 4, pendingSize);
    pending = false;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // Computed from pendingOffset, not the old write offset, so a filler and the record behind it
    // are published in one step.
    writeOffset.store(Advanced(pendingOffset, pendingSize));
}

bool InputMessageRing::Post(uint32_t type, const void* payload, uint32_t size)
{
    uint8_t* room = Reserve(type, size);
    if (room == nullptr)
        return false;
    if (size != 0)
        memcpy(room, payload, size);
    Commit();
    return true;
}

bool InputMessageRing::Peek(InputRingRecord* record) const
{
    uint32_t read = readOffset.load();
    if (read == writeOffset.load())
        return false;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const uint8_t* bytes = storage.Data() + read;
    record->type = ReadU32(bytes);
    record->size = ReadU32(bytes + 4);
    // Points into the ring, so it holds only until Next lets the writer reuse the bytes.
    record->payload = bytes + 8;
    return true;
}

void InputMessageRing::Next()
{
    uint32_t read = readOffset.load();
    if (read == writeOffset.load())
        return;
    uint32_t size = ReadU32(storage.Data() + read + 4);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    readOffset.store(Advanced(read, size));
}
