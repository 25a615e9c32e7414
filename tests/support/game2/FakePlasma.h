#pragma once
// A plasma of a fixed number of spheres kept by the test; explosions are written to a trace.
#include <string>
#include <vector>

#include "game2/chrfx/PlasmaEffect.h"
#include "support/CallTrace.h"

class FakePlasma final : public PlasmaEffect {
public:
    FakePlasma(CallTrace& calls, int32_t count) : trace(calls), spheres(size_t(count), PlasmaSphere{}) {}

    int32_t CreateSphere(const Vec3& point, float size) override
    {
        for (size_t i = 0; i < spheres.size(); ++i) {
            if (spheres[i].active == 0) {
                spheres[i] = PlasmaSphere{};
                spheres[i].active = 1;
                spheres[i].centre = point;
                spheres[i].collisionRadius = size;
                return int32_t(i);
            }
        }
        return -1;
    }
    PlasmaSphere* Sphere(int32_t index) override
    {
        return index >= 0 && size_t(index) < spheres.size() ? &spheres[size_t(index)] : nullptr;
    }
    void Explode(int32_t index) override { trace.Add("explode " + std::to_string(index)); }

    CallTrace& trace;
    std::vector<PlasmaSphere> spheres;
};
