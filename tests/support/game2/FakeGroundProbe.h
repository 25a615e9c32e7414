#pragma once
// A ground for the limb bodies: one plane n . p + d = 0 (or none), met by the probe segment where it
// crosses from the plane's front to its back; every probe segment is logged.
#include <vector>

#include "game2/dynamics/DynGroundProbe.h"

class FakeGroundProbe final : public DynGroundProbe {
public:
    struct Segment {
        Vec4 start, end;
    };

    bool hasGround = true;
    Vec4 plane = {0.0f, 1.0f, 0.0f, 0.0f};
    // The normal answered on a hit (the plane's own unless set).
    bool overrideNormal = false;
    Vec4 normal = {0.0f, 1.0f, 0.0f, 0.0f};
    std::vector<Segment> segments;

    bool Probe(Vec4& point, Vec4& outNormal, const Vec4& start, const Vec4& end) override
    {
        segments.push_back({start, end});
        if (!hasGround)
            return false;
        const float a = Side(start), b = Side(end);
        if (!(a >= 0.0f && b < 0.0f))
            return false;
        const float t = a / (a - b);
        point = {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, start.z + (end.z - start.z) * t,
                 0.0f};
        outNormal = overrideNormal ? normal : Vec4{plane.x, plane.y, plane.z, 0.0f};
        return true;
    }

private:
    float Side(const Vec4& p) const { return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w; }
};
