/*
 * Builds 3 x 4 affine matrices, combines and inverts them, and applies them to vectors. The
 * builders pass their twelve elements row by row to one writer, except the reflection, which fills
 * its matrix in a loop. Both inverses rest on the same 3 x 3 inversion and differ in what they do
 * with its result, and the vector routines share one transform with a switch for the translation.
 * No state is kept between calls, so each result depends on the arguments alone.
 */
#include "console/mtx/Mtx34.h"

#include "console/mtx/Vector.h"
#include "engine/core/MathWrappers.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

void SetRows(Mtx34* m, float r00, float r01, float r02, float r03, float r10, float r11, float r12, float r13,
             float r20, float r21, float r22, float r23)
{
    float(&a)[3][4] = m->m;
    a[0][0] = r00, a[0][1] = r01, a[0][2] = r02, a[0][3] = r03;
    a[1][0] = r10, a[1][1] = r11, a[1][2] = r12, a[1][3] = r13;
    a[2][0] = r20, a[2][1] = r21, a[2][2] = r22, a[2][3] = r23;
}

// The 3 x 3 cofactors of m divided by its determinant, transposed (the inverse); false for determinant 0.
bool Inverse3x3(const Mtx34* source, float inverse[3][3])
{
    const float(&m)[3][4] = source->m;
    float det = m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1]
                - m[2][0] * m[1][1] * m[0][2] - m[1][0] * m[0][1] * m[2][2] - m[0][0] * m[2][1] * m[1][2];
    // The comparison is exact, so a nearly singular matrix is still inverted and gives very large
    // elements. Returning here leaves the caller's output unwritten.
    if (det == 0.0f)
        return false;
    // Each element takes the cofactor with row and column exchanged, which is why inverse[0][1] is
    // built from column 0's partner m[0][1] and not from m[1][0].
    inverse[0][0] = (m[1][1] * m[2][2] - m[2][1] * m[1][2]) / det;
    inverse[0][1] = -(m[0][1] * m[2][2] - m[2][1] * m[0][2]) / det;
    inverse[0][2] = (m[0][1] * m[1][2] - m[1][1] * m[0][2]) / det;
    inverse[1][0] = -(m[1][0] * m[2][2] - m[2][0] * m[1][2]) / det;
    inverse[1][1] = (m[0][0] * m[2][2] - m[2][0] * m[0][2]) / det;
    inverse[1][2] = -(m[0][0] * m[1][2] - m[1][0] * m[0][2]) / det;
    inverse[2][0] = (m[1][0] * m[2][1] - m[2][0] * m[1][1]) / det;
    inverse[2][1] = -(m[0][0] * m[2][1] - m[2][0] * m[0][1]) / det;
    inverse[2][2] = (m[0][0] * m[1][1] - m[1][0] * m[0][1]) / det;
    return true;
}

void Transform(const Mtx34* m, const Vec3* v, Vec3* out, bool translate)
{
    const float(&a)[3][4] = m->m;
    // The copy lets out be the same object as v.
    Vec3 in = *v;
    float x = a[0][0] * in.x + a[0][1] * in.y + a[0][2] * in.z;
    float y = a[1][0] * in.x + a[1][1] * in.y + a[1][2] * in.z;
    float z = a[2][0] * in.x + a[2][1] * in.y + a[2][2] * in.z;
    if (translate) {
        x += a[0][3];
        y += a[1][3];
        z += a[2][3];
    }
    *out = {x, y, z};
}

} // namespace

float HalfFieldOfViewRadians(float degrees)
{
    // For 90 degrees this gives 90 * 0.01745329 * 0.5 = 0.785398, a quarter of pi.
    return degrees * kRadiansPerDegree * 0.5f;
}

void Mtx34SetIdentity(Mtx34* m)
{
    SetRows(m, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
}

void Mtx34Concat(const Mtx34* a, const Mtx34* b, Mtx34* out)
{
    const float(&x)[3][4] = a->m;
    const float(&y)[3][4] = b->m;
    Mtx34 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = x[row][0] * y[0][column] + x[row][1] * y[1][column] + x[row][2] * y[2][column];
            // The implied fourth row of b is (0, 0, 0, 1), so a's translation enters column 3
            // alone. With two pure translations of 5 (a) and 2 (b) in x, the element is 1 * 2 + 5
            // = 7.
            r.m[row][column] = column == 3 ? sum + x[row][3] : sum;
        }
    }
    *out = r;
}

