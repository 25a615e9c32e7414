#include "engine/core/PlaneGeometry.h"

#include <cmath>

namespace {

// Twice the signed area of the triangle (a, b, c), measured from c: positive for counter-clockwise order.
float Orient(const Point2& a, const Point2& b, const Point2& c)
{
    return (a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x);
}

// Contact tests of the counter-clockwise case analysis: p1 q1 r1 against the vertex region or the edge
// region of p2 q2 r2. Each "x <= 0" is written as the swapped orientation ">= 0" (negation is exact).
bool VertexTest(const Point2& p1, const Point2& q1, const Point2& r1, const Point2& p2, const Point2& q2,
    const Point2& r2)
{
    if (Orient(r2, p2, q1) >= 0) {
        if (Orient(q2, r2, q1) >= 0) {
            if (Orient(p1, p2, q1) > 0)
                return Orient(q2, p1, q1) >= 0;
            return Orient(p1, p2, r1) >= 0 && Orient(q1, r1, p2) >= 0;
        }
        return Orient(q2, p1, q1) >= 0 && Orient(q2, r2, r1) >= 0 && Orient(q1, r1, q2) >= 0;
    }
    if (Orient(r2, p2, r1) >= 0) {
        if (Orient(q1, r1, r2) >= 0)
            return Orient(p1, p2, r1) >= 0;
        return Orient(q1, r1, q2) >= 0 && Orient(r2, r1, q2) >= 0;
    }
    return false;
}

bool EdgeTest(const Point2& p1, const Point2& q1, const Point2& r1, const Point2& p2, const Point2& /*q2*/,
    const Point2& r2)
{
    if (Orient(r2, p2, q1) >= 0) {
        if (Orient(p1, p2, q1) >= 0)
            return Orient(p1, q1, r2) >= 0;
        return Orient(q1, r1, p2) >= 0 && Orient(r1, p1, p2) >= 0;
    }
    if (Orient(r2, p2, r1) >= 0 && Orient(p1, p2, r1) >= 0)
        return Orient(p1, r1, r2) >= 0 || Orient(q1, r1, r2) >= 0;
    return false;
}

// Both triangles counter-clockwise: locate p1 against the edges of the second triangle.
bool CounterClockwiseOverlap(const Point2& p1, const Point2& q1, const Point2& r1, const Point2& p2,
    const Point2& q2, const Point2& r2)
{
    if (Orient(p2, q2, p1) >= 0) {
        if (Orient(q2, r2, p1) >= 0) {
            if (Orient(r2, p2, p1) >= 0)
                return true;
            return EdgeTest(p1, q1, r1, p2, q2, r2);
        }
        if (Orient(r2, p2, p1) >= 0)
            return EdgeTest(p1, q1, r1, r2, p2, q2);
        return VertexTest(p1, q1, r1, p2, q2, r2);
    }
    if (Orient(q2, r2, p1) >= 0) {
        if (Orient(r2, p2, p1) >= 0)
            return EdgeTest(p1, q1, r1, q2, r2, p2);
        return VertexTest(p1, q1, r1, q2, r2, p2);
    }
    return VertexTest(p1, q1, r1, r2, p2, q2);
}

// All three edge functions of ABC are at least 0 at p: inside or on an edge.
bool InsideOrOn(const Point2& a, const Point2& b, const Point2& c, const Point2& p)
{
    return (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x) >= 0 &&
        (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x) >= 0 &&
        (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0;
}

} // namespace

float PolygonArea(const Array<Point2>& polygon)
{
    const uint32_t n = polygon.Count();
    float sum = 0;
    for (uint32_t i = 0, previous = n - 1; i < n; previous = i++)
        sum += polygon[previous].x * polygon[i].y - polygon[i].x * polygon[previous].y;
    return sum * 0.5f;
}

bool Triangulate(const Array<Point2>& polygon, Array<Point2>& out)
{
    const uint32_t n = polygon.Count();
    if (n < 3)
        return false;
    Array<uint32_t> indices;
    indices.Reserve(n);
    const bool counterClockwise = PolygonArea(polygon) > 0;
    for (uint32_t i = 0; i < n; ++i)
        indices.Append(counterClockwise ? i : n - 1 - i);

    uint32_t live = n;
    uint32_t budget = 2 * n;
    uint32_t v = n - 1;
    while (live > 2) {
        if (budget < 1)
            return false;
        --budget;
        uint32_t u = v < live ? v : 0;
        v = u + 1 < live ? u + 1 : 0;
        uint32_t w = v + 1 < live ? v + 1 : 0;
        const Point2& a = polygon[indices[u]];
        const Point2& b = polygon[indices[v]];
        const Point2& c = polygon[indices[w]];
        bool ear = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 1e-10f;
        for (uint32_t p = 0; p < live && ear; ++p)
            if (p != u && p != v && p != w && InsideOrOn(a, b, c, polygon[indices[p]]))
                ear = false;
        if (!ear)
            continue;
        out.Append(a);
        out.Append(b);
        out.Append(c);
        for (uint32_t k = v; k + 1 < live; ++k)
            indices[k] = indices[k + 1];
        indices.PopBack();
        --live;
        budget = 2 * live;
    }
    return true;
}

bool TriangleOverlap2D(const Triangle2& a, const Triangle2& b)
{
    const Point2 &p1 = a.p[0], &q1 = a.p[1], &r1 = a.p[2];
    const Point2 &p2 = b.p[0], &q2 = b.p[1], &r2 = b.p[2];
    const bool firstClockwise = Orient(p1, q1, r1) < 0;
    const bool secondClockwise = Orient(p2, q2, r2) < 0;
    const Point2& q1c = firstClockwise ? r1 : q1;
    const Point2& r1c = firstClockwise ? q1 : r1;
    const Point2& q2c = secondClockwise ? r2 : q2;
    const Point2& r2c = secondClockwise ? q2 : r2;
    return CounterClockwiseOverlap(p1, q1c, r1c, p2, q2c, r2c);
}

void CenterRect::Anchor(uint32_t index, Point2& out) const
{
    if (index > 8)
        return;
    const float column[3] = {x - halfWidth, x, x + halfWidth};
    const float row[3] = {y - halfHeight, y, y + halfHeight};
    out = Point2{column[index % 3], row[index / 3]};
}

Point2 CenterRect::TopLeft() const { return {x - halfWidth, y - halfHeight}; }
Point2 CenterRect::TopCenter() const { return {x, y - halfHeight}; }
Point2 CenterRect::TopRight() const { return {x + halfWidth, y - halfHeight}; }
Point2 CenterRect::MiddleLeft() const { return {x - halfWidth, y}; }
Point2 CenterRect::MiddleRight() const { return {x + halfWidth, y}; }
Point2 CenterRect::BottomLeft() const { return {x - halfWidth, y + halfHeight}; }
Point2 CenterRect::BottomCenter() const { return {x, y + halfHeight}; }
Point2 CenterRect::BottomRight() const { return {x + halfWidth, y + halfHeight}; }

bool CenterRect::OverlapsTriangle(const Triangle2& triangle) const
{
    const Triangle2 first{{BottomLeft(), TopLeft(), TopRight()}};
    const Triangle2 second{{BottomLeft(), TopRight(), BottomRight()}};
    return TriangleOverlap2D(triangle, first) || TriangleOverlap2D(triangle, second);
}

bool CenterRect::OverlapsSegment(const Point2& a, const Point2& b) const
{
    float low = std::fmax(std::fmin(a.x, b.x), x - halfWidth);
    float high = std::fmin(std::fmax(a.x, b.x), x + halfWidth);
    if (low > high)
        return false;
    float y0 = a.y;
    float y1 = b.y;
    if (std::fabs(b.x - a.x) > 1e-7f) {
        const float slope = (b.y - a.y) / (b.x - a.x);
        y0 = a.y + (low - a.x) * slope;
        y1 = a.y + (high - a.x) * slope;
    }
    float top = std::fmax(std::fmin(y0, y1), y - halfHeight);
    float bottom = std::fmin(std::fmax(y0, y1), y + halfHeight);
    return top <= bottom;
}
