// The grunt's frame: what it sees of the player, its scores and timers, its walk and turns, routes,
// separation and the wall probe.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/enemy/AiState.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/model/GameUtility.h"
#include "support/game2/StageCollisionModel.h"
#include "ZakoFixture.h"

namespace {

using ZakoFrame = ZakoFixture;

TEST_F(ZakoFrame, TheFirstThinkOnlyRunsTheQuestionTimerAndLaterThinksRunTheMachine)
{
    CallTrace states;
    FakeAiState global(states, "global"), idle(states, "idle");
    roster.states = {{0, &idle}, {1, &global}};
    FakeZako grunt;
    grunt.SetupStates();
    states.calls.clear();
    EXPECT_FALSE(grunt.Think());
    EXPECT_EQ(states.Text(), "") << "no state runs on the first frame";
    EXPECT_TRUE(grunt.Think());
    EXPECT_EQ(states.Text(), "global.execute idle.execute");
    grunt.machineHalted = 1;
    states.calls.clear();
    EXPECT_TRUE(grunt.Think());
    EXPECT_EQ(states.Text(), "");
}

// Measured from the grunt's centre, 6 above its feet, to the player's aim point (here 10 above the player's).
TEST_F(ZakoFrame, PerceptionOfThePlayersAimPoint)
{
    FakeZako grunt;
    grunt.position = {0, 0, 0};
    PutPlayer({30, 0, 40});
    grunt.Think();
    EXPECT_FLOAT_EQ(grunt.playerDistance, std::sqrt(30.0f * 30 + 4 * 4 + 40 * 40));
    EXPECT_FLOAT_EQ(grunt.playerDirection.x, 30.0f / grunt.playerDistance);
    EXPECT_FLOAT_EQ(grunt.playerDirection.y, 4.0f / grunt.playerDistance);
    EXPECT_EQ(grunt.playerPosition.z, 40.0f);
    // With its centre on the aim point itself: straight up.
    grunt.position = {body.navelPosition.x, body.navelPosition.y - 6.0f, body.navelPosition.z};
    grunt.Think();
    EXPECT_EQ(grunt.playerDistance, 0.0f);
    EXPECT_EQ(grunt.playerDirection.x, 0.0f);
    EXPECT_EQ(grunt.playerDirection.y, 1.0f);
    EXPECT_EQ(grunt.playerDirection.z, 0.0f);
}

TEST_F(ZakoFrame, TheSidesAndAnglesOfThePlayerAndTheGrunt)
{
    struct Case {
        Vec3 grunt;
        float gruntYaw;
        float playerYaw;
        int32_t playerSide, bearingSide;
        float viewAngle;
    };
    // The player stands at the origin, its aim point 10 up.
    const Case cases[] = {
        {{0, 0, 50}, 0.0f, 0.0f, 0, 0, 0.0f},         // in front of the player, facing away from it
        {{50, 0, 0}, kPi, 0.0f, 0, 1, kPi / 2},       // to its +X side, turned to -Z
        {{-50, 0, 0}, 0.0f, 0.0f, 1, 1, kPi / 2},     // to its -X side, facing +Z
        {{0, 0, -50}, 0.0f, 0.0f, 0, 0, kPi},         // behind it
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        PutPlayer({0, 0, 0}, c.playerYaw);
        grunt.position = c.grunt;
        grunt.rotation.y = c.gruntYaw;
        grunt.Think();
        EXPECT_EQ(grunt.playerSide, c.playerSide) << c.grunt.x << " " << c.grunt.z;
        EXPECT_EQ(grunt.playerBearingSide, c.bearingSide) << c.grunt.x << " " << c.grunt.z;
        EXPECT_NEAR(grunt.viewAngle, c.viewAngle, 1e-4f) << c.grunt.x << " " << c.grunt.z;
        EXPECT_NEAR(grunt.facing.z, std::cos(c.gruntYaw), 1e-6f);
    }
}

TEST_F(ZakoFrame, AggressionWeighsLifePatienceAndViewAndRedrawsTheTemperamentWhenTheTimerIsExactlyZero)
{
    struct Case {
        float life, maxLife;
        int32_t patience, patienceMax;
        Vec3 grunt; // the player stands at the origin facing +Z
        int32_t aggression;
    };
    // 10 + int((life/max - 1) x 3) - int(patience/max x 4) - int((view/pi - 1) x -3), each truncated.
    const Case cases[] = {
        {1, 1, 0, 10, {0, 0, -50}, 10},   // full life, no patience used, behind the player
        {0.5f, 1, 0, 10, {0, 0, -50}, 9},  // -1.5 truncates to -1
        {0.1f, 1, 5, 10, {0, 0, 50}, 3},   // -2.7 -> -2; 2; in front: view 0 gives (0 - 1) x -3 = 3
        {1, 1, 10, 10, {50, 0, 0}, 5},     // 4; at the side: (0.5 - 1) x -3 = 1.5 -> 1
        {1, 1, 3, 0, {0, 0, -50}, 10},     // no patience maximum: that term counts nothing
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        PutPlayer({0, 0, 0});
        grunt.position = c.grunt;
        grunt.life = c.life;
        grunt.maxLife = c.maxLife;
        grunt.patience = c.patience;
        grunt.patienceMax = c.patienceMax;
        grunt.questionTimer = -1;
        // The timer reaches exactly 0 in this frame: the temperament is drawn from the next value.
        grunt.decisionTimer = 100;
        CrtSrand(11);
        const int32_t draw = CrtRand() % 11;
        CrtSrand(11);
        grunt.temperament = 5;
        grunt.Think();
        EXPECT_EQ(grunt.aggression, c.aggression) << c.life << " " << c.patience << " " << c.grunt.z;
        EXPECT_EQ(grunt.temperament, draw < c.aggression ? 1 : 0);
    }
}

TEST_F(ZakoFrame, TheDecisionTimerRefillsWhenNegativeAndAnOvershootSkipsThatCyclesRedraw)
{
    FakeZako grunt;
    grunt.questionTimer = -1;
    grunt.patience = 0;
    grunt.pressureWait = 2;
    grunt.stateIndex = 3; // not an appearance state
    // Overshoot: from 50 the frame's 100 takes the timer past 0 to -50; no redraw.
    grunt.decisionTimer = 50;
    grunt.temperament = 5;
    grunt.Think();
    EXPECT_EQ(grunt.decisionTimer, -50);
    EXPECT_EQ(grunt.temperament, 5);
    // Next frame: a refill of 3000 + 200 x (rand % 16) with the pick 1 + rand % 4 drawn first, then the
    // frame's 100 off; patience and pressure wait each one lower, not below -1.
    CrtSrand(3);
    const int32_t pick = 1 + CrtRand() % 4;
    const int32_t refill = 3000 + 200 * (CrtRand() % 16);
    CrtSrand(3);
    grunt.Think();
    EXPECT_EQ(grunt.randomPick, pick);
    EXPECT_EQ(grunt.decisionTimer, refill - 100);
    EXPECT_EQ(grunt.temperament, 5);
    EXPECT_EQ(grunt.patience, -1);
    EXPECT_EQ(grunt.pressureWait, 1);
    grunt.decisionTimer = -1;
    grunt.Think();
    EXPECT_EQ(grunt.patience, -1) << "not below -1";
    // Waiting outside the fight keeps them.
    grunt.attackRole = 2;
    grunt.decisionTimer = -1;
    grunt.Think();
    EXPECT_EQ(grunt.pressureWait, 0);
    grunt.decisionTimer = -1;
    grunt.Think();
    EXPECT_EQ(grunt.pressureWait, 0);
}

TEST_F(ZakoFrame, TheWalkMovesDirectionTimesSpeedTimesATenthWhateverTheTimeScale)
{
    for (float scale : {1.0f, 0.1f}) {
        DaRidiziVude::gameTimeScale = scale;
        FakeZako grunt;
        grunt.questionTimer = -1;
        grunt.position = {5, 2, 5};
        grunt.moveDirection = {0.6f, 0.5f, 0.8f};
        grunt.SetMoveSpeed(0.5f);
        grunt.Think();
        EXPECT_FLOAT_EQ(grunt.position.x, 5 + 0.6f * 0.5f * 0.1f) << scale;
        EXPECT_FLOAT_EQ(grunt.position.y, 2.0f) << "height left to the collision";
        EXPECT_FLOAT_EQ(grunt.position.z, 5 + 0.8f * 0.5f * 0.1f) << scale;
        // The timers do follow the scale.
        grunt.decisionTimer = 1000;
        grunt.Think();
        EXPECT_EQ(grunt.decisionTimer, 1000 - int32_t(scale * 100.0f)) << scale;
    }
}

TEST_F(ZakoFrame, TurnsCoverTheDifferenceOverTheFramesStretchedInSlowMotion)
{
    struct Case {
        float yaw;
        Vec3 direction;
        float frames, scale;
        float result;
    };
    const Case cases[] = {
        {0.0f, {1, 0, 0}, 4.0f, 1.0f, kPi / 8},               // a quarter turn over 4 frames
        {0.0f, {1, 0, 0}, 4.0f, 0.5f, kPi / 16},              // half speed: twice the frames
        {0.0f, {1, 0, 0}, 1.0f, 1.0f, kPi / 2},               // at once
        {3.0f, {-0.2392f, 0, -0.9710f}, 2.0f, 1.0f, -3.0916f}, // to yaw -2.9 the short way, wrapped
        {0.5f, {0, 0, 0}, 1.0f, 1.0f, 0.5f},                  // no direction: no turn
        {0.5f, {0, 5, 0}, 1.0f, 1.0f, 0.5f},                  // straight up: no turn
    };
    for (const Case& c : cases) {
        DaRidiziVude::gameTimeScale = c.scale;
        FakeZako grunt;
        grunt.rotation.y = c.yaw;
        grunt.TurnTowards(c.direction, c.frames);
        EXPECT_NEAR(grunt.rotation.y, c.result, 1e-3f) << c.yaw << " " << c.frames << " " << c.scale;
    }
    DaRidiziVude::gameTimeScale = 1.0f;
    FakeZako grunt;
    grunt.turnFrames = 4.0f;
    grunt.playerDirection = {1, 0, 0};
    grunt.TurnTowardsPlayer(-1.0f);
    EXPECT_NEAR(grunt.rotation.y, kPi / 8, 1e-5f) << "negative frames: the grunt's own";
}

TEST_F(ZakoFrame, MoveDirectionTypesFromTheDirectionTowardThePlayer)
{
    struct Case {
        int32_t type;
        Vec3 direction;
        float speed;
    };
    // The player lies along +Z from the grunt; walk speed 0.26.
    const Case cases[] = {
        {0, {0, 0, 1}, 0.13f}, {1, {0, 0, -1}, 0.13f}, {2, {1, 0, 0}, 0.13f},
        {3, {-1, 0, 0}, 0.13f}, {8, {0, 0, 1}, 0.13f}, {9, {0, 0, -1}, 0.13f}, {10, {0, 0, 1}, 0.0f},
    };
    for (const Case& c : cases) {
        FakeZako grunt;
        grunt.walkSpeed = 0.26f;
        grunt.playerDirection = {0, 0, 1};
        grunt.SetMoveSpeed(0.3f);
        grunt.SetMoveDirection(0.5f, c.type);
        EXPECT_EQ(grunt.locomotion->mode, kLocoWalk);
        EXPECT_NEAR(grunt.moveDirection.x, c.direction.x, 1e-5f) << c.type;
        EXPECT_NEAR(grunt.moveDirection.z, c.direction.z, 1e-5f) << c.type;
        EXPECT_FLOAT_EQ(grunt.moveSpeed, c.speed) << c.type;
    }
    // Circling: a quarter turn plus the bend that holds the distance, (pi/2 - acos(v x 1.3 x 0.5 / d))
    // in degrees times 1.3, with v the speed before the call.
    FakeZako circler;
    circler.walkSpeed = 0.26f;
    circler.playerDirection = {0, 0, 1};
    circler.playerDistance = 2.0f;
    circler.SetMoveSpeed(1.0f);
    circler.SetMoveDirection(1.0f, 6);
    const float bend = (kPi / 2 - std::acos(1.0f * 1.3f * 0.5f / 2.0f)) * 1.3f;
    EXPECT_NEAR(circler.moveDirection.x, std::sin(kPi / 2 + bend), 1e-4f);
    EXPECT_NEAR(circler.moveDirection.z, std::cos(kPi / 2 + bend), 1e-4f);
}

TEST_F(ZakoFrame, ARoutePointCountsAsReachedWithin23AfterSixtyFramesNearIt)
{
    FakeZako grunt;
    grunt.position = {0, 0, 0};
    EXPECT_TRUE(grunt.MoveToward({11, 0, 0})) << "within 12 at once";
    EXPECT_EQ(grunt.framesNearPoint, 0);
    EXPECT_NEAR(grunt.rotation.y, kPi / 2, 1e-5f);
    EXPECT_FLOAT_EQ(grunt.moveDirection.x, 1.0f);
    for (int frame = 1; frame <= 60; ++frame)
        ASSERT_FALSE(grunt.MoveToward({0, 0, 20})) << frame;
    EXPECT_TRUE(grunt.MoveToward({0, 0, 20})) << "the 61st frame near it";
    EXPECT_EQ(grunt.framesNearPoint, 0);
    EXPECT_FALSE(grunt.MoveToward({0, 0, 20})) << "the count starts again";
    // Farther than 30 nothing is counted.
    for (int frame = 1; frame <= 70; ++frame)
        ASSERT_FALSE(grunt.MoveToward({0, 0, 40})) << frame;
}

TEST_F(ZakoFrame, ARouteIsTakenOnlyWhenItsFirstPointIsInSightAndIsWalkedPointByPoint)
{
    StageWall wall(20.0f, -20.0f, 20.0f);
    FakeZako grunt;
    grunt.position = {0, 1, 0};
    grunt.stuck = 1;
    const Vec3 blocked[] = {{40, 1, 0}, {5, 1, 0}};
    EXPECT_FALSE(grunt.SetPath(blocked, 1));
    EXPECT_EQ(grunt.wayPoints.count, 0);
    EXPECT_EQ(grunt.stuck, 1);

    const Vec3 route[] = {{5, 1, 0}, {5, 1, 50}, {60, 1, 50}};
    ASSERT_TRUE(grunt.SetPath(route, 2));
    EXPECT_EQ(grunt.wayPoints.count, 3);
    EXPECT_STREQ(grunt.wayPoints.tag, "STLWPA");
    EXPECT_EQ(grunt.wayPointIndex, 0);
    EXPECT_EQ(grunt.stuck, 0);
    EXPECT_FALSE(grunt.FollowPath());
    EXPECT_EQ(grunt.wayPointIndex, 1) << "the first point lies within 12";
    grunt.position = {5, 1, 45};
    EXPECT_FALSE(grunt.FollowPath());
    grunt.position = {58, 1, 50};
    EXPECT_TRUE(grunt.FollowPath()) << "the last point";
    EXPECT_FALSE(grunt.FollowPath()) << "past the end";

    grunt.AddWayPoint({1, 2, 3});
    EXPECT_EQ(grunt.wayPoints.count, 4);
    EXPECT_STREQ(grunt.wayPoints.tag, "SvAdWp");
    EXPECT_EQ(grunt.wayPoints[3].y, 2.0f);
}

TEST_F(ZakoFrame, SeparationBendsTheWalkAwayFromGruntsCloseToItsLine)
{
    struct Case {
        Vec3 other;
        int32_t otherRole;
        bool bent;
    };
    const Case cases[] = {
        {{5, 0, 20}, -1, true},    // 5 to the side, 20 ahead
        {{5, 0, -20}, -1, true},   // as near behind
        {{25, 0, 10}, -1, false},  // too far to the side
        {{0, 0, 48}, -1, false},   // ahead but 48 along the line
        {{5, 0, 20}, 2, false},    // waiting outside the fight
    };
    for (const Case& c : cases) {
        FakeZako walker, other;
        walker.walkSpeed = 0.26f;
        walker.moveDirection = {0, 0, 1};
        other.position = c.other;
        other.attackRole = c.otherRole;
        walker.Separate();
        if (!c.bent) {
            EXPECT_EQ(walker.moveDirection.x, 0.0f) << c.other.x << " " << c.other.z;
            continue;
        }
        // (projection - offset) = (-5, 0, 0) weighted by the walk speed, then normalised.
        const float x = -5.0f * 0.26f;
        EXPECT_NEAR(walker.moveDirection.x, x / std::sqrt(x * x + 1.0f), 1e-5f) << c.other.z;
        EXPECT_NEAR(walker.moveDirection.z, 1.0f / std::sqrt(x * x + 1.0f), 1e-5f) << c.other.z;
    }
    FakeZako still, near;
    near.position = {1, 0, 1};
    still.Separate();
    EXPECT_EQ(still.moveDirection.x, 0.0f) << "no walk, nothing to bend";
}

TEST_F(ZakoFrame, TheWallProbeMeasuresBehindLeftAndRightThenThePlayersSightOneStepAFrame)
{
    // Facing +Z: walls 30 behind and 12 to its +X side; the player stands beyond the +X wall.
    StageWall side(12.0f, -40.0f, 40.0f);
    TwoSidedSurface back({{{-40, -20, -30}, {40, -20, -30}, {-40, 20, -30}},
                          {{40, -20, -30}, {40, 20, -30}, {-40, 20, -30}}});
    FakeZako grunt;
    EXPECT_EQ(grunt.rearClearance, 1000.0f) << "a new grunt has room until a probe finds a wall";
    EXPECT_EQ(grunt.sideClearance[0], 1000.0f);
    grunt.position = {0, 1, 0};
    grunt.playerPosition = {30, 0, 0};
    grunt.playerVisible = 1;
    grunt.sideClearance[1] = 7.0f; // from a wall measured earlier, since left behind
    grunt.ranges[7] = 90.0f;
    std::vector<int32_t> steps;
    for (int frame = 0; frame < 7; ++frame) {
        grunt.ProbeWalls();
        steps.push_back(grunt.wallProbeStep);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 3, 4, 5, 5, 5}));
    EXPECT_NEAR(grunt.rearClearance, 30.0f, 1e-3f);
    // Yaw + pi/2 turns toward +X.
    EXPECT_NEAR(grunt.sideClearance[0], 12.0f, 1e-3f);
    EXPECT_EQ(grunt.sideClearance[1], 90.0f)
        << "nothing to the -X side within the probe's length: room as far as its farthest combat range";
    EXPECT_EQ(grunt.playerVisible, 0);
    EXPECT_FALSE(grunt.IsPlayerVisible());
    grunt.wallProbeStep = 4;
    grunt.playerPosition = {-30, 0, 0};
    grunt.ProbeWalls();
    EXPECT_TRUE(grunt.IsPlayerVisible());
}

} // namespace
