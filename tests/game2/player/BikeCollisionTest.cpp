// The bike against a small stage: wheels on the ground and the pitch between them, walls that stop it or
// let it slide, the hole's wall that starts a fall, the still bike that skips its sweep, the side probes
// and the push that keeps a player on foot out of a parked bike.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/actor/ActorStageFixture.h"
#include "game2/player/BikeRiderFixture.h"

namespace {

class BikeCollision : public BikeRiderOn<ActorStageFixture> {
protected:
    // A level floor at height over x in -50..50, z from z0 for length.
    static Quad FloorStrip(float height, float z0, float length)
    {
        return {{-50.0f, height, z0}, {100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, length}, "GROUND"};
    }
    // A wall across the bike's way at z, facing back toward smaller z, 20 high.
    static Quad WallAcross(float z) { return {{-60.0f, 0.0f, z}, {120.0f, 0.0f, 0.0f}, {0.0f, 20.0f, 0.0f}, "WALL"}; }
    // A wall along the bike's left at x, facing back toward smaller x.
    static Quad WallAlong(float x) { return {{x, 0.0f, -50.0f}, {0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 100.0f}, "WALL"}; }

    // The bike riding at (0, 0, 0) facing +z, its last sweep committed there.
    void Ride()
    {
        bike->state = 3;
        bike->parked = 0;
        bike->Place({0.0f, 0.0f, 0.0f}, 0.0f);
        bike->UpdateCollision(player);
    }
    void MoveTo(float x, float z, float yaw)
    {
        bike->position.x = x;
        bike->position.z = z;
        bike->rotation.y = yaw;
        bike->UpdateCollision(player);
    }
};

TEST_F(BikeCollision, TheWheelsFollowTheGroundAndPitchTheBikeBetweenThem)
{
    // The ground rises by 4 from z = 10: the front wheel (21 ahead) stands on the step, the rear on the floor.
    BuildStage({{FloorStrip(0.0f, -50.0f, 60.0f)}, {FloorStrip(4.0f, 10.0f, 40.0f)}});
    Ride();
    EXPECT_FLOAT_EQ(bike->frontGroundY, 4.0f);
    EXPECT_FLOAT_EQ(bike->rearGroundY, 0.0f);
    EXPECT_NEAR(bike->rotation.x, std::atan2(-4.0f, 32.0f), 1e-5f) << "nose up";
    EXPECT_FLOAT_EQ(bike->drawRotation.x, bike->rotation.x);
    EXPECT_NEAR(bike->frontWheelPos.z, 21.0f, 0.05f);
    EXPECT_FLOAT_EQ(player.groundNormal.y, 1.0f) << "the front wheel's ground is the rider's";
    EXPECT_NE(player.groundObject, nullptr);

    MoveTo(0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(bike->position.y, 2.0f) << "the body rides between the two wheels";
    ASSERT_NE(bike->model, nullptr);
    EXPECT_FLOAT_EQ(bike->model->position.y, 2.0f);
    EXPECT_NEAR(bike->model->position.z, 1.0f, 1e-5f);

    // Off the end of the stage the wheels keep the last ground they had.
    MoveTo(0.0f, 45.0f, 0.0f);
    EXPECT_FLOAT_EQ(bike->frontGroundY, 4.0f);
}

TEST_F(BikeCollision, AWallStopsTheBikeAndAHeadOnHitIsToldApartFromTheHolesWall)
{
    struct Case {
        const char* wallName;
        int32_t state;
        uint8_t battleRide;
        bool headOn;
        bool falls;
    };
    const Case cases[] = {
        {"WALL", 3, 0, true, false},
        {"FALL", 3, 0, false, true},
        {"FALL", 7, 0, false, false}, // a turning bike does not drop
        {"FALL", 3, 1, false, false}, // the riding fights only feel the wall
    };
    for (const Case& c : cases) {
        collisions.clear();
        trace.calls.clear();
        player.bikeFall = 0;
        BuildStage({{FloorStrip(0.0f, -50.0f, 100.0f)}, {WallAcross(30.0f)}}, {"FLOOR", c.wallName});
        Ride();
        bike->state = c.state;
        bike->battleRide = c.battleRide;
        bike->throttle = 0.5f;
        MoveTo(0.0f, 10.0f, 0.0f);
        // The sweep sphere (16.5, 5 ahead) stops a skin short of the wall.
        EXPECT_NEAR(bike->position.z, 30.0f - 16.55f - 5.0f, 1e-3f) << c.wallName << c.state;
        EXPECT_NEAR(bike->sweepFrom.z, bike->position.z, 1e-6f);
        EXPECT_EQ(bike->wallContactTurn, 1);
        EXPECT_EQ(bike->wallContact, c.battleRide == 0 ? 1 : 0);
        EXPECT_EQ(bike->headOnHit, c.headOn ? 1 : 0) << c.wallName << c.state;
        EXPECT_EQ(bike->state == 17, c.falls) << c.wallName << c.state;
        EXPECT_EQ(player.bikeFall, c.falls ? 1 : 0);
        EXPECT_EQ(trace.Count("fade out 3000"), c.falls ? 1 : 0);
        if (c.falls) {
            EXPECT_FLOAT_EQ(bike->yawRate, 0.0f);
            EXPECT_EQ(bike->hudShown, 0) << "the fall closes the bike's display";
        }
    }
}

TEST_F(BikeCollision, AGlancingHitSlidesAlongTheWallAndTurnsTheBikeWithIt)
{
    BuildStage({{FloorStrip(0.0f, -50.0f, 100.0f)}, {WallAcross(30.0f)}});
    Ride();
    const float yaw = 0.98f;
    MoveTo(15.0f, 12.0f, yaw);
    EXPECT_EQ(bike->headOnHit, 0);
    EXPECT_EQ(bike->wallContact, 1);
    EXPECT_NEAR(bike->position.x, 15.0f, 1e-3f) << "the move along the wall is kept";
    EXPECT_LT(bike->position.z, 12.0f);
    // Turned toward the wall's line (+x, leaning off the wall by a hundredth) at a twentieth a frame.
    EXPECT_NEAR(bike->yawCorrection, 0.05f * (std::atan2(1.0f, -0.01f) - yaw), 1e-4f);

    // Parallel to the wall and clear of it: no contact.
    MoveTo(25.0f, 5.0f, 1.5707964f);
    EXPECT_EQ(bike->wallContact, 0);
    EXPECT_FLOAT_EQ(bike->yawCorrection, 0.0f);
}

TEST_F(BikeCollision, AStillBikeSkipsItsSweepUnlessItMustBeReseated)
{
    BuildStage({{FloorStrip(0.0f, -50.0f, 100.0f)}});
    Ride();
    const int32_t counted = bike->stillCount;
    bike->UpdateCollision(player);
    bike->UpdateCollision(player);
    EXPECT_EQ(bike->stillCount, counted) << "no sweep ran";
    bike->reseat = 1;
    bike->UpdateCollision(player);
    EXPECT_EQ(bike->stillCount, counted + 1) << "the reseat sweeps in place";
    EXPECT_EQ(bike->reseat, 0);
    MoveTo(0.0f, 2.0f, 0.0f);
    EXPECT_EQ(bike->stillCount, 0);
}

TEST_F(BikeCollision, TheSideProbesFindWallsBesideTheBike)
{
    // The line tests see the character collision (group 32), not the stage's wall group.
    BuildStage({{WallAlong(12.0f)}}, {}, 32);
    Ride();
    bool left = false;
    bool right = false;
    EXPECT_TRUE(bike->ProbeSides(&left, &right));
    EXPECT_FALSE(left) << "the wall 12 to the left is within 17";
    EXPECT_TRUE(right);
    bike->SetYaw(3.1415927f);
    bike->ProbeSides(&left, &right);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right) << "turned about, the wall is on the right";
}

TEST_F(BikeCollision, APlayerOnFootIsPushedOutOfAParkedBikeByTheNearestSide)
{
    struct Case {
        Vec3 at;
        bool parked;
        int32_t motion;
        Vec3 expected;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, 15.0f}, true, 0, {3.0f, 0.0f, 19.8f}},  // front side 6 away: 4.8 at most
        {{8.0f, 0.0f, 0.0f}, true, 0, {10.0f, 0.0f, 0.0f}},   // left side 2 away: just out
        {{-7.0f, 0.0f, -2.0f}, true, 0, {-10.0f, 0.0f, -2.0f}}, // right side
        {{0.0f, 0.0f, -3.0f}, true, 11, {0.0f, 0.0f, -11.0f}},  // the long step: 8 at once
        {{0.0f, 0.0f, -3.0f}, false, 0, {0.0f, 0.0f, -3.0f}},  // a bike being ridden does not push
        {{0.0f, 0.0f, 45.0f}, true, 0, {0.0f, 0.0f, 45.0f}},   // out of reach
    };
    for (const Case& c : cases) {
        bike->Place({0.0f, 0.0f, 0.0f}, 0.0f);
        bike->parked = c.parked ? 1 : 0;
        player.position = c.at;
        player.motionId = c.motion;
        player.PlaceBodyCapsule();
        bike->PushPlayerOut(player);
        EXPECT_NEAR(player.position.x, c.expected.x, 1e-3f) << c.at.x << " " << c.at.z;
        EXPECT_NEAR(player.position.z, c.expected.z, 1e-3f) << c.at.x << " " << c.at.z;
    }
}

