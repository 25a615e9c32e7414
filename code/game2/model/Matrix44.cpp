/*
 * Builds, combines and inverts 4x4 row-vector matrices, sends points and vectors through them, and
 * derives axis rows from direction vectors. The in-place forms pass *this to the matching output
 * form as both source and destination, which works because those forms either collect the result
 * in locals or treat elements independently. Inversion runs from 2x2 minors through the adjugate
 * to a scale by the reciprocal determinant. SetForwardUp and SetForward store raw Z and Y rows and
 * let OrthonormalizeKeepZ finish the frame, while FromDirection and AimAt compute their three axes
 * directly.
 */
#include "game2/model/Matrix44.h"

#include <cmath>
#include <utility>

#include "engine/core/MathWrappers.h"
#include "game2/system/util/GameMatrix.h"

namespace {

// The 2x2 determinants of two rows p and q over the column pairs: dij = p[i] q[j] - p[j] q[i].
struct PairMinors {
    float d01, d02, d03, d12, d13, d23;

    // Swapping p and q flips the sign of all six minors, so the lower-numbered row has to come
    // first. For p = (1, 2, 0, 0) and q = (3, 4, 0, 0), d01 is 1*4 - 2*3 = -2 and the rest are 0.
    static PairMinors Of(const float (&p)[4], const float (&q)[4])
    {
        return {p[0] * q[1] - p[1] * q[0], p[0] * q[2] - p[2] * q[0], p[0] * q[3] - p[3] * q[0],
                p[1] * q[2] - p[2] * q[1], p[1] * q[3] - p[3] * q[1], p[2] * q[3] - p[3] * q[2]};
    }
};

// Column col of the adjugate holds the cofactors of row col. Each is a 3x3 determinant expanded along row,
// the one remaining row besides the pair that p was made of; sign is the first cofactor's sign.
void SetCofactorColumn(Matrix44& adj, int col, const float (&row)[4], const PairMinors& p, float sign)
{
    adj.m[0][col] = sign * (row[1] * p.d23 - row[2] * p.d13 + row[3] * p.d12);
    adj.m[1][col] = -sign * (row[0] * p.d23 - row[2] * p.d03 + row[3] * p.d02);
    adj.m[2][col] = sign * (row[0] * p.d13 - row[1] * p.d03 + row[3] * p.d01);
    adj.m[3][col] = -sign * (row[0] * p.d12 - row[1] * p.d02 + row[2] * p.d01);
}

} // namespace

void Matrix44::SetIdentity()
{
    *this = kMatrix44Identity;
}

void Matrix44::SetZero()
{
    *this = kMatrix44Zero;
}

bool Matrix44::IsIdentity() const
{
    return *this == kMatrix44Identity;
}

bool Matrix44::IsZero() const
{
    return *this == kMatrix44Zero;
}

bool Matrix44::operator==(const Matrix44& other) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(m[r][c] == other.m[r][c]))
                return false;
    return true;
}

void Matrix44::SetRows(const Vec4& r0, const Vec4& r1, const Vec4& r2, const Vec4& r3)
{
    SetRow(0, r0);
    SetRow(1, r1);
    SetRow(2, r2);
    SetRow(3, r3);
}

void Matrix44::SetTranslation(const Vec4& p)
{
    *this = kMatrix44Identity;
    m[3][0] = p.x;
    m[3][1] = p.y;
    m[3][2] = p.z;
}

void Matrix44::SetScaleTranslation(const Vec4& s, const Vec4& p)
{
    *this = {s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, p.x, p.y, p.z, 1};
}

void Matrix44::MakeYawTranslation(Matrix44& out, const Vec4& p, float yaw)
{
    // SetRotationY leaves row 3 as it was, so the next call must fill it; between them they write
    // all sixteen elements, and out may start uninitialised.
    out.SetRotationY(yaw);
    out.SetRow(3, {p.x, p.y, p.z, 1.0f});
}

