// The bike's ride states under a live rider: mounting, idling, riding off, stopping, the riding fights'
// throttle floor, the boost's cooldown, reversing, the U-turn and the camera view.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/player/BikeRiderFixture.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/ScriptInstance.h"

namespace {

// Drives the bike frame by frame with Think, or calls its steps directly, and reads the result
// from its state, its motion index and the trace of recorded calls. Pad input comes from Press,
// Hold and ReleaseAll, and EndBoth stands for the time a motion needs to play out. The states met
// below are 0 waiting for a rider, 1 mounting or seated, 2 idling, 3 riding, 4 reversing, 9 to 12
// thrown off and recovering, 13 dismounting, 14 reacting to a hit, and 17 and 18 falling.
class BikeRide : public BikeRiderOn<ActorModelFixture> {
protected:
    // Seated and idling, as a finished mount leaves it.
    void Seat()
    {
        // The first Think starts the mount, and the second finds its motions ended and goes on to
        // idle. Without EndBoth between them the bike would stay in state 1.
        Think();
        EndBoth();
        Think();
        // A failed ASSERT returns from Seat only; the calling test goes on from there.
        ASSERT_EQ(bike->state, 2);
    }
};

// The mount is a wait on motions: state 1 lasts while they play, whatever the number of frames,
// and their end gives state 2 with motion 4.
TEST_F(BikeRide, MountsThenIdlesAndRidesOffOnlyWithTheBrakeReleased)
{
    Think();
    EXPECT_EQ(bike->state, 1);
    EXPECT_EQ(bike->hudShown, 1);
    EXPECT_EQ(bike->parked, 0);
    EXPECT_TRUE(bike->IsMountMotion());
    Think();
    EXPECT_EQ(bike->state, 1) << "the mount motions still play";
    EndBoth();
    Think();
    EXPECT_EQ(bike->state, 2);
    EXPECT_EQ(bike->motionIndex, 4);
    EXPECT_EQ(trace.Count("play 2881"), 1) << "the start-up sound of the town";

    // Button 24 accelerates and 25 brakes. Held together they leave the bike idling, so the
    // release below is what lets the same button 24 start the ride.
    Hold(24);
    Hold(25);
    Think(3);
    EXPECT_EQ(bike->state, 2) << "accelerate counts only with the brake released";
    ReleaseAll();
    Hold(24);
    Think();
    EXPECT_EQ(bike->state, 3);
    EXPECT_EQ(bike->motionIndex, 5);
    EXPECT_EQ(player.mainState, 5);
}

TEST_F(BikeRide, LettingGoStopsTheBikeExceptOnTheRidingFights)
{
    Seat();
    // The second pass starts from whatever the first one left, so state, throttle and motion are
    // all set anew.
    for (bool battle : {false, true}) {
        bike->state = 3;
        bike->battleRide = battle ? 1 : 0;
        bike->throttle = 0.3f;
        bike->motionIndex = 7;
        // With nothing held, 400 frames are enough for the throttle of 0.3 to run down to its
        // resting value: a full stop on a normal ride, 0.2 with battleRide set.
        Think(400);
        if (battle) {
            EXPECT_EQ(bike->state, 3);
            EXPECT_NEAR(bike->throttle, 0.2f, 1e-6f) << "the fights' floor";
        } else {
            EXPECT_EQ(bike->state, 1) << "stopped, seated again";
            EXPECT_EQ(bike->motionIndex, 6);
        }
    }
}

// Two cooldowns hold back a boost: 7500 is set when one starts, 12000 when the gauge runs out
// during one.
TEST_F(BikeRide, ASecondBoostWaitsForTheCooldownOfTheLastStartOrOfAnEmptyGauge)
{
    Seat();
    bike->state = 3;
    bike->throttle = 0.5f;
    bike->motionIndex = 7;
    Hold(24);
    Hold(31);
    Think();
    EXPECT_EQ(bike->boosting, 1);
    EXPECT_EQ(bike->boostCooldown, 7500);
    EXPECT_EQ(trace.Count("play 2747"), 1);
    // Letting go of button 31 ends the boost but leaves the cooldown running, which the held
    // button then has to wait for.
    ReleaseAll();
    Hold(24);
    Think();
    EXPECT_EQ(bike->boosting, 0);
    Hold(31);
    // The cooldown runs down 100 a frame in the collision step: 74 frames are not enough.
    for (int i = 0; i < 74; ++i) {
        // Think does not run the cooldown down by itself, so each frame's UpdateEffects is called
        // by hand.
        bike->UpdateEffects(player);
        Think();
    }
    EXPECT_EQ(bike->boosting, 0);
    // After 74 steps 7500 - 7400 = 100 is left, and these two steps use it up. Button 31 has been
    // held throughout, so the boost needs no new press.
    bike->UpdateEffects(player);
    bike->UpdateEffects(player);
    Think();
    EXPECT_EQ(bike->boosting, 1);

    // A gauge run dry holds the next boost for 12000.
    bike->boostGauge = 0.001f;
    // The boost is still on, and one frame of it uses more than the 0.001 left in the gauge.
    Think();
    EXPECT_EQ(bike->boosting, 0);
    EXPECT_EQ(bike->boostCooldown, 12000);
}

TEST_F(BikeRide, TheRidersConcentrationLinesRunOnlyWhileTheBikeBoosts)
{
    // Starting with the lines on makes the check after OnSpawn prove that the player switched them
    // off, and not just that they were never on.
    effects.effect.linesOn = true; // made running
    player.OnSpawn();
    ASSERT_EQ(trace.Count("concentration-lines"), 1) << "the player makes its lines at its spawn";
    EXPECT_FALSE(effects.effect.linesOn) << "and switches them off";
    Seat();
    EXPECT_FALSE(effects.effect.linesOn);
    bike->state = 3;
    bike->throttle = 0.5f;
    bike->motionIndex = 7;
    Hold(24);
    Hold(31);
    Think();
    ASSERT_EQ(bike->boosting, 1);
    EXPECT_TRUE(effects.effect.linesOn);
    // A second frame with the same buttons shows that the lines are held and not switched over
    // each frame.
    Think();
    EXPECT_TRUE(effects.effect.linesOn) << "held on through the boost";
    ReleaseAll();
    Hold(24);
    Think();
    ASSERT_EQ(bike->boosting, 0);
    EXPECT_FALSE(effects.effect.linesOn);
}

TEST_F(BikeRide, ReversingCreepsBackAndReturnsToIdleWhenTheThrottleComesBack)
{
    Seat();
    // The fresh press of the brake while idling starts the reverse, and the hold after it keeps
    // the bike backing.
    Press(25);
    Think();
    EXPECT_EQ(bike->state, 4);
    EXPECT_EQ(bike->motionIndex, 29);
    Hold(25);
    // Long enough to reach the limit, so the exact -0.2 checks the clamp and not the rate.
    Think(100);
    EXPECT_FLOAT_EQ(bike->throttle, -0.2f) << "reverse is limited to -0.2";
    EXPECT_LT(bike->position.z, 0.0f) << "facing +z, it backs along -z";
    ReleaseAll();
    // With nothing held the throttle comes back up from -0.2, and the bike idles in motion 6, not
    // in the 4 that follows a mount.
    Think(60);
    EXPECT_EQ(bike->state, 2);
    EXPECT_EQ(bike->motionIndex, 6);
}

// Three things have to hold together: the drop object in state 1, cannotRideOn clear, and a press
// of button 24. Each of the first three cases lacks one of them, and the last has them all.
TEST_F(BikeRide, TheBikeButtonBesideAReadyBikeMountsItUnlessItMayNotBeRidden)
{
    player.mainState = player.previousMainState = 0;
    BikeDropObject call;
    struct Case {
        int32_t callState;
        uint8_t barred;
        bool pressed;
        int32_t state;
    };
    for (const Case& c : {Case{1, 0, false, 0}, Case{0, 0, true, 0}, Case{1, 1, true, 0}, Case{1, 0, true, 5}}) {
        // Main state 0 is the player on foot and 5 the player on the bike. Each case starts on
        // foot again, or an earlier mount would pass for its own.
        player.mainState = player.previousMainState = 0;
        call.state = c.callState;
        bike->dropObject = &call;
        bike->cannotRideOn = c.barred;
        trace.calls.clear();
        if (c.pressed)
            Press(24);
        Think();
        ReleaseAll();
        EXPECT_EQ(player.mainState, c.state) << c.callState << " " << int(c.barred) << " " << c.pressed;
        EXPECT_EQ(trace.Count("sound 400"), c.state == 5 ? 1 : 0);
    }
    // The drop object lives on this function's stack while the bike outlives the test body, so the
    // pointer is cleared before it would dangle.
    bike->dropObject = nullptr;
}

TEST_F(BikeRide, TheScriptsPutTheBikeWhereTheyWantItStandingStill)
{
    bike->throttle = 0.8f;
    bike->steerInput = 0.3f;
    EXPECT_TRUE(player.SetBikePosition({10.0f, 0.0f, 20.0f}, 1.5f));
    EXPECT_EQ(bike->position.x, 10.0f);
    // The previous position moves along with the current one, so being placed does not look like a
    // ride of that length.
    EXPECT_EQ(bike->prevPosition.z, 20.0f);
    EXPECT_EQ(bike->rotation.y, 1.5f);
    EXPECT_EQ(bike->throttle, 0.0f);
    EXPECT_EQ(bike->steerInput, 0.0f);
    EXPECT_TRUE(player.SetBikePositionFrom({-5.0f, 0.0f, 4.0f}));
    EXPECT_EQ(bike->position.x, -5.0f);
    EXPECT_EQ(bike->rotation.y, 1.5f) << "the yaw kept";
    stage.stageId = 20;
    EXPECT_FALSE(player.SetBikePosition({0.0f, 0.0f, 0.0f}, 0.0f)) << "off the bike stages";
    stage.stageId = 72;
}

// BikeJumpForSubMission(true) asks to start the jump and (false) asks whether it has ended. Both
// answer 1 for yes and -1 for not yet; a start asked of a bike that is down in state 17 or 18
// answers 0. A start needs a bike stage, a player past the edge and the bike in its air motion 25.
TEST_F(BikeRide, ASubMissionJumpStartsPastTheEdgeInTheAirAndEndsOnceTheBikeIsDown)
{
    struct Case {
        int32_t stage;
        float z;
        int32_t state;
        int32_t motion;
        int32_t answer;
    };
    // Off the bike stages, short of the edge, down after a fall, on the ground: no jump.
    for (const Case& c : {Case{20, -3800.0f, 3, 25, -1}, Case{72, -3750.0f, 3, 25, -1}, Case{72, -3800.0f, 17, 25, 0},
                          Case{72, -3800.0f, 18, 25, 0}, Case{72, -3800.0f, 3, 2, -1}}) {
        SCOPED_TRACE(c.z);
        stage.stageId = c.stage;
        player.position.z = c.z;
        bike->state = c.state;
        bike->motionIndex = c.motion;
        EXPECT_EQ(player.BikeJumpForSubMission(true), c.answer);
        // A start that is refused leaves no trace: no camera is made and the control byte stays 0.
        EXPECT_EQ(player.subMissionCamera, 0);
        EXPECT_EQ(player.controlBytes[2], 0);
    }
    stage.stageId = 72;

    player.position.z = -3812.6f;
    bike->state = 3;
    bike->motionIndex = 25;
    // The parked bike and the cleared bit 11 are the opposite of what the start leaves, so both
    // checks below show its work.
    bike->parked = 1;
    bike->position = {4.0f, 1.0f, -3812.0f};
    player.flags &= ~(1u << 11);
    EXPECT_EQ(player.BikeJumpForSubMission(true), 1);
    EXPECT_EQ(bike->parked, 0);
    EXPECT_NE(player.flags & (1u << 11), 0u);
    EXPECT_EQ(player.controlBytes[2], 1);
    // Counted from -3750 with the fraction cut off: 3812.6 - 3750 = 62.6 gives 62, and 3830.2
    // further down gives 80.
    EXPECT_EQ(GetScriptResultValue(2), 62) << "how far past the edge";
    EventCamera* camera = FindEventCamera(player.subMissionCamera);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->kind, kEventCameraHandle);
    EXPECT_EQ(camera->radius, 40.0f);
    EXPECT_EQ(camera->distance, 20.0f);
    // The trigger point is the bike's z of -3812.0, not the player's -3812.6 that the distance is
    // taken from.
    EXPECT_EQ(camera->triggerPoint.z, -3812.0f);

