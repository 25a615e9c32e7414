#include "engine/files/BufferedFile.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Memory.h"

namespace {

// A failed inner read (all ones) adds nothing.
uint32_t ReadSome(File& source, uint8_t* destination, uint32_t n)
{
    uint32_t got = source.Read(destination, n);
    return got <= n ? got : 0;
}

} // namespace

ByteRing::ByteRing(uint32_t capacity) : capacity(capacity)
{
    storage = static_cast<uint8_t*>(malloc(capacity));
    if (storage == nullptr)
        OutOfMemory(capacity);
}

ByteRing::~ByteRing()
{
    free(storage);
}

uint32_t ByteRing::Take(uint8_t* destination, uint32_t n)
{
    uint32_t taken = 0;
    while (taken < n && count != 0) {
        uint32_t run = capacity - readOffset;
        if (run > count)
            run = count;
        if (run > n - taken)
            run = n - taken;
        memcpy(destination + taken, storage + readOffset, run);
        taken += run;
        count -= run;
        readOffset += run;
        if (readOffset == capacity)
            readOffset = 0;
    }
    return taken;
}

uint32_t ByteRing::Fill(File& source, uint32_t n)
{
    uint32_t room = capacity - count;
    if (n > room)
        n = room;
    if (n == 0)
        return 0;
    uint32_t writeOffset = (readOffset + count) % capacity;
    uint32_t first = capacity - writeOffset < n ? capacity - writeOffset : n;
    uint32_t got = ReadSome(source, storage + writeOffset, first);
    count += got;
    if (got == first && first < n) {
        uint32_t second = ReadSome(source, storage, n - first);
        count += second;
        got += second;
    }
    return got;
}

uint32_t ByteRing::Skip(uint32_t n)
{
    if (n > count)
        n = count;
    count -= n;
    readOffset = (readOffset + n) % capacity;
    return n;
}

BufferedFile::BufferedFile(const RefPtr<File>& inner) : inner(inner)
{
}

void BufferedFile::Close()
{
    inner->Close();
    ring.Clear();
}

uint32_t BufferedFile::Read(void* destination, uint32_t count)
{
    auto* out = static_cast<uint8_t*>(destination);
    uint32_t taken = ring.Take(out, count);
    uint32_t rest = count - taken;
    if (rest > ring.capacity / 2) {
        uint32_t got = ReadSome(*inner, out + taken, rest);
        if (got == rest)
            ring.Fill(*inner, ring.capacity - ring.count);
        return taken + got;
    }
    if (rest > 0) {
        ring.Fill(*inner, ring.capacity - ring.count);
        taken += ring.Take(out + taken, rest);
    }
    return taken;
}

uint64_t BufferedFile::Seek(int64_t offset, uint32_t origin)
{
    if (origin == SeekCurrent) {
        if (offset == 0)
            return Tell();
        if (offset > 0 && offset <= int64_t(ring.count)) {
            ring.Skip(uint32_t(offset));
            return Tell();
        }
        offset -= ring.count;
    }
    ring.Clear();
    return inner->Seek(offset, origin);
}
