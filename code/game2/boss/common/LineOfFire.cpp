/*
 * Casts one ray through the installed contact source and judges the line by the contacts it
 * reports. By default the source queries the collision world; SetRayContactSource swaps it by
 * pointer without taking ownership, so an installed source must outlive its use.
 */
#include "game2/boss/common/LineOfFire.h"

#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

// The query mask -3 skips every group but bit 1: the stage's walls.
constexpr uint32_t kLineOfFireMask = 0xFFFFFFFDu;
constexpr float kNearContactSquared = 400.0f;

class WorldRayContacts final : public RayContactSource {
public:
    int32_t Cast(const Vec3& origin, const Vec3& direction, uint32_t mask, RayContact* out, int32_t capacity) override
    {
        GcCollWorld* world = g_GcCollWorld;
        // Without a world or tree there are no contacts, which IsLineOfFireClear reads as a clear
        // line.
        if (world == nullptr || world->tree.root == nullptr)
            return 0;
        GcHitResult result;
        result.Init();
        const GcCollSegment ray = {origin, direction, 0.0f};
        world->CastRayInCell(ray, mask, world->tree.root, &result);
        int32_t n = 0;
        for (int32_t i = 0; i < result.Count() && n < capacity; ++i)
            if (const GcHitRecord* record = result.GetRecord(i))
                out[n++].point = record->point;
        return n;
    }
};

WorldRayContacts g_worldRayContacts;
RayContactSource* g_rayContactSource = &g_worldRayContacts;

} // namespace

RayContactSource& GetRayContactSource()
{
    return *g_rayContactSource;
}

void SetRayContactSource(RayContactSource* source)
{
    g_rayContactSource = source != nullptr ? source : &g_worldRayContacts;
}

bool IsLineOfFireClear(const Vec3& origin, const Vec3& direction, float distance)
{
    static RayContact contacts[kGcHitRecordCount];
    const int32_t count = GetRayContactSource().Cast(origin, direction, kLineOfFireMask, contacts, kGcHitRecordCount);
    for (int32_t i = count - 1; i >= 0; --i) {
        const Vec3 d = {contacts[i].point.x - origin.x, contacts[i].point.y - origin.y, contacts[i].point.z - origin.z};
        if (d.x * d.x + d.y * d.y + d.z * d.z <= kNearContactSquared)
            return false;
        // Distance along the ray decides: for a target at 300 a contact at 310 passes and one at
        // 290 blocks. A contact behind the origin has a negative projection and blocks too, as
        // does a NaN, since the test is negated.
        if (!(d.x * direction.x + d.y * direction.y + d.z * direction.z > distance))
            return false;
    }
    return true;
}
