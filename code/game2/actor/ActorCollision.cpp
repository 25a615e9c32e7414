// The actor's sweep against the stage: the move since the last collision step is cut into short sub-steps,
// each gathers the triangles near the body capsule, slides along the walls it runs into (a step from clear of
// the walls stops at the body's radius from one it would run into) and settles on the floor below;
// DropToGround puts an actor straight onto the ground under it.
//
// The triangle lists are fixed scratch arrays of 512 entries, shared by every actor and reused each call:
// nothing is allocated per step, and an entry beyond the 512th is dropped.
#include <cmath>
#include <cstring>

#include "game2/actor/Actor.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/Model.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/Intersect.h"

namespace {

constexpr int32_t kScratch = 512;
// The capsule meets the stage's walls (group 2) and group 8 only.
constexpr uint32_t kSweepIgnoreMask = 0x7FFFFFF5u;
constexpr float kSubStepLength = 5.0f;
// A move this long or longer (or not a number) is swept in kMaxSubSteps steps: the count stays bounded
// whatever a script or a bad frame put into the position.
constexpr float kLongestSweep = 1275.0f;
constexpr int32_t kMaxSubSteps = 256;
constexpr float kWallEdgeMin = 0.6f;
constexpr float kTestMargin = 0.3f;
constexpr float kMovingInto = 0.0001f;
// Half the floor line's length.
constexpr float kFloorLine = 100.0f;
constexpr float kStepDownSecond = 7.0f;
constexpr float kStepDownSecondAirborne = 2.0f;
constexpr float kSecondFloorRadius = 0.4f;
constexpr float kCeilingReach = 50.0f;
constexpr float kCeilingMargin = 0.1f;
// A step cut short at a wall leaves the body this much beyond its radius from it: within the reach at which
// the wall is felt (kTestMargin), so the next step slides along it.
constexpr float kStopShort = 0.01f;
// The cuts tried for the walls a step runs into (two make a corner), then the halvings of what is left.
constexpr int32_t kStopCuts = 4;
constexpr int32_t kStopHalvings = 12;

// One hit of the capsule's gathering: the mesh triangle with its plane, group and object.
struct HitTriangle {
    Plane plane;
    Triangle triangle;
    GcCollGroup* group;
    GcCollObject* object;
};

HitTriangle g_hits[kScratch];
const HitTriangle* g_floors[kScratch];
const HitTriangle* g_candidates[kScratch];
Vec3 g_wallNormals[kScratch];
const HitTriangle* g_touchedWalls[kScratch];
// The one triangle the pair test holds against the capsule.
GcCollTriangle g_probe;

const char* MaterialOf(const GcCollGroup* group)
{
    return group != nullptr ? reinterpret_cast<const char*>(group->name) : nullptr;
}

bool IsLambert(const GcCollGroup* group)
{
    const char* material = MaterialOf(group);
    return material != nullptr && std::strncmp(material, "LAMBERT", 7) == 0;
}

bool StageHasCollision()
{
    MainStagePort* stage = MainPortSet.stage;
    return stage != nullptr && stage->HasCollisionModel() && g_GcCollWorld != nullptr;
}

Vec3 Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Scale(const Vec3& v, float f)
{
    return {v.x * f, v.y * f, v.z * f};
}

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Truncated thousandths of a normal component: a floor has any y, a wall none.
int32_t Thousandths(float value)
{
    return TruncToInt32(value * 1000.0f);
}

void CopyContact(ActorContact& out, const HitTriangle& hit)
{
    out.object = hit.object;
    out.normal = hit.plane.normal;
    out.material = MaterialOf(hit.group);
    out.plane[0] = hit.plane.normal.x;
    out.plane[1] = hit.plane.normal.y;
    out.plane[2] = hit.plane.normal.z;
    out.plane[3] = hit.plane.d;
    for (int32_t i = 0; i < 3; ++i)
        out.vertices[i] = hit.triangle.v[i];
}

// The height at which the vertical line through at cuts the triangle; false when it misses.
bool VerticalCut(const Triangle& triangle, const Vec3& at, float* height)
{
    GcCollSegment line;
    line.centre = at;
    line.direction = {0.0f, 1.0f, 0.0f};
    line.halfLength = 0.0f;
    float t = 0.0f;
    if (!RayHitTriangle(line, triangle, &t))
        return false;
    *height = at.y + t;
    return true;
}

// The sweep's working state for one call.
struct Sweep {
    int32_t hitCount = 0;
    int32_t floorCount = 0;
    int32_t candidateCount = 0;
    int32_t touchedCount = 0;
    int32_t normalCount = 0;  // wall normals collected (moved into)
    bool provisional = false; // g_wallNormals[0] holds the first touching wall's normal, not moved into
    bool movedIntoWall = false;
    bool groundFound = false;
};

// The pair test of the capsule, at its own radius + 0.3 and moved to centre, with one triangle.
bool Touches(GcCollCapsule& body, const Vec3& centre, const Triangle& triangle)
{
    const Vec3 saved = body.capsule.centre;
    body.capsule.centre = centre;
    g_probe.triangle = triangle;
    const bool hit = body.TestTriangle(&g_probe, nullptr);
    body.capsule.centre = saved;
    return hit;
}

// A wall made of several triangles: the slide along one of them keeps the capsule's distance to all of them.
bool SamePlane(const Plane& a, const Plane& b)
{
    constexpr float kSameNormal = 0.001f, kSameDistance = 0.01f;
    return std::fabs(a.normal.x - b.normal.x) < kSameNormal && std::fabs(a.normal.y - b.normal.y) < kSameNormal &&
           std::fabs(a.normal.z - b.normal.z) < kSameNormal && std::fabs(a.d - b.d) < kSameDistance;
}

// Drops the candidates that lie in the plane of a wall the capsule touches: the next triangle of the same
// wall, which a slide along it reaches, would otherwise stop the slide at every seam of the wall.
int32_t DropCandidatesOfTouchedWalls(int32_t candidates, int32_t touched)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < candidates; ++i) {
        bool same = false;
        for (int32_t k = 0; k < touched && !same; ++k)
            same = SamePlane(g_candidates[i]->plane, g_touchedWalls[k]->plane);
        if (!same)
            g_candidates[kept++] = g_candidates[i];
    }
    return kept;
}

