/*
 * Checks printf-style output into strings, builders and bounded buffers, and the reverse direction
 * of scanning and number conversion. Cases centre on the limits: where a string changes its
 * storage mode, where long output is cut, and what remains after an error. Formatting is also run
 * from two threads at once, because the calls use a buffer that belongs to the thread. The bounded
 * functions share one small buffer, so each check sees what the previous call left behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Format.h"
#include "engine/core/String.h"
#include "engine/core/StringBuilder.h"
#include "support/engine/StringText.h"

namespace {

// Gives FormatV a real va_list, which only a variadic function can create. The list stays open
// until the result is built and is then closed.
String FormatThroughList(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    String result = String::FormatV(format, args);
    va_end(args);
    return result;
}

TEST(StringFormat, FormatsIntoAnOwnedStringInlineUpToThreeBytes)
{
    // Holding the results by value keeps all of them alive together, so a result that pointed into
    // a reused buffer would show a later case's text. Three bytes, as in 007, are still inline;
    // the four of BEEF are shared.
    struct Case {
        String result;
        const char* expected;
        uint32_t mode;
    } cases[] = {
        {String::Format("%s", ""), "", String::Inline},
        {String::Format("%d", 7), "7", String::Inline},
        {String::Format("%03d", 7), "007", String::Inline},
        {String::Format("%04X", 0xBEEFu), "BEEF", String::Shared},
        {String::Format("%s/%s.%u", "dir", "file", 12u), "dir/file.12", String::Shared},
        {String::Format("%.3f|%-4s|%+d", 1.5, "ab", 3), "1.500|ab  |+3", String::Shared},
        {String::Format("%lld", -1234567890123ll), "-1234567890123", String::Shared},
        {FormatThroughList("%c%c", 'o', 'k'), "ok", String::Inline},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.result), c.expected);
        EXPECT_EQ(c.result.GetMode(), c.mode) << c.expected;
    }

    // The result does not share the thread's buffer: the next call leaves it alone.
    const String first = String::Format("first %s", "result");
    const String second = String::Format("second %d", 2);
    EXPECT_EQ(Text(first), "first result");
    EXPECT_EQ(Text(second), "second 2");
}

TEST(StringFormat, CutsLongOutputAndGivesEmptyOnError)
{
    std::string big(40000, 'x');
    // A repeating alphabet instead of a single letter makes a shifted or repeated piece visible in
    // the comparison.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char('a' + i % 26);
    const String cut = String::Format("%s", big.c_str());
    // The limit is 32767 characters of text; the remaining 7233 are dropped without turning the
    // result into an error.
    EXPECT_EQ(cut.Length(), 32767u);
    EXPECT_EQ(Text(cut), big.substr(0, 32767));

    // A wide character that the C locale cannot encode is a formatting error.
    const String failed = String::Format("ok %ls", L"\u00E9");
    // The part before the failing conversion is discarded too, so the caller does not receive a
    // partial text.
    EXPECT_TRUE(failed.IsEmpty());
}

TEST(StringFormat, ThreadsFormatIndependently)
{
    // The workers only count mismatches in an atomic, and the single expectation runs after both
    // have been joined.
    std::atomic<int> mismatches{0};
    auto work = [&](int id) {
        for (int i = 0; i < 2000; ++i) {
            // The two ids give different words and numbers, so text leaking from one thread into
            // the other would not match.
            const String s = String::Format("thread %d item %d %s", id, i, id == 1 ? "one" : "two");
            const std::string expected =
                "thread " + std::to_string(id) + " item " + std::to_string(i) + (id == 1 ? " one" : " two");
            if (Text(s) != expected)
                ++mismatches;
        }
    };
    std::thread a(work, 1);
    std::thread b(work, 2);
    a.join();
    b.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(StringBuilder, FormatIndentsThenAppendsUpToTheFirstZero)
{
    StringBuilder b;
    b.indent = 2;
    b.Format("%d", 7);
    EXPECT_STREQ(b.data, "  7");
    b.indent = 0;
    b.Format("%s-%c-%s", "a", 0, "b");
    // The zero from %c ends the appended text although formatting continued past it, so the last
    // hyphen and the b are lost. Length follows the visible text: 3 + 2 = 5.
    EXPECT_STREQ(b.data, "  7a-");
    EXPECT_EQ(b.length, 5u);
}

TEST(StrScanf, ReturnsFieldsAssignedOrMinusOneAtEndOfInput)
{
    float a = 0, b = 0;
    EXPECT_EQ(StrScanf("1.5:2.25", "%f:%f", &a, &b), 2);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, 2.25f);

    // The width 15 in the formats leaves the sixteenth byte for the terminator.
    char word[16];
    int x = 0, y = 0;
    EXPECT_EQ(StrScanf("name 3 -4", "%15s %d %d", word, &x, &y), 3);
    EXPECT_STREQ(word, "name");
    EXPECT_EQ(y, -4);
    // A mismatch after the first field gives the number of fields already stored, while empty
    // input gives -1 rather than 0.
    EXPECT_EQ(StrScanf("name x", "%15s %d", word, &x), 1);
    EXPECT_EQ(StrScanf("", "%d", &x), -1);
}

TEST(StrToNumber, ReadsTheFirstWordAfterWhiteSpace)
{
    // The integer and floating readings can differ for one text: 12e1 is 12 as an integer but 120
    // as a double, and 0x10 is 0 against 16. A sign separated from its digits by a space gives 0,
    // because the word ends at that space.
    struct Case {
        const char* text;
        int32_t asInt;
        double asDouble;
    } cases[] = {
        {"42", 42, 42},          {"  \t-7 9", -7, -7},     {"3.75abc", 3, 3.75}, {"abc", 0, 0},
        {"", 0, 0},              {"\n+12e1", 12, 120},     {"- 5", 0, 0},        {"0x10", 0, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(StrToDouble(c.text), c.asDouble) << c.text;
    }
    EXPECT_EQ(String(" 99 ").ToInt(), 99);
    EXPECT_EQ(String("2.5").ToDouble(), 2.5);

    // Only the first 256 bytes of the word are converted.
    const std::string longNumber = "1" + std::string(300, '0');
    // The one and 255 zeros make up the 256 bytes, hence 1e255 and not 1e300.
    EXPECT_EQ(StrToDouble(longNumber.c_str()), 1e255);
}

TEST(BoundedText, EmptiesTheBufferInsteadOfOverrunningIt)
{
    // Eight bytes hold seven characters and a terminator, so 1234567 just fits and one more digit
    // does not.
    char buffer[8];
    EXPECT_EQ(sprintf_s(buffer, sizeof buffer, "%s", "1234567"), 7);
    EXPECT_STREQ(buffer, "1234567");
    EXPECT_EQ(sprintf_s(buffer, sizeof buffer, "%s", "12345678"), -1);
    EXPECT_STREQ(buffer, "");

    EXPECT_EQ(strcpy_s(buffer, sizeof buffer, "abc"), 0);
    EXPECT_EQ(strcat_s(buffer, sizeof buffer, "defg"), 0);
    EXPECT_STREQ(buffer, "abcdefg");
    // The buffer already holds seven characters. The failed append also erases them, so callers
    // cannot rely on the old text after an error.
    EXPECT_EQ(strcat_s(buffer, sizeof buffer, "h"), 34);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(strcpy_s(buffer, sizeof buffer, "too long!"), 34);
    EXPECT_STREQ(buffer, "");

    // Wraps the va_list function so that it can be called with plain arguments. Unlike the calls
    // above, it keeps a truncated beginning when given kTruncate or a smaller count, though it
    // still returns -1.
    auto vs = [&](size_t count, const char* format, ...) {
        va_list args;
        va_start(args, format);
        const int r = _vsnprintf_s(buffer, sizeof buffer, count, format, args);
        va_end(args);
        return r;
    };
    EXPECT_EQ(vs(kTruncate, "%s", "truncated"), -1);
    EXPECT_STREQ(buffer, "truncat");
    EXPECT_EQ(vs(3, "%d", 12345), -1);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(vs(kTruncate, "%d", 12), 2);
    EXPECT_STREQ(buffer, "12");
}

} // namespace
