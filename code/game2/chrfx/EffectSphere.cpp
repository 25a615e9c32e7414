/*
 * Keeps collision spheres in the stage's collision tree, tests them against the stage and picks
 * the closest object from the hits.
 */
#include "game2/chrfx/EffectSphere.h"

#include "game2/chrfx/ProjectileParts.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

// The square of 10000, compared with squared distances to spare a square root.
constexpr float kEffectSphereFarthestSq = 100000000.0f;

} // namespace

void PlaceEffectSphere(GcCollSphere& sphere, const Vec3& centre, float radius, uint32_t hitMask)
{
    sphere.sphere.centre = centre;
    sphere.sphere.radius = radius;
    sphere.velocity = {0.0f, 0.0f, 0.0f};
    sphere.ignoreMask = hitMask;
    // A sphere that already has a cell is in the tree and must not be inserted twice; without a
    // world or tree only its values are set.
    if (g_GcCollWorld != nullptr && g_GcCollWorld->tree.root != nullptr && sphere.cell == nullptr)
        g_GcCollWorld->tree.Insert(&sphere);
}

void RemoveEffectSphere(GcCollSphere& sphere)
{
    if (sphere.cell != nullptr && g_GcCollWorld != nullptr)
        g_GcCollWorld->tree.Remove(&sphere);
}

bool EffectSphereMeetsStage(GcCollSphere& sphere, const Vec3& centre, float radius, const Vec3& motion,
                            GcHitResult* result)
{
    // With no stage loaded the result is left untouched, not even initialised, so it should be
    // read only after true.
    if (!ProjectileStageLoaded())
        return false;
    sphere.sphere.centre = centre;
    sphere.sphere.radius = radius;
    sphere.velocity = motion;
    result->Init();
    sphere.CheckHits(result);
    return result->count > 0;
}

GcCollObject* NearestHitObject(const GcHitResult& result, const Vec3& position)
{
    float best = kEffectSphereFarthestSq;
    const GcHitRecord* nearest = nullptr;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        const Vec3 d = {record->point.x - position.x, record->point.y - position.y, record->point.z - position.z};
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // Hits at 10000 or farther are passed over, giving null if no nearer one exists; on a tie
        // the earlier record wins.
        if (squared < best) {
            best = squared;
            nearest = record;
        }
    }
    return nearest != nullptr ? nearest->object : nullptr;
}
