/*
 * Turns an axis frame code into signed copies of rows, taken from a matrix or from the world axes.
 * FrameRow does the table lookup for the AxisFrame and GetRemapped functions, and the rebuild,
 * translation and node functions are put together from those. RemapAxesInverse reads the table
 * directly to go the other way.
 */
#include "game2/model/AxisFrame.h"

#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"

namespace {

// One row of a frame: which source row it copies and with what sign.
struct SignedAxis {
    uint8_t row;
    bool negated;
};

constexpr SignedAxis kPX = {0, false}, kNX = {0, true};
constexpr SignedAxis kPY = {1, false}, kNY = {1, true};
constexpr SignedAxis kPZ = {2, false}, kNZ = {2, true};

// Indexed by code, then by output row. Code 1 makes X' from row 2, Y' from row 0 and Z' from row
// 1. Each entry must use the three source rows once, or RemapAxesInverse would leave a result row
// unwritten, and keep X' x Y' = Z', or the frame would be a mirror image.
constexpr SignedAxis kFrames[kAxisFrameCodeCount][3] = {
    {kPX, kPY, kPZ}, {kPZ, kPX, kPY}, {kNZ, kPY, kPX}, {kNX, kNZ, kNY}, {kNX, kPY, kNZ}, {kPY, kPZ, kPX},
    {kNY, kPZ, kNX}, {kPZ, kPY, kNX}, {kPX, kNZ, kPY}, {kPX, kNY, kNZ}, {kNZ, kNY, kNX}, {kPZ, kNY, kPX},
    {kNZ, kNX, kPY}, {kNX, kPZ, kPY}, {kPZ, kNX, kNY}, {kPY, kPX, kNZ}, {kNY, kNX, kNZ},
};

constexpr Vec4 kWorldAxes[3] = {kVec4UnitX, kVec4UnitY, kVec4UnitZ};

Vec4 Signed(const Vec4& v, bool negated)
{
    return negated ? Vec4{-v.x, -v.y, -v.z, -v.w} : v;
}

// Frame row k (0 X', 1 Y', 2 Z') read against rows; codes above 16 read the world axes instead.
Vec4 FrameRow(const Matrix44* m, uint32_t code, int k)
{
    if (code >= kAxisFrameCodeCount)
        return kWorldAxes[k];
    const SignedAxis axis = kFrames[code][k];
    return Signed(m ? m->Row(axis.row) : kWorldAxes[axis.row], axis.negated);
}

} // namespace

Vec4& AxisFrameX(Vec4& out, uint32_t code)
{
    return out = FrameRow(nullptr, code, 0);
}

Vec4& AxisFrameY(Vec4& out, uint32_t code)
{
    return out = FrameRow(nullptr, code, 1);
}

Vec4& AxisFrameZ(Vec4& out, uint32_t code)
{
    return out = FrameRow(nullptr, code, 2);
}

Vec4& AxisFrameAngles(Vec4& out, uint32_t code)
{
    // A zero result does not identify the frame: codes 0 and 5 both give it, though code 5
    // reorders the axes.
    switch (code) {
    case 1:
        return out = {-kHalfPi, -kHalfPi, 0.0f, 0.0f};
    case 2:
        return out = {kHalfPi, 0.0f, 0.0f, 0.0f};
    case 4:
        return out = {kPi, 0.0f, 0.0f, 0.0f};
    case 13:
        return out = {kPi, -kHalfPi, 0.0f, 0.0f};
    default:
        return out = kVec4Zero;
    }
}

Vec4& Matrix44::GetRemappedX(Vec4& out, const Matrix44& m, uint32_t code)
{
    return out = FrameRow(&m, code, 0);
}

Vec4& Matrix44::GetRemappedY(Vec4& out, const Matrix44& m, uint32_t code)
{
    return out = FrameRow(&m, code, 1);
}

