// Matrix44's rotations, the angle triples read back from matrices and directions, and interpolation.
#include <cmath>
#include <limits>

#include "console/mtx/Mtx34.h"
#include "console/mtx/Quaternion.h"
#include "engine/core/MathWrappers.h"
#include "game2/model/GameQuaternion.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Matrix44.h"
#include "game2/model/VectorAngles.h"

namespace {

// Angle-triple index: 0 about Y, 1 about X, 2 about Z.
void SetElementaryRotation(Matrix44& out, int index, float angle)
{
    // Row 3 is left alone by all three setters, so the caller has to supply it.
    switch (index) {
    case 0:
        out.SetRotationY(angle);
        break;
    case 1:
        out.SetRotationX(angle);
        break;
    default:
        out.SetRotationZ(angle);
        break;
    }
}

// The matrix row that holds the axis an angle-triple index turns about.
constexpr int kAxisRowOfIndex[3] = {1, 0, 2};

// The rotation of a matrix's upper 3x3 in the console's column-vector layout.
Quat RotationQuat(const Matrix44& m)
{
    Mtx34 console;
    for (int r = 0; r < 3; ++r) {
        // Swapping the indices turns row vectors into column vectors; copying straight across
        // would describe the opposite rotation.
        for (int c = 0; c < 3; ++c)
            console.m[r][c] = m.m[c][r];
        console.m[r][3] = 0.0f;
    }
    Quat q;
    QuaternionFromMtx34(&q, &console);
    return q;
}

// Rows 0 to 2 from q's rotation, transposed back into row vectors; row 3 = (0, 0, 0, 1).
void SetRotationFromQuat(Matrix44& out, const Quat& q)
{
    Mtx34 console;
    Mtx34FromQuaternion(&console, &q);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = console.m[c][r];
        out.m[r][3] = 0.0f;
    }
    out.SetRow(3, kVec4Origin);
}

} // namespace

void Matrix44::SetRotationX(float a)
{
    const float c = CosF(a);
    const float s = SinF(a);
    SetRow(0, {1.0f, 0.0f, 0.0f, 0.0f});
    // At a = pi/2 this row is about (0, 0, 1), so +Y has turned onto +Z.
    SetRow(1, {0.0f, c, s, 0.0f});
    SetRow(2, {0.0f, -s, c, 0.0f});
}

void Matrix44::SetRotationY(float a)
{
    const float c = CosF(a);
    const float s = SinF(a);
    // The minus sign sits in row 0 here, unlike the X and Z rotations, because a positive angle
    // takes +Z to +X: at pi/2 row 2 is about (1, 0, 0).
    SetRow(0, {c, 0.0f, -s, 0.0f});
    SetRow(1, {0.0f, 1.0f, 0.0f, 0.0f});
    SetRow(2, {s, 0.0f, c, 0.0f});
}

void Matrix44::SetRotationZ(float a)
{
    const float c = CosF(a);
    const float s = SinF(a);
    SetRow(0, {c, s, 0.0f, 0.0f});
    SetRow(1, {-s, c, 0.0f, 0.0f});
    SetRow(2, {0.0f, 0.0f, 1.0f, 0.0f});
}

void Matrix44::RotateX(float a)
{
    RotateXTo(*this, *this, a);
}

void Matrix44::RotateY(float a)
{
    RotateYTo(*this, *this, a);
}

void Matrix44::RotateZ(float a)
{
    RotateZTo(*this, *this, a);
}

void Matrix44::RotateXTo(Matrix44& out, const Matrix44& a, float angle)
{
    // The identity supplies row 3, which SetRotationX does not write. The full product then turns
    // the translation as well: (0, 1, 0) turned by pi/2 becomes about (0, 0, 1).
    Matrix44 r = kMatrix44Identity;
    r.SetRotationX(angle);
    a.MultiplyTo(out, r);
}

void Matrix44::RotateYTo(Matrix44& out, const Matrix44& a, float angle)
{
    Matrix44 r = kMatrix44Identity;
    r.SetRotationY(angle);
    a.MultiplyTo(out, r);
}

