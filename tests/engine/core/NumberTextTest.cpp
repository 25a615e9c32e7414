/*
 * Checks conversions between numbers and text: byte sizes, integers in a chosen radix, several
 * layouts for doubles, and reading back with prefixes. The writers take a caller's buffer, and
 * most take a capacity that is both the room on entry and the text length on return. Small helpers
 * turn a double conversion into a string, so the tables can list inputs beside expected texts.
 * Many of the chosen values are ties, limits or numbers whose binary form differs slightly from
 * the decimal one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FormatByteSize, PicksBytesKibOrMibByMagnitude)
{
    // The unit is chosen from the byte count before rounding. Thus 1048575 is still below one MiB
    // and prints as 1024.00KiB, although the rounded figure reaches the next unit.
    struct Case {
        uint64_t bytes;
        const char* expected;
    } cases[] = {
        {0, "0"},           {1023, "1023"},          {1024, "1.00KiB"}, {1536, "1.50KiB"},
        {1048575, "1024.00KiB"}, {1048576, "1.00MiB"}, {5u << 20, "5.00MiB"},
    };
    char buffer[32];
    for (const Case& c : cases)
        EXPECT_STREQ(FormatByteSize(c.bytes, buffer, sizeof buffer), c.expected);
    // The text 1.00KiB has seven characters and needs an eighth byte for the terminator.
    EXPECT_STREQ(FormatByteSize(1024, buffer, 7), "") << "a buffer without room for the text comes back empty";
}

TEST(IntToText, WritesSignAndUpperCaseDigitsInAnyRadix)
{
    struct Case {
        int64_t value;
        uint32_t radix;
        const char* expected;
    } cases[] = {
        {-255, 16, "-FF"}, {0, 10, "0"},   {255, 2, "11111111"}, {35, 36, "Z"}, {-36, 36, "-10"},
        {INT64_MIN, 10, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        char buffer[80];
        // Set anew for every case because the call replaces it with the text length, without the
        // terminator.
        uint32_t capacity = sizeof buffer;
        ASSERT_TRUE(IntToText(c.value, c.radix, buffer, capacity)) << c.expected;
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(capacity, strlen(c.expected));
    }

    // The magnitude of INT64_MIN is 2 to the power 63, a one and 63 zeros, which does not fit
    // int64_t. Negating the value before taking digits would overflow.
    const std::string minBinary = "-1" + std::string(63, '0');
    char wide[80];
    uint32_t wideCapacity = sizeof wide;
    EXPECT_TRUE(IntToText(INT64_MIN, 2, wide, wideCapacity));
    EXPECT_EQ(std::string(wide), minBinary);

    // Nine bytes are exactly enough for eight hex digits and the terminator.
    char buffer[9];
    uint32_t capacity = sizeof buffer;
    EXPECT_TRUE(UIntToText(0xFFFFFFFFull, 16, buffer, capacity));
    EXPECT_STREQ(buffer, "FFFFFFFF");

    // Without room for the terminator nothing is written, but the length comes back.
    memset(buffer, 'z', sizeof buffer);
    // The text -FF has three characters and would need four bytes.
    capacity = 3;
    EXPECT_FALSE(IntToText(-255, 16, buffer, capacity));
    EXPECT_EQ(capacity, 3u);
    EXPECT_EQ(buffer[0], 'z');

    // Restored because the failed call above left 3 in it; the two calls below should fail for
    // their radix, outside 2 to 36, and not for lack of room.
    capacity = sizeof buffer;
    EXPECT_FALSE(UIntToText(5, 1, buffer, capacity));
    EXPECT_FALSE(IntToText(-5, 37, buffer, capacity));
}

// A failed conversion becomes a visible marker text, so it shows up as a mismatch in the table
// instead of comparing an unfilled buffer.
std::string Exp(double v, int d)
{
    char b[64];
    uint32_t c = sizeof b;
    return DoubleToTextExp(v, d, b, c) ? b : "<fail>";
}

std::string Fixed(double v, int d)
{
    // Larger than in the other helpers because the fixed form writes out all the integer digits,
    // up to 309 for the largest doubles.
    char b[400];
    uint32_t c = sizeof b;
    return DoubleToTextFixed(v, d, b, c) ? b : "<fail>";
}

std::string Short(double v, int mode, int count)
{
    char b[64];
    uint32_t c = sizeof b;
    return DoubleToTextShort(v, mode, count, b, c) ? b : "<fail>";
}

TEST(DoubleToText, ExponentAndFixedFormsRoundCorrectly)
{
    // Rounding uses the exact binary value, and only a true tie goes to the even digit: 2.5 gives
    // 2 and 0.125 gives 0.12. Asking for 25 places of 0.1 shows the digits actually stored. Zero
    // drops its sign and has no exponent even in the exponent form.
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {Exp(1234.5678, 2), "1.23e+03"},
        {Exp(-0.000123, 1), "-1.2e-04"},
        {Exp(2.5, 0), "2e+00"}, // exact tie goes to even
        {Exp(1e100, 0), "1e+100"},
        {Exp(9.99, 1), "1.0e+01"},
        {Exp(0, 3), "0.000"},
        {Exp(-0.0, 0), "0"},
        {Exp(kInf, 2), "Infinity"},
        {Exp(-kInf, 2), "-Infinity"},
        {Exp(kNaN, 2), "NaN"},
        {Fixed(0.5, 2), "0.50"},
        {Fixed(123.456, 1), "123.5"},
        {Fixed(0.125, 2), "0.12"},
        {Fixed(-2.5, 0), "-2"},
        {Fixed(0, 2), "0.00"},
        {Fixed(1e21, 0), "1000000000000000000000"},
        {Fixed(0.1, 25), "0.1000000000000000055511151"},
        {Fixed(-kInf, 1), "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(DoubleToText, ShortFormChoosesLayoutByExponent)
{
    // Mode 0 gives the shortest digits, mode 2 limits the significant digits, and mode 3 counts
    // places after the point, where -2 rounds 12345 to hundreds. The layout depends on the digit
    // count too: 1e6 has one digit and becomes 1e+06, while 1234567 stays plain. No zero is
    // written before a leading point.
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {Short(0.1, 0, 0), ".1"},
        {Short(123.0, 0, 0), "123"},
        {Short(-1.5, 0, 0), "-1.5"},
        {Short(0.001, 0, 0), ".001"},
        {Short(0.0001, 0, 0), ".0001"},
        {Short(0.00001, 0, 0), "1e-05"},
        {Short(1e5, 0, 0), "100000"},
        {Short(1e6, 0, 0), "1e+06"},
        {Short(1234567.0, 0, 0), "1234567"},
        {Short(1.5e300, 0, 0), "1.5e+300"},
        {Short(0, 0, 0), "0"},
        {Short(-0.0, 2, 3), "0"},
        {Short(kNaN, 0, 0), "NaN"},
        {Short(-kInf, 0, 0), "-Infinity"},
        {Short(3.14159, 2, 3), "3.14"},
        {Short(9.99, 2, 2), "10"},
        {Short(0.1, 2, 20), ".10000000000000000555"},
        {Short(0.1, 4, 20), ".1"}, // the shortest form wins when it is shorter
        {Short(3.14159, 3, 2), "3.14"},
        {Short(12345.0, 3, -2), "12300"},
        {Short(0.001, 3, 2), "0"},
        {Short(0.005, 3, 2), ".01"}, // 0.005 lies just above the tie as a double
        {Short(2.5, 3, 0), "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(TextToNumber, ReadsHexAndOctalPrefixesElseDecimal)
{
    // Reading stops at the first character that does not fit: 0178 is octal 17, so 15, with the 8
    // left over. In 08 no octal digit follows the zero, so the text is read as decimal 8. A prefix
    // without digits gives 0.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"  0x1F", 31},  {"0XfFg", 255}, {"017", 15}, {"0178", 15}, {"0.5", 0.5}, {"42", 42},
        {"\t-3.5", -3.5}, {"08", 8},      {"0x", 0},   {"", 0},      {"0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToNumber(c.text), c.expected) << c.text;
}

} // namespace
