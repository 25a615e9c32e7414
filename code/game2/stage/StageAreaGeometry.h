#pragma once
// The view wedge against a high-detail area's rectangle: whether the triangle P, Q, R (x, z pairs)
// overlaps the rectangle. The area streaming marks areas out of view with it.
struct AreaPoint {
    float x;
    float z;
};

// True when a vertex lies inside (above the minimum, not above the maximum on both axes), when an edge
// crosses a side strictly between its corners, or when the rectangle's minimum corner lies inside the
// triangle (all three edge functions non-negative).
bool TriangleOverlapsRect(AreaPoint p, AreaPoint q, AreaPoint r, float minX, float maxX, float minZ, float maxZ);
