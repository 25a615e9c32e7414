// The common fireball: its puffs' sizes and speeds, how many quads a count scale makes, the random draws the
// debris takes, the fade and life in whole frames, and the stage that kills it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Explosion.h"
#include "game2/system/util/GameRandom.h"
#include "support/game2/FakeGameLinks.h"

namespace {

// Restores the game's shared random seed after each test, since the tests here set it or advance
// it by spawning explosions.
class ExplosionTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        savedSeed = GameRandSeed;
    }
    void TearDown() override
    {
        GameRandSeed = savedSeed;
        EffectDrawFixture::TearDown();
    }

    // The seed after n draws from seed.
    static uint32_t After(uint32_t seed, int n)
    {
        // One step of the generator per draw, wrapping at 32 bits. Comparing seeds this way proves
        // the number of draws made, without looking at the values drawn.
        for (int i = 0; i < n; ++i)
            seed = seed * 1566083941u + 2531011u;
        return seed;
    }

    uint32_t savedSeed = 0;
};

TEST_F(ExplosionTest, TheCountScaleSetsThePuffsAndDebrisAndTheDebrisFlagItsRandomDraws)
{
    // Counts are 15 and 20 times the scale with the fraction dropped: 0.5 gives 7.5 puffs, kept as
    // 7. A negative scale gives none instead of a negative count.
    const struct {
        float scale;
        int32_t puffs, debris;
    } cases[] = {{1.0f, 15, 20}, {2.0f, 30, 40}, {0.5f, 7, 10}, {-1.0f, 0, 0}};
    for (const auto& c : cases) {
        // The second argument, 0 here, switches the debris off, yet debrisCount is still worked
        // out from the scale. The count alone therefore doesn't tell whether debris is shown; the
        // draws and batches below do.
        Explosion* e = Explosion::Spawn({0, 0, 0}, 0, 30.0f, Explosion::kDefaultColour, 12, 15, c.scale, 0);
        EXPECT_EQ(e->smokeCount, c.puffs) << c.scale;
        EXPECT_EQ(e->debrisCount, c.debris) << c.scale;
        e->Kill();
    }

    // Each puff draws its size, three direction values and its speed; each debris quad its size, turn,
    // grey, three direction values and speed, and only when the debris is on.
    GameRandSeed = 777;
    Explosion* plain = Explosion::Spawn({0, 0, 0}, 0, 30.0f, Explosion::kDefaultColour, 12, 15, 1.0f, 0);
    // 75 draws. Adding, dropping or moving a draw in the spawn changes this seed and with it every
    // later random result in the game that follows an explosion.
    EXPECT_EQ(GameRandSeed, After(777, 15 * 5));
    plain->Update();
    EXPECT_EQ(GameRandSeed, After(777, 15 * 5 + 15)) << "one turn draw per puff, none for debris";
    plain->Draw();
    EXPECT_EQ(Begun().size(), 3u) << "flash, ring and puffs";
    plain->Kill();

    Begun().clear();
    GameRandSeed = 777;
    Explosion* rubble = Explosion::Spawn({0, 0, 0}, 1, 30.0f, Explosion::kDefaultColour, 12, 15, 1.0f, 0);
    EXPECT_EQ(GameRandSeed, After(777, 15 * 5 + 20 * 7));
    rubble->Update();
    // 35 is one turn draw for each of the 15 puffs and 20 debris quads.
    EXPECT_EQ(GameRandSeed, After(777, 15 * 5 + 20 * 7 + 35));
    rubble->Draw();
    ASSERT_EQ(Begun().size(), 4u);
    // Four vertices a quad. The debris adds a fourth batch to the three of the plain explosion and
    // goes in front of them.
    EXPECT_EQ(Begun()[0].count, 20u * 4) << "the debris first, alpha blended";
    for (int32_t j = 0; j < rubble->debrisCount; ++j) {
        // Red stands for the whole grey here; the bounds are those of the single grey draw.
        const float grey = rubble->debrisQuads[j].color.r;
        EXPECT_GE(grey, 10.0f);
        EXPECT_LE(grey, 80.0f);
    }
    rubble->Kill();
}

