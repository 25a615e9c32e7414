/*
 * Checks WideString storage, prefixes, comparison, conversion to and from String, and
 * concatenation. Storage follows length: one unit stays inline, while longer text goes to a
 * reference-counted buffer that copies share. Conversion treats each 16-bit unit alone, so
 * characters beyond U+FFFF do not survive it. Concatenation is written with operators and takes
 * its final form when assigned to a WideString.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/WideString.h"

namespace {

// Builds the copy from the stored length rather than the terminator, so a wrong length or a zero
// unit inside the text shows up in comparisons.
std::u16string Units(const WideString& s)
{
    return std::u16string(s.CStr(), s.Length());
}

TEST(WideString, HoldsOneUnitInlineAndMoreInASharedBuffer)
{
    const WideString empty{};
    EXPECT_EQ(empty.GetMode(), WideString::Inline);
    EXPECT_EQ(empty.CStr()[0], 0);

    const WideString one(u"x", 1);
    EXPECT_EQ(one.GetMode(), WideString::Inline);
    EXPECT_EQ(Units(one), u"x");
    EXPECT_EQ(one.CStr()[1], 0);

    const WideString two(u"xy", 2);
    EXPECT_EQ(two.GetMode(), WideString::Shared);
    EXPECT_EQ(two.SharedCount(), 1);
    EXPECT_EQ(two.CStr()[2], 0);
    {
        // The copy points at the same units and raises the count to 2; assigning another string to
        // it gives that reference back.
        WideString copy(two);
        EXPECT_EQ(copy.CStr(), two.CStr());
        EXPECT_EQ(two.SharedCount(), 2);
        copy = one;
        EXPECT_EQ(two.SharedCount(), 1);
    }

    WideString literal;
    literal.AssignLiteral(u"static");
    EXPECT_EQ(literal.GetMode(), WideString::Literal);
    EXPECT_EQ(literal.Length(), 6u);

    // Assigning a string's own units to it must not read its released buffer.
    WideString self(u"abcdef", 6);
    self.Assign(3, self.CStr() + 1);
    EXPECT_EQ(Units(self), u"bcd");
}

TEST(WideString, LeftTakesAPrefix)
{
    const WideString s(u"hello", 5);
    struct Case {
        int32_t count;
        // A count past the end or a negative one gives the whole string, so -1 does not mean
        // empty.
        std::u16string expected;
    } cases[] = {{0, u""}, {1, u"h"}, {3, u"hel"}, {5, u"hello"}, {9, u"hello"}, {-1, u"hello"}};
    for (const Case& c : cases)
        EXPECT_EQ(Units(s.Left(c.count)), c.expected) << c.count;
    EXPECT_TRUE(WideString().Left(3).IsEmpty());
}

TEST(WideStrCompare, ComparesUnitsAsUnsigned)
{
    // Results are exactly -1, 0 or 1, not just a sign. With signed 16-bit units 0x8000 would sort
    // below 0x7FFF, and a prefix sorts before the longer text.
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int32_t expected;
    } cases[] = {
        {u"abc", u"abc", 0}, {u"a", u"b", -1}, {u"b", u"a", 1}, {u"ab", u"abc", -1}, {u"abc", u"ab", 1},
        {u"", u"", 0},       {u"\x8000", u"\x7FFF", 1},         {u"\xFFFF", u"a", 1}, {u"a", u"\xD800", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideStrCompare(c.a, c.b), c.expected);
    EXPECT_EQ(WideStrLength(u"four"), 4u);
}

TEST(WideString, ConvertsUnitByUnitWithoutJoiningOrFormingPairs)
{
    // U+1F600 keeps its low 16 bits.
    EXPECT_EQ(Units(WideString::FromUtf8(String("\xF0\x9F\x98\x80"))), std::u16string(1, char16_t(0xF600)));
    EXPECT_EQ(Units(WideString::FromUtf8(String("h\xC3\xA9llo"))), u"h\u00E9llo");
    EXPECT_TRUE(WideString::FromUtf8(String()).IsEmpty());
    // A sequence cut by the string's end still gives one unit and reads nothing past it.
    EXPECT_EQ(Units(WideString::FromUtf8(String("a\xE2\x82", 3))), std::u16string(u"a\xFFFD"));

    // A surrogate pair becomes two 3-byte sequences.
    const char16_t pair[] = {0xD83D, 0xDE00};
    // D83D becomes ED A0 BD and DE00 becomes ED B8 80. Strict UTF-8 decoders refuse such bytes, so
    // this text suits code that accepts surrogates.
    const String utf8 = String::FromWide(WideString(pair, 2));
    EXPECT_EQ(std::string(utf8.CStr(), utf8.Length()), "\xED\xA0\xBD\xED\xB8\x80");

    const String empty = String::FromWide(WideString());
    EXPECT_EQ(empty.GetMode(), String::Inline);
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_EQ(String::FromWide(WideString(u"\u00E9", 1)).GetMode(), String::Inline); // 2 bytes
    // 1 + 3 = 4 bytes no longer fit inline, although the wide text has just two units.
    const String euro = String::FromWide(WideString(u"A\u20AC", 2));
    EXPECT_EQ(euro.GetMode(), String::Shared);
    EXPECT_STREQ(euro.CStr(), "A\xE2\x82\xAC");
}

TEST(WideConcat, JoinsUnitsTextsAndNestedNodes)
{
    const WideString middle(u"mid", 3);
    const WideString joined = u"<" + middle + u'|' + WideString(u"x", 1) + u">";
    EXPECT_EQ(Units(joined), u"<mid|x>");
    EXPECT_EQ(joined.GetMode(), WideString::Shared);

    // The wrapper is needed because u'a' + u"" on built-in types would be pointer arithmetic, not
    // concatenation. The one-unit result is stored inline again.
    const WideString single = WideConcatOperand(u'a') + u"";
    EXPECT_EQ(single.GetMode(), WideString::Inline);
    EXPECT_EQ(Units(single), u"a");
}

} // namespace
