/*
 * Answers angle, distance and intersection queries on plain vectors, spheres, boxes and triangles.
 * The ray and segment sphere tests share one entry-distance helper, and the segment-to-triangle
 * distance is assembled from the crossing, prism and segment-pair tests. Triangle routines read
 * the stored normal, so it must be filled before any of them runs, except for the ray test, which
 * fills it itself. Results go to output arguments, several of which may be null when only the yes
 * or no matters.
 */
#include "game2/model/GeometryRoutines.h"

#include <initializer_list>

#include "game2/model/GameUtility.h"
#include "game2/model/SineTable.h"
#include "game2/model/VectorGeometry.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace Geometry {

namespace {

// acos(k / c), or acos(-k / c) + pi on the far side; 0 when c is 0.
float AngleInPlane(float c, float k, bool farSide)
{
    // A vector with no part in the plane has no angle there, and the division would be 0 / 0. For
    // k = 3, c = 5 the near side gives 0.927 and the far side 2.214 + pi = 5.356, which is 2pi -
    // 0.927, so the two halves together cover a full turn.
    if (c == 0.0f)
        return 0.0f;
    const float ratio = k / c;
    return farSide ? AcosF(-ratio) + kPi : AcosF(ratio);
}

// The sphere test of RaySphere for a unit direction.
bool EntryDistance(const Vec3& start, const Vec3& direction, const Sphere& sphere, float& t)
{
    const Vec3 m = geom::Sub(start, sphere.centre);
    // With a unit direction the hit distances solve t^2 + 2bt + c = 0, b and c being the two
    // arguments; c is negative when the start lies inside. A start 5 before the centre of a sphere
    // of radius 2 gives b = -5, c = 21 and entry at t = 3.
    return RayEntersSphere(geom::Dot(direction, m), geom::LengthSq(m) - sphere.radius * sphere.radius, t);
}

// Squared distance from p to the triangle's plane.
float PlaneDistance2(const Vec3& p, const TriangleWithNormal& triangle)
{
    const float along = geom::Dot(geom::Sub(p, triangle.p[0]), triangle.normal);
    // The normal is not unit length, so the dot product is the distance times |n|, and dividing by
    // |n|^2 after squaring removes that factor without a root. With |n| = 4 and a point 3 above
    // the plane, 12 x 12 / 16 = 9.
    return along * along / geom::LengthSq(triangle.normal);
}

} // namespace

// out must not be v itself: out.x is stored before v.x is read for the other two angles.
void VectorToAngles(const Vec3& v, Vec3& out)
{
    out.x = AngleInPlane(SqrtF(v.y * v.y + v.z * v.z), v.z, v.y > 0.0f);
    out.y = AngleInPlane(SqrtF(v.x * v.x + v.z * v.z), v.z, v.x < 0.0f);
    out.z = AngleInPlane(SqrtF(v.x * v.x + v.y * v.y), v.y, v.x < 0.0f);
}

void RotateY(const Vec3& v, Vec3& out, float angle, bool exact)
{
    float c;
    float s;
    if (exact) {
        c = CosF(angle);
        s = SinF(angle);
    } else {
        const SineTable& table = GeometrySineTable();
        c = table.Cos(angle);
        s = table.Sin(angle);
    }
    // Both results are computed before either is stored, so out may be v. A quarter turn takes (0,
    // 0, 1) to x = 1, z = 0.
    const float x = v.x * c + v.z * s;
    const float z = v.z * c - v.x * s;
    out.x = x;
    out.z = z;
}

void Cross(const Vec3& a, const Vec3& b, Vec3& out)
{
    // The swapped operands are the contract: X and Y give -Z here.
    out = geom::Cross(b, a);
}

float Dot(const Vec3& a, const Vec3& b)
{
    return geom::Dot(a, b);
}

float Distance(const Vec3& a, const Vec3& b)
{
    return SqrtF(DistanceSquared(a, b));
}

float DistanceSquared(const Vec3& a, const Vec3& b)
{
    return geom::LengthSq(geom::Sub(a, b));
}

float HorizontalDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return SqrtF(dx * dx + dz * dz);
}

float Length(const Vec3& v)
{
    return SqrtF(geom::LengthSq(v));
}

void Scale(const Vec3& v, Vec3& out, float s)
{
    out = geom::Scale(v, s);
}

void Subtract(const Vec3& a, const Vec3& b, Vec3& out)
{
    // For a = (1, 0, 0) and b = (3, 0, 0) this gives (2, 0, 0), the step from a to b.
    out = geom::Sub(b, a);
}

void Add(const Vec3& a, const Vec3& b, Vec3& out)
{
    out = geom::Add(a, b);
}

void Normalize(Vec3& v)
{
    const float length = Length(v);
    v = {v.x / length, v.y / length, v.z / length};
}

// The corner order decides the facing: (0,0,0), (1,0,0), (0,1,0) gives (0, 0, 1), and swapping two
// corners reverses it. The length is twice the triangle's area, so readers of the normal must not
// take it for unit.
void TriangleNormal(TriangleWithNormal& triangle)
{
    triangle.normal =
        geom::Cross(geom::Sub(triangle.p[1], triangle.p[0]), geom::Sub(triangle.p[2], triangle.p[0]));
}

bool RaySphere(const Ray& ray, const Sphere& sphere, float* distance, Vec3* point)
{
    float t;
    if (!EntryDistance(ray.start, ray.direction, sphere, t))
        return false;
    if (distance)
        *distance = t;
    if (point)
        *point = geom::Add(ray.start, geom::Scale(ray.direction, t));
    return true;
}

bool SegmentSphere(const Segment& segment, const Sphere& sphere, Vec3* point)
{
    const Vec3 span = geom::Sub(segment.end, segment.start);
    const float length = Length(span);
    // A zero-length segment has no direction, and dividing by its length would give NaNs.
    if (length == 0.0f)
        return false;
    const Vec3 direction = {span.x / length, span.y / length, span.z / length};
    float t;
    if (!EntryDistance(segment.start, direction, sphere, t))
        return false;
    if (point)
        *point = geom::AddScaled(segment.start, direction, t);
    // The helper treats the direction as an endless ray, so the limit is applied here, after the
    // point is stored. A written point alone is therefore no sign of a hit. A segment starting
    // inside hits at its start with t = 0.
    return t <= length;
}

bool PointInTrianglePrism(const Vec3& point, const TriangleWithNormal& triangle)
{
    for (int i = 0; i < 3; ++i) {
        const Vec3 turn =
            geom::Cross(geom::Sub(triangle.p[i], point), geom::Sub(triangle.p[i == 2 ? 0 : i + 1], point));
        const float lengthSq = geom::LengthSq(turn);
        // On the edge's line the cross product vanishes and points nowhere, so it cannot point against
        // the normal either.
        if (lengthSq == 0.0f)
            continue;
        // The negated comparison also rejects a NaN, so a bad point counts as outside.
        if (!(geom::Dot(geom::Scale(turn, 1.0f / SqrtF(lengthSq)), triangle.normal) >= 0.0f))
            return false;
    }
    return true;
}

bool PointInBox(const Vec3& point, const Vec3& cornerA, const Vec3& cornerB)
{
    for (int k = 0; k < 3; ++k) {
        const float p = geom::At(point, k);
        const float a = geom::At(cornerA, k);
        const float b = geom::At(cornerB, k);
        // The corners are ordered separately on each axis, so they may be any two opposite corners
        // of the box.
        const bool inside = a <= b ? (p >= a && p <= b) : (p >= b && p <= a);
        if (!inside)
            return false;
    }
    return true;
}