uint32_t Mtx34Inverse(const Mtx34* m, Mtx34* out)
{
    float inverse[3][3];
    if (!Inverse3x3(m, inverse))
        return 0;
    const float(&a)[3][4] = m->m;
    Mtx34 r;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            r.m[row][column] = inverse[row][column];
        // Solving p' = A p + t for p gives A⁻¹ p' - A⁻¹ t, so the translation must pass through
        // the inverted 3 x 3 part. A scale of 2 with translation 6 inverts to a scale of 0.5 with
        // translation -3.
        r.m[row][3] = -(inverse[row][0] * a[0][3] + inverse[row][1] * a[1][3] + inverse[row][2] * a[2][3]);
    }
    *out = r;
    return 1;
}

uint32_t Mtx34InverseTranspose(const Mtx34* m, Mtx34* out)
{
    float inverse[3][3];
    if (!Inverse3x3(m, inverse))
        return 0;
    Mtx34 r;
    for (int row = 0; row < 3; ++row) {
        // The indices are swapped on reading, which transposes the inverse. A scale of (2, 1, 1)
        // yields (0.5, 1, 1), which keeps normals perpendicular to the stretched surface, though
        // no longer of unit length.
        for (int column = 0; column < 3; ++column)
            r.m[row][column] = inverse[column][row];
        r.m[row][3] = 0.0f;
    }
    *out = r;
    return 1;
}

void Mtx34Transpose(const Mtx34* m, Mtx34* out)
{
    const float(&a)[3][4] = m->m;
    Mtx34 r;
    SetRows(&r, a[0][0], a[1][0], a[2][0], 0, a[0][1], a[1][1], a[2][1], 0, a[0][2], a[1][2], a[2][2], 0);
    *out = r;
}

void Mtx34MakeTranslation(Mtx34* m, float x, float y, float z)
{
    SetRows(m, 1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z);
}

void Mtx34TransApply(const Mtx34* m, Mtx34* out, float x, float y, float z)
{
    Mtx34 r = *m;
    // Adding to column 3 equals multiplying by a translation on the left, so the offset is in the
    // space m maps into and is not rotated or scaled by m.
    r.m[0][3] += x;
    r.m[1][3] += y;
    r.m[2][3] += z;
    *out = r;
}

void Mtx34MakeScale(Mtx34* m, float sx, float sy, float sz)
{
    SetRows(m, sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0);
}

void Mtx34ScaleApply(const Mtx34* m, Mtx34* out, float sx, float sy, float sz)
{
    const float scale[3] = {sx, sy, sz};
    for (int row = 0; row < 3; ++row) {
        // Each element is read just before the same element is written, so this works in place
        // without a local matrix.
        for (int column = 0; column < 4; ++column)
            out->m[row][column] = m->m[row][column] * scale[row];
    }
}

void Mtx34MakeAxisRotation(Mtx34* m, char axis, float angle)
{
    Mtx34MakeAxisRotationTrig(m, axis, SinF(angle), CosF(angle));
}

void Mtx34MakeAxisRotationTrig(Mtx34* m, char axis, float s, float c)
{
    // A positive angle turns counter-clockwise seen from the tip of the axis. With s = 1 and c = 0
    // about X, (0, 1, 0) goes to (0, 0, 1).
    switch (axis) {
    case 'X':
    case 'x':
        SetRows(m, 1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0);
        break;
    case 'Y':
    case 'y':
        SetRows(m, c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0);
        break;
    case 'Z':
    case 'z':
        SetRows(m, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0);
        break;
    default:
        break;
    }
}

void Mtx34MakeRotationAboutVector(Mtx34* m, const Vec3* axis, float angle)
{
    Vec3 n;
    Vec3Normalize(axis, &n);
    float s = SinF(angle);
    float c = CosF(angle);
    float t = 1.0f - c;
    float x = n.x;
    float y = n.y;
    float z = n.z;
    // The axis-angle formula needs a unit axis, hence the normalisation above. For the axis (0, 0,
    // 1) the terms reduce to rows (c, -s, 0), (s, c, 0) and (0, 0, 1), the same as the Z case of
    // the axis rotation.
    SetRows(m, t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0,  //
            t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0,     //
            t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0);
}

void Mtx34FromQuaternion(Mtx34* m, const Quat* q)
{
    // Dividing by the squared length here spares a square root. For q = (0, 0, 2, 0) the sum is 4
    // and s is 0.5, so zz = 2 * 1 = 2 and the diagonal becomes (-1, -1, 1), a half turn about Z.
    float s = 2.0f / (q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w);
    float xs = q->x * s;
    float ys = q->y * s;
    float zs = q->z * s;
    float wx = q->w * xs;
    float wy = q->w * ys;
    float wz = q->w * zs;
    float xx = q->x * xs;
    float xy = q->x * ys;
    float xz = q->x * zs;
    float yy = q->y * ys;
    float yz = q->y * zs;
    float zz = q->z * zs;
    SetRows(m, 1.0f - (yy + zz), xy - wz, xz + wy, 0,  //
            xy + wz, 1.0f - (xx + zz), yz - wx, 0,     //
            xz - wy, yz + wx, 1.0f - (xx + yy), 0);
}

