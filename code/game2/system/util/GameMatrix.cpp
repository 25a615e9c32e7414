/*
 * Builds, converts and compares matrices in two layouts and tests a box against a plane. A
 * Matrix44 multiplies row vectors and keeps its axes and translation in rows, while an Mtx34
 * multiplies column vectors and keeps its translation in column 3. TransposeRotation is the bridge
 * between them, and FromDirection goes through it. The functions keep no state between calls.
 */
#include "game2/system/util/GameMatrix.h"

#include <cmath>

namespace {

struct SineCosine {
    float s;
    float c;
};

SineCosine AngleTrig(float angle)
{
    // -0.0 compares equal to 0 as well, so it gives a sine of +0.
    if (angle == 0.0f)
        return {0.0f, 1.0f};
    return {float(std::sin(double(angle))), float(std::cos(double(angle)))};
}

void GetColumn(const Mtx34& m, int column, float sign, Vec4& out)
{
    out.x = sign * m.m[0][column];
    out.y = sign * m.m[1][column];
    out.z = sign * m.m[2][column];
}

Vec4 Row(const Matrix44& m, int r)
{
    return {m.m[r][0], m.m[r][1], m.m[r][2], m.m[r][3]};
}

} // namespace

void Vec4MulMatrix44(const Vec4& v, const Matrix44& m, Vec4& out)
{
    // Collected in a local because out may be v, whose x is still needed for the later columns.
    Vec4 result;
    // Indexes the vector as four floats in a row, so x, y, z and w must stay adjacent and in that
    // order.
    float* r = &result.x;
    for (int j = 0; j < 4; ++j)
        r[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + v.w * m.m[3][j];
    out = result;
}

void Matrix34::FromEulerXYZ(Mtx34& out, const Vec4& angles, const Vec4& scale, const Vec4& translation)
{
    const SineCosine x = AngleTrig(angles.x);
    const SineCosine y = AngleTrig(angles.y);
    const SineCosine z = AngleTrig(angles.z);
    const float kx = scale.x;
    const float ky = scale.y;
    const float kz = scale.z;
    // Each column carries one scale factor, so scaling applies before rotation. A quarter turn
    // about z with scale (2, 1, 1) makes column 0 about (0, 2, 0).
    out.m[0][0] = z.c * y.c * kx;
    out.m[0][1] = (x.s * y.s * z.c - x.c * z.s) * ky;
    out.m[0][2] = (x.c * y.s * z.c + x.s * z.s) * kz;
    out.m[0][3] = translation.x;
    out.m[1][0] = z.s * y.c * kx;
    out.m[1][1] = (x.s * y.s * z.s + x.c * z.c) * ky;
    out.m[1][2] = (x.c * y.s * z.s - x.s * z.c) * kz;
    out.m[1][3] = translation.y;
    out.m[2][0] = -y.s * kx;
    out.m[2][1] = y.c * x.s * ky;
    out.m[2][2] = y.c * x.c * kz;
    out.m[2][3] = translation.z;
}

void Matrix34::TransposeRotation(const Matrix44& game, Mtx34& out)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = game.m[j][i];
        out.m[i][3] = -game.m[3][i];
    }
}

void Matrix34::FromDirection(Mtx34& out, const Vec4& direction, const Vec4& up, const Vec4& position)
{
    Matrix44 frame;
    // TransposeRotation negates row 3 again, which undoes the sign put on a position held there.
    Matrix44::FromDirection(frame, {-direction.x, -direction.y, -direction.z, 0.0f}, {-up.x, -up.y, -up.z, 0.0f},
                            {-position.x, -position.y, -position.z, 1.0f});
    TransposeRotation(frame, out);
}

void Matrix34::RotatePoint(const Vec4& p, const Mtx34& m, Vec4& out)
{
    const float x = m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z;
    const float y = m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z;
    const float z = m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z;
    out.x = x;
    out.y = y;
    out.z = z;
}

void Matrix34::GetTranslation(const Mtx34& m, Vec4& out)
{
    GetColumn(m, 3, 1.0f, out);
}

void Matrix34::GetNegatedAxisX(const Mtx34& m, Vec4& out)
{
    GetColumn(m, 0, -1.0f, out);
}

void Matrix34::GetNegatedAxisY(const Mtx34& m, Vec4& out)
{
    GetColumn(m, 1, -1.0f, out);
}

void Matrix34::GetNegatedAxisZ(const Mtx34& m, Vec4& out)
{
    GetColumn(m, 2, -1.0f, out);
}

void Matrix34::LerpRows(const Mtx34& a, const Mtx34& b, float t, Mtx34& out)
{
    // t is not clamped, so values outside 0 to 1 extrapolate. Blending by element does not keep a
    // rotation rigid: halfway between no turn and a quarter turn, the turned axes are only about
    // 0.71 long.
    const float s = 1.0f - t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] = a.m[i][j] * s + b.m[i][j] * t;
}

void Matrix34::Copy(const Mtx34& src, Mtx34& dst)
{
    dst = src;
}

bool Matrix34::Equals(const Mtx34& a, const Mtx34& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(a.m[r][c] == b.m[r][c]))
                return false;
    return true;
}

void CullBox::SetAxes(const Vec4& halfExtents, const Matrix44& m)
{
    // Any scale in the rows of m lengthens the axes along with the half extents.
    Vec4Scale(Row(m, 0), halfExtents.x, axisX);
    Vec4Scale(Row(m, 1), halfExtents.y, axisY);
    Vec4Scale(Row(m, 2), halfExtents.z, axisZ);
}

void CullBox::SetFromMatrix(const Vec4& halfExtents, const Matrix44& m)
{
    centre = Row(m, 3);
    SetAxes(halfExtents, m);
}

void CullBox::SetFromMatrixOffset(const Vec4& halfExtents, const Matrix44& m, const Vec4& offset)
{
    // offset.w decides whether row 3 counts: 1 adds the matrix's translation, 0 leaves it out.
    Vec4MulMatrix44(offset, m, centre);
    SetAxes(halfExtents, m);
}

bool CullBox::IsOutsidePlane(const Vec4& normal, float d) const
{
    // The farthest the box extends from its centre along the normal. With normal (1, 0, 0) and
    // axes (2, 0, 0), (0, 1, 0) and (0, 0, 3) it is 2, so for d = 0 a centre at x = -5 is outside,
    // while one at -2 just touches the plane and is not. The normal need not have unit length if d
    // is scaled with it.
    const float reach =
        std::fabs(Vec3Dot(normal, axisX)) + std::fabs(Vec3Dot(normal, axisY)) + std::fabs(Vec3Dot(normal, axisZ));
    return Vec3Dot(normal, centre) + d < -reach;
}
