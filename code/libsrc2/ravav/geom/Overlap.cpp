/*
 * Decides whether shapes overlap, contain one another or lie on one side of a plane, without
 * computing contact points. The box and triangle pairs, and the segment against a box, project
 * both shapes on candidate axes and stop at the first one that shows a gap; only when no axis does
 * is the answer true. The containment tests reduce a shape to its extreme points with the radius
 * as margin, which suffices because a box is convex. No state is kept, so the order of the axes
 * affects cost, not the result.
 */
#include "libsrc2/ravav/geom/Overlap.h"

#include <algorithm>

#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

namespace {

// Box pair on axis L: d is the centre offset, ra and rb the two projected radii.
bool SeparatedOn(const Vec3& d, const Vec3& l, float ra, float rb)
{
    // Strict, so touching projections do not separate, and a NaN axis compares false and separates
    // nothing.
    return Abs(Dot(d, l)) > ra + rb;
}

// Triangle a, b, c (relative to a box centre) against the box's projection [-r, r] on L.
bool TriangleSeparatedOn(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& l, float r)
{
    const float pa = Dot(a, l), pb = Dot(b, l), pc = Dot(c, l);
    // The coordinates are relative to the box centre, so the box's interval is symmetric about
    // zero and a single radius describes it.
    return std::max(std::max(pa, pb), pc) < -r || std::min(std::min(pa, pb), pc) > r;
}

void Project(const Triangle& t, const Vec3& l, float& low, float& high)
{
    const float p0 = Dot(t.v[0], l), p1 = Dot(t.v[1], l), p2 = Dot(t.v[2], l);
    low = std::min(std::min(p0, p1), p2);
    high = std::max(std::max(p0, p1), p2);
}

} // namespace

bool CrossAxisSkipped(const Vec3& a, const Vec3& b)
{
    // One close component is enough. (1, 0, 0) and (0, 1, 0) share z = 0 and are skipped although
    // perpendicular, so for two boxes both aligned with the world axes all nine cross axes drop
    // out and the face axes decide.
    return Abs(a.x - b.x) < 1e-4f || Abs(a.y - b.y) < 1e-4f || Abs(a.z - b.z) < 1e-4f;
}

bool OverlapBoxBox(const OrientedBox& a, const OrientedBox& b)
{
    const Vec3 d = Sub(b.centre, a.centre);
    // The six face axes come first: they need no cross product and no normalising.
    for (int i = 0; i < 3; ++i) {
        const Vec3 la = a.Axis(i);
        if (SeparatedOn(d, la, ProjectedRadius(a, la), ProjectedRadius(b, la)))
            return false;
        const Vec3 lb = b.Axis(i);
        if (SeparatedOn(d, lb, ProjectedRadius(a, lb), ProjectedRadius(b, lb)))
            return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (CrossAxisSkipped(a.Axis(i), b.Axis(j)))
                continue;
            const Vec3 l = Normalise(Cross(a.Axis(i), b.Axis(j)));
            if (SeparatedOn(d, l, ProjectedRadius(a, l), ProjectedRadius(b, l)))
                return false;
        }
    return true;
}

bool OverlapBoxAlignedBox(const OrientedBox& a, const AlignedBox& b)
{
    const Vec3 d = Sub(b.centre, a.centre);
    for (int i = 0; i < 3; ++i) {
        const Vec3 la = a.Axis(i);
        if (SeparatedOn(d, la, ProjectedRadius(a, la), ProjectedRadius(b, la)))
            return false;
        const Vec3 lb = WorldAxis(i);
        // On a world axis the aligned box's radius is simply its half extent i.
        if (SeparatedOn(d, lb, ProjectedRadius(a, lb), ProjectedRadius(b, lb)))
            return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (CrossAxisSkipped(a.Axis(i), WorldAxis(j)))
                continue;
            const Vec3 l = Normalise(Cross(a.Axis(i), WorldAxis(j)));
            if (SeparatedOn(d, l, ProjectedRadius(a, l), ProjectedRadius(b, l)))
                return false;
        }
    return true;
}