bool RayTriangle(const Ray& ray, TriangleWithNormal& triangle, Vec3* point)
{
    TriangleNormal(triangle);
    // Cramer's rule on start + t d = p0 + u e1 + v e2, every term kept scaled by the determinant, which is
    // positive only for a ray meeting the front face.
    const Vec3& d = ray.direction;
    // The ray must run against the normal: a direction along it gives a negative value, and an
    // edge-on ray gives 0.
    const float det = -geom::Dot(d, triangle.normal);
    if (!(det > 0.0f))
        return false;
    const Vec3 e1 = geom::Sub(triangle.p[1], triangle.p[0]);
    const Vec3 e2 = geom::Sub(triangle.p[2], triangle.p[0]);
    const Vec3 s = geom::Sub(ray.start, triangle.p[0]);
    const float u = geom::Dot(s, geom::Cross(d, e2));
    if (!(u >= 0.0f))
        return false;
    const float v = geom::Dot(e1, geom::Cross(d, s));
    // Because u and v are still scaled by det, their sum is compared with det instead of 1, and
    // the only division is left to the hit point.
    if (!(v >= 0.0f) || !(u + v <= det))
        return false;
    if (point)
        *point = geom::AddScaled(ray.start, d, geom::Dot(s, triangle.normal) / det);
    return true;
}

bool SegmentTriangle(const Segment& segment, const TriangleWithNormal& triangle, Vec3* point)
{
    const Vec3 d = geom::Sub(segment.end, segment.start);
    // t is the fraction of the segment at which the plane is reached. An end 2 above and an end 6
    // below the plane give t = 2 / 8 = 0.25. The length of the normal cancels out.
    const float t = -geom::Dot(geom::Sub(segment.start, triangle.p[0]), triangle.normal) /
                    geom::Dot(d, triangle.normal);
    // Parallel to the plane, t is infinite or NaN and the point fails the box test.
    const Vec3 q = geom::AddScaled(segment.start, d, t);
    // The box test stands in for 0 <= t <= 1, since a point of the line lies between the ends when
    // each of its coordinates does.
    if (!PointInBox(q, segment.start, segment.end) || !PointInTrianglePrism(q, triangle))
        return false;
    if (point)
        *point = q;
    return true;
}

bool SpheresOverlap(const Sphere& a, const Sphere& b)
{
    // Spheres that just touch do not overlap: radii 1 and 2 at distance 3 give false.
    return a.radius + b.radius > Distance(a.centre, b.centre);
}

float SegmentSegmentDistance2(const Segment& a, const Segment& b)
{
    constexpr float kPointLengthSq = 1e-7f;
    const Vec3 d1 = geom::Sub(a.end, a.start);
    const Vec3 d2 = geom::Sub(b.end, b.start);
    float s;
    float t;
    // The two flags mark spans too short to have a usable direction. s and t come back as
    // fractions of each span, which the next step turns into the two closest points.
    ClosestSpanParameters(d1, d2, geom::Sub(a.start, b.start), geom::LengthSq(d1) < kPointLengthSq,
                          geom::LengthSq(d2) < kPointLengthSq, s, t);
    return geom::LengthSq(geom::Sub(geom::AddScaled(a.start, d1, s), geom::AddScaled(b.start, d2, t)));
}

float SegmentTriangleDistance2(const Segment& segment, const TriangleWithNormal& triangle)
{
    if (SegmentTriangle(segment, triangle, nullptr))
        return 0.0f;
    // Without a crossing, the closest approach involves either an edge of the triangle or an end
    // of the segment over its face, so these candidates are enough. A segment lying in the plane
    // is missed by the crossing test, yet an end inside the triangle still brings the result to 0
    // through its plane distance.
    float best = SegmentSegmentDistance2(segment, {triangle.p[0], triangle.p[1]});
    LowerTo(best, SegmentSegmentDistance2(segment, {triangle.p[1], triangle.p[2]}));
    LowerTo(best, SegmentSegmentDistance2(segment, {triangle.p[2], triangle.p[0]}));
    for (const Vec3& end : {segment.start, segment.end})
        if (PointInTrianglePrism(end, triangle))
            LowerTo(best, PlaneDistance2(end, triangle));
    return best;
}

Vec3 OffsetAlongPlaneNormal(const Vec3& point, const Plane& plane, Vec3* out)
{
    const Vec3 result = geom::AddScaled(point, plane.normal, geom::Dot(plane.normal, point) - plane.d);
    if (out)
        *out = result;
    return result;
}

} // namespace Geometry
