/*
 * Checks how a grunt's locomotion record turns a mode, a move direction and a move speed into a
 * motion and a playing speed. Classify does the work: in walk mode it measures the direction
 * against a saved facing, picks a direction class, plays the matching motion and then sets the
 * speed. The fake grunt logs its plays and speeds, and the tests read those logs. The saved facing
 * and the last speed factor outlive a call, so the order of walks on one grunt matters, and most
 * cases use a fresh one.
 */
#include <gtest/gtest.h>

#include "game2/enemy/LocomotionMotion.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeZako.h"

namespace {

class LocomotionPlay : public ActorManagerFixture {
protected:
    // The player is built for every test, since the walk's speed step depends on the player's
    // finishMotion.
    LocomotionPlay() { player = BuildPlayer(); }

    // One walk frame of grunt moving along direction at speed from the facing of yaw 0.
    static void Walk(FakeZako& grunt, const Vec3& direction, float speed)
    {
        // Mode, direction and speed are all inputs of Classify, so they are written before it
        // runs. The grunt's own rotation is left alone; a test that wants another facing sets it
        // itself.
        LocomotionMotion& record = *grunt.locomotion;
        record.SetMode(kLocoWalk);
        record.moveDirection = direction;
        record.moveSpeed = speed;
        record.Classify();
    }

