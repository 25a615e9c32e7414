/*
 * Checks two separate random sources: the game's generator, whose whole state is GameRandSeed, and
 * the fractions built on the 15-bit CRT rand. Both start from a fixed seed, so the drawn sequences
 * repeat and exact values can be expected.
 */
#include <gtest/gtest.h>

#include <set>

#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"

namespace {

class GameRandom : public ::testing::Test {
protected:
    void SetUp() override { GameRandSeed = 0; }
};

TEST_F(GameRandom, FirstDrawFromTheStartingSeed)
{
    EXPECT_EQ(RandBelow(100), 0u); // r = 2531011 >> 16 = 38; (38 x 100) >> 16 = 0
    EXPECT_EQ(GameRandSeed, 2531011u);
}

TEST_F(GameRandom, EveryDrawAdvancesTheSeedEvenForAOneValueRange)
{
    // RandRange includes its upper bound and RandSpan excludes it, yet an empty span still returns
    // the lower bound and uses up a draw.
    EXPECT_EQ(RandRange(5, 5), 5u);
    const uint32_t once = GameRandSeed;
    EXPECT_EQ(RandSpan(5, 5), 5u);
    EXPECT_NE(GameRandSeed, once);
    EXPECT_EQ(RandBelow(0), 0u);
}

TEST_F(GameRandom, RangesCoverTheirBoundsOnly)
{
    std::set<uint32_t> range, span, below;
    for (int i = 0; i < 2000; ++i) {
        range.insert(RandRange(3, 6));
        span.insert(RandSpan(3, 6));
        below.insert(RandBelow(4));
    }
    EXPECT_EQ(range, (std::set<uint32_t>{3, 4, 5, 6}));
    EXPECT_EQ(span, (std::set<uint32_t>{3, 4, 5}));
    EXPECT_EQ(below, (std::set<uint32_t>{0, 1, 2, 3}));
}

// rand() / 32768 assumes 15-bit results; the host library's wider rand would put it far above 1.
TEST(RandFraction, StaysBelowOneOnThe15BitRand)
{
    CrtSrand(1);
    EXPECT_EQ(RandFraction(), 41.0f / 32768.0f);
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float f = RandFraction();
        ASSERT_GE(f, 0.0f);
        highest = std::max(highest, f);
    }
    // The largest result, 32767, does turn up within these draws, so the top fraction is reached
    // exactly and stays below 1.
    EXPECT_EQ(highest, 32767.0f / 32768.0f);
    for (int i = 0; i < 1000; ++i) {
        // The jitter spans 10 x 0.5 = 5 in total, centred on 10: from 7.5 up to but not including
        // 12.5.
        const float jitter = RandJitter(10.0f, 0.5f);
        ASSERT_GE(jitter, 7.5f);
        ASSERT_LT(jitter, 12.5f);
        const float angle = RandAngle50();
        ASSERT_GE(angle, 0.0f);
        // 50 degrees in radians.
        ASSERT_LT(angle, 0.87266463f);
    }
}

} // namespace
