// The rail camera: the eye slides along the paths of the current zone nearest the look point, the target
// follows the player on a leash, shifted along the path and toward nearby enemies, and a change of segment
// blends over a sin-squared curve.
#include <algorithm>

#include "engine/core/MathWrappers.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/GameCameraScene.h"
#include "game2/model/GameUtility.h"
#include "game2/system/actors/ActorServices.h"
#include "libsrc2/ravav/geom/Intersect.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 AddScaled(const Vec3& a, const Vec3& b, float s)
{
    return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length(const Vec3& v)
{
    return SqrtF(Dot(v, v));
}

// Guards the divisions by a direction's length and tells an absent shift from a real one.
bool NearZero(const Vec3& v)
{
    return AbsF(v.x) < 1e-4f && AbsF(v.y) < 1e-4f && AbsF(v.z) < 1e-4f;
}

// The point trails p at the radius once p moves farther away; it starts at p.
void Leash(const Vec3& p, Vec3& point, uint8_t& set, float radius)
{
    if (!set) {
        point = p;
        set = 1;
        return;
    }
    // With a radius of 10, a point 25 away is drawn to 10 away on the same line, while one 6 away
    // stays put. Dividing is done only beyond the radius, so a point lying on p causes no division
    // by zero.
    const Vec3 away = Sub(point, p);
    const float distance = Length(away);
    if (distance > radius)
        point = AddScaled(p, away, radius / distance);
}

bool IsEnemyKind(int32_t kind)
{
    return (kind >= 3 && kind <= 15) || (kind >= 18 && kind <= 37);
}

// Carries the search through the void pointer of ForEach, as the callback captures nothing: centre
// and radius go in, sum and count come out.
struct EnemyGather {
    Vec3 centre;
    float radius;
    Vec3 sum;
    int32_t count;
};

} // namespace

// The path settings are starting values: SetRailData takes shift and leadMin from the first path,
// and UpdateRail replaces the others once it finds a segment. railSpreadRate is not among the
// values read from a path.
void GameCamera::InitRailState()
{
    railData.Reset();
    railEyeLast = railFollowPoint = railTargetPoint = railLookPoint = {0, 0, 0};
    railBlendSegment = 0;
    railZone = 0;
    railSegment = -1;
    railPathSlot = 0;
    railBlending = 0;
    railBlendProgress = 0.0f;
    railBlendSpeed = 0.0f;
    railBlendEye = railBlendShift = railLastDirection = {0, 0, 0};
    railGatherRadius = 200.0f;
    railShift = 0.0f;
    railLastShift = 0.0f;
    railLead = railBlendLead = railLastLead = 0.0f;
    railLeadMin = 0.0f;
    railFollowRadius = 10.0f;
    railLookRadius = 10.0f;
    // With both set flags cleared, each leashed point starts exactly at the next point it is given
    // instead of trailing from the origin.
    railFollowSet = railLookSet = railZoneInstant = 0;
    railMaxDistance = 100.0f;
    railSpreadExtraMax = 30.0f;
    railSpreadExtra = 0.0f;
    railSpreadRate = 1.0f / 60.0f;
    railEnemyOffset = {0, 0, 0};
    railEnemyDistance = 0.0f;
}

bool GameCamera::SetRailData(uint8_t* image, uint32_t size)
{
    // A null image is refused before anything is touched, so rail data already held stays in use.
    if (image == nullptr)
        return false;
    RailCameraData::Convert(image, size);
    if (!railData.Take(image, size))
        return false;
    if (railData.PathCount() != 0) {
        const RailCameraPath first = railData.Path(0);
        railShift = first.shift;
        railLeadMin = first.leadMin;
    }
    railZone = 0;
    railBlendSegment = 0;
    railBlending = 0;
    return true;
}

void GameCamera::ClearRailData()
{
    railData.Reset();
    railZone = 0;
    railBlendSegment = 0;
    railBlending = 0;
}

