// The charged shot: the hand glows come when the clock passes frame 2, however it steps; the periodic
// emissions fire on every multiple the clock passes; smoke rings shrink 0.8 a frame and later ones start
// larger; in-flowing smoke runs level to the anchor and vanishes there; the line test reports hand A first;
// the charge rises in volume and pitch and the fired ball flies at its target while the strands fade and
// follow the hands; made without a stage it charges by itself at 120 frames; an explosion ends the task
// once the ball has faded, and an unlit ball does not keep it alive.
#include <cmath>

#include <gtest/gtest.h>

#include "BossFireFixture.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/effect/Explosion.h"

namespace {

class DestBusters : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"buster-smoke01.BIN", "buster-biribiri01.BIN", "buster-circle01.BIN", "buster-circle02.BIN",
                         "buster-circle03.BIN", "buster-flash02.BIN", "buster-flash01.BIN", "buster-line01.BIN",
                         "buster-hibana01.BIN", "buster-hibana02.BIN"});
    }

    // Hands 20 units either side of a charge point at the origin (the ball 25 above it).
    DestBuster* MakeBuster()
    {
        handA = OwnerNodeAt({-20, 25, 0});
        handB = OwnerNodeAt({20, 25, 0});
        return Active(DestBuster::Create(&handA, &handB, {0, 0, 0}));
    }

    template <int32_t N>
    static int Active(const EffectQuadLayer<N>& layer)
    {
        int live = 0;
        for (const EffectQuad& quad : layer.quads)
            live += (quad.flags & EffectPrim::kEnabled) != 0 ? 1 : 0;
        return live;
    }
    using ProjectileFixture::Active;

    // Explosions left by the buster are killed; the buster itself too when it still lives.
    void EndBuster(DestBuster* buster)
    {
        KillPendingTasks(PendingTasksOfClass(Explosion::kClassIndex));
        buster->Kill();
        TaskManager::Flush();
    }

    ModelNode handA{};
    ModelNode handB{};
};

TEST_F(DestBusters, TheHandGlowsComeWhenTheClockPassesFrameTwoHoweverItSteps)
{
    UsePlayer();
    const struct {
        float scale;
        int update;
    } cases[] = {{1.0f, 2}, {0.5f, 4}, {0.3f, 7}};
    for (const auto& c : cases) {
        DaRidiziVude::gameTimeScale = c.scale;
        DestBuster* buster = MakeBuster();
        int glowAt = 0;
        for (int i = 1; i <= 10 && glowAt == 0; ++i) {
            buster->Update();
            if (Active(buster->handGlows) == 4)
                glowAt = i;
        }
        EXPECT_EQ(glowAt, c.update) << c.scale;
        EXPECT_NEAR(buster->handGlows.quads[0].position.x, -20.0f, 1e-4f) << "the glow sits on its hand";
        EXPECT_NEAR(buster->handGlows.quads[2].position.x, 20.0f, 1e-4f);
        EndBuster(buster);
    }
}

TEST_F(DestBusters, ChargingPullsInFourPuffsOnEveryMultipleOfFourFramesTheClockPasses)
{
    UsePlayer();
    // 40 updates: the counter reaches 4000, 2000 or 1200 and passes 10, 5 or 3 multiples of 400.
    const struct {
        float scale;
        int puffs;
    } cases[] = {{1.0f, 40}, {0.5f, 20}, {0.3f, 12}};
    for (const auto& c : cases) {
        DaRidiziVude::gameTimeScale = c.scale;
        DestBuster* buster = MakeBuster();
        buster->StartCharge();
        for (int i = 0; i < 40; ++i)
            buster->Update();
        EXPECT_EQ(Active(buster->inflow), c.puffs) << c.scale;
        EndBuster(buster);
    }
}

TEST_F(DestBusters, ASmokeRingShrinksByPointEightAFrameAndLaterRingsStartLarger)
{
    DestBuster* buster = MakeBuster();
    buster->EmitSmokeRing();
    buster->StartCharge();
    ASSERT_EQ(Active(buster->smokeRings), 8);
    EXPECT_FLOAT_EQ(buster->ringRadii[0], 4.5f);
    buster->Update();
    EXPECT_NEAR(buster->ringRadii[0], 3.7f, 1e-5f);
    EXPECT_NEAR(buster->smokeRings.quads[0].corners[0].z, 3.7f, 1e-5f) << "band 0 starts along +Z at its radius";
    buster->Update();
    EXPECT_NEAR(buster->ringRadii[0], 2.9f, 1e-5f);
    EXPECT_EQ(Active(buster->smokeRings), 8);
    buster->Update();
    EXPECT_EQ(Active(buster->smokeRings), 0) << "gone on the third update";
    buster->EmitSmokeRing();
    EXPECT_NEAR(buster->ringRadii[0], 4.5f + 3 * 0.225f, 1e-5f) << "the ring size grew while charging";
    EndBuster(buster);
}

