/*
 * Supplies the small 3-vector operations, with normalisation built on the dot product and the
 * reflection and half-angle routines built on both.
 */
#include "console/mtx/Vector.h"

#include "engine/core/MathWrappers.h"

void Vec3Subtract(const Vec3* a, const Vec3* b, Vec3* out)
{
    out->x = a->x - b->x;
    out->y = a->y - b->y;
    out->z = a->z - b->z;
}

void Vec3Cross(const Vec3* a, const Vec3* b, Vec3* out)
{
    // All three components are computed before out is touched, because each needs elements that
    // another would overwrite.
    Vec3 result = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    *out = result;
}

float Vec3Dot(const Vec3* a, const Vec3* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

void Vec3Normalize(const Vec3* v, Vec3* out)
{
    float length = SqrtF(Vec3Dot(v, v));
    out->x = v->x / length;
    out->y = v->y / length;
    out->z = v->z / length;
}

void Vec3NormalizeSafe(const Vec3* v, Vec3* out)
{
    if (Vec3Dot(v, v) == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f};
        return;
    }
    Vec3Normalize(v, out);
}

void Vec3Reflect(const Vec3* incident, const Vec3* normal, Vec3* out)
{
    Vec3 i;
    Vec3 n;
    Vec3Normalize(incident, &i);
    Vec3Normalize(normal, &n);
    // Subtracting twice the normal component reverses it: (0.707, -0.707, 0) against (0, 1, 0)
    // becomes (0.707, 0.707, 0). A normal of the opposite sign gives the same result.
    float twice = 2.0f * Vec3Dot(&i, &n);
    Vec3 reflected = {i.x - twice * n.x, i.y - twice * n.y, i.z - twice * n.z};
    Vec3Normalize(&reflected, out);
}

void Vec3HalfAngle(const Vec3* a, const Vec3* b, Vec3* out)
{
    Vec3 na;
    Vec3 nb;
    Vec3Normalize(a, &na);
    Vec3Normalize(b, &nb);
    Vec3 sum = {-na.x - nb.x, -na.y - nb.y, -na.z - nb.z};
    // Exactly opposite directions cancel, leaving no direction to normalise.
    if (Vec3Dot(&sum, &sum) == 0.0f) {
        *out = sum;
        return;
    }
    Vec3Normalize(&sum, out);
}
