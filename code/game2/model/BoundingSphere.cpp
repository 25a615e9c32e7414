/*
 * Builds spheres around points, segments, triangles or two other spheres, and tests them against
 * points, lines and each other. Every setter adds the margin to the radius it stores, so the tests
 * use that radius as it is, except the XZ test, which adds the margin again for both spheres.
 * Tests compare squares and so need no root.
 */
#include "game2/model/BoundingSphere.h"

#include "game2/model/DebugLines.h"
#include "game2/model/Matrix44.h"

namespace {

Vec4 AsPoint(const Vec4& p)
{
    return {p.x, p.y, p.z, 1.0f};
}

float Max(float a, float b)
{
    return a > b ? a : b;
}

} // namespace

BoundingSphere& BoundingSphere::Set(const Vec4& c, float r)
{
    centre = AsPoint(c);
    radius = r + kBoundingSphereMargin;
    return *this;
}

void BoundingSphere::SetRadius(float r)
{
    radius = r + kBoundingSphereMargin;
}

void BoundingSphere::FromSegment(const Vec4& a, const Vec4& b)
{
    Vec4 mid;
    Vec4Add(a, b, mid);
    Vec4Scale(mid, 0.5f);
    centre = AsPoint(mid);
    // Measuring to a is enough, since b is equally far from the midpoint.
    radius = Vec3Dist(centre, a) + kBoundingSphereMargin;
}

void BoundingSphere::FromTriangle(const Vec4& a, const Vec4& b, const Vec4& c)
{
    Vec4 mean;
    Vec4Add(a, b, mean);
    Vec4Add(mean, c);
    Vec4Scale(mean, 0.33333334f);
    // The mean of the corners is not always the tightest centre, but the farthest corner sets the
    // radius, so all three lie inside.
    centre = AsPoint(mean);
    float farthest = Vec3DistSq(a, centre);
    const float fromB = Vec3DistSq(b, centre);
    const float fromC = Vec3DistSq(c, centre);
    if (fromB > farthest)
        farthest = fromB;
    if (fromC > farthest)
        farthest = fromC;
    radius = SqrtF(farthest) + kBoundingSphereMargin;
}

void BoundingSphere::Merge(const BoundingSphere& a, const BoundingSphere& b)
{
    Vec4 d;
    Vec4Sub(b.centre, a.centre, d);
    const float q = Vec3LengthSq(d);
    // Centres less than about 0.001 apart give no usable direction to divide out; the added 0.01
    // more than covers that gap.
    if (q < 9.999999e-7f) {
        const float r = Max(a.radius, b.radius);
        centre = AsPoint(a.centre);
        radius = r + 0.01f + kBoundingSphereMargin;
        return;
    }
    float g = 1.0f;
    if (q != 1.0f) {
        g = SqrtF(q);
        d = {d.x / g, d.y / g, d.z / g, d.w / g};
    }
    // How far each sphere reaches past the other's centre along the line between them.
    const float far = Max(b.radius, a.radius - g);
    const float near = Max(a.radius, b.radius - g);
    // For radius 1 at x = 0 and radius 2 at x = 4, near is 1 and far is 2, so the ends are -1 and
    // 6, the centre 2.5 and the radius 3.5 plus the margin.
    Vec4 lo;
    Vec4 hi;
    Vec4Scale(d, near, lo);
    Vec4Sub(a.centre, lo, lo);
    Vec4Scale(d, far, hi);
    Vec4Add(b.centre, hi, hi);
    Vec4 mid;
    Vec4Add(lo, hi, mid);
    Vec4Scale(mid, 0.5f);
    centre = AsPoint(mid);
    radius = Vec3Dist(centre, lo) + kBoundingSphereMargin;
}

bool BoundingSphere::Contains(const Vec4& p) const
{
    return radius * radius >= Vec3DistSq(p, centre);
}

bool BoundingSphere::Overlaps(const BoundingSphere& other, float* distanceSq) const
{
    const float d2 = Vec3DistSq(centre, other.centre);
    if (distanceSq)
        *distanceSq = d2;
    const float reach = radius + other.radius;
    return d2 <= reach * reach;
}

bool BoundingSphere::OverlapsXZ(const BoundingSphere& other) const
{
    const float dx = centre.x - other.centre.x;
    const float dz = centre.z - other.centre.z;
    const float reach = radius + kBoundingSphereMargin + other.radius + kBoundingSphereMargin;
    return reach * reach >= dx * dx + dz * dz;
}

bool BoundingSphere::IntersectsLine(const Vec4& p, const Vec4& d) const
{
    Vec4 m;
    Vec4Sub(p, centre, m);
    // d must have unit length, and the line runs both ways without end. For m = (3, 4, 0) and d =
    // (1, 0, 0), 25 - 9 leaves 16, so a radius of 4 touches.
    const float along = Vec3Dot(m, d);
    return radius * radius >= Vec3LengthSq(m) - along * along;
}

void BoundingSphere::DebugDraw(DebugLines& lines, const Vec4& colour) const
{
    Vec4 points[10];
    for (int i = 0; i < 7; ++i) {
        Matrix44 frame;
        // Seven steps make half a turn (7 x 0.44879895 is pi); an eighth circle would cover the
        // first again.
        Matrix44::MakeYawTranslation(frame, centre, float(i) * 0.44879895f);
        lines.DrawDebugCircle(points, frame, radius, colour, 10);
    }
}
