// The player camera object: its snap requests and their priority, the snap frames, the hand-over from
// another camera's view and the scripted side view.
#include "PlayerCameraFixture.h"

#include <cmath>
#include <memory>

#include "game2/model/GameUtility.h"
#include "support/AllocationCount.h"
#include "support/game2/CameraMotionWriter.h"

namespace {

using PlayerCameraObject = PlayerCameraFixture;

// A player camera whose shake 0 holds the eye 2 units to the right while it runs.
class PlayerCameraShaken : public PlayerCameraFixture {
protected:
    static constexpr uint32_t kShakeLength = 6000; // 60 frames

    // The track holds 2.0 over its whole length, so the offset is the same in every frame and
    // tests can compare frames without following a curve.
    PlayerCameraShaken()
    {
        Ga2Writer w;
        w.length = kShakeLength;
        w.roots = {HeldTrack("VIB", {{0, 2.0f}}, kShakeLength)};
        shake = std::make_unique<LoadedMotion>(w);
        Body().shakes.motions[0] = shake->motion;
    }
    ~PlayerCameraShaken() override
    {
        // The shakes stop and the motion pointer is cleared before the shake member frees the
        // motion, because the camera belongs to the base fixture and is destroyed later.
        Body().shakes.StopAll();
        Body().shakes.motions[0] = nullptr;
    }
    // Starts the shake looping at full amplitude.
    void Shake()
    {
        // Looping is needed by the 240-frame test, which runs for four times the shake's length.
        const int32_t slot = Body().shakes.Start(0, true, 1.0f);
        ASSERT_GE(slot, 0);
        // Written straight into the slot so that the very next step shows the full 2 units.
        Body().shakes.slots[slot].amplitude = 1.0f;
    }

    std::unique_ptr<LoadedMotion> shake;
};

TEST_F(PlayerCameraObject, ASnapHoldsTheSnapModeForExactlyThreeUpdates)
{
    std::vector<int32_t> modes;
    for (int i = 0; i < 5; ++i) {
        Step();
        modes.push_back(Body().mode);
    }
    // Mode 0 is the snap and 1 is what follows it. Nothing is requested here: setting the target
    // in the fixture is enough to start with a snap.
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 0, 0, 1, 1})) << "the first update snaps";
    EXPECT_EQ(camera.updated, 1);

    camera.RequestSnap();
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap);
    modes.clear();
    for (int i = 0; i < 4; ++i) {
        Step();
        modes.push_back(Body().mode);
        // The request is gone after the first update while the snap lasts for two more, so the
        // remaining frames are counted apart from the request.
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
    // The result must not depend on the order: "bs" and "sb" both end as a plain snap, "hb" and
    // "bh" both as a hand-over. The given yaw survives only when the snap behind wins, so a
    // stronger request arriving later also has to drop it.
    const Case cases[] = {
        {"b", kPlayerCameraSnapBehindYaw, true}, {"bs", kPlayerCameraSnap, false},
        {"sb", kPlayerCameraSnap, false},        {"sh", kPlayerCameraSnap, false},
        {"hb", kPlayerCameraSnapHeld, false},    {"bh", kPlayerCameraSnapHeld, false},
    };
    // Requests are dropped during snap frames, so the snap from the fixture's target has to be
    // over before the cases start.
    Settle();
    for (const Case& c : cases) {
        // Both fields are cleared by hand because a strong request left from one case would
        // outrank those of the next.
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
    // This update uses up the snap request and enters the first snap frame, so any request seen at
    // the end would have to come from the two calls below.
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
    // Together with the update above this covers the three snap frames and the first frame after
    // them.
    Step(3);
    EXPECT_EQ(Body().snapState.givenYawSet, 0) << "the given yaw is dropped once the snap is over";

    FakeFollowedModel other;
    camera.SetTarget(&other);
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap);
    // Setting the same target again must not take back the snap that is still pending.
    camera.SetTarget(&other);
    Step();
    EXPECT_EQ(Body().mode, kFollowSnap);
}

TEST_F(PlayerCameraObject, AHandOverContinuesFromTheGivenViewInTheFollowMode)
{
    Settle();
    // Another camera looked at the player from the side.
    CameraLookAt given = CameraLookAt::MakeDefault();
    // Heights are negated, so the eye at -15 is 5 above the looked-at point at -10, which is the
    // height of the "CamTgt" node. The eye is about 40 away, not at the profile's distance of 30,
    // so a snap would show clearly.
    given.Set({-40.0f, -15.0f, 0.0f, 1.0f}, {0.0f, -10.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    camera.view = given;
    camera.RequestHandOver();
    Step();
    EXPECT_EQ(Body().mode, kFollowFollow) << "no snap frames";
    // Half a unit leaves room for the first follow step, which may already begin to move the eye.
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
    // Gets past the snap frames, in which the hand-over asked for by the restart would be dropped.
    Step(3);

    // The restart of the blend hands over, so a snap already asked for wins.
    camera.RestartTargetBlend();
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnapHeld);
    camera.resetRequest = kPlayerCameraSnap;
    camera.RestartTargetBlend();
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraSnap);

    camera.resetRequest = kPlayerCameraNoReset;
    camera.SetTarget(nullptr);
    // Cleared again because changing the target can raise a request of its own, and the check
    // below is about RestartTargetBlend and SetMode only.
    camera.resetRequest = kPlayerCameraNoReset;
    camera.RestartTargetBlend();
    camera.SetMode(1);
    EXPECT_EQ(camera.controlMode, 1);
    EXPECT_EQ(camera.ResetRequest(), kPlayerCameraNoReset) << "nothing is followed";

    // The fixture sets controlMode by hand. A bare camera starts at -1, and SetMode has to leave
    // that value standing.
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
    // The update still counts as done although there was nothing to follow.
    EXPECT_EQ(camera.updated, 1);
}

