#pragma once
// Plane geometry of the engine library: ear-clipping triangulation of a simple polygon, a triangle
// overlap test in the plane, and an axis-aligned rectangle kept as centre and half extents ("top" is the
// smaller y) with its anchor points and overlap tests. Every overlap test counts touching as overlap.
#include <cstdint>

#include "engine/core/Array.h"

struct Point2 {
    float x;
    float y;
};

struct Triangle2 {
    Point2 p[3];
};

// Appends three points per triangle to out. False for fewer than 3 points, or when no ear can be found
// (the triangles found before stay in out). Either winding is accepted.
bool Triangulate(const Array<Point2>& polygon, Array<Point2>& out);
// Signed area: positive for counter-clockwise order with y up; 0 for an empty polygon.
float PolygonArea(const Array<Point2>& polygon);
bool TriangleOverlap2D(const Triangle2& a, const Triangle2& b);

struct CenterRect {
    float x;
    float y;
    float halfWidth;
    float halfHeight;

    // Index 0 to 8, row by row from the top left; any other index leaves out unchanged.
    void Anchor(uint32_t index, Point2& out) const;
    Point2 TopLeft() const;
    Point2 TopCenter() const;
    Point2 TopRight() const;
    Point2 MiddleLeft() const;
    Point2 MiddleRight() const;
    Point2 BottomLeft() const;
    Point2 BottomCenter() const;
    Point2 BottomRight() const;

    bool OverlapsTriangle(const Triangle2& triangle) const;
    bool OverlapsSegment(const Point2& a, const Point2& b) const;
};
