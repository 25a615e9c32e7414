#pragma once
// 3 x 4 matrix routines. Concat(a, b) is a x b, so b acts first on a vector. An output may be the same
// object as an input: products, inverses and transposes compute into a local copy, the vector routines
// read each vector before writing it.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

void Mtx34SetIdentity(Mtx34* m);
void Mtx34Concat(const Mtx34* a, const Mtx34* b, Mtx34* out);
// 1 and the affine inverse; 0, with out untouched, when the 3 x 3 determinant is exactly 0.
uint32_t Mtx34Inverse(const Mtx34* m, Mtx34* out);
// 1 and the transposed inverse of the 3 x 3 part (for normals), translation 0; 0 as above.
uint32_t Mtx34InverseTranspose(const Mtx34* m, Mtx34* out);
// The transposed 3 x 3 part, translation 0.
void Mtx34Transpose(const Mtx34* m, Mtx34* out);
void Mtx34MakeTranslation(Mtx34* m, float x, float y, float z);
// A copy of m with (x, y, z) added to its translation.
void Mtx34TransApply(const Mtx34* m, Mtx34* out, float x, float y, float z);
void Mtx34MakeScale(Mtx34* m, float sx, float sy, float sz);
// Rows 0, 1 and 2 of m, translation included, times sx, sy and sz: the scale applied after m.
void Mtx34ScaleApply(const Mtx34* m, Mtx34* out, float sx, float sy, float sz);
// About 'X', 'Y' or 'Z' in either case; any other letter leaves m as it was.
void Mtx34MakeAxisRotation(Mtx34* m, char axis, float angle);
void Mtx34MakeAxisRotationTrig(Mtx34* m, char axis, float sine, float cosine);
// About the normalised axis; a zero axis is outside the contract.
void Mtx34MakeRotationAboutVector(Mtx34* m, const Vec3* axis, float angle);
// The rotation of q scaled by 2 / |q|², so q need not be unit; a zero q is outside the contract.
void Mtx34FromQuaternion(Mtx34* m, const Quat* q);
// The view matrix of a camera at position looking at target.
void Mtx34MakeLookAt(Mtx34* m, const Vec3* position, const Vec3* up, const Vec3* target);
// The mirror about the plane through point with the given unit normal.
void Mtx34MakeReflect(Mtx34* m, const Vec3* point, const Vec3* normal);
// Texture projections; fieldOfView in degrees.
void Mtx34MakeLightFrustum(Mtx34* m, float top, float bottom, float left, float right, float nearZ, float scaleS,
                           float scaleT, float offsetS, float offsetT);
void Mtx34MakeLightPerspective(Mtx34* m, float fieldOfView, float aspect, float scaleS, float scaleT,
                               float offsetS, float offsetT);
void Mtx34MakeLightOrtho(Mtx34* m, float top, float bottom, float left, float right, float scaleS, float scaleT,
                         float offsetS, float offsetT);

// M v + t.
void Mtx34MultVec(const Mtx34* m, const Vec3* v, Vec3* out);
// The rotation and scale part only.
void Mtx34MultVecSR(const Mtx34* m, const Vec3* v, Vec3* out);
// On count packed vectors.
void Mtx34MultVecArray(const Mtx34* m, const Vec3* in, Vec3* out, uint32_t count);
void Mtx34MultVecArraySR(const Mtx34* m, const Vec3* in, Vec3* out, uint32_t count);
// On four packed vectors.
void Mtx34MultVecSR4(const Mtx34* m, const Vec3* in, Vec3* out);

// Half of a field of view given in degrees, in radians.
float HalfFieldOfViewRadians(float degrees);
