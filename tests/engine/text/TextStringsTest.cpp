/*
 * Checks blank skipping, ASCII lower-casing, trimming, line splitting and the growable UTF-16
 * builder against fixed inputs and exact results. The byte-string cases count offsets in UTF-8
 * bytes, the wide ones in 16-bit units. Some cases also compare buffer pointers or capacities, so
 * they pin down when storage is shared and how it grows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/UnicodeHelper.h"
#include "engine/core/WideStringBuilder.h"
#include "engine/text/TextStrings.h"

namespace {

// Copies exactly Length() units, so a comparison covers the length too and does not stop at a zero
// unit.
std::u16string Units(const WideString& s)
{
    return std::u16string(s.CStr(), s.Length());
}

TEST(TextStrings, BlankCodePointsAreSeparatorsWithoutNoBreakAndTheLayoutControls)
{
    for (uint16_t c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x2028, 0x2029, 0x3000})
        EXPECT_TRUE(UnicodeHelper::IsWhitespace(c)) << std::hex << c;
    for (uint16_t c : {0x00, 0x08, 0x7F, 0x85, 0xA0, 0x200B, 0xFEFF, 0x41})
        EXPECT_FALSE(UnicodeHelper::IsWhitespace(c)) << std::hex << c;
}

TEST(TextStrings, SkipBlanksStopsAtTheFirstOtherCodePointOrTheEnd)
{
    struct Case {
        const char* text;
        uint32_t offset;
        uint32_t expected;
    } cases[] = {
        {"  \t<font>", 0, 3},
        {"  \t<font>", 9, 9},           // at the end
        {"  \t<font>", 20, 20},         // past it
        {"a  b", 1, 3},
        {"   ", 0, 3},                  // only blanks: the end
        {"\xE3\x80\x80x", 0, 3},        // ideographic space is blank
        {"\xC2\xA0x", 0, 0},            // no-break space is not
        {"\xF0\x90\x80\x8A!", 0, 0},    // U+1000A: above the table, never blank
        {"\xE3\x80", 0, 0},             // a sequence cut by the end: not blank, read no further
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SkipBlanks(String(c.text), c.offset), c.expected);
    }
}

TEST(TextStrings, LowerCasingChangesOnlyAsciiCapitals)
{
    const String mixed("Fonts\\MixedCase-\xC3\x84.TTF");
    EXPECT_STREQ(mixed.ToLower().CStr(), "fonts\\mixedcase-\xC3\x84.ttf");
    // The call writes into its argument, so this has to be an array and not a pointer to a
    // literal.
    char text[] = "ABC xyz 09_Z\xC3\x84";
    StrToLowerInPlace(text);
    EXPECT_STREQ(text, "abc xyz 09_z\xC3\x84");
}

TEST(TextStrings, TrimAndSplitKeepTheNonBlankLines)
{
    const WideString crlf(u"\r\n", 2);
    EXPECT_TRUE(crlf.Trim().IsEmpty());
    const WideString two(u"ab", 2);
    ASSERT_EQ(two.GetMode(), WideString::Shared);
    const WideString same = two.Trim();
    EXPECT_EQ(same.CStr(), two.CStr()) << "nothing removed: the buffer is shared";
    EXPECT_EQ(Units(WideString(u" \tx y\u3000", 6).Trim()), u"x y");

    Array<WideString> lines;
    EXPECT_EQ(SplitTrimmedLines(u"a\n\n b \n", lines), 3u);
    EXPECT_EQ(Units(lines[0]), u"a");
    EXPECT_EQ(Units(lines[1]), u"b");
    EXPECT_TRUE(lines[2].IsEmpty()) << "a final line feed adds one empty line";

    Array<WideString> more;
    more.Append(WideString(u"kept", 4));
    // The result is the array's total, not the number added: one line was there, the blank one is
    // dropped and one is appended. The empty text below adds nothing, so the total stays 2.
    EXPECT_EQ(SplitTrimmedLines(u"  \nlast", more), 2u) << "appends to what is there";
    EXPECT_EQ(Units(more[1]), u"last");
    EXPECT_EQ(SplitTrimmedLines(u"", more), 2u);
}

TEST(TextStrings, BuilderInsertsErasesAndViewsItsUnits)
{
    WideStringBuilder builder;
    builder.Append(u"abcdefghi", 9);
    // Nine units plus the terminator. One more needs 11, and 10 plus half gives 15; later 10 + 20
    // + 1 = 31 exceeds 15 + 7 = 22, so the exact need is taken.
    ASSERT_EQ(builder.capacity, 10u);
    builder.Insert(3, u"X", 1);
    EXPECT_EQ(builder.capacity, 15u) << "grows by half";
    EXPECT_EQ(std::u16string(builder.units), u"abcXdefghi");
    builder.Insert(0, u"0123456789ABCDEFGHIJ", 20);
    EXPECT_EQ(builder.capacity, 31u) << "exactly what is needed when half is not enough";
    EXPECT_EQ(std::u16string(builder.units), u"0123456789ABCDEFGHIJabcXdefghi");
    // An index equal to count is valid and appends; the erasures then remove the leading 0 and
    // this mark.
    builder.Insert(builder.count, u"!", 1);
    builder.EraseAt(0);
    builder.EraseAt(builder.count - 1);
    EXPECT_EQ(std::u16string(builder.units), u"123456789ABCDEFGHIJabcXdefghi");

    const WideString view = builder.View();
    EXPECT_EQ(view.CStr(), builder.units) << "no copy";
    EXPECT_EQ(view.Length(), builder.count);
    WideStringBuilder empty;
    EXPECT_TRUE(empty.View().IsEmpty());
}

} // namespace
