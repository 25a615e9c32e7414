// The state-machine enemy's senses and bearing: where the player is and how it stands to the enemy, the
// turns, the four probes of the room around it and the evasive step they choose, the turn along its path,
// the steering away from walls, the aim of the model's body dynamics and the offset stored in a motion.
#include <cfloat>
#include <cmath>

#include "game2/actor/ActorModelServices.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/WallFeelers.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

// The ray probe sees every collision group but group 1, the object probe every group but group 0.
constexpr uint32_t kRayMask = uint32_t(-3);
constexpr uint32_t kObjectMask = uint32_t(-2);
constexpr float kShortestSegment = 0.0001f;
// 50 degrees of turn for a feeler fully blocked.
constexpr float kSteerTurn = 0.872665f;
constexpr float kSteerPush = 2.0f;
constexpr float kBoneTargetDrop = 2.0f;
constexpr int32_t kOffsetMotion = 12;

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float LengthSquared(const Vec3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Casts the ray from a toward b and picks, among the hits not on skip, the one nearest to a; with limited
// set only hits nearer to a than b count. The nearest hit's point goes to out (the largest float when none).
bool NearestRayHit(const Vec3& a, const Vec3& b, uint32_t mask, const GcCollObject* skip, bool limited, Vec3* out)
{
    *out = {FLT_MAX, FLT_MAX, FLT_MAX};
    GcCollWorld* world = g_GcCollWorld;
    if (world == nullptr || world->tree.root == nullptr)
        return false;
    const Vec3 d = Sub(b, a);
    const float lengthSquared = LengthSquared(d);
    const float length = std::sqrt(lengthSquared);
    GcCollSegment ray;
    ray.centre = a;
    ray.direction = length < kShortestSegment ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{d.x / length, d.y / length, d.z / length};
    ray.halfLength = 0.0f;
    GcHitResult result;
    result.Init();
    if (!world->CastRayInCell(ray, mask, world->tree.root, &result))
        return false;
    // The query's records are shared; they are read right after the query and before any other.
    float best = FLT_MAX;
    bool found = false;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record == nullptr || record->object == skip)
            continue;
        const float distanceSquared = LengthSquared(Sub(record->point, a));
        if ((limited && !(distanceSquared < lengthSquared)) || !(distanceSquared < best))
            continue;
        best = distanceSquared;
        *out = record->point;
        found = true;
    }
    return found;
}

} // namespace

bool EnemyBase::SensePlayer()
{
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr)
        return playerOccluded != 0;
    playerPosition = body->position;
    playerReference = *body->GetNavelPositionRef();
    playerYaw = body->rotation.y;
    const Vec3 reference = ReferencePoint();
    const Vec3 offset = Sub(playerReference, reference);
    const float distance = std::sqrt(LengthSquared(offset));
    if (offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f)
        dirToPlayer = {0.0f, 1.0f, 0.0f};
    else
        dirToPlayer = {offset.x / distance, offset.y / distance, offset.z / distance};
    yawToPlayer = Vec2ToYaw({dirToPlayer.x, dirToPlayer.y, dirToPlayer.z, 0.0f});
    distToPlayer = distance;
    facingOffset = std::fabs(WrapAngle(yawToPlayer - rotation.y));
    Vec3 hit;
    playerOccluded = RayCast(reference, playerReference, &hit) ? 1 : 0;
    return playerOccluded != 0;
}

void EnemyBase::TurnToDirection(const Vec3& direction, float rate)
{
    if (direction.x == 0.0f && direction.z == 0.0f)
        return;
    const float cosine = direction.z / std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (!(cosine >= -1.0f && cosine <= 1.0f))
        return;
    float target = std::acos(cosine);
    if (direction.x <= 0.0f)
        target = -target;
    TurnToYaw(target, rate);
}

void EnemyBase::TurnToYaw(float yaw, float rate)
{
    const float d = WrapAngle(yaw - rotation.y);
    if (d == 0.0f)
        return;
    const float r = rate < 0.0f ? defaultTurnRate : rate;
    SetYaw(WrapAngle(rotation.y + d * GameTimeScale() * r));
}

void EnemyBase::TurnTowardPoint(float rate, const Vec3& point)
{
    const Vec3 offset = Sub(point, ReferencePoint());
    const float length = std::sqrt(LengthSquared(offset));
    if (!(length > 0.0f))
        return;
    TurnToDirection({offset.x / length, offset.y / length, offset.z / length}, rate);
}