void Matrix44::MakeYaw(Matrix44& out, float yaw)
{
    RotateXYZ(out, {yaw, 0.0f, 0.0f, 0.0f}, kMatrix44Identity);
}

void Matrix44::GetTranslation(Vec4& out) const
{
    out = {m[3][0], m[3][1], m[3][2], 0.0f};
}

void Matrix44::GetScale(Vec4& out) const
{
    out = {Vec3Length(Row(0)), Vec3Length(Row(1)), Vec3Length(Row(2)), 0.0f};
}

void Matrix44::FlipYZ(Matrix44& out, const Matrix44& src)
{
    out = src;
    // Negating two rows leaves the determinant unchanged, so a right-handed frame stays
    // right-handed.
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = -out.m[r][c];
}

void Matrix44::Multiply(const Matrix44& rhs)
{
    MultiplyTo(*this, rhs);
}

void Matrix44::MultiplyTo(Matrix44& out, const Matrix44& rhs) const
{
    // Summed into a local because out may be this matrix or rhs, whose elements are still needed
    // for later sums.
    Matrix44 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            product.m[r][c] = m[r][0] * rhs.m[0][c] + m[r][1] * rhs.m[1][c] + m[r][2] * rhs.m[2][c] +
                              m[r][3] * rhs.m[3][c];
    out = product;
}

void Matrix44::Multiply3x3(const Matrix44& rhs)
{
    Multiply3x3To(*this, rhs);
}

void Matrix44::Multiply3x3To(Matrix44& out, const Matrix44& rhs) const
{
    // Starting from a copy of this matrix is what carries the fourth column and row 3 into out;
    // out's own earlier values there are lost.
    Matrix44 product = *this;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            product.m[r][c] = m[r][0] * rhs.m[0][c] + m[r][1] * rhs.m[1][c] + m[r][2] * rhs.m[2][c];
    out = product;
}

const Matrix44& Matrix44::MultiplyAB(Matrix44& out, const Matrix44& b, const Matrix44& a)
{
    // The parameters come as b, a but the product is a x b. The returned reference is to a, so it
    // shows the product only when out and a are the same matrix.
    a.MultiplyTo(out, b);
    return a;
}

void Matrix44::MultiplyInverse(Matrix44& out, const Matrix44& a, const Matrix44& b)
{
    Matrix44 inverse;
    b.GetInverse(inverse);
    a.MultiplyTo(out, inverse);
}

void Matrix44::Add(const Matrix44& rhs)
{
    Plus(*this, rhs);
}

void Matrix44::Subtract(const Matrix44& rhs)
{
    Minus(*this, rhs);
}

void Matrix44::Plus(Matrix44& out, const Matrix44& rhs) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[r][c] + rhs.m[r][c];
}

void Matrix44::Minus(Matrix44& out, const Matrix44& rhs) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[r][c] - rhs.m[r][c];
}

void Matrix44::Scale(float s)
{
    ScaledBy(*this, s);
}

void Matrix44::ScaledBy(Matrix44& out, float s) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[r][c] * s;
}

void Matrix44::Divide(float s)
{
    DividedBy(*this, s);
}

void Matrix44::DividedBy(Matrix44& out, float s) const
{
    // The reciprocal is rounded before the multiplications, so results can differ in the last bit
    // from dividing element by element. With s = 0 it is infinite, and zero elements become NaN.
    ScaledBy(out, 1.0f / s);
}

void Matrix44::Transpose()
{
    // Starting c at r + 1 visits each pair across the diagonal once; a full loop would swap each
    // pair twice and change nothing.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[r][c], m[c][r]);
}

void Matrix44::GetTransposed(Matrix44& out) const
{
    out = *this;
    out.Transpose();
}

void Matrix44::GetTransposedRotation(Matrix44& out) const
{
    out = *this;
    // Must come before the transpose: afterwards the translation would sit in the fourth column
    // instead of row 3.
    out.SetRow(3, kVec4Origin);
    out.Transpose();
}