    player.position.z = -3830.2f;
    // The distance goes on being reported while the answer is still -1, so a script can follow the
    // flight.
    EXPECT_EQ(player.BikeJumpForSubMission(false), -1) << "still flying";
    EXPECT_EQ(GetScriptResultValue(2), 80);
    EXPECT_EQ(player.worldHold, 0);
    // The camera is made active first, so that its change to the ending state can be seen. Motion
    // 26, the landing, is what ends the jump.
    camera->state = kEventCameraActive;
    bike->motionIndex = 26;
    EXPECT_EQ(player.BikeJumpForSubMission(false), 1);
    EXPECT_EQ(camera->state, kEventCameraEnding);
    EXPECT_EQ(player.worldHold, 1);
    EXPECT_EQ(player.subMissionCamera, 0);
    // The player has only let go of its handle; the camera still exists, and the test has to free
    // it.
    delete camera;

    // A camera that ended by itself is not touched again.
    player.worldHold = 0;
    bike->motionIndex = 25;
    ASSERT_EQ(player.BikeJumpForSubMission(true), 1);
    // The camera goes while the player still holds its handle, which then finds nothing. The
    // landing has to finish all the same and set worldHold.
    delete FindEventCamera(player.subMissionCamera);
    bike->motionIndex = 26;
    EXPECT_EQ(player.BikeJumpForSubMission(false), 1);
    EXPECT_EQ(player.worldHold, 1);
}