    FakeActor* player = nullptr;
};

TEST_F(LocomotionPlay, TheWalkShowsTheMotionOfTheDirectionAgainstTheSavedFacing)
{
    // Kind motions 1 forward, 2 and 3 the sides, 4 back, 0 standing (the fake's 108 + i).
    struct Case {
        Vec3 direction;
        float speed;
        int32_t directionClass;
        int32_t motion;
    };
    // Up to 45 degrees off the facing counts as forward, up to 135 as a side, and the rest as
    // back. The case at 135 degrees pins that edge to back, and the one at exactly 180 must not
    // fall out of the last sector.
    const Case cases[] = {
        {{0, 0, 1}, 0.26f, kLocoForward, 109},
        {{0.5f, 0, 0.866f}, 0.26f, kLocoForward, 109},    // 30 degrees off
        {{1, 0, 0}, 0.26f, kLocoSideA, 111},              // +X side
        {{-1, 0, 0}, 0.26f, kLocoSideB, 110},             // -X side
        {{0.7071f, 0, -0.7071f}, 0.26f, kLocoBack, 112},  // 135 degrees off
        {{0.01f, 0, -1}, 0.26f, kLocoBack, 112},          // nearly straight back
        {{0, 0, -1}, 0.26f, kLocoBack, 112},              // straight back: exactly 180 degrees
        {{0, 0, 1}, 0.0f, kLocoStanding, 108},            // no speed: standing whatever the direction
    };
    for (const Case& c : cases) {
        // A new grunt per case starts with the facing of yaw 0 and an empty log, so the single
        // play belongs to this case.
        FakeZako grunt;
        Walk(grunt, c.direction, c.speed);
        EXPECT_EQ(grunt.locomotion->directionClass, c.directionClass) << c.direction.x << " " << c.direction.z;
        ASSERT_EQ(grunt.plays.size(), 1u);
        EXPECT_EQ(grunt.plays[0].motion, c.motion);
        EXPECT_TRUE(grunt.plays[0].loop);
        EXPECT_FLOAT_EQ(grunt.plays[0].blend, 0.2f);
    }
}

TEST_F(LocomotionPlay, TheFacingIsTheOneOfTheLastWalkPlay)
{
    FakeZako grunt;
    Walk(grunt, {0, 0, 1}, 0.26f);
    // Turned to face +X after the play: the record still measures against +Z until the next walk play.
    grunt.rotation.y = 1.5707964f;
    // Against the saved +Z, +X is 90 degrees off and gives a side. The play then saves the new
    // facing, so the same call repeated finds 0 degrees and gives forward.
    Walk(grunt, {1, 0, 0}, 0.26f);
    EXPECT_EQ(grunt.locomotion->directionClass, kLocoSideA);
    Walk(grunt, {1, 0, 0}, 0.26f);
    EXPECT_EQ(grunt.locomotion->directionClass, kLocoForward);
}

TEST_F(LocomotionPlay, TheWalkSpeedFollowsTheMoveSpeedOverTheKindsBaseSpeed)
{
    struct Case {
        int16_t weaponKind;
        float moveSpeed;
        float motionSpeed;
    };
    // The factor is move speed over base speed: the pipe's base is 0.26 (0.13 / 0.26 = 0.5) and
    // the knife's 0.5 (0.13 / 0.5 = 0.26). A move speed of 0 gives 1, not 0, so the standing
    // motion still runs. The last two cases both come to 2 and are cut to 1.5.
    for (const Case& c : {Case{kZakoPipe, 0.13f, 0.5f}, Case{kZakoKnife, 0.13f, 0.26f},
                          Case{kZakoBat, 0.0f, 1.0f}, Case{kZakoPipe, 0.52f, 1.5f}, Case{kZakoKnife, 1.0f, 1.5f}}) {
        FakeZako grunt(c.weaponKind);
        Walk(grunt, {0, 0, 1}, c.moveSpeed);
        ASSERT_FALSE(grunt.speeds.empty());
        // The grunt keeps motion speeds within 0 to 1.5.
        EXPECT_FLOAT_EQ(grunt.motionSpeed, c.motionSpeed) << c.weaponKind << " " << c.moveSpeed;
    }
}

TEST_F(LocomotionPlay, AFinishingBlowOfThePlayerKeepsTheMotionAtNormalSpeed)
{
    // Without the finishing blow this walk would play at 0.13 / 0.26 = 0.5.
    player->finishMotion = true;
    FakeZako grunt;
    Walk(grunt, {0, 0, 1}, 0.13f);
    EXPECT_FLOAT_EQ(grunt.speeds.back(), 1.0f);
}

TEST_F(LocomotionPlay, RunIdleAndTheModesThatPlayNothing)
{
    FakeZako runner;
    runner.locomotion->SetMode(kLocoRun);
    // At this speed a walk would be slowed to 0.5; the run stays at 1 because it does not scale
    // with the move speed.
    runner.locomotion->moveSpeed = 0.13f;
    runner.locomotion->moveDirection = {0, 0, 1};
    runner.locomotion->Classify();
    ASSERT_EQ(runner.plays.size(), 1u);
    EXPECT_EQ(runner.plays[0].motion, 113);
    EXPECT_FLOAT_EQ(runner.speeds.back(), 1.0f);

    // In these two modes Classify touches neither the motion nor the speed, so whatever the grunt
    // was playing goes on unchanged.
    for (int32_t mode : {kLocoIdle, kLocoNone}) {
        FakeZako still;
        still.locomotion->SetMode(mode);
        still.locomotion->moveSpeed = 0.26f;
        still.locomotion->Classify();
        EXPECT_TRUE(still.plays.empty()) << mode;
        EXPECT_TRUE(still.speeds.empty()) << mode;
    }
    // Idle through Play itself: the kind's motion 0, not looped.
    FakeZako idle;
    idle.locomotion->Play();
    ASSERT_EQ(idle.plays.size(), 1u);
    EXPECT_EQ(idle.plays[0].motion, 108);
    EXPECT_FALSE(idle.plays[0].loop);

    // Here another part of the grunt's behaviour owns the motion: Classify leaves it alone but
    // still puts the speed back to 1, so a slowed walk does not carry over into it.
    for (int32_t mode : {kLocoEvade, kLocoAttack, kLocoDamaged, kLocoGuard, kLocoEntrance}) {
        FakeZako busy;
        busy.locomotion->SetMode(mode);
        busy.locomotion->moveSpeed = 0.26f;
        busy.locomotion->Classify();
        EXPECT_TRUE(busy.plays.empty()) << mode;
        ASSERT_EQ(busy.speeds.size(), 1u) << mode;
        EXPECT_FLOAT_EQ(busy.speeds[0], 1.0f) << mode;
    }
}

TEST_F(LocomotionPlay, ADyingGruntsWalkChangesNoMotion)
{
    FakeZako grunt;
    grunt.lifeState = 2;
    Walk(grunt, {0, 0, 1}, 0.13f);
    EXPECT_TRUE(grunt.plays.empty());
    // The speed step keeps the factor of the last live walk.
    EXPECT_FLOAT_EQ(grunt.speeds.back(), 1.0f);
    grunt.lifeState = 0;
    Walk(grunt, {0, 0, 1}, 0.13f);
    grunt.lifeState = 2;
    // Alive, 0.26 / 0.26 would give 1. The dying grunt skips the choice of motion and with it the
    // new factor, so the 0.5 of the walk before stays.
    Walk(grunt, {0, 0, 1}, 0.26f);
    EXPECT_EQ(grunt.plays.size(), 1u);
    EXPECT_FLOAT_EQ(grunt.speeds.back(), 0.5f);
}

TEST_F(LocomotionPlay, TheAngleSectorsWithoutAPlay)
{
    struct Case {
        Vec3 direction;
        float speed;
        // The upper edge of the sector in degrees while the grunt moves. With no speed it is
        // 1.5707964 instead, a quarter turn in radians, so the two kinds of answer must not be
        // mixed.
        float answer;
    };
    for (const Case& c : {Case{{0, 0, 1}, 0.2f, 45.0f}, Case{{1, 0, 0}, 0.2f, 135.0f},
                          Case{{0.7071f, 0, -0.7071f}, 0.2f, 180.0f}, Case{{1, 0, 0}, 0.0f, 1.5707964f}}) {
        FakeZako grunt;
        grunt.locomotion->moveDirection = c.direction;
        grunt.locomotion->moveSpeed = c.speed;
        EXPECT_NEAR(grunt.locomotion->ClassifyAngle(), c.answer, 1e-5f);
        EXPECT_TRUE(grunt.plays.empty());
    }
}

} // namespace
