// The burning bottle and the ceiling dust: a throw 160 units away flies 5 units a frame with a sphere of
// radius 10, its fire sprite walking its sheet and its whoosh played once near the camera; two breaks in a
// frame give one explosion and one sound; the stage breaks it; a bottle without its model stands still.
// The dust leaves six smoke bursts scattered about its point and ends only on a stage.
#include <cmath>

#include <gtest/gtest.h>

#include "BossFireFixture.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/CeilingDust.h"
#include "game2/chrfx/FlameBottle.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/FixFire.h"
#include "game2/effect/Smoke.h"
#include "support/Gct0Writer.h"

namespace {

// The pixels don't matter to these tests, which read only the sprite's texture coordinates and
// position, so a tiny image will do.
Bytes BottleSprite()
{
    Gct0Writer image;
    image.width = 4;
    image.height = 4;
    return image.Build();
}

// A stage whose effect table holds the bottle (with its "FIRE" node) and its sprite, and whose collision
// is the given spheres.
std::unique_ptr<ProjectileStage> BottleStage(const std::vector<GclfWriter::Node>& spheres, bool withModel = true)
{
    std::vector<ProjectileStage::Item> items = {{"bottle-fire01.BIN", BottleSprite()}};
    // Leaving the model out of the table is how a test gets a bottle whose model is null.
    if (withModel)
        items.push_back({"obj1018.GM2", ProjectileStage::ModelImage({"FIRE"})});
    return std::make_unique<ProjectileStage>(std::vector<ProjectileStage::Table>{{"EFFECT", items}}, spheres);
}

// The game camera is a single shared instance, so its eye is saved before each test and put back
// afterwards. Otherwise a position set here would leak into other tests.
class FlameBottles : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        savedEye = GameCamera::Instance().eye;
        // The whoosh depends on the camera being near. An eye 5000 units up keeps it out of the
        // recorded sounds unless a test moves the camera to the path.
        GameCamera::Instance().eye = {0, 5000, 0};
    }
    void TearDown() override
    {
        GameCamera::Instance().eye = savedEye;
        ProjectileFixture::TearDown();
    }
    Vec3 savedEye{};
};

TEST_F(FlameBottles, AThrowAHundredSixtyAwayFliesFiveUnitsAFrameWithASphereOfTen)
{
    // The stage is never read again, but the variable owns it: it must stay in scope while the
    // bottle is in use.
    auto stage = BottleStage({});
    // The camera stands beside the path, 20 units from it.
    GameCamera::Instance().eye = {20, 10, 80};
    FlameBottle* bottle = Active(FlameBottle::Create({0, 10, 0}, {0, 10, 160}));
    ASSERT_NE(bottle->model, nullptr);
    EXPECT_FLOAT_EQ(bottle->sphereRadius, 10.0f);
    EXPECT_FLOAT_EQ(bottle->sphere.sphere.radius, 10.0f);
    EXPECT_FLOAT_EQ(bottle->position.z, 10.0f) << "it starts two steps out";
    EXPECT_FLOAT_EQ(bottle->position.y, 12.0f);
    EXPECT_FLOAT_EQ(bottle->yaw, 0.0f);
    float highest = bottle->position.y;
    // Thirty updates take z from 10 to 160, exactly the target's distance.
    for (int i = 1; i <= 30; ++i) {
        bottle->Update();
        EXPECT_NEAR(bottle->position.z, 10.0f + 5.0f * float(i), 1e-3f) << i;
        highest = std::max(highest, bottle->position.y);
        // One cell every second update: 4 columns of the top row, then of the second.
        const int cell = ((i + 1) / 2) % 8;
        // The cell number splits into a column (remainder by 4) and a row (quotient), each a
        // quarter of the sheet. Updates 1 and 2 show cell 1, update 9 shows cell 5 at u 0.25, v
        // 0.25, and update 15 wraps back to cell 0.
        EXPECT_FLOAT_EQ(bottle->fire.quads[0].uv[1].u, 0.25f * float(cell % 4)) << i;
        EXPECT_FLOAT_EQ(bottle->fire.quads[0].uv[1].v, 0.25f * float(cell / 4)) << i;
    }
    EXPECT_GT(highest, 12.0f);
    // The target's height is 10, so by the time the bottle has covered the distance it is already
    // below the point it was thrown at.
    EXPECT_LT(bottle->position.y, 10.0f) << "gravity brings it down";
    EXPECT_NEAR(bottle->fire.quads[0].position.z, bottle->position.z, 1e-3f) << "the sprite rides the bottle's fire";
    EXPECT_EQ(SoundCalls("play 1534").size(), 1u) << "the whoosh plays once";
    EXPECT_EQ(bottle->killRequest, 0) << "nothing breaks it on a stage without collision";
    bottle->Kill();
}

