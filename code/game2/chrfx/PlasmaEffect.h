#pragma once
// The third playable character's plasma (a character-effects task the character makes with its effect
// maker and keeps for its life) as its attacks use it: spheres made at a point, aimed by their owner,
// removed on a hit. The owner reads and aims a sphere through its record. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct PlasmaSphere {
    uint8_t active;
    int32_t state; // 3: flying along direction
    Vec3 direction;
    int32_t damageId;
    Vec3 centre;
    float collisionRadius;
    uint32_t soundHandle;
};

class PlasmaEffect {
public:
    // A sphere of the size rising from point at speed: its index, -1 when every sphere is in use.
    virtual int32_t CreateSphere(const Vec3& point, float size, float speed) = 0;
    // Null outside the task's spheres.
    virtual PlasmaSphere* Sphere(int32_t index) = 0;
    // An active sphere is switched off and bursts (a pop in the plasma's colour), its collision sphere
    // leaves the collision world and its sound stops; an inactive one is left alone.
    virtual void Remove(int32_t index) = 0;
    // Ends the task and every sphere in it; its owner forgets it.
    virtual void Kill() = 0;

protected:
    ~PlasmaEffect() = default;
};
