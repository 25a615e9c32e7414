// The mini-demo's line of sight: a ray through the game's collision world from its root cell.
#include <cfloat>
#include <cmath>

#include "game2/demo/MiniDemo.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

constexpr uint32_t kSightMask = 0xFFFFFFFDu;

} // namespace

bool MiniDemo::TestLineOfSight(const Vec3& from, const Vec3& to, Vec3* hit)
{
    if (hit != nullptr)
        *hit = {FLT_MAX, FLT_MAX, FLT_MAX};
    GcCollWorld* world = g_GcCollWorld;
    if (world == nullptr || world->tree.root == nullptr)
        return false;
    const Vec3 d = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > 0.0f))
        return false;
    GcCollSegment ray = {from, {d.x / length, d.y / length, d.z / length}, 0.0f};
    GcHitResult result;
    result.Init();
    if (!world->CastRayInCell(ray, kSightMask, world->tree.root, &result))
        return false;
    // The result keeps the hit nearest along the ray; only one short of the target stands in the way.
    if (!(result.nearest >= 0.0f && result.nearest < length))
        return false;
    if (hit != nullptr)
        *hit = result.point;
    return true;
}
