#pragma once
// The view frustum of the tick: six planes (a, b, c, d) with unit normals pointing into the visible space;
// a point p is inside a plane when a p.x + b p.y + c p.z + d >= 0. The game step builds it once per tick
// from the camera; the model drawing tests node bounds against it. Main thread only.
#include "console/mtx/MtxTypes.h"
#include "game2/model/Matrix44.h"

struct FrustumPlane {
    float a, b, c, d;
};

// A box by its centre and three half-axis vectors (its axes scaled by its half extents).
struct OrientedBounds {
    Vec3 centre;
    Vec3 axes[3];
};

namespace ViewFrustum {

constexpr int kPlanes = 6;

// The tick's planes.
FrustumPlane* Current();
// Every plane passes every point, so nothing is culled until the first build.
void Reset();
// The planes of a symmetric perspective view: vertical field of view in radians, width over height, and
// the camera's frame (game matrix rows: right, up, view direction, eye) taking camera space into the
// world. Order: near, far, left, right, top, bottom.
void Build(FrustumPlane planes[kPlanes], float fieldOfView, float aspect, const Matrix44& camera, float nearZ,
           float farZ);
// Build of Current() from the render layer's camera and perspective.
void BuildFromRenderCamera();
// True when the box or sphere lies entirely on the outer side of one plane; touching counts as inside.
bool BoxOutside(const FrustumPlane planes[kPlanes], const OrientedBounds& box);
bool SphereOutside(const FrustumPlane planes[kPlanes], const Vec3& centre, float radius);

} // namespace ViewFrustum
