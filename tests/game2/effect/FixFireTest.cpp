// The steered flame emitter: its fade-out step from the frame count, the pool of 60 and the refused
// emissions, a particle's fade in and out, the growth floor, and particles drawn relative to the emitter.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/FixFire.h"

namespace {

using FixFireTest = EffectDrawFixture;

// Only the frame count varies between callers, because the fade-out step is worked out from it;
// the other arguments are fixed so that results can be compared from test to test.
FixFire* SpawnFlame(int32_t frames)
{
    return FixFire::Spawn({0, 0, 0}, {0, 1, 0}, 0xff4664e6u, 0.1f, 1.5f, frames);
}

TEST_F(FixFireTest, TheFadeOutStepIsTwoHundredFiftyFiveOverTheFramesWithAtLeastOneFrame)
{
    // The step is an integer division: 255 / 60 gives 4 and 255 / 10 gives 25, while 255 / 300
    // truncates to 0, a flame whose particles never fade out. Counts of 0 and -5 are taken as one
    // frame, which gives 255 and avoids a division by zero.
    const struct {
        int32_t frames, step;
    } cases[] = {{60, 4}, {10, 25}, {300, 0}, {1, 255}, {0, 255}, {-5, 255}};
    for (const auto& c : cases) {
        FixFire* fire = SpawnFlame(c.frames);
        EXPECT_EQ(fire->fadeOutStep, c.step) << c.frames;
        EXPECT_EQ(fire->flags, 0x3a);
        fire->Kill();
    }
}

TEST_F(FixFireTest, EmitReportsWhetherAParticleLeftThePool)
{
    // No update runs between the emissions, so no particle can retire and the pool is drained by
    // exactly 60 of them.
    FixFire* fire = SpawnFlame(60);
    for (int32_t i = 0; i < FixFire::kPoolSize; ++i)
        ASSERT_TRUE(fire->Emit()) << i;
    EXPECT_EQ(fire->liveCount, 60);
    EXPECT_FALSE(fire->Emit()) << "every particle in flight: nothing emitted";
    EXPECT_EQ(fire->liveCount, 60);

    // A second flame with a full pool is needed here: the first has none left, so its refusals
    // would say nothing about the flags.
    FixFire* idle = SpawnFlame(60);
    const struct {
        uint8_t flags;
        bool emits;
    } cases[] = {{0x3a, true}, {0x3a | FixFire::kStopping, false}, {0x3a & ~FixFire::kActive, false},
                 {0x3a & ~FixFire::kAllocated, false}};
    for (const auto& c : cases) {
        // Each row starts from the spawn value 0x3a and changes at most one flag, so a refusal can
        // be traced to that flag. A refused emission must leave the live count as it was.
        idle->flags = c.flags;
        const int32_t before = idle->liveCount;
        EXPECT_EQ(idle->Emit(), c.emits) << int(c.flags);
        EXPECT_EQ(idle->liveCount, before + (c.emits ? 1 : 0));
    }
    fire->Kill();
    idle->Kill();
}

TEST_F(FixFireTest, AParticleFadesInToTheRedByteThenOutAndGoesBackToThePool)
{
    // Alpha rises by 8 an update, so 32 updates reach the top. Fading out by 4 then takes 64
    // updates (255 / 4 rounded up), and by 25 takes 11. A step of 0 never retires the particle.
    const struct {
        int32_t frames, retiredAfter; // 0: still live after 400 updates
    } cases[] = {{60, 32 + 64}, {10, 32 + 11}, {300, 0}};
    for (const auto& c : cases) {
        FixFire* fire = SpawnFlame(c.frames);
        ASSERT_TRUE(fire->Emit());
        // Emit returns only a bool, so the particle is picked from the live list. The pointer is
        // kept to recognise the same particle on the free list later.
        FixFireParticle* p = fire->live.head.next;
        int32_t updates = 0;
        // The limit of 400 ends the loop for the 300-frame flame, whose particle stays live.
        while (fire->liveCount > 0 && updates < 400) {
            fire->Update();
            ++updates;
            // The phase turns on the same update that brings alpha to 255; the fade-out starts
            // with the next one.
            if (updates == 32) {
                EXPECT_EQ(p->alpha, 255) << c.frames;
                EXPECT_EQ(p->phase, 1);
            }
        }
        EXPECT_EQ(fire->liveCount > 0 ? 0 : updates, c.retiredAfter) << c.frames;
        if (c.retiredAfter != 0) {
            EXPECT_EQ(fire->free.head.next, p) << "back at the head of the free list";
        }
        fire->Kill();
    }
}

TEST_F(FixFireTest, ANegativeGrowthShrinksToTheFloorAndStaysThere)
{
    // With 300 frames the fade-out step is 0, so the particle lives through all 110 updates. A
    // 60-frame flame would retire it after 96, before the floor is reached.
    FixFire* fire = SpawnFlame(300);
    fire->growth = -0.015f;
    ASSERT_TRUE(fire->Emit());
    FixFireParticle* p = fire->live.head.next;
    p->halfSize = 1.5f;
    // After 99 updates the size is 1.5 - 99 x 0.015 = 0.015, still above the floor. The hundredth
    // would bring it to about 0, so it is held at 0.01.
    for (int32_t i = 0; i < 99; ++i)
        fire->Update();
    EXPECT_GT(p->halfSize, 0.01f);
    fire->Update();
    EXPECT_FLOAT_EQ(p->halfSize, 0.01f);
    for (int32_t i = 0; i < 10; ++i)
        fire->Update();
    EXPECT_FLOAT_EQ(p->halfSize, 0.01f);
    fire->Kill();
}

TEST_F(FixFireTest, ParticlesDrawAroundTheEmitterWithTheColourBytesAndTheirAtlasCell)
{
    // The direction lies along x alone, so a particle's offset has no y part and the corner
    // heights below are just plus or minus its half size.
    FixFire* fire = FixFire::Spawn({0, 0, 0}, {1, 0, 0}, 0xff4664e6u, 1.0f, 2.0f, 60);
    fire->Draw();
    EXPECT_TRUE(Begun().empty()) << "nothing live, nothing drawn";
    ASSERT_TRUE(fire->Emit());
    FixFireParticle* p = fire->live.head.next;
    for (int32_t i = 0; i < 4; ++i)
        fire->Update();
    const Vec3 offset = p->offset;
    EXPECT_GE(p->velocity.x, 0.75f) << "the speed within a quarter either way";
    EXPECT_LE(p->velocity.x, 1.25f);
    EXPECT_FLOAT_EQ(offset.x, 4.0f * p->velocity.x) << "one velocity a frame";
    // Only the emitter moves after the steps, so the 100 in the expected x can come from nothing
    // but adding its position at draw time.
    fire->position = {100, 0, 0};
    fire->Draw();
    EXPECT_FLOAT_EQ(p->offset.x, offset.x) << "the emitter moved, the offset did not";
    ASSERT_EQ(Begun().size(), 1u);
    ASSERT_EQ(Begun()[0].count, 4u);
    const float h = p->halfSize;
    // Corners run from the upper left by way of the upper right. A cell is a quarter of the
    // texture each way, added to the particle's own u and v.
    const struct {
        float x, y, s, t;
    } corners[] = {{-h, h, 0, 0}, {h, h, 0.25f, 0}, {h, -h, 0.25f, 0.25f}, {-h, -h, 0, 0.25f}};
    for (uint32_t k = 0; k < 4; ++k) {
        const GcVertex v = VertexOf(Begun()[0], k, true);
        EXPECT_NEAR(v.x, 100.0f + offset.x + corners[k].x, 1e-4f) << k;
        EXPECT_NEAR(v.y, corners[k].y, 1e-4f) << k;
        EXPECT_EQ(v.colour, 0xff466420u) << "red, green, blue of the word and the particle's alpha 32";
        EXPECT_FLOAT_EQ(v.s, p->u + corners[k].s);
        EXPECT_FLOAT_EQ(v.t, p->v + corners[k].t);
    }
    // Off without its active bit: neither stepped nor drawn.
    fire->flags &= ~FixFire::kActive;
    fire->Update();
    EXPECT_FLOAT_EQ(p->offset.x, offset.x);
    Begun().clear();
    fire->Draw();
    EXPECT_TRUE(Begun().empty());
    fire->Kill();
}

} // namespace
