// The actor's step after its move: the ground type, the model placed and turned, the icon's values, blood
// that waits on a timer, the body capsule and the bone effects.
#include <gtest/gtest.h>

#include <cmath>

#include "console/mtx/Quaternion.h"
#include "game2/actor/ActorStageFixture.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/FakeActorModelServices.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEffectMaker.h"

namespace {

// Steps actors that have real models over stages built from flat quads, then reads back what the
// step left in the actor, its model, its icon and its capsule. The fake effect maker and model
// services write into the trace inherited from the fixture, so a test that counts or compares
// calls clears it first when earlier steps would disturb the result. The fixture's player is an
// object apart from the actors under test: its overrides steer the actor of the player kind, while
// its held state and its position also affect other actors.
class ActorTransform : public ActorStageFixture {
protected:
    ActorTransform() : effects(trace), services(trace) {}

    FakeEffectMaker effects;
    FakeActorModelServices services;
};


TEST_F(ActorTransform, TheGroundMaterialGivesTheGroundTypeAndThePlayerItsOverride)
{
    // The material's name carries the ground type: "F3" gives 3, while "LAMBERT1" further down has
    // no such attribute and gives 0.
    BuildStage({{Floor(0.0f, "F3")}});
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    trace.calls.clear();
    EXPECT_TRUE(grunt->UpdateCollisionAndTransform());
    EXPECT_EQ(grunt->groundType, 3);
    EXPECT_EQ(trace.Count("ground 3"), 1) << "the model is given the ground type";

    RecordingActor* plain = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    // The first stage must go before the second is built, or its F3 floor would still lie at the
    // same height under the new one.
    collisions.clear();
    BuildStage({{Floor(0.0f, "LAMBERT1")}});
    plain->UpdateCollisionAndTransform();
    EXPECT_EQ(plain->groundType, 0) << "no attribute counts as 0";

    RecordingActor* hero = StandAt("HERO", Actor::kKindPlayer, {0.0f, 0.0f, 0.0f});
    // The floor below is still LAMBERT1, which would give 0, so the 10 can only come from the
    // override. It also becomes the current ground type, which is global.
    player->groundTypeOverride = 10;
    stagePort.stageNumber = 41;
    trace.calls.clear();
    player->calls.clear();
    hero->UpdateCollisionAndTransform();
    EXPECT_EQ(hero->groundType, 10);
    EXPECT_EQ(g_currentGroundType, 10);
    EXPECT_EQ(trace.Count("ground 10"), 0) << "only other actors hand the type to their model";
    EXPECT_EQ(player->calls, (std::vector<std::string>{"bike-collision", "prepare-collision", "time-scale"}))
        << "on a bike stage without a bike the player sweeps on foot";
}

TEST_F(ActorTransform, AMovingFloorHoldsThePlayerAtItsHeightAfterTheSweepAndLeavesOthersAlone)
{
    BuildStage({{Floor(0.0f)}});
    RecordingActor* hero = StandAt("HERO", Actor::kKindPlayer, {0.0f, 0.0f, 0.0f});
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {30.0f, 0.0f, 0.0f});
    // The stage's floor is at 0, so a sweep that ran after the override would pull the player back
    // down from 12.5. An override of 0 means there is none, as the last step of this test relies
    // on.
    player->floorHeightOverride = 12.5f;
    hero->UpdateCollisionAndTransform();
    grunt->UpdateCollisionAndTransform();
    EXPECT_FLOAT_EQ(hero->position.y, 12.5f);
    EXPECT_FLOAT_EQ(hero->model->position.y, 12.5f) << "the model is placed where the floor holds it";
    EXPECT_FLOAT_EQ(grunt->position.y, 0.0f);
    // Cleared, the stage's ground takes the player back.
    player->floorHeightOverride = 0.0f;
    hero->UpdateCollisionAndTransform();
    EXPECT_NEAR(hero->position.y, 0.0f, 0.01f);
}

