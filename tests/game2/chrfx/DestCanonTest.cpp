// The charge shot: hidden for its first 50 frames, then rings and bolts; its launch and flight sounds; the
// owner's aim with the difficulty's minimum speed; one explosion however often it is ended; a stage hit
// explodes it and names the object met, but a record without an object does not; made without a stage it
// launches along +Z at 200 frames and explodes at 1200.
#include <cmath>

#include <gtest/gtest.h>

#include "BossFireFixture.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/MetalElect.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"

namespace {

class DestCanons : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        UseEffectImages({"canon-circle01.BIN", "canon-circle02.BIN", "canon-circle03.BIN", "canon-line.BIN"});
    }
    void TearDown() override
    {
        if (main != nullptr) {
            main->progress = nullptr;
            MainTask::current = nullptr;
            main->Kill();
        }
        ProjectileFixture::TearDown();
    }

    // A main task whose progress record holds the difficulty.
    void UseDifficulty(int32_t level)
    {
        if (main == nullptr) {
            main = static_cast<YbGameTask*>(CreateYbGameTask());
            main->progress = &record;
        }
        ProgressOptions::SetGameLevel(level);
    }

    static int LiveBolts(const MetalElect& bolts)
    {
        int live = 0;
        for (const int32_t points : bolts.pointCount)
            live += points != 0 ? 1 : 0;
        return live;
    }

    YbGameTask* main = nullptr;
    GameProgressRecord record{};
};

