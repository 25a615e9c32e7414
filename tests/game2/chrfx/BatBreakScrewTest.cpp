// The bat's burst and the screw: the burst's four parts die out after 9, 13, 22 and 51 updates whatever
// the clock's step and it asks for its kill in the next; its parts draw as camera-facing quads at their
// alphas. The screw flies 40 frames of its clock and fades over 18 updates, stands while the world is
// held, and its owner's segment test ignores it once it fades.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/BatBreak.h"
#include "game2/chrfx/Screw.h"
#include "game2/model/Model.h"

namespace {

class BatBursts : public ProjectileFixture {};

TEST_F(BatBursts, HaloRingShardsAndPuffsDieOutAfterNineThirteenTwentyTwoAndFiftyOneUpdatesAtAnyStep)
{
    // Both steps expect the same numbers because the burst counts its own updates and leaves the
    // clock's step out; a part scaled by the step would be gone in about half the updates at step
    // 2.
    for (int32_t step : {1, 2}) {
        SetFrameStep(step);
        BatBreak* burst = Active(BatBreak::Spawn({1, 2, 3}));
        int goneAt[4] = {};
        int killAt = 0;
        for (int update = 1; update <= 60 && killAt == 0; ++update) {
            burst->Update();
            // The order matches goneAt: halo, ring, shards, puffs. Zero in goneAt means not gone
            // yet, which works because updates count from 1.
            const int32_t alphas[4] = {burst->haloAlpha, burst->ringAlpha, burst->shardAlpha, burst->puffAlpha};
            for (int p = 0; p < 4; ++p)
                if (goneAt[p] == 0 && alphas[p] == 0)
                    goneAt[p] = update;
            if (burst->killRequest == 1)
                killAt = update;
        }
        EXPECT_EQ(goneAt[0], 9) << step;
        EXPECT_EQ(goneAt[1], 13) << step;
        EXPECT_EQ(goneAt[2], 22) << step;
        EXPECT_EQ(goneAt[3], 51) << step;
        EXPECT_EQ(killAt, 52) << step;
        // Growth stops with update 51, at 1 + 25.5 = 26.5; update 52 asks for the kill without
        // growing the ring, and the one after that turns the task to dying.
        EXPECT_FLOAT_EQ(burst->ringScale, 1.0f + 0.5f * 51) << "the ring grows every update until the end";
        burst->Update();
        EXPECT_EQ(burst->state, kTaskDying) << step;
        TaskManager::Flush();
    }
}

TEST_F(BatBursts, ShardsAndPuffsFlyApartFromTheCentreAndSlowDown)
{
    BatBreak* burst = Active(BatBreak::Spawn({0, 0, 0}));
    for (int i = 0; i < BatBreak::kShards; ++i)
        EXPECT_NEAR(Distance(burst->shardVelocity[i], {0, 0, 0}), 0.75f, 1e-5f) << i;
    for (int i = 0; i < BatBreak::kPuffs; ++i)
        EXPECT_NEAR(Distance(burst->puffVelocity[i], {0, 0, 0}), 0.1f, 1e-5f) << i;
    burst->Update();
    const float first = Distance(burst->shardPosition[0], {0, 0, 0});
    burst->Update();
    // A shard leaves the origin in a straight line, so the difference of the two distances is the
    // length of the second step. The drag acts before each move: 0.9219545 once for the first
    // step, and twice for the second, where its square is 0.85.
    const float second = Distance(burst->shardPosition[0], {0, 0, 0}) - first;
    EXPECT_NEAR(first, 0.75f * 0.9219545f, 1e-5f);
    EXPECT_NEAR(second, 0.75f * 0.85f, 1e-5f) << "each step slower by the drag";
    burst->Kill();
}

TEST_F(BatBursts, ItDrawsPuffsShardsRingAndHaloAsCameraFacingQuadsAtTheirAlphas)
{
    BatBreak* burst = Active(BatBreak::Spawn({0, 0, 0}));
    burst->Update();
    Begun().clear();
    burst->Draw();
    const auto& drawn = Begun();
    ASSERT_EQ(drawn.size(), 5u);
    // After one update the alphas stand 5, 12, 20 and 30 below 255 for puffs, shards, ring and
    // halo, which agrees with the lifetimes: 255 / 5 is 51 updates, 255 / 12 rounds up to 22, 255
    // / 20 to 13 and 255 / 30 to 9. At four vertices a quad, 40 is ten puffs, and the shards go
    // out as two batches of three.
    const struct {
        uint16_t vertices;
        uint8_t alpha;
    } expected[5] = {{40, 250}, {12, 243}, {12, 243}, {4, 235}, {4, 225}};
    for (size_t p = 0; p < 5; ++p) {
        EXPECT_EQ(drawn[p].count, expected[p].vertices) << p;
        EXPECT_EQ(ReadVertex(drawn[p], 0, 1).colour[3], expected[p].alpha) << p;
    }
    // The ring's corners lie its scale (1.5 after one update) from the centre.
    EXPECT_NEAR(Distance(ReadVertex(drawn[3], 0, 1).position, {0, 0, 0}), 1.5f, 1e-4f);
    burst->Kill();
}

class Screws : public ProjectileFixture {
protected:
    // A stage whose effect table holds the screw with its nodes "start" at the origin and "end" 10 ahead.
    static std::unique_ptr<ProjectileStage> ScrewStage()
    {
        Gm2Writer writer;
        writer.materials = {Gm2Material("M")};
        Gm2Writer::Node tip = Gm2Node("end");
        tip.translation[2] = 10.0f;
        writer.roots = {Gm2Node("ROOT", {Gm2Node("start"), tip})};
        return std::make_unique<ProjectileStage>(
            std::vector<ProjectileStage::Table>{{"EFFECT", {{"JBJE0015.GM2", writer.Build(false)}}}},
            std::vector<GclfWriter::Node>{});
    }
};

TEST_F(Screws, ItFliesFortyFramesOfItsClockThenFadesOverEighteenUpdatesAndAsksForItsKill)
{
    auto stage = ScrewStage();
    UsePlayer();
    // The clock scales with game time, so at 2.0 the 40 frames pass in 20 updates. The fade and
    // the movement go by updates: the kill comes at 58 and 38, with the model at z 87 and 57.
    const struct {
        float timeScale;
        int fadesAt;
    } cases[] = {{1.0f, 40}, {2.0f, 20}};
    for (const auto& c : cases) {
        DaRidiziVude::gameTimeScale = c.timeScale;
        Screw* screw = Active(Screw::Create({0, 0, 0}, 0.0f));
        ASSERT_NE(screw->model, nullptr);
        EXPECT_EQ(SoundCalls("play 2229 at").size(), 1u);
        int fadeAt = 0;
        int killAt = 0;
        for (int update = 1; update <= 80 && killAt == 0; ++update) {
            screw->Update();
            if (fadeAt == 0 && screw->fading == 1)
                fadeAt = update;
            if (screw->killRequest == 1)
                killAt = update;
        }
        EXPECT_EQ(fadeAt, c.fadesAt) << c.timeScale;
        EXPECT_EQ(killAt, c.fadesAt + 18) << c.timeScale;
        EXPECT_FLOAT_EQ(screw->model->position.z, 1.5f * float(killAt)) << "1.5 an update at any time scale";
        screw->Kill();
        TaskManager::Flush();
        sounds.calls.clear();
    }
}

TEST_F(Screws, WhileTheWorldIsHeldItNeitherMovesNorCountsItsFrames)
{
    auto stage = ScrewStage();
    FakeActor& player = UsePlayer();
    Screw* screw = Active(Screw::Create({0, 0, 0}, 0.0f));
    screw->Update();
    player.worldFrozen = true;
    // Fifty updates would outlast the 40 frame flight, so fading would be 1 by now if the clock
    // still ran. The counter stays at the 100 it gained in the one free update.
    UpdateTimes(screw, 50);
    EXPECT_FLOAT_EQ(screw->model->position.z, 1.5f);
    EXPECT_EQ(screw->clock.counter, 100u);
    EXPECT_EQ(screw->fading, 0);
    player.worldFrozen = false;
    screw->Kill();
}

TEST_F(Screws, TheOwnersTestFollowsTheSegmentFromStartToEndUntilTheScrewFades)
{
    auto stage = ScrewStage();
    Screw* screw = Active(Screw::Create({0, 0, 0}, 0.0f));
    // The segment runs from (0, 0, 0) to (0, 0, 10) and the distance is taken to its nearest
    // point, ends included. For z 11.5 that is 1.5, beyond the radius of 1; for z -0.5 it is 0.5,
    // a hit.
    const struct {
        Vec3 centre;
        float radius;
        bool hits;
    } cases[] = {
        {{0, 0, 5}, 1.0f, true},     // on the segment
        {{1.5f, 0, 5}, 1.0f, false}, // beside it
        {{0, 0, 11.5f}, 1.0f, false}, // past the end
        {{0, 0, -1.5f}, 1.0f, false}, // behind the start
        {{0, 0, -0.5f}, 1.0f, true},  // the start inside the sphere
    };
    for (const auto& c : cases)
        EXPECT_EQ(screw->HitTestSphere(c.centre, c.radius), c.hits) << c.centre.x << " " << c.centre.z;
    screw->StartFade();
    EXPECT_FALSE(screw->HitTestSphere({0, 0, 5}, 1.0f)) << "a fading screw hits nothing";
    screw->Kill();
}

} // namespace