// Each step moves turnAngle by 0.05, down for turnSide 1 and up for 0, puts the bike on a circle
// about frontProbePos and turns it to face that point.
TEST_F(BikeRide, TheUTurnCirclesTheFrontWheelAtRadiusSeventeen)
{
    // The pivot lies off the origin, so a circle about the world's centre would fail the radius
    // check.
    bike->frontProbePos = {10.0f, 0.0f, 20.0f};
    bike->turnSide = 1;
    bike->turnAngle = 0.3f;
    for (int step = 0; step < 5; ++step) {
        // The angle is kept before the step, because StepUTurn overwrites it.
        const float angle = bike->turnAngle;
        bike->StepUTurn();
        EXPECT_NEAR(std::hypot(bike->position.x - 10.0f, bike->position.z - 20.0f), 17.0f, 0.01f);
        EXPECT_NEAR(bike->turnAngle, angle - 0.05f, 1e-6f);
        // The bike faces the pivot.
        EXPECT_NEAR(bike->rotation.y, std::atan2(10.0f - bike->position.x, 20.0f - bike->position.z), 1e-5f);
    }
    bike->turnSide = 0;
    const float angle = bike->turnAngle;
    bike->StepUTurn();
    EXPECT_NEAR(bike->turnAngle, angle + 0.05f, 1e-6f);
}

