// The actor manager's player camera: its initialisations, the drive of the game camera in the rail path,
// at the end of camera motions and on the bike, the hand adjustments and the offset requests.
#include <gtest/gtest.h>

#include <cmath>

#include "ActorManagerFixture.h"
#include "engine/app/Settings.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeBike.h"

namespace {

// Bit 5 of the manager's flags. A rail step that switches segments sets it, and a later step
// without a switch clears it, so it describes the latest rail step and is no lasting record.
constexpr uint32_t kRailSegmentChanged = 1u << 5;
// Bit 6 of the same flags. With it set, InitPlayerCamera goes back to world.previousMode instead
// of entering mode 1.
constexpr uint32_t kRestorePreviousMode = 1u << 6;

// Gives each test a built player with a bike attached and an empty trace. The tests compare the
// whole trace text, so whatever building the player logged must be gone before they start. The
// sine table is needed because the places beside and ahead of the player are worked out from its
// steps.
class PlayerCameraDrive : public ActorManagerFixture {
protected:
    static void SetUpTestSuite() { BuildSinTable(); }
    PlayerCameraDrive()
    {
        player = BuildPlayer();
        player->bike = &bike;
        trace.calls.clear();
    }

    FakeActor* player = nullptr;
    FakeBike bike;
};

TEST_F(PlayerCameraDrive, InitialisationsTurnBehindThePlayerOrKeepTheCameraWhereItIs)
{
    // Half a turn away from 3.0 is either 6.1416 or -0.1416, and just the second lies inside the
    // range the yaw is kept in. The target and the pending reset are set beforehand so that the
    // initialisation can be seen to drop both.
    player->rotation.y = 3.0f;
    const Vec3 point = {1, 2, 3};
    manager->cameraTarget = &point;
    manager->cameraResetPending = 1;
    manager->InitPlayerCamera(0, 1, 0);
    EXPECT_NEAR(manager->cameraYaw, -0.1416f, 1e-4f) << "behind the player, wrapped into [-pi, pi)";
    EXPECT_EQ(manager->cameraPitch, 0.5f);
    EXPECT_EQ(world.cameraMode, 1);
    EXPECT_EQ(world.snaps, 1);
    EXPECT_EQ(manager->cameraTarget, nullptr);
    EXPECT_EQ(manager->cameraResetPending, 0);

    // Toward the camera: the yaw from the player to the camera, the pitch kept.
    player->position = {1, 0, 1};
    // The camera stands 5 along +x from the player at the same z. Yaw counts from +z towards +x,
    // so the direction is a quarter turn. The pitch of 0.2 must survive here, whereas a first
    // argument of 0 put it to 0.5 above.
    world.cameraPosition = {6, 0, 1};
    manager->cameraPitch = 0.2f;
    manager->InitPlayerCamera(1, 1, 0);
    EXPECT_NEAR(manager->cameraYaw, kPi / 2, 1e-5f);
    EXPECT_EQ(manager->cameraPitch, 0.2f);

    struct Case {
        const char* what;
        int32_t mode;
        uint8_t force;
        uint32_t flags;
        int32_t mode_after;
    };
    // The second argument stays 1 throughout, so a result of 3 means the initialisation was
    // refused and a result of 2 can come from nothing but previousMode. The first two rows differ
    // in the force byte alone.
    const Case cases[] = {
        {"a fixed camera keeps its mode", 3, 0, 0, 3},
        {"unless forced", 3, 1, 0, 1},
        {"the rail path hands over", 0, 0, 0, 1},
        {"bit 6 restores the previous mode", 0, 0, kRestorePreviousMode, 2},
    };
    for (const Case& c : cases) {
        world.cameraMode = c.mode;
        world.previousMode = 2;
        // The whole flag word is assigned, so the restore bit of one case cannot leak into the
        // next.
        manager->flags = c.flags;
        manager->InitPlayerCamera(0, 1, c.force);
        EXPECT_EQ(world.cameraMode, c.mode_after) << c.what;
    }
}

TEST_F(PlayerCameraDrive, ResetDropsTheCameraAnimationAndTheOverrides)
{
    world.cameraMode = 2;
    manager->followTarget = manager->frozen = manager->scripted = 1;
    manager->ResetPlayerCamera(0);
    EXPECT_EQ(trace.Text(), "camera-mode 1 0 camera-animation-gone");
    EXPECT_EQ(world.snaps, 2) << "the initialisation's and the reset's";
    EXPECT_EQ(manager->followTarget + manager->frozen + manager->scripted, 0);
}

TEST_F(PlayerCameraDrive, TheRailPathFollowsThePlayerAndMarksASegmentSwitch)
{
    // The fake stage has no rail data yet, so this first update gives up mode 0 and enters mode 1.
    // That is why mode 0 has to be set again below before the rail drive can be tried.
    world.cameraMode = 0;
    manager->UpdatePlayerCamera();
    EXPECT_EQ(trace.Text(), "camera-mode 1 0") << "a stage without rail data leaves the rail path";

    stage.rail = true;
    world.cameraMode = 0;
    player->position = {1, 2, 3};
    world.railSegmentChanges = true;
    trace.calls.clear();
    manager->UpdatePlayerCamera();
    // The look-at and follow points are the player's position raised by 10, so y goes from 2 to
    // 12. The rail segment is chosen from the unraised position.
    EXPECT_EQ(trace.Text(), "look-at 1.0 12.0 3.0 follow 1.0 12.0 3.0 rail-select 1.0 2.0 3.0");
    EXPECT_NE(manager->flags & kRailSegmentChanged, 0u);
    world.railSegmentChanges = false;
    manager->UpdatePlayerCamera();
    EXPECT_EQ(manager->flags & kRailSegmentChanged, 0u) << "cleared in a step without a switch";

    // The 35 replaces the usual 10 and does not add to it: 2 + 35 = 37.
    stage.stageId = 52;
    trace.calls.clear();
    manager->UpdatePlayerCamera();
    EXPECT_EQ(trace.calls.front(), "look-at 1.0 37.0 3.0") << "raised by 35 on stage 52";

    // The lock is tested while mode 0 and the rail data are still in place, so the silence comes
    // from the lock and not from a change of mode.
    player->cameraLock = 1;
    trace.calls.clear();
    manager->UpdatePlayerCamera();
    EXPECT_EQ(trace.Text(), "") << "nothing under the player's camera lock";
}

TEST_F(PlayerCameraDrive, ACameraMotionEndsUnlessAMotionACutOrTheFlowHoldsIt)
{
    // "held" means that the motion goes on and the update does no more than aim at cameraTarget.
    // Otherwise the update drops the animation and hands the camera back to mode 1, with the same
    // calls as ResetPlayerCamera.
    struct Case {
        const char* what;
        int32_t motion;
        bool cut;
        bool deathMatchEnd;
        uint8_t flag2;
        bool held;
    };
    // The fake player's motion index i has the number 1000 + i.
    const Case cases[] = {
        {"an ordinary motion", 100, false, false, 0, false},
        {"motion 9999", 9999, false, false, 0, true},
        {"motion 126", 126, false, false, 0, true},
        {"motion 914", 914, false, false, 0, true},
        {"the motion of index 152", 1152, false, false, 0, true},
        {"the motion of index 161", 1161, false, false, 0, true},
        {"the motion of index 153 does not hold", 1153, false, false, 0, false},
        {"a cut plays", 100, true, false, 0, true},
        {"the rematch ends", 100, false, true, 0, true},
        {"the camera flag", 100, false, false, 1, true},
    };
    const Vec3 point = {4, 5, 6};
    for (const Case& c : cases) {
        // Every input is set again in each round because a motion that ends changes them: the mode
        // becomes 1 and both the follow flag and the target are cleared. Without this the second
        // case would no longer start inside a camera motion.
        world.cameraMode = 2;
        player->motionId = c.motion;
        world.cameraCutPlaying = c.cut;
        world.deathMatchEnd = c.deathMatchEnd;
        manager->cameraFlag2 = c.flag2;
        manager->followTarget = 1;
        manager->cameraTarget = &point;
        trace.calls.clear();
        manager->UpdatePlayerCamera();
        EXPECT_EQ(trace.Text(), c.held ? "look-at 4.0 5.0 6.0" : "camera-mode 1 0 camera-animation-gone") << c.what;
    }

    world.cameraMode = 2;
    // The last case was a held one, so its camera flag, the follow flag and the target are all
    // still set. Being frozen has to win over them for the trace to stay empty.
    manager->frozen = 1;
    trace.calls.clear();
    manager->UpdatePlayerCamera();
    EXPECT_EQ(trace.Text(), "") << "frozen";
    manager->frozen = 0;
    manager->scripted = 1;
    // The manager keeps pointers to the target and to the angle, so both locals must live until
    // the update has read them. In scripted mode the angle is passed on after the look-at point.
    const float angle = 1.5f;
    manager->cameraTarget = &point;
    manager->cameraTargetAux = &angle;
    manager->UpdatePlayerCamera();
    EXPECT_EQ(trace.Text(), "look-at 4.0 5.0 6.0 rotation-y 1.50") << "scripted";
}

TEST_F(PlayerCameraDrive, AtACameraMotionsEndTheSummonedBikeComesBesideThePlayer)
{
    struct Case {
        float yaw;
        Vec3 bikeAt;
    };
    // Yaw 0 has sine 0 and cosine 1; yaw pi/2 sine 1 and cosine 0 (sine-table steps).
    for (const Case& c : {Case{0.0f, {11.316f, 2, 43.485f}}, Case{kPi / 2, {53.485f, 2, -1.316f}}}) {
        world.cameraMode = 2;
        player->position = {10, 2, 0};
        player->rotation.y = c.yaw;
        player->bikeSummon = 1;
        // Motion 100 holds nothing, so the camera motion ends in this very update, which is the
        // moment the summon is acted on.
        player->motionId = 100;
        // -3.0 less a quarter turn is -4.5708, below the range, so a full turn is added and the
        // bike's yaw becomes 1.7124.
        bike.directionYaw = -3.0f;
        // The camera stays on the -z side of the player in both rounds. The yaw towards it is half
        // a turn, which may come out with either sign, hence the absolute value in the check.
        world.cameraPosition = {10, 2, -5};
        trace.calls.clear();
        manager->UpdatePlayerCamera();
        EXPECT_NEAR(bike.position.x, c.bikeAt.x, 1e-3f) << c.yaw;
        EXPECT_EQ(bike.position.y, c.bikeAt.y);
        EXPECT_NEAR(bike.position.z, c.bikeAt.z, 1e-3f) << c.yaw;
        EXPECT_NEAR(bike.yaw, -3.0f - kPi / 2 + 2 * kPi, 1e-5f) << "the stored direction less a quarter turn, wrapped";
        EXPECT_EQ(bike.state, 4);
        EXPECT_NE(trace.Text().find("player-camera-blend"), std::string::npos) << trace.Text();
        EXPECT_NEAR(std::fabs(manager->cameraYaw), kPi, 1e-5f) << "reset toward the camera, which is behind";
    }
}

TEST_F(PlayerCameraDrive, TheBikeViewTakesItsDistanceAndPitchFromTheWayThePlayerRides)
{
    player->mode = 5;
    player->rotation.y = kPi / 2;
    player->head = {1, 2, 3};
    bike.position = {7, 8, 9};
    bike.yaw = kPi / 2;
    bike.cameraDistance = 10;
    bike.cameraPitch = 0.1f;
    bike.pitchOffset = 0.05f;
    bike.speedFactor = 0.5f;
    // Each view adds its own amounts to the bike's base distance of 10 and base pitch of 0.1, and
    // the pitch offset of 0.05 is added in all of them. The high view adds 100 and pi/4, the seat
    // view 1 and no further pitch, the view from behind 50 and 0.028.
    struct Case {
        const char* what;
        uint8_t highView;
        int32_t ridingKind;
        bool riding;
        float distance;
        float pitch;
        float value;
        Vec3 lookAt;
    };
    // The seat view needs both riding kind 2 and a ridden bike; with one of them missing the view
    // from behind is used. Its look-at point starts at the head, x = 1, and goes 5 along the yaw
    // of a quarter turn, which is +x, giving 6.
    const Case cases[] = {
        {"high view", 1, 0, true, 110, 0.1f + kPi / 4 + 0.05f, 17.4f, {7, 8, 9}},
        {"from the seat: the head and 5 ahead", 0, 2, true, 11, 0.15f, 0.0f, {6, 2, 3}},
        {"kind 2 off the bike", 0, 2, false, 60, 0.1f + 0.028f + 0.05f, 17.4f, {7, 8, 9}},
        {"behind", 0, 0, true, 60, 0.1f + 0.028f + 0.05f, 17.4f, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        bike.highView = c.highView;
        bike.riding = c.riding;
        player->ridingKind = c.ridingKind;
        world.cameraMode = 1;
        trace.calls.clear();
        manager->UpdatePlayerCamera();
        const CameraBikeView& view = world.bikeView;
        EXPECT_NEAR(view.distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(view.pitch, c.pitch, 1e-5f) << c.what;
        EXPECT_EQ(view.viewValue, c.value) << c.what;
        EXPECT_NEAR(view.lookAt.x, c.lookAt.x, 1e-4f) << c.what;
        EXPECT_EQ(view.lookAt.y, c.lookAt.y) << c.what;
        EXPECT_NEAR(view.lookAt.z, c.lookAt.z, 1e-4f) << c.what;
        // The eye base stays at the bike even in the seat view, where the look-at point is taken
        // from the head. A full turn has 4096 angle steps, so a quarter turn is 1024 and the
        // complement to a quarter is 0.
        EXPECT_EQ(view.eyeBase.x, 7.0f);
        EXPECT_EQ(view.yawAngle, 1024);
        EXPECT_EQ(view.quarterMinusYawAngle, 0);
        EXPECT_EQ(trace.Text(), "bike-view") << "in player mode already: no settle";
    }
    // With a speed factor of 0.5 this is 10 + 55 = 65. The manager, the world's copy and the
    // graphics state must agree on it.
    EXPECT_EQ(manager->viewAngle, 65.0f) << "speed x 20 + 55";
    EXPECT_EQ(world.viewAngleCopy, 65.0f);
    EXPECT_EQ(GcRender.fieldOfView, 65.0f);

    // Coming from another mode, the view is set first, then the mode changes, and the settling
    // call follows last, so the settling already finds the new view in place.
    world.cameraMode = 0;
    trace.calls.clear();
    manager->UpdatePlayerCamera();
    EXPECT_EQ(trace.Text(), "bike-view camera-mode 1 0 bike-view-settled") << "a mode change does not blend";

    // The riding kind is still 0 from the last case, so this is the view from behind, and the
    // fixed height of 40 takes the place of the bike's y of 8.
    manager->playerCharacter = 1;
    player->fixedHeightSet = true;
    player->fixedHeight = 40;
    bike.riding = true;
    manager->UpdatePlayerCamera();
    EXPECT_EQ(world.bikeView.lookAt.y, 40.0f) << "the second character's fixed height";

    player->bikeViewLock = 1;
    trace.calls.clear();
    manager->UpdatePlayerCamera();
    EXPECT_EQ(trace.Text(), "");
}

TEST_F(PlayerCameraDrive, HandStepsMoveByOneAndAHalfOrThreeDegreesAndTheOptionsReverseThem)
{
    Settings settings;
    // The steps in radians: 1.5 degrees is 0.02618 for the pitch and 3 degrees is 0.05236 for the
    // yaw. An inverted option changes the sign and leaves the size alone.
    struct Case {
        bool invert;
        float pitchUp;
        float yawLeft;
    };
    for (const Case& c : {Case{false, 0.02617994f, 0.05235988f}, Case{true, -0.02617994f, -0.05235988f}}) {
        settings.SetInvertY(c.invert);
        settings.SetInvertX(c.invert);
        manager->cameraPitch = 0.5f;
        manager->cameraYaw = 0.0f;
        manager->cameraMovedByPad = 0;
        manager->NudgeCameraPitch(true);
        manager->NudgeCameraYaw(true);
        EXPECT_NEAR(manager->cameraPitch, 0.5f + c.pitchUp, 1e-6f) << c.invert;
        EXPECT_NEAR(manager->cameraYaw, c.yawLeft, 1e-6f) << c.invert;
        EXPECT_EQ(manager->cameraMovedByPad, 1);
    }
    // The last round left both options on. They must go off again because the two limit checks
    // below rely on steps in the positive direction.
    settings.SetInvertY(false);
    settings.SetInvertX(false);
    // 0.99 + 0.026 would be 1.016, so the pitch stops at exactly 1. The yaw has no stop: pi - 0.01
    // + 0.05236 passes pi by 0.04236 and continues from -pi.
    manager->cameraPitch = 0.99f;
    manager->NudgeCameraPitch(true);
    EXPECT_EQ(manager->cameraPitch, 1.0f) << "held within 0 to 1";
    manager->cameraYaw = kPi - 0.01f;
    manager->NudgeCameraYaw(true);
    EXPECT_NEAR(manager->cameraYaw, -kPi + 0.04235988f, 1e-5f) << "wrapped";
}

TEST_F(PlayerCameraDrive, OffsetRequestsWaitForStillTweensAndSkipWhatChangesNothing)
{
    manager->PullCameraBack(600);
    EXPECT_EQ(manager->cameraOffset[2].target, -30.0f);
    EXPECT_TRUE(manager->cameraOffset[2].IsMoving());
    manager->CenterCamera();
    EXPECT_EQ(manager->cameraOffset[2].target, -30.0f) << "not while the offset moves";
    // UpdatePlayerCamera is what advances the tweens. The limit of ten steps turns a tween that
    // never settles into a failed check instead of an endless loop.
    for (int i = 0; i < 10 && manager->cameraOffset[2].IsMoving(); ++i)
        manager->UpdatePlayerCamera();
    EXPECT_FALSE(manager->cameraOffset[2].IsMoving());
    // The request is accepted now that the tweens are still. It sets all three parts, so the
    // earlier pull back to -30 is given up as well.
    manager->ShiftCameraAside();
    EXPECT_EQ(manager->cameraOffset[0].target, 5.0f);
    EXPECT_EQ(manager->cameraOffset[1].target, -5.0f);
    EXPECT_EQ(manager->cameraOffset[2].target, 0.0f);

    // Brings the three parts to zero with no time to run, which leaves CenterCamera with nothing
    // to change.
    manager->SetCameraOffset(0, 0, 0, 0);
    manager->CenterCamera();
    EXPECT_FALSE(manager->cameraOffset[0].IsMoving()) << "already there: nothing asked";
    // The offset itself is still zero here. CenterCamera looks at the other tweens too, and one
    // part of them off zero is enough for it to start the offset moving again.
    manager->cameraTweenC[1].SetTarget(2.0f, 0);
    manager->CenterCamera();
    EXPECT_TRUE(manager->cameraOffset[0].IsMoving()) << "another triple off zero asks again";
}

} // namespace