void Matrix44::RotateZTo(Matrix44& out, const Matrix44& a, float angle)
{
    Matrix44 r = kMatrix44Identity;
    r.SetRotationZ(angle);
    a.MultiplyTo(out, r);
}

void Matrix44::MakeRotationAxis(Matrix44& out, const Vec4& axis, float angle)
{
    if (angle == 0.0f) {
        out = kMatrix44Identity;
        return;
    }
    // To [-pi, pi] by whole turns, rounding half away from zero. Truncating as a float keeps any angle,
    // however large, out of the integer conversions.
    float turns = angle * 0.15915494f;
    // For angle 4, 0.637 + 0.5 truncates to 1 turn, leaving 4 - 6.283 = -2.283.
    turns = angle >= 0.0f ? std::trunc(turns + 0.5f) : std::trunc(turns - 0.5f);
    angle -= turns * 6.2831855f;

    const float lengthSq = Vec3LengthSq(axis);
    Vec4 u;
    // The tests use the squared length, so extreme finite axes land here too: components near 1e20
    // overflow to infinity and ones near 1e-23 underflow to zero. The zero case avoids 0/0.
    if (lengthSq == 0.0f) {
        u = kVec4Zero;
    } else if (std::isinf(lengthSq)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        u = {nan, nan, nan, nan};
    } else {
        const float length = SqrtF(lengthSq);
        u = {axis.x / length, axis.y / length, axis.z / length, axis.w / length};
    }

    // Into [-pi/2, pi/2], where the polynomials hold; the cosine changes sign with the fold.
    float g = 1.0f;
    // Reflecting about pi/2 keeps the sine and negates the cosine. Continuing from angle 4, -2.283
    // folds to -0.858 with g = -1, giving sine -0.757 and cosine -0.654.
    if (angle > kHalfPi) {
        angle = kPi - angle;
        g = -1.0f;
    } else if (angle < -kHalfPi) {
        angle = -kPi - angle;
        g = -1.0f;
    }
    // Sine is odd and cosine even, so both polynomials run on the squared angle; the sine gets its
    // sign from the leading factor.
    const float m = angle * angle;
    const float s =
        angle *
        (1.0f +
         m * (-0.16666667f + m * (0.008333331f + m * (-0.00019840874f + m * (2.7525562e-6f - m * 2.3889859e-8f)))));
    const float c =
        g * (1.0f + m * (-0.5f + m * (0.041666638f + m * (-0.0013888378f + m * (2.4760495e-5f - m * 2.6051615e-7f)))));

    const float x = u.x;
    const float y = u.y;
    const float z = u.z;
    const float t = 1.0f - c;
    // The axis-angle formula laid out for row vectors: the s terms have the opposite signs to the
    // column-vector form. For the axis (0, 1, 0) it reduces to the rows of SetRotationY.
    out = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0.0f,  //
           t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0.0f,  //
           t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0.0f,  //
           0.0f,              0.0f,              0.0f,              1.0f};
}

void Matrix44::MakeRotationYTo(Matrix44& out, const Vec4& direction)
{
    Vec4 axis;
    const float angle = AngleAndAxisBetween(&axis, kVec4UnitY, direction);
    // The axis may have any nonzero finite length, because MakeRotationAxis normalises it.
    MakeRotationAxis(out, axis, angle);
}