bool OverlapTriangleBox(const Triangle& triangle, const OrientedBox& box)
{
    const Vec3 a = Sub(triangle.v[0], box.centre);
    const Vec3 b = Sub(triangle.v[1], box.centre);
    const Vec3 c = Sub(triangle.v[2], box.centre);
    // The edges run head to tail around the triangle, so f[0] and f[1] share vertex b and can give
    // the normal below.
    const Vec3 f[3] = {Sub(b, a), Sub(c, b), Sub(a, c)};
    for (int i = 0; i < 3; ++i) {
        const Vec3 u = box.Axis(i);
        if (TriangleSeparatedOn(a, b, c, u, ProjectedRadius(box, u)))
            return false;
        for (int j = 0; j < 3; ++j) {
            if (CrossAxisSkipped(u, f[j]))
                continue;
            // Left unnormalised because the projections and the radius scale alike. If l is zero,
            // both sides are zero and the strict comparisons find no gap.
            const Vec3 l = Cross(u, f[j]);
            if (TriangleSeparatedOn(a, b, c, l, ProjectedRadius(box, l)))
                return false;
        }
    }
    const Vec3 n = Normalise(Cross(f[0], f[1]));
    // Distance of the box centre from the triangle's plane against the box's reach along n. A
    // degenerate triangle makes n NaN and this >= false; rewriting it as a negated < would turn
    // that answer into true.
    return ProjectedRadius(box, n) >= Abs(Dot(n, a));
}

bool OverlapTriangleAlignedBox(const Triangle& triangle, const AlignedBox& box)
{
    const Vec3 a = Sub(triangle.v[0], box.centre);
    const Vec3 b = Sub(triangle.v[1], box.centre);
    const Vec3 c = Sub(triangle.v[2], box.centre);
    const Vec3 f[3] = {Sub(b, a), Sub(c, b), Sub(a, c)};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) {
            if (CrossAxisSkipped(WorldAxis(k), f[j]))
                continue;
            const Vec3 l = Cross(WorldAxis(k), f[j]);
            if (TriangleSeparatedOn(a, b, c, l, ProjectedRadius(box, l)))
                return false;
        }
    for (int k = 0; k < 3; ++k) {
        // On world axis k a projection is just component k. Values 2, 3 and 4 against a half
        // extent of 1 are separated, since the smallest exceeds 1.
        const float pa = At(a, k), pb = At(b, k), pc = At(c, k);
        const float e = At(box.halfExtents, k);
        if (std::max(std::max(pa, pb), pc) < -e || std::min(std::min(pa, pb), pc) > e)
            return false;
    }
    const Vec3 n = Normalise(Cross(f[0], f[1]));
    // As in the oriented version, the form of this comparison rejects a zero normal.
    return ProjectedRadius(box, n) >= Abs(Dot(n, a));
}

bool SeparatedOnEdgeCross(const Triangle& t1, const Triangle& t2, const Vec3& u, const Vec3& v)
{
    if (CrossAxisSkipped(u, v))
        return false;
    const Vec3 l = Normalise(Cross(u, v));
    float low1, high1, low2, high2;
    // Both triangles are projected from the same world origin, so the intervals compare directly
    // and need no centre offset.
    Project(t1, l, low1, high1);
    Project(t2, l, low2, high2);
    return low1 > high2 || high1 < low2;
}

bool OverlapTriangleTriangle(const Triangle& t1, const Triangle& t2)
{
    // Two successive edges of one triangle cross to its normal, up to a sign that does not matter
    // to interval tests. That lets the edge-pair helper serve for the normals too.
    const Vec3 e[3] = {Sub(t1.v[1], t1.v[0]), Sub(t1.v[2], t1.v[1]), Sub(t1.v[0], t1.v[2])};
    const Vec3 f[3] = {Sub(t2.v[1], t2.v[0]), Sub(t2.v[2], t2.v[1]), Sub(t2.v[0], t2.v[2])};
    // the two triangles' own normals first, then the edge pairs
    if (SeparatedOnEdgeCross(t1, t2, e[1], e[0]) || SeparatedOnEdgeCross(t1, t2, f[1], f[0]))
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (SeparatedOnEdgeCross(t1, t2, e[i], f[j]))
                return false;
    return true;
}