void Matrix44::GetAdjugate(Matrix44& out, const Matrix44& src)
{
    const float(&a)[4][4] = src.m;
    const PairMinors lower = PairMinors::Of(a[2], a[3]);
    const PairMinors upper = PairMinors::Of(a[0], a[1]);
    // Cofactor (i, j) lands at (j, i): rows 0 and 1 expand over the minors of rows 2 and 3, and the
    // other way round.
    Matrix44 adj;
    // The first cofactor's sign alternates with the column, following (-1)^(i+j). The columns go
    // into a local because out may be src, whose rows are still being read.
    SetCofactorColumn(adj, 0, a[1], lower, 1.0f);
    SetCofactorColumn(adj, 1, a[0], lower, -1.0f);
    SetCofactorColumn(adj, 2, a[3], upper, 1.0f);
    SetCofactorColumn(adj, 3, a[2], upper, -1.0f);
    out = adj;
}

void Matrix44::Invert()
{
    GetInverse(*this);
}

void Matrix44::GetInverse(Matrix44& out) const
{
    Matrix44 adj;
    GetAdjugate(adj, *this);
    // Row 0 against its cofactors, which make column 0 of the adjugate.
    const float det = m[0][0] * adj.m[0][0] + m[0][1] * adj.m[1][0] + m[0][2] * adj.m[2][0] + m[0][3] * adj.m[3][0];
    // For diag(2, 3, 4, 1) the minor d23 of rows 2 and 3 is 4, adj[0][0] is 3*4 = 12, det is 2*12
    // = 24, and the inverse gets 12/24 = 0.5. When out is this matrix, det has already been read
    // by now.
    adj.ScaledBy(out, 1.0f / det);
}

void Matrix44::TransformPoint(Vec4& out, const Vec4& p) const
{
    // The same sums as a vector's, row 3 added last.
    TransformVector(out, p);
    // p.w is not read: with a fourth column of (0, 0, 0, 1) the vector sum has w 0, and row 3
    // raises it to 1.
    Vec4Add(out, Row(3));
}

void Matrix44::TransformVector(Vec4& out, const Vec4& v) const
{
    Vec4 result;
    // Indexing from x relies on Vec4 holding x, y, z and w as consecutive floats. The local result
    // lets out be v itself.
    float* r = &result.x;
    for (int c = 0; c < 4; ++c)
        r[c] = v.x * m[0][c] + v.y * m[1][c] + v.z * m[2][c];
    out = result;
}

void Matrix44::TransformVector4(Vec4& out, const Vec4& v) const
{
    Vec4MulMatrix44(v, *this, out);
}

void Matrix44::TransformVector4Transposed(Vec4& out, const Vec4& v) const
{
    Vec4 result;
    float* r = &result.x;
    for (int i = 0; i < 4; ++i)
        r[i] = m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z + m[i][3] * v.w;
    out = result;
}

void Mtx44RotateVec3(Vec4& out, const Vec4& v, const Matrix44& m)
{
    m.TransformVector(out, v);
}

void Matrix44::InverseTransformPoint(Vec4& out, const Vec4& p, const Matrix44& m)
{
    // Dotting with the rows multiplies by the transposed 3x3, which is the inverse only for
    // orthonormal rows. With a row of length 2, a local coordinate of 1 comes back as 4.
    const Vec4 d = {p.x - m.m[3][0], p.y - m.m[3][1], p.z - m.m[3][2], 0.0f};
    out = {Vec3Dot(d, m.Row(0)), Vec3Dot(d, m.Row(1)), Vec3Dot(d, m.Row(2)), 1.0f};
}

float Matrix44::ProjectedExtent(const Vec4& v) const
{
    // With half-axes (2, 0, 0), (0, 1, 0), (0, 0, 1) and v = (0.6, 0.8, 0) the sum is 1.2 + 0.8 +
    // 0 = 2. A v that is not unit length scales the result by its length.
    return std::fabs(Vec3Dot(v, Row(0))) + std::fabs(Vec3Dot(v, Row(1))) + std::fabs(Vec3Dot(v, Row(2)));
}

