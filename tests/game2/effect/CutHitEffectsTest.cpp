// The small effects of a blow landing and of locked blades: the hit slash's flight and bolts, the hit
// light's growth, the damage tint's fade back to white, and the clash glow's flicker, pulse, sparks and close.
#include <gtest/gtest.h>

#include "game2/effect/CloseCloset.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EnemyDamage.h"
#include "game2/effect/HitLight.h"
#include "game2/effect/HitSlash.h"
#include "game2/effect/MetalElect.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/model/ModelNode.h"
#include "support/game2/FakeLineSparkPools.h"
#include "support/game2/RecordingActor.h"

namespace {

using CutHitEffects = EffectDrawFixture;

// A slot whose point count is 0 is free. All slots are walked, so the result does not depend on
// which of them the effect filled.
int32_t LiveBolts(const MetalElect& arcs)
{
    int32_t live = 0;
    for (int32_t i = 0; i < MetalElect::kBolts; ++i)
        live += arcs.pointCount[i] != 0;
    return live;
}

TEST_F(CutHitEffects, AHitSlashFliesFadesInHoldsFadesOutAndEndsShedding4BoltsAnUpdate)
{
    const uint8_t blue[4] = {100, 100, 255, 255};
    const Vec3 tip = {5, 6, 7}, b = {1, 1, 1}, e = {1, 3, 1};
    // d equal to b: the flight direction has no length and becomes (1, 0, 0).
    HitSlash* slash = HitSlash::Spawn(tip, b, {0, 0, 0}, b, e, blue);
    // Update ends up destroying the slash, so its end can only be checked through a handle taken
    // beforehand.
    const TaskHandle handle(slash);
    EXPECT_FLOAT_EQ(slash->advance.x, 1.5f);
    EXPECT_FLOAT_EQ(slash->advance.y, 0.0f);
    EXPECT_FLOAT_EQ(slash->quads[0].GetAlpha(), 80.0f);

    slash->Update();
    EXPECT_FLOAT_EQ(slash->quads[0].position.x, 6.5f) << "moves 1.5 an update, unscaled";
    EXPECT_EQ(LiveBolts(*slash->arcs), 4);
    slash->Update();
    // The first four bolts are still alive beside the four new ones, hence 8 and not 4.
    EXPECT_EQ(LiveBolts(*slash->arcs), 8);
    // The loop counters carry on from the updates already made: two ran above, so this one brings
    // the total to 4.
    for (int i = 2; i < 4; ++i)
        slash->Update();
    EXPECT_FLOAT_EQ(slash->quads[0].GetAlpha(), 255.0f) << "faded in over 4 frames";
    // Fourteen more updates, 18 in all. Number 19 then brings the alpha to 0, number 20 sets the
    // kill request and number 21 carries it out.
    for (int i = 4; i < 18; ++i)
        slash->Update();
    EXPECT_LT(slash->quads[0].GetAlpha(), 255.0f) << "18 frames of effect time: the fade out starts";
    slash->Update();
    EXPECT_FLOAT_EQ(slash->quads[1].GetAlpha(), 0.0f) << "out in 2 frames";
    EXPECT_EQ(slash->killRequest, 0);
    slash->Update();
    EXPECT_EQ(slash->killRequest, 1);
    slash->Update();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(CutHitEffects, AStrongHitLightEndsAfter30UpdatesAndAWeakOneAfter45)
{
    // Kind 1 is the strong light. Kinds 0 and 2 share one row of values, which shows that a higher
    // kind does not mean a stronger light.
    const struct {
        int32_t kind;
        int updates;
        float alpha;
    } cases[] = {{1, 30, 200.0f}, {0, 45, 40.0f}, {2, 45, 40.0f}};
    for (const auto& c : cases) {
        HitLight* light = HitLight::Create({0, 0, 0}, 0x11223344u, c.kind);
        // The colour word is read from its top byte down: 0x11 is 17 for red and 0x33 is 51 for
        // blue.
        EXPECT_FLOAT_EQ(light->light.color.r, 17.0f);
        EXPECT_FLOAT_EQ(light->light.color.b, 51.0f);
        // Runs one update fewer than the lifetime, 29 for kind 1, so that the request can be seen
        // to come exactly with the next one.
        for (int i = 1; i < c.updates; ++i) {
            light->Update();
            // The alpha is held to its final value only from the tenth update on; the earlier ones
            // are left open.
            if (i >= 10) {
                EXPECT_FLOAT_EQ(light->light.GetAlpha(), c.alpha) << c.kind << " keeps its alpha until it ends";
            }
        }
        EXPECT_EQ(light->killRequest, 0) << c.kind;
        light->Update();
        EXPECT_EQ(light->killRequest, 1) << c.kind;
        // Corner 2 lies at plus the half size on x, so its x serves as the measure of growth.
        EXPECT_GT(light->light.corners[2].x, HitLight::kEndHalfSize);
        const TaskHandle handle(light);
        // The request only marks the light; it takes one more update to remove it.
        light->Update();
        EXPECT_FALSE(handle.IsValid());
    }
}

TEST_F(CutHitEffects, TheDamageTintFadesToWhiteAtItsRateAndThenEndsItself)
{
    NamedNodeModels models;
    Model* model = models.Make({{"BODY", {0, 0, 0}}});
    ModelNode* root = model->firstRoot;
    // The second argument runs from 0, the start colour, to 255, white. At 127 a channel of 0x50
    // gives 80 + 175 x 127 / 255 = 167, which is 0xA7. The last case shows alpha moving to 255
    // like the other channels.
    EXPECT_EQ(EnemyDamage::TintAt(0x505050FFu, 0), 0x505050FFu);
    EXPECT_EQ(EnemyDamage::TintAt(0x505050FFu, 127), 0xA7A7A7FFu);
    EXPECT_EQ(EnemyDamage::TintAt(0x10203000u, 255), 0xFFFFFFFFu);

    // The rate is 127 divided by the frames in whole numbers, so 7 gives 18, and it never drops
    // below 1, as 1000 shows. Zero and negative frames give 127. White needs a progress of 255: at
    // 18 a step, 14 updates reach only 252, so it takes 15.
    const struct {
        int32_t frames;
        int32_t rate;
        int whiteAfter;
    } cases[] = {{0, 127, 3}, {-4, 127, 3}, {7, 18, 15}, {1000, 1, 255}};
    for (const auto& c : cases) {
        RecordingActor owner("grunt", 3);
        EnemyDamage* tint = EnemyDamage::Create(&owner, model, c.frames, 0x505050FFu);
        // The test enters the tint in its owner by hand, so that the check at the end can see the
        // entry cleared.
        owner.damageTint = tint;
        const TaskHandle handle(tint);
        EXPECT_EQ(tint->rate, c.rate) << c.frames;
        for (int i = 1; i < c.whiteAfter; ++i)
            tint->Update();
        EXPECT_TRUE(handle.IsValid()) << c.frames;
        EXPECT_LT(root->colour[0], 255) << c.frames;
        tint->Update();
        EXPECT_EQ(root->colour[0], 255) << c.frames;
        // Unlike the slash and the light above, the tint is gone within the very update that
        // reaches white, with no kill request in between.
        EXPECT_FALSE(handle.IsValid()) << c.frames;
        EXPECT_EQ(owner.damageTint, nullptr) << c.frames;
    }

    // A tint its owner no longer records (a newer one took its place) still ends, and leaves the newer one.
    RecordingActor owner("grunt", 3);
    EnemyDamage* old = EnemyDamage::Create(&owner, model, 0, 0x505050FFu);
    EnemyDamage* newer = EnemyDamage::Create(&owner, model, 40, 0x505050FFu);
    owner.damageTint = newer;
    const TaskHandle oldHandle(old), newerHandle(newer);
    for (int i = 0; i < 3; ++i)
        old->Update();
    EXPECT_FALSE(oldHandle.IsValid());
    EXPECT_TRUE(newerHandle.IsValid());
    EXPECT_EQ(owner.damageTint, newer);
    // This tint was never updated and is still alive. It goes before the test returns, because its
    // owner is a local object.
    newer->Kill();
}

TEST_F(CutHitEffects, TheClashGlowFlickersPulsesThrowsSparksAndEndsOnceClosed)
{
    // Has to exist before the glow, which asks for its spark pool while it is being created.
    FakeLineSparkPools pools;
    CloseCloset* glow = CloseCloset::Create({1, 2, 3});
    const TaskHandle handle(glow);
    ASSERT_EQ(pools.created.size(), 1u);
    EXPECT_EQ(pools.created[0], CloseCloset::kSparkPool);
    EXPECT_FLOAT_EQ(glow->quad.GetAlpha(), 1.0f);

    // Entry n holds the value after n + 1 updates, so index 19 is the twentieth frame.
    std::vector<float> alphas, sizes;
    for (int i = 0; i < 60; ++i) {
        glow->Update();
        alphas.push_back(glow->quad.GetAlpha());
        sizes.push_back(glow->quad.corners[2].x);
    }
    EXPECT_FLOAT_EQ(alphas[19], 255.0f) << "faded in over 20 frames";
    EXPECT_FLOAT_EQ(alphas[29], 230.0f) << "then 10 frames down";
    EXPECT_FLOAT_EQ(alphas[39], 255.0f) << "and 10 frames up";
    EXPECT_FLOAT_EQ(alphas[49], 230.0f);
    float low = 10.0f, high = 0.0f;
    for (size_t i = 1; i < sizes.size(); ++i) {
        // The size moves by 0.3 on every frame and only its direction changes, so the absolute
        // difference is compared and the bounds are checked separately below.
        EXPECT_NEAR(std::fabs(sizes[i] - sizes[i - 1]), 0.3f, 1e-4f) << i;
        low = std::min(low, sizes[i]);
        high = std::max(high, sizes[i]);
    }
    EXPECT_GT(low, 1.6f);
    EXPECT_LT(high, 3.4f);
    // One spark a frame, thrown two at a time from the glow's centre.
    EXPECT_EQ(pools.emitted.size(), 60u);
    EXPECT_FLOAT_EQ(pools.emitted[0].yaw, 90.0f);
    EXPECT_FLOAT_EQ(pools.emitted[0].at.y, 2.0f);
    EXPECT_FLOAT_EQ(pools.emitted[0].spread.z, 360.0f);

    EXPECT_TRUE(glow->SetPosition({4, 5, 6}));
    // Sixty sparks went out in pairs, so none is left waiting and the next update adds exactly the
    // 3 of the new rate.
    glow->SetSparkRate(3.0f);
    glow->Update();
    EXPECT_EQ(pools.emitted.size(), 63u) << "a rate of 3 throws 3 at once";
    EXPECT_FLOAT_EQ(pools.emitted.back().at.x, 4.0f);

    glow->Close();
    // Read after the call to Close and before any further update, so the exact comparison below
    // covers all 20 closing frames.
    const float closingSize = glow->quad.corners[2].x;
    for (int i = 0; i < 20; ++i)
        glow->Update();
    EXPECT_FLOAT_EQ(glow->quad.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(glow->quad.corners[2].x, closingSize) << "no pulse while closing";
    EXPECT_EQ(pools.emitted.size(), 63u) << "no sparks while closing";
    EXPECT_EQ(glow->killRequest, 1);
    glow->Update();
    EXPECT_FALSE(handle.IsValid());
}

} // namespace