bool TouchesAnyCandidate(GcCollCapsule& body, const Vec3& centre, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (Touches(body, centre, g_candidates[i]->triangle))
            return true;
    return false;
}

// Whether move runs into one of the walls the capsule touches (along the ground): a slide along one wall of
// a corner runs into the other.
bool IntoTouchedWall(const Vec3& move, int32_t touched)
{
    for (int32_t k = 0; k < touched; ++k) {
        const Vec3& n = g_touchedWalls[k]->plane.normal;
        if (n.x * move.x + n.z * move.z < -kMovingInto)
            return true;
    }
    return false;
}

// The first of the walls not touched at centre that move runs into from in front and that the body, at its
// own radius, would overlap at the move's end; null when there is none.
const HitTriangle* WallEntered(GcCollCapsule& body, const Vec3& centre, const Vec3& move, float ownRadius,
                               int32_t candidates)
{
    const float saved = body.capsule.radius;
    body.capsule.radius = ownRadius;
    const Vec3 end = Add(centre, move);
    const HitTriangle* entered = nullptr;
    for (int32_t i = 0; i < candidates && entered == nullptr; ++i) {
        const Plane& plane = g_candidates[i]->plane;
        const bool into = plane.normal.x * move.x + plane.normal.z * move.z < -kMovingInto;
        if (into && Dot(plane.normal, centre) > plane.d && Touches(body, end, g_candidates[i]->triangle))
            entered = g_candidates[i];
    }
    body.capsule.radius = saved;
    return entered;
}

// A step that starts beyond the reach at which any wall is felt is tested at its end: one that would end with
// the body in a wall (a long step, such as a blow's carry) keeps its move along the wall and goes into it only
// as far as the body's radius allows. Where those cuts do not clear it (walls meeting at a sharp angle), it
// stops at the last fraction of the move that is clear. The step's start is always clear.
Vec3 StopShortOfWalls(GcCollCapsule& body, const Vec3& centre, const Vec3& step, float ownRadius, int32_t candidates)
{
    Vec3 move = step;
    for (int32_t cut = 0; cut < kStopCuts; ++cut) {
        const HitTriangle* wall = WallEntered(body, centre, move, ownRadius, candidates);
        if (wall == nullptr)
            return move;
        const Vec3& n = wall->plane.normal;
        const float into = n.x * move.x + n.z * move.z;
        const float room = Dot(n, centre) - wall->plane.d - ownRadius - kStopShort;
        const float kept = std::fmax(into, std::fmin(0.0f, -room));
        move.x += n.x * (kept - into);
        move.z += n.z * (kept - into);
    }
    if (WallEntered(body, centre, move, ownRadius, candidates) == nullptr)
        return move;
    float clear = 0.0f, blocked = 1.0f;
    for (int32_t i = 0; i < kStopHalvings; ++i) {
        const float half = 0.5f * (clear + blocked);
        if (WallEntered(body, centre, Scale(move, half), ownRadius, candidates) == nullptr)
            clear = half;
        else
            blocked = half;
    }
    return Scale(move, clear);
}

} // namespace

