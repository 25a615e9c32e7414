#pragma once
// Quaternion routines on {x, y, z, w}. An output may be an input: the product and the quotient compute into
// a local copy, the component-wise routines read each component before writing it.
#include "console/mtx/MtxTypes.h"

void QuatAdd(const Quat* p, const Quat* q, Quat* out);
void QuatSubtract(const Quat* p, const Quat* q, Quat* out);
void QuatScale(const Quat* q, Quat* out, float scale);
float QuatDot(const Quat* p, const Quat* q);
// The Hamilton product p x q.
void QuatMultiply(const Quat* p, const Quat* q, Quat* out);
// The conjugate divided by the squared length; a zero quaternion gives zero (its squared length taken as 1).
void QuatInverse(const Quat* q, Quat* out);
// q⁻¹ x p, with the same zero rule.
void QuatDivide(const Quat* p, const Quat* q, Quat* out);
// q divided by its length; all zeros when the squared length is below 1e-5.
void QuatNormalize(const Quat* q, Quat* out);
// With the vector part v of length a: (v sin a / a, cos a), the factor being 1 for a <= 1e-5.
void QuatExp(const Quat* q, Quat* out);
// For unit q, with the vector part v of length a: (v atan2(a, w) / a, 0); v as it is when a is 0.
void QuatLogN(const Quat* q, Quat* out);
// q, or -q when q . reference < 0.
void QuatMakeClosest(const Quat* q, const Quat* reference, Quat* out);
// (normalised axis sin(angle / 2), cos(angle / 2)); a zero axis is outside the contract.
void QuatFromAxisAngle(Quat* out, const Vec3* axis, float angle);
// p + t (q - p), not normalised.
void QuatLerp(const Quat* p, const Quat* q, Quat* out, float t);
// Spherical interpolation along the shorter arc; nearly equal quaternions (|p . q| > 0.99999) blend
// linearly, without normalisation.
void QuatSlerp(const Quat* p, const Quat* q, float t, Quat* out);
// The inner control point for QuatSquad: current exp(-(log(current⁻¹ previous) + log(current⁻¹ next)) / 4).
void QuatCompA(const Quat* previous, const Quat* current, const Quat* next, Quat* out);
// slerp(slerp(p, q, t), slerp(a, b, t), 2t(1 - t)).
void QuatSquad(const Quat* p, const Quat* a, const Quat* b, const Quat* q, Quat* out, float t);
// The rotation of the 3 x 3 part.
void QuaternionFromMtx34(Quat* out, const Mtx34* m);
