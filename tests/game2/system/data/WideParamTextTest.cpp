/*
 * Checks a reader for texts of 16-bit units, which hands out tokens from a moving cursor and turns
 * them into numbers or narrow strings. Sizes go into Open in bytes but come back from GetLength in
 * units, and a small helper bridges the two. The tests open one text after another in the same
 * reader, and what remains after a call shows how far it moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/data/WideParamText.h"

namespace {

std::vector<std::u16string> Tokens(WideParamText& text)
{
    std::vector<std::u16string> out;
    char16_t token[WideParamText::kTokenSize];
    while (text.ReadToken(token, WideParamText::kTokenSize))
        out.push_back(token);
    return out;
}

int32_t ByteCountOf(const std::u16string& text)
{
    return int32_t(text.size() * 2);
}

TEST(WideParamText, OpenSkipsTheByteOrderMarkAndBoundsTheMarkerSearch)
{
    const std::u16string marked = u"\uFEFF#A 1 #EOF #B 2";
    WideParamText text;
    ASSERT_TRUE(text.Open(marked.c_str(), ByteCountOf(marked), nullptr));
    EXPECT_EQ(text.GetLength(), int32_t(marked.size()) - 1) << "the mark comes off the given length";
    EXPECT_EQ(text.Start(), marked.c_str() + 1);
    EXPECT_EQ(Tokens(text).front(), u"#A");

    ASSERT_TRUE(text.Open(marked.c_str(), -1, u"#EOF"));
    EXPECT_EQ(std::u16string(text.Start(), size_t(text.GetLength())), u"#A 1 ");
    // Seven units reach as far as the marker's '#' and no further, so a match would have to read
    // past the size given.
    EXPECT_FALSE(text.Open(marked.c_str(), 2 * 7, u"#EOF")) << "the marker lies past the given bytes";
    EXPECT_FALSE(text.IsOpen());
    ASSERT_TRUE(text.Open(marked.c_str(), 2 * 3, nullptr));
    EXPECT_EQ(text.GetLength(), 2);
    // Five bytes make two whole units, and the mark takes one of them.
    ASSERT_TRUE(text.Open(marked.c_str(), 5, nullptr)) << "an odd byte is no unit";
    EXPECT_EQ(text.GetLength(), 1);
    ASSERT_TRUE(text.Open(marked.c_str(), 1, nullptr)) << "too short to hold a mark";
    EXPECT_EQ(text.GetLength(), 0);

    const std::u16string plain = u"#A 1";
    ASSERT_TRUE(text.Open(plain.c_str(), -1, nullptr));
    EXPECT_EQ(text.GetLength(), 4);
    EXPECT_FALSE(text.Open(nullptr, -1, nullptr));

    uint8_t bytes[] = {0xFF, 0xFE, 'a', 0};
    EXPECT_TRUE(WideParamText::HasByteOrderMark(bytes, 4));
    EXPECT_FALSE(WideParamText::HasByteOrderMark(bytes, 1));
    EXPECT_FALSE(WideParamText::HasByteOrderMark(bytes + 1, 3));
    WideParamText::SwapByteOrder(bytes, 3); // the odd last byte stays
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 'a');
}

TEST(WideParamText, CommentsOfBothKindsCanBeSwitchedOff)
{
    struct Case {
        std::u16string text;
        bool comments;
        std::vector<std::u16string> tokens;
    };
    const Case cases[] = {
        {u"a // line\nb /* block\n // still */ c", true, {u"a", u"b", u"c"}},
        {u"a /* never closed", true, {u"a"}},
        {u"a // no line end", true, {u"a"}},
        {u"a // x\nb /* y */", false, {u"a", u"//", u"x", u"b", u"/*", u"y", u"*/"}},
        {u"\"q \u3042\" x//y", true, {u"q \u3042", u"x//y"}},
    };
    for (const Case& c : cases) {
        WideParamText text;
        ASSERT_TRUE(text.Open(c.text.c_str(), ByteCountOf(c.text), nullptr));
        text.SetCommentsEnabled(c.comments);
        EXPECT_EQ(Tokens(text), c.tokens);
        EXPECT_EQ(text.GetCursor(), text.End());
    }

    const std::u16string lines = u"#A 1 2\n#B 3";
    WideParamText text;
    ASSERT_TRUE(text.Open(lines.c_str(), ByteCountOf(lines), nullptr));
    ASSERT_TRUE(text.FindKey(u"#A"));
    ASSERT_TRUE(text.SkipLine());
    int32_t value = 0;
    EXPECT_TRUE(text.FindKey(u"#B"));
    EXPECT_TRUE(text.ReadInt(&value));
    EXPECT_EQ(value, 3);
    const char16_t* at = text.GetCursor();
    // The cursor is on the last line, which has no line end to pass, so the call fails and moves
    // nothing.
    EXPECT_FALSE(text.SkipLine());
    EXPECT_EQ(text.GetCursor(), at);
}

