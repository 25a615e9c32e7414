// The player camera's collision step: the eye kept out of walls and the followed point kept in sight.
#include <cmath>

#include "game2/camera/FollowCamera.h"
#include "game2/camera/FollowCameraQueries.h"
#include "game2/model/Matrix44.h"
#include "game2/model/VectorGeometry.h"
#include "game2/model/ViewRoutines.h"

namespace {

constexpr float kWallRadius = 4.0f;
constexpr float kPullSeconds = 1.5f;

Vec4 Sub(const Vec4& a, const Vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
}

Vec4 Along(const Vec4& p, const Vec4& v, float s)
{
    return {p.x + v.x * s, p.y + v.y * s, p.z + v.z * s, 1.0f};
}

Vec4 Midpoint(const Vec4& a, const Vec4& b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f};
}

// The eye at point with the direction kept: the target goes back onto the line of sight at the eye's
// projected distance to it, at least 0.5.
void MoveEye(CameraLookAt& view, const Vec4& point)
{
    view.eye = {point.x, point.y, point.z, 1.0f};
    CameraRay::Set(view, view);
}

// The unit direction of v, or zero when v is shorter than 0.001.
Vec4 Unit(const Vec4& v)
{
    const float length = Vec3Length(v);
    return length < 0.001f ? kVec4Zero : Vec4{v.x / length, v.y / length, v.z / length, 0.0f};
}

// A probe that leaves a point where a wall was just hit starts this far off the point, so that it does not
// find the wall it starts on again.
constexpr float kSurfaceGap = 0.01f;

bool ProbeFromHit(Vec4* out, const Vec4& hit, const Vec4& to)
{
    return CameraSegmentHit(out, nullptr, Along(hit, Unit(Sub(to, hit)), kSurfaceGap), to);
}

} // namespace

void FollowCamera::PlaceEye(const Vec4& candidate)
{
    MoveEye(view, candidate);
    framing.SetFromWorld(view.target, followPoint.point);
    distance.SetValue(view.distance);
}

bool FollowCamera::PushFromWall(const Vec4& from, float radius)
{
    const Vec4 d = Unit(Sub(from, view.eye));
    const Vec4 behind = Along(view.eye, d, -radius);
    Vec4 hit;
    if (!CameraSegmentHit(&hit, nullptr, from, behind))
        return false;
    PlaceEye(Along(hit, d, radius));
    return true;
}

void FollowCamera::Collide(const CameraLookAt& prev, float dt)
{
    const Vec4 anchor = target.anchor;
    if (mode == kFollowSnap) {
        PushFromWall(anchor, kWallRadius);
        target.KeepSight(*this, prev, kWallRadius, mode, dt);
        return;
    }
    Vec4 hit, normal;
    if (CameraSegmentHit(&hit, &normal, prev.eye, view.eye)) {
        const Vec4 plane = {normal.x, normal.y, normal.z, -Vec3Dot(normal, hit)};
        if (Vec3Dot(normal, anchor) + plane.w < 0.0f) {
            // The followed point lies behind the wall the eye ran into: push out toward it.
            PushFromWall(anchor, kWallRadius);
        } else {
            const Vec4 v = Unit(Sub(view.target, anchor));
            const Vec4 reach = Along(view.target, v, 4.5f);
            Vec4 q = view.target;
            Vec4 crossing;
            if (Vec3Dot(normal, reach) + plane.w < 0.0f && PlaneIntersectSegment(plane, crossing, anchor, reach))
                q = Along(crossing, v, -4.5f);
            Vec4 e = prev.eye;
            if (PlaneIntersectSegment(plane, crossing, q, view.eye))
                e = Along(crossing, Unit(Sub(q, view.eye)), kWallRadius);
            Vec4 beyond;
            PlaceEye(ProbeFromHit(&beyond, hit, e) ? Midpoint(hit, beyond) : e);
        }
    } else {
        const Vec4 back = Along(view.eye, view.direction, -kWallRadius);
        Vec4 behind;
        if (CameraSegmentHit(&behind, nullptr, view.eye, back)) {
            const Vec4 ahead = Along(behind, view.direction, kWallRadius);
            Vec4 other;
            PlaceEye(ProbeFromHit(&other, behind, ahead) ? Midpoint(behind, other) : ahead);
        }
    }
    target.KeepSight(*this, prev, kWallRadius, mode, dt);
}

