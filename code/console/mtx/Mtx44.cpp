/*
 * Provides the 4 x 4 counterparts of the affine matrix routines, together with the projections and
 * a general inverse. Most builders list sixteen elements in row order for one writer, while the
 * rotations are computed as 3 x 4 matrices and widened with a fourth row. Points are divided by
 * the w they produce, which is what completes a perspective projection; the SR variants skip both
 * translation and division. Results that mix several input elements are computed in locals first,
 * so the input can also be the output.
 */
#include "console/mtx/Mtx44.h"

#include "console/mtx/Mtx34.h"
#include "engine/core/MathWrappers.h"

namespace {

void SetRows(Mtx44* m, const float (&rows)[16])
{
    // Row-major order: index 7 lands in row 1, column 3.
    for (int i = 0; i < 16; ++i)
        m->m[i / 4][i % 4] = rows[i];
}

// The 3 x 4 form below a (0, 0, 0, 1) row.
void FromMtx34(Mtx44* m, const Mtx34& source)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            m->m[row][column] = source.m[row][column];
    }
    m->m[3][0] = 0.0f;
    m->m[3][1] = 0.0f;
    m->m[3][2] = 0.0f;
    m->m[3][3] = 1.0f;
}

} // namespace

void Mtx44SetIdentity(Mtx44* m)
{
    SetRows(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

void Mtx44Copy(const Mtx44* source, Mtx44* destination)
{
    *destination = *source;
}

void Mtx44Concat(const Mtx44* a, const Mtx44* b, Mtx44* out)
{
    Mtx44 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r.m[row][column] = a->m[row][0] * b->m[0][column] + a->m[row][1] * b->m[1][column]
                               + a->m[row][2] * b->m[2][column] + a->m[row][3] * b->m[3][column];
        }
    }
    *out = r;
}

void Mtx44Transpose(const Mtx44* m, Mtx44* out)
{
    Mtx44 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            r.m[row][column] = m->m[column][row];
    }
    *out = r;
}

uint32_t Mtx44Inverse(const Mtx44* m, Mtx44* out)
{
    // a is reduced to the identity while r, starting as the identity, receives the same row
    // operations and so ends as the inverse. Both are locals, so a failure part way leaves out
    // alone.
    Mtx44 a = *m;
    Mtx44 r;
    Mtx44SetIdentity(&r);
    for (int column = 0; column < 4; ++column) {
        // The row with the largest absolute value in this column, from the diagonal down, becomes
        // the pivot. This avoids dividing by a zero on the diagonal and limits rounding errors.
        int pivot = column;
        float largest = AbsF(a.m[column][column]);
        for (int row = column + 1; row < 4; ++row) {
            if (AbsF(a.m[row][column]) > largest) {
                largest = AbsF(a.m[row][column]);
                pivot = row;
            }
        }
        // Nothing but zeros from the diagonal down means that the columns are linearly dependent
        // and no inverse exists.
        if (largest == 0.0f)
            return 0;
        if (pivot != column) {
            // The rows must be exchanged in both matrices, or r would no longer record the
            // operations done on a.
            for (int k = 0; k < 4; ++k) {
                float t = a.m[pivot][k];
                a.m[pivot][k] = a.m[column][k];
                a.m[column][k] = t;
                t = r.m[pivot][k];
                r.m[pivot][k] = r.m[column][k];
                r.m[column][k] = t;
            }
        }
        // Held in a local because the loop overwrites the diagonal element with 1 part way
        // through, and the remaining elements still need the old value.
        float divisor = a.m[column][column];
        for (int k = 0; k < 4; ++k) {
            a.m[column][k] /= divisor;
            r.m[column][k] /= divisor;
        }
        // Rows above the diagonal are cleared as well as those below, so no back substitution
        // follows.
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            // Also saved up front, since the subtraction turns this very element into zero before
            // the row is finished.
            float factor = a.m[row][column];
            for (int k = 0; k < 4; ++k) {
                a.m[row][k] -= factor * a.m[column][k];
                r.m[row][k] -= factor * r.m[column][k];
            }
        }
    }
    *out = r;
    return 1;
}

void Mtx44MakeTranslation(Mtx44* m, float x, float y, float z)
{
    SetRows(m, {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1});
}

void Mtx44TransApply(const Mtx44* m, Mtx44* out, float x, float y, float z)
{
    Mtx44 r = *m;
    // The fourth row is left as it is. This equals a translation applied after m when that row is
    // (0, 0, 0, 1); for a projection matrix the two differ.
    r.m[0][3] += x;
    r.m[1][3] += y;
    r.m[2][3] += z;
    *out = r;
}

void Mtx44MakeScale(Mtx44* m, float sx, float sy, float sz)
{
    SetRows(m, {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1});
}

