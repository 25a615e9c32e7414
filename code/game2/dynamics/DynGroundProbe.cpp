#include "game2/dynamics/DynGroundProbe.h"

#include "game2/camera/GameCamera.h"

namespace {

class StageProbe final : public DynGroundProbe {
public:
    bool Probe(Vec4& point, Vec4& normal, const Vec4& start, const Vec4& end) override
    {
        return RayTestCameraCollision(&point, &normal, start, end);
    }
};

} // namespace

DynGroundProbe& StageGroundProbe()
{
    static StageProbe probe;
    return probe;
}
