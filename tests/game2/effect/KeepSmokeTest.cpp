// The kept smoke emitter: one puff a call into the first free slot, its colour boost and fade-in, its drift,
// spin and growth per update, its life and fade-out, and the fog switch of the draw.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/KeepSmoke.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

using KeepSmokeTest = EffectDrawFixture;

// Puffs are emitted into numbered slots and their parallel arrays (puffs, speeds, lives) are read
// directly. A slot passes through fade-in, a counted life and a fade-out, and stays busy through
// all three, so a life of 0 does not yet mean a free slot. The tests step the emitter with its own
// Update and read draws from Begun(), clearing that record first where an earlier draw could be
// counted.
constexpr uint8_t kTyreSmoke[4] = {80, 80, 80, 32};

// Emits at the origin with a third vector of {1, 1, 1}; tests that compare exact positions call
// Emit themselves with a zero vector there. The result is false for a stopping emitter, but true
// when no slot was free.
bool EmitTyrePuff(KeepSmoke& smoke, float speed = 0.8f, const uint8_t* colour = kTyreSmoke)
{
    return smoke.Emit({0, 0, 0}, {0, 1, 0}, {1, 1, 1}, colour, speed, 5.0f);
}

TEST_F(KeepSmokeTest, APuffIsBrightenedGreyFadingInToItsAlphaWithinAFewHundredthsOfItsSize)
{
    KeepSmoke* smoke = KeepSmoke::Create(240);
    // The boost and size are random, so forty puffs are sampled. Slots fill in order, which lets
    // puffs[i] be the puff just emitted.
    for (int32_t i = 0; i < 40; ++i) {
        ASSERT_TRUE(EmitTyrePuff(*smoke));
        const EffectQuad& quad = smoke->puffs[i];
        // The boost adds between 0 and 60 to the base of 80, and the same amount to each channel,
        // which keeps the puff grey.
        EXPECT_GE(quad.color.r, 80.0f);
        EXPECT_LE(quad.color.r, 140.0f);
        EXPECT_EQ(quad.color.r, quad.color.g);
        EXPECT_EQ(quad.color.r, quad.color.b);
        EXPECT_FLOAT_EQ(quad.GetAlpha(), 1.0f);
        const float h = quad.corners[2].x;
        EXPECT_TRUE(h == 5.0f || h == 5.005f || h == 5.01f) << h;
        EXPECT_FLOAT_EQ(smoke->speeds[i], 0.8f) << "no jitter below a whole unit";
        EXPECT_EQ(smoke->lives[i], 60);
    }
    const uint8_t white[4] = {255, 10, 10, 50};
    // One channel at 255 cancels the boost for the whole puff: green stays at 10 although it has
    // room to rise.
    ASSERT_TRUE(EmitTyrePuff(*smoke, 0.8f, white));
    EXPECT_FLOAT_EQ(smoke->puffs[40].color.r, 255.0f) << "a full channel gets no boost";
    EXPECT_FLOAT_EQ(smoke->puffs[40].color.g, 10.0f);

    for (int32_t frame = 0; frame < 10; ++frame)
        smoke->Update();
    EXPECT_FLOAT_EQ(smoke->puffs[0].GetAlpha(), 32.0f) << "faded in over 10 frames";
    smoke->Kill();
}

