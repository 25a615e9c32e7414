#pragma once
// Debug line shapes of the body dynamics (frames, points, rings, boxes), drawn only from debug operations:
// no pass of normal play calls them. Every shape ends in DynDrawPolyline, which negates the model-space
// points into the world and draws coloured 3D lines through the game library. Points are (x, y, z, w) in
// model space; a colour is (r, g, b, a) from 0 to 1; shape matrices are rows X, Y, Z, position and scale
// a unit shape. Nothing here allocates. Main thread only.
#include <cstdint>

#include "game2/model/DebugLines.h"
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

// Where the polyline's segments go: the game library's 3D line drawing unless another output is set.
class DynLineOutput {
public:
    // Once per polyline, before its segments.
    virtual void BeginLines() = 0;
    // One world-space segment; colour packed as (r << 24) | (g << 16) | (b << 8) | a.
    virtual void Line(uint32_t colour, float x0, float y0, float z0, float x1, float y1, float z1) = 0;

protected:
    ~DynLineOutput() = default;
};
// Null restores the game library's output.
void SetDynLineOutput(DynLineOutput* output);

// Each component x 255, truncated, in the top byte for r down to the bottom byte for a; components are
// held to 0 to 1 first.
uint32_t DynPackColour(const Vec4& colour);

// count - 1 segments between consecutive points; fewer than two points draw nothing.
void DynDrawPolyline(const Vec4* points, int32_t count, const Vec4& colour);
void DynDrawLine(const Vec4& a, const Vec4& b, const Vec4& colour);
// Three segments of length size through the centre along X, Y and Z.
void DynDrawCross(const Vec4& centre, float size, const Vec4& colour);
// Seven segments: the shaft from position along direction (taken as unit) for length, then three barbs
// at the tip, each drawn out and back.
void DrawDebugArrow(const Vec4& position, const Vec4& direction, float length, const Vec4& colour);
// An arrow from from to to; nothing when they are closer than about 0.001.
void DynDrawArrowTo(const Vec4& from, const Vec4& to, const Vec4& colour);
// Arrows of length from m's position along its rows X (red), Y (green) and Z (blue).
void DynDrawAxes(const Matrix44& m, float length);
void DynDrawArrows3(const Vec4& origin, const Vec4& x, const Vec4& y, const Vec4& z, float length);
// The same from origin along m's rows.
void DynDrawArrows3(const Vec4& origin, const Matrix44& m, float length);

// A closed circle of count points (count - 1 segments of 2 pi / (count - 1)) of the radius in m's X-Y
// plane, built in points (room for count); fewer than two points draw nothing.
void DynDrawCircle(Vec4* points, const Matrix44& m, float radius, const Vec4& colour, int32_t count);
// The same with the routine's own room for at most kDynCircleMaxPoints points (more are clamped).
inline constexpr int32_t kDynCircleMaxPoints = 64;
void DynDrawCircle(const Matrix44& m, float radius, const Vec4& colour, int32_t count);
// A 10-point circle; the variant with an axis (0 X, 1 Y, 2 Z) draws it in m's plane turned about that row
// of m by angle.
void DynDrawRing10(const Matrix44& m, float radius, const Vec4& colour);
void DynDrawRing10(const Matrix44& m, float radius, const Vec4& colour, int32_t axis, float angle);
// Ten 10-point rings, ring k turned k x pi / 10 about m's Y row: a cage of the sphere of the radius.
void DynDrawRings(const Matrix44& m, float radius, const Vec4& colour);
// A 10-point ring around from, perpendicular to the segment from-to.
void DynDrawAxisRing(const Vec4& from, const Vec4& to, float radius, const Vec4& colour);
// A rectangle of width size lying along the segment, and an arrow along it.
void DynDrawSegmentShape(const Vec4& from, const Vec4& to, float size, const Vec4& colour);
// Four corners (+-0.5 x size) of a square in m's X-Y plane, as one polyline.
void DynDrawSquare(const Matrix44& m, float size, const Vec4& colour);
// The unit cube +-0.5 placed by m: a 10-point polyline (bottom, up, top) and an 8-point one (the three
// remaining upright edges).
void DynDrawBox(const Matrix44& m, const Vec4& colour);
// The shorter form: the bottom and the top square only.
void DynDrawBoxOutline(const Matrix44& m, const Vec4& colour);

// The model code's debug lines, drawn with the shapes above.
DebugLines& DynDebugLines();
