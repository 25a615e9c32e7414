// The counter flash: a wall of 31 hexagons in seven rows 12 units before the boss, rays and sparks that
// burst once and never return, the wall's fade at 100 clock frames and the end once its first hexagon is
// dark; a spark whose random direction is all zero flies along +x; a held world holds the whole effect.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/DestMunt.h"
#include "game2/model/GameUtility.h"

namespace {

// Checks the counter flash by stepping one DestMunt by hand and reading its quads, clock and task
// state. Create already lays the wall, throws the rays and sparks and plays the sounds, so the
// wall is inspected before a single Update. After that each Update advances the clock counter by
// 100 until killRequest is set, and the following Update kills the task. Random choices draw on
// the global GameRandSeed, which one test sets to force its draws and then reads to show that
// nothing was drawn.
class CounterFlashes : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"counter-hexagon01.BIN", "counter-flash02.BIN", "counter-flash01.BIN"});
    }

    // Has its own name because a member called Active in this class would hide the inherited one
    // that the tests wrap around Create.
    static bool MuntActive(const EffectQuad& quad) { return (quad.flags & EffectPrim::kEnabled) != 0; }
};

// The generator state whose next three draws of 0 to 200 all give 100.
uint32_t SeedForThreeMiddleDraws()
{
    constexpr uint32_t a = 1566083941u, c = 2531011u;
    // Newton's iteration for the inverse of a modulo 2^32. An odd number is its own inverse modulo
    // 8, so the start has 3 correct bits and each pass doubles them: 6, 12, 24, 48. The unsigned
    // wraparound is part of the arithmetic.
    uint32_t inverse = a;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - a * inverse;
    for (uint32_t first = 0;; ++first) {
        // The first state after the seed: its top half gives 100 when it lies in 32605..32930.
        const uint32_t s1 = (32605u + first / 65536u % 326u) << 16 | (first & 0xFFFFu);
        // Steps the generator twice more and scales each top half to 0..200. For example 32605 *
        // 201 = 6553605, which shifted right by 16 gives 100. When both draws fit, undoing one
        // step from s1 gives the seed whose first draw is s1's.
        const uint32_t s2 = s1 * a + c, s3 = s2 * a + c;
        if (((s2 >> 16) * 201u) >> 16 == 100u && ((s3 >> 16) * 201u) >> 16 == 100u)
            return (s1 - c) * inverse;
    }
}

TEST_F(CounterFlashes, TheWallStandsTwelveAheadInSevenRowsFromTenAboveToFiveBelow)
{
    DestMunt* munt = Active(DestMunt::Create({100, 0, 50}, kHalfPi));
    EXPECT_NEAR(munt->position.x, 112.0f, 1e-4f) << "a yaw of a quarter turn faces +x";
    EXPECT_NEAR(munt->position.z, 50.0f, 1e-4f);
    // Rows alternate four and five hexagons and drop 2.5 each: 0-3 at height 10, 4-8 at 7.5, 9-12
    // at 5, 13-17 at 2.5, and so on to 27-30 at -5. The cases take row ends, so a wrong row length
    // shifts the later ones.
    const struct {
        int hexagon;
        float height;
        float along; // along the wall's own x axis, which a quarter turn points at -z
    } cases[] = {{0, 10.0f, -6.0f}, {3, 10.0f, 6.0f}, {4, 7.5f, -8.0f}, {8, 7.5f, 8.0f},
                 {17, 2.5f, 8.0f}, {18, 0.0f, -6.0f}, {27, -5.0f, -6.0f}, {30, -5.0f, 6.0f}};
    for (const auto& c : cases) {
        const EffectQuad& hexagon = munt->hexagons.quads[c.hexagon];
        EXPECT_TRUE(MuntActive(hexagon)) << c.hexagon;
        EXPECT_NEAR(hexagon.position.y, c.height, 1e-4f) << c.hexagon;
        EXPECT_NEAR(hexagon.position.x, 112.0f, 1e-4f) << c.hexagon;
        // Along -6 therefore stands at z = 56.
        EXPECT_NEAR(hexagon.position.z, 50.0f - c.along, 1e-4f) << c.hexagon;
        EXPECT_NEAR(hexagon.corners[2].z, -2.0f, 1e-4f) << "4 x 4 in the wall's plane";
        EXPECT_NEAR(hexagon.corners[2].x, 0.0f, 1e-4f);
        EXPECT_EQ(hexagon.fadeDuration, 20) << c.hexagon;
        EXPECT_GE(hexagon.targets.a, 60.0f);
    }
    // The layer holds more quads than the wall uses; the rest must stay dark.
    for (int i = DestMunt::kHexagons; i < 64; ++i)
        EXPECT_FALSE(MuntActive(munt->hexagons.quads[i])) << i;
    EXPECT_EQ(SoundCalls("play").size(), 2u);
    EXPECT_EQ(SoundCalls("play 1754").size(), 1u);
    EXPECT_EQ(SoundCalls("play 1755").size(), 1u);
    EXPECT_NE(munt->hexagons.texture.textureObject, nullptr);
    munt->Kill();
}

