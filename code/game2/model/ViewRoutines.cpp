/*
 * Holds the view record that ViewDepth measures with, and adjusts or measures records that callers
 * pass in. CameraFrame::Build derives the up axis from direction and roll, CameraRay::Set puts the
 * target back on the line of sight, and CameraRay::Aim gives the turn still needed to reach a
 * sphere. All take the direction as already unit length and do not normalise it.
 */
#include "game2/model/ViewRoutines.h"

#include <cmath>

#include "game2/model/VectorAngles.h"

namespace {

CameraLookAt g_viewPlane = {};

} // namespace

CameraLookAt& GetViewPlane()
{
    return g_viewPlane;
}

float ViewDepth(const Vec3& point)
{
    const CameraLookAt& view = GetViewPlane();
    return (point.x - view.eye.x) * view.direction.x + (point.y - view.eye.y) * view.direction.y +
           (point.z - view.eye.z) * view.direction.z;
}

void CameraFrame::Build(CameraLookAt& frame, float angle)
{
    frame.roll = angle;
    // The length is the sine of the angle to the vertical, hence the test below. Direction (0, 0,
    // 1) gives level (-1, 0, 0) and then up (0, 1, 0).
    Vec4 level = Vec3Cross(frame.direction, kVec4UnitY);
    Vec4 up;
    if (Vec3Length(level) > 1e-6f) {
        Vec3NormalizeSelf(level);
        up = Vec3Cross(level, frame.direction);
    } else {
        // Looking straight along the vertical any perpendicular serves: take the one toward +z.
        up = kVec4UnitZ;
    }
    if (angle != 0.0f) {
        Matrix44 turn;
        Matrix44::MakeRotationAxis(turn, frame.direction, angle);
        turn.TransformVector(up, up);
        up.w = 0.0f;
        // The plane through the eye across the direction: the target's distance from it.
        frame.distance = (frame.target.x - frame.eye.x) * frame.direction.x +
                         (frame.target.y - frame.eye.y) * frame.direction.y +
                         (frame.target.z - frame.eye.z) * frame.direction.z;
    }
    frame.up = up;
}

void CameraRay::Set(CameraLookAt& ray, const CameraLookAt& source)
{
    // Copied before the first write, because ray and source may be the same record.
    const Vec4 eye = source.eye;
    const Vec4 direction = source.direction;
    Vec4 toTarget;
    Vec4Sub(source.target, eye, toTarget);
    float distance = Vec3Dot(toTarget, direction);
    // A target behind the eye has a negative distance and also ends up 0.5 in front.
    if (distance < 0.5f)
        distance = 0.5f;
    ray.eye = eye;
    ray.direction = direction;
    ray.distance = distance;
    ray.target = {eye.x + direction.x * distance, eye.y + direction.y * distance, eye.z + direction.z * distance,
                  1.0f};
}

float CameraRay::Aim(const CameraLookAt& ray, const Vec4& centre, float radius)
{
    Vec4 toCentre;
    Vec4Sub(centre, ray.target, toCentre);
    const float distance = Vec3Length(toCentre);
    // Leaving here also keeps the division away from 0 and the asin argument below 1.
    if (distance <= radius)
        return 0.0f;
    const Vec4 unit = {toCentre.x / distance, toCentre.y / distance, toCentre.z / distance, 0.0f};
    const float sine = radius / distance;
    // With radius 1 at distance 2 the sphere covers 30 degrees to each side, so a centre 90
    // degrees off leaves 60, returned in radians.
    const float off = Vec3AngleBetween(ray.direction, unit) - float(std::asin(double(sine)));
    return off > 0.0f ? off : 0.0f;
}