TEST(WideParamText, NumbersShareTheTestsButReadIntTakesAnyToken)
{
    const std::u16string source = u"abc 12x 007 -3 #K 0.25 .5 ff";
    WideParamText text;
    ASSERT_TRUE(text.Open(source.c_str(), ByteCountOf(source), nullptr));
    int32_t value = -1;
    // A key standing where a number was expected is consumed and read as 0, so a caller of ReadInt
    // gets no sign that the number was left out.
    for (int32_t expected : {0, 12, 7, -3, 0}) { // "#K" too: no test of the first unit
        ASSERT_TRUE(text.ReadInt(&value));
        EXPECT_EQ(value, expected);
    }
    float real = 0;
    EXPECT_TRUE(text.ReadFloat(&real));
    EXPECT_EQ(real, 0.25f);
    EXPECT_FALSE(text.ReadFloat(&real)) << ".5";
    EXPECT_EQ(text.PeekChar(), u'.');
    EXPECT_TRUE(text.ReadToken(nullptr, 0));
    EXPECT_TRUE(text.ReadHex(&value));
    EXPECT_EQ(value, 255);
    EXPECT_FALSE(text.ReadInt(&value));

    // 16-bit units compare unsigned, so a unit past ASCII lies above '9'; it is never taken for a digit.
    const std::u16string wide = u"1\uFF15 \u0661";
    ASSERT_TRUE(text.Open(wide.c_str(), ByteCountOf(wide), nullptr));
    // The second unit, a full-width 5, lies above '9', so the token is refused. The next token has
    // one unit above '0' and then the terminator, so it passes, but the conversion finds no digit
    // and gives 0.
    EXPECT_FALSE(text.ReadFloat(&real));
    EXPECT_TRUE(text.ReadToken(nullptr, 0));
    real = -1;
    EXPECT_TRUE(text.ReadFloat(&real));
    EXPECT_EQ(real, 0.0f);
}

TEST(WideParamText, ReadStringNarrowsToShiftJisCodes)
{
    const std::u16string source =
        u"\"Az~ 0\uFF10\uFF19\uFF21\uFF3A\uFF41\uFF5A\u3041\u3093\u30A1\u30DF\u30E0\u30F6\u30FC\u6F22\u00E9\" next";
    WideParamText text;
    ASSERT_TRUE(text.Open(source.c_str(), ByteCountOf(source), nullptr));
    char narrow[64];
    ASSERT_TRUE(text.ReadString(narrow, sizeof(narrow)));
    // Katakana go by their offset from U+30A1. U+30DF is 0x3E past it, so 0x83 0x40 becomes 0x83
    // 0x7E; U+30E0 would land on 0x7F, and from there on the trail byte is one higher, 0x80 and so
    // up to 0x96 for U+30F6. The kanji and the accented letter end the string as one blank each.
    const std::string expected = "Az~ 0"
                                 "\x82\x4f\x82\x58"  // full-width 0 and 9
                                 "\x82\x60\x82\x79"  // A and Z
                                 "\x82\x81\x82\x9a"  // a and z
                                 "\x82\x9f\x82\xf1"  // the first and last hiragana
                                 "\x83\x40\x83\x7e\x83\x80\x83\x96" // katakana around the skipped 0x7F
                                 "\x81\x5b"          // the long-vowel mark
                                 "  ";               // anything else is a blank
    EXPECT_EQ(std::string(narrow), expected);

    // A small destination takes what fits, a two-byte code whole or not at all.
    ASSERT_TRUE(text.Open(source.c_str(), ByteCountOf(source), nullptr));
    // Five single bytes and the terminator leave one byte free, too few for the full-width 0. The
    // token is consumed whole all the same.
    char small[7];
    ASSERT_TRUE(text.ReadString(small, sizeof(small)));
    EXPECT_EQ(std::string(small), "Az~ 0");
    std::vector<std::u16string> rest = Tokens(text);
    EXPECT_EQ(rest, std::vector<std::u16string>{u"next"});

    // The token itself is cut at 255 units.
    const std::u16string longToken(400, u'w');
    ASSERT_TRUE(text.Open(longToken.c_str(), ByteCountOf(longToken), nullptr));
    // The destination is larger than the token, so the cut at 255 comes from the reader's own
    // limit.
    std::vector<char> big(1000, '?');
    ASSERT_TRUE(text.ReadString(big.data(), big.size()));
    EXPECT_EQ(std::string(big.data()), std::string(255, 'w'));
    EXPECT_FALSE(text.ReadString(big.data(), big.size()));
}

TEST(WideParamText, FindBlockEndMatchesNestedKeys)
{
    const std::u16string source = u"x #BEGIN a #BEGIN b #END c #END after #END";
    WideParamText text;
    ASSERT_TRUE(text.Open(source.c_str(), ByteCountOf(source), nullptr));
    // The depth goes 1, 2, 1, 0 over the first four keys, and the cursor stops behind the #END
    // that brings it to 0. The last #END is outside the block and stays unread.
    ASSERT_TRUE(text.FindBlockEnd(u"#BEGIN", u"#END"));
    EXPECT_EQ(Tokens(text), (std::vector<std::u16string>{u"after", u"#END"}));

    struct Case {
        std::u16string text;
        bool found;
    };
    const Case cases[] = {
        {u"#BEGIN #BEGIN #END", false},   // the text ends inside the block
        {u"no block #END", false},
        {u"#BEGIN #END", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(text.Open(c.text.c_str(), ByteCountOf(c.text), nullptr));
        EXPECT_EQ(text.FindBlockEnd(u"#BEGIN", u"#END"), c.found) << std::string(c.text.begin(), c.text.end());
    }
}

} // namespace