TEST_F(BikeRide, TheCameraKeepsTheChosenViewAndTheFightsPullItIn)
{
    Seat();
    struct Case {
        int32_t view;
        uint8_t battle;
        float distance;
        float pitch;
    };
    // Only view 1 has offsets of its own on a normal ride. In the last case battleRide replaces
    // them: the distance goes from 30 to -5 and the pitch from 0.0872665 to -0.2.
    const Case cases[] = {{1, 0, 30.0f, 0.0872665f}, {0, 0, 0.0f, 0.0f}, {2, 0, 0.0f, 0.0f}, {1, 1, -5.0f, -0.2f}};
    for (const Case& c : cases) {
        player.bikeCameraView = c.view;
        bike->battleRide = c.battle;
        // Three frames give the view time to change by itself and the two camera values time to
        // arrive.
        Think(3);
        EXPECT_EQ(player.bikeCameraView, c.view) << "the view does not cycle on its own";
        EXPECT_FLOAT_EQ(bike->cameraDistance.value, c.distance) << c.view << " " << int(c.battle);
        EXPECT_FLOAT_EQ(bike->cameraPitch.value, c.pitch) << c.view << " " << int(c.battle);
    }
}

// While motionIndex is kOutsideMotion the ride step is left out: the held accelerator does not
// move the throttle from 0.5. A running boost is still ended, so it cannot last through the
// motion.
TEST_F(BikeRide, AnOutsideMotionHoldsTheRide)
{
    Seat();
    bike->state = 3;
    bike->throttle = 0.5f;
    bike->boosting = 1;
    bike->motionIndex = Bike::kOutsideMotion;
    Hold(24);
    Think(5);
    EXPECT_EQ(bike->boosting, 0);
    EXPECT_FLOAT_EQ(bike->throttle, 0.5f) << "no ride step";
}

// MuteSounds saves a volume for each slot with a live sound and -1 for a slot without one, be it
// never started or already ended. RestoreSounds goes by the saved volume and by whether the sound
// still lives.
TEST_F(BikeRide, MutingKeepsEachLiveVolumeAndRestoringRevivesNoDeadSound)
{
    bike->sounds[Bike::kEngineLoop] = sounds.PlaySound(2736, bike->position);
    bike->sounds[Bike::kBrakeSound] = sounds.PlaySound(2739, bike->position);
    sounds.SetVolume(bike->sounds[Bike::kEngineLoop], 0, 0.6f);
    bike->sounds[Bike::kStartSound] = 77; // a handle whose sound has ended
    bike->MuteSounds();
    EXPECT_EQ(bike->soundsMuted, 1);
    EXPECT_FLOAT_EQ(bike->savedVolumes[Bike::kEngineLoop], 0.6f);
    EXPECT_FLOAT_EQ(bike->savedVolumes[Bike::kBrakeSound], 1.0f);
    EXPECT_FLOAT_EQ(bike->savedVolumes[Bike::kStartSound], -1.0f);
    EXPECT_FLOAT_EQ(bike->savedVolumes[Bike::kTurnSkid], -1.0f);
    EXPECT_EQ(trace.Count("volume 1 30 0.000000"), 1) << "faded out over 30 frames";
    // Stopped between muting and restoring, the brake has a good saved volume of 1.0 but no sound
    // to give it to.
    sounds.StopSound(bike->sounds[Bike::kBrakeSound], 0);
    trace.calls.clear();
    bike->RestoreSounds();
    EXPECT_EQ(bike->soundsMuted, 0);
    EXPECT_FLOAT_EQ(sounds.GetVolume(bike->sounds[Bike::kEngineLoop]), 0.6f);
    // The whole list of calls is compared, so a volume set on any other slot would fail here too.
    EXPECT_EQ(trace.calls, std::vector<std::string>{"volume 1 0 0.600000"}) << "the stopped brake stays stopped";
}

