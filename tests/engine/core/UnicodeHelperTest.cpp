#include <gtest/gtest.h>

#include <vector>

#include "engine/core/String.h"
#include "engine/core/UnicodeHelper.h"

namespace {

struct CaseCase {
    uint16_t c;
    uint16_t lower;
    uint16_t upper;
};

TEST(UnicodeHelper, MapsCaseByRecordOffsets)
{
    const CaseCase cases[] = {
        {0x0041, 0x0061, 0x0041}, {0x0061, 0x0061, 0x0041}, {0x00C0, 0x00E0, 0x00C0},
        {0x00E0, 0x00E0, 0x00C0}, {0x0130, 0x0069, 0x0130}, // dotted capital I folds to plain i (-199)
        {0x0131, 0x0131, 0x0049}, {0x01C5, 0x01C6, 0x01C4}, // title-case DZ with caron maps both ways
        {0x03A3, 0x03C3, 0x03A3}, {0x03C2, 0x03C2, 0x03A3}, {0x0410, 0x0430, 0x0410},
        {0xFF21, 0xFF41, 0xFF21}, {0xFF41, 0xFF41, 0xFF21}, {0x0030, 0x0030, 0x0030},
        {0x4E00, 0x4E00, 0x4E00}, // inside a range of the database
        {0xFFFE, 0xFFFE, 0xFFFE}, {0xFFFF, 0xFFFF, 0xFFFF}, // past the database's last line
    };
    for (const CaseCase& k : cases) {
        EXPECT_EQ(UnicodeHelper::ToLower(k.c), k.lower) << std::hex << k.c;
        EXPECT_EQ(UnicodeHelper::ToUpper(k.c), k.upper) << std::hex << k.c;
    }
}

TEST(UnicodeHelper, TablesDescribeTheCharacterSetOfVersionFive)
{
    // The last ideograph of the unified block that version 5.0 had, and the first one that came after.
    EXPECT_EQ(UnicodeHelper::Category(0x9FBB), kCatLo);
    EXPECT_EQ(UnicodeHelper::Category(0x9FBC), kCatCn);
    EXPECT_EQ(UnicodeHelper::Category(0x4DB5), kCatLo);
    EXPECT_EQ(UnicodeHelper::Category(0x4DB6), kCatCn);
    EXPECT_EQ(UnicodeHelper::Category(0xAC00), kCatLo);
    EXPECT_EQ(UnicodeHelper::Category(0xD7A3), kCatLo);
    EXPECT_EQ(UnicodeHelper::Category(0xD800), kCatCs);
    EXPECT_EQ(UnicodeHelper::Category(0xE000), kCatCo);
    EXPECT_EQ(UnicodeHelper::Category(0x1E9E), kCatCn); // capital sharp s is later
    EXPECT_EQ(UnicodeHelper::Category(0x20AC), kCatSc);
    // Case pairs whose partner was only added later have no mapping.
    EXPECT_EQ(UnicodeHelper::ToUpper(0x0250), 0x0250);
    EXPECT_EQ(UnicodeHelper::ToUpper(0x10D0), 0x10D0);
    EXPECT_EQ(UnicodeHelper::ToLower(0x13A0), 0x13A0);
    EXPECT_EQ(UnicodeHelper::ToUpper(0x1D7D), 0x2C63); // both were there
}

TEST(UnicodeHelper, WhitespaceIsSeparatorsWithoutNoBreakAndTheLayoutControls)
{
    std::vector<uint16_t> expected;
    for (uint16_t c = 0x09; c <= 0x0D; ++c)
        expected.push_back(c);
    for (uint16_t c = 0x1C; c <= 0x20; ++c)
        expected.push_back(c);
    expected.push_back(0x1680);
    // U+180E is not here: the database this build reads classes it as a format character (Cf), as
    // every database since 6.3 does; version 5.0 had it as a space separator.
    for (uint16_t c = 0x2000; c <= 0x200A; ++c) {
        if (c != 0x2007)
            expected.push_back(c);
    }
    for (uint16_t c : {0x2028, 0x2029, 0x205F, 0x3000})
        expected.push_back(c);

    std::vector<uint16_t> found;
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        if (UnicodeHelper::IsWhitespace(uint16_t(c)))
            found.push_back(uint16_t(c));
    }
    EXPECT_EQ(found, expected);

    // The no-break spaces are separators with the noBreak flag.
    for (uint16_t c : {0x00A0, 0x2007, 0x202F}) {
        EXPECT_EQ(UnicodeHelper::Category(c), kCatZs) << std::hex << c;
        EXPECT_NE(UnicodeHelper::Attributes(c) & UnicodeHelper::kNoBreak, 0) << std::hex << c;
    }
    EXPECT_EQ(UnicodeHelper::Category(0x180E), kCatCf);
}

struct DigitCase {
    uint16_t c;
    uint32_t radix;
    int32_t value;
};

