// The general puff of smoke: the default burst, the decay, the particles' life and the task's end with
// particle 0, emission refused, and the sphere test.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Smoke.h"

namespace {

using SmokeTest = EffectDrawFixture;

// Every range here is checked particle by particle because speeds and sizes vary within the burst.
// The drawing check relies on all thirty being live, which gives one batch of 30 x 4 = 120
// vertices.
TEST_F(SmokeTest, TheDefaultBurstIsThirtyWhitePuffsRisingAtSpeedsOneToTwo)
{
    Smoke* smoke = static_cast<Smoke*>(Smoke::CreateDefault());
    ASSERT_EQ(smoke->particleCount, 30);
    EXPECT_FLOAT_EQ(smoke->decay, 1.0f) << "decay 0 means no slowing";
    EXPECT_EQ(smoke->fadeFrames, 120);
    for (int32_t i = 0; i < 30; ++i) {
        EXPECT_TRUE(smoke->IsLive(i));
        EXPECT_GE(smoke->speeds[i], 1.0f);
        EXPECT_LE(smoke->speeds[i], 2.0f);
        // The x of corner 2 serves as the puff's size. The small addition to the upper bound only
        // absorbs float rounding.
        const float h = smoke->particles[i].corners[2].x;
        EXPECT_GE(h, 5.0f);
        EXPECT_LE(h, 5.01f + 1e-5f);
        EXPECT_FLOAT_EQ(smoke->directions[i].y, 1.0f) << "no scatter";
        EXPECT_FLOAT_EQ(smoke->delays[i], 60.0f);
        EXPECT_FLOAT_EQ(smoke->particles[i].GetAlpha(), 1.0f) << "fading in";
    }
    smoke->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 30u * 4);
    smoke->Kill();
}

TEST_F(SmokeTest, DecayIsTheSquareRootOfItsArgumentAndSlowsEachStep)
{
    const struct {
        float decay, factor;
    } cases[] = {{0.0f, 1.0f}, {0.81f, 0.9f}, {0.25f, 0.5f}};
    for (const auto& c : cases) {
        Smoke* smoke = Smoke::Spawn({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0xff808080u, 0.5f, 1.0f, 30, 1, c.decay, 10);
        EXPECT_FLOAT_EQ(smoke->decay, c.factor) << c.decay;
        // The starting speed is read back, so the expected values hold whatever speed the spawn
        // gave. The slowing comes before the move: from a speed of 0.5 with factor 0.9, the step
        // runs at 0.45 and covers 0.225.
        const float before = smoke->speeds[0];
        smoke->Update();
        EXPECT_FLOAT_EQ(smoke->speeds[0], before * c.factor) << c.decay;
        EXPECT_NEAR(smoke->particles[0].position.x, before * c.factor * 0.5f, 1e-5f) << "half a step's speed";
        smoke->Kill();
    }
}

TEST_F(SmokeTest, AParticleGoesFreeOnlyAtAlphaZeroAndTheTaskEndsWithParticleZero)
{
    // Hold 1 (two steps) and no fade-out.
    Smoke* smoke = Smoke::Spawn({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0x80ffffffu, 0.0f, 1.0f, 1, 2, 0.0f, 0);
    // The handle is taken while the task lives, because the last check comes after the task is
    // gone and may not touch the smoke pointer.
    const TaskHandle handle(smoke);
    smoke->Update();
    smoke->Update();
    EXPECT_FLOAT_EQ(smoke->delays[0], 0.0f);
    EXPECT_FLOAT_EQ(smoke->particles[0].GetAlpha(), 0.0f) << "a fade-out of 0 frames lands at once";
    EXPECT_TRUE(smoke->IsLive(0)) << "still live on the step its delay ran out";
    EXPECT_EQ(smoke->killRequest, 0);
    smoke->Update();
    EXPECT_FALSE(smoke->IsLive(0)) << "free on the next step";
    // The request only marks the task. The object stays usable until the next update, which is
    // what lets the emission checks below run on it.
    EXPECT_EQ(smoke->killRequest, 1);

    // Refilling the free particles is refused while stopping; the particles are made once.
    smoke->flags |= 0x40;
    EXPECT_FALSE(smoke->Emit({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0xffffffffu, 1.0f, 1.0f, 1, 0.0f, 0));
    smoke->flags &= ~0x40;
    EXPECT_TRUE(smoke->Emit({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0xffffffffu, 1.0f, 1.0f, 1, 0.0f, 0));
    EXPECT_TRUE(smoke->IsLive(0));
    EXPECT_FALSE(smoke->AllocParticles(4));
    // Particle 0 is live again by now, yet this update still ends the task. No Kill follows, since
    // the pointer is dead after it.
    smoke->Update();
    EXPECT_FALSE(handle.IsValid()) << "the request stands";
}

TEST_F(SmokeTest, TheSphereTestSeesOnlyHoldingParticlesWithinSizeAndRadius)
{
    // Size 2 and radius 1 reach 3 units together, so 2.9 hits and 3.1 misses. With speed 0 the
    // puff stays at the origin.
    Smoke* smoke = Smoke::Spawn({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, 0xffffffffu, 0.0f, 2.0f, 1, 1, 0.0f, 10);
    EXPECT_TRUE(smoke->HitTestSphere({0, 0, 2.9f}, 1.0f));
    EXPECT_FALSE(smoke->HitTestSphere({0, 0, 3.1f}, 1.0f));
    smoke->Update();
    smoke->Update();
    // The sphere is centred on the puff, so distance cannot explain the miss: the puff is in its
    // ten-frame fade-out, which no longer counts.
    EXPECT_FALSE(smoke->HitTestSphere({0, 0, 0}, 1.0f)) << "its hold is over";
    smoke->Kill();
}

} // namespace
