// The point spark burst and the slash guard: spark speeds and sizes, the burst's end once its sparks have
// faded, and the guard's growth, fade, life and refracting disc.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/SlashGuard.h"
#include "support/game2/FakeGameLinks.h"

namespace {

using PointSparkTest = EffectDrawFixture;
using SlashGuardTest = EffectDrawFixture;

// Steps both effects by hand through Update and Draw and reads the geometry back from the draw
// calls recorded in Begun(). Task handles show when an effect is really gone, because its raw
// pointer must not be read after that. Exact update counts matter here: the tests fix the step on
// which each effect fades out and the step on which it dies.
TEST_F(PointSparkTest, SparkSpeedsSpreadByTheWholePartOfTheSpeedAndSizesByTheSizeFactor)
{
    // The spread is 0.2 each way for each whole unit of speed: 2.0 gives 2.0 ± 0.4, 1.5 counts as
    // one unit and gives 1.5 ± 0.2, and 0.5 has no whole unit, so all its sparks share one speed.
    // Sizes run from 0.2 to 0.3 times the factor, and the glow is 3 times it.
    const struct {
        float a, b;
        float slowest, fastest, smallest, largest, glow;
    } cases[] = {{2.0f, 1.0f, 1.6f, 2.4f, 0.2f, 0.3f, 3.0f},
                 {1.5f, 1.0f, 1.3f, 1.7f, 0.2f, 0.3f, 3.0f},
                 {0.5f, 2.0f, 0.5f, 0.5f, 0.4f, 0.6f, 6.0f}};
    for (const auto& c : cases) {
        PointSpark* burst = PointSpark::Spawn({0, 0, 0}, c.a, c.b, 1.0f);
        for (int32_t i = 0; i < PointSpark::kSparks; ++i) {
            EXPECT_GE(burst->speeds[i], c.slowest - 1e-5f) << c.a;
            EXPECT_LE(burst->speeds[i], c.fastest + 1e-5f) << c.a;
            const float h = burst->sparks[i].corners[2].x;
            EXPECT_GE(h, c.smallest - 1e-6f) << c.b;
            EXPECT_LE(h, c.largest + 1e-6f) << c.b;
            const Vec3& d = burst->directions[i];
            EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-4f);
            // The burst is spawned at the origin, so a spark's position equals its direction
            // vector.
            EXPECT_FLOAT_EQ(burst->sparks[i].position.y, d.y) << "one unit out along its direction";
        }
        EXPECT_FLOAT_EQ(burst->glow.corners[2].x, c.glow);
        burst->Kill();
    }
}

TEST_F(PointSparkTest, TheBurstEndsOnceItsSparksHaveFadedAndAStoppedStageEndsItAtOnce)
{
    PointSpark* burst = PointSpark::Spawn({0, 0, 0}, 2.0f, 1.0f, 1.0f);
    const TaskHandle handle(burst);
    burst->Draw();
    ASSERT_EQ(Begun().size(), 6u) << "the sparks five times over, then the glow";
    // Thirty sparks of four corners each go out in a single draw call.
    EXPECT_EQ(Begun()[0].count, 30u * 4);
    int updates = 0;
    // The limit of 100 keeps a burst that never asks to end from hanging the test.
    while (burst->killRequest == 0 && updates < 100) {
        burst->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 31) << "faded over 30 frames, seen on the next step";
    // The kill request alone leaves the task alive; the update after it removes it.
    burst->Update();
    EXPECT_FALSE(handle.IsValid());

    FakeStageManager stage;
    stage.stateValue = 0;
    PointSpark* stopped = PointSpark::Spawn({0, 0, 0}, 2.0f, 1.0f, 1.0f);
    const TaskHandle gone(stopped);
    stopped->Update();
    EXPECT_FALSE(gone.IsValid());
}

TEST_F(SlashGuardTest, TheGuardGrowsAndFadesOverTwentyFourUpdatesAndDiesOnTheTwentyFifth)
{
    SlashGuard* guard = SlashGuard::Spawn({0, 10, 0}, 0.0f, 1.0f);
    const TaskHandle handle(guard);
    guard->Draw();
    EXPECT_TRUE(Begun().empty()) << "nothing before its first update";
    guard->Update();
    EXPECT_FLOAT_EQ(guard->size, 19.125f);
    EXPECT_EQ(guard->alpha, 191);

    // Without its image the emblem draws nothing; with it, over the disc.
    guard->Draw();
    ASSERT_EQ(Begun().size(), 1u) << "the disc alone";
    Begun().clear();
    GcTexture* emblem = EffectClassTexture(SlashGuard::kClassIndex, 0);
    ASSERT_NE(emblem, nullptr);
    *emblem = SmallTexture();
    // The emblem's image sits in a slot looked up by class, not in the guard, so it is filled for
    // this one draw and emptied right after.
    guard->Draw();
    *emblem = GcTexture();
    ASSERT_EQ(Begun().size(), 2u) << "the disc, then the emblem";
    const GcBegun& disc = Begun()[0];
    // One centre and 33 rim points, the last repeating the first, make 32 segments.
    EXPECT_EQ(disc.count, 34u);
    const EffectVertexRead centre = ReadVertex(disc, 0, 1), rim = ReadVertex(disc, 1, 1), last = ReadVertex(disc, 33, 1);
    EXPECT_FLOAT_EQ(centre.position.y, 10.0f);
    EXPECT_NEAR(rim.position.y - 10.0f, 0.73f * 19.125f, 1e-4f) << "the rim's first point straight up";
    EXPECT_NEAR(last.position.y, rim.position.y, 1e-4f) << "the disc closes";
    // The disc is drawn at 0.3 of the guard's alpha, 57.3 cut to 57, while the emblem takes the
    // full 191.
    EXPECT_EQ(centre.colour[3], uint8_t(191 * 0.3f));
    EXPECT_EQ(Begun()[1].count, 4u);
    EXPECT_EQ(ReadVertex(Begun()[1], 0, 1).colour[3], 191);

    // Starts at 2 because the first update was made above.
    for (int tick = 2; tick <= SlashGuard::kLifeTicks; ++tick)
        guard->Update();
    EXPECT_FLOAT_EQ(guard->size, 22.0f);
    EXPECT_EQ(guard->alpha, 0);
    // A fully faded guard still exists; only the next update removes it.
    EXPECT_TRUE(handle.IsValid());
    guard->Update();
    EXPECT_FALSE(handle.IsValid());
}

} // namespace
