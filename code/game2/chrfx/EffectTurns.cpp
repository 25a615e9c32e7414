/*
 * Multiplies three axis turns so that a vector put through the result by TurnVector takes the Z
 * turn first, then Y, then X, and no translation.
 */
#include "game2/chrfx/EffectTurns.h"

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
