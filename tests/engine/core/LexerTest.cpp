/*
 * Drives the lexer over short source texts and checks the value read, the errors reported and the
 * character left current afterwards. A derived class stores the error messages, which lets a test
 * see both the message and the value returned despite it. The last check matters as much as the
 * value, because the next read starts from that character. Line, column and captured text are
 * verified along the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Lexer.h"
#include "engine/files/MemoryStream.h"

namespace {

// Records every error; scanning ends at each one, so a handler that just returns is enough.
class RecordingLexer : public Lexer {
public:
    std::vector<std::string> errors;

    // The length is passed explicitly, so the source is not measured by looking for a terminator.
    // SetText runs in the constructor body, when the error list already exists and a call to
    // OnError would reach this class.
    explicit RecordingLexer(const std::string& source) { SetText(String(source.data(), uint32_t(source.size()))); }

protected:
    void OnError(const char* message) override { errors.push_back(message); }
};

// Copies by length, so a zero byte inside the value would show up in a comparison instead of
// ending it.
std::string StringBytes(const String& s)
{
    return std::string(s.CStr(), s.Length());
}

} // namespace

TEST(Lexer, ResetReadsTheFirstCharacter)
{
    RecordingLexer lexer("ab");
    EXPECT_EQ(lexer.current, 'a');
    EXPECT_EQ(lexer.column, 1);
    EXPECT_EQ(lexer.line, 1);
    EXPECT_EQ(*lexer.CurrentPointer(), 'a');
    RecordingLexer empty("");
    // At the end of the text the current character is -1.
    EXPECT_EQ(empty.current, -1);
}

TEST(Lexer, StreamTextIsScannedFromItsPosition)
{
    RefPtr<File> stream(new MemoryStream(String("skip\"text\"")));
    // Moves past the four letters of skip, so the opening quote becomes the first character the
    // lexer sees.
    stream->Seek(4, SeekStart);
    RecordingLexer lexer("");
    EXPECT_TRUE(lexer.SetTextFromStream(stream));
    EXPECT_EQ(StringBytes(lexer.ReadString('"', false)), "text");
}

TEST(Lexer, StringEscapesGiveTheirBytes)
{
    struct Case {
        std::string source;
        std::string value;
        std::vector<std::string> errors;
    };
    // Hex escapes want two digits and octal escapes three; with fewer, the error is reported and
    // the digits found still give a byte. Thus \12 yields 10, a line feed, plus an error. An
    // unknown escape such as \q yields the letter itself. A byte 0xFF ends the string as the end
    // of the text does, and a lone opening quote at the end reports nothing.
    const Case cases[] = {
        {R"("\x41")", "A", {}},
        {R"("\101\060")", "A0", {}},
        {R"("a\tb\n\\\"\'\q")", "a\tb\n\\\"'q", {}},
        {R"("\a\b\f\r\v")", "\a\b\f\r\v", {}},
        {R"("\12")", "\n", {"invalid octal number"}},
        {R"("\xg")", "g", {"invalid hexal number"}},
        {R"("\x4")", "\x04", {"invalid hexal number"}},
        {"\"", "", {}},
        {"\"abc", "abc", {"unclosed string sequence"}},
        {"\"ab\ncd\"", "ab", {"unclosed string sequence"}},
        {"\"ab\\", "ab", {"invalid escape", "unclosed string sequence"}},
        {"\"ab\xFF\"", "ab", {"unclosed string sequence"}},
    };
    for (const Case& c : cases) {
        RecordingLexer lexer(c.source);
        EXPECT_EQ(StringBytes(lexer.ReadString('"', false)), c.value) << c.source;
        EXPECT_EQ(lexer.errors, c.errors) << c.source;
    }
}

TEST(Lexer, StringStopsAtALineFeedAndLeavesItCurrent)
{
    // A handler that returns must not be called again and again at the same line feed.
    RecordingLexer lexer("\"ab\ncd");
    lexer.ReadString('"', false);
    // The line feed is not consumed, so the following read begins there and can count the line.
    EXPECT_EQ(lexer.current, '\n');
    EXPECT_EQ(lexer.errors.size(), 1u);
}

TEST(Lexer, EscapedLineFeedContinuesTheStringOnTheNextLine)
{
    RecordingLexer lexer("\"a\\\nb\" x");
    // A backslash before the line feed makes it part of the value and moves the line count on, in
    // contrast to the bare line feed, which ends the string.
    EXPECT_EQ(StringBytes(lexer.ReadString('"', false)), "a\nb");
    EXPECT_EQ(lexer.line, 2);
    EXPECT_EQ(lexer.current, ' ');
}

TEST(Lexer, CharacterLiteralsTakeDecimalEscapes)
{
    struct Case {
        std::string source;
        int32_t value;
        std::vector<std::string> errors;
    };
    // Digits after the backslash are decimal here, not octal as in strings: \65 is 65. A value of
    // 200 is reported and wraps to 200 - 256 = -56. There is no hex form, so \x is just the letter
    // x. With extra characters before the closing quote, the first one is returned.
    const Case cases[] = {
        {"'a'", 'a', {}},
        {"'\\n'", '\n', {}},
        {"'\\65'", 65, {}},
        {"'\\127'", 127, {}},
        {"'\\200'", -56, {"escape sequence too large"}},
        {"'\\x'", 'x', {}},
        {"'ab'", 'a', {"unclosed character sequence"}},
        {"'a", 'a', {"unclosed character sequence"}},
    };
    for (const Case& c : cases) {
        RecordingLexer lexer(c.source);
        EXPECT_EQ(lexer.ReadCharLiteral(false), c.value) << c.source;
        EXPECT_EQ(lexer.errors, c.errors) << c.source;
    }
}

TEST(Lexer, IdentifiersTakeLettersDigitsAndUnderscores)
{
    RecordingLexer lexer("a_b9-c");
    EXPECT_EQ(StringBytes(lexer.ReadIdentifier(false)), "a_b9");
    EXPECT_EQ(lexer.current, '-');
}

TEST(Lexer, NumbersFollowTheirFlags)
{
    struct Case {
        std::string source;
        uint32_t flags;
        double value;
        int32_t next; // the current character afterwards
    };
    // Without a flag, the character that would start that feature is left unread, as with the e of
    // 1e5 or the x after an octal zero. kInFraction treats the digits as standing after the point,
    // so 25 gives 0.25. Hex values stop at 4294967295 instead of wrapping. The same text 017 is 15
    // with the octal flag and 17 with the hex flag.
    const Case cases[] = {
        {"1.5e-3 ", Lexer::kExponent, 0.0015, ' '},
        {"42;", 0, 42, ';'},
        {"  -7 ", 0, -7, ' '},
        {"1.5.2", 0, 1.5, '.'},
        {"1.5", Lexer::kNoPoint, 1, '.'},
        {"25", Lexer::kInFraction, 0.25, -1},
        {"1e5", 0, 1, 'e'},
        {"0xFFFFFFFF", Lexer::kHexAfterZero, 4294967295.0, -1},
        {"0x1FFFFFFFF", Lexer::kHexAfterZero, 4294967295.0, -1},
        {"0x1f,", Lexer::kHexAfterZero, 31, ','},
        {"0x1f", Lexer::kOctalAfterZero, 0, 'x'},
        {"017 ", Lexer::kOctalAfterZero, 15, ' '},
        {"018", Lexer::kOctalAfterZero, 1, '8'},
        {"017", Lexer::kHexAfterZero, 17, -1},
        {"09", Lexer::kHexAfterZero, 9, -1},
    };
    for (const Case& c : cases) {
        RecordingLexer lexer(c.source);
        // The comparison allows a few units in the last place, since a value such as 0.0015 may be
        // built up in several rounded steps.
        EXPECT_DOUBLE_EQ(lexer.ReadNumber(c.flags, false), c.value) << c.source;
        EXPECT_EQ(lexer.current, c.next) << c.source;
        EXPECT_TRUE(lexer.errors.empty()) << c.source;
    }
}

TEST(Lexer, BadNumbersReportAndGiveNaN)
{
    struct Case {
        std::string source;
        uint32_t flags;
        std::string error;
    };
    // An exponent accepts a minus but not a plus sign. The last source is split into two literals
    // because a hex escape would otherwise take the 1 as a further digit.
    const Case cases[] = {
        {"1.5e+3", Lexer::kExponent, "expected exponent value"},
        {"1e", Lexer::kExponent, "expected exponent value"},
        {"0xg", Lexer::kHexAfterZero, "invalid hex value"},
        {"x1", 0, "invalid number"},
        {".5", Lexer::kNoPoint, "invalid number"},
        {"\xFF" "1", 0, "invalid number"},
    };
    for (const Case& c : cases) {
        RecordingLexer lexer(c.source);
        // NaN is unequal to itself, so it needs isnan instead of a comparison.
        EXPECT_TRUE(std::isnan(lexer.ReadNumber(c.flags, false))) << c.source;
        EXPECT_EQ(lexer.errors, std::vector<std::string>{c.error}) << c.source;
    }
}

TEST(Lexer, SkipToFindsTheFirstCandidateAndCountsLines)
{
    const char* const markers[] = {"*/", "//"};
    RecordingLexer lexer("ab\ncd// x */");
    EXPECT_EQ(lexer.SkipTo(markers, 2, false, true), 1);
    // The marker itself is not consumed or captured; the lexer stands on its first character.
    EXPECT_EQ(lexer.current, '/');
    EXPECT_EQ(lexer.line, 2);
    EXPECT_EQ(lexer.column, 3);
    EXPECT_STREQ(lexer.capture.CStr(), "ab\ncd");

    const char* const upper[] = {"END"};
    RecordingLexer folded("x end");
    // The third argument makes the search ignore case, and without it the same text gives no
    // match.
    EXPECT_EQ(folded.SkipTo(upper, 1, true, false), 0);
    EXPECT_EQ(folded.current, 'e');
    RecordingLexer exact("x end");
    EXPECT_EQ(exact.SkipTo(upper, 1, false, false), -1);
}

TEST(Lexer, SkipToMissEndsAtTheTextEnd)
{
    // The second marker matches abc and then fails at the space, so a partial match must not count
    // as a find.
    const char* const markers[] = {"zz", "abcz"};
    RecordingLexer lexer("abc z");
    EXPECT_EQ(lexer.SkipTo(markers, 2, false, false), -1);
    EXPECT_EQ(lexer.current, -1);

    // A byte above 0x7F ends the search as the end of the text would.
    RecordingLexer high("ab\x80zz");
    EXPECT_EQ(high.SkipTo(markers, 2, false, false), -1);
    // The current character keeps the byte's signed value, 0x80 as -128, so this stop can be told
    // apart from the -1 of the real end.
    EXPECT_EQ(high.current, -128);
}

TEST(Lexer, CaptureCopiesConsumedCharacters)
{
    RecordingLexer lexer("\"a\\x41\" rest");
    lexer.ReadString('"', true);
    // Capture holds the source as written, with both quotes and the undecoded escape, and stops
    // before the space that was not consumed.
    EXPECT_STREQ(lexer.capture.CStr(), "\"a\\x41\"");
}
