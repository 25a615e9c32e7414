/*
 * Builds debug shapes as short runs of model-space points and passes them through DynDrawPolyline,
 * the one place that negates the points and talks to the line output. Compound shapes rest on
 * simpler ones: axes are arrows, ring cages are circles turned step by step, and the segment shape
 * ends with an arrow. The shared state is g_output, which SetDynLineOutput swaps and which starts
 * at the game library's lines. ShapeLines offers the same routines to the model code through the
 * DebugLines interface.
 */
#include "game2/dynamics/DynDebugShapes.h"

#include <algorithm>
#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/model/VectorAngles.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

// Below this squared distance an arrow has no direction worth drawing.
constexpr float kArrowMinDistanceSq = 0.0000009999999f;

class GameLibraryLines final : public DynLineOutput {
public:
    // 3D projection, alpha blending, untextured colour combiner, no alpha flag, position-and-colour vertices.
    void BeginLines() override { GcSetDrawState(0, 3, 0, 0, 1); }
    void Line(uint32_t colour, float x0, float y0, float z0, float x1, float y1, float z1) override
    {
        GcDrawLine3D(colour, x0, y0, z0, x1, y1, z1);
    }
};

GameLibraryLines g_gameLibraryLines;
// A borrowed pointer: an output set here has to outlive its use, or be replaced by passing null to
// SetDynLineOutput.
DynLineOutput* g_output = &g_gameLibraryLines;

// Components outside 0 to 1 (and NaN) are held to the byte's range rather than spilling into the next.
uint32_t PackComponent(float c)
{
    // The negated test is true for NaN as well as for zero and below, so the cast below never sees
    // a value it cannot convert.
    if (!(c > 0.0f))
        return 0;
    return c >= 1.0f ? 255u : uint32_t(c * 255.0f);
}

Vec4 Transformed(const Matrix44& m, float x, float y, float z)
{
    Vec4 out;
    // The input w of 1 makes the matrix's position row count; w is then put back to 1 whatever the
    // matrix's fourth column holds.
    m.TransformPoint(out, {x, y, z, 1.0f});
    out.w = 1.0f;
    return out;
}

Vec4 Along(const Vec4& p, const Vec4& d, float s)
{
    return {p.x + d.x * s, p.y + d.y * s, p.z + d.z * s, 1.0f};
}

// Two unit vectors perpendicular to the unit d and to each other.
void Perpendiculars(const Vec4& d, Vec4& a, Vec4& b)
{
    // The helper must not be nearly parallel to d, or the cross product shrinks towards zero and
    // cannot be normalised. With d = (0, 1, 0) the X axis is taken, and the product lies along Z.
    const Vec4 helper = std::fabs(d.y) < 0.9f ? kVec4UnitY : kVec4UnitX;
    Vec3Cross(d, helper, a);
    Vec3NormalizeSelf(a);
    // No normalising is needed here, as d and a are already unit length and at right angles.
    Vec3Cross(d, a, b);
    b.w = a.w = 0.0f;
}

// m with its rows 0 to 2 turned about its own row axis by angle.
Matrix44 TurnedAboutRow(const Matrix44& m, int32_t axis, float angle)
{
    Matrix44 turn;
    // An axis outside 0 to 2 is held to the nearest row, so no row beyond the rotation part is
    // read as an axis.
    Matrix44::MakeRotationAxis(turn, m.Row(std::clamp(axis, 0, 2)), angle);
    Matrix44 out = m;
    out.Multiply3x3(turn);
    return out;
}

class ShapeLines final : public DebugLines {
public:
    // The global qualifier picks the free function; without it the name would find this method and
    // call itself without end.
    void DrawDebugArrow(const Vec4& position, const Vec4& direction, float length, const Vec4& colour) override
    {
        ::DrawDebugArrow(position, direction, length, colour);
    }
    void DrawDebugAxes(const Matrix44& m, float length) override { DynDrawAxes(m, length); }
    void DrawDebugCircle(Vec4* points, const Matrix44& frame, float radius, const Vec4& colour,
                         int32_t count) override
    {
        DynDrawCircle(points, frame, radius, colour, count);
    }
    void DrawDebugBox(const Matrix44& frame, const Vec4& size, const Vec4& colour) override
    {
        Matrix44 scaled = frame;
        const float extents[3] = {size.x, size.y, size.z};
        // Rows 0 to 2 are scaled and row 3 is left alone, so the box grows about its own position.
        // DynDrawBox draws a cube from -0.5 to 0.5, which makes size the full edge lengths: size.x
        // = 2 reaches 1 to either side.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                scaled.m[r][c] *= extents[r];
        DynDrawBox(scaled, colour);
    }
};

} // namespace

void SetDynLineOutput(DynLineOutput* output)
{
    g_output = output != nullptr ? output : &g_gameLibraryLines;
}