TEST_F(ExplosionTest, PuffsGrowToTargetsBetweenTheirSizeBoundsAndFlyAtSpeedsSetBySize)
{
    // The bounds scale with the size, 0.08 to 0.15 of it: 30 gives 2.4 to 4.5 and 100 gives 8 to
    // 15. The speeds don't scale that way; each size has its own small set.
    const struct {
        float size;
        float lowest, highest;
        std::set<int> speedsInThousandths;
    } cases[] = {
        {30.0f, 2.4f, 4.5f, {50}},
        {100.0f, 8.0f, 15.0f, {33, 167, 367}}, // a speed of -0.033 flies backwards: its length is 0.033
    };
    for (const auto& c : cases) {
        // A count scale of 4 makes 60 puffs, enough samples to exercise the random ranges. The
        // seed isn't fixed, so the checks must hold for any seed.
        Explosion* e = Explosion::Spawn({0, 0, 0}, 0, c.size, Explosion::kDefaultColour, 12, 15, 4.0f, 0);
        std::set<int> speeds;
        for (int32_t j = 0; j < e->smokeCount; ++j) {
            EXPECT_GE(e->targetSizes[j], c.lowest - 1e-4f) << c.size;
            EXPECT_LE(e->targetSizes[j], c.highest + 1e-4f) << c.size;
            EXPECT_FLOAT_EQ(e->puffs[j].corners[2].x, e->targetSizes[j] * 0.5f) << "starts at half its target";
            const Vec3& v = e->puffVelocities[j];
            const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            // Rounded to whole thousandths so that float error in the length can't split one speed
            // into two set entries.
            speeds.insert(int(std::lround(length * 1000.0f)));
        }
        // Checks only that no speed outside the set turns up. A listed speed that happens not to
        // be drawn is no failure.
        for (int s : speeds)
            EXPECT_TRUE(c.speedsInThousandths.count(s) == 1) << c.size << ": " << s;
        e->Kill();
    }
}

TEST_F(ExplosionTest, PuffsFadeFromTwiceTheHoldOverTwiceTheFadeAndTheExplosionAsksToDieAtFrame200)
{
    Explosion* e = Explosion::Spawn({0, 0, 0}, 0, 30.0f, 0xff4664e6u, 12, 15, 1.0f, 0);
    const TaskHandle handle(e);
    // Spawn's 12 and 15 are stored doubled, as 24 and 30 frames. The fade thus runs from frame 24
    // and is over by 24 + 30 = 54.
    EXPECT_EQ(e->holdFrames, 24);
    EXPECT_EQ(e->fadeFrames, 30);
    // Indexed by frame number, so entry 0 stays unused and 55 is the last one filled.
    float alphaAt[56] = {};
    for (int n = 1; n <= 55; ++n) {
        e->Update();
        ASSERT_EQ(e->frame, n);
        alphaAt[n] = e->puffs[0].GetAlpha();
    }
    EXPECT_FLOAT_EQ(alphaAt[23], 255.0f) << "held";
    EXPECT_LT(alphaAt[24], 255.0f) << "fading from frame 24";
    // Frame 52 is still inside the fade and 54 is past it; frame 53 is left unchecked.
    EXPECT_GT(alphaAt[52], 0.0f);
    EXPECT_FLOAT_EQ(alphaAt[54], 0.0f) << "gone by frame 54";
    EXPECT_FLOAT_EQ(e->flashQuad.GetAlpha(), 0.0f) << "the flash lives 20 frames";
    EXPECT_FLOAT_EQ(e->ringQuad.GetAlpha(), 0.0f) << "the ring 40";

    while (e->frame < Explosion::kLifeFrames && handle.IsValid())
        e->Update();
    // Reaching the life's end only sets the request. The task is still alive here, which is why
    // its field can be read; the next update acts on it.
    EXPECT_EQ(e->killRequest, 1);
    e->Update();
    EXPECT_FALSE(handle.IsValid()) << "killed at the update after the request";
}

TEST_F(ExplosionTest, AStageManagerWithNoStageRunningKillsItAtOnce)
{
    FakeStageManager stage;
    stage.stateValue = 1;
    Explosion* e = Explosion::Spawn({0, 0, 0}, 1, 30.0f, 0xff4664e6u, 12, 15, 1.0f, 0);
    const TaskHandle handle(e);
    e->Update();
    EXPECT_TRUE(handle.IsValid());
    // With the stage state at 0 a single update ends the explosion, with no request first and long
    // before its life is over. The update at state 1 shows that the state makes the difference.
    stage.stateValue = 0;
    e->Update();
    EXPECT_FALSE(handle.IsValid());
}

} // namespace
