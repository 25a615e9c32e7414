#pragma once
// Node matrices in the console's 3x4 layout (column vectors, translation in the fourth column): the blend
// of two node poses that the motion system's node update calls, and builders beside it.
#include "console/mtx/MtxTypes.h"

// t is the weight of a (t = 1 gives a, t = 0 gives b). The translations mix linearly; the rotations
// through quaternions along the shorter arc (spherically unless they nearly agree). Unless scale is 1 the
// nine rotation elements are multiplied by it. out may be a or b.
void Mtx34Blend(const Mtx34& a, const Mtx34& b, float t, Mtx34& out, float scale);
// Rz(az) Ry(ay) Rx(ax) with column k scaled by (sx, sy, sz)[k], translation (tx, ty, tz).
void Mtx34MakeEulerSRT(Mtx34& out, float ax, float ay, float az, float tx, float ty, float tz, float sx, float sy,
                       float sz);
// Element-wise sum of all twelve elements.
Mtx34& Mtx34Add(const Mtx34& a, const Mtx34& b, Mtx34& out);