uint32_t DynPackColour(const Vec4& colour)
{
    // For example (1, 0.5, 0, 1) gives the bytes 255, 127, 0, 255, packed as 0xFF7F00FF.
    return PackComponent(colour.x) << 24 | PackComponent(colour.y) << 16 | PackComponent(colour.z) << 8 |
           PackComponent(colour.w);
}

void DynDrawPolyline(const Vec4* points, int32_t count, const Vec4& colour)
{
    if (points == nullptr || count < 2)
        return;
    // Comes after the count check, so a polyline without segments leaves the draw state as it was.
    g_output->BeginLines();
    const uint32_t packed = DynPackColour(colour);
    for (int32_t i = 0; i + 1 < count; ++i) {
        const Vec4& a = points[i];
        const Vec4& b = points[i + 1];
        g_output->Line(packed, -a.x, -a.y, -a.z, -b.x, -b.y, -b.z);
    }
}

void DynDrawLine(const Vec4& a, const Vec4& b, const Vec4& colour)
{
    const Vec4 points[2] = {a, b};
    DynDrawPolyline(points, 2, colour);
}

void DynDrawCross(const Vec4& centre, float size, const Vec4& colour)
{
    const float h = size * 0.5f;
    for (const Vec4& axis : {kVec4UnitX, kVec4UnitY, kVec4UnitZ})
        DynDrawLine(Along(centre, axis, -h), Along(centre, axis, h), colour);
}

void DrawDebugArrow(const Vec4& position, const Vec4& direction, float length, const Vec4& colour)
{
    const Vec4 tip = Along(position, direction, length);
    // The barbs start at 0.8 of the length and stand 0.1 of it off the shaft: an arrow of length
    // 10 has them 8 along and 1 out.
    const Vec4 back = Along(position, direction, length * 0.8f);
    Vec4 a, b;
    Perpendiculars(direction, a, b);
    const float r = length * 0.1f;
    // Three barbs 120 degrees apart around the shaft.
    const Vec4 barbs[3] = {Along(back, a, r), Along(Along(back, a, -0.5f * r), b, 0.8660254f * r),
                           Along(Along(back, a, -0.5f * r), b, -0.8660254f * r)};
    // Going back to the tip between barbs keeps the whole arrow in one polyline, with one
    // BeginLines.
    const Vec4 points[8] = {position, tip, barbs[0], tip, barbs[1], tip, barbs[2], tip};
    DynDrawPolyline(points, 8, colour);
}

