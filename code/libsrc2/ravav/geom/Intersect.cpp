/*
 * Solves for the parameters at which a line meets a triangle, box, sphere or capsule. Box and
 * capsule each have a core that works on the infinite line; the segment and ray versions run it
 * into a local pair and filter that by range, so the count is right even when the caller passes no
 * buffer. Only surface crossings are reported, so a segment wholly inside a box, sphere or capsule
 * yields 0. The quadratics rely on unit directions.
 */
#include "libsrc2/ravav/geom/Intersect.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

namespace {

// One slab side: denominator q, numerator n. False when the line lies wholly outside.
bool Clip(float q, float n, float& t0, float& t1)
{
    // The side keeps the t with q * t >= n. A positive q makes n / q a lower bound, a negative one
    // an upper bound; comparing products first means the division runs only when a bound really
    // moves.
    if (q > 0.0f) {
        if (n > q * t1)
            return false;
        if (n > q * t0)
            t0 = n / q;
        return true;
    }
    if (q < 0.0f) {
        if (n > q * t0)
            return false;
        if (n > q * t1)
            t1 = n / q;
        return true;
    }
    // Parallel to the side: every t satisfies it or none does, depending on n alone.
    return !(n > 0.0f);
}

// Keeps the parameters within [low, high], in order.
int KeepWithin(const float* candidates, int count, float low, float high, float* params)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (candidates[i] >= low && candidates[i] <= high) {
            if (params)
                params[kept] = candidates[i];
            ++kept;
        }
    return kept;
}

// Up to two crossings, recorded in the order found; the second ends the search sorted.
struct Crossings {
    float t[2];
    int count = 0;

    // true once two are recorded
    bool Record(float value)
    {
        // There is room for two values only, so a caller must stop recording once this returns
        // true.
        t[count++] = value;
        if (count < 2)
            return false;
        if (t[0] > t[1]) {
            const float swap = t[0];
            t[0] = t[1];
            t[1] = swap;
        }
        return true;
    }
};

} // namespace

bool RayHitTriangle(const GcCollSegment& line, const Triangle& triangle, float* t)
{
    const Vec3 e1 = Sub(triangle.v[1], triangle.v[0]);
    const Vec3 e2 = Sub(triangle.v[2], triangle.v[0]);
    const Vec3 n = Cross(e1, e2);
    const Vec3& dir = line.direction;
    // n is not normalised: its length is twice the triangle's area, so the threshold below depends
    // on size as well as angle.
    float g = Dot(dir, n);
    float sigma;
    if (g > 1e-4f) {
        sigma = 1.0f;
    } else if (g < -1e-4f) {
        sigma = -1.0f;
        g = -g;
    } else {
        return false;
    }
    // scaled barycentric coordinates, tested before the one division
    const Vec3 q = Sub(line.centre, triangle.v[0]);
    // b1 and b2 are the weights of v[1] and v[2] times g. Sigma folds both facings into one case,
    // so the point is inside when both are non-negative and their sum is at most g.
    const float b1 = sigma * Dot(dir, Cross(q, e2));
    if (b1 < 0.0f)
        return false;
    const float b2 = sigma * Dot(dir, Cross(e1, q));
    if (b2 < 0.0f || b1 + b2 > g)
        return false;
    if (t)
        *t = -sigma * Dot(q, n) / g;
    return true;
}

int ClipLineBox(const GcCollSegment& line, const OrientedBox& box, float* params)
{
    const Vec3 rel = Sub(line.centre, box.centre);
    const float start0 = -FLT_MAX, start1 = FLT_MAX;
    float t0 = start0, t1 = start1;
    for (int k = 0; k < 3; ++k) {
        const float p = Dot(box.Axis(k), rel);
        const float d = Dot(box.Axis(k), line.direction);
        const float e = box.halfExtents[k];
        // The two sides are p + t * d >= -e and p + t * d <= e. With p = -5, d = 1, e = 2 the
        // first raises t0 to 3 and the second lowers t1 to 7.
        if (!Clip(d, -p - e, t0, t1) || !Clip(-d, p - e, t0, t1))
            return 0;
    }
    // No side moved a bound, as with a zero direction inside the box, so there is no crossing to
    // report.
    if (t0 == start0 && t1 == start1)
        return 0;
    if (t0 >= t1) {
        if (params)
            params[0] = t0;
        return 1;
    }
    if (params) {
        params[0] = t0;
        params[1] = t1;
    }
    return 2;
}

int IntersectSegmentBox(const GcCollSegment& segment, const OrientedBox& box, float* params)
{
    float candidates[2];
    const int count = ClipLineBox(segment, box, candidates);
    return KeepWithin(candidates, count, -segment.halfLength, segment.halfLength, params);
}

int IntersectSegmentSphere(const GcCollSegment& segment, const Sphere& sphere, float* params)
{
    const Vec3 delta = Sub(segment.centre, sphere.centre);
    const float a1 = Dot(delta, segment.direction);
    // A quarter of the discriminant of t^2 + 2 a1 t + (delta^2 - r^2) = 0. For a centre 5 ahead
    // and radius 3, a1 = -5 and disc = 25 - 16 = 9, giving t = 2 and 8.
    const float disc = a1 * a1 - (Dot(delta, delta) - sphere.radius * sphere.radius);
    float candidates[2];
    int count;
    if (disc < 0.0f) {
        return 0;
    } else if (disc < 1e-4f) {
        candidates[0] = -a1;
        count = 1;
    } else {
        const float root = SqrtF(disc);
        candidates[0] = -a1 - root;
        candidates[1] = -a1 + root;
        count = 2;
    }
    return KeepWithin(candidates, count, -segment.halfLength, segment.halfLength, params);
}

