#include "engine/core/UnicodeHelper.h"

#include <algorithm>
#include <iterator>

namespace {

// Characters that may not begin a line: closing brackets and quotes, sentence and clause punctuation,
// small kana, iteration marks and the long-vowel mark. Sorted for binary search.
constexpr uint16_t kNoLineStart[] = {
    0x0020, 0x0021, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x00BB, 0x2010,
    0x2013, 0x2019, 0x201D, 0x203C, 0x2047, 0x2048, 0x2049, 0x3001, 0x3002, 0x3005,
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301C, 0x301F,
    0x303B, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
    0x308E, 0x3095, 0x3096, 0x30A0, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
    0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE,
    0x31F0, 0x31F1, 0x31F2, 0x31F3, 0x31F4, 0x31F5, 0x31F6, 0x31F7, 0x31F8, 0x31F9,
    0x31FA, 0x31FB, 0x31FC, 0x31FD, 0x31FE, 0x31FF, 0xFF5D, 0xFF60,
};

// Characters that may not end a line: opening brackets and quotes.
constexpr uint16_t kNoLineEnd[] = {
    0x005B, 0x00AB, 0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014,
    0x3016, 0x3018, 0x301D, 0xFF5B, 0xFF5F,
};

// Characters that stay together when they meet: digits, the two-dot and three-dot leaders and the
// vertical kana repeat marks.
constexpr uint16_t kInseparable[] = {
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039,
    0x2025, 0x2026, 0x3033, 0x3034, 0x3035,
};

static_assert(std::size(kNoLineStart) == 78 && std::size(kNoLineEnd) == 15 && std::size(kInseparable) == 15);

template <size_t N>
bool Contains(const uint16_t (&list)[N], uint16_t c)
{
    return std::binary_search(list, list + N, c);
}

} // namespace

bool UnicodeHelper::IsWhitespace(uint16_t c)
{
    uint16_t attributes = Attributes(c);
    uint32_t category = attributes & 0x1F;
    bool separator = category == kCatZs || category == kCatZl || category == kCatZp;
    if (separator && (attributes & kNoBreak) == 0)
        return true;
    // The C0 layout controls and the information separators count as white space whatever their class.
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
}

int32_t UnicodeHelper::DigitValue(uint16_t c, uint32_t radix)
{
    if (radix > 36)
        return -1;
    uint32_t category = Category(c);
    if (category != kCatLu && category != kCatLl && category != kCatNd)
        return -1;
    int32_t value = NumericValue(c);
    return value >= 0 && uint32_t(value) < radix ? value : -1;
}

bool UnicodeHelper::CanBreakBetween(uint16_t previous, uint16_t next)
{
    if (Contains(kNoLineStart, next) || Contains(kNoLineEnd, previous))
        return false;
    return !(Contains(kInseparable, previous) && Contains(kInseparable, next));
}

#include "engine/core/UnicodeTables.inc"
