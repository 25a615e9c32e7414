#pragma once
// The bike of a vehicle probe: a damage gauge the test reads and sets.
#include "game2/actor/VehicleProbe.h"

class FakeProbeBike final : public ProbeBike {
public:
    float Gauge() const override { return gauge; }
    void SetGauge(float value) override { gauge = value; }
    float gauge = 0.0f;
};
