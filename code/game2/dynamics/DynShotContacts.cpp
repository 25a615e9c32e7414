/*
 * Tests a shot's last step against a flat four-cornered target and, on a hit, writes the result
 * into the shot itself. The test narrows in stages: the plane crossing, the bounds of the step,
 * then the polygon. The shot is left untouched until all of them pass, so a false return changes
 * nothing in it. Two small helpers beside it check an index and draw a ray.
 */
#include "game2/dynamics/DynShotContacts.h"

#include <algorithm>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/enemy/BulletMotion.h"
#include "game2/enemy/EnemyEffectMakers.h"
#include "game2/model/VectorGeometry.h"

namespace {

Vec4 Point(const Vec3& v)
{
    return {v.x, v.y, v.z, 1.0f};
}

// Takes the two bounds in either order, since a step may run down an axis as well as up it.
bool Between(float v, float a, float b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

bool ShotHitsFlatTarget(BulletMotion& shot, const Vec3 (&corners)[4])
{
    const Vec4 from = Point(shot.previous);
    const Vec4 to = Point(shot.position);
    if (shot.finished != 0 || (from.x == to.x && from.y == to.y && from.z == to.z))
        return false;
    const Vec4 quad[4] = {Point(corners[0]), Point(corners[1]), Point(corners[2]), Point(corners[3])};
    const Vec4 edgeA = {quad[1].x - quad[0].x, quad[1].y - quad[0].y, quad[1].z - quad[0].z, 0.0f};
    const Vec4 edgeB = {quad[2].x - quad[0].x, quad[2].y - quad[0].y, quad[2].z - quad[0].z, 0.0f};
    Vec4 plane = Vec3Cross(edgeA, edgeB);
    // With this w, a point p lies on the plane when dot(plane, p) + w is 0.
    plane.w = -Vec3Dot(plane, quad[0]);
    Vec4 contact;
    if (!PlaneIntersectSegment(plane, contact, from, to))
        return false;
    if (!Between(contact.x, from.x, to.x) || !Between(contact.y, from.y, to.y) || !Between(contact.z, from.z, to.z))
        return false;
    const Vec4 normal = {plane.x, plane.y, plane.z, 0.0f};
    if (!IsInsideConvexPolygon(contact, 4, quad, normal))
        return false;
    const Vec3 at{contact.x, contact.y, contact.z};
    if (shot.trailHandle.IsValid()) {
        GunTrackMaker& trails = GetGunTrackMaker();
        trails.ShortenTo(shot.trail, at, shot.start);
        trails.FadeOut(shot.trail);
    }
    // Dropped even when the handle was no longer valid, so the shot keeps no pointer to a trail.
    shot.trail = nullptr;
    shot.trailHandle = TaskHandle();
    shot.hitPoint = at;
    shot.hit = 1;
    shot.hitKind = 1;
    const float dx = at.x - shot.start.x;
    const float dy = at.y - shot.start.y;
    const float dz = at.z - shot.start.z;
    // Kept squared: a contact 3, 4 and 0 away from the start gives 25, not 5.
    shot.hitDistance = dx * dx + dy * dy + dz * dz;
    return true;
}

bool InIndexRange(const DynIndexRange& range, int32_t index)
{
    return range.lower < 0 || (index >= range.lower && index <= range.upper);
}

void DrawDebugRay(const DynDebugRay& ray, const Vec4& colour, float)
{
    const Vec4 end = {ray.origin.x + ray.direction.x * ray.length, ray.origin.y + ray.direction.y * ray.length,
                      ray.origin.z + ray.direction.z * ray.length, 1.0f};
    DynDrawLine({ray.origin.x, ray.origin.y, ray.origin.z, 1.0f}, end, colour);
}