Vec4& Matrix44::GetRemappedZ(Vec4& out, const Matrix44& m, uint32_t code)
{
    return out = FrameRow(&m, code, 2);
}

Matrix44& Matrix44::RebuildRotation(Matrix44& out, const Matrix44& m, uint32_t a, bool keep, uint32_t b)
{
    Matrix44 result;
    Vec4 x, y, z;
    // The three calls return references to their outputs, so each needs its own vector; a shared
    // one would give three equal rows.
    result.SetRows(GetRemappedX(x, m, a), GetRemappedY(y, m, a), GetRemappedZ(z, m, a), kVec4Origin);
    if (!keep) {
        Matrix44 frame;
        frame.SetRows(AxisFrameX(x, b), AxisFrameY(y, b), AxisFrameZ(z, b), kVec4Origin);
        // The frame's rows are orthonormal, so its transpose is its inverse. With m the identity
        // and a equal to b, the two frames cancel and the rotation stays the identity.
        frame.Transpose();
        result.Multiply(frame);
    }
    // The translation is put in after the multiplication so that it is not rotated. Building in a
    // local lets out and m be the same matrix.
    result.SetRow(3, m.Row(3));
    return out = result;
}

// Undoes the row remapping of GetRemappedX, Y and Z. For code 1 those take rows 2, 0, 1 of m; here
// rows 0, 1, 2 of m go back to rows 2, 0, 1.
Matrix44& Matrix44::RemapAxesInverse(Matrix44& out, const Matrix44& m, uint32_t code)
{
    // An unknown code leaves m's rotation as it is here, whereas the GetRemapped functions return
    // the world axes for it.
    if (code >= kAxisFrameCodeCount)
        code = 0;
    // Row i of transpose(F) x m is the row of m that F sends to axis i, with F's sign.
    Matrix44 result;
    for (int k = 0; k < 3; ++k) {
        const SignedAxis axis = kFrames[code][k];
        result.SetRow(axis.row, Signed(m.Row(k), axis.negated));
    }
    result.SetRow(3, m.Row(3));
    return out = result;
}

Vec4& Matrix44::GetTranslationRemapped(Vec4& out, const Matrix44& m, uint32_t code)
{
    const Vec4 t = m.Row(3);
    Vec4 x, y, z;
    AxisFrameX(x, code);
    AxisFrameY(y, code);
    AxisFrameZ(z, code);
    // Projects the translation on the frame's axes: with code 1, (1, 2, 3) becomes (3, 1, 2).
    return out = {Vec3Dot(t, x), Vec3Dot(t, y), Vec3Dot(t, z), t.w};
}

Vec4& Matrix44::GetTranslationInverseRemapped(const Matrix44& m, Vec4& out, uint32_t code)
{
    const Vec4 t = m.Row(3);
    Vec4 x, y, z;
    AxisFrameX(x, code);
    AxisFrameY(y, code);
    AxisFrameZ(z, code);
    // Sums the axes weighted by the translation, which reverses GetTranslationRemapped: with code
    // 1, (3, 1, 2) becomes (1, 2, 3) again.
    return out = {t.x * x.x + t.y * y.x + t.z * z.x, t.x * x.y + t.y * y.y + t.z * z.y,
                  t.x * x.z + t.y * y.z + t.z * z.z, t.w};
}

Matrix44 RemappedNodeWorld(ModelBase& model, ModelNode* node, uint32_t code)
{
    Matrix44 world;
    model.GetNodeMatrix44(world, node, true);
    Matrix44 out = world;
    Vec4 axis;
    // Rows are read from world, not from out, because out is being overwritten: with code 1, row 1
    // needs the old row 0, already replaced by then. Row 3 is left as copied.
    out.SetRow(0, Matrix44::GetRemappedX(axis, world, code));
    out.SetRow(1, Matrix44::GetRemappedY(axis, world, code));
    out.SetRow(2, Matrix44::GetRemappedZ(axis, world, code));
    return out;
}
