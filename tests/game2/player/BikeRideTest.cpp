// The bike's ride states under a live rider: mounting, idling, riding off, stopping, the riding fights'
// throttle floor, the boost's cooldown, reversing, the U-turn and the camera view.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/player/BikeRiderFixture.h"

namespace {

class BikeRide : public BikeRiderOn<ActorModelFixture> {
protected:
    // Seated and idling, as a finished mount leaves it.
    void Seat()
    {
        Think();
        EndBoth();
        Think();
        ASSERT_EQ(bike->state, 2);
    }
};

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
    for (bool battle : {false, true}) {
        bike->state = 3;
        bike->battleRide = battle ? 1 : 0;
        bike->throttle = 0.3f;
        bike->motionIndex = 7;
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
    ReleaseAll();
    Hold(24);
    Think();
    EXPECT_EQ(bike->boosting, 0);
    Hold(31);
    // The cooldown runs down 100 a frame in the collision step: 74 frames are not enough.
    for (int i = 0; i < 74; ++i) {
        bike->StepTimers();
        Think();
    }
    EXPECT_EQ(bike->boosting, 0);
    bike->StepTimers();
    bike->StepTimers();
    Think();
    EXPECT_EQ(bike->boosting, 1);

    // A gauge run dry holds the next boost for 12000.
    bike->boostGauge = 0.001f;
    Think();
    EXPECT_EQ(bike->boosting, 0);
    EXPECT_EQ(bike->boostCooldown, 12000);
}

TEST_F(BikeRide, ReversingCreepsBackAndReturnsToIdleWhenTheThrottleComesBack)
{
    Seat();
    Press(25);
    Think();
    EXPECT_EQ(bike->state, 4);
    EXPECT_EQ(bike->motionIndex, 29);
    Hold(25);
    Think(100);
    EXPECT_FLOAT_EQ(bike->throttle, -0.2f) << "reverse is limited to -0.2";
    EXPECT_LT(bike->position.z, 0.0f) << "facing +z, it backs along -z";
    ReleaseAll();
    Think(60);
    EXPECT_EQ(bike->state, 2);
    EXPECT_EQ(bike->motionIndex, 6);
}

TEST_F(BikeRide, TheUTurnCirclesTheFrontWheelAtRadiusSeventeen)
{
    bike->frontProbePos = {10.0f, 0.0f, 20.0f};
    bike->turnSide = 1;
    bike->turnAngle = 0.3f;
    for (int step = 0; step < 5; ++step) {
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
    const Case cases[] = {{1, 0, 30.0f, 0.0872665f}, {0, 0, 0.0f, 0.0f}, {2, 0, 0.0f, 0.0f}, {1, 1, -5.0f, -0.2f}};
    for (const Case& c : cases) {
        player.bikeCameraView = c.view;
        bike->battleRide = c.battle;
        Think(3);
        EXPECT_EQ(player.bikeCameraView, c.view) << "the view does not cycle on its own";
        EXPECT_FLOAT_EQ(bike->cameraDistance.value, c.distance) << c.view << " " << int(c.battle);
        EXPECT_FLOAT_EQ(bike->cameraPitch.value, c.pitch) << c.view << " " << int(c.battle);
    }
}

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
    sounds.StopSound(bike->sounds[Bike::kBrakeSound], 0);
    trace.calls.clear();
    bike->RestoreSounds();
    EXPECT_EQ(bike->soundsMuted, 0);
    EXPECT_FLOAT_EQ(sounds.GetVolume(bike->sounds[Bike::kEngineLoop]), 0.6f);
    EXPECT_EQ(trace.calls, std::vector<std::string>{"volume 1 0 0.600000"}) << "the stopped brake stays stopped";
}

TEST_F(BikeRide, AHitKnocksTheBikeBackOnceAndALifelessRiderIsThrownOff)
{
    Seat();
    bike->state = 3;
    bike->throttle = 0.5f;
    bike->lateral = 0.1f;
    bike->prevPosition = {1.0f, 0.0f, 2.0f};
    bike->position = {3.0f, 0.0f, 4.0f};
    const Vec3 push = {0.5f, 0.0f, -0.25f};
    bike->TakeHit(player, 23, nullptr, &push, 0);
    EXPECT_EQ(bike->state, 14);
    EXPECT_FLOAT_EQ(bike->throttle, 0.4f);
    EXPECT_FLOAT_EQ(bike->lateral, 0.08f);
    EXPECT_FLOAT_EQ(bike->position.x, 1.0f);
    EXPECT_FLOAT_EQ(bike->hitPushZ, -0.25f);
    EXPECT_FLOAT_EQ(bike->hitDirection, bike->rotation.y);
    EXPECT_EQ(bike->motionIndex, 23);
    EXPECT_FLOAT_EQ(bike->model->GetMotionFrame(0), 55.0f * 200.0f);

    // Hits do not stack during the reaction.
    bike->TakeHit(player, 21, nullptr, nullptr, 0);
    EXPECT_EQ(bike->motionIndex, 23);
    EXPECT_FLOAT_EQ(bike->throttle, 0.4f);

    bike->state = 3;
    player.life = 0.0f;
    bike->TakeHit(player, 23, nullptr, nullptr, 18);
    EXPECT_EQ(bike->state, 10) << "thrown off";
    EXPECT_EQ(bike->motionIndex, 32);
    EXPECT_FLOAT_EQ(player.motionSpeed, 0.05f);
    EXPECT_EQ(trace.Count("OnDeath 0"), 1);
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
    for (const Case& c : {Case{41, 2, 4}, Case{46, 3, 5}}) {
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

} // namespace
