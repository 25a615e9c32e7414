/*
 * Small helpers that keep no state of their own, though the weighted pick advances the shared
 * GameRandSeed and so shifts later draws from it. The two text routines walk the bytes by the same
 * pairing rule, so an index below the count reaches a character.
 */
#include "game2/dynamics/DynSmallUtilities.h"

#include <cmath>

#include "game2/system/util/GameRandom.h"
#include "game2/system/world/GeometricTests.h"

namespace {

bool IsLeadByte(uint8_t b)
{
    return (b >= 129 && b <= 159) || (b >= 224 && b <= 252);
}

// Widened to 64 bits so that four large weights can be summed without overflow.
int64_t NonNegative(int32_t w)
{
    return w > 0 ? w : 0;
}

} // namespace

int32_t PickWeighted4(int32_t w0, int32_t w1, int32_t w2, int32_t w3)
{
    const int64_t a = NonNegative(w0);
    const int64_t b = a + NonNegative(w1);
    const int64_t c = b + NonNegative(w2);
    const int64_t total = c + NonNegative(w3);
    GameRandSeed = GameRandSeed * 1566083941u + 2531011u;
    // The draw includes total itself: weights 1, 1, 1, 1 give n from 0 to 4, and both 3 and 4 pick
    // 3.
    const int64_t n = (int64_t(GameRandSeed >> 16) * (total + 1)) >> 16;
    if (n < a)
        return 0;
    if (n < b)
        return 1;
    if (n < c && w2 > 0)
        return 2;
    // Reached with w3 at 0 when n equals total: weights 1, 1, 0, 0 and n = 2 give 0.
    return w3 > 0 ? 3 : 0;
}

float FloatRemainder(float a, float b)
{
    // The result keeps the sign of a: -7.5 and 2 give -1.5. A b of 0 gives NaN.
    return a - std::trunc(a / b) * b;
}

bool IsOffScreen(const Vec4& point, float marginX, float marginY)
{
    const float width = float(GetVirtualScreenWidth());
    return point.x < marginX || point.x > width - marginX || point.y < marginY ||
           point.y > float(kVirtualScreenHeight) - marginY;
}

bool ClampToScreen(Vec4& point, float marginX, float marginY)
{
    const float width = float(GetVirtualScreenWidth());
    const Vec4 before = point;
    if (point.x < marginX)
        point.x = marginX;
    else if (point.x > width - marginX)
        point.x = width - marginX;
    if (point.y < marginY)
        point.y = marginY;
    else if (point.y > float(kVirtualScreenHeight) - marginY)
        point.y = float(kVirtualScreenHeight) - marginY;
    return point.x != before.x || point.y != before.y;
}

uint16_t NthSjisChar(const char* text, int32_t n)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    if (p == nullptr || n < 0)
        return 0;
    for (int32_t i = 0; *p != 0; ++i) {
        // Testing p[1] keeps the step of two from jumping over the terminator.
        const bool pair = IsLeadByte(*p) && p[1] != 0;
        if (i == n)
            return pair ? uint16_t(p[0] << 8 | p[1]) : p[0];
        p += pair ? 2 : 1;
    }
    return 0;
}

int32_t CountSjisChars(const char* text)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    int32_t count = 0;
    while (p != nullptr && *p != 0) {
        p += IsLeadByte(*p) && p[1] != 0 ? 2 : 1;
        ++count;
    }
    return count;
}
