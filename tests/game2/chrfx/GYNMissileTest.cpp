// The homing rocket: it speeds up without bound, homes with a growing turn rate until 90 steps, 15 units
// or a target behind its launch line end homing for good, stands still while the world is held, explodes
// on the stage and on its owner's sphere test, and keeps a finite course with its target on the launch
// point.
#include <cmath>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/GYNMissile.h"
#include "game2/model/Model.h"
#include "support/game2/FakeCameraShake.h"

namespace {

using GYNMissiles = ProjectileFixture;

TEST_F(GYNMissiles, HomingEndsForGoodAfterNinetyStepsWithinFifteenUnitsOrWithTheTargetBehind)
{
    FakeActor& target = UsePlayer({200, 0, 400});
    // The rows end homing by three different rules. The first target stays out of reach, so the
    // step limit ends it at update 91, after ninety full steps. The second moves to the far side
    // of the launch point. The third is sqrt(9 + 196), about 14.3 units away, already inside 15.
    const struct {
        const char* name;
        Vec3 targetAt;
        Vec3 movedTo; // where the target goes after the launch
        int homingAfter; // updates until homing has ended (0: it still homes after 95)
    } cases[] = {
        {"far ahead, aside", {200, 0, 4000}, {200, 0, 4000}, 91},
        {"steps behind the launch line", {0, 0, 500}, {0, 0, -50}, 1},
        {"close by", {3, 0, 14}, {3, 0, 14}, 1},
    };
    for (const auto& c : cases) {
        target.position = c.targetAt;
        // The launch direction is fixed in Create, so the target has to be moved afterwards.
        // Moving it first would aim the rocket at the new place, and the target would never lie
        // behind the launch line.
        GYNMissile* rocket = Active(GYNMissile::Create({0, 0, 0}, &target, 0.0f));
        target.position = c.movedTo;
        int ended = 0;
        float turnAtEnd = 0.0f;
        for (int i = 1; i <= 95 && ended == 0; ++i) {
            rocket->Update();
            if (rocket->homing == 0) {
                ended = i;
                turnAtEnd = rocket->yaw;
            }
        }
        EXPECT_EQ(ended, c.homingAfter) << c.name;
        // Homing never comes back, and the yaw stays where it was.
        target.position = {rocket->position.x + 100.0f, 0, rocket->position.z + 100.0f};
        // The target now stands well ahead and to the side, where a rocket that still homed would
        // turn. The yaw must stay exactly as it was recorded when homing ended.
        UpdateTimes(rocket, 3);
        EXPECT_EQ(rocket->homing, 0) << c.name;
        EXPECT_FLOAT_EQ(rocket->yaw, turnAtEnd) << c.name;
        rocket->Kill();
        TaskManager::Flush();
    }
}

TEST_F(GYNMissiles, ItAcceleratesWithoutBoundAndCurvesEverHarderTowardItsTarget)
{
    // A heading of 0 points along +Z, and this target lies 45 degrees off toward +X, so a correct
    // turn makes the yaw positive.
    FakeActor& target = UsePlayer({500, 0, 500});
    GYNMissile* rocket = Active(GYNMissile::Create({0, 0, 0}, &target, 0.0f));
    float lastTurn = 0.0f;
    for (int i = 1; i <= 20; ++i) {
        rocket->Update();
        EXPECT_GT(rocket->turnRate, lastTurn) << i;
        lastTurn = rocket->turnRate;
    }
    EXPECT_NEAR(rocket->speed, 2.0f, 1e-5f);
    EXPECT_GT(rocket->yaw, 0.0f) << "turned toward +X";
    // Twenty updates log one play call, so the flight sound is started once and not again at each
    // step.
    EXPECT_EQ(SoundCalls("play 1262").size(), 1u);
    rocket->Kill();
}

TEST_F(GYNMissiles, TheWorldHoldStopsPositionSoundAndSteps)
{
    FakeActor& target = UsePlayer({0, 0, 500});
    GYNMissile* rocket = Active(GYNMissile::Create({0, 0, 0}, &target, 0.0f));
    rocket->Update();
    // Position and call count are taken after one free update, when the flight sound has already
    // been started. Anything that changes from here on would come from the held updates.
    const Vec3 at = rocket->position;
    const size_t calls = sounds.calls.size();
    target.worldFrozen = true;
    UpdateTimes(rocket, 3);
    EXPECT_EQ(rocket->stepCount, 1);
    EXPECT_FLOAT_EQ(rocket->position.z, at.z);
    EXPECT_EQ(sounds.calls.size(), calls);
    target.worldFrozen = false;
    rocket->Kill();
}

TEST_F(GYNMissiles, TheStageAndTheOwnersSphereMakeItExplodeAndItEndsAtTheNextUpdate)
{
    UseEffectImages({});
    FakeCameraShake shakes;
    {
        // The wall's near surface is at z = 2, straight ahead. The stage lives in its own block,
        // so it is gone before the second rocket flies.
        ScriptedStage stage(*images, {ScriptedStage::Sphere("WALL", {0, 0, 3}, 1.0f)});
        GYNMissile* rocket = Active(GYNMissile::Create({0, 0, 0}, nullptr, 0.0f));
        int updates = 0;
        // The limit of 20 makes a rocket that misses the wall fail the checks below instead of
        // looping for good.
        while (rocket->killRequest == 0 && updates < 20) {
            rocket->Update();
            ++updates;
        }
        EXPECT_EQ(rocket->killRequest, 1);
        EXPECT_EQ(SoundCalls("play 1242").size(), 1u);
        ASSERT_EQ(shakes.starts.size(), 1u);
        EXPECT_EQ(shakes.starts[0].first, 5);
        // The explosion sets the kill request and leaves the task alive. This further update turns
        // the request into the dying state and stops the flight sound.
        rocket->Update();
        EXPECT_EQ(rocket->state, kTaskDying);
        EXPECT_EQ(SoundCalls("stop").size(), 1u) << "the flight sound stops with the rocket";
        TaskManager::Flush();
    }
    GYNMissile* rocket = Active(GYNMissile::Create({0, 0, 0}, nullptr, 0.0f));
    UpdateTimes(rocket, 5);
    Vec3 hit{};
    // The first sphere is 10 to the side with a radius of 1, so it misses. The second sits on the
    // rocket and sets the kill request, and the same sphere is then refused, so one rocket cannot
    // hit twice. Using the rocket's own z keeps the test independent of how far it has flown.
    EXPECT_FALSE(rocket->HitTestSphere(1.0f, {10, 0, rocket->position.z}, &hit));
    EXPECT_TRUE(rocket->HitTestSphere(1.0f, {0, 0, rocket->position.z}, &hit));
    EXPECT_EQ(rocket->killRequest, 1);
    EXPECT_FALSE(rocket->HitTestSphere(1.0f, {0, 0, rocket->position.z}, &hit)) << "once asked to end";
    rocket->Kill();
}

TEST_F(GYNMissiles, ATargetOnTheLaunchPointKeepsAFiniteCourseAlongTheHeading)
{
    FakeActor& target = UsePlayer({5, 0, 5});
    // With the target on the launch point there is no direction to normalise, so the aim falls
    // back to the heading: 1 radian gives about (0.841, 0, 0.540).
    GYNMissile* rocket = Active(GYNMissile::Create({5, 0, 5}, &target, 1.0f));
    EXPECT_NEAR(rocket->initialAim.x, std::sin(1.0f), 1e-6f);
    EXPECT_NEAR(rocket->initialAim.z, std::cos(1.0f), 1e-6f);
    UpdateTimes(rocket, 3);
    EXPECT_TRUE(std::isfinite(rocket->position.x) && std::isfinite(rocket->position.z));
    rocket->Kill();
}

TEST_F(GYNMissiles, ItsModelComesFromTheRocketTableAndIsPlacedEveryStep)
{
    ProjectileStage stage({{"EFFECT_RAJIKASE_ROCKET", {{"obj1205.GM2", ProjectileStage::ModelImage()}}}}, {});
    GYNMissile* rocket = Active(GYNMissile::Create({0, 0, 0}, nullptr, 0.5f));
    ASSERT_NE(rocket->model, nullptr);
    rocket->Update();
    EXPECT_FLOAT_EQ(rocket->model->position.x, rocket->position.x);
    // There is no target to turn the rocket, so its model must still carry the launch heading of
    // 0.5 after the update.
    EXPECT_FLOAT_EQ(rocket->model->rotation.y, 0.5f);
    rocket->Kill();
}

} // namespace
