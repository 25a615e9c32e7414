#include "game2/system/world/GeometricTests.h"

#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/model/VectorAngles.h"

namespace {

Vec4 Sub(const Vec4& a, const Vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
}

// A zero vector stays zero, so a degenerate edge counts as inside.
Vec4 Unit(const Vec4& v)
{
    const float length = std::sqrt(Vec3Dot(v, v));
    return length == 0.0f ? v : Vec4{v.x / length, v.y / length, v.z / length, 0.0f};
}

float Between(float a, float p, float b)
{
    return (p - a) * (p - b);
}

// acos(c / length of (a, c)), negated when the sign test says so, wrapped: the rule of the pair angles.
float PairAngle(float a, float c, bool negate)
{
    if (std::fabs(a) < 1e-4f && std::fabs(c) < 1e-4f)
        return 0.0f;
    const float length = std::sqrt(a * a + c * c);
    float angle = SafeAcos(c / length);
    if (negate)
        angle = -angle;
    return WrapAngle(angle);
}

} // namespace

bool IsOnVirtualScreen(int32_t x, int32_t y)
{
    return x > 0 && x <= kVirtualScreenWidth - 1 && y > 0 && y < kVirtualScreenHeight;
}

int32_t GetVirtualScreenWidth()
{
    return kVirtualScreenWidth;
}

int32_t GetVirtualScreenHeight()
{
    return kVirtualScreenHeight;
}

bool IsBetweenPoints(const Vec4& a, const Vec4& p, const Vec4& b)
{
    return Between(a.x, p.x, b.x) <= 0.0f && Between(a.y, p.y, b.y) <= 0.0f && Between(a.z, p.z, b.z) <= 0.0f;
}

bool IsInsideTriangleColumn(const Vec4& p, const Vec4 (&corners)[3], const Vec4& normal)
{
    for (int32_t i = 0; i < 3; ++i) {
        const Vec4 edge = Unit(Vec3Cross(Sub(corners[i], p), Sub(corners[(i + 1) % 3], p)));
        if (Vec3Dot(edge, normal) < 0.0f)
            return false;
    }
    return true;
}

bool SegmentThroughTriangle(const Vec4& end, const Vec4& start, Vec4* out, const Vec4 (&corners)[3])
{
    // The triangle's normal as the game's cross product (b x a) of (c2 - c0) and (c1 - c0) gives it: the
    // side from which the corners run the way the column test counts as inside.
    const Vec4 n = Unit(Vec3Cross(Sub(corners[1], corners[0]), Sub(corners[2], corners[0])));
    const Vec4 d = Unit(Sub(end, start));
    const float along = Vec3Dot(d, n);
    // A segment parallel to the plane never crosses it.
    if (along == 0.0f)
        return false;
    const float t = -Vec3Dot(Sub(start, corners[0]), n) / along;
    const Vec4 q = {start.x + d.x * t, start.y + d.y * t, start.z + d.z * t, 0.0f};
    if (!IsBetweenPoints(start, q, end) || !IsInsideTriangleColumn(q, corners, n))
        return false;
    if (out != nullptr)
        *out = q;
    return true;
}

bool RayHitsSphere(const Vec4& origin, const Vec4& direction, const Vec4& centre, float radius, Vec4* point,
                   float* distance)
{
    const Vec4 v = Sub(origin, centre);
    const float b = Vec3Dot(direction, v);
    const float c = Vec3Dot(v, v) - radius * radius;
    if ((c > 0.0f && b > 0.0f) || b * b - c < 0.0f)
        return false;
    float t = -b - std::sqrt(b * b - c);
    if (t < 0.0f)
        t = 0.0f;
    if (distance != nullptr) {
        *distance = t;
        if (point != nullptr)
            *point = {origin.x + direction.x * t, origin.y + direction.y * t, origin.z + direction.z * t, 0.0f};
    }
    return true;
}

bool IsOnPlane(const Vec4& point, const Vec4& normal, float offset, float tolerance)
{
    return std::fabs(Vec3Dot(normal, point) - offset) <= tolerance;
}

bool SpheresTouch(const Vec4& a, float ra, const Vec4& b, float rb)
{
    const Vec4 d = Sub(a, b);
    return Vec3Dot(d, d) < (ra + rb) * (ra + rb);
}

float PairToYaw(float x, float z)
{
    return Vec2ToYaw(Vec4{x, 0.0f, z, 0.0f});
}

float PitchOfYZ(float y, float z)
{
    return PairAngle(y, z, y > 0.0f);
}

Vec4 YawToForward(float yaw)
{
    return {std::sin(yaw), 0.0f, std::cos(yaw), 0.0f};
}

float WrapAngleOnce(float angle)
{
    return angle < -kPi ? angle + kTwoPi : angle;
}
