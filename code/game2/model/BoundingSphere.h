#pragma once
// A sphere that loosely bounds a shape: every way of setting it adds the margin kBoundingSphereMargin to the
// radius it computes or is given, so that touching shapes still overlap after rounding, and sets the
// centre's w to 1. Merging grows the margin once more per merge.
#include "game2/system/util/GameVector.h"

class DebugLines;

// About 0.1, one float step below it.
inline constexpr float kBoundingSphereMargin = 0.099999994f;

struct BoundingSphere {
    Vec4 centre;
    float radius;

    // The sphere at centre with radius r + margin.
    BoundingSphere& Set(const Vec4& c, float r);
    void SetRadius(float r);
    // Centred between a and b, reaching both.
    void FromSegment(const Vec4& a, const Vec4& b);
    // Centred on the corners' mean (their sum times 0.33333334), reaching the farthest corner.
    void FromTriangle(const Vec4& a, const Vec4& b, const Vec4& c);
    // A sphere around both a and b; this may be either of them. Centres less than 0.001 apart give the
    // larger radius plus 0.01, plus the margin.
    void Merge(const BoundingSphere& a, const BoundingSphere& b);

    // r^2 >= |p - centre|^2.
    bool Contains(const Vec4& p) const;
    // |c1 - c2|^2 <= (r1 + r2)^2; the squared distance of the centres goes to distanceSq when given.
    bool Overlaps(const BoundingSphere& other, float* distanceSq) const;
    // Overlap seen from above (y ignored), each radius widened by the margin once more.
    bool OverlapsXZ(const BoundingSphere& other) const;
    // Whether the endless line through p along the unit direction d passes within the radius.
    bool IntersectsLine(const Vec4& p, const Vec4& d) const;
    // Seven circles of the radius around the centre, circle i in the XY plane turned about Y by i pi / 7.
    void DebugDraw(DebugLines& lines, const Vec4& colour) const;
};
