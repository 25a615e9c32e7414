#pragma once
// The character routines the actor pass calls for its vehicle sweep (ActorPortSet.routines): the state of
// the stage's special object that stops the sweep, and the probe of the player's vehicle built from the
// vehicle hit body: the player's motorbike on the bike stage, the player's own model elsewhere.
// Main thread only.
#include "game2/actor/VehicleHitBody.h"
#include "game2/actor/VehicleProbe.h"

class Bike;

// A motorbike as the vehicle hit body reads it and as the street objects it runs into fill its gauge:
// the bike's sweeps without movement are its counter, its boost its upgrade, where it stood at the start
// of the frame its stored point, its throttle and lateral speed turned by its travel heading its motion
// values, and its boost gauge the gauge the street objects fill.
class BikeHitBodyView final : public HitBodyBike, public ProbeBike {
public:
    explicit BikeHitBodyView(Bike* bike) : bike(bike) {}

    Model* BikeModel() override;
    int32_t Counter() override;
    bool Upgraded() override;
    Vec3 StoredPoint() override;
    float MotionValue(int32_t index) override;
    ProbeBike* AsProbeBike() override { return this; }

    float Gauge() const override;
    void SetGauge(float value) override;

private:
    Bike* bike;
};

// Points ActorPortSet.routines at the program's routines. Called once by the program's start-up.
void InstallVehicleRoutines();