void Matrix44::RotateByOrder(Matrix44& out, const Matrix44& source, const Vec4& angles, uint32_t type)
{
    static constexpr uint8_t kOrders[4][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    static constexpr uint8_t kYawOnly[3] = {0, 0, 0};
    // The type is checked before it indexes the table, which has four rows.
    const uint8_t* order = type < 4 ? kOrders[type] : kYawOnly;
    const float byIndex[3] = {angles.x, angles.y, angles.z};

    Matrix44 result = source;
    // Tracks whether result is still exactly the identity, where the local axes are the world axes
    // and the elementary rotations apply with their exact zeros and ones.
    bool identity = result.IsIdentity();
    for (int step = 0; step < 3; ++step) {
        const int index = order[step];
        float angle = byIndex[index];
        if (std::isnan(angle))
            angle = 0.0f;
        // Skipping also leaves the identity flag set, so the first nonzero angle still takes the
        // elementary path.
        if (angle == 0.0f)
            continue;
        Matrix44 turn;
        if (identity) {
            turn = kMatrix44Identity;
            SetElementaryRotation(turn, index, angle);
            identity = false;
        } else {
            // About the matrix's own axis: the turn happens in its local frame.
            MakeRotationAxis(turn, result.Row(kAxisRowOfIndex[index]), angle);
        }
        // Multiplying on the right by a rotation about one of the matrix's own rows leaves that
        // row in place and turns the other two around it. The 3x3 form keeps the translation, so
        // the turn is about the matrix's own origin.
        result.Multiply3x3(turn);
    }
    out = result;
}

void Matrix44::RotateXYZ(Matrix44& out, const Vec4& angles, const Matrix44& source)
{
    RotateByOrder(out, source, angles, 0);
}

void Matrix44::RotateOrder1(Matrix44& out, const Vec4& angles, const Matrix44& source)
{
    RotateByOrder(out, source, angles, 1);
}

void Matrix44::RotateOrder2(Matrix44& out, const Vec4& angles, const Matrix44& source)
{
    RotateByOrder(out, source, angles, 2);
}

void Matrix44::RotatePitch(Matrix44& out, const Matrix44& source, float pitch)
{
    RotateByOrder(out, source, {0.0f, pitch, 0.0f, 0.0f}, 0);
}

void AnglesToDirection(Vec4& out, float yaw, float pitch)
{
    const float cp = CosF(pitch);
    // Yaw pi/2 with pitch 0 gives about (1, 0, 0). The minus sign makes a positive pitch point
    // downwards: pitch pi/2 gives about (0, -1, 0).
    out = {cp * SinF(yaw), -SinF(pitch), cp * CosF(yaw), 0.0f};
}

bool DirectionToEuler(Vec4& out, const Vec4& d, const Vec4* xAxis)
{
    Vec4 angles = kVec4Zero;
    bool result = true;
    float hx = d.x;
    float hz = d.z;
    if (d.y != 0.0f) {
        const float h = d.x * d.x + d.z * d.z;
        if (h == 1.0f) {
            // Already unit.
        } else if (h < 9.999999e-7f) {
            hx = 0.0f;
            hz = 0.0f;
            result = false;
        } else {
            const float length = SqrtF(h);
            hx /= length;
            hz /= length;
        }
        // Set for the near-vertical case too, so the pitch is still meaningful when the result is
        // false. d is expected to be unit length, as only the horizontal pair is normalised.
        angles.y = -SafeAsin(d.y);
    }
    if (result) {
        // The arccosine covers 0 to pi and cannot tell left from right, so the sign comes from hx:
        // (-1, 0, 0) gives pi/2 and then -pi/2.
        angles.x = SafeAcos(hz);
        if (hx < 0.0f)
            angles.x = -angles.x;
    }
    if (xAxis) {
        // The X axis that the yaw alone would give; the roll turns it onto the given one about d.
        const Vec4 reference = result ? Vec4{hz, 0.0f, -hx, 0.0f} : kVec4UnitX;
        // The reference lies in the horizontal plane, so its y term drops out of the dot product.
        // The given axis has to be unit length for this to be the cosine of the roll.
        angles.z = SafeAcos(reference.x * xAxis->x + reference.z * xAxis->z);
        Vec4 normal;
        Vec3Cross(reference, *xAxis, normal);
        // The cross product points along or against d depending on the direction of the roll. With
        // d = (0, 0, 1) and a given axis of (0, 1, 0) it is (0, 0, 1), so the roll stays +pi/2.
        if (Vec3Dot(d, normal) < 0.0f)
            angles.z = -angles.z;
    }
    // Written last, so out may be the same vector as d or the X axis.
    out = angles;
    return result;
}

bool DirectionToYawPitch(float& yaw, float& pitch, const Vec4& d)
{
    Vec4 angles;
    // Without an X axis no roll is computed. The yaw and pitch are handed over even when the
    // result is false.
    const bool result = DirectionToEuler(angles, d);
    yaw = angles.x;
    pitch = angles.y;
    return result;
}

void Matrix44::GetAngles(Vec4& out, const Matrix44& m)
{
    // Normalising removes the scale that the arccosine and arcsine cannot take. Row 1 is not read.
    const Vec4 direction = Vec3Normalized(m.Row(2));
    const Vec4 xAxis = Vec3Normalized(m.Row(0));
    DirectionToEuler(out, direction, &xAxis);
}

void Matrix44::GetAnglesByOrder(Vec4& out, const Matrix44& m, uint32_t type)
{
    if (type == 0) {
        GetAngles(out, m);
        return;
    }
    if (type > 3) {
        out = kVec4Zero;
        return;
    }
    // The rotation re-expressed in permuted axes, M' = D M transpose(D), turns the order into type 0's.
    static const Matrix44 kPermutations[3] = {
        {-1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1},  // (-X, Z, Y)
        {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},  // (-Y, X, Z)
        {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1},   // (Z, X, Y)
    };
    // Types 1 to 3 map to entries 0 to 2; the earlier returns keep other values away from this
    // index.
    const Matrix44& d = kPermutations[type - 1];
    Matrix44 rotation = m;
    rotation.SetRow(3, kVec4Origin);
    Matrix44 dt;
    d.GetTransposed(dt);
    Matrix44 permuted;
    d.MultiplyTo(permuted, rotation);
    permuted.Multiply(dt);

    Vec4 a;
    GetAngles(a, permuted);
    // Each permuted angle goes back to the original axis it turned about, with the sign of that
    // axis. For type 1 the permuted X is -X, so the pitch returns negated, while the permuted Z is
    // Y, so a.z is the yaw.
    switch (type) {
    case 1:
        out = {a.z, -a.y, a.x, 0.0f};
        break;
    case 2:
        out = {-a.y, a.x, a.z, 0.0f};
        break;
    default:
        out = {a.z, a.x, a.y, 0.0f};
        break;
    }
}

void Matrix44::GetPitchYawRoll(Vec4& out) const
{
    const float pitch = float(std::asin(double(-m[2][1])));
    // Near the poles both elements of each regular atan2 pair shrink towards 0 and their ratio is
    // unreliable. Yaw and roll then turn about the same line, so the whole turn is reported as
    // roll.
    if (std::fabs(m[2][1]) >= 0.9999999f)
        out = {pitch, 0.0f, Atan2F(-m[1][0], m[0][0]), 0.0f};
    else
        out = {pitch, Atan2F(m[2][0], m[2][2]), Atan2F(m[0][1], m[1][1]), 0.0f};
}

void Matrix44::InterpolateRotation(Matrix44& out, const Matrix44& a, float t, const Matrix44& b, bool spherical)
{
    // Both quaternions are taken before out is written, so out may be a or b.
    const Quat qa = RotationQuat(a);
    const Quat qb = RotationQuat(b);
    Quat q;
    if (spherical)
        q = QuatBlendShortArc(qa, qb, t);
    else
        QuatLerp(&qa, &qb, &q, t);
    SetRotationFromQuat(out, q);
}

void Matrix44::Interpolate(Matrix44& out, const Matrix44& a, float t, const Matrix44& b, bool spherical)
{
    // Read first because out may be a or b, and InterpolateRotation resets its row 3.
    const Vec4 ta = a.Row(3);
    const Vec4 tb = b.Row(3);
    InterpolateRotation(out, a, t, b, spherical);
    // Has to follow the rotation, which leaves row 3 at the origin. From x = 2 to x = 6, t = 0.25
    // gives 3; t is not clamped here, so 1.5 gives 8.
    out.SetRow(3, {ta.x + (tb.x - ta.x) * t, ta.y + (tb.y - ta.y) * t, ta.z + (tb.z - ta.z) * t, 1.0f});
}