// Some edge longer than 0.6 along some axis.
bool HasLongEdge(const Triangle& t)
{
    for (int32_t e = 0; e < 3; ++e) {
        const Vec3& a = t.v[e];
        const Vec3& b = t.v[(e + 1) % 3];
        if (std::fabs(a.x - b.x) > kWallEdgeMin || std::fabs(a.y - b.y) > kWallEdgeMin ||
            std::fabs(a.z - b.z) > kWallEdgeMin)
            return true;
    }
    return false;
}

bool Actor::CollideWithGeometry(float radius)
{
    if ((flags & kActorNoGroundSnap) != 0)
        return true;
    flags &= ~kActorWallTouched;
    wallMaterial = nullptr;
    // The touched wall's object names the wall's owner; one from an earlier step may be gone by now.
    wallContact.object = nullptr;
    Capsule& capsule = bodyCapsule.capsule;
    if (model != nullptr)
        capsule.centre = {model->position.x, model->position.y, model->position.z};
    const Vec3 savedCentre = capsule.centre;
    const float ownRadius = capsule.radius;

    if ((GameFrame.frames > 0 || positionSet != 0) && StageHasCollision()) {
        positionSet = 0;
        if (bodyCapsule.cell == nullptr)
            g_GcCollWorld->tree.Insert(&bodyCapsule);
        const bool secondCharacter = kind == kKindPlayer && PlayerCharacter() == 1;
        const Vec3 start = resolvedPosition;
        const Vec3 move = {position.x - start.x, position.y - start.y, position.z - start.z};
        const float longest = std::fmax(std::fabs(move.x), std::fmax(std::fabs(move.y), std::fabs(move.z)));
        int32_t steps = longest < kLongestSweep ? int32_t(longest / kSubStepLength) + 1 : kMaxSubSteps;
        if (secondCharacter)
            ++steps;
        const Vec3 each = Scale(move, 1.0f / float(steps));
        Vec3 from = start;
        groundObject = nullptr;
        for (int32_t i = 0; i < steps; ++i) {
            // The last sub-step ends exactly where the move does.
            const Vec3 step = i + 1 < steps ? each
                                            : Vec3{start.x + move.x - from.x, start.y + move.y - from.y,
                                                   start.z + move.z - from.z};
            position = Add(from, step);
            SweepSubStep(from, step, radius, ownRadius, secondCharacter);
            capsule.centre.y += position.y - from.y;
            from = position;
        }
    } else if (!StageHasCollision()) {
        // No stage holds the actor now (one is loading, a retry's among them): the ground it last stood on
        // points into the collision data of a stage that may have been freed, so none is kept.
        groundObject = nullptr;
        groundContact = {};
    }

    // A position that is not a number (a broken move) is put somewhere the stage can hold.
    if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z))
        position = {0.0f, 0.0f, 10.0f};
    capsule.centre = savedCentre;
    capsule.radius = ownRadius;
    bodyCapsule.velocity = {0.0f, 0.0f, 0.0f};
    if (bodyCapsule.cell != nullptr)
        bodyCapsule.Relocate();
    else if (g_GcCollWorld != nullptr)
        g_GcCollWorld->tree.Insert(&bodyCapsule);
    resolvedPosition = position;
    return true;
}