void Mtx34MakeLookAt(Mtx34* m, const Vec3* position, const Vec3* up, const Vec3* target)
{
    Vec3 look;
    // The vector runs from the target back to the camera, so the camera looks down its own
    // negative Z axis. The two points must differ, or there is no direction to normalise.
    Vec3Subtract(position, target, &look);
    Vec3Normalize(&look, &look);
    Vec3 right;
    // up need not be perpendicular to the view direction, but it must not be parallel to it: the
    // cross product would be zero and the next step would divide by its length.
    Vec3Cross(up, &look, &right);
    Vec3Normalize(&right, &right);
    Vec3 upward;
    // The two inputs are perpendicular unit vectors, so the result already has length 1.
    Vec3Cross(&look, &right, &upward);
    // The rows are the camera's axes, and the negated dot products move position to the origin.
    SetRows(m, right.x, right.y, right.z, -Vec3Dot(&right, position),  //
            upward.x, upward.y, upward.z, -Vec3Dot(&upward, position), //
            look.x, look.y, look.z, -Vec3Dot(&look, position));
}

void Mtx34MakeReflect(Mtx34* m, const Vec3* point, const Vec3* normal)
{
    const float n[3] = {normal->x, normal->y, normal->z};
    // For a unit normal the dot product is the plane's signed distance from the origin. With point
    // (0, 3, 0) and normal (0, 1, 0), row 1 becomes y' = -y + 6, so y = 1 maps to 5 and y = 3
    // stays put.
    float twiceDistance = 2.0f * Vec3Dot(point, normal);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m->m[row][column] = (row == column ? 1.0f : 0.0f) - 2.0f * n[row] * n[column];
        m->m[row][3] = twiceDistance * n[row];
    }
}

void Mtx34MakeLightFrustum(Mtx34* m, float t, float b, float l, float r, float n, float scaleS, float scaleT,
                           float offsetS, float offsetT)
{
    // Row 2 yields -z, the divisor for the first two results. Since that division flips the sign
    // of the z terms, an offset is subtracted here to be added in the end. Scale and offset of 0.5
    // turn the range -1 to 1 into 0 to 1. r must differ from l, and t from b.
    SetRows(m, 2.0f * n / (r - l) * scaleS, 0, (r + l) / (r - l) * scaleS - offsetS, 0,  //
            0, 2.0f * n / (t - b) * scaleT, (t + b) / (t - b) * scaleT - offsetT, 0,     //
            0, 0, -1, 0);
}

void Mtx34MakeLightPerspective(Mtx34* m, float fieldOfView, float aspect, float scaleS, float scaleT,
                               float offsetS, float offsetT)
{
    // The cotangent of half the vertical angle: 1 for a field of view of 90 degrees, larger for
    // narrower ones.
    float c = 1.0f / float(TanD(HalfFieldOfViewRadians(fieldOfView)));
    SetRows(m, c / aspect * scaleS, 0, -offsetS, 0, 0, c * scaleT, -offsetT, 0, 0, 0, -1, 0);
}

void Mtx34MakeLightOrtho(Mtx34* m, float t, float b, float l, float r, float scaleS, float scaleT, float offsetS,
                         float offsetT)
{
    // Row 2 makes the third result a constant 1, so a division by it changes nothing and the
    // offsets are added directly in column 3.
    SetRows(m, 2.0f / (r - l) * scaleS, 0, 0, -(r + l) / (r - l) * scaleS + offsetS,  //
            0, 2.0f / (t - b) * scaleT, 0, -(t + b) / (t - b) * scaleT + offsetT,     //
            0, 0, 0, 1);
}

void Mtx34MultVec(const Mtx34* m, const Vec3* v, Vec3* out)
{
    Transform(m, v, out, true);
}

void Mtx34MultVecSR(const Mtx34* m, const Vec3* v, Vec3* out)
{
    Transform(m, v, out, false);
}

void Mtx34MultVecArray(const Mtx34* m, const Vec3* in, Vec3* out, uint32_t count)
{
    // out may be in itself. An out that starts one vector further on would overwrite inputs before
    // they are read.
    for (uint32_t i = 0; i < count; ++i)
        Transform(m, &in[i], &out[i], true);
}

void Mtx34MultVecArraySR(const Mtx34* m, const Vec3* in, Vec3* out, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        Transform(m, &in[i], &out[i], false);
}

void Mtx34MultVecSR4(const Mtx34* m, const Vec3* in, Vec3* out)
{
    Mtx34MultVecArraySR(m, in, out, 4);
}
