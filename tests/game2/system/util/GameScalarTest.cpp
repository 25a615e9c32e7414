/*
 * Checks the small building blocks of the game code at their edges: clamps, interpolation and
 * predicates, big-endian access, basic vector arithmetic and the growable SmallArray. Most
 * expectations sit on a boundary or on a side effect, such as which bound wins, which way a
 * fraction is cut or whether w survives. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game2/system/util/ByteOrder.h"
#include "game2/system/util/GameScalar.h"
#include "game2/system/util/GameVector.h"
#include "game2/system/util/SmallArray.h"

namespace {

TEST(GameScalar, ClampsAndLerpsHoldTheirEnds)
{
    for (float x : {-5.0f, 0.0f, 1.5f, 2.0f, 9.0f}) {
        float clamped = x;
        // The bounds are reversed on purpose. The lower one is applied first and the upper one
        // last, so -5 is raised to 2 and then cut to 1, and the upper bound wins for each input.
        ClampInPlace(clamped, 2.0f, 1.0f);
        EXPECT_EQ(clamped, 1.0f) << x;
    }
    int32_t n = 12;
    ClampInPlace(n, 0, 10);
    EXPECT_EQ(n, 10);

    // 0.1 + (0.7 - 0.1) x t does not land exactly on either end for t past them.
    EXPECT_EQ(LerpClamped(0.1f, 0.7f, 1.5f), 0.7f);
    EXPECT_EQ(LerpClamped(0.1f, 0.7f, -0.5f), 0.1f);
    EXPECT_FLOAT_EQ(LerpClamped(0.0f, 8.0f, 0.25f), 2.0f);
    // The integer form cuts towards zero: 5.5 becomes 5 and -5.5 becomes -5, not -6.
    EXPECT_EQ(Lerp(0, 10, 0.55f), 5);
    EXPECT_EQ(Lerp(0, -10, 0.55f), -5);

    float x = 1.0f;
    // The result tells whether the value was raised; a lower candidate leaves it alone.
    EXPECT_FALSE(RaiseTo(x, 0.5f));
    EXPECT_TRUE(RaiseTo(x, 2.0f));
    EXPECT_EQ(x, 2.0f);
    int32_t i = 4;
    EXPECT_TRUE(RaiseTo(i, 7));
    LowerTo(i, 3);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(Min3(3.0f, -1.0f, 2.0f), -1.0f);
    EXPECT_EQ(Max3(3.0f, -1.0f, 4.0f), 4.0f);
}

TEST(GameScalar, PredicatesAtTheirBoundaries)
{
    EXPECT_TRUE(IsWithin(-2.0f, 2.0f));
    EXPECT_FALSE(IsWithin(2.0001f, 2.0f));
    // Zero needs its own check, since the usual n & (n - 1) test would accept it.
    const struct {
        uint32_t n;
        bool power;
    } powers[] = {{0, false}, {1, true}, {2, true}, {6, false}, {0x80000000u, true}, {0xFFFFFFFFu, false}};
    for (const auto& c : powers)
        EXPECT_EQ(IsPowerOfTwo(c.n), c.power) << c.n;
    // Lead bytes lie in 0x81 to 0x9F and 0xE0 to 0xFC; the cases take both sides of each limit.
    const struct {
        uint8_t b;
        bool lead;
    } bytes[] = {{0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false},
                 {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false}};
    for (const auto& c : bytes)
        EXPECT_EQ(IsSjisLeadByte(c.b), c.lead) << int(c.b);
}

TEST(ByteOrder, BigEndianWords)
{
    uint8_t bytes[5] = {0x00, 0x12, 0x34, 0x56, 0x78};
    // Starting at offset 1 makes the read independent of the array's own start; the most
    // significant byte comes first.
    EXPECT_EQ(ReadU32BE(bytes + 1), 0x12345678u);
    WriteU32BE(bytes + 1, 0xA1B2C3D4u);
    EXPECT_EQ(bytes[1], 0xA1);
    EXPECT_EQ(bytes[4], 0xD4);
    uint32_t word = 0x11223344u;
    // SwapU32 leaves its argument alone. Had it stored the result, the in-place swap below would
    // turn the word back.
    EXPECT_EQ(SwapU32(word), 0x44332211u);
    EXPECT_EQ(SwapU32InPlace(&word), 0x44332211u);
    EXPECT_EQ(word, 0x44332211u);
}

TEST(GameVector, NormaliseKeepsW)
{
    const Vec4 v = {3.0f, 0.0f, 4.0f, 7.0f};
    Vec4 unit;
    Vec3NormalizeCopy(v, unit);
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.z, 0.8f);
    EXPECT_EQ(unit.w, 7.0f);
    // The length is sqrt(9 + 16) = 5, so the w of 7 plays no part.
    EXPECT_EQ(Vec3Length(v), 5.0f);
    EXPECT_EQ(Vec3Dist(v, kVec4Origin), 5.0f);

    Vec4 sum = kVec4One;
    Vec4Add(sum, kVec4UnitX);
    Vec4Scale(sum, 2.0f);
    EXPECT_EQ(sum.x, 4.0f);
    EXPECT_EQ(sum.w, 2.0f);
}

struct Pair {
    int32_t a;
    int32_t b;
};

TEST(SmallArray, ReserveKeepsWhatFitsAndResizeSetsTheCount)
{
    SmallArray<Pair> array;
    array.Resize(3);
    EXPECT_EQ(array.capacity, 3);
    EXPECT_EQ(array.count, 3);
    EXPECT_EQ(array[2].b, 0);
    for (int32_t i = 0; i < 3; ++i)
        array[i] = {i, i * 10};

    const Pair* before = array.storage;
    array.Reserve(3);
    EXPECT_EQ(array.storage, before);

    // Reserving less than the count shrinks the array: the third element is dropped and the count
    // follows the capacity down to 2.
    array.Reserve(2);
    EXPECT_EQ(array.capacity, 2);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array[1].b, 10);

    array.Reserve(5);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array[1].a, 1);
    // Slot 4 lies beyond the count but within the capacity, where new elements are zeroed.
    EXPECT_EQ(array[4].a, 0);

    array.Clear();
    EXPECT_EQ(array.storage, nullptr);
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(array.count, 0);
}

} // namespace