TEST_F(ActorTransform, TheModelTakesThePositionAndTurnsTowardTheYawAQuarterPerFrame)
{
    BuildStage({{Floor(0.0f)}});
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {2.0f, 0.0f, 1.0f});
    grunt->modelYOffset = 0.5f;
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    // Gives the turn a known start at yaw 0. One frame then covers a quarter of the way to 1,
    // which is 0.25.
    QuatFromAxisAngle(&grunt->orientation, &up, 0.0f);
    grunt->rotation.y = 1.0f;
    grunt->UpdateCollisionAndTransform();
    EXPECT_FLOAT_EQ(grunt->model->position.x, 2.0f);
    EXPECT_FLOAT_EQ(grunt->model->position.y, 0.5f);
    EXPECT_NEAR(grunt->model->rotation.y, 0.25f, 1e-5f);
    EXPECT_EQ(grunt->pendingMotionFrames, 1) << "ordinary actors step their motion in the draw pass";
    EXPECT_FLOAT_EQ(grunt->pendingMotionTime, 1.0f);

    // Drawn height and collision height part here: the model goes to air height 4 plus its offset
    // 0.5, while the capsule stays with the actor's position at 0, so its centre is 6 and not 10.
    grunt->knockback.airborne = 1;
    grunt->knockback.airHeight = 4.0f;
    grunt->UpdateCollisionAndTransform();
    EXPECT_FLOAT_EQ(grunt->model->position.y, 4.5f) << "an airborne actor is drawn at its air height";
    EXPECT_FLOAT_EQ(grunt->bodyCapsule.capsule.centre.y, 6.0f) << "radius 5 + half length 9 - 8 above the feet";
}

// A tick that stands for many frames turns the model as far as that many single frames would: it nears the
// yaw and never passes it, however many frames the tick covers, and stays there once reached.
TEST_F(ActorTransform, ATickOfManyFramesTurnsTheModelTowardTheYawWithoutPassingIt)
{
    BuildStage({{Floor(0.0f)}});
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    // The frame time is global, so it is saved here and put back at the end for the tests that
    // follow.
    const GameFrameTime kept = GameFrame;
    for (int32_t frames : {1, 4, 8, 25, 60}) {
        SCOPED_TRACE(frames);
        // Each frame count gets a new actor at yaw 0, since the one before has already finished
        // its turn.
        RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
        QuatFromAxisAngle(&grunt->orientation, &up, 0.0f);
        grunt->rotation.y = 1.0f;
        GameFrame.frames = frames;
        GameFrame.framesAsFloat = float(frames);
        grunt->UpdateCollisionAndTransform();
        // The part still to turn shrinks to three quarters with each frame. Four frames leave
        // 0.75^4, about 0.316, so the model stands near 0.684; adding a quarter of the whole turn
        // per frame would reach 1 in four frames and 2 in eight.
        const float turned = grunt->model->rotation.y;
        EXPECT_NEAR(turned, 1.0f - std::pow(0.75f, float(frames)), 1e-4f) << "as far as that many frames of a quarter";
        EXPECT_LE(turned, 1.0f + 1e-5f);
        // Forty more ticks suffice even at one frame each: after 41 frames less than 0.00001 of
        // the turn is left. The lower bound catches a model that swings back.
        for (int32_t tick = 0; tick < 40; ++tick) {
            grunt->UpdateCollisionAndTransform();
            ASSERT_LE(grunt->model->rotation.y, 1.0f + 1e-5f) << "tick " << tick;
            ASSERT_GE(grunt->model->rotation.y, turned - 1e-5f) << "tick " << tick;
        }
        EXPECT_NEAR(grunt->model->rotation.y, 1.0f, 1e-4f) << "the yaw is reached and kept";
    }
    GameFrame = kept;
}

