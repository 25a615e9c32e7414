// The bike against the stage: the body sweep that slides it along walls and notices head-on hits and the
// walls that lead into a hole, the two wheel probes that keep it on the ground and pitch it, the side
// probes of the mount and dismount, and the push that keeps a player on foot out of a parked bike.
#include <cmath>

#include "game2/demo/MiniDemo.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/player/Bike.h"
#include "game2/player/BikeParts.h"
#include "game2/player/Player.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

constexpr float kStill = 1e-4f;
constexpr float kCollisionSweepAhead = 5.0f;
constexpr float kCollisionProbeAhead = 21.0f;
constexpr float kCollisionProbeBehind = -11.0f;
constexpr float kCollisionProbeLift = 23.0f;
// The wheel base the pitch is measured over.
constexpr float kPitchBase = 32.0f;
// The sweep meets the stage's walls (group 2) and group 8 only, as a character's sweep does.
constexpr uint32_t kSweepIgnoreMask = 0x7FFFFFF5u;
// The ground queries see the stage's collision (group 2) only.
constexpr uint32_t kGroundQueryMask = ~(1u << 1);
constexpr float kFacing = 1e-4f;
constexpr float kSkin = 0.05f;
constexpr int32_t kSlideRounds = 4;
constexpr float kHeadOnCos = 0.70710677f; // cos(pi/4)
constexpr float kTurnLimit = 1.0f;
constexpr float kYawCorrectionRate = 0.05f;
constexpr float kNudgeThrottle = 0.01f;
constexpr float kFallViewAngle = 55.0f;
constexpr int32_t kFallFade = 3000;
constexpr float kSideReach = 17.0f;
constexpr float kSideBack = -0.815f;
// The side probes run at the height of the rider's legs.
constexpr float kSideHeight = 10.0f;
constexpr float kBoxHalfWidth = 10.0f;
constexpr float kNoSide = 999.9f;
constexpr float kPushLimit = 4.8f;
constexpr float kPushLimitStepping = 12.0f;
constexpr int32_t kSteppingMotion = 11;

constexpr int32_t kScratch = 256;
// The walls gathered by the last sweep; reused by every sweep.
Triangle g_walls[kScratch];
Vec3 g_wallNormals[kScratch];
GcCollObject* g_wallObjects[kScratch];
GcCollTriangle g_probe;

bool StageHasCollision()
{
    MainStagePort* stage = MainPortSet.stage;
    return stage != nullptr && stage->HasCollisionModel() && g_GcCollWorld != nullptr;
}

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The heading's offset of length along yaw, level.
Vec3 AheadOffset(float yaw, float length)
{
    const SineTable& table = GeometrySineTable();
    return {length * table.Sin(yaw), 0.0f, length * table.Cos(yaw)};
}

// Level to a thousandth, with a horizontal part, and long enough on some axis to be a wall.
bool IsWall(const Plane& plane, const Triangle& t)
{
    const Vec3& n = plane.normal;
    if (TruncToInt32(n.y * 1000.0f) != 0 || (TruncToInt32(n.x * 1000.0f) == 0 && TruncToInt32(n.z * 1000.0f) == 0))
        return false;
    return HasLongEdge(t);
}

bool Touches(GcCollSphere& sphere, const Vec3& centre, const Triangle& triangle)
{
    const Vec3 saved = sphere.sphere.centre;
    sphere.sphere.centre = centre;
    g_probe.triangle = triangle;
    const bool hit = sphere.TestTriangle(&g_probe, nullptr);
    sphere.sphere.centre = saved;
    return hit;
}

// The highest ground below at within the stage's collision, as the nearest hit of a ray cast down.
const GcHitRecord* GroundBelow(const Vec3& at, GcHitResult& result)
{
    GcCollSegment ray;
    ray.centre = at;
    ray.direction = {0.0f, -1.0f, 0.0f};
    ray.halfLength = 0.0f;
    result.Init();
    if (!g_GcCollWorld->CastRay(ray, kGroundQueryMask, &result) || result.Count() == 0)
        return nullptr;
    // A ray's records hold strictly decreasing distances: the last is the nearest.
    return result.GetRecord(result.Count() - 1);
}

