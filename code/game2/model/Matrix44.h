#pragma once
// The game's 4x4 matrix: row vectors (p' = p x M), rows 0 to 2 the images of the X, Y and Z axes (fourth
// element 0 for an affine transform), row 3 the translation with 1 in its last element. A x B applies A
// first, then B. Axes are right-handed (X = Y x Z); angles are radians. The console's Mtx34 is the other
// convention: column vectors with the translation in the fourth column.
//
// Angle triples are Vec4s holding (yaw, pitch, roll): x turns about Y, y about X, z about Z, w is 0. A
// positive yaw turns +Z toward +X, a positive pitch turns +Y toward +Z, a positive roll turns +X toward +Y.
//
// Operations that write into an output leave their sources unchanged, and the output may be a source.
// Every sum is evaluated left to right in float, so results are the same at every call site.
#include <cstdint>
#include <type_traits>

#include "console/mtx/MtxTypes.h"
#include "game2/system/util/GameVector.h"

struct Matrix44 {
    float m[4][4];

    Matrix44() = default;
    constexpr Matrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                       float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }

    Vec4 Row(int r) const { return {m[r][0], m[r][1], m[r][2], m[r][3]}; }
    void SetRow(int r, const Vec4& v)
    {
        m[r][0] = v.x;
        m[r][1] = v.y;
        m[r][2] = v.z;
        m[r][3] = v.w;
    }

    // --- Construction and access ---
    void SetIdentity();
    void SetIdentityAlt() { SetIdentity(); }
    void SetZero();
    // Numeric comparisons with the shared constants: -0.0 counts as 0.0.
    bool IsIdentity() const;
    bool IsZero() const;
    // Exact element-wise; a NaN element makes the matrices unequal, even a matrix and itself.
    bool operator==(const Matrix44& other) const;
    bool operator!=(const Matrix44& other) const { return !(*this == other); }
    void Copy(const Matrix44& src) { *this = src; }
    void SetRows(const Vec4& r0, const Vec4& r1, const Vec4& r2, const Vec4& r3);
    // Identity rotation, row 3 = (p.x, p.y, p.z, 1).
    void SetTranslation(const Vec4& p);
    // Diagonal (s.x, s.y, s.z), row 3 = (p.x, p.y, p.z, 1), all else 0.
    void SetScaleTranslation(const Vec4& s, const Vec4& p);
    // The elementary rotation about Y by yaw, row 3 = (p.x, p.y, p.z, 1).
    static void MakeYawTranslation(Matrix44& out, const Vec4& p, float yaw);
    // The identity turned about Y through the Euler path: a zero or NaN yaw gives the identity.
    static void MakeYaw(Matrix44& out, float yaw);
    // Row 3 with w = 0.
    void GetTranslation(Vec4& out) const;
    // (|row 0|, |row 1|, |row 2|, 0) over three components.
    void GetScale(Vec4& out) const;
    // Rows (X, -Y, -Z, T) of src; the negation covers all four elements of the two rows.
    static void FlipYZ(Matrix44& out, const Matrix44& src);

    // --- Arithmetic ---
    // this = this x rhs, full 4x4; rhs may be this.
    void Multiply(const Matrix44& rhs);
    void MultiplyTo(Matrix44& out, const Matrix44& rhs) const;
    // Only the upper-left 3x3 becomes this3 x rhs3; elements 3, 7, 11 and row 3 stay.
    void Multiply3x3(const Matrix44& rhs);
    void Multiply3x3To(Matrix44& out, const Matrix44& rhs) const;
    // out = a x b; returns a.
    static const Matrix44& MultiplyAB(Matrix44& out, const Matrix44& b, const Matrix44& a);
    // out = a x inverse(b), with the general inverse.
    static void MultiplyInverse(Matrix44& out, const Matrix44& a, const Matrix44& b);
    void Add(const Matrix44& rhs);
    void Subtract(const Matrix44& rhs);
    void Plus(Matrix44& out, const Matrix44& rhs) const;
    void Minus(Matrix44& out, const Matrix44& rhs) const;
    void Scale(float s);
    void ScaledBy(Matrix44& out, float s) const;
    // Every element times the reciprocal 1 / s.
    void Divide(float s);
    void DividedBy(Matrix44& out, float s) const;
    // All sixteen elements, the translation included.
    void Transpose();
    void GetTransposed(Matrix44& out) const;
    static void TransposeTo(Matrix44& out, const Matrix44& src) { src.GetTransposed(out); }
    // The transpose after row 3 is replaced by (0, 0, 0, 1): for a rigid matrix, its inverse rotation.
    void GetTransposedRotation(Matrix44& out) const;
    // The general inverse by cofactors, with no singularity test: a determinant of 0 gives non-finite
    // elements (the float division raises nothing).
    void Invert();
    void GetInverse(Matrix44& out) const;
    // The transposed cofactor matrix: the inverse times the determinant.
    static void GetAdjugate(Matrix44& out, const Matrix44& src);

    // --- Transforming vectors (all write four components) ---
    // x row0 + y row1 + z row2 + row3.
    void TransformPoint(Vec4& out, const Vec4& p) const;
    // x row0 + y row1 + z row2.
    void TransformVector(Vec4& out, const Vec4& v) const;
    // x row0 + y row1 + z row2 + w row3.
    void TransformVector4(Vec4& out, const Vec4& v) const;
    static void TransformVector4Alt(Vec4& out, const Matrix44& m, const Vec4& v) { m.TransformVector4(out, v); }
    // out.i = row i . (x, y, z, w): M x v.
    void TransformVector4Transposed(Vec4& out, const Vec4& v) const;
    // ((p - T).X, (p - T).Y, (p - T).Z, 1): a rigid matrix's inverse applied to p.
    static void InverseTransformPoint(Vec4& out, const Vec4& p, const Matrix44& m);
    // |v.X| + |v.Y| + |v.Z|: the half extent along v of the box whose half-axes are the rows.
    float ProjectedExtent(const Vec4& v) const;

    // --- Orientation from vectors ---
    // Y and Z divided by their lengths (their w kept), X = Y x Z with w 0; row 3 kept.
    void RebuildXAxis();
    void RebuildXAxisTo(Matrix44& out) const;
    // X = normalise(Y x Z), w 0; Z divided by its four-component length; Y = Z x X, w 0; row 3 kept.
    void OrthonormalizeKeepZ();
    // Rows Z = forward, Y = up, T = position, then OrthonormalizeKeepZ.
    void SetForwardUp(const Vec4& forward, const Vec4& up, const Vec4& position);
    // Z = forward, T = (0, 0, 0, 1), Y = the Y axis (the X axis when forward.x and forward.z are exactly 0),
    // then OrthonormalizeKeepZ.
    void SetForward(const Vec4& forward);
    // X = normalise(u x d), w 0; Y = d x X, w 0; Z = d as given; T = position as given.
    static void FromDirection(Matrix44& out, const Vec4& d, const Vec4& u, const Vec4& position);
    // d = target - T (four components): X = normalise(u x d), w 0; Z = d over its four-component length;
    // Y = Z x X, w 0; row 3 kept.
    void AimAt(const Vec4& target, const Vec4& up);
    void AimAtKeepUp(const Vec4& target);

    // --- Rotations (elementary sines and cosines come from the double-precision library) ---
    // Rows 0 to 2 only; row 3 is not written.
    void SetRotationX(float a);
    void SetRotationY(float a);
    void SetRotationZ(float a);
    // this = this x the elementary rotation (row 3 = (0, 0, 0, 1)): the translation turns too.
    void RotateX(float a);
    void RotateY(float a);
    void RotateZ(float a);
    static void RotateXTo(Matrix44& out, const Matrix44& a, float angle);
    static void RotateYTo(Matrix44& out, const Matrix44& a, float angle);
    static void RotateZTo(Matrix44& out, const Matrix44& a, float angle);
    // About an axis of any length (normalised here) by an angle reduced to [-pi, pi], with float
    // polynomials for sine and cosine; row 3 = (0, 0, 0, 1). Angle 0 gives the identity, a zero axis
    // diag(c, c, c, 1), an axis of infinite length NaNs.
    static void MakeRotationAxis(Matrix44& out, const Vec4& axis, float angle);
    // The rotation that turns +Y onto the direction, about their common normal.
    static void MakeRotationYTo(Matrix44& out, const Vec4& direction);
    // Euler rotations, the angles taken in the order of the type: 0 yaw, pitch, roll; 1 roll, pitch, yaw;
    // 2 pitch, yaw, roll; 3 pitch, roll, yaw. Each step turns about the matrix's own current axis, so from
    // the identity type 0 gives Rz(roll) x Rx(pitch) x Ry(yaw) (a vector is rolled first and yawed last),
    // and from a rigid source M that product x M. NaN angles count as 0 and zero angles are skipped; the
    // translation row and the w column stay. A type above 3 applies the yaw three times.
    static void RotateByOrder(Matrix44& out, const Matrix44& source, const Vec4& angles, uint32_t type);
    static void RotateXYZ(Matrix44& out, const Vec4& angles, const Matrix44& source);
    static void RotateOrder1(Matrix44& out, const Vec4& angles, const Matrix44& source);
    static void RotateOrder2(Matrix44& out, const Vec4& angles, const Matrix44& source);
    static void RotatePitch(Matrix44& out, const Matrix44& source, float pitch);

    // --- Angles from matrices ---
    // DirectionToEuler of the normalised row 2 with the normalised row 0 as the X axis (no zero check).
    static void GetAngles(Vec4& out, const Matrix44& m);
    // The angles that RotateByOrder of the same type (0 to 3) turns back into m's rotation; any other
    // type gives the zero vector.
    static void GetAnglesByOrder(Vec4& out, const Matrix44& m, uint32_t type);
    // (pitch, yaw, roll) = (asin(-m9), atan2(m8, m10), atan2(m1, m5), 0); near the poles
    // (|m9| >= 0.9999999) the yaw is 0 and the roll atan2(-m4, m0).
    void GetPitchYawRoll(Vec4& out) const;

    // --- Interpolation ---
    // The rotation between a (t = 0) and b (t = 1) through quaternions: spherical along the short arc, or
    // component-wise linear; row 3 = (0, 0, 0, 1).
    static void InterpolateRotation(Matrix44& out, const Matrix44& a, float t, const Matrix44& b, bool spherical);
    // The same rotation; translation a.T + (b.T - a.T) t with w 1.
    static void Interpolate(Matrix44& out, const Matrix44& a, float t, const Matrix44& b, bool spherical);

    // --- Axis frame codes (AxisFrame.h) ---
    // A signed copy of one of m's rows: the X', Y' or Z' of the code's frame read against m. Codes above
    // 16 give the world axes whatever m holds.
    static Vec4& GetRemappedX(Vec4& out, const Matrix44& m, uint32_t code);
    static Vec4& GetRemappedY(Vec4& out, const Matrix44& m, uint32_t code);
    static Vec4& GetRemappedZ(Vec4& out, const Matrix44& m, uint32_t code);
    // Rows 0 to 2 = F(a) x m, then (unless keep) x transpose(F(b)); row 3 = m's row 3. No row is normalised.
    static Matrix44& RebuildRotation(Matrix44& out, const Matrix44& m, uint32_t a, bool keep, uint32_t b);
    // Rows 0 to 2 = transpose(F(code)) x m, undoing RebuildRotation with keep; row 3 = m's row 3. Codes
    // above 16 are taken as code 0.
    static Matrix44& RemapAxesInverse(Matrix44& out, const Matrix44& m, uint32_t code);
    // (T.X', T.Y', T.Z', T.w) for m's translation T: T in the code's frame.
    static Vec4& GetTranslationRemapped(Vec4& out, const Matrix44& m, uint32_t code);
    // T.x X' + T.y Y' + T.z Z' with w = T.w: the inverse of GetTranslationRemapped.
    static Vec4& GetTranslationInverseRemapped(const Matrix44& m, Vec4& out, uint32_t code);

    // The console matrix's inverse for a rigid src: out[i][j] = src[j][i] for i, j below 3, zero as the
    // fourth element of rows 0 to 2, and row 3 = (-src[0][3], -src[1][3], -src[2][3], 1), the negated
    // translation left unrotated.
    static void FromMtx34(Matrix44& out, const Mtx34& src);
};
static_assert(sizeof(Matrix44) == 64 && std::is_trivially_default_constructible_v<Matrix44> &&
              std::is_trivially_copyable_v<Matrix44>);

inline constexpr Matrix44 kMatrix44Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
inline constexpr Matrix44 kMatrix44Zero = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// out = v turned by m without translation: Matrix44::TransformVector as a free function.
void Mtx44RotateVec3(Vec4& out, const Vec4& v, const Matrix44& m);

// Row 2 of RotateXYZ of the identity with (yaw, pitch, 0): (cos p sin y, -sin p, cos p cos y, 0).
void AnglesToDirection(Vec4& out, float yaw, float pitch);

// The (yaw, pitch, roll) that RotateXYZ of the identity turns +Z into d with. Pitch is -asin(d.y). When d.y
// is not 0, the horizontal pair (d.x, d.z) is normalised; shorter than 1e-3 it counts as straight up or
// down: yaw 0 and a false result. When d.y is exactly 0 the pair is used as given. With an X axis the
// roll is the angle that turns the yaw's own X axis to it about d. Out is written whole.
bool DirectionToEuler(Vec4& out, const Vec4& d, const Vec4* xAxis = nullptr);
// DirectionToEuler's yaw and pitch.
bool DirectionToYawPitch(float& yaw, float& pitch, const Vec4& d);
