// Burning patches: a patch lit for no time fades in over 20 frames, fades out over the next 20 and is free
// on the update after; its sprite walks 8 sheet cells, one every second update; the pool of 100 refuses the
// 101st and reuses the lowest free patch; the owner's test puts out only a patch at full strength.
#include <gtest/gtest.h>

#include "BossFireFixture.h"
#include "game2/chrfx/SpreadFire.h"

namespace {

// Each test creates a SpreadFire, lights patches with Spawn and steps them with Update, then reads
// the alpha, sheet coordinates or burning state the step left behind. The sprite image is loaded
// in SetUp, after the base fixture's own, so it is in place before a test calls Create. A hit from
// HitTestSphere shows in a patch's alpha on the next Update, not at once.
class SpreadFires : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"spread-fire02.BIN"});
    }
};

TEST_F(SpreadFires, APatchLitForNoTimeFadesInThenOutAndIsFreeFortyOneUpdatesLater)
{
    SpreadFire* fire = Active(SpreadFire::Create());
    ASSERT_EQ(fire->Spawn({1, 0, 2}, 0), 0);
    const SpreadFirePatch& patch = fire->patches[0];
    EXPECT_GE(fire->HalfSize(0), 3.2f);
    EXPECT_LE(fire->HalfSize(0), 13.2f + 1e-5f);
    int fullAt = 0, fadingAt = 0, freeAt = 0;
    for (int i = 1; i <= 60 && freeAt == 0; ++i) {
        fire->Update();
        const float a = patch.quad.GetAlpha();
        if (fullAt == 0 && a == 255.0f)
            fullAt = i;
        // The mark for full strength must be set first, since alpha is also below 255 during the
        // fade-in.
        if (fullAt != 0 && fadingAt == 0 && a < 255.0f)
            fadingAt = i;
        if (!fire->IsBurning(0))
            freeAt = i;
    }
    EXPECT_EQ(fullAt, 20) << "a 20-frame fade-in";
    EXPECT_EQ(fadingAt, 21) << "its time is up as soon as it is full";
    EXPECT_EQ(freeAt, 41) << "20 frames of fade-out, then the update that sees alpha 0";
    EXPECT_EQ(fire->Spawn({0, 0, 0}, 100), 0) << "the freed patch is lit again";
    fire->Kill();
}

TEST_F(SpreadFires, ThePatchSpriteWalksEightCellsOneEverySecondUpdate)
{
    SpreadFire* fire = Active(SpreadFire::Create());
    ASSERT_EQ(fire->Spawn({0, 0, 0}, 1000), 0);
    const EffectQuad& quad = fire->patches[0].quad;
    EXPECT_FLOAT_EQ(quad.uv[0].v, 0.25f) << "lit with a quarter-high first cell";
    for (int i = 1; i <= 34; ++i) {
        fire->Update();
        // Update 1 still shows cell 0 and update 2 moves to cell 1. Update 10 gives cell 5, which
        // is column 1 of the lower row: u 0.25, v 0.5. Update 16 wraps back to cell 0, so 34
        // updates cover two full walks.
        const int cell = (i / 2) % 8;
        const float u = 0.25f * float(cell % 4);
        const float v = 0.5f * float(cell / 4);
        EXPECT_FLOAT_EQ(quad.uv[1].u, u) << i;
        EXPECT_FLOAT_EQ(quad.uv[1].v, v) << i;
        EXPECT_FLOAT_EQ(quad.uv[0].v, v + 0.5f) << i;
        EXPECT_FLOAT_EQ(quad.uv[2].u, u + 0.25f) << i;
    }
    fire->Kill();
}

TEST_F(SpreadFires, TheHundredFirstPatchIsRefusedAndOutOfRangeIndicesNeverBurn)
{
    SpreadFire* fire = Active(SpreadFire::Create());
    for (int i = 0; i < SpreadFire::kPatches; ++i)
        ASSERT_EQ(fire->Spawn({float(i) * 100.0f, 0, 0}, 1000), i);
    EXPECT_EQ(fire->Spawn({0, 0, 0}, 1000), -1);
    // These are the nearest indices outside 0 to 99.
    for (const int index : {-1, 100})
        EXPECT_FALSE(fire->IsBurning(index)) << index;
    EXPECT_TRUE(fire->IsBurning(99));
    fire->Kill();
}

TEST_F(SpreadFires, TheOwnersTestFindsTheLowestPatchInReachAndPutsItOutOnlyAtFullStrength)
{
    SpreadFire* fire = Active(SpreadFire::Create());
    ASSERT_EQ(fire->Spawn({0, 0, 0}, 1000), 0);
    ASSERT_EQ(fire->Spawn({0, 0, 0}, 1000), 1);
    const float reach = fire->HalfSize(0) + 3.0f;
    // Half-sizes run from 3.2 to 13.2, so patch 1 may reach up to 10 further than patch 0; the
    // extra 14 clears both.
    EXPECT_FALSE(fire->HitTestSphere({reach + 14.0f, 0, 0}, 3.0f)) << "out of every patch's reach";
    EXPECT_TRUE(fire->HitTestSphere({0, 0, 0}, 3.0f)) << "a fading-in patch is met";
    fire->Update();
    EXPECT_GT(fire->patches[0].quad.GetAlpha(), 1.0f) << "but not put out";
    // With the update above this makes 20, the length of the fade-in.
    for (int i = 0; i < 19; ++i)
        fire->Update();
    ASSERT_EQ(fire->patches[0].quad.GetAlpha(), 255.0f);
    // Both patches share one centre, so the distance is measured from either; only patch 0 may
    // react.
    EXPECT_TRUE(fire->HitTestSphere({reach - 0.01f, 0, 0}, 3.0f));
    fire->Update();
    EXPECT_LT(fire->patches[0].quad.GetAlpha(), 255.0f) << "the lowest patch goes out";
    EXPECT_FLOAT_EQ(fire->patches[1].quad.GetAlpha(), 255.0f) << "the other burns on";
    fire->Kill();
}

TEST_F(SpreadFires, KillReleasesTheBatchSoASetUpWouldStartAfresh)
{
    SpreadFire* fire = Active(SpreadFire::Create());
    EXPECT_FALSE(fire->SetUp()) << "already set up";
    fire->Kill();
    EXPECT_EQ(fire->batch.flags & EffectPrimBatch::kSetUp, 0u);
}

} // namespace