TEST_F(PlayerCameraObject, TheSideViewTurnsTheCameraBesideThePlayerOnTheSideItLooksFrom)
{
    Settle();
    camera.StartSideView(0, 0.0f);
    EXPECT_EQ(camera.sideViewRight, 1) << "looking along the player's facing";
    // Two seconds of frames let the turn and the approach finish before the view is measured.
    Step(120);
    EXPECT_EQ(Body().mode, kFollowScripted);
    // The difference is wrapped so that a yaw one full turn away still counts as equal.
    EXPECT_NEAR(WrapAngle(camera.View().yaw - 1.5707964f), 0.0f, 0.02f) << "a quarter turn from the facing";
    // The scripted view comes in closer than the profile's distance of 30.
    EXPECT_NEAR(camera.View().distance, 13.0f, 0.1f);
    camera.EndSideView();
    Step();
    // The end of the side view leads straight back to following, with no snap frames in between.
    EXPECT_EQ(Body().mode, kFollowFollow);
    EXPECT_EQ(camera.sideViewActive, 0);
}

TEST_F(PlayerCameraObject, TheSignedAngleToTheViewIsMeasuredOnTheFlattenedFacing)
{
    model.yaw = 0.0f;
    // With the facing at 0 the result has the opposite sign of the argument: 0.5 gives -0.5.
    EXPECT_NEAR(camera.SignedAngleToView(0.5f), -0.5f, 1e-5f);
    EXPECT_NEAR(camera.SignedAngleToView(-0.5f), 0.5f, 1e-5f);
    // At half a turn, plus and minus pi are the same direction, so only the size is checked.
    EXPECT_NEAR(std::fabs(camera.SignedAngleToView(kPi)), kPi, 1e-5f);
}

TEST_F(PlayerCameraShaken, AShakeMovesOnlyTheHandedOutViewSoItNeverAccumulates)
{
    Settle();
    const CameraLookAt still = camera.View();
    Shake();
    Step();
    const CameraLookAt first = camera.View();
    // The first row of the basis is the view's right axis. Projecting the eye's movement onto it
    // gives the 2 units whichever way the camera faces.
    const Matrix44& basis = Body().view.basis;
    const Vec4 right = {basis.m[0][0], basis.m[0][1], basis.m[0][2], 0.0f};
    const Vec4 moved = {first.eye.x - still.eye.x, first.eye.y - still.eye.y, first.eye.z - still.eye.z, 0.0f};
    EXPECT_NEAR(Vec3Dot(moved, right), 2.0f, 0.05f) << "the shake's offset along the view's right axis";
    // If the offset were written back into the working view, it would grow by 2 units each frame.
    // The handed-out eye must instead repeat the first shaken one.
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_NEAR(camera.View().eye.x, first.eye.x, 1e-3f) << frame;
        EXPECT_NEAR(camera.View().eye.y, first.eye.y, 1e-3f) << frame;
        EXPECT_NEAR(camera.View().eye.z, first.eye.z, 1e-3f) << frame;
        EXPECT_NEAR(Body().view.eye.x, still.eye.x, 1e-3f) << "the working view stays unshaken";
        EXPECT_NEAR(Body().view.eye.z, still.eye.z, 1e-3f);
    }
}

TEST_F(PlayerCameraShaken, StepsAllocateNothingWhateverTheCameraDoes)
{
    Settle();
    Shake();
    // Counting starts after the set-up, so loading the shake and settling the camera do not add to
    // it.
    AllocationCount allocations;
    for (int frame = 0; frame < 240; ++frame) {
        // The player walks a circle; the right stick turns the camera for a while; a snap comes midway.
        model.Place(20.0f * std::sin(frame * 0.05f), 0.0f, 20.0f * std::cos(frame * 0.05f));
        // The yaw grows to almost 12, nearly two full turns, so angles beyond 2 pi are covered
        // too.
        model.yaw = frame * 0.05f;
        SetStick(frame >= 60 && frame < 90 ? 100.0f : 0.0f, 0.0f);
        if (frame == 150)
            camera.RequestSnap();
        Step();
    }
    SetStick(0.0f, 0.0f);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(PlayerCameraShaken, OutsideFollowControlTheViewHoldsAndTheShakesStop)
{
    Settle();
    Shake();
    Step();
    camera.SetMode(1);
    // The reference is read after the mode change, and ten updates outside follow control must not
    // move the eye from it, although the shakes have been stopped by then.
    const CameraLookAt held = camera.View();
    Step(10);
    // A slot not in use has a null instance. Going through all of them makes it unimportant which
    // one Start picked.
    for (const CameraShake& slot : Body().shakes.slots)
        EXPECT_EQ(slot.instance, nullptr);
    EXPECT_EQ(camera.View().eye.x, held.eye.x);
    EXPECT_EQ(camera.View().eye.z, held.eye.z);
}

} // namespace
