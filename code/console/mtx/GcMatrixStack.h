#pragma once
// The game library's current matrix and its stack, used by the game library's drawing on the main thread,
// with the library's further matrices, field of view and viewport height, and the matrix-to-Euler-angle
// conversions.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct GcMatrixStack {
    static constexpr uint32_t kDepth = 40;
    static constexpr uint32_t kLibraryMatrixCount = 11;

    Mtx34 current;
    Mtx34 stack[kDepth];
    int16_t depth;
    // Further matrices of the game library; their roles and preset entries belong to the graphics library.
    Mtx34 library[kLibraryMatrixCount];
    float fieldOfView; // radians
    float fieldOfViewTangent;
    float viewportHeight;
};

// The process-wide state: every matrix identity but the library's preset entries, depth 0, viewport height
// 480 until changed.
GcMatrixStack& GcMatrices();
// Back to that starting state (the game's initialisation does it, so a second start begins alike).
void GcResetMatrices();

// Copies the current matrix onto the stack; a full stack (40 entries) is left as it is.
void GcMtxPush();
// Copies the top entry back to the current matrix; an empty stack is left as it is.
void GcMtxPop();
// Copies m into the current matrix (identity for null).
void GcMtxLoad(const Mtx34* m);
void GcMtxGet(Mtx34* out);
// current = current x m.
void GcMtxMultiply(const Mtx34* m);
// current = current x rotation about 'X', 'Y' or 'Z' (either case).
void GcMtxRotate(char axis, float angle);
// current = current x Rz(z) x Ry(y) x Rx(x).
void GcMtxRotateXYZ(float x, float y, float z);
void GcMtxScale(float sx, float sy, float sz);
void GcMtxTranslate(float x, float y, float z);

// Clamps the angle to 0.5 to 160 degrees (in radians) and keeps it with its tangent.
void GcSetFieldOfView(float angle);
void GcSetViewportHeight(float height);
// Keeps top - bottom.
void GcSetViewportHeight(float top, float bottom);

// Euler angles (x, y, z) of a rotation, the middle angle from the one entry that carries only its sine:
// XYZ: y = asin m02, x = atan2(-m12, m22), z = atan2(-m01, m00).
// YXZ: x = asin(-m12), y = atan2(m02, m22), z = atan2(m10, m11).
// ZXY: x = asin m21, z = atan2(-m01, m11), y = atan2(-m20, m22).
// ZYX: y = asin(-m20) (±1.5707964 at or beyond ±1), z = atan2(m10, m00), x = atan2(m21, m22).
void GcMtxToEulerXYZ(const Mtx34* m, Vec3* angles);
void GcMtxToEulerYXZ(const Mtx34* m, Vec3* angles);
void GcMtxToEulerZXY(const Mtx34* m, Vec3* angles);
void GcMtxToEulerZYX(const Mtx34* m, Vec3* angles);
