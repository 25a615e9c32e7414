/*
 * Builds, combines and applies float matrices of 3x4, 3x3 and 4x4 elements and vectors of two to
 * four components, writing results through an out pointer. Matrices are stored by rows and
 * multiply column vectors, with the translation in the fourth column. Element-wise operations
 * share EachElement, and the larger transforms are built from the single-vector ones. Many
 * functions work on local copies first, so that out can also be an input. Invalid input is at most
 * reported, and the calculation goes on.
 */
#include "mw/math/MathMatrix.h"

#include <cmath>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "mw/db/DbReport.h"
#include "mw/math/MathHelpers.h"
#include "mw/math/MathTrig.h"

namespace mw::math {

namespace {

// Element-wise f over n floats of a, b into out; out may be a or b.
template <typename T, typename F>
void EachElement(T* out, const T* a, const T* b, F f)
{
    // The count comes from the size of T, 12 for a 3x4 matrix, so T must consist of floats alone.
    // Both operands are copied before anything is written, which is what allows out to overlap
    // them.
    constexpr int n = sizeof(T) / sizeof(float);
    float x[n];
    float y[n];
    memcpy(x, a, sizeof x);
    memcpy(y, b, sizeof y);
    for (int i = 0; i < n; ++i)
        x[i] = f(x[i], y[i]);
    memcpy(out, x, sizeof x);
}

// Compares exactly, with no tolerance: a matrix that is off by rounding is not an identity, and
// neither is one holding NaN. Negative zero counts as zero.
template <typename T>
bool IsIdentity(const T& m, int rows, int columns)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (m.m[r][c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

void CheckAngle(float angle, const char* name)
{
    // ReportPanic returns, so the caller carries on with the bad angle and its matrix is still
    // written.
    if (!std::isfinite(angle))
        db::ReportPanic(__FILE__, __LINE__, "MW:Floating Point Value Error(%f)\n%s is infinite or nan.",
            double(angle), name);
}

} // namespace

void MTX34Zero(MTX34* out)
{
    *out = MTX34{};
}

void MTX34Identity(MTX34* out)
{
    *out = MTX34{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
}

void MTX34Copy(MTX34* out, const MTX34* m)
{
    *out = *m;
}

void MTX34Add(MTX34* out, const MTX34* a, const MTX34* b)
{
    EachElement(out, a, b, [](float x, float y) { return x + y; });
}

void MTX34Sub(MTX34* out, const MTX34* a, const MTX34* b)
{
    EachElement(out, a, b, [](float x, float y) { return x - y; });
}

void MTX34Mult(MTX34* out, const MTX34* m, float s)
{
    // EachElement needs two operands; m is passed twice and the second is ignored.
    EachElement(out, m, m, [s](float x, float) { return x * s; });
}

void MTX34MAdd(MTX34* out, float s, const MTX34* a, const MTX34* b)
{
    EachElement(out, a, b, [s](float x, float y) { return x * s + y; });
}

void MTX34Scale(MTX34* out, const MTX34* m, const VEC3* scale)
{
    const VEC3 k = *scale;
    MTX34 r = *m;
    // Scales the columns, which is m times a scaling matrix: a vector is scaled before m acts on
    // it. The translation column is left alone.
    for (auto& row : r.m) {
        row[0] *= k.x;
        row[1] *= k.y;
        row[2] *= k.z;
    }
    *out = r;
}

void MTX34ApplyTranslate(MTX34* out, const MTX34* m, const VEC3* v)
{
    const VEC3 t = *v;
    MTX34 r = *m;
    // This is m times a translation, so v is given in the space m maps from. If m doubles x, a v
    // of (3, 0, 0) moves the result by 6.
    for (auto& row : r.m)
        row[3] += row[0] * t.x + row[1] * t.y + row[2] * t.z;
    *out = r;
}

void MTX34RotXYZTransFIdx(MTX34* out, float fIdxX, float fIdxY, float fIdxZ, const VEC3* t)
{
    CheckAngle(fIdxX, "fIdxX");
    CheckAngle(fIdxY, "fIdxY");
    CheckAngle(fIdxZ, "fIdxZ");
    float sx, cx, sy, cy, sz, cz;
    SinCosFIdx(&sx, &cx, fIdxX);
    SinCosFIdx(&sy, &cy, fIdxY);
    SinCosFIdx(&sz, &cz, fIdxZ);
    // Copied before out is written, so t may point into it. The matrix is Z times Y times X: a
    // vector turns about X first and Z last. With only Z set, the upper left block is cz, -sz over
    // sz, cz.
    const VEC3 translation = *t;
    *out = MTX34{{{cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx, translation.x},
        {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx, translation.y},
        {-sy, cy * sx, cy * cx, translation.z}}};
}

void MTX34RotXYZFIdx(MTX34* out, float fIdxX, float fIdxY, float fIdxZ)
{
    const VEC3 zero = {0, 0, 0};
    // The zero vector also clears the translation column of out.
    MTX34RotXYZTransFIdx(out, fIdxX, fIdxY, fIdxZ, &zero);
}

void MTX34RotAxisFIdx(MTX34* out, const VEC3* axis, float fIdx)
{
    // The library routine takes radians, so the table angle is converted first.
    Mtx34MakeRotationAboutVector(out, axis, fIdx * kRadianPerTableAngle);
}

bool MTX34IsIdentity(const MTX34* m)
{
    return IsIdentity(*m, 3, 4);
}

void MTX33Zero(MTX33* out)
{
    *out = MTX33{};
}

void MTX33Identity(MTX33* out)
{
    *out = MTX33{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

void MTX33Copy(MTX33* out, const MTX33* m)
{
    *out = *m;
}

void MTX33MAdd(MTX33* out, float s, const MTX33* a, const MTX33* b)
{
    EachElement(out, a, b, [s](float x, float y) { return x * s + y; });
}

void MTX34ToMTX33(MTX33* out, const MTX34* m)
{
    MTX33 r;
    // Keeps the left three columns; the translation is dropped.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m->m[i][j];
    *out = r;
}

void MTX33ToMTX34(MTX34* out, const MTX33* m)
{
    // Only the left three columns of out are written. Its fourth column keeps its old contents, so
    // the caller must set the translation before using the matrix.
    const MTX33 r = *m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->m[i][j] = r.m[i][j];
}

bool MTX34InvTransposeTo33(MTX33* out, const MTX34* m)
{
    Mtx34 inverse;
    // When the library reports failure, out is left untouched, so the caller must check the result
    // before using it.
    if (Mtx34InverseTranspose(m, &inverse) == 0)
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->m[i][j] = inverse.m[i][j];
    return true;
}

void VEC3Transform(VEC3* out, const MTX33* m, const VEC3* v)
{
    // The copy lets out be the same vector as v; otherwise a new x would be used in computing y
    // and z.
    const VEC3 p = *v;
    const auto& a = m->m;
    *out = VEC3{a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z, a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z,
        a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z};
}

void VEC3TransformArray(VEC3* out, const MTX33* m, const VEC3* v, uint32_t count)
{
    // Working in place with out equal to v is fine, but an out that starts partway into v would
    // overwrite vectors not yet read. The matrix is read again for each vector, so out must not
    // cover it either.
    for (uint32_t i = 0; i < count; ++i)
        VEC3Transform(&out[i], m, &v[i]);
}

void MTX44Zero(MTX44* out)
{
    *out = MTX44{};
}

void MTX44Identity(MTX44* out)
{
    *out = MTX44{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

void MTX44Copy(MTX44* out, const MTX44* m)
{
    *out = *m;
}

bool MTX44IsIdentity(const MTX44* m)
{
    return IsIdentity(*m, 4, 4);
}

void VEC4Transform(VEC4* out, const MTX44* m, const VEC4* v)
{
    const VEC4 p = *v;
    // Rows are gathered here so that no component of out is written before the last row is
    // computed.
    float r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = m->m[i][0] * p.x + m->m[i][1] * p.y + m->m[i][2] * p.z + m->m[i][3] * p.w;
    *out = VEC4{r[0], r[1], r[2], r[3]};
}

void VEC4TransformArray(VEC4* out, const MTX44* m, const VEC4* v, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        VEC4Transform(&out[i], m, &v[i]);
}

void VEC3TransformToVEC4(VEC4* out, const MTX44* m, const VEC3* v)
{
    // A w of 1 makes the matrix's fourth column count in full, so the vector is treated as a point
    // and is translated.
    const VEC4 p = {v->x, v->y, v->z, 1.0f};
    VEC4Transform(out, m, &p);
}

void VEC3TransformToVEC4Array(VEC4* out, const MTX44* m, const VEC3* v, uint32_t count)
{
    // out must not share memory with v: a VEC4 is wider than a VEC3, so writing out[0] would
    // overwrite the start of v[1] before it is read.
    for (uint32_t i = 0; i < count; ++i)
        VEC3TransformToVEC4(&out[i], m, &v[i]);
}

void VEC3TransformCoord(VEC3* out, const MTX44* m, const VEC3* v)
{
    VEC4 r;
    // The division by w below completes a perspective projection: (2, 4, 6, 2) becomes (1, 2, 3).
    // A w of 0 is not checked for and gives infinities or NaN.
    VEC3TransformToVEC4(&r, m, v);
    *out = VEC3{r.x / r.w, r.y / r.w, r.z / r.w};
}

void VEC3TransformCoordArray(VEC3* out, const MTX44* m, const VEC3* v, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        VEC3TransformCoord(&out[i], m, &v[i]);
}

void VEC4Add(VEC4* out, const VEC4* a, const VEC4* b)
{
    EachElement(out, a, b, [](float x, float y) { return x + y; });
}

void VEC4Sub(VEC4* out, const VEC4* a, const VEC4* b)
{
    EachElement(out, a, b, [](float x, float y) { return x - y; });
}

void VEC4Scale(VEC4* out, const VEC4* v, float s)
{
    EachElement(out, v, v, [s](float x, float) { return x * s; });
}

void VEC4Lerp(VEC4* out, const VEC4* a, const VEC4* b, float t)
{
    // t is not limited to 0..1; values outside it extrapolate. From 2 to 10, t = 0.25 gives 4.
    EachElement(out, a, b, [t](float x, float y) { return x + (y - x) * t; });
}

float VEC4Dot(const VEC4* a, const VEC4* b)
{
    // All four components count, w included, and so they do in the lengths, distances and
    // normalization built on this.
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

float VEC4LenSq(const VEC4* v)
{
    return VEC4Dot(v, v);
}

float VEC4Len(const VEC4* v)
{
    return FSqrt(VEC4LenSq(v));
}

void VEC4Normalize(VEC4* out, const VEC4* v)
{
    // For (0, 3, 0, 4) the squared length is 25 and the factor 0.2, giving (0, 0.6, 0, 0.8). A
    // zero vector makes FrSqrt print its message and return infinity, and 0 times infinity leaves
    // NaN in every component.
    VEC4Scale(out, v, FrSqrt(VEC4LenSq(v)));
}

float VEC4DistSq(const VEC4* a, const VEC4* b)
{
    VEC4 d;
    VEC4Sub(&d, a, b);
    return VEC4LenSq(&d);
}

void VEC4Minimize(VEC4* out, const VEC4* a, const VEC4* b)
{
    // Chosen per component, so the result can mix a and b. A comparison with NaN is false, so b's
    // component is taken when either one is NaN; the other minimum and maximum functions behave
    // the same way.
    EachElement(out, a, b, [](float x, float y) { return x < y ? x : y; });
}

void VEC4Maximize(VEC4* out, const VEC4* a, const VEC4* b)
{
    EachElement(out, a, b, [](float x, float y) { return x > y ? x : y; });
}

void VEC3Minimize(VEC3* out, const VEC3* a, const VEC3* b)
{
    EachElement(out, a, b, [](float x, float y) { return x < y ? x : y; });
}

void VEC3Maximize(VEC3* out, const VEC3* a, const VEC3* b)
{
    EachElement(out, a, b, [](float x, float y) { return x > y ? x : y; });
}

void VEC2Normalize(VEC2* out, const VEC2* v)
{
    // As in VEC4Normalize, a zero vector prints the FrSqrt message and yields NaN components.
    const float k = FrSqrt(v->x * v->x + v->y * v->y);
    *out = VEC2{v->x * k, v->y * k};
}

void VEC2Minimize(VEC2* out, const VEC2* a, const VEC2* b)
{
    EachElement(out, a, b, [](float x, float y) { return x < y ? x : y; });
}

void VEC2Maximize(VEC2* out, const VEC2* a, const VEC2* b)
{
    EachElement(out, a, b, [](float x, float y) { return x > y ? x : y; });
}

} // namespace mw::math