void CameraTarget::KeepSight(FollowCamera& camera, const CameraLookAt& prev, float radius, int32_t mode, float dt)
{
    CameraLookAt& view = camera.view;
    Vec4 hit;
    if (!CameraSegmentHit(&hit, nullptr, anchor, view.eye)) {
        sightClear = 1;
        pullTimer = 0.0f;
        return;
    }
    if (sightClear == 1 && mode == kFollowFollow) {
        // The sight was clear this frame until the modes moved the eye: put the eye where the line toward
        // the old eye leaves the wall at the camera distance.
        const double ux = double(prev.eye.x) - hit.x, uy = double(prev.eye.y) - hit.y, uz = double(prev.eye.z) - hit.z;
        const double ul = std::sqrt(ux * ux + uy * uy + uz * uz);
        if (ul > 0.0) {
            const double u[3] = {ux / ul, uy / ul, uz / ul};
            const double m[3] = {double(hit.x) - view.target.x, double(hit.y) - view.target.y,
                                 double(hit.z) - view.target.z};
            const double b = m[0] * u[0] + m[1] * u[1] + m[2] * u[2];
            const double c = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] - double(view.distance) * view.distance;
            const double disc = b * b - c;
            const double t = disc >= 0.0 ? -b + std::sqrt(disc) : -1.0;
            if (t > 0.0) {
                const Vec4 dir = {float(u[0]), float(u[1]), float(u[2]), 0.0f};
                Vec4 eye = {float(hit.x + u[0] * t), float(hit.y + u[1] * t), float(hit.z + u[2] * t), 1.0f};
                // Keep radius units of clearance along the line both ways.
                Vec4 front, back;
                const bool frontHit = CameraSegmentHit(&front, nullptr, eye, Along(eye, dir, radius));
                const bool backHit = CameraSegmentHit(&back, nullptr, eye, Along(eye, dir, -radius));
                if (frontHit && backHit)
                    eye = Midpoint(front, back);
                else if (frontHit)
                    eye = Along(front, dir, -radius);
                else if (backHit)
                    eye = Along(back, dir, radius);
                const Vec4 toTarget = Sub(view.target, eye);
                const float d = Vec3Length(toTarget);
                if (d > 0.0f) {
                    view.eye = eye;
                    view.distance = d;
                    view.direction = {toTarget.x / d, toTarget.y / d, toTarget.z / d, 0.0f};
                    Vec4 euler;
                    DirectionToEuler(euler, view.direction);
                    view.yaw = euler.x;
                    view.pitch = euler.y;
                    camera.distance.Shift(d);
                    pullTimer = 0.0f;
                    return;
                }
            }
        }
    }
    if (sightClear == 1) {
        sightClear = 0;
        turnRequest = 0;
    }
    if (mode == kFollowFollow && turnRequest != 0) {
        pullTimer = 0.0f;
        return;
    }
    pullTimer += dt;
    const float r = std::fmin(std::fmax(pullTimer / kPullSeconds, 0.0f), 1.0f);
    const Vec4 g = Along(hit, Unit(Sub(hit, view.eye)), radius);
    if (r < 1.0f) {
        const Vec4 candidate = {view.eye.x + (g.x - view.eye.x) * r, view.eye.y + (g.y - view.eye.y) * r,
                                view.eye.z + (g.z - view.eye.z) * r, 1.0f};
        if (!CameraSegmentHit(nullptr, nullptr, anchor, candidate)) {
            MoveEye(view, candidate);
            camera.framing.SetFromWorld(view.target, camera.followPoint.point);
            camera.distance.Shift(view.distance);
            return;
        }
    }
    MoveEye(view, g);
    camera.framing.SetFromWorld(view.target, camera.followPoint.point);
    camera.distance.SetValue(view.distance);
    sightClear = 1;
    pullTimer = 0.0f;
}
