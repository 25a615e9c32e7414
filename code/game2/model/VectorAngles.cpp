#include "game2/model/VectorAngles.h"

#include <cmath>

#include "game2/model/GameUtility.h"

float AngleAndAxisBetween(Vec4* axis, const Vec4& a, const Vec4& b)
{
    Vec4 normal = kVec4Zero;
    Vec3Cross(a, b, normal);
    const Vec4 cross = normal;
    if (std::fabs(normal.x) <= 0.001f && std::fabs(normal.y) <= 0.001f && std::fabs(normal.z) <= 0.001f)
        Vec3Cross(a, std::fabs(a.z) > 0.9f ? kVec4UnitX : kVec4UnitZ, normal);
    normal = Vec3Normalized(normal);
    if (axis)
        *axis = normal;
    const float angle = SafeAcos(Vec3Dot(a, b));
    // Only the fallback axis can point against a x b.
    return Vec3Dot(cross, normal) < 0.0f ? -angle : angle;
}