// A hit takes a fifth off the throttle and the sideways speed, puts the bike back at its previous
// position and plays the given motion from frame 55. While state 14 lasts, further hits are
// ignored.
TEST_F(BikeRide, AHitKnocksTheBikeBackOnceAndALifelessRiderIsThrownOff)
{
    Seat();
    bike->state = 3;
    bike->throttle = 0.5f;
    bike->lateral = 0.1f;
    bike->prevPosition = {1.0f, 0.0f, 2.0f};
    bike->position = {3.0f, 0.0f, 4.0f};
    const Vec3 push = {0.5f, 0.0f, -0.25f};
    // No direction is given, so the hit direction falls back to the bike's yaw. The speeds go down
    // by 0.8: 0.5 to 0.4 and 0.1 to 0.08.
    bike->TakeHit(player, 23, nullptr, &push, 0);
    EXPECT_EQ(bike->state, 14);
    EXPECT_FLOAT_EQ(bike->throttle, 0.4f);
    EXPECT_FLOAT_EQ(bike->lateral, 0.08f);
    EXPECT_FLOAT_EQ(bike->position.x, 1.0f);
    EXPECT_FLOAT_EQ(bike->hitPushZ, -0.25f);
    EXPECT_FLOAT_EQ(bike->hitDirection, bike->rotation.y);
    EXPECT_EQ(bike->motionIndex, 23);
    // Motion frames are counted in units of 200, so frame 55 reads 11000.
    EXPECT_FLOAT_EQ(bike->model->GetMotionFrame(0), 55.0f * 200.0f);

    // Hits do not stack during the reaction.
    bike->TakeHit(player, 21, nullptr, nullptr, 0);
    EXPECT_EQ(bike->motionIndex, 23);
    // A second hit taken in full would have left 0.4 * 0.8 = 0.32.
    EXPECT_FLOAT_EQ(bike->throttle, 0.4f);

    bike->state = 3;
    // With no life left the same call ends in the throw: motion 32 plays instead of the 23 asked
    // for.
    player.life = 0.0f;
    bike->TakeHit(player, 23, nullptr, nullptr, 18);
    EXPECT_EQ(bike->state, 10) << "thrown off";
    EXPECT_EQ(bike->motionIndex, 32);
    EXPECT_FLOAT_EQ(player.motionSpeed, 0.05f);
    EXPECT_EQ(player.controlBytes[1], 1) << "the rider died";
    bike->ThrowRider(player);
    EXPECT_EQ(bike->motionIndex, 32) << "a rider already off is not thrown again";
}

