/*
 * Interpolates vectors, steps rotation keys and intersects rays with triangles. RotationKeyStep
 * passes its result on through the track, overwriting angles on each call; the other routines work
 * from their arguments alone.
 */
#include "game2/model/VectorRoutines.h"

#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"
#include "game2/model/GameQuaternion.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/geom/VecOps.h"

void Vec4Lerp(Vec4& out, const Vec4& a, float t, const Vec4& b)
{
    out.x = Lerp(a.x, b.x, t);
    out.y = Lerp(a.y, b.y, t);
    out.z = Lerp(a.z, b.z, t);
    out.w = Lerp(a.w, b.w, t);
}

void ClampedLerp4(Vec4& out, const Vec4& a, float t, const Vec4& b)
{
    if (t <= 0.0f)
        out = a;
    else if (t >= 1.0f)
        out = b;
    else
        Vec4Lerp(out, a, t, b);
}

void PointAtDistance(Vec4& out, const Vec4& p, const Matrix44& frame, const Vec4& fallback, float radius)
{
    const Vec4 c = frame.Row(3);
    const Vec4 d = {p.x - c.x, p.y - c.y, p.z - c.z, p.w - c.w};
    const float lengthSq = d.x * d.x + d.y * d.y + d.z * d.z;
    // Negated so that a NaN length takes the fallback as well.
    if (!(lengthSq > 0.0f)) {
        out = fallback;
        return;
    }
    const float s = radius / SqrtF(lengthSq);
    out = {c.x + d.x * s, c.y + d.y * s, c.z + d.z * s, c.w + d.w * s};
}

void RotationKeyStep(RotationTrack& track, float time)
{
    const float t = track.duration != 0.0f ? time / track.duration : 0.0f;
    const Quat q = QuatBlendShortArc(track.from, track.to, t);
    Mtx34 m;
    Mtx34FromQuaternion(&m, &q);
    const float sinY = -m.m[2][0];
    // AsinD must not see a value past 1, which rounding in the matrix could give, so the ends are
    // answered directly.
    float y;
    if (sinY >= 1.0f)
        y = 1.5707964f;
    else if (sinY <= -1.0f)
        y = -1.5707964f;
    else
        y = float(AsinD(double(sinY)));
    track.angles = {Atan2F(m.m[2][1], m.m[2][2]), y, Atan2F(m.m[1][0], m.m[0][0])};
}

bool RayTriangle(const Vec3& origin, const Vec3& through, const Vec3& a, const Vec3& b, const Vec3& c, Vec3* point,
                 Vec3* normal, bool oneSided)
{
    const Vec3 e1 = geom::Sub(b, a);
    const Vec3 e2 = geom::Sub(c, a);
    const Vec3 n = geom::Cross(e2, e1);
    // d points back towards the origin, so den is positive when the ray meets the face that n
    // points to.
    const Vec3 d = geom::Sub(origin, through);
    const float den = geom::Dot(n, d);
    if (oneSided && den <= 0.0f)
        return false;
    const Vec3 s = geom::Sub(origin, a);
    const float num = geom::Dot(n, s);
    if (oneSided && num < 0.0f)
        return false;
    const Vec3 k = geom::Cross(d, s);
    const float u = geom::Dot(e1, k);
    // u and v are still multiplied by den, which puts the division off until a hit is certain. For
    // a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and a ray from (0.25, 0.25, -1) through (0.25,
    // 0.25, 1), den = 2 and u = v = 0.5, a quarter each. A negative den rejects every u, so the
    // back face misses even when oneSided is false.
    if (u < 0.0f || u > den)
        return false;
    const float v = -geom::Dot(e2, k);
    if (v < 0.0f || u + v > den)
        return false;
    if (point != nullptr)
        *point = geom::AddScaled(origin, geom::Sub(through, origin), num / den);
    if (normal != nullptr)
        *normal = n;
    return true;
}

float Ceiling(float x)
{
    return float(CeilD(double(x)));
}
