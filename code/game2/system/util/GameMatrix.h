#pragma once
// The game's matrix helpers over both layouts (Matrix44.h tells them apart), and the view-culling box that
// models and common objects build from a Matrix44.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

// out_j = v.x m[0][j] + v.y m[1][j] + v.z m[2][j] + v.w m[3][j]; out may be v.
void Vec4MulMatrix44(const Vec4& v, const Matrix44& m, Vec4& out);

namespace Matrix34 {

// Rz Ry Rx diag(kx, ky, kz) with the translation in the fourth column; angles, scale and translation are
// read from x, y and z. Sines and cosines come from the double-precision library, rounded to float; an
// angle of exactly 0 takes sine 0 and cosine 1 without a call.
void FromEulerXYZ(Mtx34& out, const Vec4& angles, const Vec4& scale, const Vec4& translation);
void Copy(const Mtx34& src, Mtx34& dst);
// True only when all twelve floats compare equal, so a NaN makes any pair unequal, even a matrix and itself.
bool Equals(const Mtx34& a, const Mtx34& b);

// Between the layouts. The console matrix's rotation is the transpose of the game matrix's 3x3, and its
// column 3 the negated row 3: for a rigid game matrix, the console form of its inverse's rotation with the
// translation left unrotated (Matrix44::FromMtx34 goes back).
void TransposeRotation(const Matrix44& game, Mtx34& out);
// The game frame that Matrix44::FromDirection builds from the negated direction, up and position (w 0, 0
// and 1), converted with TransposeRotation.
void FromDirection(Mtx34& out, const Vec4& direction, const Vec4& up, const Vec4& position);
// m's 3x3 times p as a column vector, translation ignored; out may be p, and its w stays.
void RotatePoint(const Vec4& p, const Mtx34& m, Vec4& out);
// Column 3 and the negated columns 0, 1 and 2, into x, y, z; w stays.
void GetTranslation(const Mtx34& m, Vec4& out);
void GetNegatedAxisX(const Mtx34& m, Vec4& out);
void GetNegatedAxisY(const Mtx34& m, Vec4& out);
void GetNegatedAxisZ(const Mtx34& m, Vec4& out);
// Each of the twelve elements a (1 - t) + b t; out may be a or b.
void LerpRows(const Mtx34& a, const Mtx34& b, float t, Mtx34& out);

} // namespace Matrix34

// An oriented box: the centre and three axes, each already scaled by the half extent along it.
struct CullBox {
    Vec4 centre;
    Vec4 axisX;
    Vec4 axisY;
    Vec4 axisZ;

    // Centre = row 3 of m; axis k = half extent k x row k of m (all four elements).
    void SetFromMatrix(const Vec4& halfExtents, const Matrix44& m);
    // Centre = offset x m (offset taken as a full Vec4); axes as SetFromMatrix.
    void SetFromMatrixOffset(const Vec4& halfExtents, const Matrix44& m, const Vec4& offset);
    // Whether the box lies wholly on the negative side of the plane n . p + d = 0:
    // n . centre + d < -(|n . axisX| + |n . axisY| + |n . axisZ|).
    bool IsOutsidePlane(const Vec4& normal, float d) const;

private:
    void SetAxes(const Vec4& halfExtents, const Matrix44& m);
};
