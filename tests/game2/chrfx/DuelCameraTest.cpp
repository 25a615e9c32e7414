// The duel camera: the eye orbits the target and never sinks below the floor line, the nearest distance,
// the yaw offset from the sideways position, the dolly's push toward the target, and how Place takes the
// game camera into its fixed mode (or, already fixed or locked, only writes eye and target).
#include <cmath>

#include <gtest/gtest.h>

#include "game2/camera/GameCameraFixture.h"
#include "game2/chrfx/DuelCamera.h"

namespace {

using DuelCameras = GameCameraTest;

constexpr float kDuelDegree = 0.017453292f;

TEST_F(DuelCameras, TheEyeOrbitsTheTargetAndStaysAboveTheFloorLine)
{
    struct Case {
        float pitch, yaw;
        Vec3 eye;
    };
    const Case cases[] = {
        {0.0f, 0.0f, {0, 150, 1000}},
        {0.0f, 90.0f * kDuelDegree, {1000, 150, 0}},
        // Pitching down by 30 degrees would put the eye at 150 - 500: raised to the floor line.
        {30.0f * kDuelDegree, 0.0f, {0, 100, 866.0254f}},
        {-30.0f * kDuelDegree, 0.0f, {0, 650, 866.0254f}},
    };
    for (const Case& c : cases) {
        DuelCamera duel;
        duel.target = {0, 150, 0};
        duel.distance = 1000.0f;
        duel.pitch = c.pitch;
        duel.yaw = c.yaw;
        duel.Update();
        ExpectVec3(duel.eye, c.eye.x, c.eye.y, c.eye.z, 0.01f);
    }
}

TEST_F(DuelCameras, DistanceYawOffsetAndFollowKeepTheirBounds)
{
    DuelCamera duel;
    EXPECT_FLOAT_EQ(duel.smoothing, 0.1f);
    duel.SetDistance(500.0f);
    EXPECT_FLOAT_EQ(duel.distance, 1000.0f);
    duel.SetDistance(2500.0f);
    EXPECT_FLOAT_EQ(duel.distance, 2500.0f);
    struct Case {
        float x, degrees;
    };
    for (const Case& c : {Case{3000, 22.5f}, Case{-3000, -22.5f}, Case{0, 0}, Case{750, 11.25f}, Case{1500, 22.5f}}) {
        duel.SetYawOffsetFromX(c.x);
        EXPECT_NEAR(duel.yawOffset, c.degrees * kDuelDegree, 1e-6f) << c.x;
    }
    duel.target = {0, 0, 0};
    duel.FollowTarget({100, -50, 10});
    ExpectVec3(duel.target, 10, -5, 1);
}

TEST_F(DuelCameras, TheDollyPushesTheWrittenEyeTowardTheTargetByAGrowingAmount)
{
    DuelCamera duel;
    duel.Place({0, 200, 0}, 1000.0f, 0.0f, 0.0f);
    duel.dollyOn = 1;
    duel.dollySpeed = 5.0f;
    duel.Apply();
    duel.Apply();
    ExpectVec3(duel.dollyOffset, 0, 0, -10);
    Vec3 eye{};
    camera.GetFixedEye(&eye);
    ExpectVec3(eye, 0, 200, 990);
    ExpectVec3(duel.eye, 0, 200, 1000);

    // Eye and target at one point (the floor line lifts the eye onto a target at 100): the push goes along x.
    DuelCamera flat;
    flat.target = {0, 100, 0};
    flat.distance = 0.0f;
    flat.dollyOn = 1;
    flat.dollySpeed = 2.0f;
    flat.Update();
    ExpectVec3(flat.dollyOffset, 2, 0, 0);
}

TEST_F(DuelCameras, PlaceTakesTheGameCameraIntoItsFixedModeUnlessLockedOrFixedAlready)
{
    struct Case {
        int32_t mode;
        bool locked;
        int32_t modeAfter, previousAfter;
    };
    const Case cases[] = {{kCameraPlayer, false, kCameraFixed, kCameraPlayer},
                          {kCameraRail, false, kCameraFixed, kCameraRail},
                          {kCameraFixed, false, kCameraFixed, kCameraEased},
                          {kCameraPlayer, true, kCameraPlayer, kCameraEased}};
    for (const Case& c : cases) {
        camera.Init();
        camera.mode = c.mode;
        camera.previousMode = kCameraEased;
        camera.modeLocked = c.locked ? 1 : 0;
        camera.enabled = 0;
        DuelCamera duel;
        duel.Place({0, 150, 0}, 800.0f, 0.0f, 0.0f);
        EXPECT_EQ(camera.mode, c.modeAfter) << c.mode << " " << c.locked;
        EXPECT_EQ(camera.previousMode, c.previousAfter) << c.mode << " " << c.locked;
        EXPECT_EQ(camera.enabled, c.modeAfter == kCameraFixed && c.mode != kCameraFixed ? 1 : 0);
        Vec3 eye{}, target{};
        camera.GetFixedEye(&eye);
        camera.GetFixedTarget(&target);
        ExpectVec3(eye, 0, 150, 800);
        ExpectVec3(target, 0, 150, 0);
    }
    camera.Init();
    DuelCamera duel;
    duel.Place({0, 150, 0}, 800.0f, 0.0f, 0.0f);
    camera.Update();
    // The camera's own step shows what the duel camera wrote.
    ExpectVec3(camera.eye, 0, 150, 800);
}

} // namespace
