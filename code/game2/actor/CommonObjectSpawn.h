#pragma once
// A common object made to appear at once and hit in the same breath (a prop that enters already breaking),
// optionally with the crossing plane of a street object. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class ManagedActor;

// ActorManager::CreateCmnObjNow(type, position, rotation); the new object takes byteValue as its special
// byte and the hit (damage, direction, spin) through its hit operation. With both planePoint and
// planeNormal given, a street object takes the plane through planePoint with the normalised planeNormal
// (other common objects have no plane). Null when no manager is installed or no object was made.
ManagedActor* SpawnCmnObjWithPlane(int32_t type, const Vec3& position, float damage, const Vec3& rotation,
                                   const Vec3& direction, float spin, uint8_t byteValue, const Vec3* planePoint,
                                   const Vec3* planeNormal);
