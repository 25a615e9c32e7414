/*
 * Casts two probes from an enemy's position, mirrored about its yaw, and turns each wall hit into
 * a closeness reading. Update picks the angle, places both probe ends and then measures them;
 * DrawDebug shows the ends the last Update left.
 */
#include "game2/enemy/WallFeelers.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/actor/Actor.h"
#include "game2/stage/StageLineTests.h"
#include "libsrc2/ravav/coll/GcHitResult.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr float kDegrees = 0.017453292f;
constexpr int32_t kSweepTop = 45;
constexpr float kProbeHeight = 1.0f;
constexpr uint32_t kMagenta = 0xFF00FFFFu;

// The probe starts as a vector along +z and is turned about the y axis, so a yaw of 0 points along
// +z.
Vec3 ProbeEnd(const Vec3& from, float yaw, float length)
{
    Mtx34 turn;
    Mtx34MakeAxisRotation(&turn, 'y', yaw);
    const Vec3 ahead{0.0f, 0.0f, length};
    Vec3 offset;
    Mtx34MultVec(&turn, &ahead, &offset);
    return {from.x + offset.x, from.y + offset.y, from.z + offset.z};
}

float Reading(const Vec3& from, const Vec3& end, float length)
{
    GcHitRecord hit{};
    if (!TestLineAgainstStageWithoutBodies(from, end, true, true, &hit, kProbeHeight))
        return 0.0f;
    const float dx = hit.point.x - from.x;
    const float dy = hit.point.y - from.y;
    const float dz = hit.point.z - from.z;
    // With a length of 15, a wall 3 units away reads 0.8 and one 12 away 0.2; a wall right at the
    // probe's end reads 0, like a clear probe.
    return 1.0f - std::sqrt(dx * dx + dy * dy + dz * dz) / length;
}

} // namespace

void WallFeelers::Update()
{
    const Vec3 from = owner->position;
    const float yaw = owner->rotation.y;
    float angle = 45.0f;
    if (sweep == 1) {
        if (sweepCount >= kSweepTop)
            sweepUp = 0;
        else if (sweepCount <= 0)
            sweepUp = 1;
        sweepCount += sweepUp == 1 ? 1 : -1;
        // A count of 1 gives about 11.8 degrees and 44 about 88.2, but 45 wraps to 0 and gives 10.
        angle = float(sweepCount % kSweepTop) / 45.0f * 80.0f + 10.0f;
    }
    firstEnd = ProbeEnd(from, yaw + angle * kDegrees, length);
    secondEnd = ProbeEnd(from, yaw - angle * kDegrees, length);
    firstBlocked = Reading(from, firstEnd, length);
    secondBlocked = Reading(from, secondEnd, length);
}

void WallFeelers::DrawDebug() const
{
    const Vec3& from = owner->position;
    GcDrawLine3D(kMagenta, from.x, from.y, from.z, firstEnd.x, firstEnd.y, firstEnd.z);
    GcDrawLine3D(kMagenta, from.x, from.y, from.z, secondEnd.x, secondEnd.y, secondEnd.z);
}
