/*
 * Holds one global matrix state and changes it in place. Transform calls build a matrix and
 * multiply it onto the right of the current one; push and pop save and restore that matrix around
 * nested drawing. The Euler conversions stand apart and read only their argument. Nothing here
 * locks.
 */
#include "console/mtx/GcMatrixStack.h"

#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"

namespace {

constexpr float kLeastFieldOfView = 0.008726646f;  // 0.5 degrees
constexpr float kLargestFieldOfView = 2.7925267f;  // 160 degrees
constexpr float kDefaultViewportHeight = 480.0f;
constexpr float kHalfPi = 1.5707964f;

// The library matrices' preset entries, by library index (the third of the twelve matrices is library[1]).
void Preset(GcMatrixStack& state)
{
    state.library[1].m[2][3] = 1.0f;
    state.library[2].m[2][3] = 1.0f;
    state.library[9].m[2][2] = 0.0f;
    state.library[10].m[0][2] = 1.0f;
}

GcMatrixStack Fresh()
{
    GcMatrixStack state{};
    Mtx34SetIdentity(&state.current);
    for (Mtx34& m : state.stack)
        Mtx34SetIdentity(&m);
    for (Mtx34& m : state.library)
        Mtx34SetIdentity(&m);
    // The presets change single entries of identity matrices, so they must follow the identity
    // loop. The field of view and its tangent stay 0 until GcSetFieldOfView is called.
    Preset(state);
    state.viewportHeight = kDefaultViewportHeight;
    return state;
}

GcMatrixStack matrices = Fresh();

void MultiplyCurrent(const Mtx34& m)
{
    // The result overwrites the left operand, so Mtx34Concat has to accept an output that is also
    // an input.
    Mtx34Concat(&matrices.current, &m, &matrices.current);
}

float Asin(float x)
{
    return float(AsinD(x));
}

} // namespace

GcMatrixStack& GcMatrices()
{
    return matrices;
}

void GcResetMatrices()
{
    matrices = Fresh();
}

void GcMtxPush()
{
    // Depth counts the saved entries: a push at 39 fills the last slot and makes it 40, where
    // further pushes are ignored. The sign is tested before the cast because GcMatrices lets
    // callers write depth directly.
    if (matrices.depth < 0 || uint32_t(matrices.depth) >= GcMatrixStack::kDepth)
        return;
    matrices.stack[matrices.depth] = matrices.current;
    ++matrices.depth;
}

void GcMtxPop()
{
    if (matrices.depth <= 0 || uint32_t(matrices.depth) > GcMatrixStack::kDepth)
        return;
    --matrices.depth;
    matrices.current = matrices.stack[matrices.depth];
}

void GcMtxLoad(const Mtx34* m)
{
    if (m == nullptr)
        Mtx34SetIdentity(&matrices.current);
    else
        matrices.current = *m;
}

void GcMtxGet(Mtx34* out)
{
    *out = matrices.current;
}

void GcMtxMultiply(const Mtx34* m)
{
    MultiplyCurrent(*m);
}

void GcMtxRotate(char axis, float angle)
{
    Mtx34 rotation;
    Mtx34SetIdentity(&rotation);
    Mtx34MakeAxisRotation(&rotation, axis, angle);
    MultiplyCurrent(rotation);
}

void GcMtxRotateXYZ(float x, float y, float z)
{
    // Each factor goes on the right, so a transformed point is turned about x first, then y, then
    // z.
    Mtx34 rotation;
    Mtx34MakeAxisRotation(&rotation, 'z', z);
    MultiplyCurrent(rotation);
    Mtx34MakeAxisRotation(&rotation, 'y', y);
    MultiplyCurrent(rotation);
    Mtx34MakeAxisRotation(&rotation, 'x', x);
    MultiplyCurrent(rotation);
}

void GcMtxScale(float sx, float sy, float sz)
{
    Mtx34 scale;
    Mtx34MakeScale(&scale, sx, sy, sz);
    MultiplyCurrent(scale);
}

void GcMtxTranslate(float x, float y, float z)
{
    Mtx34 translation;
    Mtx34MakeTranslation(&translation, x, y, z);
    MultiplyCurrent(translation);
}

void GcSetFieldOfView(float angle)
{
    if (angle < kLeastFieldOfView)
        angle = kLeastFieldOfView;
    else if (angle > kLargestFieldOfView)
        angle = kLargestFieldOfView;
    matrices.fieldOfView = angle;
    // This is the tangent of the whole clamped angle, not of half of it.
    matrices.fieldOfViewTangent = float(TanD(angle));
}

void GcSetViewportHeight(float height)
{
    matrices.viewportHeight = height;
}

void GcSetViewportHeight(float top, float bottom)
{
    matrices.viewportHeight = top - bottom;
}

void GcMtxToEulerXYZ(const Mtx34* matrix, Vec3* angles)
{
    // Both arguments of each Atan2F carry the cosine of the middle angle, which cancels while it
    // is positive. A turn of 30 degrees about y has m02 = 0.5 and m00 = m22 = 0.866, giving y =
    // 0.5236 and x = z = 0.
    const float(&m)[3][4] = matrix->m;
    *angles = {Atan2F(-m[1][2], m[2][2]), Asin(m[0][2]), Atan2F(-m[0][1], m[0][0])};
}

void GcMtxToEulerYXZ(const Mtx34* matrix, Vec3* angles)
{
    const float(&m)[3][4] = matrix->m;
    *angles = {Asin(-m[1][2]), Atan2F(m[0][2], m[2][2]), Atan2F(m[1][0], m[1][1])};
}

void GcMtxToEulerZXY(const Mtx34* matrix, Vec3* angles)
{
    const float(&m)[3][4] = matrix->m;
    *angles = {Asin(m[2][1]), Atan2F(-m[2][0], m[2][2]), Atan2F(-m[0][1], m[1][1])};
}

void GcMtxToEulerZYX(const Mtx34* matrix, Vec3* angles)
{
    const float(&m)[3][4] = matrix->m;
    float sine = -m[2][0];
    // Rounding can push the sine slightly past 1, where an arcsine is undefined, so the ends are
    // answered directly.
    float y = sine >= 1.0f ? kHalfPi : sine <= -1.0f ? -kHalfPi : Asin(sine);
    *angles = {Atan2F(m[2][1], m[2][2]), y, Atan2F(m[1][0], m[0][0])};
}
