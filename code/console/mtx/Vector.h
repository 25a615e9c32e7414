#pragma once
// Vector routines. An output may be an input: every element is read before anything that depends on it is
// written.
#include "console/mtx/MtxTypes.h"

void Vec3Subtract(const Vec3* a, const Vec3* b, Vec3* out);
void Vec3Cross(const Vec3* a, const Vec3* b, Vec3* out);
float Vec3Dot(const Vec3* a, const Vec3* b);
// v divided by its length; a zero vector is outside the contract.
void Vec3Normalize(const Vec3* v, Vec3* out);
// As Vec3Normalize, but (0, 0, 0) when the squared length is exactly 0.
void Vec3NormalizeSafe(const Vec3* v, Vec3* out);
// The incident direction mirrored about the normal: both normalised first, the result normalised.
void Vec3Reflect(const Vec3* incident, const Vec3* normal, Vec3* out);
// The normalised sum of the negated, normalised a and b; a sum of length 0 is given as it is.
void Vec3HalfAngle(const Vec3* a, const Vec3* b, Vec3* out);
