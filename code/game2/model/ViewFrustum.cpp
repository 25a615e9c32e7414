/*
 * Keeps one shared set of six planes and tests boxes and spheres against whichever set the caller
 * passes. Build works the planes out in camera space from the half angles, then carries them into
 * the world with the camera's rows. BuildFromRenderCamera makes those rows from the render state's
 * eye, target and up, and fills the shared set. The tests only read, so with Current() they see
 * the last build, or planes that reject nothing after a Reset.
 */
#include "game2/model/ViewFrustum.h"

#include <cmath>

#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace ViewFrustum {
namespace {

// A zero normal with d = 1 puts every point at distance 1 and gives a box the reach 0, so neither
// test can reject anything.
FrustumPlane g_planes[kPlanes] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                                  {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};

float Distance(const FrustumPlane& p, const Vec3& v)
{
    return p.a * v.x + p.b * v.y + p.c * v.z + p.d;
}

float AbsDot(const FrustumPlane& p, const Vec3& v)
{
    return std::fabs(p.a * v.x + p.b * v.y + p.c * v.z);
}

Vec3 Normalised(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back unchanged instead of being divided by 0, as when the eye and the
    // target coincide.
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

} // namespace

FrustumPlane* Current()
{
    return g_planes;
}

void Reset()
{
    for (FrustumPlane& plane : g_planes)
        plane = {0.0f, 0.0f, 0.0f, 1.0f};
}

void Build(FrustumPlane planes[kPlanes], float fieldOfView, float aspect, const Matrix44& camera, float nearZ,
           float farZ)
{
    const float fv = fieldOfView / 2.0f;
    // The aspect scales the tangent, not the angle: with a vertical field of 90 degrees and an
    // aspect of 4/3, fh is atan(1.333), about 53 degrees rather than 60.
    const float fh = std::atan(aspect * std::tan(fv));
    // The side planes pass through the eye, so their d is 0, and cos and sin keep the normals at
    // unit length. For the same view the left plane is (0.6, 0, 0.8, 0), and the edge point x =
    // -4/3, z = 1 gives 0.
    const float ch = std::cos(fh), sh = std::sin(fh);
    const float cv = std::cos(fv), sv = std::sin(fv);
    // Camera space: x right, y up, z along the view.
    const FrustumPlane local[kPlanes] = {
        {0.0f, 0.0f, 1.0f, -nearZ}, {0.0f, 0.0f, -1.0f, farZ}, {ch, 0.0f, sh, 0.0f},
        {-ch, 0.0f, sh, 0.0f},      {0.0f, -cv, sv, 0.0f},     {0.0f, cv, sv, 0.0f},
    };
    const float(*m)[4] = camera.m;
    const Vec3 eye = {m[3][0], m[3][1], m[3][2]};
    for (int i = 0; i < kPlanes; ++i) {
        const FrustumPlane& p = local[i];
        const Vec3 n = {p.a * m[0][0] + p.b * m[1][0] + p.c * m[2][0], p.a * m[0][1] + p.b * m[1][1] + p.c * m[2][1],
                        p.a * m[0][2] + p.b * m[1][2] + p.c * m[2][2]};
        // Moving the plane to the eye takes n . eye off d: near 1, eye at z = 10 and a view along
        // +z give d = -11, so points from z = 11 on pass. Normals stay unit only while the camera
        // rows are orthonormal.
        planes[i] = {n.x, n.y, n.z, p.d - (n.x * eye.x + n.y * eye.y + n.z * eye.z)};
    }
}

void BuildFromRenderCamera()
{
    const Vec3& eye = GcRender.cameraEye;
    const Vec3 view = Normalised({GcRender.cameraTarget.x - eye.x, GcRender.cameraTarget.y - eye.y,
                                  GcRender.cameraTarget.z - eye.z});
    const Vec3& up = GcRender.cameraUp;
    // The frustum is symmetric, so which way the side axis points does not matter.
    const Vec3 side = Normalised({up.y * view.z - up.z * view.y, up.z * view.x - up.x * view.z,
                                  up.x * view.y - up.y * view.x});
    const Vec3 trueUp = {view.y * side.z - view.z * side.y, view.z * side.x - view.x * side.z,
                         view.x * side.y - view.y * side.x};
    const Matrix44 camera = {side.x, side.y, side.z, 0.0f,  trueUp.x, trueUp.y, trueUp.z, 0.0f,
                             view.x, view.y, view.z, 0.0f,  eye.x,    eye.y,    eye.z,    1.0f};
    constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
    Build(g_planes, GcRender.fieldOfView * kRadiansPerDegree, GcGetAspect(), camera, GcRender.nearZ, GcRender.farZ);
}

bool BoxOutside(const FrustumPlane planes[kPlanes], const OrientedBounds& box)
{
    for (int i = 0; i < kPlanes; ++i) {
        const FrustumPlane& p = planes[i];
        // The box's reach along the normal: half axes of 2, 3 and 1 along x, y and z against (0.6,
        // 0, 0.8) give r = 1.2 + 0 + 0.8 = 2.
        const float r = AbsDot(p, box.axes[0]) + AbsDot(p, box.axes[1]) + AbsDot(p, box.axes[2]);
        if (Distance(p, box.centre) < -r)
            return true;
    }
    // False means only that no single plane rejects the box; one near a corner of the frustum can
    // still be out of view.
    return false;
}

bool SphereOutside(const FrustumPlane planes[kPlanes], const Vec3& centre, float radius)
{
    for (int i = 0; i < kPlanes; ++i)
        if (Distance(planes[i], centre) < -radius)
            return true;
    return false;
}

} // namespace ViewFrustum
