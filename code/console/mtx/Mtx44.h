#pragma once
// 4 x 4 matrix routines, with the console's clip-space depth: after a projection, z / w is -1 at the near
// plane and 0 at the far plane. An output may be the same object as an input.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

void Mtx44SetIdentity(Mtx44* m);
void Mtx44Copy(const Mtx44* source, Mtx44* destination);
void Mtx44Concat(const Mtx44* a, const Mtx44* b, Mtx44* out);
void Mtx44Transpose(const Mtx44* m, Mtx44* out);
// 1 and the inverse by Gauss-Jordan elimination with partial pivoting; 0 for a singular matrix, with out
// untouched.
uint32_t Mtx44Inverse(const Mtx44* m, Mtx44* out);
// As the 3 x 4 forms, with the fourth row (0, 0, 0, 1) for the builders.
void Mtx44MakeTranslation(Mtx44* m, float x, float y, float z);
void Mtx44TransApply(const Mtx44* m, Mtx44* out, float x, float y, float z);
void Mtx44MakeScale(Mtx44* m, float sx, float sy, float sz);
void Mtx44ScaleApply(const Mtx44* m, Mtx44* out, float sx, float sy, float sz);
// The letter is lower-cased (bit 0x20 set) first; any letter but 'x', 'y' and 'z' leaves m as it was.
void Mtx44MakeAxisRotation(Mtx44* m, char axis, float angle);
void Mtx44MakeAxisRotationTrig(Mtx44* m, char axis, float sine, float cosine);
void Mtx44MakeRotationAboutVector(Mtx44* m, const Vec3* axis, float angle);
// Projections; fieldOfView in degrees.
void Mtx44MakeFrustum(Mtx44* m, float top, float bottom, float left, float right, float nearZ, float farZ);
void Mtx44MakePerspective(Mtx44* m, float fieldOfView, float aspect, float nearZ, float farZ);
void Mtx44MakeOrtho(Mtx44* m, float top, float bottom, float left, float right, float nearZ, float farZ);

// M (v, 1) divided by its w.
void Mtx44MultVec(const Mtx44* m, const Vec3* v, Vec3* out);
void Mtx44MultVecArray(const Mtx44* m, const Vec3* in, Vec3* out, uint32_t count);
// The upper 3 x 3 part only, no division.
void Mtx44MultVecSR(const Mtx44* m, const Vec3* v, Vec3* out);
void Mtx44MultVecArraySR(const Mtx44* m, const Vec3* in, Vec3* out, uint32_t count);
