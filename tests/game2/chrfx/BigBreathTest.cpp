// The big breath: a puff is three sprites that leave the mouth node together in their own directions,
// fade in, grow 0.6 an update (39 when the fade-out starts) and free their place once faded out; a full
// cloud emits nothing and draws no random number; a held world holds the puffs as they are.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/BigBreath.h"
#include "game2/system/util/GameRandom.h"

namespace {

// The images go into the effect table before a test makes its breath. A place in the cloud counts
// as taken while its quad carries kEnabled, the one sign the tests use for a puff being there or
// gone.
class BigBreaths : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"big_breath01.BIN", "big_breath02.BIN", "big_breath03.BIN"});
    }
    static bool BreathPuffActive(const BigBreath& breath, int layer, int i)
    {
        return (breath.layers[layer].sprites.quads[i].flags & EffectPrim::kEnabled) != 0;
    }
};

TEST_F(BigBreaths, APuffsThreeSpritesShareTheMouthAndAgeButFlyTheirOwnWaysAlongTheNodesForwardAxis)
{
    ModelNode mouth = OwnerNodeAt({0, 20, 0}, 1.5707964f);
    BigBreath* breath = Active(BigBreath::Create(&mouth));
    // The table's images are 4, 8 and 16 high in the order SetUp names them, so a layer that took
    // another layer's image shows up by its height.
    for (int l = 0; l < BigBreath::kLayers; ++l)
        EXPECT_EQ(breath->layers[l].sprites.texture.height, 4 << l) << "layer " << l << " takes its own image";
    const uint32_t seed = GameRandSeed;
    breath->Emit();
    uint32_t draws = 0;
    // The draws are counted by stepping a copy of the generator from the old seed until it meets
    // the new one; three sprites with three angles each make 9.
    for (uint32_t s = seed; s != GameRandSeed; s = s * 1566083941u + 2531011u)
        ++draws;
    EXPECT_EQ(draws, 9u) << "three angles for each sprite";
    for (int l = 0; l < BigBreath::kLayers; ++l) {
        const EffectQuad& quad = breath->layers[l].sprites.quads[0];
        EXPECT_TRUE(BreathPuffActive(*breath, l, 0));
        EXPECT_FLOAT_EQ(quad.position.y, 20.0f);
        EXPECT_FLOAT_EQ(quad.color.a, 1.0f);
        EXPECT_NEAR(Distance(breath->layers[l].velocity[0], {0, 0, 0}), 3.25f, 1e-4f);
        EXPECT_GT(breath->layers[l].velocity[0].x, 0.0f) << "the node faces +X; spread at most 50 degrees";
    }
    const Vec3 a = breath->layers[0].velocity[0];
    const Vec3 b = breath->layers[1].velocity[0];
    EXPECT_TRUE(a.x != b.x || a.y != b.y || a.z != b.z);
    UpdateTimes(breath, 4);
    for (int l = 0; l < BigBreath::kLayers; ++l) {
        EXPECT_FLOAT_EQ(breath->layers[l].sprites.quads[0].color.a, 20.0f) << "faded in over 4 frames";
        EXPECT_EQ(breath->layers[l].age[0], 4);
    }
    breath->Kill();
}

TEST_F(BigBreaths, APuffGrowsToThirtyNineWhenItsFadeOutStartsAndFreesItsPlaceSixtyFramesLater)
{
    ModelNode mouth = OwnerNodeAt({0, 0, 0});
    BigBreath* breath = Active(BigBreath::Create(&mouth));
    breath->Emit();
    int fadeOutAt = 0;
    int freeAt = 0;
    float halfAtFade = 0.0f;
    // The bound of 120 ends the loop if the place is never freed; otherwise it ends at the first
    // update that leaves the place empty.
    for (int update = 1; update <= 120 && freeAt == 0; ++update) {
        breath->Update();
        const EffectQuad& lead = breath->layers[0].sprites.quads[0];
        // The target of 0 tells the fade-out from the fade-in toward 20, and fadeOutAt == 0 keeps
        // the first such update. A half size of 15 growing 0.6 an update gives 15 + 40 x 0.6 = 39
        // at update 40.
        if (fadeOutAt == 0 && lead.targets.a == 0.0f && (lead.flags & EffectPrim::kFading) != 0) {
            fadeOutAt = update;
            halfAtFade = lead.corners[2].x;
        }
        if (!BreathPuffActive(*breath, 0, 0))
            freeAt = update;
    }
    EXPECT_EQ(fadeOutAt, 40) << "once older than 39 updates";
    EXPECT_NEAR(halfAtFade, 39.0f, 1e-3f);
    EXPECT_EQ(freeAt, 100) << "alpha 0 sixty frames on, freed at the next update";
    for (int l = 0; l < BigBreath::kLayers; ++l)
        EXPECT_FALSE(BreathPuffActive(*breath, l, 0)) << l;
    breath->Emit();
    EXPECT_TRUE(BreathPuffActive(*breath, 0, 0)) << "the freed place is taken again";
    breath->Kill();
}

TEST_F(BigBreaths, AFullCloudEmitsNothingAndDrawsNoRandomNumber)
{
    ModelNode mouth = OwnerNodeAt({0, 0, 0});
    BigBreath* breath = Active(BigBreath::Create(&mouth));
    for (int i = 0; i < BigBreath::kPuffs; ++i)
        breath->Emit();
    // One update takes the ages to 1, so an emission that took place 0 again would show as an age
    // of 0 below. The seed is read after it, so that only the last Emit is measured.
    breath->Update();
    const uint32_t seed = GameRandSeed;
    const Vec3 velocity = breath->layers[2].velocity[59];
    breath->Emit();
    EXPECT_EQ(GameRandSeed, seed);
    EXPECT_FLOAT_EQ(breath->layers[2].velocity[59].x, velocity.x);
    EXPECT_EQ(breath->layers[0].age[0], 1) << "no place was reset";
    breath->Kill();
}

TEST_F(BigBreaths, APuffEmittedWhileTheWorldIsHeldFadesInAndGrowsOnlyOnceTheHoldEnds)
{
    FakeActor& player = UsePlayer();
    ModelNode mouth = OwnerNodeAt({0, 0, 0});
    BigBreath* breath = Active(BigBreath::Create(&mouth));
    player.worldFrozen = true;
    breath->Emit();
    UpdateTimes(breath, 10);
    // The reference stays on the live quad, so reads after the hold see its new size: 15 through
    // ten held updates, then 15.6 after one free update.
    const EffectQuad& quad = breath->layers[1].sprites.quads[0];
    EXPECT_FLOAT_EQ(quad.color.a, 1.0f);
    EXPECT_FLOAT_EQ(quad.corners[2].x, 15.0f);
    player.worldFrozen = false;
    breath->Update();
    EXPECT_FLOAT_EQ(quad.corners[2].x, 15.6f);
    EXPECT_GT(quad.color.a, 1.0f);
    breath->Kill();
}

} // namespace
