/*
 * Checks the static Stream helpers for reading, copying, padding, numbers, text and lines. Most
 * tests run them on a RecordingFile, which keeps the size of its reads and writes, so they can
 * check how a helper went about its work as well as the bytes it produced. The helpers work from
 * the file's current position, so a test that writes and then reads back has to seek to the start
 * in between.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "RecordingFile.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/Stream.h"

namespace {

// Takes integers so that zero bytes are kept, where a C string would end at them, and so that
// values above 0x7F can be written plainly.
std::string ByteString(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

TEST(StreamReadAll, AtEndGivesZeroAndLeavesTheBufferAlone)
{
    RecordingFile file("abcdef");
    file.Seek(0, SeekEnd);
    ByteBuffer out;
    out.Resize(3);
    memcpy(out.data, "xyz", 3);
    uint8_t* before = out.data;

    // A count of -1 asks for the rest, here nothing. The helper returns before it resizes the
    // buffer or issues a read, so the old three bytes survive.
    EXPECT_EQ(Stream::ReadAll(file, out, -1), 0);
    EXPECT_EQ(out.data, before);
    EXPECT_EQ(out.size, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data), 3), "xyz");
    EXPECT_TRUE(file.reads.empty());
}

TEST(StreamReadAll, ReadsTheRestOrExactlyNBytes)
{
    RecordingFile file("abcdef");
    file.Seek(2, SeekStart);
    ByteBuffer out;
    EXPECT_EQ(Stream::ReadAll(file, out, -1), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data), out.size), "cdef");

    // A buffer of the same size is kept and cleared; the read past the end gives what there is.
    file.Seek(4, SeekStart);
    uint8_t* before = out.data;
    // Four bytes are asked for at position 4 of 6. The result is the count read, 2, while the
    // buffer keeps its size of 4 with zeros behind "ef".
    EXPECT_EQ(Stream::ReadAll(file, out, 4), 2);
    EXPECT_EQ(out.data, before);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data), 4), ByteString({'e', 'f', 0, 0}));
    EXPECT_EQ(Stream::ReadAll(file, out, 0), 0);
}

TEST(StreamCopyFrom, CopiesInStepsOfTheBufferSize)
{
    std::string data(100000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    RecordingFile source(data);
    RecordingFile target;
    EXPECT_EQ(Stream::CopyFrom(target, source, -1), 100000);
    // Three full steps of 32768 make 98304, which leaves 1696 for the last.
    EXPECT_EQ(target.writes, (std::vector<uint32_t>{32768, 32768, 32768, 1696}));
    EXPECT_EQ(target.bytes, data);

    // A limit is honoured, the last step asks for the remainder only.
    RecordingFile limited(data);
    RecordingFile part;
    EXPECT_EQ(Stream::CopyFrom(part, limited, 40000), 40000);
    EXPECT_EQ(limited.reads, (std::vector<uint32_t>{32768, 7232}));
    EXPECT_EQ(part.bytes, data.substr(0, 40000));

    // A target that stops taking bytes ends the copy with what it took.
    RecordingFile full(data);
    RecordingFile small;
    // The limit counts over the whole file: the first step fits with 32768 bytes, the second gets
    // only 17232 in, and the copy stops there.
    small.writeLimit = 50000;
    EXPECT_EQ(Stream::CopyFrom(small, full, -1), 50000);
}

TEST(StreamPadTo, WritesZerosUpToTheNextMultiple)
{
    MemoryStream file;
    std::string twenty(20, 'x');
    file.Write(twenty.data(), 20);
    // 20 rounds up to 32, so 12 zeros are added. The second call finds the length already on a
    // multiple and adds nothing.
    EXPECT_EQ(Stream::PadTo(file, 16), 32u);
    EXPECT_EQ(file.length, 32u);
    for (uint32_t i = 20; i < 32; ++i)
        EXPECT_EQ(file.buffer[i], 0) << i;
    EXPECT_EQ(Stream::PadTo(file, 16), 32u);
    EXPECT_EQ(file.length, 32u);
}

TEST(StreamVarUInt, EncodesBase128LowBitsFirstAndRoundTrips)
{
    // Seven bits go into each byte, and the high bit says that another follows. 300 has the low
    // bits 0x2C, stored as 0xAC with the high bit set, then 300 >> 7 = 2. A full 32-bit value
    // takes five bytes, the last holding its top four bits.
    struct Case {
        uint32_t value;
        std::string bytes;
    } cases[] = {
        {0, ByteString({0x00})},
        {127, ByteString({0x7F})},
        {128, ByteString({0x80, 0x01})},
        {300, ByteString({0xAC, 0x02})},
        {0xFFFFFFFFu, ByteString({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
    };
    for (const Case& c : cases) {
        RecordingFile file;
        EXPECT_TRUE(Stream::WriteVarUInt(file, c.value));
        EXPECT_EQ(file.bytes, c.bytes) << c.value;
        file.Seek(0, SeekStart);
        // Starts from a value that no case uses, so a read that leaves it untouched is noticed,
        // also for 0.
        uint32_t back = 12345;
        EXPECT_TRUE(Stream::ReadVarUInt(file, back));
        EXPECT_EQ(back, c.value);
    }
}

TEST(StreamVarUInt, RefusesCutAndOverlongNumbers)
{
    // The first announces a byte that is not there, the second is empty, and the third runs to six
    // bytes where 32 bits need at most five. A refusal must leave the output as it was.
    for (const std::string& bad : {ByteString({0xAC}), ByteString({}), ByteString({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})}) {
        RecordingFile file(bad);
        uint32_t out = 7;
        EXPECT_FALSE(Stream::ReadVarUInt(file, out));
        EXPECT_EQ(out, 7u);
    }
}

TEST(StreamText, RoundTripsAndRefusesLengthsBeyondTheData)
{
    RecordingFile file;
    EXPECT_TRUE(Stream::WriteText(file, String("hello")));
    EXPECT_TRUE(Stream::WriteText(file, String("")));
    // Text is stored as its length in the variable form, then the bytes without a terminator; an
    // empty text is a single 0.
    EXPECT_EQ(file.bytes, ByteString({5, 'h', 'e', 'l', 'l', 'o', 0}));
    file.Seek(0, SeekStart);
    String a, b("keep");
    EXPECT_TRUE(Stream::ReadText(file, a));
    EXPECT_TRUE(Stream::ReadText(file, b));
    EXPECT_STREQ(a.CStr(), "hello");
    EXPECT_TRUE(b.IsEmpty());

    // A hostile length (4 GB) over three bytes of data, and a length one past the data: refused, and the
    // string keeps its text.
    for (const std::string& bad : {ByteString({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a', 'b', 'c'}), ByteString({4, 'a', 'b', 'c'})}) {
        RecordingFile hostile(bad);
        String out("unchanged");
        EXPECT_FALSE(Stream::ReadText(hostile, out));
        EXPECT_STREQ(out.CStr(), "unchanged");
        // The length is read byte by byte, one read for 4 and five for the long form. One more
        // read would mean the text was started before the length was checked against the data.
        EXPECT_EQ(hostile.reads.size(), bad[0] == 4 ? 1u : 5u) << "the text itself was never read";
    }
}

TEST(StreamReadLine, SplitsOnNewlineDropsReturnAndContinuesLongLines)
{
    RecordingFile file("ab\r\ncdefgh\nlast");
    // Four bytes hold three characters and the terminator. "cdefgh" fills the buffer exactly
    // twice, so its newline is still unread and comes back as an empty line of its own.
    char buffer[4];
    std::vector<std::string> lines;
    while (!file.IsEof()) {
        EXPECT_TRUE(Stream::ReadLine(file, buffer, sizeof buffer));
        lines.push_back(buffer);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cde", "fgh", "", "las", "t"}));

    RecordingFile again("one\r\n\ntwo");
    String line;
    std::vector<std::string> strings;
    // The String form returns whole lines of any length here, and false once nothing is left. An
    // empty line still counts as a line.
    while (Stream::ReadLine(again, line))
        strings.push_back(line.CStr());
    EXPECT_EQ(strings, (std::vector<std::string>{"one", "", "two"}));
}

TEST(StreamReadLine, WideLinesAndSixteenBitValuesHonourByteSwap)
{
    // Sixteen-bit units with the low byte first: "hi", return, newline, then 0x42 0x30 for U+3042
    // with no newline after it.
    RecordingFile little(ByteString({'h', 0, 'i', 0, 13, 0, 10, 0, 0x42, 0x30}));
    WideString line;
    EXPECT_TRUE(Stream::ReadLineWide(little, line));
    EXPECT_EQ(std::u16string(line.CStr(), line.Length()), u"hi");
    EXPECT_TRUE(Stream::ReadLineWide(little, line));
    EXPECT_EQ(std::u16string(line.CStr(), line.Length()), u"\u3042");
    EXPECT_FALSE(Stream::ReadLineWide(little, line));

    RecordingFile big(ByteString({0, 'h', 0, 10, 0x12, 0x34, 0x56}));
    // From here the high byte comes first, for lines and for single values alike.
    big.byteSwap = 1;
    EXPECT_TRUE(Stream::ReadLineWide(big, line));
    EXPECT_EQ(std::u16string(line.CStr(), line.Length()), u"h");
    uint16_t value = 0;
    EXPECT_TRUE(Stream::ReadU16(big, value));
    EXPECT_EQ(value, 0x1234);
    EXPECT_FALSE(Stream::ReadU16(big, value)) << "one byte left";
}

TEST(StreamWholeText, ReadsTheWholeLengthFromThePosition)
{
    RecordingFile file("abcdef");
    EXPECT_STREQ(Stream::ReadAllText(file).CStr(), "abcdef");
    // The length asked is the whole length even from the middle; what comes back is what was read.
    file.Seek(4, SeekStart);
    EXPECT_STREQ(Stream::ReadAllText(file).CStr(), "ef");
    EXPECT_EQ(file.reads.back(), 6u);

    RecordingFile wide(ByteString({'a', 0, 'b', 0, 'c'}));
    // Five bytes hold two whole units; the odd last byte is dropped.
    WideString text = Stream::ReadWideText(wide, -1);
    EXPECT_EQ(std::u16string(text.CStr(), text.Length()), u"ab");
    EXPECT_TRUE(Stream::ReadWideText(wide, 0).IsEmpty());
    RecordingFile empty;
    EXPECT_TRUE(Stream::ReadAllText(empty).IsEmpty());
}

} // namespace
