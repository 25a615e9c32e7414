/*
 * Answers ground queries with one vertical line test and registers a single shared object to serve
 * them.
 */
#include "game2/stage/StageMissileGround.h"

#include "game2/stage/StageLineTests.h"

namespace {

constexpr float kProbeReach = 1000.0f;

} // namespace

bool StageMissileGround::ProbeGround(const Vec3& point, Vec3* ground, int32_t* material)
{
    const Vec3 above{point.x, point.y + kProbeReach, point.z};
    const Vec3 below{point.x, point.y - kProbeReach, point.z};
    GcHitRecord hit{};
    if (!TestLineAgainstStageWithoutBodies(above, below, false, true, &hit, 0.0f))
        return false;
    // Either output may be null; on a miss both stay untouched.
    if (ground != nullptr)
        *ground = {hit.point.x, hit.point.y, hit.point.z};
    if (material != nullptr)
        *material = -1;
    return true;
}

void InstallStageMissileGround()
{
    // Static, so the registered pointer outlives this call.
    static StageMissileGround ground;
    SetStageWideMissileGround(&ground);
}