int IntersectLineCapsule(const GcCollSegment& line, const Capsule& capsule, float* params)
{
    const float h = capsule.halfLength;
    const float radius = capsule.radius;
    const Vec3& w = capsule.direction;
    Vec3 u, v;
    MakeComplementBasis(u, v, w);
    // the line in the capsule's frame (u, v across the axis, w along it)
    const Vec3 rel = Sub(line.centre, capsule.centre);
    const float px = Dot(u, rel), py = Dot(v, rel), pz = Dot(w, rel);
    const float dz = Dot(w, line.direction);
    auto write = [params](const Crossings& c) {
        if (params)
            for (int i = 0; i < c.count; ++i)
                params[i] = c.t[i];
        return c.count;
    };

    Crossings found;
    // Close to parallel, a2 below would approach zero and the cylinder quadratic would lose its
    // divisor; past this test it stays above about 1e-4.
    if (Abs(dz) > 0.9999f) {
        // along the axis: through both end caps
        const float r = radius * radius - px * px - py * py;
        if (r < 0.0f)
            return 0;
        // Height of the cap surface above the capsule's centre at this distance from the axis.
        // Radius 1, h 2 and a line on the axis from pz = -10 with dz = 1 give z = 3 and t = 7 and
        // 13, already in order.
        const float z = SqrtF(r) + h;
        if (dz > 0.0f) {
            found.t[0] = -pz - z;
            found.t[1] = -pz + z;
        } else {
            found.t[0] = pz - z;
            found.t[1] = pz + z;
        }
        found.count = 2;
        return write(found);
    }

    const float dx = Dot(u, line.direction), dy = Dot(v, line.direction);
    // Across the axis the problem is a circle: a2 t^2 + 2 a1 t + a0 = 0.
    const float a0 = px * px + py * py - radius * radius;
    const float a1 = px * dx + py * dy;
    const float a2 = dx * dx + dy * dy;
    float disc = a1 * a1 - a0 * a2;
    if (disc < 0.0f)
        return 0; // misses the infinite cylinder

    if (disc > 1e-4f) {
        const float root = SqrtF(disc);
        // A root counts only where the line is level with the straight part; beyond it the surface
        // belongs to the end spheres tested next.
        for (const float t : {(-a1 - root) / a2, (-a1 + root) / a2})
            if (Abs(pz + t * dz) <= h && found.Record(t))
                return write(found);
    } else {
        // Nearly tangent: the two roots are merged into one, and a touch on the straight part is
        // the whole answer.
        const float t = -a1 / a2;
        if (Abs(pz + t * dz) <= h) {
            found.Record(t);
            return write(found);
        }
    }

    // the sphere at -h: t^2 + 2 a1' t + a0' = 0, the line's direction being unit
    const float lowA1 = a1 + dz * (pz + h);
    const float lowA0 = a0 + (pz + h) * (pz + h);
    disc = lowA1 * lowA1 - lowA0;
    if (disc > 1e-4f) {
        const float root = SqrtF(disc);
        // Only the half of the sphere beyond the end is capsule surface; the other half lies
        // inside the cylinder.
        for (const float t : {-lowA1 - root, -lowA1 + root})
            if (pz + t * dz < -h && found.Record(t))
                return write(found);
    } else if (Abs(disc) <= 1e-4f) {
        const float t = -lowA1;
        if (pz + t * dz <= -h && found.Record(t))
            return write(found);
    }

    // the sphere at +h
    const float highA1 = lowA1 - 2.0f * h * dz;
    const float highA0 = lowA0 - 4.0f * h * pz;
    disc = highA1 * highA1 - highA0;
    if (disc > 1e-4f) {
        const float root = SqrtF(disc);
        for (const float t : {-highA1 - root, -highA1 + root})
            if (pz + t * dz >= h && found.Record(t))
                return write(found);
    } else if (Abs(disc) <= 1e-4f) {
        const float t = -highA1;
        if (pz + t * dz >= h && found.Record(t))
            return write(found);
    }
    // At most one crossing has been recorded here, since a second returns at once.
    return write(found);
}

int IntersectSegmentCapsule(const GcCollSegment& segment, const Capsule& capsule, float* params)
{
    float candidates[2];
    const int count = IntersectLineCapsule(segment, capsule, candidates);
    return KeepWithin(candidates, count, -segment.halfLength, segment.halfLength, params);
}

int IntersectRayCapsule(const GcCollSegment& ray, const Capsule& capsule, float* params)
{
    float candidates[2];
    const int count = IntersectLineCapsule(ray, capsule, candidates);
    // The ray's half length plays no part. From an origin inside the capsule the entry is negative
    // and drops out, leaving the exit.
    return KeepWithin(candidates, count, 0.0f, INFINITY, params);
}
