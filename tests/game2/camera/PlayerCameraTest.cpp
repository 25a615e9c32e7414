// The player camera object: its snap requests and their priority, the snap frames, the hand-over from
// another camera's view and the scripted side view.
#include "PlayerCameraFixture.h"

#include <cmath>

#include "game2/model/GameUtility.h"

namespace {

using PlayerCameraObject = PlayerCameraFixture;

TEST_F(PlayerCameraObject, ASnapHoldsTheSnapModeForExactlyThreeUpdates)
{
    std::vector<int32_t> modes;
    for (int i = 0; i < 5; ++i) {
        Step();
        modes.push_back(Body().mode);
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 0, 0, 1, 1})) << "the first update snaps";
    EXPECT_EQ(camera.updated, 1);

    camera.RequestSnap();
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap);
    modes.clear();
    for (int i = 0; i < 4; ++i) {
        Step();
        modes.push_back(Body().mode);
        EXPECT_EQ(camera.ResetRequest(), kPlayerCameraNoReset) << "an update consumes the request";
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 0, 0, 1}));
}

TEST_F(PlayerCameraObject, RequestsRankSnapOverHandOverOverSnapBehindAndAreDroppedWhileSnapping)
{
    struct Case {
        const char* requests; // s snap, h hand-over, b snap behind yaw 1.5
        int32_t expect;
        bool yawSet;
    };
    const Case cases[] = {
        {"b", kPlayerCameraSnapBehindYaw, true}, {"bs", kPlayerCameraSnap, false},
        {"sb", kPlayerCameraSnap, false},        {"sh", kPlayerCameraSnap, false},
        {"hb", kPlayerCameraSnapHeld, false},    {"bh", kPlayerCameraSnapHeld, false},
    };
    Settle();
    for (const Case& c : cases) {
        camera.resetRequest = kPlayerCameraNoReset;
        Body().snapState.givenYawSet = 0;
        for (const char* r = c.requests; *r != 0; ++r) {
            if (*r == 's')
                camera.RequestSnap();
            else if (*r == 'h')
                camera.RequestHandOver();
            else
                camera.RequestSnapBehind(1.5f);
        }
        EXPECT_EQ(camera.ResetRequest(), c.expect) << c.requests;
        EXPECT_EQ(Body().snapState.givenYawSet != 0, c.yawSet) << c.requests;
    }

    // While the body snaps under follow control a request is dropped.
    camera.resetRequest = kPlayerCameraNoReset;
    camera.RequestSnap();
    Step();
    ASSERT_EQ(Body().mode, kFollowSnap);
    camera.RequestSnapBehind(1.0f);
    camera.RequestHandOver();
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraNoReset);
}

TEST_F(PlayerCameraObject, ASnapBehindAGivenYawSitsOnThatYawAndANewTargetSnaps)
{
    Settle();
    camera.RequestSnapBehind(1.0f);
    Step();
    EXPECT_NEAR(camera.View().yaw, 1.0f, 1e-4f);
    Step(3);
    EXPECT_EQ(Body().snapState.givenYawSet, 0) << "the given yaw is dropped once the snap is over";

    FakeFollowedModel other;
    camera.SetTarget(&other);
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap);
    camera.SetTarget(&other);
    Step();
    EXPECT_EQ(Body().mode, kFollowSnap);
}

TEST_F(PlayerCameraObject, AHandOverContinuesFromTheGivenViewInTheFollowMode)
{
    Settle();
    // Another camera looked at the player from the side.
    CameraLookAt given = CameraLookAt::MakeDefault();
    given.Set({-40.0f, -15.0f, 0.0f, 1.0f}, {0.0f, -10.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    camera.view = given;
    camera.RequestHandOver();
    Step();
    EXPECT_EQ(Body().mode, kFollowFollow) << "no snap frames";
    EXPECT_NEAR(camera.View().eye.x, given.eye.x, 0.5f);
    EXPECT_NEAR(camera.View().eye.y, given.eye.y, 0.5f);
    EXPECT_NEAR(camera.View().eye.z, given.eye.z, 0.5f);
    EXPECT_NEAR(camera.View().yaw, given.yaw, 0.02f);
}

TEST_F(PlayerCameraObject, AControlModeChangeSnapsAFollowingCameraAndABlendRestartIsAHandOver)
{
    Settle();
    camera.SetMode(0);
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraNoReset) << "the same mode changes nothing";
    camera.SetMode(1);
    EXPECT_EQ(camera.controlMode, 1);
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap);
    Step();
    EXPECT_EQ(Body().mode, kFollowFollow) << "the body rests outside follow control";
    camera.SetMode(0);
    Step();
    EXPECT_EQ(Body().mode, kFollowSnap) << "back under follow control the camera starts over";
    Step(3);

    // The restart of the blend hands over, so a snap already asked for wins.
    camera.RestartTargetBlend();
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnapHeld);
    camera.resetRequest = kPlayerCameraSnap;
    camera.RestartTargetBlend();
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap);

    camera.resetRequest = kPlayerCameraNoReset;
    camera.SetTarget(nullptr);
    camera.resetRequest = kPlayerCameraNoReset;
    camera.RestartTargetBlend();
    camera.SetMode(1);
    EXPECT_EQ(camera.controlMode, 1);
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraNoReset) << "nothing is followed";

    PlayerCamera unloaded;
    unloaded.SetMode(0);
    EXPECT_EQ(unloaded.controlMode, -1) << "the load decides the first mode";
}

TEST_F(PlayerCameraObject, WithoutAFollowedModelTheViewStaysAsItWas)
{
    camera.SetTarget(nullptr);
    const CameraLookAt before = camera.View();
    Step(3);
    EXPECT_EQ(Body().mode, kFollowNone);
    EXPECT_EQ(camera.View().eye.z, before.eye.z);
    EXPECT_EQ(camera.updated, 1);
}

TEST_F(PlayerCameraObject, TheSideViewTurnsTheCameraBesideThePlayerOnTheSideItLooksFrom)
{
    Settle();
    camera.StartSideView(0, 0.0f);
    EXPECT_EQ(camera.sideViewRight, 1) << "looking along the player's facing";
    Step(120);
    EXPECT_EQ(Body().mode, kFollowScripted);
    EXPECT_NEAR(WrapAngle(camera.View().yaw - 1.5707964f), 0.0f, 0.02f) << "a quarter turn from the facing";
    EXPECT_NEAR(camera.View().distance, 13.0f, 0.1f);
    camera.EndSideView();
    Step();
    EXPECT_EQ(Body().mode, kFollowFollow);
    EXPECT_EQ(camera.sideViewActive, 0);
}

TEST_F(PlayerCameraObject, TheSignedAngleToTheViewIsMeasuredOnTheFlattenedFacing)
{
    model.yaw = 0.0f;
    EXPECT_NEAR(camera.SignedAngleToView(0.5f), -0.5f, 1e-5f);
    EXPECT_NEAR(camera.SignedAngleToView(-0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(camera.SignedAngleToView(kPi)), kPi, 1e-5f);
}

} // namespace
