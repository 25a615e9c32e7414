/*
 * Keeps a view's eye, target, direction, angles and basis in step. Set derives everything from two
 * points, while SetAngles moves the eye around a fixed target and leaves up and basis as they
 * were; UpdateBasis then rebuilds the basis from up and direction.
 */
#include "game2/camera/CameraLookAt.h"

CameraLookAt CameraLookAt::MakeDefault()
{
    CameraLookAt view = {};
    view.Set(kVec4Origin, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, -1.0f, 0.0f, 0.0f});
    view.fov = 0.7853982f;
    view.aspect = 1.0f;
    return view;
}

void CameraLookAt::Set(const Vec4& eyePoint, const Vec4& targetPoint, const Vec4& upHint)
{
    const Vec4 d = {targetPoint.x - eyePoint.x, targetPoint.y - eyePoint.y, targetPoint.z - eyePoint.z, 0.0f};
    distance = Vec3Length(d);
    eye = eyePoint;
    target = targetPoint;
    // The two points must differ, because their distance is the divisor.
    direction = {d.x / distance, d.y / distance, d.z / distance, 0.0f};
    eye.w = 1.0f;
    target.w = 1.0f;
    up.w = 0.0f;
    Matrix44::FromDirection(basis, direction, upHint, eye);
    up = basis.Row(1);
    Vec4 angles;
    Matrix44::GetAngles(angles, basis);
    yaw = angles.x;
    pitch = angles.y;
    roll = angles.z;
}

void CameraLookAt::UpdateBasis()
{
    eye.w = 1.0f;
    target.w = 1.0f;
    direction.w = 0.0f;
    up.w = 0.0f;
    // The cross product is not normalised, so up and direction must be perpendicular unit vectors:
    // (0, -1, 0) and (0, 0, 1) give (-1, 0, 0).
    const Vec4 right = Vec3Cross(up, direction);
    basis.SetRows(right, up, direction, eye);
}

void OrbitCamera::SetAngles(CameraLookAt& view, float yaw, float pitch)
{
    view.yaw = yaw;
    view.pitch = pitch;
    Matrix44 turned;
    Matrix44::RotateXYZ(turned, {yaw, pitch, 0.0f, 0.0f}, kMatrix44Identity);
    view.direction = turned.Row(2);
    const float d = view.distance;
    view.eye = {view.target.x - view.direction.x * d, view.target.y - view.direction.y * d,
                view.target.z - view.direction.z * d, view.target.w - view.direction.w * d};
}

void CameraView::RotateToWorld(const CameraLookAt& view, Vec4& out, const Vec4& v)
{
    // Row 3, the eye, is left out, so only the rotation applies: (0, 0, 1) becomes the view's
    // direction wherever the eye is.
    const Vec4 r0 = view.basis.Row(0), r1 = view.basis.Row(1), r2 = view.basis.Row(2);
    out = {v.x * r0.x + v.y * r1.x + v.z * r2.x, v.x * r0.y + v.y * r1.y + v.z * r2.y,
           v.x * r0.z + v.y * r1.z + v.z * r2.z, v.x * r0.w + v.y * r1.w + v.z * r2.w};
}
