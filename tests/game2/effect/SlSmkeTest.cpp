// Slash smoke: puffs fly out along the blade, slow down, grow, spin by slot and fade after 30 updates.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/SlSmke.h"

namespace {

using SlSmkeTest = EffectDrawFixture;

// Checks the slash smoke through its array of puffs: EmitAlongSegment fills the next slot from
// three blade points, Update moves, grows, spins and fades the puffs, and Draw puts them all into
// one batch of quads. The blade is given as tip, previous tip and base, in that order. Emission is
// refused for a null blade or when all slots are taken. The fixture does not own the smoke, so
// each test kills what it created.
TEST_F(SlSmkeTest, APuffLeavesTheTipAlongTheBladeAndSlowsBySqrtThreeQuartersAnUpdate)
{
    SlSmke* smoke = SlSmke::Create();
    // Tip, previous tip, base: the blade points up and swung along x.
    const Vec3 blade[3] = {{0, 10, 0}, {-1, 10, 0}, {0, 0, 0}};
    ASSERT_TRUE(smoke->EmitAlongSegment(1.5f, 0.75f, blade));
    const SlSmke::Puff& puff = smoke->puffs[0];
    EXPECT_FLOAT_EQ(puff.speed, 5.25f);
    EXPECT_FLOAT_EQ(puff.size, 7.5f);
    EXPECT_FLOAT_EQ(puff.direction.x, -0.05f) << "0.95 d + 0.05 e, not normalised again";
    EXPECT_FLOAT_EQ(puff.direction.y, 0.95f);
    EXPECT_FLOAT_EQ(puff.position.y, 10.0f + 0.95f * 5.25f);
    EXPECT_FLOAT_EQ(puff.alpha, 40.0f);

    const Vec3 before = puff.position;
    smoke->Update();
    EXPECT_NEAR(puff.position.y - before.y, 0.95f * 5.25f * 0.8660254f, 1e-4f);
    EXPECT_FLOAT_EQ(puff.size, 7.9f);
    smoke->Kill();
}

TEST_F(SlSmkeTest, OddSlotsSpinTheOtherWayAndPuffsLiveFiftyUpdates)
{
    SlSmke* smoke = SlSmke::Create();
    const Vec3 blade[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ASSERT_TRUE(smoke->EmitAlongSegment(1.0f, 1.0f, blade)) << "a zero blade points up";
    EXPECT_FLOAT_EQ(smoke->puffs[0].direction.y, 1.0f);
    ASSERT_TRUE(smoke->EmitAlongSegment(1.0f, 1.0f, blade));
    // The starting rotations are read first and only the change is compared: slot 0 turns by
    // +0.025 and slot 1 by -0.025 per update.
    const float r0 = smoke->puffs[0].rotation, r1 = smoke->puffs[1].rotation;
    smoke->Update();
    EXPECT_NEAR(smoke->puffs[0].rotation - r0, 0.025f, 1e-6f);
    EXPECT_NEAR(smoke->puffs[1].rotation - r1, -0.025f, 1e-6f);

    smoke->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 8u);
    EXPECT_EQ(VertexOf(Begun()[0], 0, true).colour, 0xFFFFFF28u) << "white at alpha 40";

    // Starts at 1 because one Update has already run above; the draw in between does not age the
    // puffs. Alpha holds at 40 through update 30 and is used up over the 20 that follow.
    int updates = 1;
    while (smoke->liveCount > 0 && updates < 100) {
        smoke->Update();
        ++updates;
        if (updates == 30) {
            EXPECT_FLOAT_EQ(smoke->puffs[0].alpha, 40.0f) << "full for 30 updates";
        }
    }
    EXPECT_EQ(updates, 50);
    EXPECT_EQ(smoke->puffs[1].alive, 0);
    smoke->Kill();
}

TEST_F(SlSmkeTest, ANullBladeOrAFullTaskEmitsNothing)
{
    SlSmke* smoke = SlSmke::Create();
    EXPECT_FALSE(smoke->EmitAlongSegment(1.0f, 1.0f, nullptr));
    const Vec3 blade[3] = {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    for (int i = 0; i < SlSmke::kPuffs; ++i)
        ASSERT_TRUE(smoke->EmitAlongSegment(1.0f, 1.0f, blade));
    EXPECT_FALSE(smoke->EmitAlongSegment(1.0f, 1.0f, blade));
    // The refused emission must leave the count as it was.
    EXPECT_EQ(smoke->liveCount, SlSmke::kPuffs);
    smoke->Kill();
}

} // namespace