TEST_F(FlameBottles, TwoBreaksInOneFrameGiveOneExplosionAndOneSound)
{
    auto stage = BottleStage({});
    // The bottle is deliberately not made active first, so both breaks come before its first
    // update.
    FlameBottle* bottle = FlameBottle::Create({0, 10, 0}, {0, 10, 160});
    // The bottle starts at (0, 12, 10), so a sphere of radius 3 centred 2 units away is a clear
    // hit.
    EXPECT_TRUE(bottle->HitTestSphere({0, 12, 12}, 3.0f)) << "the owner's test breaks it";
    // False tells the caller that the bottle had already broken. The counts below show that this
    // second call had no effect.
    EXPECT_FALSE(bottle->Break());
    EXPECT_EQ(SoundCalls("play 1535").size(), 1u);
    EXPECT_FLOAT_EQ(bottle->position.y, 0.0f) << "it bursts on the ground";
    // The explosion is looked for before the flush, while it is still among the pending tasks.
    const std::vector<Task*> explosions = PendingTasksOfClass(16); // "Explosion"
    EXPECT_EQ(explosions.size(), 1u);
    EXPECT_EQ(bottle->killRequest, 1);
    KillPendingTasks(explosions);
    TaskManager::Flush();
    // The trail is held by a handle taken before the update that ends the bottle, so its state can
    // be checked afterwards without going through the bottle.
    const TaskHandle trail(bottle->trail);
    ASSERT_TRUE(trail.IsValid());
    EXPECT_EQ(bottle->trail->classIndex, 29) << "a \"FixFire\" flame";
    bottle->Update();
    EXPECT_EQ(bottle->state, kTaskDying) << "killed at its next update";
    EXPECT_EQ(trail.task->state, kTaskDying) << "with its trail";
}

TEST_F(FlameBottles, TheOwnersTestReachesThreeUnitsPastItsRadius)
{
    auto stage = BottleStage({});
    const struct {
        float gap;
        bool hits;
    } cases[] = {{7.99f, true}, {8.01f, false}};
    for (const auto& c : cases) {
        FlameBottle* bottle = Active(FlameBottle::Create({0, 10, 0}, {0, 10, 160}));
        // The position is read back from the bottle because it starts ahead of the throw point,
        // not on it.
        const Vec3 at = bottle->position;
        // The limit is the tested radius plus 3, here 5 + 3 = 8. The bottle's own sphere of 10
        // plays no part in this test: with it, a gap of 8.01 would hit too.
        EXPECT_EQ(bottle->HitTestSphere({at.x + c.gap, at.y, at.z}, 5.0f), c.hits) << c.gap;
        EXPECT_EQ(bottle->broken, c.hits ? 1 : 0);
        bottle->Kill();
        TaskManager::Flush();
        TaskManager::Flush();
    }
}

