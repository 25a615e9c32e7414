// The snow box: its flakes' count against the vertices, rebirth at the top, the fall and its floor, the
// cut-scene's hold and slow rate, and the draw of the live flakes with the list's image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Snow.h"
#include "game2/effect/StageImageList.h"

namespace {

using SnowTest = EffectDrawFixture;

// Adds up the alive bytes, which works as a count because they hold 0 or 1. It gives the tests a
// figure independent of the vertex count that the task keeps itself.
int32_t LiveFlakes(const Snow& snow)
{
    int32_t live = 0;
    for (const Snow::Flake& flake : snow.flakes)
        live += flake.alive;
    return live;
}

// A flake starts at most 4 above the origin and dies 10 below it. At the slowest fall of 0.2 an
// update, those 14 units take 70 updates, so 150 leave time for deaths and rebirths.
TEST_F(SnowTest, VerticesStayFourPerLiveFlakeAndAtMostHalfTheRespawnCountIsRebornAnUpdate)
{
    // A box 4 high: flakes fall below its floor within about 70 updates.
    Snow* snow = Snow::Spawn({0, 0, 0}, nullptr, 20.0f, 20.0f, 4.0f, 5);
    EXPECT_EQ(snow->respawnCount, 2);
    // All 2000 flakes start alive, at four vertices each.
    EXPECT_EQ(snow->vertexCount, 8000);
    int32_t mostReborn = 0;
    bool someDied = false;
    for (int32_t update = 0; update < 150; ++update) {
        // The alive bytes are copied before the update so that a rebirth shows as a change from 0
        // to 1. A flake that died and returned within one update would not be counted.
        uint8_t before[Snow::kFlakes];
        for (int32_t i = 0; i < Snow::kFlakes; ++i)
            before[i] = snow->flakes[i].alive;
        snow->Update();
        int32_t reborn = 0;
        for (int32_t i = 0; i < Snow::kFlakes; ++i)
            reborn += before[i] == 0 && snow->flakes[i].alive == 1 ? 1 : 0;
        mostReborn = std::max(mostReborn, reborn);
        someDied = someDied || LiveFlakes(*snow) < Snow::kFlakes;
        ASSERT_EQ(snow->vertexCount, 4 * LiveFlakes(*snow)) << update;
    }
    // Without a death the vertex count would stay at 8000 and the check in the loop would prove
    // little.
    EXPECT_TRUE(someDied);
    // Equality shows that the limit of 5 / 2 = 2 is reached as well as kept.
    EXPECT_EQ(mostReborn, 2);

    Begun().clear();
    snow->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, uint32_t(snow->vertexCount));
    snow->Kill();
}

// The case of -2 tells the two readings apart: taken unsigned it is 0xfffffffe, and half of that
// is 0x7fffffff, while a signed halving would give -1.
TEST_F(SnowTest, RespawnCountsAreTakenUnsignedAndHalved)
{
    const struct {
        int32_t argument, stored;
    } cases[] = {{0, 0}, {1, 0}, {5, 2}, {-2, 0x7fffffff}};
    for (const auto& c : cases) {
        Snow* snow = Snow::Spawn({0, 0, 0}, nullptr, 0.0f, 0.0f, 0.0f, c.argument);
        EXPECT_EQ(snow->respawnCount, c.stored) << c.argument;
        snow->Kill();
    }
}

TEST_F(SnowTest, BoxSizesFromAHostileRecordStillPlaceEveryFlakeAtAFinitePoint)
{
    // The last row has finite sizes that do not fit a 32-bit integer: 3e9 is beyond the signed
    // limit of about 2.1e9, and 1e20 is beyond the unsigned one too.
    const struct {
        const char* label;
        float width, depth, height;
    } cases[] = {
        {"NaN sizes", NAN, NAN, NAN},
        {"infinite sizes", INFINITY, -INFINITY, INFINITY},
        {"sizes past the 32-bit range", 1e20f, -1e20f, 3e9f},
    };
    for (const auto& c : cases) {
        Snow* snow = Snow::Spawn({7, 100, -3}, nullptr, c.width, c.depth, c.height, 200);
        // Positions are checked before each update, so the first pass covers the placement at
        // spawn and the later ones cover movement and rebirth.
        for (int32_t update = 0; update < 80; ++update) {
            for (const Snow::Flake& flake : snow->flakes) {
                ASSERT_TRUE(std::isfinite(flake.position.x)) << c.label;
                ASSERT_TRUE(std::isfinite(flake.position.y)) << c.label;
                ASSERT_TRUE(std::isfinite(flake.position.z)) << c.label;
            }
            snow->Update();
        }
        snow->Kill();
    }
}