void GameCamera::SetRailFollowPoint(const Vec3& point)
{
    if (mode != kCameraRail)
        return;
    // The unleashed point is kept too, because the enemy search centres on it while the target
    // uses the trailing one.
    railFollowPoint = point;
    Leash(point, railTargetPoint, railFollowSet, railFollowRadius);
}

void GameCamera::SetRailLookPoint(const Vec3& point)
{
    if (mode != kCameraRail)
        return;
    Leash(point, railLookPoint, railLookSet, railLookRadius);
}

bool GameCamera::SelectRailZone(const Vec3& point)
{
    if (mode != kCameraRail || railData.Empty())
        return false;
    GcCollSegment ray;
    ray.centre = {point.x, point.y + 20.0f, point.z};
    ray.direction = {0.0f, -1.0f, 0.0f};
    ray.halfLength = 0.0f;
    const uint32_t zones = railData.ZoneCount();
    // The current zone is skipped, so false means no change of zone, not that the point lies
    // outside all of them. Where other zones overlap, the lowest index wins.
    for (uint32_t z = 0; z < zones; ++z) {
        if (int32_t(z) == railZone)
            continue;
        const RailCameraZone zone = railData.Zone(z);
        for (uint32_t t = 0; t < zone.triangleCount; ++t) {
            const Triangle triangle = {
                {railData.Corner(zone, t, 0), railData.Corner(zone, t, 1), railData.Corner(zone, t, 2)}};
            float d = 0.0f;
            // The distance counts down from 20 above the point, so a triangle at the point's own
            // height gives 20, and the window reaches 10 below it.
            if (RayHitTriangle(ray, triangle, &d) && d >= -30.0f && d <= 30.0f) {
                railZone = int32_t(z);
                railBlending = 0;
                // No found segment equals -1, so the next UpdateRail starts a blend, unless
                // railZoneInstant first makes it adopt the new segment as the current one.
                railBlendSegment = -1;
                railZoneInstant = zone.blendOnEntry == 0 ? 1 : 0;
                return true;
            }
        }
    }
    return false;
}

