/*
 * Formats a weight into the caller's buffer, choosing the unit by language. A size of 0 writes
 * nothing, not even the terminator.
 */
#include "game2/menu/CatWeightText.h"

#include <cstdio>

namespace {

constexpr float kPoundsPerKilogram = 2.2046f;
constexpr size_t kPoundsChars = 4;

} // namespace

void CatGramsText(int32_t grams, char* out, size_t size)
{
    if (size == 0)
        return;
    std::snprintf(out, size, "%d", grams);
}

void CatPoundsText(int32_t grams, char* out, size_t size)
{
    if (size == 0)
        return;
    char wide[64];
    float pounds = static_cast<float>(grams) * kPoundsPerKilogram / 1000.0f;
    std::snprintf(wide, sizeof wide, "%3f", static_cast<double>(pounds));
    // Cutting does not round: 11000 g is 24.2506 pounds and reads "24.2". The size test above
    // keeps size - 1 from wrapping around.
    size_t keep = kPoundsChars < size - 1 ? kPoundsChars : size - 1;
    size_t i = 0;
    for (; i < keep && wide[i] != '\0'; ++i)
        out[i] = wide[i];
    out[i] = '\0';
}

void CatWeightText(int32_t grams, int32_t language, char* out, size_t size)
{
    if (language == kCatPoundsLanguage)
        CatPoundsText(grams, out, size);
    else
        CatGramsText(grams, out, size);
}
