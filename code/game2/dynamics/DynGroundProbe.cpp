/*
 * Supplies two stateless ground probes behind one interface, one forwarding to the camera's ray
 * test and one running the stage segment test; each accessor hands out its own shared static
 * object.
 */
#include "game2/dynamics/DynGroundProbe.h"

#include "game2/camera/GameCamera.h"
#include "game2/system/world/StageSegment.h"

namespace {

class StageProbe final : public DynGroundProbe {
public:
    bool Probe(Vec4& point, Vec4& normal, const Vec4& start, const Vec4& end) override
    {
        return RayTestCameraCollision(&point, &normal, start, end);
    }
};

class StageSegment final : public DynGroundProbe {
public:
    bool Probe(Vec4& point, Vec4& normal, const Vec4& start, const Vec4& end) override
    {
        GcHitResult result;
        result.Init();
        // On a miss point and normal keep the caller's values.
        if (!StageSegmentTest(result, {start.x, start.y, start.z}, {end.x, end.y, end.z}))
            return false;
        // Both results are negated to bring them into model space.
        point = {-result.point.x, -result.point.y, -result.point.z, 0.0f};
        normal = {-result.plane.normal.x, -result.plane.normal.y, -result.plane.normal.z, 0.0f};
        return true;
    }
};

} // namespace

DynGroundProbe& StageGroundProbe()
{
    static StageProbe probe;
    return probe;
}

DynGroundProbe& StageSegmentProbe()
{
    static StageSegment probe;
    return probe;
}