TEST(UnicodeHelper, DigitValueTakesLettersAndDigitsBelowTheRadix)
{
    const DigitCase cases[] = {
        {'A', 16, 10},     {'f', 16, 15},     {'G', 16, -1},    {'z', 36, 35},    {'Z', 35, -1},
        {0xFF21, 16, 10},  {0xFF5A, 36, 35},  {'7', 8, 7},      {'8', 8, -1},     {'0', 2, 0},
        {0x0661, 10, 1},   {0x0669, 10, 9},   {0x0966, 10, 0},  {0xFF19, 10, 9},  // digits of other scripts
        {'A', 37, -1},     {'0', 37, -1},     {'5', 0, -1},
        {0x00B2, 10, -1},  {0x2160, 10, -1},  {0x00BD, 10, -1}, // numbers that are not digits (No, Nl)
        {0x00C0, 36, -1},  {'-', 10, -1},
    };
    for (const DigitCase& k : cases) {
        EXPECT_EQ(UnicodeHelper::DigitValue(k.c, k.radix), k.value)
            << std::hex << k.c << std::dec << " radix " << k.radix;
    }
}

TEST(UnicodeHelper, NumericValueKeepsWholeNumbersAndMarksFractions)
{
    const std::pair<uint16_t, int32_t> cases[] = {
        {0x00BD, -2}, {0x00B2, 2}, {0x2160, 1}, {0x216F, 1000}, {0x2182, 10000}, {'9', 9},
        {'a', 10}, {'Z', 35}, {0xFF41, 10}, {0x0BF2, 1000}, {' ', -1}, {0x00C0, -1},
    };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(UnicodeHelper::NumericValue(c), value) << std::hex << c;
}

TEST(UnicodeHelper, BytesAreWidenedBySignExtension)
{
    EXPECT_EQ(UnicodeHelper::FromByte('A'), 0x0041);
    EXPECT_EQ(UnicodeHelper::FromByte(char(0xC3)), 0xFFC3);
    for (uint32_t b = 0x80; b <= 0xFF; ++b) {
        uint16_t c = UnicodeHelper::FromByte(char(b));
        EXPECT_FALSE(UnicodeHelper::IsWhitespace(c)) << b;
        EXPECT_EQ(UnicodeHelper::ToLower(c), c) << b;
        EXPECT_EQ(UnicodeHelper::ToUpper(c), c) << b;
    }
    // Halfwidth katakana and Hangul: most high bytes read as letters.
    EXPECT_TRUE(UnicodeHelper::IsLetter(UnicodeHelper::FromByte(char(0xB1))));
    // So the UTF-8 forms of capital and small e with acute stay different under a case-insensitive compare.
    EXPECT_NE(StrCompareNoCase("\xC3\x89", "\xC3\xA9"), 0);
    EXPECT_EQ(StrCompareNoCase("\xC3\xA9X", "\xC3\xA9x"), 0);
}

TEST(UnicodeHelper, ClassTestsAndFlags)
{
    EXPECT_TRUE(UnicodeHelper::IsLetter('q'));
    EXPECT_TRUE(UnicodeHelper::IsLetter(0x01C5)); // Lt
    EXPECT_TRUE(UnicodeHelper::IsLetter(0x02B0)); // Lm
    EXPECT_TRUE(UnicodeHelper::IsLetter(0x4E00)); // Lo
    EXPECT_FALSE(UnicodeHelper::IsLetter(0x0300)); // Mn
    EXPECT_TRUE(UnicodeHelper::IsDigit(0x0660));
    EXPECT_FALSE(UnicodeHelper::IsDigit(0x00B2));
    EXPECT_TRUE(UnicodeHelper::IsLetterOrDigit('5'));
    EXPECT_FALSE(UnicodeHelper::IsLetterOrDigit('_'));
    EXPECT_EQ(UnicodeHelper::Category(0x0028), kCatPs);
    EXPECT_NE(UnicodeHelper::Attributes(0x0028) & UnicodeHelper::kMirrored, 0);
    EXPECT_EQ(UnicodeHelper::Attributes('A') & UnicodeHelper::kMirrored, 0);
    EXPECT_EQ(UnicodeHelper::directionality[UnicodeHelper::Record(0x05D0)], 1);  // Hebrew letter: R
    EXPECT_EQ(UnicodeHelper::directionality[UnicodeHelper::Record(0x0627)], 2);  // Arabic letter: AL
    EXPECT_EQ(UnicodeHelper::directionality[UnicodeHelper::Record('1')], 3);     // EN
}

struct BreakCase {
    uint16_t previous;
    uint16_t next;
    bool canBreak;
};

TEST(UnicodeHelper, CanBreakBetweenKeepsPunctuationAndDigitsInPlace)
{
    const BreakCase cases[] = {
        {0x3042, 0x3001, false}, // ideographic comma does not begin a line
        {0x0031, 0x0032, false}, // digits stay together
        {0x0041, 0x0028, true},
        {0x300C, 0x0041, false}, // corner bracket does not end a line
        {0x3042, 0x3044, true},
        {0x0041, 0x0020, false}, {0x0041, 0x31F0, false}, {0x0041, 0x31FF, false}, {0x0041, 0x3200, true},
        {0x0041, 0xFF60, false}, {0xFF5F, 0x0041, false}, {0x005B, 0x005B, false},
        {0x2026, 0x2026, false}, {0x0039, 0x2025, false}, {0x0039, 0x0041, true}, {0x3035, 0x3033, false},
        {0xFFFF, 0x0000, true},
    };
    for (const BreakCase& k : cases) {
        EXPECT_EQ(UnicodeHelper::CanBreakBetween(k.previous, k.next), k.canBreak)
            << std::hex << k.previous << " " << k.next;
    }
}

} // namespace
