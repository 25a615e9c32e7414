/*
 * Checks how CharStrmReader turns text into 16-bit codes and how far each read moves the position,
 * for Shift_JIS, CP1252, UTF-8 and UTF-16. The byte encodings go through one helper that walks a
 * string step by step, while UTF-16 is read directly. Malformed text and a decoder that does not
 * fit the text are reported through the panic capture, and reading still goes on with a defined
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/ut/CharStrmReader.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::ut::CharStrmReader;

// The code one read returns and the bytes it moves on by.
struct Step {
    uint16_t code;
    int32_t advance;
};

// Reads one code per step from bytes (kept with their terminator) and checks code and advance.
void ExpectSteps(CharStrmReader::ReadFunc decoder, const std::string& bytes, const std::vector<Step>& steps)
{
    CharStrmReader reader(decoder);
    reader.Set(bytes.c_str());
    const char* start = bytes.c_str();
    const char* at = start;
    for (const Step& step : steps) {
        EXPECT_EQ(reader.Next(), step.code) << "at byte " << (at - start);
        const char* now = static_cast<const char*>(reader.GetCurrentPos());
        EXPECT_EQ(now - at, step.advance) << "at byte " << (at - start);
        // Moved on after each read, so advances are counted from the previous character, not from
        // the start.
        at = now;
    }
}

TEST(CharStrmReader, ByteDecodersGiveTheirCodesAndAdvances)
{
    // The literal is split before "A" because a hex escape would take the A in as another digit.
    // 0xA1 and 0x80 are not lead bytes, so each is a code of its own.
    ExpectSteps(&CharStrmReader::ReadNextCharSJIS, "\x82\xA0\xA1\x80\xE0\x40" "A",
                {{0x82A0, 2}, {0x00A1, 1}, {0x0080, 1}, {0xE040, 2}, {0x41, 1}, {0, 1}});
    ExpectSteps(&CharStrmReader::ReadNextCharCP1252, "\x80\xE9z", {{0x80, 1}, {0xE9, 1}, {'z', 1}, {0, 1}});
    // The payload bits are joined: E3 81 82 gives 3 << 12 | 1 << 6 | 2 = 0x3042.
    ExpectSteps(&CharStrmReader::ReadNextCharUTF8, "\xE3\x81\x82\xC3\xA9" "A",
                {{0x3042, 3}, {0x00E9, 2}, {0x41, 1}, {0, 1}});
    // The edges of the two lead byte ranges, then values just outside them.
    for (uint8_t b : {0x81, 0x9F, 0xE0, 0xFF})
        EXPECT_TRUE(CharStrmReader::IsSJISLeadByte(b)) << int(b);
    for (uint8_t b : {0x00, 0x80, 0xA0, 0xDF})
        EXPECT_FALSE(CharStrmReader::IsSJISLeadByte(b)) << int(b);
}

TEST(CharStrmReader, MalformedUtf8IsReportedAndReadAsThreeByteSequences)
{
    PanicCapture panics;
    // Only three bytes are used: 0x1F << 6 | 0x18 = 0x07D8. The fourth stays unread.
    ExpectSteps(&CharStrmReader::ReadNextCharUTF8, "\xF0\x9F\x98\x80" "AB", {{0x07D8, 3}});
    EXPECT_TRUE(panics.Saw("MW:Failed assertion (GetChar<u8>() & 0xF0) == 0xE0"));
    // Has to come before the next read, which does raise this report.
    EXPECT_FALSE(panics.Saw("!= 0x80"));
    ExpectSteps(&CharStrmReader::ReadNextCharUTF8, "\x80" "AB", {{0x0042, 3}});
    EXPECT_TRUE(panics.Saw("MW:Failed assertion (GetChar<u8>() & 0xC0) != 0x80"));
}

// A sequence cut by the terminator gives its lead byte and stops on the zero, so the next read ends the
// text instead of running past it.
TEST(CharStrmReader, ASequenceCutByTheTerminatorNeverStepsOverIt)
{
    ExpectSteps(&CharStrmReader::ReadNextCharSJIS, "\x82", {{0x82, 1}, {0, 1}});
    ExpectSteps(&CharStrmReader::ReadNextCharUTF8, "\xC3", {{0xC3, 1}, {0, 1}});
    // After the cut lead byte, 0x81 is read as a lead byte itself and is cut by the same zero.
    ExpectSteps(&CharStrmReader::ReadNextCharUTF8, "\xE3\x81", {{0xE3, 1}, {0x81, 1}, {0, 1}});
}

TEST(CharStrmReader, Utf16GivesEachUnitAndAMismatchedDecoderIsReportedButUsed)
{
    PanicCapture panics;
    const char16_t text[] = {0xD83D, 0xDE00, u'a', 0};
    CharStrmReader reader(&CharStrmReader::ReadNextCharUTF16);
    reader.Set(text);
    EXPECT_EQ(reader.Next(), 0xD83D);
    EXPECT_EQ(reader.Next(), 0xDE00) << "surrogates are not joined";
    // Looks at the unit without moving, so the next read returns it again.
    EXPECT_EQ(reader.GetChar<char16_t>(0), u'a');
    EXPECT_EQ(reader.Next(), u'a');
    EXPECT_EQ(reader.Next(), 0);
    // Reading the terminator steps over it, so the caller must stop at code 0.
    EXPECT_EQ(reader.GetCurrentPos(), text + 4);
    EXPECT_FALSE(panics.Saw("MW:Failed assertion mReadFunc"));

    CharStrmReader bytes(&CharStrmReader::ReadNextCharCP1252);
    bytes.Set(text);
    EXPECT_TRUE(panics.Saw("MW:Failed assertion mReadFunc == &CharStrmReader::ReadNextCharUTF16"));
    EXPECT_EQ(bytes.Next(), 0x3D) << "used unchanged: the low byte of the first unit";
}

} // namespace
