#pragma once
// Turns the fights' sparks and needles share. Game thread only.
#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectBurstParts.h"

// Rx(x) Ry(y) Rz(z) for angles in degrees: the order in which an effect quad applies its three angles, so a
// direction built with it points along a quad turned by the same angles.
Mtx34 TurnXyzDegrees(const Vec3& degrees);
// v turned by m's rotation part.
Vec3 TurnVector(const Mtx34& m, const Vec3& v);