TEST_F(KeepSmokeTest, SpeedDrivesDriftSpinAndGrowthPerUpdate)
{
    // Travel is half the speed and growth a tenth of it, per update. Spin does not scale that way:
    // 0.8 gives 1.25, while 0.5 gives none.
    const struct {
        float speed, travel, spin, growth;
    } cases[] = {{0.8f, 0.4f, 1.25f, 0.08f}, {0.5f, 0.25f, 0.0f, 0.05f}};
    for (const auto& c : cases) {
        KeepSmoke* smoke = KeepSmoke::Create(2);
        ASSERT_TRUE(smoke->Emit({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, kTyreSmoke, c.speed, 5.0f));
        // The second puff lands in slot 1, which is needed to see the opposite turn of odd slots.
        ASSERT_TRUE(smoke->Emit({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, kTyreSmoke, c.speed, 5.0f));
        const float turn0 = smoke->puffs[0].rotation.z, turn1 = smoke->puffs[1].rotation.z;
        const float h = smoke->puffs[0].corners[2].x;
        smoke->Update();
        EXPECT_FLOAT_EQ(smoke->puffs[0].position.y, c.travel) << c.speed;
        EXPECT_FLOAT_EQ(smoke->puffs[0].rotation.z - turn0, c.spin) << "even slots turn one way";
        EXPECT_FLOAT_EQ(smoke->puffs[1].rotation.z - turn1, -c.spin) << "odd slots the other";
        // Subtracting two sizes near 5 loses float precision, hence a tolerance in place of an
        // exact match.
        EXPECT_NEAR(smoke->puffs[0].corners[2].x - h, c.growth, 1e-5f);
        smoke->Kill();
    }
}

TEST_F(KeepSmokeTest, APuffLivesSixtyUpdatesThenFadesOutAndItsSlotIsFreeAgain)
{
    KeepSmoke* smoke = KeepSmoke::Create(1);
    ASSERT_TRUE(EmitTyrePuff(*smoke));
    EXPECT_TRUE(EmitTyrePuff(*smoke)) << "a busy emitter still answers true";
    EXPECT_EQ(smoke->lives[0], 60) << "and changes no puff";
    int32_t updates = 0;
    // IsBusy outlasts the life counter: the life reaches 0 at update 60, and the fade-out holds
    // the slot for 120 more. The cap of 400 stops the loop if the slot is never freed.
    while (smoke->IsBusy(0) && updates < 400) {
        smoke->Update();
        ++updates;
        if (updates == 60) {
            EXPECT_EQ(smoke->lives[0], 0);
        }
    }
    EXPECT_EQ(updates, 60 + 120);
    EXPECT_TRUE(EmitTyrePuff(*smoke));
    EXPECT_TRUE(smoke->IsBusy(0));

    smoke->flags |= KeepSmoke::kStopping;
    // Slot 0 is busy again here, which alone would still answer true, so the false comes from the
    // stopping flag.
    EXPECT_FALSE(EmitTyrePuff(*smoke));
    smoke->Kill();
}

TEST_F(KeepSmokeTest, ThePuffNearATestPointCountsOnlyWhileItLives)
{
    KeepSmoke* smoke = KeepSmoke::Create(2);
    EXPECT_FALSE(smoke->IsNearPuff({0, 0, 0}, 1.0f));
    // Size 5 plus the test radius 1 reaches about 6 units, so 5.9 is near and 6.1 is not.
    ASSERT_TRUE(smoke->Emit({0, 0, 0}, {0, 1, 0}, {0, 0, 0}, kTyreSmoke, 0.0f, 5.0f));
    EXPECT_TRUE(smoke->IsNearPuff({0, 5.9f, 0}, 1.0f));
    EXPECT_FALSE(smoke->IsNearPuff({0, 6.1f, 0}, 1.0f));
    // The puff has not moved, but with its life at 0 it no longer counts, even at distance zero.
    smoke->lives[0] = 0;
    EXPECT_FALSE(smoke->IsNearPuff({0, 0, 0}, 1.0f));
    smoke->Kill();
}

TEST_F(KeepSmokeTest, TheDrawLeavesFogAloneOnlyWithItsKeepFogBit)
{
    KeepSmoke* smoke = KeepSmoke::Create(4);
    ASSERT_TRUE(EmitTyrePuff(*smoke));
    for (const bool keep : {false, true}) {
        smoke->flags = keep ? uint8_t(smoke->flags | KeepSmoke::kKeepFog) : uint8_t(smoke->flags & ~KeepSmoke::kKeepFog);
        // Fog is switched off before each draw, so fogOn afterwards shows whether Draw turned it
        // on itself.
        GcEnableFog(false);
        Begun().clear();
        smoke->Draw();
        ASSERT_EQ(Begun().size(), 1u);
        EXPECT_EQ(Begun()[0].count, 4u) << "only the busy slot";
        EXPECT_EQ(GcRender.fogOn, keep ? 0 : 1);
    }
    smoke->Kill();
}

} // namespace
