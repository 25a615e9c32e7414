/*
 * Pins the exact results of converting between UTF-8 and 16-bit units, including the lenient ones.
 * The tests go from decoding one sequence, through reading by cursor and by bounded range, to
 * encoding and to converting whole texts into a caller's buffer or a per-thread one. Several
 * output arrays are filled with a marker value first, so that checking the element after the
 * result shows a write past the reported length. Expected bytes are compared together with their
 * length, so zero bytes count too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Utf.h"

namespace {

// Takes int values because a braced list of char would reject constants such as 0xC3 as narrowing
// where char is signed. A zero value is kept, since push_back extends the string's length.
std::string Utf8Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

// The available count starts at the position, not at the start of the text: with the extra byte in
// front, the four-byte case passes 4 and succeeds. Two odd results follow from the bits: 80 80
// gives 0 because the payload bits of both bytes are zero, and F7 BF BF BF gives 7 * 0x40000 +
// 0x3FFFF = 0x1FFFFF, which is above the Unicode maximum.
TEST(Utf8Decode, ChecksEachSequenceAndKeepsPositionOnFailure)
{
    struct Case {
        std::string bytes;
        uint32_t available;
        bool ok;
        uint32_t codePoint; // on failure, the lead byte
        uint32_t advance;
    } cases[] = {
        {Utf8Bytes({0x41}), 1, true, 0x41, 1},
        {Utf8Bytes({0xC3, 0xA9}), 2, true, 0xE9, 2},
        {Utf8Bytes({0xC3, 0x41}), 2, false, 0xC3, 0},
        {Utf8Bytes({0xC3, 0xA9}), 1, false, 0xC3, 0},
        {Utf8Bytes({0xE2, 0x82}), 2, false, 0xE2, 0},
        {Utf8Bytes({0xE2, 0x82, 0xAC}), 3, true, 0x20AC, 3},
        {Utf8Bytes({0xF8, 0x88, 0x80, 0x80}), 4, false, 0xF8, 0},
        {Utf8Bytes({0xC0, 0x80}), 2, true, 0x0, 2},         // overlong accepted
        {Utf8Bytes({0xED, 0xA0, 0x80}), 3, true, 0xD800, 3}, // surrogate accepted
        {Utf8Bytes({0x80, 0x80}), 2, true, 0x0, 2},         // stray continuation read as a two-byte lead
        {Utf8Bytes({0xF0, 0x9F, 0x98, 0x80}), 4, true, 0x1F600, 4},
        {Utf8Bytes({0xF0, 0x9F, 0x98, 0x80}), 3, false, 0xF0, 0},
        {Utf8Bytes({0xF7, 0xBF, 0xBF, 0xBF}), 4, true, 0x1FFFFF, 4},
    };
    for (const Case& c : cases) {
        // one byte in front shows that the position is an index into the text
        const std::string text = "x" + c.bytes;
        uint32_t position = 1;
        // A start value that no case expects, so the check below also proves that a failed decode
        // stores the lead byte.
        uint32_t codePoint = 0xDEADBEEF;
        EXPECT_EQ(Utf8Decode(position, codePoint, text.data(), c.available), c.ok) << std::hex << c.codePoint;
        EXPECT_EQ(codePoint, c.codePoint);
        EXPECT_EQ(position, 1 + c.advance);
    }

    // Utf8DecodeAt is given the size of the whole text, so position 2 of two bytes is the end and
    // fails, while position 0 succeeds.
    uint32_t position = 2;
    uint32_t codePoint = 0;
    EXPECT_FALSE(Utf8DecodeAt(position, codePoint, "ab", 2));
    position = 0;
    EXPECT_TRUE(Utf8DecodeAt(position, codePoint, "ab", 2));
    EXPECT_EQ(codePoint, uint32_t('a'));
}

TEST(Utf8Reader, TrustsSequenceShapeButNeverPassesTheEnd)
{
    struct Case {
        std::string bytes;
        uint32_t codePoint;
        uint32_t advance;
    } cases[] = {
        {Utf8Bytes({0xF0, 0x9F, 0x98, 0x80}), 0x1F600, 4},
        {Utf8Bytes({0x80}), 0x80, 1},
        {Utf8Bytes({0xE2, 0x82, 0xAC}), 0x20AC, 3},
        {Utf8Bytes({0xC3, 0x41}), 0x81, 2}, // the trailing byte is not checked
    };
    for (const Case& c : cases) {
        Utf8Reader reader{c.bytes.data()};
        // For C3 41 the expected 0x81 is 3 * 0x40 + 0x41 - 0x80. The result matches subtracting
        // the continuation marker; masking it off would give 0xC1.
        EXPECT_EQ(reader.Next(), c.codePoint);
        EXPECT_EQ(reader.cursor, c.bytes.data() + c.advance);
        Utf8Reader bounded{c.bytes.data()};
        EXPECT_EQ(bounded.Next(c.bytes.data() + c.bytes.size()), c.codePoint);
    }

    // A sequence cut by the end: heap block of exactly the bytes, so reading on would be caught.
    std::vector<char> cut = {'a', char(0xE2), char(0x82)};
    Utf8Reader reader{cut.data()};
    const char* end = cut.data() + cut.size();
    EXPECT_EQ(reader.Next(end), uint32_t('a'));
    // E2 announces three bytes but two are left, so the reader returns U+FFFD and consumes both,
    // stopping exactly at the end.
    EXPECT_EQ(reader.Next(end), 0xFFFDu);
    EXPECT_EQ(reader.cursor, end);
}

TEST(Utf8Range, ReportsEndShortSequenceAndNoRoomWithoutMoving)
{
    uint8_t bytes[] = {0xE2, 0x82, 0xAC, 0xE2, 0x82};
    Utf8Range range{bytes, bytes, bytes + 5};
    uint32_t codePoint = 7;
    EXPECT_EQ(Utf8DecodeFromRange(range, codePoint), kUtf8Ok);
    EXPECT_EQ(codePoint, 0x20ACu);
    EXPECT_EQ(range.cursor, bytes + 3);
    // The two bytes left cannot complete the sequence that E2 starts: the code point is cleared to
    // 0 and the cursor stays on E2.
    EXPECT_EQ(Utf8DecodeFromRange(range, codePoint), kUtf8Truncated);
    EXPECT_EQ(codePoint, 0u);
    EXPECT_EQ(range.cursor, bytes + 3);
    range.cursor = range.end;
    EXPECT_EQ(Utf8DecodeFromRange(range, codePoint), kUtf8AtEnd);

    // The range ends at out + 4, so the 0x55 is a guard. After three bytes one place is left:
    // U+00E9 needs two and is refused with the cursor unmoved, then 0x41 still fits.
    uint8_t out[5] = {0, 0, 0, 0, 0x55};
    Utf8Range target{out, out, out + 4};
    EXPECT_EQ(Utf8EncodeToRange(0x20AC, target), kUtf8Ok);
    EXPECT_EQ(target.cursor, out + 3);
    EXPECT_EQ(Utf8EncodeToRange(0xE9, target), kUtf8NoRoom);
    EXPECT_EQ(target.cursor, out + 3);
    EXPECT_EQ(Utf8EncodeToRange(0x41, target), kUtf8Ok);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), Utf8Bytes({0xE2, 0x82, 0xAC, 0x41, 0x55}));
}

TEST(Utf8Encode, WritesOneToFourBytesAndReplacesValuesBeyondUnicode)
{
    // The cases sit at the length limits: 0x7F is the last one-byte value, 0x7FF the last two-byte
    // one and 0x10FFFF the last valid one. 0x110000 comes out as EF BF BD, which is U+FFFD.
    struct Case {
        uint32_t codePoint;
        std::string bytes;
    } cases[] = {
        {0x7F, Utf8Bytes({0x7F})},
        {0x80, Utf8Bytes({0xC2, 0x80})},
        {0x7FF, Utf8Bytes({0xDF, 0xBF})},
        {0x20AC, Utf8Bytes({0xE2, 0x82, 0xAC})},
        {0xD800, Utf8Bytes({0xED, 0xA0, 0x80})},
        {0x1F600, Utf8Bytes({0xF0, 0x9F, 0x98, 0x80})},
        {0x10FFFF, Utf8Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
        {0x110000, Utf8Bytes({0xEF, 0xBF, 0xBD})},
    };
    for (const Case& c : cases) {
        char out[6] = {1, 1, 1, 1, 1, 1};
        const uint32_t n = Utf8Encode(c.codePoint, out);
        EXPECT_EQ(std::string(out, n), c.bytes) << std::hex << c.codePoint;
        EXPECT_EQ(out[n], 1) << "wrote past its bytes";
    }
}

TEST(WideToUtf8, StopsBeforeAUnitThatDoesNotFitAndTerminatesOnlyWithRoom)
{
    const char16_t units[] = {0x41, 0x20AC, 0};

    char out[8];
    memset(out, 0x55, sizeof out);
    // After 'A', U+20AC would need 1 + 3 = 4 bytes, so with 3 the call stops, returns 1 and still
    // ends the text. The terminator is not in the returned count.
    EXPECT_EQ(WideToUtf8(units, 2, out, 3), 1u);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0x55);

    memset(out, 0x55, sizeof out);
    EXPECT_EQ(WideToUtf8(units, 2, out, 4), 4u);
    EXPECT_EQ(std::string(out, 4), Utf8Bytes({0x41, 0xE2, 0x82, 0xAC}));
    EXPECT_EQ(out[4], 0x55) << "no terminator when the output fills the buffer";

    // Without a buffer the call measures. A count of -1 reads up to the zero unit and includes it:
    // 3 + 1 = 4 here, and 1 + 3 + 1 = 5 below.
    EXPECT_EQ(WideToUtf8(u"abc", -1, nullptr, 0), 4u);
    EXPECT_EQ(WideToUtf8(units, -1, nullptr, 0), 5u);
    memset(out, 0x55, sizeof out);
    EXPECT_EQ(WideToUtf8(units, 0, out, 8), 0u);
    EXPECT_EQ(out[0], 0x55) << "a count of 0 writes nothing";
}

TEST(Utf8ToWide, StoresOneUnitPerSequenceAndTerminatesOnlyWithRoom)
{
    EXPECT_EQ(Utf8ToWide("abc", -1, nullptr, 0), 4u);

    char16_t out[8];
    for (char16_t& u : out)
        u = 0x5555;
    EXPECT_EQ(Utf8ToWide("abc", -1, out, 2), 2u);
    EXPECT_EQ(out[0], u'a');
    EXPECT_EQ(out[1], u'b');
    EXPECT_EQ(out[2], 0x5555);

    // F0 9F 98 80 keeps the low 16 bits of U+1F600; a cut sequence at the end stays within the bytes.
    std::vector<char> text = {char(0xC3), char(0xA9), char(0xF0), char(0x9F), char(0x98), char(0x80), char(0xE2)};
    // Measuring gives 4, one more than the 3 units the write below returns, which leaves room for
    // the terminator even though the byte count is explicit.
    EXPECT_EQ(Utf8ToWide(text.data(), int32_t(text.size()), nullptr, 0), 4u);
    EXPECT_EQ(Utf8ToWide(text.data(), int32_t(text.size()), out, 8), 3u);
    EXPECT_EQ(out[0], 0xE9);
    EXPECT_EQ(out[1], 0xF600);
    EXPECT_EQ(out[2], 0xFFFD);
    EXPECT_EQ(out[3], 0);
}

TEST(Utf8ToWideTemp, CutsAt32767UnitsInOneBufferPerThread)
{
    const std::string longText(40000, 'q');
    const char16_t* wide = Utf8ToWideTemp(longText.c_str());
    uint32_t n = 0;
    while (wide[n] == u'q')
        ++n;
    EXPECT_EQ(n, 32767u);
    EXPECT_EQ(wide[n], 0);

    // The earlier pointer now shows the new text, so a caller that needs the old text must copy it
    // before the next call.
    EXPECT_EQ(Utf8ToWideTemp("ok"), wide) << "the thread's buffer is reused";
    EXPECT_EQ(wide[0], u'o');

    const char16_t* other = nullptr;
    char16_t firstUnit = 0;
    // The first unit is copied inside the thread because the buffer belongs to that thread; after
    // the join the pointer is compared but not read.
    std::thread([&] {
        other = Utf8ToWideTemp("zz");
        firstUnit = other[0];
    }).join();
    EXPECT_NE(other, wide);
    EXPECT_EQ(firstUnit, u'z');
    EXPECT_EQ(wide[0], u'o') << "another thread's call leaves this thread's text alone";
}

TEST(WideToUtf8Temp, EncodesEachUnitAndCutsBeforeTheBufferEnd)
{
    const char16_t mixed[] = {u'a', 0xE9, 0x3042, 0xD800, 0};
    EXPECT_STREQ(WideToUtf8Temp(mixed), "a\xC3\xA9\xE3\x81\x82\xED\xA0\x80");

    // 10,922 three-byte units fill 32,766 bytes; the next one would leave no room for the terminator.
    const std::u16string longText(12000, char16_t(0x3042));
    const char* utf8 = WideToUtf8Temp(longText.c_str());
    // 10,923 units would already need 32,769 bytes.
    EXPECT_EQ(strlen(utf8), 32766u);
    EXPECT_EQ(WideToUtf8Temp(u"ok"), utf8) << "the thread's buffer is reused";
    EXPECT_STREQ(utf8, "ok");
}

} // namespace
