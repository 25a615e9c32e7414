/*
 * Checks a printf-like formatter that writes UTF-16 text into a buffer of limited size. It returns
 * the length without the terminator, or -1 when the text does not fit or the format is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "mw/ut/WideFormat.h"

namespace {

using mw::ut::FormatWide;

// FormatWide takes a va_list, so this turns the tests' plain arguments into one and ends it before
// returning.
int32_t Format(char16_t* buffer, uint32_t size, const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int32_t result = FormatWide(buffer, size, format, args);
    va_end(args);
    return result;
}

TEST(WideFormat, ConversionsFormatAsTheByteFormatterDoes)
{
    char16_t buffer[128];
    const std::u16string expected = u"n=-42|   ab|xy  |Z|ff|3.14|007|%|q|12345678901|\u3042";
    // Here %s takes a byte string and %ls a UTF-16 one. The star takes its width from the
    // arguments, so 3 and 7 give 007.
    const int32_t length = Format(buffer, 128, u"n=%d|%5s|%-4ls|%c|%x|%.2f|%0*d|%%|%lc|%lld|%ls", -42, "ab", u"xy",
                                  'Z', 255u, 3.14159, 3, 7, int(u'q'), 12345678901LL, u"\u3042");
    EXPECT_EQ(std::u16string(buffer), expected);
    EXPECT_EQ(length, int32_t(expected.size()));
}

TEST(WideFormat, ATextThatDoesNotFitGivesMinusOneAndStaysTerminated)
{
    // Room for seven characters and the terminator.
    char16_t buffer[8];
    EXPECT_EQ(Format(buffer, 8, u"%s", "1234567"), 7);
    EXPECT_EQ(std::u16string(buffer), u"1234567");
    EXPECT_EQ(Format(buffer, 8, u"12345678"), -1);
    EXPECT_EQ(std::u16string(buffer), u"1234567");
    EXPECT_EQ(Format(buffer, 8, u"%s", "12345678"), -1);
    EXPECT_EQ(Format(buffer, 8, u"%ls", u"12345678"), -1);
    EXPECT_EQ(Format(buffer, 8, u"ab%8d", 1), -1);
    EXPECT_EQ(std::u16string(buffer), u"ab");
    // A number too long for the room left is dropped whole.
    EXPECT_EQ(Format(buffer, 8, u"abc%d", 123456), -1);
    EXPECT_EQ(std::u16string(buffer), u"abc");
}

TEST(WideFormat, RefusesWritingCountsAndUnknownOrCutConversions)
{
    char16_t buffer[16];
    // The address is passed to each format, so a %n that was obeyed would overwrite the 0.
    int count = 0;
    for (const char16_t* format : {u"ab%n", u"ab%k", u"ab%", u"ab%5"})
        EXPECT_EQ(Format(buffer, 16, format, &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Format(buffer, 0, u"x"), -1);
}

} // namespace
