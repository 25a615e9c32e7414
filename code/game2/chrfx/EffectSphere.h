#pragma once
// The collision sphere a flying effect carries (flames, bottles, charged shots): placed into the game's
// collision world when it is made, tested against the loaded stage as it moves, taken out when the effect
// dies. Its hit mask names the groups it ignores; the stage's walls are never among them. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"

// Centre and radius set, motion cleared, hit mask taken; the sphere joins the collision world when the world
// exists and the sphere is in no cell yet.
void PlaceEffectSphere(GcCollSphere& sphere, const Vec3& centre, float radius, uint32_t hitMask);
// Out of the collision world when it sits in one; nothing otherwise.
void RemoveEffectSphere(GcCollSphere& sphere);
// The sphere moved to centre with radius and this step's motion, then tested against the world with a
// fresh result. False, testing nothing, unless a stage with collision is loaded; otherwise whether it met
// anything (the records are the collision layer's shared ones, read before the next query).
bool EffectSphereMeetsStage(GcCollSphere& sphere, const Vec3& centre, float radius, const Vec3& motion,
                            GcHitResult* result);
// The object of the hit record whose point lies nearest to position (squared distances below 1e8, the
// first of equal ones kept); null when none is that near or the nearest record names no object.
GcCollObject* NearestHitObject(const GcHitResult& result, const Vec3& position);
