// The teleport and sol attacks: the teleport swells 120 frames, holds 70 and shrinks 120 before it ends,
// its model hidden throughout and no bolt at strength 0; the yellow rain strikes 12 beams 51 frames apart,
// each for 220 frames, keeps its points out of the keep-out circle along the side vector and ends when all
// are done; the blue disc grows 0.005 an update while it appears whatever the frame delta, 0.03 a frame
// while it spreads, and hits by horizontal distance.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/AstSolBlue.h"
#include "game2/chrfx/AstSolYellow.h"
#include "game2/chrfx/AstTeleport.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/MetalElect.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"

namespace {

// Steps the three attacks by hand and compares the update at which each phase changes with the
// expected one. The teleport and the disc are driven through Update directly, while the rain needs
// whole ticks because its beams are tasks of their own. The frame step sets how many frames one
// update stands for, which separates growth per frame from growth per update. An attack ends by
// entering kTaskDying and is removed by a flush, so handles are used wherever a task may already
// be gone.
class AstAttacks : public ProjectileFixture {
protected:
    // A point count of 0 marks an unused bolt slot, so the live bolts are the slots with a count
    // other than 0.
    static int AstBoltsLive(const MetalElect& bolts)
    {
        int live = 0;
        for (int32_t points : bolts.pointCount)
            live += points != 0 ? 1 : 0;
        return live;
    }
};

TEST_F(AstAttacks, TheTeleportSwellsHoldsAndShrinksOverItsPhasesAndEndsWithItsBolts)
{
    const struct {
        int32_t step;
        int holdAt, shrinkAt, endAt, deadAt;
    } cases[] = {{1, 121, 192, 313, 314}, {2, 61, 97, 158, 159}};
    // A phase lasts its length divided by the step, plus one update, since it changes only once
    // the counter is past the length. At step 2 that is 61, 36 and 61 updates, so the changes fall
    // at 61, 97 and 158, and the task dies one update later.
    for (const auto& c : cases) {
        SetFrameStep(c.step);
        AstTeleport* flash = Active(AstTeleport::Create({0, 5, 0}));
        ASSERT_NE(flash->bolts, nullptr);
        // Taken while the bolts surely exist, so their end can be checked later without touching a
        // task that was removed.
        TaskHandle bolts(flash->bolts);
        int changes[3] = {};
        int deadAt = 0;
        for (int update = 1; update <= 400 && deadAt == 0; ++update) {
            const int32_t before = flash->phase;
            flash->Update();
            // Checked before the phase, so the dying update is recorded only in deadAt.
            if (flash->state == kTaskDying) {
                deadAt = update;
                break;
            }
            if (flash->phase != before)
                changes[before] = update;
        }
        EXPECT_EQ(changes[0], c.holdAt) << c.step;
        EXPECT_EQ(changes[1], c.shrinkAt) << c.step;
        EXPECT_EQ(changes[2], c.endAt) << c.step;
        EXPECT_EQ(deadAt, c.deadAt) << c.step;
        EXPECT_TRUE(!bolts.IsValid() || bolts.task->state == kTaskDying) << "the bolts end with the flash";
        TaskManager::Flush();
    }
}

TEST_F(AstAttacks, TheTeleportsModelStaysHiddenWhileItsScaleFollowsTheStrengthAndStrengthZeroAddsNoBolt)
{
    ProjectileStage stage({{"EFFECT_TELEPORT", {{"TP.GM2", ProjectileStage::ModelImage()}}}}, {});
    AstTeleport* flash = Active(AstTeleport::Create({0, 5, 0}));
    ASSERT_NE(flash->model, nullptr);
    flash->Draw();
    EXPECT_FALSE(flash->model->IsVisible());
    EXPECT_FLOAT_EQ(flash->model->position.x, 10000.0f) << "parked until the first update";
    UpdateTimes(flash, 60);
    // 60 of the 120 swelling frames give a strength of 0.5, which is also the scale.
    EXPECT_FLOAT_EQ(flash->model->scale.x, 0.5f);
    EXPECT_FLOAT_EQ(flash->model->position.y, 5.0f);
    EXPECT_FALSE(flash->model->IsVisible());
    EXPECT_GT(AstBoltsLive(*flash->bolts), 0);
    // On to the shrink's last frame but one: the next update's strength is exactly 0.
    UpdateTimes(flash, 61 + 71 + 119);
    ASSERT_EQ(flash->phase, AstTeleport::kShrink);
    // Empties the bolt slots by hand, so any live bolt counted afterwards was added by the next
    // update.
    for (int32_t& points : flash->bolts->pointCount)
        points = 0;
    flash->Update();
    EXPECT_FLOAT_EQ(flash->strength, 0.0f);
    EXPECT_EQ(AstBoltsLive(*flash->bolts), 0) << "every end point is the centre";
    // The shrink's last tick, its counter past the length, stays at strength 0 rather than turning it over.
    flash->Update();
    EXPECT_FLOAT_EQ(flash->strength, 0.0f);
    EXPECT_EQ(AstBoltsLive(*flash->bolts), 0);
    flash->Kill();
}

// However many frames a tick stands for, the strength stays within 0 .. 1, so the model's alpha never wraps
// and its scale never turns over at a phase's last tick.
TEST_F(AstAttacks, TheTeleportsStrengthStaysWithinItsRangeAtTicksOfManyFrames)
{
    ProjectileStage stage({{"EFFECT_TELEPORT", {{"TP.GM2", ProjectileStage::ModelImage()}}}}, {});
    // Steps that do not divide the phase lengths matter most: at 25 the counter goes from 100 to
    // 125, which without a limit would be a strength of 125 / 120, about 1.04.
    for (int32_t step : {1, 4, 8, 25, 60}) {
        SCOPED_TRACE(step);
        SetFrameStep(step);
        AstTeleport* flash = Active(AstTeleport::Create({0, 5, 0}));
        ASSERT_NE(flash->model, nullptr);
        // 400 updates are enough even for step 1, where the task dies at update 314.
        for (int update = 0; update < 400 && flash->state != kTaskDying; ++update) {
            flash->Update();
            if (flash->state == kTaskDying)
                break;
            ASSERT_GE(flash->strength, 0.0f) << update;
            ASSERT_LE(flash->strength, 1.0f) << update;
            EXPECT_GE(flash->model->scale.x, 0.0f) << update;
        }
        flash->Kill();
        TaskManager::Flush();
    }
    SetFrameStep(1);
}

TEST_F(AstAttacks, RainPointsAreSwungAlongTheSideVectorAndPushedOnItOutOfTheKeepOutCircle)
{
    const Vec3 focus = {0, 0, 0};
    const Vec3 keepOut = {0, 0, 70};
    const struct {
        float yaw;
        float u[3];
        Vec3 point;
    } cases[] = {
        {0.0f, {0.5f, 0.0f, 0.5f}, {0, 0, 120}},   // 10 past keep-out along +Z: pushed 40 on
        {kHalfPi, {0.5f, 0.0f, 0.5f}, {50, 0, 70}}, // 10 beside it along +X: pushed 40 on
        {kHalfPi, {0.5f, 1.0f, 0.5f}, {80, 0, 70}}, // 80 beside it: left where it is
        {kHalfPi, {0.0f, 0.0f, 1.0f}, {0, 0, 20}},  // swung back along -Z to 20 from keep-out: 30 on
    };
    for (const auto& c : cases) {
        const Vec3 p = AstSolYellow::StrikePoint(focus, keepOut, c.yaw, c.u);
        // A tolerance is needed because the sine and cosine of a float half pi are not exactly 1
        // and 0.
        EXPECT_NEAR(p.x, c.point.x, 1e-3f) << c.yaw << " " << c.u[1];
        EXPECT_NEAR(p.y, c.point.y, 1e-3f);
        EXPECT_NEAR(p.z, c.point.z, 1e-3f) << c.yaw << " " << c.u[1];
    }
}

TEST_F(AstAttacks, TheRainStrikesTwelveBeamsFiftyOneFramesApartEachForTwoHundredTwentyFramesThenEnds)
{
    UsePlayer({0, 0, 0});
    const Vec3 focus = {0, 0, 0};
    const Vec3 keepOut = {0, 0, 300};
    AstSolYellow* rain = AstSolYellow::Create(&focus, &keepOut);
    ASSERT_NE(rain, nullptr);
    TaskHandle handle(rain);
    EXPECT_EQ(SoundCalls("play 2066").size(), 1u);
    // Ticks count from 1, so 0 means not seen yet.
    int spawnedAt[AstSolYellow::kBeams] = {};
    int finishingAt[AstSolYellow::kBeams] = {};
    int endedAt = 0;
    for (int tick = 1; tick <= 1000 && endedAt == 0; ++tick) {
        RunTick();
        // The handle is tested first, because the tick may have removed the rain and its state
        // could then not be read.
        if (!handle.IsValid() || rain->state == kTaskDying) {
            endedAt = tick;
            break;
        }
        for (int i = 0; i < AstSolYellow::kBeams; ++i) {
            const SolBeamRecord& record = rain->records[i];
            if (spawnedAt[i] == 0 && record.state != SolBeamRecord::kFree)
                spawnedAt[i] = tick;
            if (finishingAt[i] == 0 && record.state == SolBeamRecord::kFinishing)
                finishingAt[i] = tick;
        }
    }
    for (int i = 0; i < AstSolYellow::kBeams; ++i) {
        // The last beam, index 11, thus starts at tick 562 and begins finishing at 783, well
        // within the loop's limit of 1000 ticks.
        EXPECT_EQ(spawnedAt[i], 1 + 51 * i) << i;
        EXPECT_EQ(finishingAt[i] - spawnedAt[i], 221) << "220 frames after its spawn's update; " << i;
    }
    EXPECT_GT(endedAt, finishingAt[11]) << "it ends once the last beam has faded out";
    EXPECT_LT(endedAt, finishingAt[11] + 30);
    EXPECT_EQ(SoundCalls("play 2074").size(), 1u);
    EXPECT_GE(SoundCalls("stop").size(), 1u);
}

TEST_F(AstAttacks, TheRainsOwnerTestReachesOnlyLiveBeamsAndAKilledRainTakesItsBeamsAlong)
{
    const Vec3 focus = {0, 0, 0};
    const Vec3 keepOut = {0, 0, 300};
    AstSolYellow* rain = AstSolYellow::Create(&focus, &keepOut);
    TaskHandle handle(rain);
    RunTick();
    ASSERT_EQ(rain->spawned, 1);
    GenBeam* beam = rain->records[0].beam;
    ASSERT_NE(beam, nullptr);
    for (int i = 0; i < 10; ++i)
        RunTick();
    const Vec3 middle = {(beam->start.x + beam->end.x) / 2, (beam->start.y + beam->end.y) / 2,
                         (beam->start.z + beam->end.z) / 2};
    EXPECT_TRUE(rain->HitTestSphere(middle, 2.0f));
    EXPECT_FALSE(rain->HitTestSphere({5000, 0, 0}, 2.0f));
    TaskHandle beamHandle(beam);
    beam->Kill();
    // The same point was a hit a moment ago, so the miss is due to the beam's death alone.
    EXPECT_FALSE(rain->HitTestSphere(middle, 2.0f)) << "a dead beam is forgotten";
    EXPECT_EQ(rain->records[0].beam, nullptr);
    RunTick();
    ASSERT_EQ(rain->spawned, 1);
    // Brings the total to 57 ticks, past the second beam's start at 52 and before the third's at
    // 103.
    for (int i = 0; i < 45; ++i)
        RunTick();
    ASSERT_EQ(rain->spawned, 2);
    GenBeam* second = rain->records[1].beam;
    TaskHandle secondHandle(second);
    rain->Kill();
    // Either outcome is right: the beam may be removed already or still be waiting, dying, for the
    // flush.
    EXPECT_TRUE(!secondHandle.IsValid() || static_cast<Task*>(second)->state == kTaskDying);
    // The closing sound also plays when the rain is killed early, and only once.
    EXPECT_EQ(SoundCalls("play 2074").size(), 1u);
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(AstAttacks, TheBlueDiscGrowsPerUpdateWhileItAppearsPerFrameWhileItSpreadsThenFadesAndEnds)
{
    const struct {
        int32_t step;
        int spreadsAt;
        float scaleAtSpread;
        float spreadGrowth;
    } cases[] = {{1, 121, 121 * 0.005f, 0.03f}, {2, 61, 61 * 0.005f, 0.06f}};
    // Growth per update makes the disc smaller at larger steps: 121 updates reach 0.605 at step 1,
    // but 61 reach only 0.305 at step 2. Spreading scales with the step instead, 0.03 becoming
    // 0.06.
    for (const auto& c : cases) {
        SetFrameStep(c.step);
        AstSolBlue* disc = Active(AstSolBlue::Create({0, 0, 0}));
        int spreadAt = 0;
        while (disc->phase == AstSolBlue::kAppear && spreadAt < 500) {
            disc->Update();
            ++spreadAt;
        }
        EXPECT_EQ(spreadAt, c.spreadsAt) << c.step;
        EXPECT_NEAR(disc->scale, c.scaleAtSpread, 1e-4f) << c.step;
        const float before = disc->scale;
        disc->Update();
        EXPECT_NEAR(disc->scale - before, c.spreadGrowth, 1e-5f) << c.step;
        int updates = 0;
        // The update limits keep a disc that never changes phase or never dies from hanging the
        // test.
        while (disc->state != kTaskDying && updates < 1000) {
            disc->Update();
            ++updates;
        }
        EXPECT_EQ(disc->state, kTaskDying) << c.step;
        EXPECT_LT(disc->alpha, 0) << "the fade runs past 0";
        TaskManager::Flush();
    }
}

TEST_F(AstAttacks, TheBlueDiscHitsByHorizontalDistanceTwelveTimesItsScale)
{
    AstSolBlue* disc = Active(AstSolBlue::Create({10, 0, 10}));
    disc->scale = 2.0f;
    const struct {
        Vec3 point;
        bool hits;
    } cases[] = {{{10, 500, 33.9f}, true}, {{10, 0, 34.1f}, false}, {{-13.9f, -80, 10}, true}};
    // At scale 2 the radius is 24. The points at 23.9 hit despite heights of 500 and -80, and the
    // one at 24.1 misses.
    for (const auto& c : cases)
        EXPECT_EQ(disc->HitTest(c.point), c.hits) << c.point.x << " " << c.point.z;
    disc->SetPosition({100, 0, 100});
    EXPECT_FALSE(disc->HitTest({10, 0, 33.9f})) << "the disc moved";
    disc->Stop();
    EXPECT_EQ(disc->state, kTaskDying);
}

} // namespace
