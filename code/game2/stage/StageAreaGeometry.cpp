#include "game2/stage/StageAreaGeometry.h"

namespace {

struct Rect {
    float minX, maxX, minZ, maxZ;
};

// Bit 0 past min x, bit 1 past min z, bit 2 past max x, bit 3 past max z; 3 is inside.
unsigned Outcode(AreaPoint v, const Rect& r)
{
    return (v.x > r.minX ? 1u : 0u) | (v.z > r.minZ ? 2u : 0u) | (v.x > r.maxX ? 4u : 0u) | (v.z > r.maxZ ? 8u : 0u);
}

bool Between(float v, float low, float high)
{
    return v > low && v < high;
}

// An edge whose ends lie on different sides of some rectangle line crosses it inside the side's span. A
// vertical edge has an infinite slope: its crossings come out as NaN and never count (the corner test
// below still sees a rectangle the triangle covers).
bool EdgeCrosses(AreaPoint s, AreaPoint t, unsigned codeS, unsigned codeT, const Rect& r)
{
    const unsigned differ = codeS ^ codeT;
    if (differ == 0)
        return false;
    const float a = (t.z - s.z) / (t.x - s.x);
    const float b = s.z - a * s.x;
    if ((differ & 1) != 0 && Between(a * r.minX + b, r.minZ, r.maxZ))
        return true;
    if ((differ & 2) != 0 && Between((r.minZ - b) / a, r.minX, r.maxX))
        return true;
    if ((differ & 4) != 0 && Between(a * r.maxX + b, r.minZ, r.maxZ))
        return true;
    if ((differ & 8) != 0 && Between((r.maxZ - b) / a, r.minX, r.maxX))
        return true;
    return false;
}

float EdgeFunction(AreaPoint c, AreaPoint s, AreaPoint t)
{
    return (c.x - s.x) * (t.z - s.z) + (c.z - s.z) * (s.x - t.x);
}

} // namespace

bool TriangleOverlapsRect(AreaPoint p, AreaPoint q, AreaPoint r, float minX, float maxX, float minZ, float maxZ)
{
    const Rect rect{minX, maxX, minZ, maxZ};
    const unsigned cp = Outcode(p, rect), cq = Outcode(q, rect), cr = Outcode(r, rect);
    if (cp == 3 || cq == 3 || cr == 3)
        return true;
    if (EdgeCrosses(p, q, cp, cq, rect) || EdgeCrosses(q, r, cq, cr, rect) || EdgeCrosses(p, r, cp, cr, rect))
        return true;
    const AreaPoint corner{minX, minZ};
    return EdgeFunction(corner, p, q) >= 0 && EdgeFunction(corner, q, r) >= 0 && EdgeFunction(corner, r, p) >= 0;
}
