#include "engine/app/ByteRingPipe.h"

#include "engine/core/Memory.h"

namespace {

uint32_t RoundUp16(uint32_t size)
{
    return (size + (ByteRingPipe::kAlignment - 1)) & ~(ByteRingPipe::kAlignment - 1);
}

} // namespace

ByteRingPipe::ByteRingPipe()
{
    bufferStart = static_cast<uint8_t*>(AlignedAlloc(kBufferBytes, kAlignment));
    if (bufferStart == nullptr)
        OutOfMemory(kBufferBytes);
    bufferEnd = bufferStart + kBufferBytes;
    writePointer.store(bufferStart);
    readPointer.store(bufferStart);
    dataEvent.Create();
    spaceEvent.Create();
}

ByteRingPipe::~ByteRingPipe()
{
    AlignedFree(bufferStart);
}

void ByteRingPipe::Reset()
{
    writePointer.store(bufferStart);
    readPointer.store(bufferStart);
    spaceEvent.Reset();
}

ByteRingPipe::Writer ByteRingPipe::Grant(uint32_t size, bool wait)
{
    writerBusy.store(1);
    size = RoundUp16(size);
    uint8_t* write = writePointer.load();
    Writer writer;
    writer.start = write == bufferEnd ? bufferStart : write;
    writer.end = uint32_t(bufferEnd - writer.start) < size ? bufferEnd : writer.start + size;

    // The bounds are inclusive: a range ending exactly at the read pointer would make a full pipe look
    // empty.
    for (uint8_t* read = readPointer.load(); read != write && read >= writer.start && read <= writer.end;
         read = readPointer.load()) {
        if (!wait || !spaceEvent.Wait(kSpaceWaitMs)) {
            writerBusy.store(0);
            return Writer();
        }
    }
    return writer;
}

void ByteRingPipe::EndWrite(Writer& writer)
{
    if (writer.start == nullptr)
        return;
    writePointer.store(writer.end);
    writerBusy.store(0);
    writer = Writer();
    dataEvent.Set();
}

bool ByteRingPipe::GetReadable(const uint8_t** data, uint32_t* length)
{
    uint8_t* write = writePointer.load();
    uint8_t* read = readPointer.load();
    uint8_t* runEnd = write;
    if (read > write) {
        if (read == bufferEnd) {
            read = bufferStart;
            readPointer.store(read);
        } else {
            runEnd = bufferEnd;
        }
    }
    *data = read;
    *length = uint32_t(runEnd - read);
    return runEnd != read;
}

void ByteRingPipe::Consume(uint32_t length)
{
    readPointer.store(readPointer.load() + RoundUp16(length));
    spaceEvent.Set();
}

void ByteRingPipe::WaitForData()
{
    if (IsEmpty())
        dataEvent.Wait(kDataWaitMs);
}

bool ByteRingPipe::IsEmpty() const
{
    return readPointer.load() == writePointer.load();
}
