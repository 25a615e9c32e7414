#pragma once
// The player's motorbike as the vehicle hit body reads it: every value set by the test.
#include "game2/actor/VehicleHitBody.h"
#include "support/game2/FakeProbeBike.h"

class FakeHitBodyBike final : public HitBodyBike {
public:
    Model* BikeModel() override { return model; }
    int32_t Counter() override { return counter; }
    bool Upgraded() override { return upgraded; }
    Vec3 StoredPoint() override { return stored; }
    float MotionValue(int32_t index) override { return motion[index & 1]; }
    ProbeBike* AsProbeBike() override { return &probeBike; }

    Model* model = nullptr;
    int32_t counter = 0;
    bool upgraded = false;
    Vec3 stored = {};
    float motion[2] = {0.0f, 0.0f};
    FakeProbeBike probeBike;
};