TEST_F(ActorTransform, TheIconShowsWholeLifeAndBloodSplashesWhenItsTimerRunsOut)
{
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    FakeBattleIcon icon;
    grunt->battleIcon = &icon;
    Task* splash = new Task(kTaskClassBlackPlane);
    effects.task = splash;
    // The fractions of life and maximum are dropped, not rounded, so 12.9 shows as 12 and 40.5 as
    // 40. The gauge keeps its fraction.
    grunt->life = 12.9f;
    grunt->maxLife = 40.5f;
    grunt->gauge = 0.5f;
    grunt->bloodNodes[2].node = grunt->model->FindNodeByName("A");
    // Each step takes 100 off the timer: 150 becomes 50, and the next step stops at 0 instead of
    // -50 and makes the splash.
    grunt->bloodNodes[2].timer = 150;
    grunt->bloodNodes[3].timer = 50; // no node: nothing counts

    grunt->UpdateCollisionAndTransform();
    EXPECT_FLOAT_EQ(icon.life, 12.0f);
    EXPECT_FLOAT_EQ(icon.maxLife, 40.0f);
    EXPECT_FLOAT_EQ(icon.gauge, 0.5f);
    EXPECT_EQ(grunt->bloodNodes[2].timer, 50);
    EXPECT_EQ(trace.Count("blood"), 0);

    grunt->UpdateCollisionAndTransform();
    EXPECT_EQ(trace.Count("blood"), 1);
    EXPECT_EQ(grunt->bloodNodes[2].effect, splash) << "the entry keeps its splash";
    EXPECT_EQ(grunt->bloodNodes[2].effectSerial, splash->serial);
    EXPECT_EQ(grunt->bloodNodes[2].timer, 0);
    EXPECT_EQ(grunt->bloodNodes[3].timer, 50);

    grunt->UpdateCollisionAndTransform();
    EXPECT_EQ(trace.Count("blood"), 1) << "one splash per entry";
    // The icon is local to this test and the actor outlives it, so the pointer is cleared before
    // the icon dies.
    grunt->battleIcon = nullptr;
    EXPECT_TRUE(grunt->ReleaseBloodNodes(true));
}

TEST_F(ActorTransform, AHeldPlayerStopsTheStepOfEveryActor)
{
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    // The held state sits on the player, yet it is the grunt that must stand still: no motion
    // frames are queued for it and its bone effects are not set up.
    player->heldState = true;
    grunt->UpdateCollisionAndTransform();
    EXPECT_EQ(grunt->pendingMotionFrames, 0);
    EXPECT_EQ(trace.Count("bone-setup GRUNT 5"), 0);
}

TEST_F(ActorTransform, BoneEffectsAreSetUpOnceAndTheShotgunMenAimAtThePlayerWithinReach)
{
    RecordingActor* grunt = StandAt("GRUNT", kGrunt, {0.0f, 0.0f, 0.0f});
    grunt->UpdateCollisionAndTransform();
    grunt->UpdateCollisionAndTransform();
    EXPECT_EQ(trace.Count("bone-setup GRUNT 5"), 1);

    RecordingActor* shooter = StandAt("SHG01", 47, {0.0f, 0.0f, 0.0f});
    // The aim point is the player's position raised by 16.5, so a height of 2 gives 18.5. The
    // look-at is on at 42.4 and off at 56.6, so the ordinary reach ends somewhere between.
    player->position = {30.0f, 2.0f, 30.0f}; // 42.4 away
    trace.calls.clear();
    shooter->UpdateBoneTargets();
    EXPECT_EQ(trace.Text(), "motion-name - bone-mode 2 bone-switch 1 1 bone-aim 30 18.5 30");

    player->position = {40.0f, 2.0f, 40.0f}; // 56.6 away
    trace.calls.clear();
    shooter->UpdateBoneTargets();
    EXPECT_EQ(trace.Text(), "motion-name - bone-switch 0 0");

    player->position = {36.0f, 2.0f, 36.0f}; // 50.9: inside only the wide reach
    services.wide = true;
    trace.calls.clear();
    shooter->UpdateBoneTargets();
    EXPECT_EQ(trace.Count("bone-switch 1 1"), 1);

    // The name, the spot, the player's place and the wide reach are the same as for the shooter
    // before, so only the kind can make the difference.
    RecordingActor* other = StandAt("SHG01", 45, {0.0f, 0.0f, 0.0f});
    trace.calls.clear();
    other->UpdateBoneTargets();
    EXPECT_EQ(trace.Text(), "motion-name -") << "kind 45 has no shotgun look-at";
}

} // namespace
