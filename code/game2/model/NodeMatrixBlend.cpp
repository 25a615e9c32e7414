/*
 * Blends, builds and adds 3x4 node matrices. The blend splits each matrix into translation and
 * rotation, mixes them separately and joins them again in the output.
 */
#include "game2/model/NodeMatrixBlend.h"

#include "console/mtx/Mtx34.h"
#include "console/mtx/Quaternion.h"
#include "game2/model/GameQuaternion.h"
#include "game2/system/util/GameMatrix.h"

void Mtx34Blend(const Mtx34& a, const Mtx34& b, float t, Mtx34& out, float scale)
{
    const float u = 1.0f - t;
    float translation[3];
    // Kept aside because out may be a or b and is overwritten below. With t 0.25, values 10 in a
    // and 2 in b give 4.
    for (int r = 0; r < 3; ++r)
        translation[r] = a.m[r][3] * t + b.m[r][3] * u;

    Quat qa;
    Quat qb;
    QuaternionFromMtx34(&qa, &a);
    QuaternionFromMtx34(&qb, &b);
    const Quat q = QuatBlendShortArc(qb, qa, t);
    // The conversion divides by |q|^2, so the blend needs no normalising.
    Mtx34FromQuaternion(&out, &q);
    // Runs before the translation is put back and touches three columns only, so scaling does not
    // move the node.
    if (scale != 1.0f)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.m[r][c] *= scale;
    for (int r = 0; r < 3; ++r)
        out.m[r][3] = translation[r];
}

void Mtx34MakeEulerSRT(Mtx34& out, float ax, float ay, float az, float tx, float ty, float tz, float sx, float sy,
                       float sz)
{
    Matrix34::FromEulerXYZ(out, {ax, ay, az, 0.0f}, {sx, sy, sz, 0.0f}, {tx, ty, tz, 0.0f});
}

Mtx34& Mtx34Add(const Mtx34& a, const Mtx34& b, Mtx34& out)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = a.m[r][c] + b.m[r][c];
    return out;
}
