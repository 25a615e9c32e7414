#pragma once
// A plasma of a fixed number of spheres kept by the test; made spheres (by the size asked for), removals and
// the kill are written to a trace ("sphere 8", "remove 0", "plasma-kill").
#include <string>
#include <vector>

#include "game2/chrfx/PlasmaEffect.h"
#include "support/CallTrace.h"

class FakePlasma final : public PlasmaEffect {
public:
    FakePlasma(CallTrace& calls, int32_t count) : trace(calls), spheres(size_t(count), PlasmaSphere{}) {}

    int32_t CreateSphere(const Vec3& point, float size, float speed) override
    {
        for (size_t i = 0; i < spheres.size(); ++i) {
            if (spheres[i].active == 0) {
                spheres[i] = PlasmaSphere{};
                spheres[i].active = 1;
                spheres[i].position = point;
                spheres[i].speed = speed;
                lastSpeed = speed;
                trace.Add("sphere " + std::to_string(int(size)));
                return int32_t(i);
            }
        }
        return -1;
    }
    PlasmaSphere* Sphere(int32_t index) override
    {
        return index >= 0 && size_t(index) < spheres.size() ? &spheres[size_t(index)] : nullptr;
    }
    void Remove(int32_t index) override
    {
        PlasmaSphere* sphere = Sphere(index);
        if (sphere == nullptr || sphere->active == 0)
            return;
        sphere->active = 0;
        trace.Add("remove " + std::to_string(index));
    }
    void Kill() override
    {
        trace.Add("plasma-kill");
    }

    CallTrace& trace;
    std::vector<PlasmaSphere> spheres;
    float lastSpeed = 0.0f;
};
