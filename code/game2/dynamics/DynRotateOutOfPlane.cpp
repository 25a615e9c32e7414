/*
 * Turns a vector about an axis by a measured, faded and clamped angle, and returns it unchanged
 * when the direction has too little length across the axis.
 */
#include "game2/dynamics/DynRotateOutOfPlane.h"

#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/VectorAngles.h"

Vec4 DynRotateOutOfPlane(const Vec4& v, const Vec4& axis, const Vec4& reference, Vec4 direction, float nearLength,
                         float farLength, float largest, float smallest)
{
    // With reference (0, 1, 0), the direction (0.6, -0.8, 0) folds to (1, 0, 0).
    if (Vec3Dot(direction, reference) < 0.0f)
        direction = dynops::NormalizedOr(dynops::AddScaled(direction, reference, -Vec3Dot(direction, reference)),
                                         kVec4Zero);
    const Vec4 across = dynops::AddScaled(direction, axis, -Vec3Dot(direction, axis));
    const float s = Vec3Length(across);
    if (!(s > nearLength))
        return v;
    // With nearLength 0.2 and farLength 0.6, an s of 0.3 gives a quarter of the angle.
    const float ramp = s < farLength ? (s - nearLength) / (farLength - nearLength) : 1.0f;
    const Vec4 u = dynops::Scale(across, 1.0f / s);
    float angle = SignedAngleBetween(reference, u, axis) * ramp;
    angle = angle > largest ? largest : (angle < smallest ? smallest : angle);
    Vec4 out = dynops::TransformVector(dynops::AxisAngle(axis, angle), v);
    out.w = v.w;
    return out;
}