TEST_F(CounterFlashes, ASparkWhoseRandomDirectionIsZeroFliesAlongPlusX)
{
    DestMunt* munt = Active(DestMunt::Create({0, 0, 0}, 0.0f));
    EffectQuad& spark = munt->sparks.quads[0];
    // Frees one spark while the others stay lit, so the three prepared draws go to this one.
    spark.flags &= ~EffectPrim::kEnabled;
    GameRandSeed = SeedForThreeMiddleDraws();
    munt->EmitSparks();
    EXPECT_TRUE(MuntActive(spark));
    EXPECT_FLOAT_EQ(munt->sparkVelocity[0].x, 2.5f);
    EXPECT_FLOAT_EQ(munt->sparkVelocity[0].y, 0.0f);
    EXPECT_FLOAT_EQ(munt->sparkVelocity[0].z, 0.0f);
    const uint32_t seed = GameRandSeed;
    // A new throw would have to draw its direction, so an unchanged seed shows that none took
    // place.
    munt->EmitSparks();
    EXPECT_EQ(GameRandSeed, seed) << "active sparks are not thrown again";
    munt->Kill();
}

TEST_F(CounterFlashes, TheBurstFadesOnceTheWallFadesAtAHundredFramesAndTheEffectEndsWhenItIsDark)
{
    DestMunt* munt = Active(DestMunt::Create({0, 0, 0}, 0.0f));
    const TaskHandle handle(munt);
    const float firstSpeed = std::sqrt(munt->rayVelocity[0].x * munt->rayVelocity[0].x +
                                       munt->rayVelocity[0].y * munt->rayVelocity[0].y +
                                       munt->rayVelocity[0].z * munt->rayVelocity[0].z);
    EXPECT_NEAR(firstSpeed, 2.5f, 1e-4f);
    int burstGone = 0, endedAt = 0, killAskedAt = 0;
    for (int n = 1; n <= 150 && handle.IsValid() && munt->state != kTaskDying; ++n) {
        munt->Update();
        if (munt->state == kTaskDying)
            break;
        // Rays and sparks are judged together: burstGone is the first update that leaves both
        // layers dark, and from then on a single relit quad fails the check.
        bool anyBurst = false;
        for (const EffectQuad& quad : munt->rays.quads)
            anyBurst = anyBurst || MuntActive(quad);
        for (const EffectQuad& quad : munt->sparks.quads)
            anyBurst = anyBurst || MuntActive(quad);
        if (!anyBurst && burstGone == 0)
            burstGone = n;
        if (burstGone != 0) {
            EXPECT_FALSE(anyBurst) << "rays and sparks never return: " << n;
        }
        if (munt->ended != 0 && endedAt == 0)
            endedAt = n;
        if (munt->killRequest != 0 && killAskedAt == 0)
            killAskedAt = n;
    }
    // 10 frames in, 20 out once fully lit, then switched off.
    EXPECT_EQ(burstGone, 31);
    EXPECT_EQ(endedAt, 100);
    // The fade starts at update 100 and takes 40, so the kill request comes at 140 and the dying
    // state one update later.
    EXPECT_EQ(killAskedAt, 140) << "the wall's 40-frame fade";
    EXPECT_EQ(munt->state, kTaskDying) << "killed at its next update";
}

TEST_F(CounterFlashes, AHeldWorldHoldsTheWholeEffect)
{
    FakeActor& player = UsePlayer();
    DestMunt* munt = Active(DestMunt::Create({0, 0, 0}, 0.0f));
    munt->Update();
    const Vec3 ray = munt->rays.quads[0].position;
    const float alpha = munt->hexagons.quads[0].GetAlpha();
    player.worldFrozen = true;
    // 150 updates would carry a running effect past both its end at 100 and its kill request at
    // 140, so the unchanged counter and ended flag can only come from the hold.
    for (int i = 0; i < 150; ++i)
        munt->Update();
    EXPECT_EQ(munt->clock.counter, 100u);
    EXPECT_EQ(munt->ended, 0);
    EXPECT_FLOAT_EQ(munt->rays.quads[0].position.x, ray.x);
    EXPECT_FLOAT_EQ(munt->hexagons.quads[0].GetAlpha(), alpha);
    player.worldFrozen = false;
    munt->Kill();
}

} // namespace
