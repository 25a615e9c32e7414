#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "engine/app/ByteRingPipe.h"
#include "platform/win32/Thread.h"
#include "support/WaitWatch.h"

namespace {

constexpr uint32_t kSize = ByteRingPipe::kBufferBytes;

// Reads and consumes everything readable.
void Drain(ByteRingPipe& pipe)
{
    const uint8_t* data;
    uint32_t length;
    while (pipe.GetReadable(&data, &length))
        pipe.Consume(length);
}

void WriteBytes(ByteRingPipe& pipe, uint32_t size, uint8_t fill, uint32_t expectGranted)
{
    ByteRingPipe::Writer writer = pipe.BeginWrite(size);
    ASSERT_NE(writer.start, nullptr);
    ASSERT_EQ(uint32_t(writer.end - writer.start), expectGranted);
    memset(writer.start, fill, expectGranted);
    pipe.EndWrite(writer);
    EXPECT_EQ(writer.start, nullptr);
    EXPECT_FALSE(pipe.IsWriterBusy());
}

TEST(ByteRingPipe, EmptyPipeHasNothingReadableAndLengthsRoundUpToSixteen)
{
    ByteRingPipe pipe;
    const uint8_t* data = nullptr;
    uint32_t length = 99;
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_FALSE(pipe.GetReadable(&data, &length));
    EXPECT_EQ(length, 0u);

    WriteBytes(pipe, 20, 0xAB, 32);
    EXPECT_FALSE(pipe.IsEmpty());
    ASSERT_TRUE(pipe.GetReadable(&data, &length));
    EXPECT_EQ(length, 32u);
    EXPECT_EQ(data, pipe.BufferStart());
    EXPECT_EQ(data[0], 0xAB);
    pipe.Consume(20); // rounded up to 32 as well
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_FALSE(pipe.GetReadable(&data, &length));
}

TEST(ByteRingPipe, RangeAtTheBufferEndIsShorterThanAsked)
{
    ByteRingPipe pipe;
    WriteBytes(pipe, kSize - 16, 1, kSize - 16);
    Drain(pipe);
    // 16 bytes before the end: a write of 100 is granted only those 16.
    WriteBytes(pipe, 100, 2, 16);
}

TEST(ByteRingPipe, WriteIntoAPipeTheReaderHoldsWholeFailsAfterOneWait)
{
    ByteRingPipe pipe;
    WriteBytes(pipe, kSize, 1, kSize);
    WaitWatch watch;
    const DWORD writerThread = GetCurrentThreadId();
    ByteRingPipe::Writer writer = pipe.BeginWrite(16);
    EXPECT_EQ(writer.start, nullptr);
    EXPECT_EQ(writer.end, nullptr);
    EXPECT_FALSE(pipe.IsWriterBusy());
    EXPECT_EQ(watch.WaitsBegun(writerThread), 1u) << "one wait for room, then the write gives up";
    EXPECT_EQ(watch.WaitMilliseconds(writerThread), 16u) << "of 16 ms";
    EXPECT_FALSE(watch.IsWaiting(writerThread));
    pipe.EndWrite(writer); // a failed writer is ignored
    EXPECT_FALSE(pipe.IsEmpty());
}

TEST(ByteRingPipe, AfterTheWriterWrapsTheReaderGetsTheTailThenTheHead)
{
    ByteRingPipe pipe;
    WriteBytes(pipe, kSize - 32, 1, kSize - 32);
    Drain(pipe);
    WriteBytes(pipe, 64, 0xB0, 32); // stops at the end
    WriteBytes(pipe, 48, 0xC0, 48); // wraps to the start

    const uint8_t* data;
    uint32_t length;
    ASSERT_TRUE(pipe.GetReadable(&data, &length));
    EXPECT_EQ(data, pipe.BufferEnd() - 32);
    EXPECT_EQ(length, 32u);
    EXPECT_EQ(data[31], 0xB0);
    pipe.Consume(length);

    ASSERT_TRUE(pipe.GetReadable(&data, &length));
    EXPECT_EQ(data, pipe.BufferStart());
    EXPECT_EQ(length, 48u);
    EXPECT_EQ(data[0], 0xC0);
    pipe.Consume(length);
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_FALSE(pipe.GetReadable(&data, &length));
}

TEST(ByteRingPipe, ResetEmptiesThePipe)
{
    ByteRingPipe pipe;
    WriteBytes(pipe, 1000, 1, 1008);
    pipe.Reset();
    EXPECT_TRUE(pipe.IsEmpty());
    const uint8_t* data;
    uint32_t length;
    EXPECT_FALSE(pipe.GetReadable(&data, &length));
    WriteBytes(pipe, 16, 2, 16);
    ASSERT_TRUE(pipe.GetReadable(&data, &length));
    EXPECT_EQ(data, pipe.BufferStart());
}

TEST(ByteRingPipe, CarriesAStreamBetweenTwoThreadsInOrder)
{
    ByteRingPipe pipe;
    constexpr uint32_t kWords = 4 * kSize / 4; // four times round the buffer
    std::thread writer([&] {
        uint32_t next = 0;
        uint32_t chunk = 48;
        while (next < kWords) {
            ByteRingPipe::Writer range = pipe.BeginWrite(chunk * 4);
            if (range.start == nullptr)
                continue; // the reader is behind: try again
            for (uint8_t* p = range.start; p < range.end; p += 4, ++next)
                memcpy(p, &next, 4);
            pipe.EndWrite(range);
            chunk = chunk % 3000 + 52;
        }
    });

    uint32_t expected = 0;
    bool inOrder = true;
    while (expected < kWords) {
        const uint8_t* data;
        uint32_t length;
        if (!pipe.GetReadable(&data, &length)) {
            pipe.WaitForData();
            continue;
        }
        for (uint32_t i = 0; i < length; i += 4, ++expected) {
            uint32_t word;
            memcpy(&word, data + i, 4);
            inOrder &= word == expected;
        }
        pipe.Consume(length);
    }
    writer.join();
    EXPECT_TRUE(inOrder) << "at word " << expected;
    EXPECT_GE(expected, kWords);
}

} // namespace