void Mtx44ScaleApply(const Mtx44* m, Mtx44* out, float sx, float sy, float sz)
{
    const float scale[4] = {sx, sy, sz, 1.0f};
    for (int row = 0; row < 4; ++row) {
        // Row 3 is copied unchanged, as a left-hand scale with 1 in its last diagonal place would
        // do.
        for (int column = 0; column < 4; ++column)
            out->m[row][column] = row < 3 ? m->m[row][column] * scale[row] : m->m[row][column];
    }
}

void Mtx44MakeAxisRotation(Mtx44* m, char axis, float angle)
{
    Mtx44MakeAxisRotationTrig(m, axis, SinF(angle), CosF(angle));
}

void Mtx44MakeAxisRotationTrig(Mtx44* m, char axis, float sine, float cosine)
{
    char lower = char(axis | 0x20);
    // The letter has to be checked before the call below, which writes nothing for an unknown axis
    // and would leave the local matrix uninitialised when it is copied to m.
    if (lower != 'x' && lower != 'y' && lower != 'z')
        return;
    Mtx34 rotation;
    Mtx34MakeAxisRotationTrig(&rotation, lower, sine, cosine);
    FromMtx34(m, rotation);
}

void Mtx44MakeRotationAboutVector(Mtx44* m, const Vec3* axis, float angle)
{
    Mtx34 rotation;
    Mtx34MakeRotationAboutVector(&rotation, axis, angle);
    FromMtx34(m, rotation);
}

void Mtx44MakeFrustum(Mtx44* m, float t, float b, float l, float r, float n, float f)
{
    // The third row sets depth and the fourth makes w = -z. With n = 1 and f = 11 the depth terms
    // are -0.1 and -1.1: z = -1 gives (0.1 - 1.1) / 1 = -1, and z = -11 gives (1.1 - 1.1) / 11 =
    // 0. f must differ from n, r from l and t from b.
    SetRows(m, {2.0f * n / (r - l), 0, (r + l) / (r - l), 0,  //
                0, 2.0f * n / (t - b), (t + b) / (t - b), 0,  //
                0, 0, -n / (f - n), -(f * n) / (f - n),       //
                0, 0, -1, 0});
}

void Mtx44MakePerspective(Mtx44* m, float fieldOfView, float aspect, float n, float f)
{
    // The field of view is the vertical one, as the aspect ratio divides the x scale alone. At 90
    // degrees and an aspect of 2, c is 1 and the x scale 0.5.
    float c = 1.0f / float(TanD(HalfFieldOfViewRadians(fieldOfView)));
    SetRows(m, {c / aspect, 0, 0, 0,                     //
                0, c, 0, 0,                              //
                0, 0, -n / (f - n), -(f * n) / (f - n),  //
                0, 0, -1, 0});
}

void Mtx44MakeOrtho(Mtx44* m, float t, float b, float l, float r, float n, float f)
{
    // w stays 1, so depth is linear in z. With n = 1 and f = 11, z = -1 gives 0.1 - 1.1 = -1 and z
    // = -11 gives 0.
    SetRows(m, {2.0f / (r - l), 0, 0, -(r + l) / (r - l),  //
                0, 2.0f / (t - b), 0, -(t + b) / (t - b),  //
                0, 0, -1.0f / (f - n), -f / (f - n),       //
                0, 0, 0, 1});
}

void Mtx44MultVec(const Mtx44* m, const Vec3* v, Vec3* out)
{
    const float(&a)[4][4] = m->m;
    Vec3 in = *v;
    float x = a[0][0] * in.x + a[0][1] * in.y + a[0][2] * in.z + a[0][3];
    float y = a[1][0] * in.x + a[1][1] * in.y + a[1][2] * in.z + a[1][3];
    float z = a[2][0] * in.x + a[2][1] * in.y + a[2][2] * in.z + a[2][3];
    // w must not be zero. It is 1 for an affine matrix, but -z under the perspective matrices
    // above, so points in the plane of the eye cannot be projected.
    float w = a[3][0] * in.x + a[3][1] * in.y + a[3][2] * in.z + a[3][3];
    *out = {x / w, y / w, z / w};
}

void Mtx44MultVecArray(const Mtx44* m, const Vec3* in, Vec3* out, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Mtx44MultVec(m, &in[i], &out[i]);
}

void Mtx44MultVecSR(const Mtx44* m, const Vec3* v, Vec3* out)
{
    const float(&a)[4][4] = m->m;
    Vec3 in = *v;
    *out = {a[0][0] * in.x + a[0][1] * in.y + a[0][2] * in.z, a[1][0] * in.x + a[1][1] * in.y + a[1][2] * in.z,
            a[2][0] * in.x + a[2][1] * in.y + a[2][2] * in.z};
}

void Mtx44MultVecArraySR(const Mtx44* m, const Vec3* in, Vec3* out, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Mtx44MultVecSR(m, &in[i], &out[i]);
}
