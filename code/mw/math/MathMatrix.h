#pragma once
// Value operations on the middleware's vectors and matrices. Every output may be one of the inputs
// (results are computed whole before they are stored). Angles are table angles (256 per turn).
#include <cstdint>

#include "mw/math/MathTypes.h"

namespace mw::math {

void MTX34Zero(MTX34* out);
void MTX34Identity(MTX34* out);
void MTX34Copy(MTX34* out, const MTX34* m);
void MTX34Add(MTX34* out, const MTX34* a, const MTX34* b);
void MTX34Sub(MTX34* out, const MTX34* a, const MTX34* b);
void MTX34Mult(MTX34* out, const MTX34* m, float s);
// a * s + b.
void MTX34MAdd(MTX34* out, float s, const MTX34* a, const MTX34* b);
// Columns 0, 1 and 2 times scale.x, .y and .z; the translation is kept.
void MTX34Scale(MTX34* out, const MTX34* m, const VEC3* scale);
// The translation becomes M v + translation: v applied before the matrix.
void MTX34ApplyTranslate(MTX34* out, const MTX34* m, const VEC3* v);
// R = Rz Ry Rx from three table angles, translation zero or t. A non-finite angle is reported
// ("fIdxX", "fIdxY", "fIdxZ") and the rotation goes on with it.
void MTX34RotXYZFIdx(MTX34* out, float fIdxX, float fIdxY, float fIdxZ);
void MTX34RotXYZTransFIdx(MTX34* out, float fIdxX, float fIdxY, float fIdxZ, const VEC3* t);
// About a (not necessarily unit) axis, translation zero.
void MTX34RotAxisFIdx(MTX34* out, const VEC3* axis, float fIdx);
// Exactly 1 on the diagonal and exactly 0 elsewhere.
bool MTX34IsIdentity(const MTX34* m);

void MTX33Zero(MTX33* out);
void MTX33Identity(MTX33* out);
void MTX33Copy(MTX33* out, const MTX33* m);
void MTX33MAdd(MTX33* out, float s, const MTX33* a, const MTX33* b);
// The rotation part of a 3 x 4 matrix / written into one (its translation untouched).
void MTX34ToMTX33(MTX33* out, const MTX34* m);
void MTX33ToMTX34(MTX34* out, const MTX33* m);
// The inverse transpose of the rotation part, for normals. false, out untouched, when it is singular.
bool MTX34InvTransposeTo33(MTX33* out, const MTX34* m);
void VEC3Transform(VEC3* out, const MTX33* m, const VEC3* v);
void VEC3TransformArray(VEC3* out, const MTX33* m, const VEC3* v, uint32_t count);

void MTX44Zero(MTX44* out);
void MTX44Identity(MTX44* out);
void MTX44Copy(MTX44* out, const MTX44* m);
bool MTX44IsIdentity(const MTX44* m);
void VEC4Transform(VEC4* out, const MTX44* m, const VEC4* v);
void VEC4TransformArray(VEC4* out, const MTX44* m, const VEC4* v, uint32_t count);
// v as a point (w = 1).
void VEC3TransformToVEC4(VEC4* out, const MTX44* m, const VEC3* v);
void VEC3TransformToVEC4Array(VEC4* out, const MTX44* m, const VEC3* v, uint32_t count);
// v as a point, divided by the resulting w.
void VEC3TransformCoord(VEC3* out, const MTX44* m, const VEC3* v);
void VEC3TransformCoordArray(VEC3* out, const MTX44* m, const VEC3* v, uint32_t count);

void VEC4Add(VEC4* out, const VEC4* a, const VEC4* b);
void VEC4Sub(VEC4* out, const VEC4* a, const VEC4* b);
void VEC4Scale(VEC4* out, const VEC4* v, float s);
// a + (b - a) t.
void VEC4Lerp(VEC4* out, const VEC4* a, const VEC4* b, float t);
float VEC4Dot(const VEC4* a, const VEC4* b);
float VEC4LenSq(const VEC4* v);
float VEC4Len(const VEC4* v);
// A zero vector gives non-finite elements (after FrSqrt's report).
void VEC4Normalize(VEC4* out, const VEC4* v);
float VEC4DistSq(const VEC4* a, const VEC4* b);
void VEC4Minimize(VEC4* out, const VEC4* a, const VEC4* b);
void VEC4Maximize(VEC4* out, const VEC4* a, const VEC4* b);
void VEC3Minimize(VEC3* out, const VEC3* a, const VEC3* b);
void VEC3Maximize(VEC3* out, const VEC3* a, const VEC3* b);
void VEC2Normalize(VEC2* out, const VEC2* v);
void VEC2Minimize(VEC2* out, const VEC2* a, const VEC2* b);
void VEC2Maximize(VEC2* out, const VEC2* a, const VEC2* b);

} // namespace mw::math
