#include "game2/chrfx/EffectTurns.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"

Mtx34 TurnXyzDegrees(const Vec3& degrees)
{
    Mtx34 rx, ry, rz, xy, out;
    Mtx34MakeAxisRotation(&rx, 'X', degrees.x * kRadiansPerDegree);
    Mtx34MakeAxisRotation(&ry, 'Y', degrees.y * kRadiansPerDegree);
    Mtx34MakeAxisRotation(&rz, 'Z', degrees.z * kRadiansPerDegree);
    Mtx34Concat(&rx, &ry, &xy);
    Mtx34Concat(&xy, &rz, &out);
    return out;
}

Vec3 TurnVector(const Mtx34& m, const Vec3& v)
{
    Vec3 out;
    Mtx34MultVecSR(&m, &v, &out);
    return out;
}

Vec3 UnitOrPlusX(Vec3 v)
{
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        v.x = 1.0f;
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}
