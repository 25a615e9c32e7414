#include <gtest/gtest.h>

#include <cstring>

#include "game2/model/GameText.h"

namespace {

TEST(GameText, CopiesStopAtTheBufferCapacity)
{
    // Sources longer than the buffer are cut rather than written past its end.
    GameText text(5, "abcdefgh");
    EXPECT_STREQ(text.Text(), "abcde");
    text.Assign("0123456789");
    EXPECT_STREQ(text.Text(), "01234");
    EXPECT_EQ(text.Append("xyz"), 1); // only the terminating zero fits
    EXPECT_STREQ(text.Text(), "01234");

    GameText partial(5, "ab");
    EXPECT_EQ(partial.Append("cdefg"), 4); // "cde" and the zero
    EXPECT_STREQ(partial.Text(), "abcde");

    GameText roomy(16, "ab");
    EXPECT_EQ(roomy.Append("cd"), 3);
    EXPECT_STREQ(roomy.Text(), "abcd");
    EXPECT_TRUE(roomy.Equals("abcd"));
    EXPECT_FALSE(roomy.Equals("abc"));

    // A copy of another text, cut to its own size.
    GameText copy(3, roomy);
    EXPECT_STREQ(copy.Text(), "abc");
    EXPECT_EQ(copy.Length(), 3);

    // A text may be appended to itself.
    GameText doubled(8, "abc");
    doubled.Append(doubled.Text());
    EXPECT_STREQ(doubled.Text(), "abcabc");

    GameText empty(0, "abc");
    EXPECT_STREQ(empty.Text(), "");

    roomy.Free();
    EXPECT_EQ(roomy.Text(), nullptr);
    EXPECT_EQ(roomy.Append("x"), 0);
    roomy.Assign("x");
    EXPECT_EQ(roomy.Text(), nullptr);
}

TEST(GameText, FileNameParts)
{
    char out[16];
    StripExtension(out, sizeof out, "stage.01.bin");
    EXPECT_STREQ(out, "stage.01");
    StripExtension(out, sizeof out, "noext");
    EXPECT_STREQ(out, "noext");
    StripExtension(out, 4, "longname.gm2");
    EXPECT_STREQ(out, "lon");
    out[0] = 'q';
    StripExtension(out, 0, "a.b");
    EXPECT_EQ(out[0], 'q');

    EXPECT_STREQ(ExtensionOf("stage.01.bin"), "bin");
    EXPECT_STREQ(ExtensionOf("trailing."), "");
    EXPECT_EQ(ExtensionOf("noext"), nullptr);
}

TEST(GameText, ListLookups)
{
    // A shorter prefix of the entry's name does not match: the entry must continue with '.'.
    const char* const names[] = {"stage", "stage01", "other"};
    EXPECT_EQ(FindNameBeforeDot("stage01.bin", 3, names), 1);
    EXPECT_EQ(FindNameBeforeDot("stage.gd", 3, names), 0);
    EXPECT_EQ(FindNameBeforeDot("stage01", 3, names), -1);
    EXPECT_EQ(FindNameBeforeDot("stage01.bin", 0, names), -1);
    EXPECT_TRUE(NameMatchesBeforeDot("other", "other.x"));
    EXPECT_FALSE(NameMatchesBeforeDot("other", "otherx.x"));

    EXPECT_EQ(FindStringInList(3, "stage01", names), 1);
    EXPECT_EQ(FindStringInList(3, "stage0", names), -1);
    EXPECT_TRUE(StrEqual("abc", "abc"));
    EXPECT_FALSE(StrEqual("abc", "abcd"));
    EXPECT_FALSE(StrEqual("", "a"));

    EXPECT_TRUE(ContainsText("JBJ05_BODY", "_BO"));
    EXPECT_FALSE(ContainsText("JBJ05", "05_"));
    EXPECT_TRUE(StartsWith("SHG00", "SHGX", 3));
    EXPECT_FALSE(StartsWith("SH", "SHG", 3));
    EXPECT_TRUE(IsShg0Record("SHG0rest"));
    EXPECT_FALSE(IsShg0Record("SHG1rest"));

    char text[] = "ab-Cz9\xe9";
    ToUpperInPlace(text);
    EXPECT_STREQ(text, "AB-CZ9\xe9");
}

} // namespace