void Actor::SweepSubStep(const Vec3& from, const Vec3& step, float radius, float ownRadius, bool secondCharacter)
{
    GcCollCapsule& body = bodyCapsule;
    Capsule& capsule = body.capsule;
    const float length = std::sqrt(Dot(step, step));
    const bool still = length == 0.0f;
    capsule.centre.x = from.x;
    capsule.centre.z = from.z;
    capsule.radius = still ? ownRadius + 3.0f : length + 1.0f + ownRadius;
    body.ignoreMask = kSweepIgnoreMask;
    body.velocity = {0.0f, 0.0f, 0.0f};
    GcHitResult result;
    body.CheckHits(&result);
    capsule.radius = ownRadius + kTestMargin;
    body.velocity = step;

    Sweep sweep;
    for (int32_t i = 0; i < result.Count() && sweep.hitCount < kScratch; ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        // Only mesh triangles carry a plane and vertices.
        if (record->object == nullptr || record->object->kind != kGcCollMesh)
            continue;
        g_hits[sweep.hitCount++] = {record->plane, record->triangle, record->group, record->object};
    }
    if (sweep.hitCount == 0) {
        if (secondCharacter)
            StartFallIfUnsupported();
        return;
    }

    for (int32_t i = 0; i < sweep.hitCount; ++i) {
        const HitTriangle& hit = g_hits[i];
        const Vec3& n = hit.plane.normal;
        const int32_t ny = Thousandths(n.y);
        if (ny != 0) {
            if (sweep.floorCount < kScratch)
                g_floors[sweep.floorCount++] = &hit;
            continue;
        }
        if ((Thousandths(n.x) == 0 && Thousandths(n.z) == 0) || !HasLongEdge(hit.triangle))
            continue;
        if (!Touches(body, capsule.centre, hit.triangle)) {
            if (sweep.candidateCount < kScratch)
                g_candidates[sweep.candidateCount++] = &hit;
            continue;
        }
        if (sweep.touchedCount < kScratch)
            g_touchedWalls[sweep.touchedCount++] = &hit;
        CopyContact(wallContact, hit);
        contactNormal = n;
        if (hit.object->ownerTag == kGclfMagic)
            wallMaterial = MaterialOf(hit.group);
        const Vec3 flat = {n.x, 0.0f, n.z};
        if (Dot(n, step) < kMovingInto) {
            sweep.movedIntoWall = true;
            bool known = false;
            for (int32_t k = 0; k < sweep.normalCount; ++k)
                known = known || (g_wallNormals[k].x == flat.x && g_wallNormals[k].z == flat.z);
            if (!known && sweep.normalCount < kScratch) {
                g_wallNormals[sweep.normalCount++] = flat;
                sweep.provisional = false;
            }
        } else if (sweep.normalCount == 0 && !sweep.provisional) {
            g_wallNormals[0] = flat;
            sweep.provisional = true;
        }
    }

    sweep.candidateCount = DropCandidatesOfTouchedWalls(sweep.candidateCount, sweep.touchedCount);
    if (sweep.movedIntoWall) {
        if ((flags & kActorWallsIgnored) == 0)
            flags |= kActorWallTouched;
        SlideAlongWalls(from, step, still, sweep.normalCount, sweep.candidateCount, sweep.touchedCount,
                        secondCharacter);
    } else if (!still) {
        position = Add(from, StopShortOfWalls(body, capsule.centre, step, ownRadius, sweep.candidateCount));
    }

    if (secondCharacter)
        SettleSecondCharacter(radius, sweep.floorCount);
    else
        SettleOnFloor(from, radius, sweep.floorCount);
}

void Actor::SlideAlongWalls(const Vec3& from, const Vec3& step, bool still, int32_t normalCount,
                            int32_t candidateCount, int32_t touchedCount, bool secondCharacter)
{
    GcCollCapsule& body = bodyCapsule;
    const Vec3 centre = body.capsule.centre;
    if (!still) {
        for (int32_t k = 0; k < normalCount; ++k) {
            const Vec3& n = g_wallNormals[k];
            const Vec3 slid = Add(step, Scale(n, -Dot(step, n)));
            if (!IntoTouchedWall(slid, touchedCount) && !TouchesAnyCandidate(body, Add(centre, slid), candidateCount)) {
                position = Add(from, slid);
                return;
            }
        }
    }
    if (!TouchesAnyCandidate(body, centre, candidateCount)) {
        position = from;
        return;
    }
    const float distance = knockback.airborne != 0 ? 2.0f : secondCharacter ? 1.0f : 0.1f;
    // The first normal is the provisional one when no wall was collected.
    const int32_t count = normalCount > 0 ? normalCount : 1;
    for (int32_t k = 0; k < count; ++k) {
        const Vec3 out = Scale(g_wallNormals[k], distance);
        if (!TouchesAnyCandidate(body, Add(centre, out), candidateCount)) {
            position = Add(from, out);
            return;
        }
    }
    position = Add(from, Scale(g_wallNormals[0], distance));
}

