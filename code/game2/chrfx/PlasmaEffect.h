#pragma once
// The third playable character's plasma (a character-effects task, made by the actor manager through
// ActorEffectsLink::CreatePlasma) as its attacks use it: spheres made at a point, flying, exploding. Main
// thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct PlasmaSphere {
    uint8_t active;
    int32_t state; // 3: flying
    Vec3 direction;
    int32_t damageId;
    Vec3 centre;
    float collisionRadius;
    uint32_t soundHandle;
};

class PlasmaEffect {
public:
    // The index of the new sphere, -1 when every sphere is in use.
    virtual int32_t CreateSphere(const Vec3& point, float size) = 0;
    // Null outside the task's spheres.
    virtual PlasmaSphere* Sphere(int32_t index) = 0;
    virtual void Explode(int32_t index) = 0;

protected:
    ~PlasmaEffect() = default;
};
