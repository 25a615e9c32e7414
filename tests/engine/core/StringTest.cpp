#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>

#include "engine/core/String.h"

namespace {

std::vector<std::string> Pieces(const StringArray& a)
{
    std::vector<std::string> out;
    for (const String& s : a)
        out.emplace_back(s.CStr(), s.Length());
    return out;
}

TEST(String, ShortTextIsInlineLongerTextSharesOneBuffer)
{
    String three("abc");
    EXPECT_EQ(three.GetMode(), String::Inline);
    EXPECT_STREQ(three.CStr(), "abc");

    String four("abcd");
    EXPECT_EQ(four.GetMode(), String::Shared);
    EXPECT_EQ(four.SharedCount(), 1);
    EXPECT_EQ(malloc_usable_size(const_cast<char*>(four.CStr() - 4)) >= 9, true);

    String copy(four);
    EXPECT_EQ(four.SharedCount(), 2);
    EXPECT_EQ(copy.CStr(), four.CStr());
    copy = copy; // self-assignment
    EXPECT_EQ(four.SharedCount(), 2);
    copy = String("x");
    EXPECT_EQ(four.SharedCount(), 1);

    String literal;
    literal.AssignLiteral("mvppos2_col_tex2_fxaa");
    EXPECT_EQ(literal.GetMode(), String::Literal);
    EXPECT_EQ(literal.Length(), 21u);
    EXPECT_TRUE(literal.Equal(String("mvppos2_col_tex2_fxaa")));
    EXPECT_EQ(String().Length(), 0u);
    EXPECT_STREQ(String().CStr(), "");
}

TEST(String, HashIsTimes33OverSignedBytes)
{
    EXPECT_EQ(String("").Hash(), 0u);
    EXPECT_EQ(String("a").Hash(), 97u);
    EXPECT_EQ(String("ab").Hash(), 3299u);
    EXPECT_EQ(String("\xFF").Hash(), 0xFFFFFFFFu);
    EXPECT_EQ(String("a\xFF").Hash(), 97u * 33u - 1u);
}

TEST(String, SearchAndComparison)
{
    String s("hello, world");
    EXPECT_EQ(s.Find("o", 1, 0), 4);
    EXPECT_EQ(s.Find("o", 1, 5), 8);
    EXPECT_EQ(s.Find("o", 1, -7), 4);
    EXPECT_EQ(s.Find("", 0, 3), 3);
    EXPECT_EQ(s.Find("world!", 6, 0), -1);
    EXPECT_EQ(s.Find("d", 1, 12), -1);
    EXPECT_EQ(s.FindLastOf("lo", 100), 10);
    EXPECT_EQ(s.FindLastOf("h", 3), 0);
    EXPECT_EQ(s.FindLastOf("", 5), -1);
    EXPECT_EQ(String().FindLastOf("a", 0), -1);
    EXPECT_TRUE(s.StartsWith("hello"));
    EXPECT_FALSE(s.StartsWith("hello, world and more"));
    EXPECT_TRUE(s.EndsWith("world"));
    EXPECT_TRUE(s.StartsWithNoCase("HELLO", 5));
    EXPECT_TRUE(s.StartsWithNoCase("anything", 0));
    EXPECT_TRUE(String("Data.VFS").EqualNoCase(String("data.vfs")));
    EXPECT_FALSE(String("Data.VFS").EqualNoCase(String("data.vfs2")));
}

TEST(StrCompareNoCase, FoldsAsciiOnlyAndReturnsTheFoldedDifference)
{
    EXPECT_EQ(StrCompareNoCase("ABC", "abd"), -1);
    EXPECT_EQ(StrCompareNoCase("ABC", "abc"), 0);
    EXPECT_GT(StrCompareNoCase("abc", "ab"), 0);
    EXPECT_EQ(StrCompareNoCaseN("ABCx", "abcy", 3), 0);
    EXPECT_NE(StrCompareNoCaseN("ABCx", "abcy", 4), 0);
    // Capital and small e with acute in UTF-8: bytes past 0x7F are compared exactly.
    EXPECT_NE(StrCompareNoCase("\xC3\x89", "\xC3\xA9"), 0);
}

TEST(String, SubstringTrimReplace)
{
    String s("abcdef");
    EXPECT_TRUE(s.Substring(-5, -1).Equal(s));
    EXPECT_TRUE(s.Substring(6, 1).IsEmpty());
    EXPECT_TRUE(s.Substring(2, 100).Equal(String("cdef")));
    EXPECT_TRUE(s.Substring(1, 2).Equal(String("bc")));

    EXPECT_TRUE(String(" \t\r\n x y \x1C").Trim().Equal(String("x y")));
    EXPECT_TRUE(String("   ").Trim().IsEmpty());
    EXPECT_TRUE(String("\xA0z\xA0").Trim().Equal(String("\xA0z\xA0"))) << "bytes past 0x7F are never white space";
    String untouched("no space here");
    EXPECT_EQ(untouched.Trim().CStr(), untouched.CStr()) << "nothing dropped shares the buffer";

    EXPECT_TRUE(String("aaa").Replace(String("aa"), String("b")).Equal(String("ba")));
    EXPECT_TRUE(String("a.b.c").Replace(String("."), String("::")).Equal(String("a::b::c")));
    EXPECT_TRUE(String("path/to/file").Replace(String("/"), String("")).Equal(String("pathtofile")));
}

TEST(String, SplitKeepsOrDropsEmptyPiecesAndEndsWithOneEmptyAfterATrailingSeparator)
{
    struct Case {
        const char* text;
        const char* separator;
        bool trim;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,,b,", ",", false, {"a", "", "b", ""}},
        {"a,,b,", ",", true, {"a", "b", ""}},
        {"", ",", false, {""}},
        {"", ",", true, {}},
        {" x ;; y ", ";;", true, {"x", "y"}},
        {"one", ",", false, {"one"}},
    };
    for (const Case& c : cases) {
        StringArray pieces;
        pieces.Append(String("kept"));
        uint32_t n = String(c.text).Split(String(c.separator), pieces, c.trim);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(n, expected.size()) << c.text;
        EXPECT_EQ(Pieces(pieces), expected) << c.text;
    }
}

TEST(StringConcat, BuildsOnceInTheRightModeAndOrder)
{
    String two("ab");
    String joined = two + 'c';
    EXPECT_EQ(joined.GetMode(), String::Inline);
    EXPECT_STREQ(joined.CStr(), "abc");

    String dir("textures");
    String path = dir + '/' + "hero" + String(".dds");
    EXPECT_EQ(path.GetMode(), String::Shared);
    EXPECT_EQ(path.SharedCount(), 1);
    EXPECT_STREQ(path.CStr(), "textures/hero.dds");
    EXPECT_EQ(path.Length(), 17u);
    EXPECT_EQ((dir + dir).Length(), 16u);
}

TEST(StringFunctions, ZeroTerminatedHelpers)
{
    EXPECT_EQ(StrLength("abc"), 3u);
    const char* text = "a/b/c";
    EXPECT_EQ(StrFindLast(text, '/'), text + 3);
    EXPECT_EQ(StrFindLast(text, 'x'), nullptr);
    EXPECT_EQ(StrFind(text, "b/"), text + 2);
    EXPECT_EQ(StrFind(text, ""), text);
    char buffer[16];
    StrCopy(buffer, "ab");
    StrAppend(buffer, "cd");
    EXPECT_STREQ(buffer, "abcd");
}

} // namespace