void CopyGround(Player& rider, const GcHitRecord& ground)
{
    ActorContact& contact = rider.groundContact;
    contact.object = ground.object;
    contact.point = ground.point;
    contact.normal = ground.plane.normal;
    contact.material = ground.group != nullptr ? reinterpret_cast<const char*>(ground.group->name) : nullptr;
    contact.plane[0] = ground.plane.normal.x;
    contact.plane[1] = ground.plane.normal.y;
    contact.plane[2] = ground.plane.normal.z;
    contact.plane[3] = ground.plane.d;
    for (int32_t i = 0; i < 3; ++i)
        contact.vertices[i] = ground.triangle.v[i];
    rider.groundNormal = ground.plane.normal;
    rider.groundObject = ground.object;
}

// Whether a stage wall crosses the segment from start to end, both raised to the side probes' height, as
// the stage's line tests see the stage. Only collision meshes have walls: the spheres and capsules of
// the bike, its rider and the other characters carry no surface.
bool WallOnLine(const Vec3& start, const Vec3& end)
{
    if (g_GcCollWorld == nullptr)
        return false;
    GcCollSegment segment;
    segment.SetEnds({start.x, start.y + kSideHeight, start.z}, {end.x, end.y + kSideHeight, end.z});
    GcHitResult result;
    if (!g_GcCollWorld->TestSegment(segment, kStageLineSkippedGroups, &result))
        return false;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record->object != nullptr && record->object->kind == kGcCollMesh &&
            TruncToInt32(record->plane.normal.y * 1000.0f) == 0)
            return true;
    }
    return false;
}

} // namespace

bool Bike::OutsideDemoRuns()
{
    return MiniDemo::Current() != nullptr && !MiniDemo::IsFinished();
}

void Bike::UpdateCollision(Player& rider)
{
    yawCorrection = 0.0f;
    if (OutsideDemoRuns()) {
        // The demo places the bike; its place only reaches the model.
        PlaceModelAt(position.y);
        return;
    }
    if (collisionOn != 0 && StageHasCollision()) {
        headOnHit = wallContact = wallContactTurn = 0;
        position.y = (frontGroundY + rearGroundY) * 0.5f;
        const bool still = std::fabs(rotation.y - drawRotation.y) < kStill &&
                           std::fabs(position.x - sweepFrom.x) < kStill && std::fabs(position.z - sweepFrom.z) < kStill;
        if (still) {
            position.x = sweepFrom.x;
            position.z = sweepFrom.z;
            rotation = drawRotation;
            frontGroundY = sweepFrontGroundY;
            rearGroundY = sweepRearGroundY;
        }
        if (!still || reseat != 0) {
            reseat = 0;
            const Vec3 from = sweepFrom;
            const Vec3 move = {position.x - from.x, 0.0f, position.z - from.z};
            Vec3 normal{};
            const GcCollNode* node = nullptr;
            if (SweepBody(from, position, normal, node))
                OnWallHit(rider, move, normal, node);
        }
        ProbeGround(rider);
        rotation.x = drawRotation.x = std::atan2(rearGroundY - frontGroundY, kPitchBase);
    } else {
        // Nothing to meet: the bike goes where it was driven.
        drawRotation = rotation;
        sweepFrom = position;
    }
    const ActorKnockback& air = rider.knockback;
    const bool aloft = IsRiding() && air.airborne != 0 && air.airHeight > position.y;
    PlaceModelAt(aloft ? air.airHeight : position.y);
}

void Bike::PlaceModelAt(float height)
{
    prevPosition = position;
    if (model != nullptr) {
        model->SetPosition(position.x, height, position.z);
        model->SetRotation(drawRotation.x, drawRotation.y, drawRotation.z);
    }
    PlaceCollisionSpheres();
}

bool Bike::SweepBody(const Vec3& from, const Vec3& to, Vec3& normalOut, const GcCollNode*& nodeOut)
{
    const Vec3 start = [&] {
        const Vec3 ahead = AheadOffset(drawRotation.y, kCollisionSweepAhead);
        return Vec3{from.x + ahead.x, to.y, from.z + ahead.z};
    }();
    const Vec3 ahead = AheadOffset(rotation.y, kCollisionSweepAhead);
    Vec3 end = {to.x + ahead.x, to.y, to.z + ahead.z};
    const Vec3 move = {end.x - start.x, end.y - start.y, end.z - start.z};
    bool hit = false;
    if (!StageHasCollision()) {
        end = start;
    } else if (firstSweep != 0 || std::fabs(move.x) >= kStill || std::fabs(move.y) >= kStill ||
               std::fabs(move.z) >= kStill) {
        firstSweep = 0;
        hit = SlideSweep(start, end, move, normalOut, nodeOut);
    } else {
        end = start;
    }
    // Commit: the next sweep starts here.
    const Vec3 at = {end.x - ahead.x, to.y, end.z - ahead.z};
    drawRotation = rotation;
    sweepFrontGroundY = frontGroundY;
    sweepRearGroundY = rearGroundY;
    stillCount = std::fabs(at.x - sweepFrom.x) < 0.01f && std::fabs(at.z - sweepFrom.z) < 0.01f ? stillCount + 1 : 0;
    sweepFrom = at;
    position.x = at.x;
    position.z = at.z;
    return hit;
}