TEST_F(BikeRide, TheRideStagesStartWithTheRiderOnTheBike)
{
    struct Case {
        int32_t stage;
        int32_t state;
        int32_t motion;
    };
    // Stage 41 starts idling in state 2, stage 46 already riding in state 3.
    for (const Case& c : {Case{41, 2, 4}, Case{46, 3, 5}}) {
        // Player and stage are set before the bike is made, because its making and loading read
        // the stage and seat the rider. Starting on foot shows that the 5 below comes from there.
        player.mainState = 0;
        stage.stageId = c.stage;
        Bike ride(0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_TRUE(ride.LoadResources());
        EXPECT_EQ(player.mainState, 5) << c.stage;
        EXPECT_EQ(ride.state, c.state) << c.stage;
        EXPECT_EQ(ride.motionIndex, c.motion) << c.stage;
        EXPECT_FLOAT_EQ(player.position.x, ride.position.x) << c.stage;
        EXPECT_FLOAT_EQ(player.rotation.y, ride.rotation.y) << c.stage;
    }
}

// Follows the states 9, 10, 11, 12, 0 and 1. Update returns true while the player has to stay in
// the bike state and false once it may leave.
TEST_F(BikeRide, AThrownRiderGetsUpLeavesTheBikeAndLaterMountsItStraight)
{
    Seat();
    bike->state = 9;
    EXPECT_TRUE(bike->Update(player));
    EXPECT_EQ(bike->state, 9) << "the throw still plays";
    EndBoth();
    EXPECT_TRUE(bike->Update(player));
    EXPECT_EQ(bike->state, 10);
    EXPECT_EQ(player.motionId, 63) << "the rider gets up";
    EXPECT_EQ(bike->reseat, 1);

    // The test set state 9 directly, so the motion that a real throw leaves the bike in is put on
    // by hand.
    bike->PlayBikeMotion(32, false, 0, true, false);
    const float yaw = bike->rotation.y;
    EXPECT_TRUE(bike->Update(player)) << "still getting up";
    EndBoth();
    EXPECT_FALSE(bike->Update(player)) << "up: the rider leaves the bike state";
    EXPECT_EQ(bike->state, 11);
    EXPECT_EQ(bike->parked, 1);
    EXPECT_EQ(player.motionId, 0);
    EXPECT_EQ(bike->motionIndex, 33) << "the fallen bike lies turned about";
    // A half turn may come out as plus or minus pi, so the difference is wrapped and its sign
    // dropped.
    EXPECT_NEAR(std::fabs(WrapAngle(bike->rotation.y - yaw)), kPi, 1e-5f);

    // The player's return to the fallen bike starts state 12. Ground snapping is off while motion
    // 20 plays and comes back when its end gives state 0.
    bike->Update(player);
    EXPECT_EQ(bike->state, 12);
    EXPECT_NE(player.flags & kActorNoGroundSnap, 0u);
    EXPECT_EQ(bike->motionIndex, 20);
    EXPECT_EQ(bike->mountStraight, 1);
    EXPECT_EQ(bike->parked, 0);
    EndBoth();
    bike->Update(player);
    EXPECT_EQ(bike->state, 0);
    EXPECT_EQ(player.flags & kActorNoGroundSnap, 0u);
    bike->Update(player);
    EXPECT_EQ(bike->state, 1);
    EXPECT_EQ(bike->motionIndex, 0) << "the straight mount";
}

TEST_F(BikeRide, TheDismountPutsTheRiderBesideTheBikeOnItsSide)
{
    struct Case {
        int32_t motion;
        float x;
    };
    // With yaw 0 the bike's left is +x: motion 1 leaves the rider 11 to the right, motion 3 as far
    // to the left.
    for (const Case c : {Case{1, -11.0f}, Case{3, 11.0f}}) {
        Seat();
        bike->SetYaw(0.0f);
        player.position = {0.0f, 0.0f, 0.0f};
        bike->PlayBikeMotion(c.motion, false, 0, true, false);
        bike->state = 13;
        EXPECT_TRUE(bike->Update(player));
        EndBoth();
        // Cleared just before the last step, so the concealed gauge is counted from the end of the
        // dismount alone.
        trace.calls.clear();
        EXPECT_FALSE(bike->Update(player));
        EXPECT_EQ(bike->state, 0);
        EXPECT_EQ(bike->parked, 1);
        EXPECT_EQ(bike->motionIndex, 31);
        EXPECT_NEAR(player.position.x, c.x, 1e-4f) << c.motion;
        EXPECT_NEAR(player.position.z, -0.815f, 1e-4f);
        EXPECT_EQ(trace.Count("gauge concealed"), 1);
        // Bike waiting and player back in the bike state, so that the next Seat can mount again.
        bike->state = 0;
        player.mainState = 5;
    }
}

TEST_F(BikeRide, AHitReactionPushesTheBikeUntilItsMotionEnds)
{
    Seat();
    bike->state = 3;
    bike->throttle = 1.0f;
    bike->SetYaw(0.0f);
    bike->position = bike->prevPosition = {0.0f, 0.0f, 0.0f};
    const float direction = kHalfPi;
    bike->TakeHit(player, 21, &direction, nullptr, 0);
    // The reaction from its start rather than frame 55, so that it still plays.
    bike->model->SetMotionFrame(0, 0.0f, false);
    MotionAt(0.0f);
    // Read after the hit and before the update, since this is the speed the push is worked out
    // from.
    const float speed = bike->GetSpeedReading();
    bike->Update(player);
    EXPECT_EQ(bike->state, 14);
    // The direction is a quarter turn, with sine 1 and cosine 0, so the whole push falls on x
    // although the bike faces +z.
    EXPECT_NEAR(bike->position.x, speed * 0.0462963f, 1e-3f) << "pushed along the hit's direction";
    EXPECT_NEAR(bike->position.z, 0.0f, 1e-3f);
    EndBoth();
    bike->Update(player);
    EXPECT_EQ(bike->state, 3) << "the swerve ends back in the ride";

    // The death motion ends in the get-up while the rider lives.
    bike->PlayBikeMotion(34, false, 0, true, false);
    // The motion decides where state 14 ends: 21 went back to the ride, while 34 leads to the
    // get-up.
    bike->state = 14;
    EndBoth();
    bike->Update(player);
    EXPECT_EQ(bike->state, 10);
    EXPECT_EQ(player.motionId, 63);
}

// The jump runs through three motions: 24 for the take-off, 25 in the air and 26 for the landing.
TEST_F(BikeRide, AJumpLaunchesTheRiderAndLandsWithARumble)
{
    // The rumble switches belong to the pad and not to the bike, so they outlast the test; the
    // last two lines stop the rumble and switch it off again.
    GcPad::SetRumbleEnabled(true);
    GcPad::SetRumbleAllowed(true);
    Seat();
    bike->state = 3;
    bike->jumpOn = 1;
    bike->throttle = 1.0f;
    bike->PlayLeanLayers();
    Press(16);
    bike->Update(player);
    ReleaseAll();
    EXPECT_EQ(bike->motionIndex, 24);
    // At 200 units a frame, 1401 is one unit past frame 7, and by then the launch has to have
    // happened.
    bike->model->SetMotionFrame(0, 1401.0f, false);
    bike->Update(player);
    EXPECT_EQ(player.knockback.airborne, 1);
    EXPECT_NEAR(player.knockback.jumpSpeed, bike->GetSpeedFactor() * 1.5f, 1e-5f);
    EndBoth();
    bike->Update(player);
    EXPECT_EQ(bike->motionIndex, 25) << "in the air";
    // One more step with airborne still set keeps motion 25: the flight ends by that flag and not
    // by time.
    bike->Update(player);
    EXPECT_EQ(bike->motionIndex, 25);
    player.knockback.airborne = 0;
    bike->Update(player);
    EXPECT_EQ(bike->motionIndex, 26) << "landed";
    EXPECT_EQ(GcPad::State().rumbleTime, 18);
    GcPad::StopRumble(0);
    GcPad::SetRumbleEnabled(false);
}

TEST_F(BikeRide, TheEnginePullsWhileAcceleratingAndFallsBackToItsIdleRumble)
{
    Seat();
    // The two loops trade places: the idle one sounds at 1.7 while the engine loop is silent, and
    // accelerating turns this round.
    const int32_t loop = bike->sounds[Bike::kEngineLoop];
    const int32_t idle = bike->sounds[Bike::kEngineSecond];
    ASSERT_TRUE(sounds.IsSoundLive(loop));
    EXPECT_EQ(trace.Count("play 2737"), 1) << "the engine's start";
    EXPECT_FLOAT_EQ(sounds.volumes[idle], 1.7f) << "idling";
    EXPECT_FLOAT_EQ(sounds.volumes[loop], 0.0f);
    Hold(24);
    Think(2);
    EXPECT_EQ(bike->state, 3);
    EXPECT_FLOAT_EQ(sounds.volumes[loop], 1.0f);
    EXPECT_FLOAT_EQ(sounds.volumes[idle], 0.0f);
    // Two frames have passed but only one fade is recorded, so the fade starts with the change and
    // is not asked for again each frame.
    EXPECT_EQ(trace.Count("volume " + std::to_string(loop) + " 30 1.000000"), 1) << "over 3000 units";
    ReleaseAll();
    Think();
    EXPECT_FLOAT_EQ(sounds.volumes[loop], 0.0f);
    EXPECT_FLOAT_EQ(sounds.volumes[idle], 1.7f);
    EXPECT_EQ(sounds.positions.count(loop), 1u) << "the sounds follow the bike";
}

TEST_F(BikeRide, AttackModeRunsIntoWhatIsAheadAtSpeed)
{
    struct Case {
        Vec3 at;
        float throttle;
        bool hit;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, 1.0f, true},
        {{0.0f, 0.0f, 10.0f}, 0.1f, false}, // too slow
        {{10.0f, 0.0f, 3.0f}, 1.0f, false}, // off to the side
        {{0.0f, 0.0f, 20.0f}, 1.0f, false}, // out of reach
    };
    for (const Case& c : cases) {
        // Every case adds a new actor to those already there.
        RecordingActor* grunt = Join("GRUNT", 5);
        grunt->position = c.at;
        bike->attackMode = 1;
        bike->SetYaw(0.0f);
        bike->position = {0.0f, 0.0f, 0.0f};
        bike->throttle = c.throttle;
        trace.calls.clear();
        EXPECT_EQ(bike->HitActors(player), c.hit) << c.at.x << " " << c.at.z;
        EXPECT_EQ(trace.Count("GRUNT:damage 73 65 -50 0"), c.hit ? 1 : 0);
        EXPECT_EQ(grunt->iconCount, c.hit ? 5 : 0);
        // Without life it is no target any more. Otherwise the first actor, 10 ahead, would be hit
        // in the third case at full throttle.
        grunt->life = 0.0f;
    }
}