TEST_F(BikeCollision, TheRiderMountsFromItsOwnSideUnlessAWallStandsThere)
{
    struct Case {
        const char* besideNode;
        float wallX; // the side probes' left is +x, their right -x; 0: no wall
        int32_t mount;
        Vec3 bikeAt{0.0f, 0.0f, 0.0f};
    };
    const Case cases[] = {
        {"MARK_L", 0.0f, 2},
        {"MARK_L", 12.0f, 0}, // the left side blocked: from the right
        {"MARK_R", 0.0f, 0},
        {"MARK_R", -12.0f, 2}, // the right side blocked: from the left
        {"MARK_L", 0.0f, 2, {60.0f, 0.0f, 40.0f}},
        {"MARK_R", 0.0f, 0, {-35.0f, 0.0f, 70.0f}},
    };
    for (const Case& c : cases) {
        collisions.clear();
        if (c.wallX > 0.0f)
            BuildStage({{WallAlong(c.wallX)}}, {}, 32);
        else if (c.wallX < 0.0f)
            BuildStage({{{{c.wallX, 0.0f, -50.0f}, {0.0f, 0.0f, 100.0f}, {0.0f, 20.0f, 0.0f}, "WALL"}}}, {}, 32);
        bike->Place(c.bikeAt, 0.0f);
        bike->state = 0;
        bike->UpdateCollision(player);
        bike->StepModel(-1.0f);
        // The player stands on the mark itself, where the world has it.
        ModelNode* mark = bike->model->FindNodeByName(c.besideNode);
        ASSERT_NE(mark, nullptr);
        const Mtx34& markWorld = bike->model->GetNodeMatrix(mark, true);
        player.position = {markWorld.m[0][3], markWorld.m[1][3], markWorld.m[2][3]};
        Vec3 reported{};
        ASSERT_TRUE(bike->GetNodePosition(c.besideNode, reported));
        EXPECT_NEAR(reported.x, player.position.x, 1e-4f) << c.besideNode;
        EXPECT_NEAR(reported.y, player.position.y, 1e-4f) << c.besideNode;
        EXPECT_NEAR(reported.z, player.position.z, 1e-4f) << c.besideNode;
        bike->Update(player);
        EXPECT_EQ(bike->state, 1);
        EXPECT_EQ(bike->motionIndex, c.mount) << c.besideNode << " " << c.wallX << " at " << c.bikeAt.x;
    }
}

} // namespace