bool TestSegmentBox(const GcCollSegment& segment, const OrientedBox& box)
{
    const Vec3 d = Sub(segment.centre, box.centre);
    for (int i = 0; i < 3; ++i) {
        const Vec3 u = box.Axis(i);
        // The segment's half width on u is its half length times the cosine to u, so it adds to
        // the box's half extent.
        if (Abs(Dot(d, u)) > box.halfExtents[i] + segment.halfLength * Abs(Dot(segment.direction, u)))
            return false;
    }
    const Vec3 span = Scale(segment.direction, segment.halfLength);
    for (int i = 0; i < 3; ++i) {
        const Vec3 l = Cross(span, box.Axis(i));
        // A segment parallel to this box axis gives a zero product; skipping it here keeps the
        // normalising below from dividing by zero.
        if (LengthSq(l) < 1e-5f)
            continue;
        const Vec3 n = Normalise(l);
        // the segment has no extent across n
        if (Abs(Dot(d, n)) > ProjectedRadius(box, n))
            return false;
    }
    return true;
}

bool OverlapSphereAlignedBox(const Sphere& sphere, const AlignedBox& box)
{
    // q is the point of the box nearest the sphere's centre, found by clamping each coordinate. A
    // centre inside the box is its own nearest point, at distance 0. For a box of half extent 1 at
    // the origin and a sphere of radius 2 at (3, 0, 0), q is (1, 0, 0) and 4 >= 4 counts as
    // touching.
    Vec3 q;
    q.x = std::max(box.centre.x - box.halfExtents.x, std::min(sphere.centre.x, box.centre.x + box.halfExtents.x));
    q.y = std::max(box.centre.y - box.halfExtents.y, std::min(sphere.centre.y, box.centre.y + box.halfExtents.y));
    q.z = std::max(box.centre.z - box.halfExtents.z, std::min(sphere.centre.z, box.centre.z + box.halfExtents.z));
    return sphere.radius * sphere.radius >= LengthSq(Sub(q, sphere.centre));
}

bool PointInsideWithMargin(const AlignedBox& box, const Vec3& p, float margin)
{
    // A half extent of 5 with an offset of 3 and margin 2 just passes; a margin above a half
    // extent fails wherever the point lies.
    for (int k = 0; k < 3; ++k)
        if (Abs(At(p, k) - At(box.centre, k)) + margin > At(box.halfExtents, k))
            return false;
    return true;
}

bool CapsuleInsideAlignedBox(const AlignedBox& box, const Capsule& capsule)
{
    // If the spheres at both ends are inside, so is everything between them.
    return PointInsideWithMargin(box, SegmentEnd(capsule, -1.0f), capsule.radius) &&
           PointInsideWithMargin(box, SegmentEnd(capsule, 1.0f), capsule.radius);
}

bool LozengeInsideAlignedBox(const AlignedBox& box, const Lozenge& lozenge)
{
    // The sign pairs give the four corners of the parallelogram; spheres of the lozenge's radius
    // around them bound the whole shape.
    static const float kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (const auto& sign : kSigns) {
        const Vec3 corner = AddScaled(AddScaled(lozenge.centre, lozenge.axisA, sign[0] * lozenge.halfLengthA),
                                      lozenge.axisB, sign[1] * lozenge.halfLengthB);
        if (!PointInsideWithMargin(box, corner, lozenge.radius))
            return false;
    }
    return true;
}

int ClassifyCapsuleByPlane(const Plane& plane, const Capsule& capsule)
{
    const float s1 = Dot(plane.normal, SegmentEnd(capsule, -1.0f));
    const float s2 = Dot(plane.normal, SegmentEnd(capsule, 1.0f));
    // The lower of the two ends decides "above" and the higher decides "below". The radius is
    // compared with plane distances directly, which needs the unit normal. With d = 0 and radius
    // 1, ends at 2 and 5 give 1, while ends at -0.5 and 5 give 0.
    if (plane.d - capsule.radius > std::max(s1, s2))
        return -1;
    if (std::min(s1, s2) > plane.d + capsule.radius)
        return 1;
    return 0;
}