TEST_F(SnowTest, FlakesFallAtLeastAFifthAStepAndANarrowBoxKeepsThemOnItsAxis)
{
    // Zero width and depth leave no room to scatter, so each flake starts on the axis through (7,
    // -3). A respawn count of 0 keeps a dead flake dead, which the check on flake 42 needs.
    Snow* snow = Snow::Spawn({7, 100, -3}, nullptr, 0.0f, 0.0f, 50.0f, 0);
    for (const Snow::Flake& flake : snow->flakes) {
        ASSERT_FLOAT_EQ(flake.position.x, 7.0f);
        ASSERT_FLOAT_EQ(flake.position.z, -3.0f);
        ASSERT_GE(flake.position.y, 100.0f);
        ASSERT_LE(flake.position.y, 150.0f);
        ASSERT_GE(flake.size, 1.0f);
        ASSERT_LE(flake.size, 1.5f);
    }
    Snow::Flake& rising = snow->flakes[0];
    // An upward velocity is the clearest case for the limit: it is replaced by -0.2 before the
    // move, so the flake already drops in this same update.
    rising.velocity = {0.0f, 1.0f, 0.0f};
    const float y = rising.position.y;
    snow->Update();
    EXPECT_FLOAT_EQ(rising.velocity.y, -0.2f);
    EXPECT_FLOAT_EQ(rising.position.y, y - 0.2f);

    // Below the floor, 10 under the origin: dead, and the search for the next rebirth starts there.
    Snow::Flake& falling = snow->flakes[42];
    // The floor lies at 100 - 10 = 90. Even the slowest fall of 0.2 takes this flake from 90.1 to
    // 89.9, just below it.
    falling.position.y = 90.1f;
    snow->Update();
    EXPECT_EQ(falling.alive, 0);
    EXPECT_EQ(snow->cursor, 42);
    EXPECT_EQ(snow->vertexCount, 4 * (Snow::kFlakes - 1));
    snow->Kill();
}

TEST_F(SnowTest, APausedCutSceneHoldsTheFlakesAndAnyOtherTakesItsSlowRate)
{
    FakeDemo demo(0);
    demo.hasPart = true;
    demo.slowRate = 0.5f;
    const struct {
        int32_t state;
        float fall; // of a flake falling straight down at 0.26 before any tumble
    } cases[] = {{11, 0.0f}, {13, 0.26f}, {9, 0.13f}};
    // State 11 stops the fall, state 13 keeps the full 0.26 although the slow rate is 0.5, and
    // state 9 applies the rate: 0.26 x 0.5 = 0.13.
    for (const auto& c : cases) {
        demo.partState = c.state;
        Snow* snow = Snow::Spawn({0, 0, 0}, nullptr, 0.0f, 0.0f, 50.0f, 0);
        const float y = snow->flakes[0].position.y;
        const float spin = snow->spin;
        snow->Update();
        // The tumbles turn the velocity by at most 0.05 radians: its fall stays within a few hundredths.
        EXPECT_NEAR(y - snow->flakes[0].position.y, c.fall, 0.005f) << c.state;
        // Comparing the two conditions tests both directions: the spin must stand still in state
        // 11 and must change in the others.
        EXPECT_EQ(snow->spin == spin, c.state == 11) << "a paused cut-scene ends the update before the spin";
        snow->Kill();
    }
}

TEST_F(SnowTest, TheListsSnowImageIsBoundToTheTasksOwnTextureAndAMissingOneDrawsUntextured)
{
    const StageImageList stage("EFFECT", {"other.BIN", "snow01.BIN"});
    Snow* named = Snow::Spawn({0, 0, 0}, stage.Table("EFFECT"), 10.0f, 10.0f, 10.0f, 2);
    EXPECT_EQ(named->texture.width, 4);
    Snow* fallback = Snow::Spawn({0, 0, 0}, nullptr, 10.0f, 10.0f, 10.0f, 2);
    EXPECT_EQ(fallback->texture.width, 4) << "a null list takes the stage's \"EFFECT\" table";
    named->Kill();
    fallback->Kill();

    // This list becomes the stage's current one, so the same null argument now searches a table
    // without the snow image.
    const StageImageList bare("EFFECT", {"other.BIN"});
    Snow* blank = Snow::Spawn({0, 0, 0}, nullptr, 10.0f, 10.0f, 10.0f, 2);
    EXPECT_EQ(blank->texture.width, 0);
    Begun().clear();
    blank->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 8000u);
    // Position and one texture pair, no colour: the first flake's corner 1 has texture coordinate (0, 0).
    float v[5];
    // Five floats make a vertex of 20 bytes, so byte 20 is where the second vertex, corner 1,
    // begins. The first quad belongs to flake 0 because every flake is still alive.
    std::memcpy(v, Begun()[0].vertices + 20, sizeof v);
    EXPECT_FLOAT_EQ(v[3], 0.0f);
    EXPECT_FLOAT_EQ(v[4], 0.0f);
    const Snow::Flake& first = blank->flakes[0];
    EXPECT_NEAR(v[0], first.position.x - first.size, 1e-4f) << "(-1, 1) of a square facing the camera";
    EXPECT_NEAR(v[1], first.position.y + first.size, 1e-4f);
    blank->Kill();
}

} // namespace
