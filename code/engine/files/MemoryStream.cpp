/*
 * Serves reads and writes from one memory block that is owned, borrowed from a caller or borrowed
 * from a string. Write, ReadFrom and a Seek past the end call Grow first, which moves the data to
 * an owned block when there is no room or the block is string text. The methods keep position <=
 * length <= capacity, and the unsigned subtractions depend on that order. A null buffer means
 * closed, though a write opens the stream again with a new block.
 */
#include "engine/files/MemoryStream.h"

#include <cstdlib>
#include <cstring>

MemoryStream::MemoryStream(uint32_t size)
{
    if (size == 0)
        return;
    buffer = static_cast<uint8_t*>(calloc(size, 1));
    if (buffer != nullptr) {
        capacity = size;
        owns = 1;
    }
}

// length is cut to capacity to keep the invariant: capacity 10 with length 20 gives 10.
MemoryStream::MemoryStream(uint8_t* buffer, uint32_t capacity, uint32_t length, bool owns)
    : buffer(buffer), capacity(capacity), length(length > capacity ? capacity : length), owns(owns ? 1 : 0)
{
}

MemoryStream::MemoryStream(const String& viewed) : text(viewed)
{
    // An empty string still gives a stream that is open (reads nothing) as long as its text is there.
    buffer = reinterpret_cast<uint8_t*>(const_cast<char*>(text.CStr()));
    capacity = length = text.Length();
}

MemoryStream::MemoryStream(File& source)
{
    uint64_t size = source.GetLength();
    // A source too large for 32-bit sizes leaves the stream without a buffer, so IsOpen is how a
    // caller learns of the failure.
    if (size > UINT32_MAX)
        return;
    // An empty file still gives an open stream (of length 0), so that loading it is not a failure.
    buffer = static_cast<uint8_t*>(calloc(size != 0 ? size_t(size) : 1, 1));
    if (buffer == nullptr)
        return;
    capacity = uint32_t(size);
    owns = 1;
    source.Seek(0, SeekStart);
    uint32_t got = source.Read(buffer, capacity);
    // A failed read returns all ones, which is above capacity and so becomes length 0.
    length = got <= capacity ? got : 0;
    name = source.name;
}

MemoryStream::~MemoryStream()
{
    if (owns)
        free(buffer);
}

void MemoryStream::Close()
{
    if (owns)
        free(buffer);
    buffer = nullptr;
    capacity = length = position = 0;
    owns = 0;
}

uint32_t MemoryStream::Read(void* destination, uint32_t count)
{
    if (count == 0)
        return 0;
    if (buffer == nullptr)
        return kFileError32;
    if (position >= length)
        return 0;
    // With length 10 and position 7, a request for 8 bytes gives 3. Subtracting avoids the wrap
    // that position + count could have.
    uint32_t n = length - position < count ? length - position : count;
    memcpy(destination, buffer + position, n);
    position += n;
    return n;
}

bool MemoryStream::IsTextView() const
{
    return !owns && buffer != nullptr && buffer == reinterpret_cast<const uint8_t*>(text.CStr());
}

bool MemoryStream::Reallocate(uint32_t newCapacity)
{
    auto* fresh = static_cast<uint8_t*>(calloc(newCapacity ? newCapacity : 1, 1));
    // Failure leaves the old block and all fields untouched, so the stream stays usable; the old
    // block is freed only after its bytes are copied.
    if (fresh == nullptr)
        return false;
    if (buffer != nullptr && length != 0)
        memcpy(fresh, buffer, length < newCapacity ? length : newCapacity);
    if (owns)
        free(buffer);
    buffer = fresh;
    capacity = newCapacity;
    owns = 1;
    return true;
}

// Without a buffer: 2n + 1 bytes, empty. Otherwise, when the rest of the capacity is too small, the new
// capacity is 2 x (position + n) + 1 and the valid bytes move over. A buffer the stream does not own is
// never freed; the viewed text of a string is never written in place.
bool MemoryStream::Grow(uint32_t count)
{
    if (buffer == nullptr) {
        uint64_t wanted = 2ull * count + 1;
        if (wanted > UINT32_MAX || !Reallocate(uint32_t(wanted)))
            return false;
        length = position = 0;
        return true;
    }
    // With capacity 10, position 8 and count 5, only 2 bytes are left, so the new capacity is 2 x
    // 13 + 1 = 27. The sums are done in 64 bits to catch sizes that do not fit.
    if (capacity - position < count) {
        uint64_t wanted = 2ull * (uint64_t(position) + count) + 1;
        return wanted <= UINT32_MAX && Reallocate(uint32_t(wanted));
    }
    // There is room, but it is the string's own text, so the stream moves to a copy of equal size.
    // Another borrowed buffer with room is written in place, and its owner sees the change.
    if (IsTextView())
        return Reallocate(capacity);
    return true;
}

uint32_t MemoryStream::Write(const void* source, uint32_t count)
{
    if (count == 0)
        return 0;
    if (!Grow(count))
        return 0;
    memcpy(buffer + position, source, count);
    position += count;
    if (length < position)
        length = position;
    return count;
}

uint64_t MemoryStream::Seek(int64_t offset, uint32_t origin)
{
    if (buffer == nullptr || origin > SeekEnd)
        return kFileError64;
    int64_t base = origin == SeekStart ? 0 : origin == SeekCurrent ? int64_t(position) : int64_t(length);
    int64_t target = base + offset;
    // A target before the start is clamped to 0, whereas HostFile refuses it with all ones.
    if (target < 0) {
        position = 0;
        return 0;
    }
    if (target <= int64_t(length)) {
        position = uint32_t(target);
        return position;
    }
    // Moving past the end lengthens the stream: with position 4 and target 20, Grow makes room for
    // 16 more bytes, then length and position both become 20.
    if (target > int64_t(UINT32_MAX) || !Grow(uint32_t(target - position)))
        return kFileError64;
    length = position = uint32_t(target);
    return position;
}

bool MemoryStream::Truncate()
{
    if (buffer == nullptr)
        return false;
    length = position;
    return true;
}

RefPtr<File> MemoryStream::Clone()
{
    if (buffer == nullptr)
        return RefPtr<File>(new MemoryStream());
    // The whole capacity is copied, and the clone starts at position 0. At least one byte is
    // allocated, so the clone of an open stream with capacity 0 is open too.
    auto* copy = static_cast<uint8_t*>(malloc(capacity ? capacity : 1));
    if (copy == nullptr)
        return RefPtr<File>();
    if (capacity != 0)
        memcpy(copy, buffer, capacity);
    auto* clone = new MemoryStream(copy, capacity, length, true);
    clone->name = name;
    return RefPtr<File>(clone);
}

bool MemoryStream::Equals(const MemoryStream& other) const
{
    // Capacity and position do not count. The length test keeps null buffers away from memcmp.
    return length == other.length && (length == 0 || memcmp(buffer, other.buffer, length) == 0);
}

void MemoryStream::ShrinkToFit()
{
    if (buffer != nullptr && capacity != length)
        Reallocate(length);
}

uint32_t MemoryStream::ReadFrom(File& source, uint32_t count)
{
    if (count == 0 || !Grow(count))
        return 0;
    uint32_t got = source.Read(buffer + position, count);
    // Only an error value can exceed count; position and length then stay as they were, though the
    // buffer may have grown.
    if (got > count)
        return kFileError32;
    position += got;
    if (length < position)
        length = position;
    return got;
}
