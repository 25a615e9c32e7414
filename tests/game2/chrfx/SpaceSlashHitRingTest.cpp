// The space slash and the hit ring: the slash's screen angle (0 for points that meet on the screen), its
// tear that widens, holds 20 frames and fades over 30 with its hit effect and bolts; the ring's grid, its
// nudged frame-copy coordinates, its fade once the clock passes 180 frames (also when slow motion steps past
// the mark) and its end only while a stage manager exists.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "BossFireFixture.h"
#include "game2/chrfx/HitRing.h"
#include "game2/chrfx/SpaceSlash.h"
#include "game2/effect/HitSlash.h"
#include "game2/effect/MetalElect.h"
#include "game2/model/GameUtility.h"
#include "game2/model/SineTable.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

using SpaceSlashes = ProjectileFixture;
using HitRings = ProjectileFixture;

TEST_F(SpaceSlashes, TheScreenAngleFollowsTheSlashDownTheScreenAndIsZeroWhereItsEndsMeet)
{
    // The camera looks down -Z with +Y up, so the screen's y grows downward.
    const struct {
        Vec3 p2;
        float angle;
    } cases[] = {{{0, -1, 0}, 0.0f},        {{1, 0, 0}, kHalfPi}, {{-1, 0, 0}, -kHalfPi},
                 {{0, 1, 0}, -kPi},         {{0, 0, 0}, 0.0f},    {{0, 0, -5}, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(SpaceSlash::ScreenAngle({0, 0, 0}, c.p2), c.angle, 1e-5f) << c.p2.x << " " << c.p2.y << " " << c.p2.z;
}

TEST_F(SpaceSlashes, TheTearWidensHoldsTwentyFramesThenFadesOverThirtyAndEndsWithItsBolts)
{
    FakeActor& player = UsePlayer({0, 0, 500});
    player.worldFrozen = true; // the slash keeps no world-hold test
    SpaceSlash* slash = SpaceSlash::Create({0, 0, 0}, {-3, 10, -10}, {0, 5, 0}, {0, -5, 0}, int32_t(0xFFFF6464u));
    ASSERT_NE(slash, nullptr);
    const std::vector<Task*> hits = PendingTasksOfClass(HitSlash::kClassIndex);
    TaskManager::Flush();
    EXPECT_NEAR(slash->angle, 0.0f, 1e-5f) << "straight down the screen";
    ASSERT_EQ(hits.size(), 1u) << "the slash hit effect starts with it";
    EXPECT_EQ(static_cast<HitSlash*>(hits[0])->boltColour[0], 0xFF);
    EXPECT_EQ(static_cast<HitSlash*>(hits[0])->boltColour[2], 0x64);
    ASSERT_NE(slash->bolts, nullptr);
    const TaskHandle bolts(slash->bolts);
    // Quad 0 lies left of the line, quad 1 right; their copies move apart along the screen's x.
    const float leftStart = slash->layer.quads[0].uv2[0].u, rightStart = slash->layer.quads[1].uv2[3].u;
    int fadeStarted = 0;
    int updates = 0;
    float scale = SpaceSlash::kStartScale;
    while (slash->killRequest == 0 && updates < 100) {
        slash->Update();
        ++updates;
        if (slash->killRequest != 0)
            break;
        scale *= SpaceSlash::kGrowth;
        EXPECT_NEAR(slash->scale, scale, scale * 1e-5f);
        EXPECT_NEAR(slash->layer.quads[0].uv2[0].u - leftStart, scale, scale * 1e-3f + 1e-6f) << updates;
        EXPECT_NEAR(rightStart - slash->layer.quads[1].uv2[3].u, scale, scale * 1e-3f + 1e-6f) << updates;
        if (fadeStarted == 0 && (slash->layer.quads[0].flags & EffectPrim::kFading) != 0)
            fadeStarted = updates;
    }
    EXPECT_EQ(fadeStarted, 20) << "held for 20 frames of its clock";
    // The update that starts the fade also takes its first step: alpha 0 on update 49, the kill asked on 50.
    EXPECT_EQ(updates, 20 + 30) << "faded over 30, then the kill asked for";
    slash->Update();
    EXPECT_EQ(slash->state, kTaskDying);
    EXPECT_EQ(bolts.task->state, kTaskDying) << "its bolts end with it";
    KillPendingTasks(hits);
}

TEST_F(HitRings, TheGridGrowsByHalfAUnitAndEachCornerSamplesTheCopyNudgedByItsPhase)
{
    HitRing* ring = Active(HitRing::Create({0, 0, 0}));
    ASSERT_NE(ring, nullptr);
    const EffectQuad2Uv& first = ring->layer.quads[0];
    EXPECT_FLOAT_EQ(first.corners[0].x, -0.5f);
    EXPECT_FLOAT_EQ(first.corners[0].y, 0.375f);
    EXPECT_FLOAT_EQ(first.corners[2].y, 0.5f);
    EXPECT_FLOAT_EQ(first.uv[0].v, 0.125f);
    EXPECT_FLOAT_EQ(ring->layer.quads[63].uv[2].u, 1.0f);
    // Corners at the same |x| + |y| share a phase: the grid's four outer corners among them.
    EXPECT_EQ(ring->phaseIndices[0 * 4 + 1], ring->phaseIndices[63 * 4 + 3]);
    EXPECT_EQ(ring->phaseIndices[7 * 4 + 2], ring->phaseIndices[56 * 4 + 0]);
    ring->Update();
    EXPECT_FLOAT_EQ(ring->size, 1.5f);
    EXPECT_FLOAT_EQ(ring->layer.quads[0].corners[0].x, -0.75f);
    const SineTable& sine = GeometrySineTable();
    for (int k : {0, 27, 63}) {
        const EffectQuad2Uv& quad = ring->layer.quads[k];
        for (int c = 0; c < 4; ++c) {
            // Camera-facing with the camera looking down -Z: the corner's offsets are world offsets.
            float x = 0, y = 0, depth = 0;
            GcWorldToScreen(quad.corners[c], &x, &y, &depth);
            const float f = 1.0f - std::fabs(depth) / 250.0f;
            const float t = ring->phaseAngles[ring->phaseIndices[k * 4 + c]];
            EXPECT_NEAR(quad.uv2[c].u, x / 854.0f + 0.01f * f * sine.Sin(t), 1e-5f) << k << " " << c;
            EXPECT_NEAR(quad.uv2[c].v, y / 480.0f + 0.01f * f * sine.Cos(t), 1e-5f) << k << " " << c;
        }
    }
    ring->Kill();
}

TEST_F(HitRings, TheFadeStartsOnceTheClockPassesOneHundredEightyFramesEvenInSlowMotion)
{
    UsePlayer({0, 0, 500});
    const struct {
        float timeScale;
        int fadeUpdate;
    } cases[] = {{1.0f, 180}, {0.7f, 258}, {2.0f, 90}};
    for (const auto& c : cases) {
        DaRidiziVude::gameTimeScale = c.timeScale;
        HitRing* ring = Active(HitRing::Create({0, 0, 0}));
        int fade = 0;
        for (int i = 1; i <= 400 && fade == 0; ++i) {
            ring->Update();
            if ((ring->layer.quads[63].flags & EffectPrim::kFading) != 0)
                fade = i;
        }
        EXPECT_EQ(fade, c.fadeUpdate) << c.timeScale << ": the clock reads " << ring->clock.counter;
        ring->Kill();
    }
}

TEST_F(HitRings, AFadedRingIsAskedToEndOnlyWhileAStageManagerExists)
{
    for (bool onStage : {false, true}) {
        std::unique_ptr<ProjectileStage> stage;
        if (onStage)
            stage = std::make_unique<ProjectileStage>(std::vector<ProjectileStage::Table>{}, std::vector<GclfWriter::Node>{});
        HitRing* ring = Active(HitRing::Create({0, 0, 0}));
        int updates = 0;
        while (ring->killRequest == 0 && updates < 300) {
            ring->Update();
            ++updates;
        }
        EXPECT_FLOAT_EQ(ring->layer.quads[0].GetAlpha(), 0.0f);
        EXPECT_EQ(ring->killRequest, onStage ? 1 : 0);
        if (onStage) {
            EXPECT_EQ(updates, 180 + 60) << "the fade's first step comes with its start";
        }
        ring->Kill();
    }
}

} // namespace