TEST_F(DestBusters, InflowingSmokeRunsLevelToTheAnchorAndVanishesThere)
{
    DestBuster* buster = MakeBuster();
    buster->StartCharge();
    buster->EmitInflow();
    ASSERT_EQ(Active(buster->inflow), 4);
    const EffectQuad& puff = buster->inflow.quads[0];
    const float startDistance = std::hypot(puff.position.x, puff.position.z);
    EXPECT_NEAR(startDistance, 80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(puff.position.y, 4.0f) << "the anchor's height plus 4";
    int vanishedAt = 0;
    for (int i = 1; i <= 100 && vanishedAt == 0; ++i) {
        buster->Update();
        if ((puff.flags & EffectPrim::kEnabled) == 0)
            vanishedAt = i;
        else
            EXPECT_NEAR(std::hypot(puff.position.x, puff.position.z), 80.0f - float(i), 1e-3f) << i;
        EXPECT_FLOAT_EQ(puff.position.y, 4.0f);
    }
    EXPECT_EQ(vanishedAt, 77) << "within 4 units of the anchor";
    EndBuster(buster);
}

// A puff grows by the root of 1.06 a frame: a tick of many frames grows it as that many frames would. (A
// tick of more than 16 frames brings a new puff within reach of the anchor, where it vanishes.)
TEST_F(DestBusters, AnInflowingPuffGrowsAsManyFramesWouldInATickOfManyFrames)
{
    for (int32_t step : {1, 4, 8, 15}) {
        SCOPED_TRACE(step);
        SetFrameStep(step);
        DestBuster* buster = MakeBuster();
        buster->StartCharge();
        buster->EmitInflow();
        const EffectQuad& puff = buster->inflow.quads[0];
        const float before = puff.corners[2].x;
        ASSERT_GT(before, 0.0f);
        buster->Update();
        ASSERT_NE(puff.flags & EffectPrim::kEnabled, 0u);
        EXPECT_NEAR(puff.corners[2].x / before, std::pow(1.06f, 0.5f * float(step)), 1e-3f);
        EndBuster(buster);
    }
    SetFrameStep(1);
}

TEST_F(DestBusters, TheLineTestReportsHandAFirstAndNeedsTheStrands)
{
    const struct {
        Vec3 centre;
        float radius;
        bool charging;
        bool hits;
        int line;
    } cases[] = {
        {{0, 25, 0}, 5.0f, true, true, 0},    // on both lines: hand A's
        {{10, 25, 0}, 2.0f, true, true, 1},   // on hand B's line only
        {{0, 60, 0}, 2.0f, true, false, -1},  // on neither
        {{0, 25, 0}, 5.0f, false, false, -1}, // no strands yet
    };
    for (const auto& c : cases) {
        DestBuster* buster = MakeBuster();
        if (c.charging)
            buster->StartCharge();
        buster->Update();
        buster->hitLine = -1;
        const int sparksBefore = Active(buster->sparks);
        EXPECT_EQ(buster->HitTestLines(c.centre, c.radius), c.hits) << c.centre.x << " " << c.centre.y;
        EXPECT_EQ(buster->hitLine, c.line);
        if (c.hits) {
            EXPECT_EQ(Active(buster->sparks), sparksBefore + 6) << "three crossed pairs at the hit";
        }
        EndBuster(buster);
    }
}

TEST_F(DestBusters, TheChargeRisesThenTheFiredBallFliesWhileTheStrandsFadeAndFollowTheHands)
{
    DestBuster* buster = MakeBuster();
    EXPECT_EQ(SoundCalls("play 1747").size(), 2u) << "two hums";
    buster->StartCharge();
    EXPECT_EQ(SoundCalls("play 1748").size(), 1u);
    for (int i = 0; i < 10; ++i)
        buster->Update();
    EXPECT_NEAR(sounds.SlotVolume(buster->chargeSound), 1.05f, 1e-4f);
    EXPECT_NEAR(buster->chargePitch, 1.05f, 1e-4f);
    const float size = buster->ballSize;
    EXPECT_NEAR(size, 3.0f + 10 * 0.05f, 1e-4f);
    buster->Fire({0, 25, 100});
    EXPECT_EQ(buster->state, DestBuster::kFlying);
    EXPECT_EQ(buster->chargeSound, 0u);
    EXPECT_EQ(buster->hums[0], 0u);
    EXPECT_EQ(SoundCalls("play 1749").size(), 1u);
    EXPECT_EQ(SoundCalls("stop").size(), 3u) << "the charge and both hums";
    handA.world.m[1][3] = 40.0f;
    for (int i = 0; i < 25; ++i)
        buster->Update();
    EXPECT_NEAR(buster->position.z, 125.0f, 1e-3f) << "5 units a frame";
    EXPECT_FLOAT_EQ(buster->anchor.z, buster->position.z) << "the anchor follows beneath";
    EXPECT_TRUE(buster->StrandsActive());
    EXPECT_FLOAT_EQ(buster->Segment(0, 0, 0).GetAlpha(), 0.0f) << "transparent after their 20-frame fade";
    EXPECT_FLOAT_EQ(buster->Segment(0, 0, 0).position.y, 40.0f) << "and still on the moved hand";
    EXPECT_EQ(Active(buster->streaks), 0) << "no streaks once fired";
    EndBuster(buster);
}

TEST_F(DestBusters, MadeWithoutAStageItChargesByItselfAtOneHundredTwentyFramesAndNeverFlies)
{
    DestBuster* buster = MakeBuster();
    int chargedAt = 0;
    for (int i = 1; i <= 300; ++i) {
        buster->Update();
        if (buster->state == DestBuster::kCharging && chargedAt == 0)
            chargedAt = i;
    }
    EXPECT_EQ(chargedAt, 120);
    EXPECT_EQ(buster->state, DestBuster::kCharging);
    EXPECT_FLOAT_EQ(buster->position.y, 25.0f);
    EXPECT_GT(Active(buster->shrinkRings), 0);
    EndBuster(buster);
}

TEST_F(DestBusters, AnExplosionEndsTheTaskOnceTheBallHasFadedAndAnUnlitBallKeepsNothingAlive)
{
    // How the explosion came: a stage hit in flight, the owner's finish while idle, the owner's sphere test
    // while idle.
    enum How { kStage, kFinishIdle, kHitIdle };
    const struct {
        How how;
        int endsWithin;
    } cases[] = {{kStage, 23}, {kFinishIdle, 22}, {kHitIdle, 2}};
    for (const auto& c : cases) {
        std::unique_ptr<ScriptedStage> stage;
        if (c.how == kStage)
            stage = std::make_unique<ScriptedStage>(*images, std::vector<GclfWriter::Node>{
                                                                 ScriptedStage::Sphere("WALL", {0, 25, 40}, 4.0f)});
        DestBuster* buster = MakeBuster();
        if (c.how == kStage) {
            buster->StartCharge();
            buster->Update();
            buster->Fire({0, 25, 100});
            g_GcHitRecords[0].point = {0, 25, 40};
            for (int i = 0; i < 20 && buster->state != DestBuster::kExploding; ++i)
                buster->Update();
            ASSERT_EQ(buster->state, DestBuster::kExploding) << "the wall stops it";
        } else if (c.how == kFinishIdle) {
            buster->Finish();
        } else {
            EXPECT_TRUE(buster->HitTestSphere({0, 25, 2}, 1.0f, 1));
            EXPECT_FALSE(buster->HitTestSphere({0, 25, 2}, 1.0f, 1)) << "not while exploding";
        }
        EXPECT_EQ(PendingTasksOfClass(Explosion::kClassIndex).size(), 1u) << int(c.how);
        int endedAt = 0;
        for (int i = 1; i <= 40 && endedAt == 0; ++i) {
            buster->Update();
            if (buster->killRequest != 0)
                endedAt = i;
        }
        EXPECT_GT(endedAt, 0) << int(c.how);
        EXPECT_LE(endedAt, c.endsWithin) << int(c.how);
        buster->Update();
        EXPECT_EQ(buster->Task::state, kTaskDying) << int(c.how);
        EXPECT_EQ(buster->sphere.cell, nullptr);
        KillPendingTasks(PendingTasksOfClass(Explosion::kClassIndex));
        TaskManager::Flush();
    }
}

} // namespace