float CanonSpeed(const DestCanon& shot)
{
    const Vec3& v = shot.velocity;
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TEST_F(DestCanons, NothingShowsForFiftyFramesThenTheRingsLightAndBoltsCrackleEverySecondFrame)
{
    DestCanon* shot = Active(DestCanon::Create({0, 20, 0}));
    ASSERT_NE(shot->bolts, nullptr);
    TaskManager::Flush();
    int litAt = 0, firstBoltAt = 0;
    float turnAtLight[3] = {};
    for (int i = 1; i <= 60; ++i) {
        // The bolts' own task steps first, as the task passes would run it.
        shot->bolts->Update();
        shot->Update();
        bool anyRing = false;
        for (const EffectQuadLayer<1>& ring : shot->rings)
            anyRing = anyRing || (ring.quads[0].flags & EffectPrim::kEnabled) != 0;
        if (anyRing && litAt == 0) {
            litAt = i;
            for (int r = 0; r < 3; ++r)
                turnAtLight[r] = shot->rings[r].quads[0].rotation.z;
        }
        if (LiveBolts(*shot->bolts) > 0 && firstBoltAt == 0)
            firstBoltAt = i;
    }
    EXPECT_EQ(litAt, 50);
    EXPECT_EQ(firstBoltAt, 52) << "after the 50th frame, on the next even frame";
    EXPECT_NEAR(shot->size, 1.6f, 1e-3f) << "charging grows it 0.01 a frame";
    EXPECT_FLOAT_EQ(shot->position.y, 20.0f) << "it sits on its anchor";
    // The first ring keeps its roll; the second turns back and the third on by a degree a frame.
    EXPECT_FLOAT_EQ(shot->rings[0].quads[0].rotation.z, turnAtLight[0]);
    EXPECT_FLOAT_EQ(shot->rings[1].quads[0].rotation.z, turnAtLight[1] - 10.0f);
    EXPECT_FLOAT_EQ(shot->rings[2].quads[0].rotation.z, turnAtLight[2] + 10.0f);
    shot->Kill();
}

TEST_F(DestCanons, TheAimKeepsTheDifficultysMinimumSpeed)
{
    // Level -1: no progress record at all.
    const struct {
        int32_t level;
        float distance;
        float speed;
    } cases[] = {
        {-1, 1.0f, 0.05f}, {1, 1.0f, 0.25f}, {0, 1.0f, 0.025f}, {2, 1.0f, 0.05f}, {3, 1.0f, 0.05f},
        {0, 0.1f, 0.0125f}, {0, 100.0f, 2.5f}, {1, 100.0f, 2.5f}, {2, 100.0f, 2.5f},
    };
    for (const auto& c : cases) {
        if (c.level >= 0)
            UseDifficulty(c.level);
        DestCanon* shot = Active(DestCanon::Create({0, 0, 0}));
        EXPECT_FALSE(shot->Aim({0, 0, c.distance})) << "not while charging";
        ASSERT_TRUE(shot->Launch(0.0f));
        EXPECT_FALSE(shot->Launch(1.0f)) << "only once";
        EXPECT_FALSE(shot->Aim({0.00005f, 0, 0})) << "a point on the shot gives no course";
        ASSERT_TRUE(shot->Aim({c.distance, 0, 0}));
        EXPECT_NEAR(CanonSpeed(*shot), c.speed, 1e-5f) << c.level << " " << c.distance;
        EXPECT_GT(shot->velocity.x, 0.0f);
        shot->Kill();
        TaskManager::Flush();
    }
}

TEST_F(DestCanons, ALaunchPlaysItsSoundsAndEndingItTwiceGivesOneExplosion)
{
    DestCanon* shot = DestCanon::Create({0, 0, 0});
    ASSERT_TRUE(shot->Launch(1.5707964f));
    EXPECT_NEAR(shot->velocity.x, 0.025f, 1e-6f);
    EXPECT_NEAR(shot->velocity.z, 0.0f, 1e-6f);
    EXPECT_EQ(SoundCalls("play 1745").size(), 1u);
    EXPECT_EQ(SoundCalls("play 1746").size(), 1u);
    EXPECT_NE(shot->loopSound, 0u);
    EXPECT_TRUE(shot->Explode());
    EXPECT_TRUE(shot->HitTestSphere(shot->position, 5.0f)) << "met, but ended already";
    EXPECT_FALSE(shot->Explode());
    EXPECT_EQ(shot->loopSound, 0u) << "the flight sound stops";
    EXPECT_EQ(SoundCalls("stop").size(), 1u);
    EXPECT_EQ(SoundCalls("play 1757").size(), 1u);
    const std::vector<Task*> explosions = PendingTasksOfClass(Explosion::kClassIndex);
    EXPECT_EQ(explosions.size(), 1u);
    EXPECT_TRUE(PendingTasksOfClass(MetalElect::kClassIndex).empty()) << "the bolts end with it";
    KillPendingTasks(explosions);
    shot->Kill();
}

TEST_F(DestCanons, MadeWithoutAStageItLaunchesAlongZAtTwoHundredFramesAndExplodesAtTwelveHundred)
{
    DestCanon* shot = Active(DestCanon::Create({0, 0, 0}));
    int launchedAt = 0;
    for (int i = 1; i <= 1199; ++i) {
        shot->Update();
        if (shot->state == DestCanon::kFlying && launchedAt == 0)
            launchedAt = i;
    }
    EXPECT_EQ(launchedAt, 200);
    EXPECT_GT(shot->position.z, 0.0f);
    EXPECT_FLOAT_EQ(shot->position.x, 0.0f);
    EXPECT_GE(shot->size, 5.0f) << "flight grows it to 5";
    EXPECT_LT(shot->size, 5.2f);
    EXPECT_EQ(shot->killRequest, 0);
    shot->Update();
    EXPECT_EQ(shot->killRequest, 1) << "its time is up at 1200 frames";
    EXPECT_EQ(SoundCalls("play 1757").size(), 1u);
    shot->Update();
    EXPECT_EQ(shot->Task::state, kTaskDying);
}

// Accepts no pair but leaves a record that names no object, as a hit without one would.
int32_t CanonObjectlessHit(GcCollObject*, GcCollObject*, GcHitResult* result)
{
    if (result != nullptr)
        result->AddRecord(nullptr);
    return 0;
}

TEST_F(DestCanons, AStageHitExplodesTheShotAndNamesTheObjectButARecordWithoutOneDoesNot)
{
    for (const bool objectless : {false, true}) {
        ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 0, 3}, 2.0f)});
        DestCanon* shot = Active(DestCanon::Create({0, 0, 0}));
        if (objectless)
            shot->sphere.preTest = CanonObjectlessHit;
        ASSERT_TRUE(shot->Launch(0.0f));
        ASSERT_TRUE(shot->Aim({0, 0, 100}));
        // A sphere meeting a sphere leaves the record's point as the last query left it.
        g_GcHitRecords[0].point = shot->position;
        shot->Update();
        EXPECT_EQ(shot->killRequest, objectless ? 0 : 1) << objectless;
        EXPECT_EQ(shot->HitsCollisionModel(&stage.model), !objectless) << objectless;
        EXPECT_FALSE(shot->HitsCollisionModel(nullptr));
        shot->Kill();
        EXPECT_EQ(shot->sphere.cell, nullptr) << "its sphere leaves the world";
        TaskManager::Flush();
        TaskManager::Flush();
    }
}

} // namespace