bool Bike::SlideSweep(const Vec3& start, Vec3& end, const Vec3& move, Vec3& normalOut, const GcCollNode*& nodeOut)
{
    GcCollSphere& sphere = sweepSphere;
    if (sphere.cell == nullptr)
        g_GcCollWorld->tree.Insert(&sphere);
    const float radius = sphere.sphere.radius;
    const float length = std::sqrt(Dot(move, move));
    // Gather everything the whole move could reach.
    sphere.sphere.centre = end;
    sphere.sphere.radius = radius + length + 1.0f;
    sphere.ignoreMask = kSweepIgnoreMask;
    sphere.velocity = {0.0f, 0.0f, 0.0f};
    GcHitResult result;
    sphere.CheckHits(&result);
    sphere.sphere.radius = radius;

    int32_t count = 0;
    for (int32_t i = 0; i < result.Count() && count < kScratch; ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record->object == nullptr || record->object->kind != kGcCollMesh || !IsWall(record->plane, record->triangle))
            continue;
        g_walls[count] = record->triangle;
        g_wallNormals[count] = record->plane.normal;
        g_wallObjects[count] = record->object;
        ++count;
    }

    bool hit = false;
    float nearest = 0.0f;
    bool nearestFacing = false;
    const auto facing = [&](int32_t i) { return Dot(g_wallNormals[i], move) < -kFacing; };
    for (int32_t round = 0; round < kSlideRounds; ++round) {
        bool pushed = false;
        for (int32_t i = 0; i < count; ++i) {
            if (!Touches(sphere, end, g_walls[i]))
                continue;
            const Vec3& n = g_wallNormals[i];
            const Vec3& v = g_walls[i].v[0];
            // The nearest wall the move runs into names the hit; one merely touched only stands in.
            const float away = std::fabs(n.x * (start.x - v.x) + n.y * (start.y - v.y) + n.z * (start.z - v.z));
            const bool into = facing(i);
            if (!hit || (into && !nearestFacing) || (into == nearestFacing && away < nearest)) {
                normalOut = n;
                nearest = away;
                nearestFacing = into;
                GcHitRecord owner{};
                owner.object = g_wallObjects[i];
                nodeOut = GcCollModel::HitOwner(&owner);
            }
            hit = true;
            if (!into)
                continue;
            // Back out of the wall along its normal, a skin clear of it.
            const float depth = radius + kSkin - (n.x * (end.x - v.x) + n.y * (end.y - v.y) + n.z * (end.z - v.z));
            end = {end.x + n.x * depth, end.y + n.y * depth, end.z + n.z * depth};
            pushed = true;
        }
        if (!pushed) {
            sphere.sphere.centre = end;
            sphere.Relocate();
            return hit;
        }
    }
    bool blocked = false;
    for (int32_t i = 0; i < count && !blocked; ++i)
        blocked = facing(i) && Touches(sphere, end, g_walls[i]);
    if (blocked) {
        // Walls on every side: the bike keeps the place, turn and ground of its last sweep.
        end = start;
        rotation = drawRotation;
        frontGroundY = sweepFrontGroundY;
        rearGroundY = sweepRearGroundY;
    }
    sphere.sphere.centre = end;
    sphere.Relocate();
    return hit;
}