void Matrix44::RebuildXAxis()
{
    RebuildXAxisTo(*this);
}

void Matrix44::RebuildXAxisTo(Matrix44& out) const
{
    // Y and Z are not made perpendicular to each other here, so X has unit length only if they
    // already are.
    const Vec4 y = Vec3Normalized(Row(1));
    const Vec4 z = Vec3Normalized(Row(2));
    out.SetRows(Vec3Cross(y, z), y, z, Row(3));
}

void Matrix44::OrthonormalizeKeepZ()
{
    // X is derived from the old rows 1 and 2, so it has to be computed before they are
    // overwritten. The two must not be parallel, or there is no common normal to normalise.
    const Vec4 x = Vec3Normalized(Vec3Cross(Row(1), Row(2)));
    const Vec4 z = Row(2);
    // The w element counts: a row (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8).
    const float length = SqrtF(z.x * z.x + z.y * z.y + z.z * z.z + z.w * z.w);
    const Vec4 unitZ = {z.x / length, z.y / length, z.z / length, z.w / length};
    SetRow(0, x);
    SetRow(1, Vec3Cross(unitZ, x));
    SetRow(2, unitZ);
}

void Matrix44::SetForwardUp(const Vec4& forward, const Vec4& up, const Vec4& position)
{
    SetRow(2, forward);
    // up need not be perpendicular to forward; it fixes the plane that X is normal to, and the
    // final Y row is recomputed.
    SetRow(1, up);
    SetRow(3, position);
    OrthonormalizeKeepZ();
}

void Matrix44::SetForward(const Vec4& forward)
{
    SetRow(2, forward);
    SetRow(3, kVec4Origin);
    // A vertical forward is parallel to the Y axis and would give a zero cross product, so X
    // stands in. The test is exact: a forward that is merely close to vertical still uses Y.
    SetRow(1, forward.x == 0.0f && forward.z == 0.0f ? kVec4UnitX : kVec4UnitY);
    OrthonormalizeKeepZ();
}

void Matrix44::FromDirection(Matrix44& out, const Vec4& d, const Vec4& u, const Vec4& position)
{
    // d has to be unit length for an orthonormal result, since Y inherits its length: a d of
    // length 2 gives a Y of length 2.
    const Vec4 x = Vec3Normalized(Vec3Cross(u, d));
    out.SetRows(x, Vec3Cross(d, x), d, position);
}

void Matrix44::AimAt(const Vec4& target, const Vec4& up)
{
    // The w difference enters the length below, so target.w should match m[3][3]. An offset of (0,
    // 0, 3) with w 0 against 1 gives length sqrt(10), not 3.
    const Vec4 d = {target.x - m[3][0], target.y - m[3][1], target.z - m[3][2], target.w - m[3][3]};
    const Vec4 x = Vec3Normalized(Vec3Cross(up, d));
    const float length = SqrtF(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    const Vec4 z = {d.x / length, d.y / length, d.z / length, d.w / length};
    SetRow(0, x);
    SetRow(1, Vec3Cross(z, x));
    SetRow(2, z);
}

void Matrix44::AimAtKeepUp(const Vec4& target)
{
    AimAt(target, Row(1));
}

void Matrix44::FromMtx34(Matrix44& out, const Mtx34& src)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = src.m[r][c];
    out.m[3][0] = 0.0f;
    out.m[3][1] = 0.0f;
    out.m[3][2] = 0.0f;
    out.m[3][3] = 1.0f;
    out.Transpose();
    // Negated after the transpose, once the translation has moved from the fourth column to row 3:
    // (5, 1, -2) ends up as (-5, -1, 2).
    out.m[3][0] = -out.m[3][0];
    out.m[3][1] = -out.m[3][1];
    out.m[3][2] = -out.m[3][2];
}