TEST_F(FlameBottles, TheStageBreaksItWhereItsSweptSphereMeetsAWall)
{
    auto stage = BottleStage({ScriptedStage::Sphere("WALL", {0, 10, 60}, 4.0f)});
    FlameBottle* bottle = Active(FlameBottle::Create({0, 10, 0}, {0, 10, 160}));
    EXPECT_NE(bottle->sphere.cell, nullptr) << "the sphere joins the world";
    int updates = 0;
    // The cap of 30 updates keeps a bottle that never breaks from looping forever. The assertion
    // after the loop then reports it.
    while (bottle->broken == 0 && updates < 30) {
        bottle->Update();
        ++updates;
    }
    ASSERT_EQ(bottle->broken, 1);
    EXPECT_LT(bottle->previous.z, 60.0f - 4.0f) << "broken before it reached the wall";
    // After three updates the bottle is at z 25, still 35 from the wall's centre, while touching
    // needs 10 + 4 = 14. An earlier break would mean that something other than the wall caused it.
    EXPECT_GT(updates, 3);
    // The stage test is called directly on the broken bottle, which is still at the wall, to show
    // that it does not burst a second time.
    bottle->CheckStageHit();
    EXPECT_EQ(SoundCalls("play 1535").size(), 1u) << "a broken bottle breaks no more";
    bottle->Update();
    EXPECT_EQ(bottle->state, kTaskDying);
    EXPECT_EQ(bottle->sphere.cell, nullptr) << "its sphere left the world";
}

TEST_F(FlameBottles, ABottleWithoutItsModelStandsStill)
{
    auto stage = BottleStage({}, false);
    FlameBottle* bottle = Active(FlameBottle::Create({0, 10, 0}, {0, 10, 160}));
    EXPECT_EQ(bottle->model, nullptr);
    const Vec3 at = bottle->position;
    for (int i = 0; i < 5; ++i)
        bottle->Update();
    EXPECT_FLOAT_EQ(bottle->position.z, at.z);
    // A counter still at 0 shows that Update does nothing for the clock when there is no model, so
    // whatever is timed by it stands still as well.
    EXPECT_EQ(bottle->clock.counter, 0u) << "not even its clock runs";
    bottle->Kill();
}

using CeilingDusts = ProjectileFixture;

TEST_F(CeilingDusts, SixSmokeBurstsFallScatteredAboutThePointAndTheTaskEndsOnlyOnAStage)
{
    // The pass without a stage runs first. The stage of the second pass belongs to the loop body,
    // so it goes away with that pass.
    for (const bool onStage : {false, true}) {
        std::unique_ptr<ProjectileStage> stage = onStage ? BottleStage({}) : nullptr;
        CeilingDust* dust = CeilingDust::Create({10, 33, -20});
        // The bursts must be collected before the flush, while they are still pending. Create
        // alone makes them, as no update has run yet.
        const std::vector<Task*> smoke = PendingTasksOfClass(18); // "Smoke"
        ASSERT_EQ(smoke.size(), 6u);
        for (Task* t : smoke) {
            const auto* s = static_cast<Smoke*>(t);
            EXPECT_EQ(s->particleCount, 15);
            const Vec3 at = s->particles[0].position;
            // The scatter is at most 80 on each horizontal axis, so x lies between -70 and 90 and
            // z between -100 and 60. The height is not scattered.
            EXPECT_LE(std::fabs(at.x - 10.0f), 80.0f);
            EXPECT_FLOAT_EQ(at.y, 33.0f);
            EXPECT_LE(std::fabs(at.z + 20.0f), 80.0f);
        }
        TaskManager::Flush();
        // The first update only asks for the kill and the second carries it out. Without a stage
        // neither does anything, so the task stays active.
        dust->Update();
        EXPECT_EQ(dust->killRequest, onStage ? 1 : 0) << onStage;
        dust->Update();
        EXPECT_EQ(dust->state, onStage ? kTaskDying : kTaskActive) << onStage;
        // The stageless dust never ends by itself, so it has to be killed here before the next
        // pass.
        dust->Kill();
        KillPendingTasks(smoke);
        TaskManager::Flush();
    }
}

} // namespace
