/*
 * Measures angles between directions and turns angles back into directions. Yaw is 0 along +Z and
 * positive toward +X, and YawToDirection is the base of the other forward builders. Some functions
 * normalise their input while others take the arc cosine or sine of a component directly and need
 * unit vectors, so check which kind is called before passing raw differences.
 */
#include "game2/model/VectorAngles.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "game2/system/util/GameMatrix.h"
#include "game2/system/util/GameRandom.h"

float Vec3AngleBetween(const Vec4& a, const Vec4& b)
{
    if (Vec3IsZero(a) || Vec3IsZero(b))
        return 0.0f;
    return SafeAcos(Vec3Dot(Vec3Normalized(a), Vec3Normalized(b)));
}

// The inputs are not normalised here and must be unit vectors. The sign is negative when a x b
// points against the axis.
float SignedAngleBetween(const Vec4& a, const Vec4& b, const Vec4& axis)
{
    const float angle = SafeAcos(Vec3Dot(a, b));
    return Vec3Dot(Vec3Cross(a, b), axis) < 0.0f ? -angle : angle;
}

float AngleAndAxisBetween(Vec4* axis, const Vec4& a, const Vec4& b)
{
    const Vec4 cross = Vec3Cross(a, b);
    Vec4 normal = cross;
    // For parallel or opposite vectors the cross product gives no usable axis, so one at right
    // angles to a is made instead. X replaces Z as helper when a itself lies near Z, where that
    // product would vanish too.
    if (std::fabs(normal.x) <= 0.001f && std::fabs(normal.y) <= 0.001f && std::fabs(normal.z) <= 0.001f)
        Vec3Cross(a, std::fabs(a.z) > 0.9f ? kVec4UnitX : kVec4UnitZ, normal);
    normal = Vec3Normalized(normal);
    if (axis)
        *axis = normal;
    const float angle = SafeAcos(Vec3Dot(a, b));
    // Only the fallback axis can point against a x b.
    return Vec3Dot(cross, normal) < 0.0f ? -angle : angle;
}

// The plane number names the axis that is dropped. In plane 1 a turn from +Z to +X is positive, as
// for yaw; a number outside 0 to 2 gives 0.
float SignedAngleInPlane(const Vec4& a, const Vec4& b, int plane)
{
    Vec4 p = a;
    Vec4 q = b;
    float turn;
    switch (plane) {
    case 0:
        p.x = q.x = 0.0f;
        turn = a.y * b.z - a.z * b.y;
        break;
    case 1:
        p.y = q.y = 0.0f;
        turn = a.z * b.x - a.x * b.z;
        break;
    case 2:
        p.z = q.z = 0.0f;
        turn = a.x * b.y - a.y * b.x;
        break;
    default:
        return 0.0f;
    }
    const float angle = Vec3AngleBetween(p, q);
    return turn < 0.0f ? -angle : angle;
}

// The result has no sign, so it tells how far off the target is but not on which side. A target
// straight above or below gives 0.
float AngleToTargetXZ(const Vec4& position, const Vec4& target, float yaw)
{
    Vec4 forward = kVec4Zero;
    YawToDirection(forward, yaw);
    Vec4 toTarget;
    Vec4Sub(target, position, toTarget);
    toTarget.y = 0.0f;
    return Vec3AngleBetween(forward, toTarget);
}

float Vec3GetYaw(const Vec4& v)
{
    const float yaw = Vec3AngleBetween(kVec4UnitZ, {v.x, 0.0f, v.z, 0.0f});
    return v.x < 0.0f ? -yaw : yaw;
}

float Vec2ToYaw(Vec4 v)
{
    if (std::fabs(v.x) < 1e-4f && std::fabs(v.z) < 1e-4f)
        return 0.0f;
    const float length = SqrtF(v.x * v.x + v.z * v.z);
    const float yaw = SafeAcos(v.z / length);
    return WrapAngle(v.x / length < 0.0f ? -yaw : yaw);
}

// Takes z as the cosine directly, so x and z must already form a unit vector; Vec3GetYaw is the
// one that normalises.
float YawOfXZ(const Vec4& v)
{
    const float yaw = SafeAcos(v.z);
    return v.x < 0.0f ? -yaw : yaw;
}

// Looking up is negative: y = 1 gives minus a quarter turn.
float DirectionPitch(const Vec4& v)
{
    return -SafeAsin(v.y);
}

