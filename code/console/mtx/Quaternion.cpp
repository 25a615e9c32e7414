/*
 * Implements quaternion arithmetic, interpolation and conversion from a rotation matrix. The
 * spline routines are layered on the basic ones: an inner control point comes from inverse,
 * product, logarithm and exponential, and the spline itself is three spherical interpolations. The
 * rotation formulas assume unit quaternions, and most routines neither check nor restore unit
 * length, so callers normalise where it matters.
 */
#include "console/mtx/Quaternion.h"

#include "console/mtx/Vector.h"
#include "engine/core/MathWrappers.h"

namespace {

// Compared with the squared length, so it corresponds to a length of about 0.0032.
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kExpEpsilon = 1e-5f;
constexpr float kSlerpLinearDot = 0.99999f;

float VectorLength(const Quat& q)
{
    return SqrtF(q.x * q.x + q.y * q.y + q.z * q.z);
}

} // namespace

void QuatAdd(const Quat* p, const Quat* q, Quat* out)
{
    *out = {p->x + q->x, p->y + q->y, p->z + q->z, p->w + q->w};
}

void QuatSubtract(const Quat* p, const Quat* q, Quat* out)
{
    *out = {p->x - q->x, p->y - q->y, p->z - q->z, p->w - q->w};
}

void QuatScale(const Quat* q, Quat* out, float scale)
{
    *out = {q->x * scale, q->y * scale, q->z * scale, q->w * scale};
}

float QuatDot(const Quat* p, const Quat* q)
{
    return p->x * q->x + p->y * q->y + p->z * q->z + p->w * q->w;
}