void Bike::OnWallHit(Player& rider, const Vec3& move, const Vec3& normal, const GcCollNode* node)
{
    const float moved = std::sqrt(move.x * move.x + move.z * move.z);
    if (moved > 0.0f) {
        // Along the wall on the side the bike was going, leaning a little off it.
        Vec3 along = {-normal.z, 0.0f, normal.x};
        if (along.x * move.x + along.z * move.z < 0.0f)
            along = {-along.x, 0.0f, -along.z};
        along = {along.x + normal.x * 0.01f, 0.0f, along.z + normal.z * 0.01f};
        const float turn = WrapAngle(std::atan2(along.x, along.z) - rotation.y);
        if (std::fabs(turn) < kTurnLimit) {
            if (std::fabs(throttle) < 1e-4f)
                throttle += kNudgeThrottle;
            yawCorrection = turn * kYawCorrectionRate;
        }
    }
    wallContactTurn = 1;
    if (battleRide != 0)
        return;
    wallContact = 1;
    if (moved <= 0.0f)
        return;
    const float back = (-move.x * normal.x - move.z * normal.z) / moved;
    if (back <= kHeadOnCos)
        return;
    const bool intoHole = node != nullptr && node->Name() == GcPackName8("FALL");
    if (!intoHole)
        headOnHit = 1;
    else if (!IsFalling() && state != 7 && state != 8)
        StartFall(rider);
}

void Bike::ProbeGround(Player& rider)
{
    const SineTable& table = GeometrySineTable();
    const float level = table.Cos(rotation.x);
    const Vec3 front = AheadOffset(rotation.y, kCollisionProbeAhead * level);
    const Vec3 rear = AheadOffset(rotation.y, kCollisionProbeBehind * level);
    GcHitResult result;
    const bool reversing = throttle < 0.0f;
    if (const GcHitRecord* ground =
            GroundBelow({position.x + front.x, frontGroundY + kCollisionProbeLift, position.z + front.z}, result)) {
        frontWheelPos = ground->point;
        frontGroundY = ground->point.y;
        if (!reversing)
            CopyGround(rider, *ground);
    }
    if (const GcHitRecord* ground =
            GroundBelow({position.x + rear.x, rearGroundY + kCollisionProbeLift, position.z + rear.z}, result)) {
        rearWheelPos = ground->point;
        rearGroundY = ground->point.y;
        if (reversing)
            CopyGround(rider, *ground);
    }
}

void Bike::StartFall(Player& rider)
{
    StopAndClear(true);
    state = 17;
    GetBikeParts().FadeOutScreen(rider, kFallFade);
    rider.bikeFall = 1;
    if (ActorManager* manager = ActorManager::Instance())
        manager->SetViewAngle(kFallViewAngle);
    cameraRoll = 0.0f;
}

bool Bike::ProbeSides(bool* leftFree, bool* rightFree)
{
    // The game step runs one frame, so every call is the step's last sub-frame and measures.
    const float yaw = rotation.y;
    for (int32_t side = 0; side < 2; ++side) {
        Vec3 reach = {side == 0 ? kSideReach : -kSideReach, 0.0f, kSideBack};
        RotateXZByAngle(reach, yaw);
        const Vec3 end = {position.x + reach.x, position.y, position.z + reach.z};
        (side == 0 ? markLeftFree : markRightFree) = WallOnLine(position, end) ? 0 : 1;
    }
    if (leftFree != nullptr)
        *leftFree = markLeftFree != 0;
    if (rightFree != nullptr)
        *rightFree = markRightFree != 0;
    return true;
}

void Bike::PushPlayerOut(Player& rider)
{
    RechargeBoost();
    if (!bodySphere.TestCapsule(&rider.bodyCapsule, nullptr) || parked == 0)
        return;
    // The box of the parked bike: from the rear probe to the front probe, 10 to each side.
    const SineTable& table = GeometrySineTable();
    const Vec3 heading = {table.Sin(rotation.y), 0.0f, table.Cos(rotation.y)};
    const Vec3 side = {heading.z, 0.0f, -heading.x};
    const Vec3 offset = {rider.position.x - position.x, 0.0f, rider.position.z - position.z};
    const float along = Dot(offset, heading);
    const float across = Dot(offset, side);
    const struct {
        float distance;
        Vec3 out;
    } sides[4] = {
        {kCollisionProbeAhead - along, heading},
        {along - kCollisionProbeBehind, {-heading.x, 0.0f, -heading.z}},
        {kBoxHalfWidth - across, side},
        {across + kBoxHalfWidth, {-side.x, 0.0f, -side.z}},
    };
    float best = kNoSide;
    Vec3 out{};
    for (const auto& s : sides) {
        if (s.distance < 0.0f) {
            // Outside the box: nothing to push out of.
            return;
        }
        if (s.distance < best) {
            best = s.distance;
            out = s.out;
        }
    }
    const float push = std::fmin(best, rider.motionId == kSteppingMotion ? kPushLimitStepping : kPushLimit);
    rider.position.x += out.x * push;
    rider.position.z += out.z * push;
}
