/*
 * Checks MemoryStream, a file kept in a memory buffer, through its growth, seeking, ownership and
 * loading from other streams. The tests look directly at buffer, length, capacity and position,
 * because the risk lies in how these change together. RecordingFile stands in as the source for
 * loading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RecordingFile.h"
#include "engine/files/MemoryStream.h"

namespace {

// Takes the length from the stream because the buffer need not end in a zero, and leaves the
// position alone.
std::string Contents(const MemoryStream& s)
{
    return std::string(reinterpret_cast<const char*>(s.buffer), s.length);
}

TEST(MemoryStream, GrowsToTwiceThePositionPlusTheWritePlusOne)
{
    MemoryStream s;
    const char ten[] = "0123456789";
    // The first write needs 10 bytes and gets 2 * 10 + 1 = 21. The second ends at 20 and still
    // fits. The third ends at 30, so the buffer grows to 2 * 30 + 1 = 61.
    uint32_t capacities[3];
    for (uint32_t& capacity : capacities) {
        EXPECT_EQ(s.Write(ten, 10), 10u);
        capacity = s.capacity;
    }
    EXPECT_EQ(capacities[0], 21u);
    EXPECT_EQ(capacities[1], 21u);
    EXPECT_EQ(capacities[2], 61u);
    EXPECT_EQ(s.length, 30u);
    EXPECT_EQ(Contents(s), "012345678901234567890123456789");
    EXPECT_EQ(s.Write(ten, 0), 0u);
}

TEST(MemoryStream, SeekPastTheEndExtendsAndBeforeTheStartClampsToZero)
{
    MemoryStream s;
    s.Write("abcdefgh", 8);
    // The length moves from 8 to 20 along with the position, and later seeks from the end count
    // from 20: -3 lands on 17.
    EXPECT_EQ(s.Seek(20, SeekStart), 20u);
    EXPECT_EQ(s.length, 20u);
    EXPECT_EQ(s.position, 20u);
    // A target before the start becomes 0 here and is not an error, unlike in a file on disk.
    EXPECT_EQ(s.Seek(-1, SeekStart), 0u);
    EXPECT_EQ(s.position, 0u);
    EXPECT_EQ(s.Seek(-3, SeekEnd), 17u);
    EXPECT_EQ(s.Seek(2, SeekCurrent), 19u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s.buffer), 8), "abcdefgh");

    // Truncate makes the position the end; reads at the end give 0.
    s.Seek(5, SeekStart);
    EXPECT_TRUE(s.Truncate());
    EXPECT_EQ(s.length, 5u);
    char c;
    s.Seek(0, SeekEnd);
    EXPECT_EQ(s.Read(&c, 1), 0u);
    EXPECT_TRUE(s.IsEof());
}

TEST(MemoryStream, WithoutABufferReadAndSeekFail)
{
    MemoryStream s;
    char c;
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.Read(&c, 1), kFileError32);
    // Asking for nothing succeeds even without a buffer; the error is kept for reads that want
    // bytes.
    EXPECT_EQ(s.Read(&c, 0), 0u);
    EXPECT_EQ(s.Seek(0, SeekStart), kFileError64);
    EXPECT_FALSE(s.Truncate());
    EXPECT_EQ(s.Tell(), 0u);

    // A given capacity makes the buffer at once, so the stream is open while its length is still
    // 0.
    MemoryStream sized(16);
    EXPECT_TRUE(sized.IsOpen());
    EXPECT_EQ(sized.length, 0u);
    sized.Write("ab", 2);
    sized.Close();
    EXPECT_FALSE(sized.IsOpen());
    EXPECT_EQ(sized.Read(&c, 1), kFileError32);
}

TEST(MemoryStream, NeverWritesIntoAStringsTextOrFreesABufferItDoesNotOwn)
{
    String text("shared text of a string");
    String other = text; // shares the same buffer
    MemoryStream view(text);
    char head[7] = {};
    EXPECT_EQ(view.Read(head, 6), 6u);
    EXPECT_STREQ(head, "shared");
    view.Seek(0, SeekStart);
    // The first write has to move the stream to a copy of its own, or every String sharing this
    // text would change with it.
    EXPECT_EQ(view.Write("SHARED", 6), 6u);
    EXPECT_STREQ(other.CStr(), "shared text of a string");
    EXPECT_EQ(Contents(view), "SHARED text of a string");

    // An adopted buffer the stream does not own is written in place until it must grow, and then left
    // to its owner.
    uint8_t mine[4] = {'a', 'b', 'c', 'd'};
    {
        MemoryStream adopted(mine, 4, 4, false);
        adopted.Write("X", 1);
        EXPECT_EQ(mine[0], 'X');
        adopted.Seek(0, SeekEnd);
        // The write would end at 8 in a buffer of 4, so the stream moves to a new buffer; the old
        // one is neither changed further nor freed, being a local array.
        adopted.Write("efgh", 4);
        EXPECT_NE(adopted.buffer, mine);
        EXPECT_EQ(Contents(adopted), "Xbcdefgh");
    }
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mine), 4), "Xbcd");
}

TEST(MemoryStream, ClonesCompareShrinkAndLoadFromOtherStreams)
{
    MemoryStream s;
    s.Write("payload", 7);
    RefPtr<File> clone = s.Clone();
    auto* copy = static_cast<MemoryStream*>(clone.Get());
    EXPECT_EQ(copy->capacity, s.capacity);
    EXPECT_EQ(copy->Tell(), 0u);
    EXPECT_TRUE(copy->Equals(s));
    // Writing to the clone leaves the original's bytes as they were, so the two do not share a
    // buffer.
    copy->Write("P", 1);
    EXPECT_FALSE(copy->Equals(s));
    EXPECT_EQ(Contents(s), "payload");

    s.ShrinkToFit();
    EXPECT_EQ(s.capacity, 7u);
    EXPECT_EQ(Contents(s), "payload");

    RecordingFile source("0123456789");
    source.name = "dir\\source.bin";
    // The position is moved on purpose: loading a whole stream must start at 0, not at 6.
    source.Seek(6, SeekStart);
    MemoryStream whole(source);
    EXPECT_EQ(Contents(whole), "0123456789");
    EXPECT_EQ(whole.Tell(), 0u);
    EXPECT_STREQ(whole.name.CStr(), "dir\\source.bin");

    RecordingFile empty;
    MemoryStream none(empty);
    EXPECT_TRUE(none.IsOpen()) << "an empty file loads as an empty stream";
    EXPECT_EQ(none.GetLength(), 0u);

    source.Seek(2, SeekStart);
    MemoryStream sink;
    // ReadFrom, by contrast, starts where the source stands. From offset 2 it takes 5 bytes and
    // then the 3 that are left, appending both times.
    EXPECT_EQ(sink.ReadFrom(source, 5), 5u);
    EXPECT_EQ(sink.ReadFrom(source, 5), 3u);
    EXPECT_EQ(Contents(sink), "23456789");
}

// A source whose length promises more than its reads give.
class ShortSource : public RecordingFile {
public:
    // Three bytes are there to read while 1000 are promised. Trusting the promise would count 997
    // bytes that were never filled.
    ShortSource() : RecordingFile("abc") {}
    uint64_t GetLength() override { return 1000; }
};

TEST(MemoryStream, LoadedLengthIsWhatTheSourceGave)
{
    ShortSource source;
    MemoryStream whole(source);
    EXPECT_EQ(whole.length, 3u);
    EXPECT_EQ(Contents(whole), "abc");
}

} // namespace
