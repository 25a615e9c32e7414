// The small routines beside the dynamics: the weighted pick from a fixed seed, the float remainder, the
// screen bounds with margins and the characters of a code-page text, a lead byte at its end included.
#include <gtest/gtest.h>

#include "game2/dynamics/DynSmallUtilities.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/world/GeometricTests.h"

namespace {

TEST(DynSmallUtilities, PickWeighted4DrawsOnceFromTheGameGeneratorAndFallsBackToZero)
{
    struct Case {
        uint32_t seed;
        int32_t w[4];
        int32_t pick;
    };
    // The draws: seed 0x12345678 gives n = 92 of 0..100, 0x9abcdef0 gives 42; with weights 1, 1, 0, 0
    // seed 0x12345678 draws n = 2, the top of the range, which no weight covers.
    const Case cases[] = {
        {0x12345678u, {10, 20, 30, 40}, 3}, {0x9abcdef0u, {10, 20, 30, 40}, 2}, {0x12345678u, {0, 0, 0, 5}, 3},
        {0x9abcdef0u, {1, 1, 0, 0}, 1},     {0x12345678u, {1, 1, 0, 0}, 0},     {0x12345678u, {0, 0, 10, 0}, 0},
        {0x9abcdef0u, {0, 0, 10, 0}, 2},
    };
    const uint32_t saved = GameRandSeed;
    for (const Case& c : cases) {
        GameRandSeed = c.seed;
        EXPECT_EQ(PickWeighted4(c.w[0], c.w[1], c.w[2], c.w[3]), c.pick) << std::hex << c.seed;
        EXPECT_EQ(GameRandSeed, c.seed * 1566083941u + 2531011u) << "one draw";
    }
    GameRandSeed = saved;
}

TEST(DynSmallUtilities, TheRemainderKeepsTheSignOfTheDividend)
{
    EXPECT_FLOAT_EQ(FloatRemainder(7.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(FloatRemainder(-7.5f, 2.0f), -1.5f);
    EXPECT_FLOAT_EQ(FloatRemainder(7.5f, -2.0f), 1.5f);
}

TEST(DynSmallUtilities, PointsOutsideTheMarginsAreOffScreenAndArePulledBackIn)
{
    const float width = float(GetVirtualScreenWidth());
    struct Case {
        Vec4 point;
        bool off;
        Vec4 clamped;
    };
    const Case cases[] = {
        {{100, 100, 0, 1}, false, {100, 100, 0, 1}},
        {{10, 100, 0, 1}, false, {10, 100, 0, 1}}, // on the margin
        {{9, 100, 0, 1}, true, {10, 100, 0, 1}},
        {{width - 9, 470, 0, 1}, true, {width - 10, 470, 0, 1}},
        {{100, 471, 0, 1}, true, {100, 470, 0, 1}},
        {{-50, -50, 0, 1}, true, {10, 10, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOffScreen(c.point, 10, 10), c.off) << c.point.x << " " << c.point.y;
        Vec4 p = c.point;
        EXPECT_EQ(ClampToScreen(p, 10, 10), c.off);
        EXPECT_EQ(p.x, c.clamped.x);
        EXPECT_EQ(p.y, c.clamped.y);
    }
}

TEST(DynSmallUtilities, TwoByteCharactersCountOnceAndALeadByteAtTheEndStopsThere)
{
    // "A", a two-byte character 0x82A0, "B", a two-byte character 0xE040, then a lead byte 0x81 alone.
    const char text[] = "A\x82\xA0" "B\xE0\x40\x81";
    struct Case {
        int32_t n;
        uint16_t code;
    };
    const Case cases[] = {{0, 'A'}, {1, 0x82A0}, {2, 'B'}, {3, 0xE040}, {4, 0x81}, {5, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(NthSjisChar(text, c.n), c.code) << c.n;
    EXPECT_EQ(CountSjisChars(text), 5);
    EXPECT_EQ(CountSjisChars(""), 0);
    EXPECT_EQ(NthSjisChar(nullptr, 0), 0);
}

} // namespace