void QuatMultiply(const Quat* p, const Quat* q, Quat* out)
{
    Quat a = *p;
    Quat b = *q;
    *out = {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,  //
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,  //
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,  //
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void QuatInverse(const Quat* q, Quat* out)
{
    float norm = QuatDot(q, q);
    if (norm == 0.0f)
        norm = 1.0f;
    *out = {-q->x / norm, -q->y / norm, -q->z / norm, q->w / norm};
}

void QuatDivide(const Quat* p, const Quat* q, Quat* out)
{
    Quat inverse;
    QuatInverse(q, &inverse);
    // The inverse stands on the left, so the result r satisfies q x r = p. Quaternion products do
    // not commute, and the other order would give a different rotation.
    QuatMultiply(&inverse, p, out);
}

void QuatNormalize(const Quat* q, Quat* out)
{
    float norm = QuatDot(q, q);
    if (norm < kNormalizeEpsilon) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    float length = SqrtF(norm);
    *out = {q->x / length, q->y / length, q->z / length, q->w / length};
}

void QuatExp(const Quat* q, Quat* out)
{
    // The w of the input plays no part; the exponent is taken as a pure vector.
    float a = VectorLength(*q);
    // sin a / a tends to 1 as a nears 0, so the fixed factor continues the function where the
    // division would break down.
    float factor = a <= kExpEpsilon ? 1.0f : SinF(a) / a;
    *out = {q->x * factor, q->y * factor, q->z * factor, CosF(a)};
}

void QuatLogN(const Quat* q, Quat* out)
{
    float a = VectorLength(*q);
    if (a == 0.0f) {
        *out = {q->x, q->y, q->z, 0.0f};
        return;
    }
    // Atan2F finds the angle for a negative w too. For a vector part of length sin 0.5 = 0.479 and
    // w = cos 0.5, the factor is 0.5 / 0.479 = 1.043 and the result has length 0.5, which QuatExp
    // turns back into the input.
    float factor = Atan2F(a, q->w) / a;
    *out = {q->x * factor, q->y * factor, q->z * factor, 0.0f};
}

void QuatMakeClosest(const Quat* q, const Quat* reference, Quat* out)
{
    // q and -q are the same rotation, so the sign can be chosen freely to keep an interpolation on
    // the shorter way round.
    if (QuatDot(q, reference) < 0.0f)
        *out = {-q->x, -q->y, -q->z, -q->w};
    else
        *out = *q;
}

void QuatFromAxisAngle(Quat* out, const Vec3* axis, float angle)
{
    Vec3 n;
    Vec3Normalize(axis, &n);
    float half = angle * 0.5f;
    float s = SinF(half);
    *out = {n.x * s, n.y * s, n.z * s, CosF(half)};
}

// No sign is chosen here; for the shorter way, pass q through QuatMakeClosest first.
void QuatLerp(const Quat* p, const Quat* q, Quat* out, float t)
{
    *out = {p->x + t * (q->x - p->x), p->y + t * (q->y - p->y), p->z + t * (q->z - p->z), p->w + t * (q->w - p->w)};
}

void QuatSlerp(const Quat* p, const Quat* q, float t, Quat* out)
{
    Quat from = *p;
    Quat to = *q;
    float d = QuatDot(&from, &to);
    if (d < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        d = -d;
    }
    float weightFrom;
    float weightTo;
    // Above the limit the sine in the divisor nears zero. The linear branch also catches a dot
    // product that rounding has pushed past 1, where the arc cosine is undefined. For d = 0.5 and
    // t = 0.5, theta is 1.047 and both weights are 0.5 / 0.866 = 0.577.
    if (d <= kSlerpLinearDot) {
        float theta = float(AcosD(d));
        float sine = SinF(theta);
        weightFrom = SinF((1.0f - t) * theta) / sine;
        weightTo = SinF(t * theta) / sine;
    } else {
        weightFrom = 1.0f - t;
        weightTo = t;
    }
    *out = {from.x * weightFrom + to.x * weightTo, from.y * weightFrom + to.y * weightTo,
            from.z * weightFrom + to.z * weightTo, from.w * weightFrom + to.w * weightTo};
}

void QuatCompA(const Quat* previous, const Quat* current, const Quat* next, Quat* out)
{
    Quat inverse;
    QuatInverse(current, &inverse);
    Quat toPrevious;
    Quat toNext;
    // Both neighbours are expressed relative to current before the logarithm. When they lie at
    // equal and opposite rotations from it, the logarithms cancel, the exponential is the identity
    // and the result is current itself.
    QuatMultiply(&inverse, previous, &toPrevious);
    QuatMultiply(&inverse, next, &toNext);
    QuatLogN(&toPrevious, &toPrevious);
    QuatLogN(&toNext, &toNext);
    Quat sum;
    QuatAdd(&toPrevious, &toNext, &sum);
    QuatScale(&sum, &sum, -0.25f);
    QuatExp(&sum, &sum);
    QuatMultiply(current, &sum, out);
}

void QuatSquad(const Quat* p, const Quat* a, const Quat* b, const Quat* q, Quat* out, float t)
{
    Quat outer;
    Quat inner;
    QuatSlerp(p, q, t, &outer);
    QuatSlerp(a, b, t, &inner);
    // The blend weight is 0 at t = 0 and t = 1 and peaks at 0.5 half way, so the curve meets p and
    // q at its ends and is merely pulled towards a and b between them.
    QuatSlerp(&outer, &inner, 2.0f * t * (1.0f - t), out);
}

void QuaternionFromMtx34(Quat* out, const Mtx34* matrix)
{
    const float(&m)[3][4] = matrix->m;
    float trace = m[0][0] + m[1][1] + m[2][2];
    // For a rotation matrix the trace is 4w² - 1, so a positive trace means w is large enough to
    // divide by. The identity has trace 3, giving s = 2 and w = 1.
    if (trace > 0.0f) {
        float s = SqrtF(trace + 1.0f);
        float w = s * 0.5f;
        s = 0.5f / s;
        *out = {(m[2][1] - m[1][2]) * s, (m[0][2] - m[2][0]) * s, (m[1][0] - m[0][1]) * s, w};
        return;
    }
    int i = 0;
    // Otherwise the largest diagonal element picks the largest vector component, which keeps the
    // square root and the divisor away from zero. A half turn about Z has the diagonal (-1, -1,
    // 1): i is 2, s is sqrt(4) = 2, z is 1 and w is 0.
    if (m[2][2] > (m[0][0] > m[1][1] ? m[0][0] : m[1][1]))
        i = 2;
    else if (m[0][0] < m[1][1])
        i = 1;
    // j and k follow i in cyclic order, which keeps the sign of w right: i = 1 gives j = 2 and k =
    // 0.
    int j = (i + 1) % 3;
    int k = (j + 1) % 3;
    float components[3];
    float s = SqrtF(m[i][i] - (m[j][j] + m[k][k]) + 1.0f);
    components[i] = s * 0.5f;
    float w = 0.0f;
    components[j] = 0.0f;
    components[k] = 0.0f;
    if (s != 0.0f) {
        s = 0.5f / s;
        w = (m[k][j] - m[j][k]) * s;
        components[j] = (m[j][i] + m[i][j]) * s;
        components[k] = (m[k][i] + m[i][k]) * s;
    }
    *out = {components[0], components[1], components[2], w};
}
