/*
 * Drives ParamText, a reader that walks a byte text with one cursor, through small literal texts
 * and then through files held in memory. Open borrows the caller's bytes and fixes where the text
 * ends, while OpenFile reads into a buffer of the reader's own. Searches and typed reads move the
 * cursor forward over tokens, so the order of calls in a test decides what the next call sees.
 * Checks on the cursor and the leftover tokens show what a call consumed as well as what it
 * returned.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/files/ResourceLoader.h"
#include "game2/system/data/ParamText.h"
#include "support/engine/MemoryArchive.h"

namespace {

// The tokens left from the cursor, as ReadToken gives them.
std::vector<std::string> Tokens(ParamText& text)
{
    std::vector<std::string> out;
    char token[ParamText::kTokenSize];
    // The loop ends on the return value rather than on an empty string, since a quoted "" is a
    // real token without characters. Afterwards the cursor is at the end of the text.
    while (text.ReadToken(token, sizeof(token)))
        out.push_back(token);
    return out;
}

TEST(ParamText, TheEndMarkerEndsTheTextWhereverItStands)
{
    struct Case {
        const char* text;
        const char* before; // the text the reader is left with
    };
    // The search for the marker is a plain byte search that knows nothing of comments, quotes or
    // token ends. In "#A 1 #EOFX #B 2" the first four bytes of #EOFX match, which leaves the five
    // bytes "#A 1 ".
    const Case cases[] = {
        {"#A 1 // not the end: #EOF\n#B 2", "#A 1 // not the end: "},
        {"#A \"quoted #EOF inside\" #B 2", "#A \"quoted "},
        {"#A 1 #EOFX #B 2", "#A 1 "},
        {"#A 1\n#EOF\n#B 2", "#A 1\n"},
    };
    for (const Case& c : cases) {
        ParamText text;
        const std::string source = c.text;
        ASSERT_TRUE(text.Open(source.c_str(), int32_t(source.size()), "#EOF")) << c.text;
        EXPECT_EQ(std::string(text.Start(), size_t(text.GetLength())), c.before);
        EXPECT_TRUE(text.FindKey("#A"));
        EXPECT_FALSE(text.FindKey("#B")) << "keys after the marker are not part of the text";
    }

    // The marker is looked for only within the bytes the caller vouches for: a resource is not
    // zero-terminated, and whatever follows it in memory is another file's.
    const std::string resource = "#A 1 #B 2#EOF";
    ParamText text;
    EXPECT_TRUE(text.Open(resource.c_str(), int32_t(resource.size()), "#EOF"));
    // The marker starts at offset 9, so a size of 9 holds the whole "#A 1 #B 2" and none of the
    // marker. The reader was open from the call before, and the failure closes it rather than
    // keeping the older text.
    EXPECT_FALSE(text.Open(resource.c_str(), 9, "#EOF"));
    EXPECT_FALSE(text.IsOpen()) << "a failed open leaves the reader closed";
    EXPECT_FALSE(text.FindKey("#A"));
    EXPECT_FALSE(text.Open(resource.c_str(), 0, "#EOF")) << "no size, no text";
    EXPECT_FALSE(text.Open(resource.c_str(), -1, "#EOF")) << "a marker is never sought without a size";
    EXPECT_FALSE(text.IsOpen());

    // Without a marker the length is taken as given, or the zero-terminated length when negative.
    ASSERT_TRUE(text.Open(resource.c_str(), 4, nullptr));
    EXPECT_EQ(Tokens(text), (std::vector<std::string>{"#A", "1"}));
    ASSERT_TRUE(text.Open(resource.c_str(), -1, nullptr));
    EXPECT_EQ(text.GetLength(), int32_t(resource.size()));
    EXPECT_TRUE(text.IsBorrowed());
}

TEST(ParamText, KeysAreWholeTokensComparedByteForByte)
{
    const std::string source = "#fog 9 \"#FOG\" 1 2 #NEAR #FAR 30 #VALUE #NEAR 4";
    ParamText text;
    ASSERT_TRUE(text.Open(source.c_str(), -1, nullptr));
    int32_t value = 0;
    // The search passes #fog, whose case differs, and stops behind the closing quote of "#FOG", so
    // the next read gives 1.
    ASSERT_TRUE(text.FindKey("#FOG")) << "a quoted token is a key too";
    ASSERT_TRUE(text.ReadInt(&value));
    EXPECT_EQ(value, 1);

    // Keys are searched forward: one behind the cursor is found only after a rewind. A failed search
    // leaves the cursor where it was, so the next one is not disturbed.
    ASSERT_TRUE(text.FindKey("#FAR"));
    EXPECT_FALSE(text.FindKey("#fog"));
    EXPECT_FALSE(text.FindKey("#FO"));
    EXPECT_TRUE(text.ReadInt(&value));
    EXPECT_EQ(value, 30);
    EXPECT_TRUE(text.FindKey("#NEAR")) << "the later #NEAR";
    EXPECT_TRUE(text.ReadInt(&value));
    EXPECT_EQ(value, 4);
    text.Rewind();
    EXPECT_TRUE(text.FindKey("#fog"));
    EXPECT_TRUE(text.ReadInt(&value));
    EXPECT_EQ(value, 9);

    // A peek answers where the key ends and leaves the cursor alone.
    const char* before = text.GetCursor();
    const char* after = text.PeekKey("#VALUE");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(std::string(after), " #NEAR 4");
    EXPECT_EQ(text.GetCursor(), before);
    EXPECT_EQ(text.PeekKey("#NONE"), nullptr);
    EXPECT_EQ(text.GetCursor(), before);
}

TEST(ParamText, NumbersPassTheFirstCharacterTestOrStayUnread)
{
    struct Case {
        const char* token;
        bool accepted;
        int32_t value;
    };
    // The first two characters decide whether a token is taken: the first has to be '-' or at
    // least '0', the second at most '9', with the terminator counting as a second character. The
    // conversion then stops where the digits do. "12abc" passes on '1' and '2' and gives 12, while
    // "1e5" fails on its 'e' although it starts with a digit.
    const Case ints[] = {
        {"007", true, 7},
        {"-5", true, -5},
        {"@", true, 0},
        {"@5", true, 0},
        {"A", true, 0},       // first at or above '0', second (the terminator) at or below '9'
        {"12abc", true, 12},
        {"0", true, 0},
        {"00-5", true, -5},   // the leading zeros go before the conversion
        {"-", true, 0},
        {"99999999999", true, INT32_MAX},
        {"-99999999999", true, INT32_MIN},
        {"\"0 5\"", true, 5},
        {"1e5", false, 0},     // second character above '9'
        {"#FOG", false, 0},
        {"\x82\x4f", false, 0}, // a two-byte character's lead byte counts as below '0'
        {".5", false, 0},
        {"+5", false, 0},
    };
    for (const Case& c : ints) {
        const std::string source = std::string(c.token) + " next";
        ParamText text;
        ASSERT_TRUE(text.Open(source.c_str(), -1, nullptr));
        int32_t value = 1234;
        EXPECT_EQ(text.ReadInt(&value), c.accepted) << c.token;
        EXPECT_EQ(value, c.accepted ? c.value : 1234) << c.token;
        std::vector<std::string> rest = Tokens(text);
        ASSERT_FALSE(rest.empty());
        // None of the refused tokens is quoted, so the raw text of the case can be compared with
        // the token read back.
        if (!c.accepted)
            EXPECT_EQ(rest.front(), std::string(c.token)) << "a refused token stays unread";
        else
            EXPECT_EQ(rest, std::vector<std::string>{"next"}) << c.token;
    }

    struct FloatCase {
        const char* token;
        bool accepted;
        float value;
    };
    // An exponent gets through when the second character is a point: "2.5e2" gives 250, "1e5" is
    // refused. 1.0e300 is past the range of a float and comes out as infinity.
    const FloatCase floats[] = {
        {"0.25", true, 0.25f}, {"-1.5", true, -1.5f}, {"007.5", true, 7.5f}, {"3", true, 3.0f},
        {"2.5e2", true, 250.0f}, {".5", false, 0}, {"1e5", false, 0}, {"#K", false, 0},
        {"1.0e300", true, HUGE_VALF},
    };
    for (const FloatCase& c : floats) {
        ParamText text;
        ASSERT_TRUE(text.Open(c.token, -1, nullptr));
        float value = -7.0f;
        EXPECT_EQ(text.ReadFloat(&value), c.accepted) << c.token;
        EXPECT_EQ(value, c.accepted ? c.value : -7.0f) << c.token;
        EXPECT_EQ(text.PeekPos() != nullptr, !c.accepted) << c.token;
    }

    struct HexCase {
        const char* token;
        bool valid;
        int32_t value;
    };
    // ReadHex writes to its destination for a bad token as well, and what it writes is -1. That is
    // also the result of "ffffffff", so only the return value tells the two apart. A 'g' counts as
    // 16, one past 'f', and "100000000" is 2 to the power 32, which leaves 0 in 32 bits.
    const HexCase hexes[] = {
        {"ff", true, 255}, {"FF", true, 255}, {"10", true, 16}, {"g", true, 16}, // letters past f count on
        {"7fffffff", true, INT32_MAX}, {"ffffffff", true, -1}, {"100000000", true, 0}, // wraps
        {"#1", false, -1}, {"1-", false, -1},
    };
    for (const HexCase& c : hexes) {
        ParamText text;
        ASSERT_TRUE(text.Open(c.token, -1, nullptr));
        int32_t value = 99;
        EXPECT_EQ(text.ReadHex(&value), c.valid) << c.token;
        EXPECT_EQ(value, c.value) << c.token;
        EXPECT_EQ(text.PeekPos(), nullptr) << "the token is consumed either way";
    }

    ParamText empty;
    int32_t untouched = 5;
    EXPECT_FALSE(empty.ReadInt(&untouched));
    EXPECT_FALSE(empty.ReadHex(&untouched));
    EXPECT_EQ(untouched, 5);
}

TEST(ParamText, TokensFollowSeparatorsQuotesCommentsAndTwoByteCharacters)
{
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    // A comment starts only where a token could start, so "x//y" stays whole. Inside quotes blanks
    // are kept, but tabs and line ends are dropped. In the case with 0x82 in a comment, that byte
    // takes the first line end as its trail byte, so the comment runs on to the second one and z
    // is the only token.
    const Case cases[] = {
        {"x//y // a comment #KEY\nz", {"x//y", "z"}},
        {"\"a b\" \"line\r\nbreak\"\t\"tab\there\"", {"a b", "linebreak", "tabhere"}},
        {"\"unclosed quote runs to the end", {"unclosed quote runs to the end"}},
        {"\"\" after", {"", "after"}},
        {"last", {"last"}},                            // ends exactly at the end of the text
        {std::string("nul\0sep", 7), {"nul", "sep"}},
        // A trail byte is never a separator, quote or line end.
        {"\x82\x20x next", {"\x82\x20x", "next"}},
        {"\"\x82\"\" after", {"\x82\"", "after"}},
        {"// comment \x82\n still comment\nz", {"z"}},
        {"a\x82", {"a\x82"}},                         // a lead byte at the very end stands alone
        {"// only a comment", {}},
        {"  \r\n\t ", {}},
    };
    for (const Case& c : cases) {
        ParamText text;
        ASSERT_TRUE(text.Open(c.text.data(), int32_t(c.text.size()), nullptr));
        EXPECT_EQ(Tokens(text), c.tokens) << c.text;
        EXPECT_EQ(text.GetCursor(), text.End()) << c.text;
    }

    const std::string source = "  // c\n  \"q\" bare";
    ParamText text;
    ASSERT_TRUE(text.Open(source.c_str(), -1, nullptr));
    // Peeking looks past blanks and the comment: two blanks, four bytes of comment, a line end and
    // two more blanks put the quote at offset 9. The quote itself is seen, not the q behind it.
    EXPECT_EQ(text.PeekChar(), '"');
    EXPECT_EQ(text.PeekPos(), source.c_str() + 9);
    EXPECT_TRUE(text.ReadToken(nullptr, 0)) << "a token is passed over without a destination";
    EXPECT_EQ(Tokens(text), std::vector<std::string>{"bare"});
    EXPECT_EQ(text.PeekChar(), 0);
    EXPECT_EQ(text.PeekPos(), nullptr);
}

TEST(ParamText, LongTokensAreCutWithoutOverrunningTheBuffer)
{
    // 1023 characters and the terminator just fill 1024 bytes, 1024 characters is the first length
    // to be cut, and 5000 runs far past it.
    for (size_t length : {1023u, 1024u, 5000u}) {
        const std::string source = std::string(length, 'k') + " next \"" + std::string(length, 'q') + "\" #KEY";
        ParamText text;
        ASSERT_TRUE(text.Open(source.c_str(), -1, nullptr));
        std::vector<std::string> tokens = Tokens(text);
        ASSERT_EQ(tokens.size(), 4u) << length;
        EXPECT_EQ(tokens[0], std::string(length < 1023 ? length : 1023, 'k'));
        EXPECT_EQ(tokens[1], "next");
        EXPECT_EQ(tokens[2], std::string(length < 1023 ? length : 1023, 'q'));
        text.Rewind();
        EXPECT_TRUE(text.FindKey("#KEY")) << "the search goes on past a long token";
    }

    // A small destination gets what fits, and a two-byte character is never split.
    const std::string source = "abcdef\x82\x60g";
    ParamText text;
    ASSERT_TRUE(text.Open(source.c_str(), -1, nullptr));
    // Six letters and the terminator leave one of the eight bytes, too little for the pair 0x82
    // 0x60, so it is left out whole. With nine bytes the pair fits and only the g is lost.
    char small[8];
    ASSERT_TRUE(text.ReadToken(small, sizeof(small)));
    EXPECT_STREQ(small, "abcdef");
    text.Rewind();
    char fits[9];
    ASSERT_TRUE(text.ReadToken(fits, sizeof(fits)));
    EXPECT_STREQ(fits, "abcdef\x82\x60");
}

TEST(ParamText, CursorStaysInsideTheOpenText)
{
    ParamText text;
    EXPECT_FALSE(text.IsOpen());
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_EQ(text.GetCursor(), nullptr);
    EXPECT_FALSE(text.SkipSpace());
    EXPECT_FALSE(text.FindKey("#A"));
    EXPECT_FALSE(text.SetCursor(nullptr));

    const std::string source = "#A 1 #B 2";
    ASSERT_TRUE(text.Open(source.c_str(), -1, nullptr));
    const char* start = source.c_str();
    EXPECT_TRUE(text.SetCursor(start + 5));
    EXPECT_TRUE(text.FindKey("#B"));
    EXPECT_TRUE(text.SetCursor(start + source.size() - 1));
    EXPECT_FALSE(text.SetCursor(start + source.size())) << "the end is not a position to read from";
    EXPECT_FALSE(text.SetCursor(start - 1));
    EXPECT_EQ(text.GetCursor(), start + source.size() - 1);

    text.Close();
    EXPECT_FALSE(text.IsOpen());
    EXPECT_EQ(text.GetCursor(), nullptr);
    EXPECT_EQ(source, "#A 1 #B 2") << "a borrowed text is the caller's";

    struct Byte {
        uint8_t c;
        int32_t length;
        bool notSpace;
    };
    // The cases stand on both sides of each edge: 0x81 to 0x9F and 0xE0 to 0xFC begin a two-byte
    // character, while 0x80, 0xA0, 0xDF and 0xFD do not. Zero is a separator, which lets zero
    // padding pass as blank space, but the vertical tab 0x0B is not one.
    const Byte bytes[] = {{0x00, 1, false}, {'\t', 1, false}, {'\n', 1, false}, {'\r', 1, false}, {' ', 1, false},
        {'a', 1, true}, {0x0B, 1, true}, {0x80, 1, true}, {0x81, 2, true}, {0x9F, 2, true}, {0xA0, 1, true},
        {0xDF, 1, true}, {0xE0, 2, true}, {0xFC, 2, true}, {0xFD, 1, true}};
    for (const Byte& b : bytes) {
        EXPECT_EQ(ParamText::CharLength(b.c), b.length) << int(b.c);
        EXPECT_EQ(ParamText::IsNotSpace(char(b.c)), b.notSpace) << int(b.c);
    }
}

// Files in memory behind the game library's file object.
class ParamTextFile : public testing::Test {
protected:
    void SetUp() override
    {
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        loop = new ResourceLoader();
    }
    void TearDown() override
    {
        loop.Reset();
        FileSystem::Shutdown();
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
};

TEST_F(ParamTextFile, OpenFileReadsTheWholeFileIntoAZeroPaddedBuffer)
{
    const std::string body = "#SHADOW_COLOR 10 20 30 40 // tint\n#BLOOM 1";
    // The padding checks rest on this size: 42 bytes round up to 64, which leaves 22 zero bytes.
    ASSERT_EQ(body.size(), 42u);
    archive->Add("param/scene.txt", body);
    archive->Add("param/empty.txt", std::string());
    archive->Add("param/exact.txt", std::string(32, 'x'));

    ParamText text;
    // No loader update is run between the call and the checks, so the read has to be complete when
    // OpenFile returns.
    ASSERT_TRUE(text.OpenFile("param/scene.txt"));
    EXPECT_FALSE(text.IsBorrowed());
    ASSERT_EQ(text.GetLength(), 64) << "rounded up to 32";
    EXPECT_EQ(std::string(text.Start(), body.size()), body);
    for (int32_t i = int32_t(body.size()); i < 64; ++i)
        ASSERT_EQ(text.Start()[i], 0) << i;
    int32_t value = 0;
    ASSERT_TRUE(text.FindKey("#BLOOM"));
    EXPECT_TRUE(text.ReadInt(&value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(text.SkipSpace()) << "the padding is all separators";

    ASSERT_TRUE(text.OpenFile("param/exact.txt")) << "opening again frees the first buffer";
    EXPECT_EQ(text.GetLength(), 32);
    EXPECT_EQ(Tokens(text), std::vector<std::string>{std::string(32, 'x')});

    ASSERT_TRUE(text.OpenFile("param/empty.txt"));
    // An empty file still opens, with a length of 4 and nothing but separators in it.
    EXPECT_EQ(text.GetLength(), 4);
    EXPECT_FALSE(text.SkipSpace());

    EXPECT_FALSE(text.OpenFile("param/missing.txt"));
    EXPECT_FALSE(text.IsOpen());
    EXPECT_FALSE(text.OpenFile(nullptr));
}

} // namespace