void DynDrawArrowTo(const Vec4& from, const Vec4& to, const Vec4& colour)
{
    const Vec4 d = {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
    const float distanceSq = Vec3LengthSq(d);
    // Also keeps the division below away from zero. From (0, 0, 0) to (3, 0, 4) the distance is 5
    // and the direction (0.6, 0, 0.8).
    if (distanceSq <= kArrowMinDistanceSq)
        return;
    const float distance = std::sqrt(distanceSq);
    DrawDebugArrow(from, {d.x / distance, d.y / distance, d.z / distance, 0.0f}, distance, colour);
}

void DynDrawAxes(const Matrix44& m, float length)
{
    DynDrawArrows3(m.Row(3), m, length);
}

void DynDrawArrows3(const Vec4& origin, const Vec4& x, const Vec4& y, const Vec4& z, float length)
{
    DrawDebugArrow(origin, x, length, kDebugRed);
    DrawDebugArrow(origin, y, length, kDebugGreen);
    DrawDebugArrow(origin, z, length, kDebugBlue);
}

void DynDrawArrows3(const Vec4& origin, const Matrix44& m, float length)
{
    // The rows go in unnormalised, so a scaled matrix stretches its arrows: a row of length 2 with
    // length 1 gives a shaft of 2.
    DynDrawArrows3(origin, m.Row(0), m.Row(1), m.Row(2), length);
}

void DynDrawCircle(Vec4* points, const Matrix44& m, float radius, const Vec4& colour, int32_t count)
{
    // A count of 1 would also make the step below divide by zero.
    if (points == nullptr || count < 2)
        return;
    // The last point repeats the first, so count 5 gives a step of 90 degrees and four distinct
    // points.
    const float step = kTwoPi / float(count - 1);
    for (int32_t k = 0; k + 1 < count; ++k) {
        const float angle = float(k) * step;
        points[k] = Transformed(m, std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
    }
    // Copied rather than computed from the full angle, so rounding cannot leave a gap.
    points[count - 1] = points[0];
    DynDrawPolyline(points, count, colour);
}

void DynDrawCircle(const Matrix44& m, float radius, const Vec4& colour, int32_t count)
{
    Vec4 points[kDynCircleMaxPoints];
    // Just the upper end is held here; counts below 2 are turned away by the overload called.
    DynDrawCircle(points, m, radius, colour, std::min(count, kDynCircleMaxPoints));
}

void DynDrawRing10(const Matrix44& m, float radius, const Vec4& colour)
{
    DynDrawCircle(m, radius, colour, 10);
}

void DynDrawRing10(const Matrix44& m, float radius, const Vec4& colour, int32_t axis, float angle)
{
    DynDrawRing10(TurnedAboutRow(m, axis, angle), radius, colour);
}

void DynDrawRings(const Matrix44& m, float radius, const Vec4& colour)
{
    // Half a turn is enough, since a ring turned by pi about a line through its centre in its own
    // plane covers itself. The steps are 18 degrees, the last ring standing at 162.
    for (int32_t k = 0; k < 10; ++k)
        DynDrawRing10(m, radius, colour, 1, float(k) * (kPi / 10.0f));
}

void DynDrawAxisRing(const Vec4& from, const Vec4& to, float radius, const Vec4& colour)
{
    const Vec4 d = {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
    if (Vec3LengthSq(d) <= kArrowMinDistanceSq)
        return;
    Vec4 axis;
    // The rotation that carries Z onto the segment also carries the X-Y plane, where circles are
    // drawn, to a right angle with it.
    const float angle = AngleAndAxisBetween(&axis, kVec4UnitZ, Vec3Normalized(d));
    Matrix44 frame;
    Matrix44::MakeRotationAxis(frame, axis, angle);
    frame.SetRow(3, {from.x, from.y, from.z, 1.0f});
    DynDrawRing10(frame, radius, colour);
}

void DynDrawSegmentShape(const Vec4& from, const Vec4& to, float size, const Vec4& colour)
{
    const Vec4 d = {to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
    const float length = Vec3Length(d);
    if (length * length <= kArrowMinDistanceSq)
        return;
    Vec4 axis;
    const float angle = AngleAndAxisBetween(&axis, kVec4UnitZ, Vec3Normalized(d));
    Matrix44 frame;
    Matrix44::MakeRotationAxis(frame, axis, angle);
    frame.SetRow(3, {from.x, from.y, from.z, 1.0f});
    // The unit outline, +-0.5 across and 0 to 1 along the segment.
    const float h = size * 0.5f;
    // The frame carries no scale, so the corners are in real units: size 2 over a distance of 5
    // gives x from -1 to 1 and z from 0 to 5. The fifth point closes the outline.
    const Vec4 points[5] = {Transformed(frame, -h, 0.0f, 0.0f), Transformed(frame, h, 0.0f, 0.0f),
                            Transformed(frame, h, 0.0f, length), Transformed(frame, -h, 0.0f, length),
                            Transformed(frame, -h, 0.0f, 0.0f)};
    DynDrawPolyline(points, 5, colour);
    DynDrawArrowTo(from, to, colour);
}

void DynDrawSquare(const Matrix44& m, float size, const Vec4& colour)
{
    const float h = size * 0.5f;
    const Vec4 points[4] = {Transformed(m, -h, -h, 0.0f), Transformed(m, h, -h, 0.0f), Transformed(m, h, h, 0.0f),
                            Transformed(m, -h, h, 0.0f)};
    DynDrawPolyline(points, 4, colour);
}

namespace {

// Cube corners: 0 to 3 the bottom square (y -0.5), 4 to 7 the top one above them.
void CubeCorners(const Matrix44& m, Vec4 (&c)[8])
{
    constexpr float xs[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    constexpr float zs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    // Corners run round the square, so neighbouring numbers share an edge, and corner i + 4 stands
    // directly above corner i. The box routines rely on this numbering.
    for (int i = 0; i < 4; ++i) {
        c[i] = Transformed(m, xs[i], -0.5f, zs[i]);
        c[i + 4] = Transformed(m, xs[i], 0.5f, zs[i]);
    }
}

} // namespace

void DynDrawBox(const Matrix44& m, const Vec4& colour)
{
    Vec4 c[8];
    CubeCorners(m, c);
    const Vec4 around[10] = {c[0], c[1], c[2], c[3], c[0], c[4], c[5], c[6], c[7], c[4]};
    DynDrawPolyline(around, 10, colour);
    // Adds the uprights 5-1, 2-6 and 7-3. The steps between them, and the last one from 0 to 4,
    // retrace edges already drawn, which lets a single polyline reach all three.
    const Vec4 uprights[8] = {c[5], c[1], c[2], c[6], c[7], c[3], c[0], c[4]};
    DynDrawPolyline(uprights, 8, colour);
}

void DynDrawBoxOutline(const Matrix44& m, const Vec4& colour)
{
    Vec4 c[8];
    CubeCorners(m, c);
    const Vec4 bottom[5] = {c[0], c[1], c[2], c[3], c[0]};
    const Vec4 top[5] = {c[4], c[5], c[6], c[7], c[4]};
    DynDrawPolyline(bottom, 5, colour);
    DynDrawPolyline(top, 5, colour);
}

DebugLines& DynDebugLines()
{
    // One stateless object, made on the first call and shared by all callers, who do not own it.
    static ShapeLines lines;
    return lines;
}