void EnemyBase::TurnAlongPath(float rate)
{
    const Vec3 reference = ReferencePoint();
    int32_t lastIndex = 0;
    const Vec3* waypoints = path.FindPath(reference, goal, &lastIndex);
    if (waypoints == nullptr)
        return;
    const Vec3 offset = Sub(waypoints[0], reference);
    if (offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f)
        return;
    TurnToDirection(offset, rate);
}

bool EnemyBase::RayCast(const Vec3& start, const Vec3& end, Vec3* out)
{
    return NearestRayHit(start, end, kRayMask, GetBodyCapsule(), true, out);
}

bool EnemyBase::ProbeObjects(const Vec3& start, const Vec3& end, Vec3* out)
{
    return NearestRayHit(start, end, kObjectMask, GetBodyCapsule(), false, out);
}

void EnemyBase::ProbeSurroundings()
{
    const Vec3 start{position.x, position.y + probeHeight, position.z};
    const Vec3 reference = ReferencePoint();
    // The quarter turns from the facing, and the entry each fills.
    constexpr int32_t kEntries[4] = {kProbeFront, kProbeSideA, kProbeBack, kProbeSideB};
    for (int32_t turn = 0; turn < 4; ++turn) {
        const float yaw = WrapAngle(rotation.y + float(turn) * kHalfPi);
        const Vec3 end{start.x + probeRange * std::sin(yaw), start.y, start.z + probeRange * std::cos(yaw)};
        const int32_t entry = kEntries[turn];
        Vec3 point;
        if (RayCast(start, end, &point)) {
            rayHitDistance[entry] = std::sqrt(LengthSquared(Sub(point, reference)));
            rayHitPoint[entry] = point;
        } else {
            rayHitDistance[entry] = probeRange;
            rayHitPoint[entry] = end;
        }
        if (ProbeObjects(start, end, &point)) {
            objectHitDistance[entry] = std::sqrt(LengthSquared(Sub(point, reference)));
            objectHitPoint[entry] = point;
        } else {
            objectHitDistance[entry] = probeRange;
            objectHitPoint[entry] = end;
        }
        const bool rayNearer = rayHitDistance[entry] < objectHitDistance[entry];
        probeDistance[entry] = rayNearer ? rayHitDistance[entry] : objectHitDistance[entry];
        probePoint[entry] = rayNearer ? rayHitPoint[entry] : objectHitPoint[entry];
    }
}

int32_t EnemyBase::SelectAvoidMotion()
{
    int32_t motion = MapMotion(9);
    const float back = probeDistance[kProbeBack];
    if (!(back < closeRange))
        return motion;
    float best = back;
    if (probeDistance[kProbeSideA] > back) {
        motion = MapMotion(7);
        best = probeDistance[kProbeSideA];
    }
    if (probeDistance[kProbeSideB] > best)
        motion = MapMotion(8);
    return motion;
}

void EnemyBase::SteerAroundObstacles()
{
    if (steeringEnabled == 0 || feelers == nullptr)
        return;
    feelers->Update();
    const float push = feelers->secondBlocked - feelers->firstBlocked;
    if (push == 0.0f)
        return;
    const float sideYaw = rotation.y + kHalfPi;
    position.x += std::sin(sideYaw) * kSteerPush * push;
    position.z += std::cos(sideYaw) * kSteerPush * push;
    // Kept in [-pi, pi) with the orientation rebuilt, as every other turn keeps it.
    SetYaw(WrapAngle(rotation.y + kSteerTurn * push));
}

void EnemyBase::UpdateBoneEffectTarget()
{
    Model* drawn = GetActiveModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    ActorModelServices& services = GetActorModelServices();
    const bool on = IsInterruptible();
    services.SwitchBoneEffects(*drawn, on, on);
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr || drawn->boneEffects == nullptr)
        return;
    const Vec3 target = *body->GetHeadPositionRef();
    services.AimBoneEffects(*drawn, {target.x, target.y - kBoneTargetDrop, target.z});
}

void EnemyBase::GetExtraOffset(Vec3* out)
{
    const Motion* motion = GetMotion(kOffsetMotion);
    *out = motion != nullptr ? motion->GetEndOffset() : Vec3{0.0f, 0.0f, 0.0f};
}