void GameCamera::UpdateRail()
{
    // With no usable zone, eye and target keep their last values.
    if (railData.Empty() || railZone < 0 || uint32_t(railZone) >= railData.ZoneCount())
        return;
    const RailCameraZone zone = railData.Zone(uint32_t(railZone));
    const Vec3 look = railLookPoint;

    // 1. The segment of the zone's paths nearest the look point; the first of equals wins.
    int32_t segment = -1, slot = 0;
    Vec3 dir = {0, 0, 0}, start = {0, 0, 0};
    float along = 0.0f, bestDistance = 0.0f;
    RailCameraPath bestPath{};
    for (uint32_t i = 0; i < zone.pathIndexCount; ++i) {
        const RailCameraPath path = railData.Path(railData.PathIndex(zone, i));
        // Written as j + 1 rather than pointCount - 1, so a path with no points cannot wrap the
        // unsigned bound.
        for (uint32_t j = 0; j + 1 < path.pointCount; ++j) {
            const Vec3 a = railData.Point(path, j);
            const Vec3 span = Sub(railData.Point(path, j + 1), a);
            const float length = Length(span);
            const Vec3 unit = length > 0.0f ? Vec3{span.x / length, span.y / length, span.z / length} : Vec3{0, 0, 0};
            // Clamping keeps the projection on the segment: on one running from x = 0 to x = 10, a
            // look point at x = 13 gives t = 10, the end point. A zero-length segment has a zero
            // unit and t = 0, so its start point is used.
            const float t = std::clamp(Dot(Sub(look, a), unit), 0.0f, length);
            const Vec3 nearest = AddScaled(a, unit, t);
            const float distance = Length(Sub(look, nearest));
            if (segment < 0 || distance < bestDistance) {
                bestDistance = distance;
                // The eye is used as the running best here; the later steps blend it, lead it and
                // pull it in.
                eye = nearest;
                dir = unit;
                start = a;
                along = t;
                segment = int32_t(j);
                slot = int32_t(i);
                bestPath = path;
            }
        }
    }
    if (segment >= 0) {
        railShift = bestPath.shift;
        railLeadMin = bestPath.leadMin;
        railMaxDistance = bestPath.maxDistance;
        railGatherRadius = bestPath.gatherRadius;
        railSpreadExtraMax = bestPath.spreadExtra;
        railFollowRadius = bestPath.followRadius;
        railLookRadius = bestPath.lookRadius;
        // Progress is counted per call, not per second: a blendSpeed of 0.1 adds 0.05 each time,
        // about 20 calls for a whole blend.
        railBlendSpeed = bestPath.blendSpeed * 0.5f;
    }

    // 2. A zone entered without a blend takes its segment as it is.
    if (railZoneInstant) {
        // One use per zone entry. Matching the remembered segment and slot to the found ones keeps
        // step 5 from starting a blend.
        railZoneInstant = 0;
        railBlendSegment = segment;
        railPathSlot = slot;
    }

    // 3. Enemies near the follow point.
    EnemyGather gather = {railFollowPoint, railGatherRadius, {0, 0, 0}, 0};
    if (ActorListLink* actors = ActorPortSet.actorList)
        actors->ForEach(
            [](ManagedActor* actor, void* context) {
                auto& g = *static_cast<EnemyGather*>(context);
                if (!IsEnemyKind(actor->Kind()) || actor->LifeState() == 3)
                    return;
                const Vec3 p = actor->Position();
                if (Length(Sub(p, g.centre)) < g.radius) {
                    g.sum = AddScaled(g.sum, p, 1.0f);
                    ++g.count;
                }
            },
            &gather);
    const int32_t n = gather.count;
    Vec3 centre = {0, 0, 0};
    if (n > 0) {
        centre = {gather.sum.x / float(n), gather.sum.y / float(n), gather.sum.z / float(n)};
        // Moves a tenth of the way per call toward a quarter of the distance to the enemies'
        // centre: with the centre 80 away the goal is 20, reached from 0 by 2, then 3.8. The two
        // limits below also keep it within the eye's own distance from the follow point.
        railEnemyDistance += 0.1f * (0.25f * Length(Sub(centre, railFollowPoint)) - railEnemyDistance);
        railEnemyDistance = std::min(railEnemyDistance, railMaxDistance);
        railEnemyDistance = std::min(railEnemyDistance, Length(Sub(eye, railFollowPoint)));
        Vec3 h = {(centre.x + railFollowPoint.x) / 2.0f - railFollowPoint.x, 0.0f,
                  (centre.z + railFollowPoint.z) / 2.0f - railFollowPoint.z};
        // Only the horizontal direction of h survives the normalising. A centre straight above or
        // below the follow point leaves it zero, which avoids the division.
        const float hl = Length(h);
        if (hl != 0.0f)
            h = {h.x / hl, 0.0f, h.z / hl};
        // Closes 1/240 of the gap per call, about 63 percent of it in 240 calls, so enemies
        // joining or leaving the group do not jerk the target.
        railEnemyOffset = AddScaled(railEnemyOffset, Sub(AddScaled({0, 0, 0}, h, railEnemyDistance), railEnemyOffset),
                                    1.0f / 240.0f);
    } else {
        // With no enemies the three values fade toward zero rather than being cleared. While there
        // are enemies, railSpreadExtra is moved in step 10 instead, where the final target is
        // known.
        railSpreadExtra += (0.0f - railSpreadExtra) * railSpreadRate;
        railEnemyDistance -= railEnemyDistance / 240.0f;
        railEnemyOffset = AddScaled(railEnemyOffset, railEnemyOffset, -1.0f / 240.0f);
    }

    // 4. The lead held back when the enemies lie behind the eye's projection.
    float lead = railLeadMin;
    if (n > 0 && lead != 0.0f) {
        // e is the enemies' centre measured along the segment. With along = 12, e = 5 and a least
        // lead of 10, the lead drops by 7 to 3.
        const float e = Dot(Sub(centre, start), dir);
        if (along - e > 0.0f)
            lead -= along - e;
    }

    // 5. A new segment starts a blend from where the last step left the eye.
    if (segment >= 0 && (segment != railBlendSegment || slot != railPathSlot)) {
        railBlendEye = railEyeLast;
        railBlendShift = AddScaled({0, 0, 0}, railLastDirection, railLastShift);
        railBlendLead = railLastLead;
        railBlendSegment = segment;
        railBlending = 1;
        railBlendProgress = 0.0f;
    }

    // 6. The blend.
    Vec3 shift = AddScaled({0, 0, 0}, dir, railShift);
    if (railBlending) {
        railBlendProgress += railBlendSpeed;
        if (railBlendProgress > 1.0f) {
            railBlendProgress = 1.0f;
            railBlending = 0;
        } else {
            // The weight starts and ends gently: progress 0.25 gives about 0.15, and 0.5 gives
            // 0.5. Once progress passes 1, the eye already stands at the new projection and needs
            // no weighting.
            const float s = SinTableSin(railBlendProgress * kPi / 2.0f);
            const float w = std::min(1.0f, s * s);
            eye = AddScaled(railBlendEye, Sub(eye, railBlendEye), w);
            if (!NearZero(railBlendShift))
                shift = AddScaled(railBlendShift, Sub(shift, railBlendShift), w);
        }
    }

    // 7. Bookkeeping.
    railSegment = segment;
    railPathSlot = slot;
    target = railTargetPoint;
    railLastDirection = railBlending ? shift : dir;
    // Stored before the lead and the pull are applied. A blend starting from it eases the lead
    // separately through railBlendLead, so storing the finished eye would count the lead twice.
    // During a blend this is the blended position, so a further change of segment continues from
    // there.
    railEyeLast = eye;
    railLastShift = railShift;

    // 8. The target shifted along the path (not in height) and toward the enemies.
    if (railShift != 0.0f) {
        target.x += shift.x;
        target.z += shift.z;
    }
    target = AddScaled(target, railEnemyOffset, 1.0f);

    // 9. The eye's lead along the path, never less than the least lead from the segment's start.
    railLead += 0.02f * (lead - railLead);
    if (railBlending)
        railLead = railBlendLead + (railLead - railBlendLead) * railBlendProgress;
    // With a least lead of 10, along = 3 and a lead of 2, the eye would stand 5 from the segment's
    // start; the lead is raised to 7 to make it 10. This also limits a lead that step 4 turned
    // negative.
    if (railLeadMin > railLead + along)
        railLead = railLeadMin - along;
    const Vec3 leadDirection = railBlending ? shift : dir;
    if (railLead != 0.0f && !NearZero(leadDirection)) {
        // The shift used during a blend is not a unit vector, hence the division. The height is
        // left out, so the lead does not raise or lower the eye.
        const float l = Length(leadDirection);
        eye.x += leadDirection.x / l * railLead;
        eye.z += leadDirection.z / l * railLead;
    }
    railLastLead = railLead;

    // 10. The eye pulled in when too far from the target, allowing more while the enemies spread out.
    if (railMaxDistance != 0.0f) {
        const Vec3 toTarget = Sub(target, eye);
        const float distance = Length(toTarget);
        // With a distance of 130, a limit of 100 and a spread allowance of 10, the pull is 20 and
        // the eye ends 110 from the target. A railMaxDistance of 0 turns the limit off.
        float pull = distance - railMaxDistance;
        // The allowance grows with the distance from target to enemy centre: at half the gather
        // radius, with a maximum of 30, it eases toward 15. The ratio stops at 1, so the goal does
        // not exceed that maximum.
        if (n > 0)
            railSpreadExtra += railSpreadRate *
                               (std::min(1.0f, Length(Sub(target, centre)) / railGatherRadius) * railSpreadExtraMax -
                                railSpreadExtra);
        pull -= railSpreadExtra;
        if (pull < 0.0f)
            pull = 0.0f;
        if (pull > 0.0f && distance > 0.0f)
            eye = AddScaled(eye, toTarget, pull / distance);
    }

    // 11.
    if (GameCameraScene* scene = GetGameCameraScene(); scene != nullptr && scene->StageId() == 62)
        fieldOfView = 55.0f;
}
