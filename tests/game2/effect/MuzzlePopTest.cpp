// The muzzle flash and the hit burst: their sizes, spark speeds and lifetimes, the muzzle's smoke, and the
// images each instance binds for itself.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Muzzle.h"
#include "game2/effect/Pop.h"
#include "game2/effect/Smoke.h"

namespace {

using MuzzlePopTest = EffectDrawFixture;

TEST_F(MuzzlePopTest, APopOfSizeTwentyFiveSizesItsFlashesAndSparksAndThrowsThemAtSpeedsInHalfHundredths)
{
    Pop* pop = Pop::Spawn({1, 2, 3}, 25.0f, 0xff2828e1u);
    // The sizes follow from the 25 passed in: 25 / 5 for the first flash, 25 / 20 for the second
    // and 25 / 60 for a spark.
    EXPECT_FLOAT_EQ(pop->flash1.corners[2].x, 5.0f);
    EXPECT_FLOAT_EQ(pop->flash2.corners[2].x, 1.25f);
    // Red sits in the lowest byte of the colour and alpha in the highest.
    EXPECT_FLOAT_EQ(pop->flash1.color.r, float(0xe1));
    EXPECT_FLOAT_EQ(pop->flash1.color.a, 100.0f) << "rises to the colour's alpha over 4 frames";
    for (int32_t i = 0; i < Pop::kSparks; ++i) {
        EXPECT_NEAR(pop->sparks[i].corners[2].x, 25.0f / 60.0f, 1e-6f);
        const Vec3& v = pop->velocities[i];
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        EXPECT_GE(speed, 0.418333f - 1e-4f) << i;
        EXPECT_LE(speed, 1.248333f + 1e-4f) << i;
        // The range spans 0.83, or 166 steps of 0.005; a speed may miss a whole step by 0.02 of
        // one, which allows for float rounding.
        const float steps = (speed - 0.418333f) / 0.005f;
        EXPECT_NEAR(steps, std::round(steps), 0.02f) << "in steps of 0.005";
    }
    pop->Draw();
    // One batch for each flash, then a single one for all 15 sparks, 60 vertices.
    ASSERT_EQ(Begun().size(), 3u);
    EXPECT_EQ(Begun()[2].count, 15u * 4);

    const TaskHandle handle(pop);
    for (int frame = 1; frame <= Pop::kLifeFrames; ++frame)
        pop->Update();
    EXPECT_FLOAT_EQ(pop->flash1.GetAlpha(), 0.0f) << "faded from frame 6 over 10 frames";
    EXPECT_FLOAT_EQ(pop->sparks[3].GetAlpha(), 0.0f) << "the sparks over 40";
    EXPECT_EQ(pop->killRequest, 1) << "at frame 60";
    // The last frame only sets killRequest, so the pop could still be read above. This further
    // update frees it, and from here on only the handle may be asked.
    pop->Update();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(MuzzlePopTest, TwoPopsHoldTheirOwnImages)
{
    Pop* a = Pop::Spawn({0, 0, 0}, 10.0f, 0xffffffffu);
    Pop* b = Pop::Spawn({0, 0, 0}, 10.0f, 0xffffffffu);
    // Each batch must point into its own pop, or killing one pop would leave the other with a
    // dangling texture.
    EXPECT_EQ(a->sparkBatch.texture, &a->textures[2]);
    EXPECT_EQ(b->sparkBatch.texture, &b->textures[2]);
    a->Kill();
    b->Kill();
}

TEST_F(MuzzlePopTest, AMuzzleBeamIsFourPointSixLongWhenKilledAndLeavesThreeSmokesBehind)
{
    Muzzle* muzzle = Muzzle::Spawn({0, 5, 0}, nullptr, 1.5707964f);
    const TaskHandle handle(muzzle);
    std::vector<Task*> smokes;
    // The smokes are separate tasks that may be linked on either side of the muzzle, so both
    // directions are walked, and before the muzzle is freed.
    for (Task* t = muzzle->listPrev; t != nullptr; t = t->listPrev)
        if (t->classIndex == Smoke::kClassIndex)
            smokes.push_back(t);
    for (Task* t = muzzle->listNext; t != nullptr; t = t->listNext)
        if (t->classIndex == Smoke::kClassIndex)
            smokes.push_back(t);
    ASSERT_EQ(smokes.size(), 3u);
    for (Task* t : smokes)
        EXPECT_EQ(static_cast<Smoke*>(t)->particleCount, 3);
    EXPECT_NEAR(muzzle->glow.position.x, 0.5f, 1e-5f) << "half a unit ahead along the yaw";
    // The yaw is passed in radians, but the quad's rotation is in degrees.
    EXPECT_FLOAT_EQ(muzzle->uprightBeam.rotation.y, 90.0f);

    while (muzzle->killRequest == 0)
        muzzle->Update();
    EXPECT_EQ(muzzle->frame, Muzzle::kLifeFrames);
    EXPECT_NEAR(muzzle->length, 4.6f, 1e-5f);
    // The corner lies a quarter of the length from the middle, 4.6 / 4 = 1.15.
    EXPECT_NEAR(muzzle->uprightBeam.corners[0].y, -4.6f / 4.0f, 1e-5f);
    muzzle->Update();
    EXPECT_FALSE(handle.IsValid());
    for (Task* t : smokes)
        t->Kill();
}

} // namespace
