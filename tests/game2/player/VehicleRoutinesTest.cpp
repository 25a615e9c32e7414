// The actor pass's vehicle routines over a live player: the probe of the bike stage follows the player's
// bike (its throttle and boost give the speed, its travel the direction, a bike stuck against a wall runs
// at full ratio, the street objects it hits fill its gauge), elsewhere the player's own model; the stage's special object stops the
// sweep through its state.
#include <gtest/gtest.h>

#include "game2/actor/ActorModelFixture.h"
#include "game2/player/BikeRiderFixture.h"
#include "game2/player/VehicleRoutines.h"
#include "support/game2/FakeStageSpecialState.h"

namespace {

class VehicleRoutines : public BikeRiderOn<ActorModelFixture> {
protected:
    VehicleRoutines()
    {
        savedSecondsPerFrame = GameFrame.secondsPerFrame;
        GameFrame.secondsPerFrame = 1.0f / 60.0f;
        InstallVehicleRoutines();
        routines = ActorPortSet.routines;
        bike->prevPosition = bike->position = {3.0f, 0.0f, 4.0f};
    }
    ~VehicleRoutines() override { GameFrame.secondsPerFrame = savedSecondsPerFrame; }

    float savedSecondsPerFrame = 0.0f;
    ActorRoutinesLink* routines = nullptr;
};

TEST_F(VehicleRoutines, TheBikeStagesProbeRunsWithThePlayersBikeAtItsReadingAgainstTheCap)
{
    ASSERT_NE(routines, &world) << "installed in place of the fake";
    const struct {
        float throttle;
        uint8_t boosting;
        int32_t stillCount;
        float ratio;
    } cases[] = {
        {0.0f, 0, 0, 0.0f},                   // parked
        {1.0f, 0, 0, 100.0f / 127.5f},        // full throttle: 100 on the gauge
        {1.0f, 1, 0, 1.0f},                   // boosting: 150, capped
        {0.0f, 0, 61, 1.0f},                  // stuck against a wall: pinned
        {0.5f, 0, 60, 50.0f / 127.5f},        // not yet pinned
    };
    for (const auto& c : cases) {
        bike->throttle = c.throttle;
        bike->boosting = c.boosting;
        bike->stillCount = c.stillCount;
        VehicleProbe probe;
        ASSERT_TRUE(routines->BuildVehicleProbe(VehicleHitBody::kBikeStage, &probe)) << c.throttle;
        EXPECT_EQ(probe.model, bike->model);
        EXPECT_NEAR(probe.speedRatio, c.ratio, 1e-4f) << c.throttle << " " << int(c.boosting) << " " << c.stillCount;
        EXPECT_FLOAT_EQ(probe.moveLength, c.throttle * 100.0f * (1.0f + 0.5f * c.boosting) / 60.0f / 0.36f)
            << "the frame's run at the reading";
    }

    // What the street objects add to the probe's gauge lands in the bike's boost gauge.
    VehicleProbe probe;
    ASSERT_TRUE(routines->BuildVehicleProbe(VehicleHitBody::kBikeStage, &probe));
    ASSERT_NE(probe.bike, nullptr);
    bike->boostGauge = 0.25f;
    EXPECT_EQ(probe.bike->Gauge(), 0.25f);
    probe.bike->SetGauge(0.65f);
    EXPECT_EQ(bike->boostGauge, 0.65f);
}

TEST_F(VehicleRoutines, TheBikeStagesSweepRunsTheWayTheBikeTravels)
{
    // The street objects are knocked along the probe's move direction, measured in the negated frame.
    constexpr float kQuarter = 1.5707964f;
    const struct {
        const char* what;
        float yaw, throttle, lateral;
        int32_t motion;
        float baseYaw;
        Vec3 direction;
    } cases[] = {
        {"ahead along +z", 0.0f, 1.0f, 0.0f, 5, 0.0f, {0.0f, 0.0f, -1.0f}},
        {"ahead along +x", kQuarter, 1.0f, 0.0f, 5, 0.0f, {-1.0f, 0.0f, 0.0f}},
        {"drifting sideways", 0.0f, 0.0f, 1.0f, 5, 0.0f, {-1.0f, 0.0f, 0.0f}},
        {"a slide keeps its heading", 0.0f, 1.0f, 0.0f, 10, kQuarter, {-1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        bike->rotation.y = c.yaw;
        bike->throttle = c.throttle;
        bike->lateral = c.lateral;
        bike->motionIndex = c.motion;
        bike->turnBaseYaw = c.baseYaw;
        VehicleProbe probe;
        ASSERT_TRUE(routines->BuildVehicleProbe(VehicleHitBody::kBikeStage, &probe)) << c.what;
        EXPECT_NEAR(probe.moveDirection.x, c.direction.x, 1e-3f) << c.what;
        EXPECT_EQ(probe.moveDirection.y, 0.0f) << c.what;
        EXPECT_NEAR(probe.moveDirection.z, c.direction.z, 1e-3f) << c.what;
        EXPECT_NEAR(probe.speedRatio, 100.0f / 127.5f, 1e-4f) << c.what;
    }
}

TEST_F(VehicleRoutines, ElsewhereTheProbeIsThePlayersBodyAndWithoutABikeTheBikeStageHasNone)
{
    VehicleProbe probe;
    ASSERT_TRUE(routines->BuildVehicleProbe(62, &probe));
    EXPECT_EQ(probe.model, player.model);
    EXPECT_EQ(probe.bike, nullptr);

    delete player.bike;
    player.bike = nullptr;
    bike = nullptr;
    EXPECT_FALSE(routines->BuildVehicleProbe(VehicleHitBody::kBikeStage, &probe));

    GameFrame.framesAsFloat = 0.0f;
    EXPECT_FALSE(routines->BuildVehicleProbe(62, &probe)) << "paused";
}

TEST_F(VehicleRoutines, TheStageVehicleStateIsTheSpecialObjectsStateAndZeroWithoutOne)
{
    EXPECT_EQ(routines->StageVehicleState(), 0);
    FakeStageSpecialState room;
    room.state = 2;
    EXPECT_EQ(routines->StageVehicleState(), 2);
}

} // namespace
