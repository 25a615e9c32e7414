/*
 * Projects, reflects and combines vectors and tests points, segments and polygons against planes
 * and spheres, keeping no state between calls. The projection, the component removal and the
 * reflection share one step, subtracting a multiple of the normal from the input.
 * RaySphereIntersect turns a segment into a unit direction and leaves the quadratic to
 * RayEntersSphere, then adds the limit at the segment's end. Normals are used as they come, so a
 * caller must pass unit ones.
 */
#include "game2/model/VectorGeometry.h"

#include "engine/core/MathWrappers.h"

namespace {

// a - n k, all four components.
Vec4 SubtractScaled(const Vec4& a, const Vec4& n, float k)
{
    return {a.x - n.x * k, a.y - n.y * k, a.z - n.z * k, a.w - n.w * k};
}

} // namespace

void ProjectPointOntoPlane(Vec4& out, const Vec4& p, const Vec4& q, const Vec4& n)
{
    Vec4 offset;
    Vec4Sub(p, q, offset);
    out = SubtractScaled(p, n, Vec3Dot(offset, n));
}

void RemoveComponent(Vec4& out, const Vec4& v, const Vec4& n)
{
    out = SubtractScaled(v, n, Vec3Dot(v, n));
}

void Reflect(Vec4& out, const Vec4& v, const Vec4& n)
{
    out = SubtractScaled(v, n, 2.0f * Vec3Dot(v, n));
}

bool IsOpposed(const Vec4& a, const Vec4& b)
{
    return Vec3Dot(a, b) < 0.0f;
}

void TriangleNormal(Vec4& out, const Vec4& p0, const Vec4& p1, const Vec4& p2)
{
    Vec4 e1;
    Vec4 e2;
    Vec4Sub(p1, p0, e1);
    Vec4Sub(p2, p0, e2);
    Vec3Cross(e1, e2, out);
}

void CombineAxes(Vec4& out, const Vec4& v, const Vec4& a, const Vec4& b, const Vec4& c)
{
    out = {v.x * a.x + v.y * b.x + v.z * c.x, v.x * a.y + v.y * b.y + v.z * c.y, v.x * a.z + v.y * b.z + v.z * c.z,
           v.x * a.w + v.y * b.w + v.z * c.w};
}

float PointPlaneDistance(const Vec4& q, const Vec4& p, const Vec4& n)
{
    Vec4 offset;
    Vec4Sub(p, q, offset);
    return Vec3Dot(offset, n);
}

bool PlaneContainsPoint(const Vec4& plane, float tolerance, const Vec4& p)
{
    return AbsF(Vec3Dot(plane, p) + plane.w) <= tolerance;
}

bool PlaneIntersectSegment(const Vec4& plane, Vec4& out, const Vec4& p, const Vec4& q)
{
    const float sp = Vec3Dot(plane, p);
    const float sq = Vec3Dot(plane, q);
    // Both tests are negated so that a NaN distance also ends in false.
    if (!((sp + plane.w) * (sq + plane.w) <= 0.0f) || !(AbsF(sp - sq) > 0.0009999999f))
        return false;
    // t runs from q towards p. With signed distances 3 at p and -1 at q it is 1 / 4, a quarter of
    // the way from q.
    const float t = -(sq + plane.w) / (sp - sq);
    if (!(t >= 0.0f && t <= 1.0f))
        return false;
    Vec4 span;
    Vec4Sub(p, q, span);
    out = {q.x + span.x * t, q.y + span.y * t, q.z + span.z * t, q.w + span.w * t};
    return true;
}

bool IsInsideConvexPolygon(const Vec4& p, int32_t count, const Vec4* vertices, const Vec4& n)
{
    float sign = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const Vec4& from = vertices[i];
        // The last vertex joins back to the first, so the list must not repeat it.
        const Vec4& to = vertices[i + 1 < count ? i + 1 : 0];
        Vec4 toPoint;
        Vec4 edge;
        Vec4Sub(p, from, toPoint);
        Vec4Sub(to, from, edge);
        const float e = Vec3Dot(Vec3Cross(toPoint, edge), n);
        if (e == 0.0f)
            continue;
        if (sign == 0.0f)
            sign = e;
        else if ((e < 0.0f) != (sign < 0.0f))
            return false;
    }
    return true;
}

bool RayEntersSphere(float b, float c, float& t)
{
    if (c > 0.0f && b > 0.0f)
        return false;
    const float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    // The nearer root. A start 5 in front of the centre of a sphere of radius 3 has b = -5 and c =
    // 16, so disc = 9 and t = 2.
    t = -b - SqrtF(disc);
    if (t < 0.0f)
        t = 0.0f;
    return true;
}

bool RaySphereIntersect(const Vec4& start, const Vec4& end, float radius, const Vec4& centre, Vec4* hit)
{
    const float length = Vec3Dist(end, start);
    if (length == 0.0f)
        return false;
    Vec4 u;
    Vec4Sub(end, start, u);
    // Dividing by the length makes t a distance, which the final comparison with length relies on.
    Vec3Divide(u, length, u);
    Vec4 m;
    Vec4Sub(start, centre, m);
    float t;
    if (!RayEntersSphere(Vec3Dot(m, u), Vec3LengthSq(m) - radius * radius, t))
        return false;
    if (hit) {
        hit->x = start.x + u.x * t;
        hit->y = start.y + u.y * t;
        hit->z = start.z + u.z * t;
    }
    return t <= length;
}