void Actor::SettleOnFloor(const Vec3& from, float radius, int32_t floorCount)
{
    const HitTriangle* best = nullptr;
    const HitTriangle* record = nullptr;
    float bestDrop = 0.0f;
    float bestHeight = 0.0f;
    // The line runs from radius above the position to 200 - radius below it.
    const float top = position.y + radius;
    const float bottom = top - 2.0f * kFloorLine;
    for (int32_t i = 0; i < floorCount; ++i) {
        float height = 0.0f;
        if (!VerticalCut(g_floors[i]->triangle, position, &height) || height > top || height < bottom)
            continue;
        const float drop = position.y - height;
        if (best != nullptr && drop >= bestDrop)
            continue;
        best = g_floors[i];
        bestDrop = drop;
        bestHeight = height;
        if (record == nullptr || !IsLambert(best->group))
            record = best;
    }
    if (best == nullptr)
        return;
    // The move as the walls left it, projected onto the floor's plane.
    const Vec3& n = best->plane.normal;
    const Vec3 moved = {position.x - from.x, position.y - from.y, position.z - from.z};
    position = Add(from, Add(moved, Scale(n, -Dot(moved, n))));
    position.y = bestHeight;
    groundNormal = n;
    const HitTriangle* ground = IsLambert(best->group) ? record : best;
    CopyContact(groundContact, *ground);
    groundObject = ground->object;
}

void Actor::SettleSecondCharacter(float radius, int32_t floorCount)
{
    Capsule& capsule = bodyCapsule.capsule;
    ActorKnockback& jump = knockback;
    bool groundThisStep = false;
    if (jump.airborne == 0 || jump.jumpSpeed < 0.0f) {
        capsule.radius = kSecondFloorRadius;
        const float lowest = position.y - (jump.airborne != 0 ? kStepDownSecondAirborne : kStepDownSecond);
        float highest = lowest;
        for (int32_t i = 0; i < floorCount; ++i) {
            const HitTriangle& floor = *g_floors[i];
            float height = 0.0f;
            if (floor.plane.normal.y <= 0.0f || !VerticalCut(floor.triangle, position, &height))
                continue;
            if (height <= highest || height > position.y + radius)
                continue;
            highest = height;
            position.y = height;
            // The landing keeps the speed it came down at: the character's combo picks its landing by it.
            if (jump.airborne != 0)
                jump.landingSpeed = jump.jumpSpeed;
            jump.airborne = 0;
            jump.jumpSpeed = 0.0f;
            if (!groundThisStep || !IsLambert(floor.group)) {
                CopyContact(groundContact, floor);
                groundObject = floor.object;
                groundThisStep = true;
            }
        }
    } else if (jump.jumpSpeed > 0.0f) {
        const float top = capsule.centre.y + capsule.halfLength * std::fabs(capsule.direction.y) + capsule.radius;
        for (int32_t i = 0; i < floorCount; ++i) {
            const HitTriangle& ceiling = *g_floors[i];
            float height = 0.0f;
            if (ceiling.plane.normal.y >= 0.0f || !VerticalCut(ceiling.triangle, position, &height))
                continue;
            if (height < position.y || height - position.y > kCeilingReach || height < top)
                continue;
            if (height - top <= radius + kCeilingMargin) {
                position.y -= radius + kCeilingMargin - (height - top);
                jump.jumpSpeed = 0.0f;
            }
        }
    }
}

void Actor::StartFallIfUnsupported()
{
    ManagedPlayer* player = Player();
    MainStagePort* stage = MainPortSet.stage;
    const bool ready = stage != nullptr && stage->IsStageReady();
    if (player == nullptr || knockback.airborne != 0 || !ready || dizzyStars != nullptr)
        return;
    // The player decides which of its motions may fall and how.
    player->BeginFall();
}

bool Actor::DropToGround(float height, bool useModelPosition)
{
    if ((flags & kActorNoGroundSnap) != 0 || !StageHasCollision())
        return true;
    Vec3 from = position;
    if (useModelPosition && model != nullptr)
        from = {model->position.x, model->position.y, model->position.z};
    GcCollSegment ray;
    ray.centre = {from.x, from.y + height, from.z};
    ray.direction = {0.0f, -1.0f, 0.0f};
    ray.halfLength = 0.0f;
    GcHitResult result;
    result.Init();
    if (g_GcCollWorld->CastRayInCell(ray, uint32_t(-3), g_GcCollWorld->tree.root, &result) && result.count > 0)
        position.y = result.point.y;
    return true;
}