float AngleFromDown(const Vec4& v)
{
    return SafeAcos(-v.y);
}

bool IsNotVertical(const Vec4& v)
{
    return std::fabs(std::fabs(v.y) - 1.0f) > 0.001f;
}

void YawToYawPitch(const Vec4& direction, float& yaw, float& pitch)
{
    yaw = Vec3GetYaw(direction);
    pitch = 0.0f;
}

// Moves yaw by 1/divisor of the remaining turn, the short way round. False means that v gave no
// usable heading and yaw is unchanged.
bool TurnYawToward(float& yaw, const Vec4& v, float divisor)
{
    if (v.x == 0.0f && v.z == 0.0f)
        return false;
    Vec4 flat = {v.x, 0.0f, v.z, 0.0f};
    Vec3NormalizeSelf(flat);
    // The reciprocal's rounding can leave z a hair outside acos's domain; infinities leave it NaN.
    if (!(flat.z >= -1.0f && flat.z <= 1.0f))
        return false;
    float target = SafeAcos(flat.z);
    if (flat.x <= 0.0f)
        target = -target;
    target = WrapAngle(target);
    // Both angles lie within one turn, so one correction is enough. From yaw 3.0 to target -3.0
    // the difference -6.0 becomes about 0.283, and a divisor of 4 moves yaw to about 3.071.
    float diff = target - yaw;
    if (diff > kPi)
        diff -= kTwoPi;
    if (diff < -kPi)
        diff += kTwoPi;
    if (diff == 0.0f)
        return true;
    yaw = WrapAngle(yaw + diff / divisor);
    return true;
}

void YawToDirection(Vec4& out, float yaw)
{
    Mtx34 m;
    Mtx34MakeAxisRotation(&m, 'Y', yaw);
    Matrix34::RotatePoint(kVec4UnitZ, m, out);
}

void ForwardFromYaw(float a, float b, Vec4& out)
{
    YawToDirection(out, a + b);
}

// The pitch turns about the fixed X axis after the yaw, not about the direction's own side axis.
// At a yaw of a quarter turn the direction lies along X and pitch leaves it unchanged.
void ForwardFromYawPitch(float pitch, float yaw, Vec4& out)
{
    YawToDirection(out, yaw);
    RotatePointAboutAxis(out, 'X', pitch, out);
}

void RotatePointAboutAxis(Vec4& out, char axis, float angle, const Vec4& p)
{
    Mtx34 m;
    Mtx34SetIdentity(&m);
    Mtx34MakeAxisRotation(&m, axis, angle);
    Matrix34::RotatePoint(p, m, out);
}

// The angle is the full opening of the cone, and d must be a unit vector. Zero, negative or NaN
// angles copy d and draw no random numbers.
void RandomDirectionInCone(Vec4& out, const Vec4& d, float angle)
{
    if (!(angle > 0.0f)) {
        out = d;
        return;
    }
    const float u1 = RandFraction();
    const float u2 = RandFraction();
    const float u3 = RandFraction();
    const float k = CosF(angle * 0.5f);
    // The part along d lies between the cosine of the half angle and 1. For a 60 degree cone k is
    // 0.866; draws of 0.5 give along 0.933, e about 0.36, side 0 and up 0.36, so the squares sum
    // to 1.
    const float along = k + u1 * (1.0f - k);
    const float e = SqrtF(1.0f - along * along);
    const float side = u2 * (2.0f * e) - e;
    // At the cone's rim (side = -e) rounding can leave the radicand a hair below 0, which would give NaN.
    float radicand = 1.0f - side * side - along * along;
    if (radicand < 0.0f)
        radicand = 0.0f;
    float up = SqrtF(radicand);
    if (u3 < 0.5f)
        up = -up;

    // The helper axis changes when d is steep, because a cross product with a nearly parallel axis
    // would be too short to normalise well.
    Vec4 s = Vec3Cross(d, std::fabs(d.y) > 0.8f ? kVec4UnitX : kVec4UnitY);
    Vec3NormalizeSelf(s);
    const Vec4 ds = Vec3Cross(d, s);
    out.x = along * d.x + up * ds.x + side * s.x;
    out.y = along * d.y + up * ds.y + side * s.y;
    out.z = along * d.z + up * ds.z + side * s.z;
    out.w = d.w * along;
}