TEST_F(BikeRide, AFallFadesOutAndPutsRiderAndBikeBackBesideEachOther)
{
    Seat();
    bike->state = 3;
    bike->StartFall(player);
    EXPECT_EQ(bike->state, 17);
    EXPECT_EQ(player.bikeFall, 1);
    EXPECT_FALSE(bike->IsRiding());
    EndBoth();
    bike->Update(player);
    EXPECT_EQ(bike->state, 18);
    // The trace has not been cleared since StartFall, so its fade is counted together with the one
    // of state 18.
    EXPECT_EQ(trace.Count("fade out 3000"), 2) << "the fall and the rest in the hole";

    // StepBikeCollision does the putting back, in two calls: the first places rider and bike and
    // sets phase 1, the second finds the ground and leaves the bike parked in state 0.
    EXPECT_TRUE(player.StepBikeCollision());
    EXPECT_EQ(bike->respawnPhase, 1);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.bikeFall, 0);
    EXPECT_FLOAT_EQ(player.position.x, 1517.8f);
    EXPECT_FLOAT_EQ(bike->position.z, 951.0f);
    EXPECT_FLOAT_EQ(bike->rotation.y, -1.571f);
    EXPECT_EQ(bike->motionIndex, 31);
    // Without streamed areas the ground is there at once.
    player.StepBikeCollision();
    EXPECT_EQ(bike->respawnPhase, 0);
    EXPECT_EQ(bike->state, 0);
    EXPECT_EQ(bike->parked, 1);
}

