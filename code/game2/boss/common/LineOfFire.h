#pragma once
// Whether a boss's gun has a free line to the player: a ray from the boss against the stage's walls, whose
// contacts come from the installed contact source (the game's collision world unless a test puts its own
// in). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct RayContact {
    Vec3 point;
};

class RayContactSource {
public:
    // The contacts of the ray from origin along the unit direction with the objects in groups the mask
    // does not skip, up to capacity of them in out; their count.
    virtual int32_t Cast(const Vec3& origin, const Vec3& direction, uint32_t mask, RayContact* out,
                         int32_t capacity) = 0;

protected:
    ~RayContactSource() = default;
};

RayContactSource& GetRayContactSource();
// Null puts back the game's collision world.
void SetRayContactSource(RayContactSource* source);

// The line from origin along the unit direction to a target distance away is blocked by any contact
// within 20 of the origin, or any contact not beyond the target; clear otherwise (also with no contact).
bool IsLineOfFireClear(const Vec3& origin, const Vec3& direction, float distance);
