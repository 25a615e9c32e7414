// Hit sparks: a burst of two-line streaks, orange by default, flying under gravity and ending itself once
// faded.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/HitSpark.h"
#include "game2/system/util/GameRandom.h"

namespace {

using HitSparkTest = EffectDrawFixture;

// Bursts are spawned, then checked either through the vertices that Draw submits, read back from
// Begun(), or through the task's own arrays after RunTick. Spawn replaces values out of range:
// here speed -2 becomes 1, count 150 becomes 100, a fade of -1 becomes 20, and colour 0 selects
// orange. A burst can also end itself while ticking, so the last test follows it through a handle,
// while the other tests kill theirs.
TEST_F(HitSparkTest, DefaultColourDrawsOrangeStreaksFromHeadAlpha170ToAClearTail)
{
    HitSpark* spark = HitSpark::Spawn({1, 2, 3}, {0, 1, 0}, -2.0f, 0, 150, -1);
    EXPECT_EQ(spark->count, 100u);
    EXPECT_EQ(spark->speed, 1.0f);
    EXPECT_EQ(spark->fadeFrames, 20);
    EXPECT_EQ(spark->drawPriority, 0x60);
    EXPECT_EQ(spark->updateGroup, 0x80);

    spark->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].primitive, 0xA8u) << "lines";
    EXPECT_EQ(Begun()[0].count, 400u) << "two lines per streak";
    // Colours are packed with alpha in the low byte. The four vertices are two joined lines, so
    // alpha runs 170 to 85, then 85 to 0, and the middle point appears twice.
    const uint32_t expected[4] = {0xFFB450AAu, 0xFFB45055u, 0xFFB45055u, 0xFFB45000u};
    for (uint32_t v = 0; v < 4; ++v)
        EXPECT_EQ(VertexOf(Begun()[0], v, false).colour, expected[v]) << v;
    spark->Kill();
}

TEST_F(HitSparkTest, CountAndColourAreTakenAsGivenWithinTheirLimits)
{
    // Count 0 stands for 30 streaks. The tail keeps only the lowest bit of the head's alpha: 170
    // ends at 0, 255 at 1, and 1 stays 1.
    const struct {
        uint32_t count;
        uint32_t streaks;
        uint32_t colour;
        uint32_t head, tail;
    } cases[] = {
        {0, 30, 0, 0xFFB450AAu, 0xFFB45000u},
        {7, 7, 0xFF0078FFu, 0xFF0078FFu, 0xFF007801u},
        {100, 100, 0x10203001u, 0x10203001u, 0x10203001u},
    };
    for (const auto& c : cases) {
        Begun().clear();
        HitSpark* spark = HitSpark::Spawn({0, 0, 0}, {1, 0, 0}, 2.0f, c.colour, c.count, 12);
        spark->Draw();
        ASSERT_EQ(Begun().size(), 1u);
        // Two lines with two ends each make four vertices per streak, so count 0 gives 4 x 30 =
        // 120.
        EXPECT_EQ(Begun()[0].count, 4 * c.streaks) << c.count;
        EXPECT_EQ(VertexOf(Begun()[0], 0, false).colour, c.head) << c.count;
        EXPECT_EQ(VertexOf(Begun()[0], 3, false).colour, c.tail) << c.count;
        spark->Kill();
    }
}

TEST_F(HitSparkTest, StreaksTurnTheDirectionByUpToANinetyDegreesAndFallByATenthPerUpdate)
{
    // A fixed seed makes the random directions the same on each run.
    GameRandSeed = 0;
    HitSpark* spark = HitSpark::Spawn({0, 0, 0}, {0, 0, 2}, 1.5f, 0, 30, 40);
    for (uint32_t i = 0; i < spark->count; ++i) {
        const Vec3 v = spark->velocities[i];
        // The direction is not normalised: length 2 times speed 1.5 gives 3, and 3 squared is 9.
        EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 9.0f, 1e-3f) << "length is direction x speed";
    }
    // This is a copy, because gravity changes the stored velocity on each update.
    const Vec3 first = spark->velocities[0];
    RunTick();
    RunTick();
    // Two updates: the head moved by v then v - 0.1 in y; the lines follow the three points.
    EXPECT_FLOAT_EQ(spark->streaks[0][0].y, first.y + first.y - 0.1f);
    EXPECT_FLOAT_EQ(spark->streaks[0][1].y, first.y);
    EXPECT_FLOAT_EQ(spark->streaks[0][2].y, 0.0f);
    EXPECT_FLOAT_EQ(spark->velocities[0].y, first.y - 0.2f);
    EXPECT_FLOAT_EQ(spark->lines[0].positions[0].x, spark->streaks[0][0].x);
    // The second line ends at the oldest of the three points, so line and streak must be refreshed
    // together.
    EXPECT_FLOAT_EQ(spark->lines[1].positions[1].z, spark->streaks[0][2].z);
    spark->Kill();
}

TEST_F(HitSparkTest, ABurstEndsItselfOnceFadedEvenWithoutAStage)
{
    ASSERT_EQ(DaRidiziVude::stageManager, nullptr);
    HitSpark* spark = HitSpark::Spawn({0, 0, 0}, {0, 1, 0}, 1.0f, 0, 5, 3);
    // The handle is taken before ticking, because the burst ends itself and the raw pointer cannot
    // tell that it has gone.
    const TaskHandle handle(spark);
    int ticks = 0;
    while (handle.IsValid() && ticks < 20) {
        RunTick();
        ++ticks;
    }
    // Three updates fade the lines, the fourth sees the clear head and asks for the end, the fifth ends it.
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(handle.IsValid());
}

} // namespace