TEST_F(BikeRide, TheEffectsFollowTheRide)
{
    EXPECT_EQ(trace.Count("keep-smoke 240"), 1) << "made with the bike";
    EXPECT_EQ(trace.Count("fix-fire"), 2) << "both mufflers";
    Seat();
    bike->state = 3;
    bike->throttle = 1.0f;
    // The third engine sound needs its id before the engine update, as its pitch and volume are
    // read through engine3Handle below.
    bike->engine3SoundId = 2785;
    bike->UpdateEngineSounds(player, true);
    Hold(24);
    trace.calls.clear();
    bike->UpdateEffects(player);
    EXPECT_EQ(trace.Count("puff 80 32 0.8 5"), 2) << "grey smoke from both tyres while pulling";
    EXPECT_EQ(trace.Count("flame"), 2);
    // Full speed: half the speed, no steering, from a silent start.
    EXPECT_FLOAT_EQ(sounds.pitches[bike->sounds[Bike::kEngineLoop]], 0.8f);
    EXPECT_FLOAT_EQ(sounds.pitches[bike->sounds[Bike::kEngineSecond]], 2.0f);
    EXPECT_FLOAT_EQ(sounds.pitches[bike->engine3Handle], 0.75f);
    EXPECT_FLOAT_EQ(sounds.volumes[bike->engine3Handle], 0.8f);
    bike->UpdateEffects(player);
    // Each update adds 0.8 to half the last pitch: 0 gives 0.8, and 0.8 gives 0.4 + 0.8 = 1.2.
    EXPECT_FLOAT_EQ(sounds.pitches[bike->sounds[Bike::kEngineLoop]], 1.2f) << "half the last pitch is kept";
    EXPECT_EQ(trace.Count("drift-marks 120"), 0) << "no slide, no marks";

    bike->state = 8;
    trace.calls.clear();
    bike->UpdateEffects(player);
    EXPECT_EQ(trace.Count("drift-marks 120"), 1);
    EXPECT_EQ(trace.Count("drift-mark"), 1) << "the turn on the spot marks the road";

    // A brake sound is put in by hand, and with no button held the next effects step has to stop
    // it.
    bike->sounds[Bike::kBrakeSound] = sounds.PlaySound(2741, bike->position);
    ReleaseAll();
    bike->UpdateEffects(player);
    EXPECT_FALSE(sounds.IsSoundLive(bike->sounds[Bike::kBrakeSound])) << "the brake let go";
}

TEST_F(BikeRide, OnlyABikeDrawnThisFrameCastsItsShadow)
{
    bike->DrawShadow();
    EXPECT_EQ(trace.Count("projected-shadow"), 0);
    // The mark allows a single shadow, and drawing the shadow uses it up, so the second DrawShadow
    // below adds nothing.
    player.MarkBikeDrawn();
    player.DrawBikeShadow();
    EXPECT_EQ(trace.Count("projected-shadow"), 1);
    bike->DrawShadow();
    EXPECT_EQ(trace.Count("projected-shadow"), 1) << "once per drawing";
    // With shadowOff set even a freshly marked bike casts none, and the count stays at the 1 from
    // before.
    bike->shadowOff = 1;
    player.MarkBikeDrawn();
    bike->DrawShadow();
    EXPECT_EQ(trace.Count("projected-shadow"), 1);
}

} // namespace
