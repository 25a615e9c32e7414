/*
 * Runs a guard that patrols a route, chases the player along planned paths and walks back when the
 * chase ends. Think refreshes the senses first, since LookForPlayer and WalkToward work from the
 * distances, angles and feeler weights stored there, and then steps the current state. StartChase
 * appends a new plan to the trail already walked; FollowPath goes forward through it in kChase and
 * backward in kSearch, until the guard is back at the start and patrols again. Guards share the
 * feeler sweep and can set one another chasing through the roster.
 */
#include "game2/enemy/simple/PatrolGuard.h"

#include <cmath>

#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/NavPath.h"
#include "game2/enemy/simple/GuardRoster.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

namespace {

constexpr float kDegree = kPi / 180.0f;
constexpr float kFeelerReach = 10.0f;
constexpr float kFeelerHeight = 1.0f;
constexpr int32_t kSweepTop = 45;
constexpr float kChaseTurnDivisor = 1.5f;
constexpr int32_t kStand = 0;
constexpr int32_t kWalk = 1;
constexpr int32_t kRun = 5;
constexpr int32_t kRightHand = 3;
constexpr int32_t kHeardFootState = 5;
constexpr const char* kPathTag = "SVPTRW";
constexpr const char* kRouteTag = "SVPTRA";

Vec4 AsVec4(const Vec3& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

// Which way the shared sweep counter moves: up to 45, then down to 0.
int32_t g_sweepStep = 1;

} // namespace

// One counter for all guards: each guard's UpdateSenses moves it one step, so the sweep runs
// faster the more guards are thinking.
int32_t& PatrolGuard::SweepCounter()
{
    static int32_t counter = 0;
    return counter;
}

PatrolGuard::PatrolGuard() : navPath(new NavPath()) {}

PatrolGuard::~PatrolGuard()
{
    route.Free();
    path.Free();
    delete navPath;
}

bool PatrolGuard::LoadResources()
{
    Actor::LoadResources();
    if (weaponModel1 != nullptr)
        AttachWeapon(weaponModel1, kRightHand, nullptr);
    skinLoaded = LoadSkin(skinTexture, model) ? 1 : 0;
    return true;
}

bool PatrolGuard::Unload()
{
    // Set to null so that the destructor's delete does nothing and StartChase returns at once.
    // Only the constructor makes a planner.
    delete navPath;
    navPath = nullptr;
    if (skinLoaded != 0) {
        GcTexture::Release(&skinTexture);
        skinLoaded = 0;
    }
    return Actor::Unload();
}

// Takes no life: the hit is noted by its id and reported as received.
bool PatrolGuard::ReceiveDamage(float, int32_t, int32_t, int32_t attackerMotion, float, uint32_t, const Vec3&, bool,
                                Actor*)
{
    knockback.lastHitId = attackerMotion;
    return true;
}

// Copies the waypoints, so the caller's array is not needed afterwards. The current index is kept
// if the new route still has it, and otherwise starts at 0. With no waypoints the guard stays in
// kPatrol with an empty route.
void PatrolGuard::SetPatrolRoute(const GuardWaypoint* waypoints, int32_t count)
{
    route.Free();
    if (count > 0 && waypoints != nullptr && route.Resize(count, kRouteTag))
        for (int32_t i = 0; i < count; ++i)
            route[i] = waypoints[i];
    routeIndex = routeIndex < route.count ? routeIndex : 0;
    waitFrames = route.count > 0 ? int32_t(route[routeIndex].wait) : 0;
    state = kPatrol;
}

// Also zeroes the sight and hearing ranges, which leaves the guard unable to notice anyone until
// they are set again.
void PatrolGuard::ResetGuard()
{
    isReinforcer = 0;
    state = kInactive;
    alertLevel = 0;
    frameCounter = 0;
    timer = 0;
    walkDirection = {};
    path.Free();
    pathIndex = 0;
    route.Free();
    routeIndex = 0;
    waitFrames = 0;
    routeLoops = 1;
    routeBackward = 0;
    routeStep = 0;
    playerPosition = toPlayer = feelerLeft = feelerRight = targetEye = ownEye = {};
    angleToPlayer = distanceToPlayer = feelerLeftWeight = feelerRightWeight = 0.0f;
    sightRange = closeRange = hearRange = sightAngle = reinforceRange = 0.0f;
}

void PatrolGuard::Play(int32_t motion)
{
    PlayMotion(motion, true, 0, false, 0.1f);
}

bool PatrolGuard::Think()
{
    const int32_t frames = GameFrame.frames;
    frameCounter += frames;
    // Runs in each state, kInactive included, so the feelers also push an idle guard away from
    // walls.
    UpdateSenses();
    switch (state) {
    case kPatrol: {
        const int32_t seen = LookForPlayer();
        if (seen == 1 || seen == 2) {
            // A reinforcer does not start a chase of his own here; he calls the others and skips
            // his patrol step.
            if (isReinforcer != 0) {
                AlertOthers();
                return true;
            }
            StartChase();
            // The pause before running is shorter when the player was seen close by: 30 for level
            // 2, 60 for level 1. If StartChase found no path the state is still kPatrol and the
            // timer has no effect.
            timer = alertLevel == 1 ? 60 : 30;
        }
        PatrolStep();
        break;
    }
    case kChase: {
        timer -= frames;
        const int32_t seen = LookForPlayer();
        // Planning again only on some frames keeps the path search from running throughout the
        // chase.
        if ((seen == 1 || seen == 2) && frameCounter % kReplanFrames == 0) {
            StartChase();
            return true;
        }
        if (timer > 0) {
            TurnToward(toPlayer, kChaseTurnDivisor);
            Play(kStand);
        } else {
            Play(kRun);
        }
        // The end of the path was reached without a newer plan, so the player counts as lost: wait
        // 90 steps, then walk the trail back.
        if (FollowPath()) {
            alertLevel = 0;
            state = kSearch;
            timer = 90;
        }
        break;
    }
    case kSearch:
        alertLevel = 0;
        // The timer falls by exactly 1 per call in this state, not by the frame count, so it
        // cannot step over 10 and the sound plays once per search.
        if (timer == 10)
            if (GameSoundSlots* sound = GetGameSoundSlots())
                sound->Play3D(kSearchSound, 0, position.x, position.y, position.z);
        timer -= 1;
        // Any sighting, heard or seen, turns the search back into a chase.
        if (LookForPlayer() != 0) {
            timer = 60;
            StartChase();
        } else if (timer > 0) {
            Play(kStand);
        } else {
            Play(kRun);
            // True here means the trail has been walked back to its first point.
            if (FollowPath())
                state = kPatrol;
        }
        break;
    default:
        break;
    }
    return true;
}

// Each guard in range plans its own path from where it stands, whatever state it was in. Distances
// are compared squared, which saves the root.
void PatrolGuard::AlertOthers()
{
    GuardRoster& roster = GetGuardRoster();
    for (int32_t i = 0; i < roster.GuardCount(); ++i) {
        PatrolGuard* other = roster.Guard(i);
        if (other == nullptr || other == this)
            continue;
        const float dx = other->position.x - position.x;
        const float dy = other->position.y - position.y;
        const float dz = other->position.z - position.z;
        if (dx * dx + dy * dy + dz * dz >= kCallRadiusSq)
            continue;
        other->timer = 30;
        other->StartChase();
    }
}

void PatrolGuard::UpdateSenses()
{
    if (Actor* player = GetEnemyPlayer().Body())
        playerPosition = player->position;
    // Without a player the last known position is used, so distance and angle stay defined.
    toPlayer = {playerPosition.x - position.x, playerPosition.y - position.y, playerPosition.z - position.z};
    distanceToPlayer = std::sqrt(toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y + toPlayer.z * toPlayer.z);
    Vec4 facing;
    YawToDirection(facing, rotation.y);
    facing.w = 0.0f;
    angleToPlayer = Vec3AngleBetween(facing, AsVec4(toPlayer));

    int32_t& sweep = SweepCounter();
    sweep += g_sweepStep;
    if (sweep >= kSweepTop)
        g_sweepStep = -1;
    else if (sweep <= 0)
        g_sweepStep = 1;
    // Spreads the feelers between 10 and about 88 degrees off the facing: a counter of 9 gives 26
    // degrees, 44 gives 88.2.
    const float sweepAngle = (float(sweep % kSweepTop) / float(kSweepTop) * 80.0f + 10.0f) * kDegree;

    // The hit distance is measured from the same raised height at which the line is tested.
    const Vec3 from{position.x, position.y + kFeelerHeight, position.z};
    struct Feeler {
        Vec3* point;
        float* weight;
        float yaw;
    };
    const Feeler feelers[2] = {{&feelerLeft, &feelerLeftWeight, rotation.y + sweepAngle},
                               {&feelerRight, &feelerRightWeight, rotation.y - sweepAngle}};
    for (const Feeler& feeler : feelers) {
        *feeler.point = {position.x + std::sin(feeler.yaw) * kFeelerReach, position.y,
                         position.z + std::cos(feeler.yaw) * kFeelerReach};
        GcHitRecord hit{};
        *feeler.weight = 0.0f;
        if (TestLineAgainstStageWithoutBodies(position, *feeler.point, true, true, &hit, kFeelerHeight)) {
            // The nearer the wall, the greater the weight: a hit 4 units away gives 0.6, and one
            // at the full reach of 10 gives 0.
            const float dx = hit.point.x - from.x;
            const float dy = hit.point.y - from.y;
            const float dz = hit.point.z - from.z;
            *feeler.weight = 1.0f - std::sqrt(dx * dx + dy * dy + dz * dz) / kFeelerReach;
        }
    }
    // Moves the guard away from the nearer wall. The left feeler lies on the side of growing yaw,
    // so weights of 0.6 right and 0.1 left shift him 0.5 units to the left.
    const float push = feelerRightWeight - feelerLeftWeight;
    const float side = rotation.y + kHalfPi;
    position.x += std::sin(side) * push;
    position.z += std::cos(side) * push;
}

// Turns by the remaining angle over divisor: 1 faces the direction at once, while 1.5 covers two
// thirds, so 90 degrees off becomes 30, then 10. Yaw 0 looks along +Z. A direction with no
// horizontal part leaves the yaw alone, as it would divide by zero.
void PatrolGuard::TurnToward(const Vec3& direction, float divisor)
{
    if (direction.x == 0.0f && direction.z == 0.0f)
        return;
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    const float z = direction.z / length;
    // Rounding can push z just past 1, where acos has no result. acos gives only 0 to 180 degrees,
    // so the sign of x picks the side.
    float target = std::acos(z < -1.0f ? -1.0f : z > 1.0f ? 1.0f : z);
    if (direction.x <= 0.0f)
        target = -target;
    target = WrapAngle(target);
    const float difference = FoldAngle(target - rotation.y);
    SetYaw(WrapAngle(rotation.y + difference / divisor));
}

// Only turns the guard and stores the direction; it does not change the position. True means
// arrived, judged by horizontal distance, so a height difference does not hold him up.
bool PatrolGuard::WalkToward(const Vec3& point)
{
    Vec3 d{point.x - position.x, point.y - position.y, point.z - position.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length == 0.0f)
        return true;
    d = {d.x / length, d.y / length, d.z / length};
    TurnToward(d, 1.0f);
    // Steers off the direct line near walls: a right weight of 0.6 with a free left turns him 27
    // degrees to the left.
    SetYaw(WrapAngle(rotation.y + (feelerRightWeight - feelerLeftWeight) * 45.0f * kDegree));
    walkDirection = d;
    return Geometry::HorizontalDistance(point, position) < kArrival;
}

void PatrolGuard::PatrolStep()
{
    if (route.count <= 0)
        return;
    // A new route can be shorter than the old index, so the index is brought back into range
    // before use.
    if (routeIndex < 0 || routeIndex >= route.count)
        routeIndex = 0;
    const GuardWaypoint& waypoint = route[routeIndex];
    switch (routeStep) {
    case 0:
        if (Geometry::HorizontalDistance(waypoint.position, position) >= kArrival) {
            Play(kWalk);
            if (!WalkToward(waypoint.position))
                return;
        }
        // The number of fields decides what happens at the point: 4 means wait, 5 means turn to
        // lookYaw and then wait, anything else goes straight on.
        if (waypoint.fieldCount == 4)
            routeStep = 1;
        else if (waypoint.fieldCount == 5)
            routeStep = 2;
        else
            AdvanceRoute();
        break;
    case 1:
        Play(kStand);
        waitFrames -= GameFrame.frames;
        if (waitFrames < 0)
            AdvanceRoute();
        break;
    case 2: {
        Play(kStand);
        TurnToward({std::sin(waypoint.lookYaw), 0.0f, std::cos(waypoint.lookYaw)}, kChaseTurnDivisor);
        // The turn closes in by fractions and may never match exactly, so less than one degree
        // counts as facing.
        if (std::fabs(FoldAngle(rotation.y - waypoint.lookYaw)) < kDegree)
            routeStep = 1;
        break;
    }
    default:
        routeStep = 0;
        break;
    }
}

// Looping goes 0, 1, 2, 0. Otherwise the route runs back and forth: with four points 0, 1, 2, 3,
// 2, 1, 0. The two end tests are separate so that a route of one point passes both and stays at 0.
void PatrolGuard::AdvanceRoute()
{
    if (routeLoops != 0) {
        routeIndex = routeIndex + 1 < route.count ? routeIndex + 1 : 0;
    } else {
        routeIndex += routeBackward != 0 ? -1 : 1;
        if (routeIndex >= route.count - 1) {
            routeIndex = route.count - 1;
            routeBackward = 1;
        }
        if (routeIndex < 1) {
            routeIndex = routeIndex < 0 ? 0 : routeIndex;
            routeBackward = 0;
        }
    }
    // The wait is loaded along with the index, because step 1 only counts it down.
    waitFrames = int32_t(route[routeIndex].wait);
    routeStep = 0;
}

// Returns 0 for nothing, 1 for heard or seen from afar, 2 for seen within closeRange. A result of
// 0 leaves alertLevel as it was.
int32_t PatrolGuard::LookForPlayer()
{
    if (GetGuardRoster().GuardsBlind())
        return 0;
    EnemyPlayer& player = GetEnemyPlayer();
    Actor* body = player.Body();
    ownEye = {position.x, position.y + kEyeHeight, position.z};
    targetEye = {playerPosition.x, playerPosition.y + kEyeHeight, playerPosition.z};
    if (body == nullptr)
        return 0;
    // A hearing range never set hears nothing, not even a player standing on the guard's spot.
    if (player.FootState() == kHeardFootState && hearRange > 0.0f && distanceToPlayer <= hearRange &&
        body->IsSpecialMotion()) {
        alertLevel = 1;
        return 1;
    }
    // sightAngle is the full width of the cone in degrees, so 90 allows 45 to either side. The eye
    // line is tested from both ends, and a block in either direction hides the player.
    if (angleToPlayer < sightAngle * 0.5f * kDegree && distanceToPlayer < sightRange &&
        !SegmentBlockedExcept(ownEye, targetEye, kSeeThroughMaterial) &&
        !SegmentBlockedExcept(targetEye, ownEye, kSeeThroughMaterial)) {
        alertLevel = distanceToPlayer < closeRange ? 2 : 1;
        return alertLevel;
    }
    return 0;
}

// Changes the state only once a path has been found and stored; on failure the guard goes on with
// what he was doing.
void PatrolGuard::StartChase()
{
    Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr || navPath == nullptr)
        return;
    int32_t last = 0;
    const Vec3* planned = navPath->FindPath(*GetNavelPositionRef(), *player->GetNavelPositionRef(), &last);
    if (planned == nullptr || last < 0)
        return;
    // The points walked before stay as the trail; the index never reaches past it.
    int32_t kept = pathIndex + (state == kSearch ? 1 : 0);
    // A search walks backward, so the point he is heading for is kept too. At index 3 a chase
    // keeps points 0 to 2 and a search 0 to 3; a plan of 5 points then starts at index 3 or 4.
    kept = kept < 0 ? 0 : kept > path.count ? path.count : kept;
    // last is the index of the final point, not the count.
    const int32_t count = last + 1;
    if (!path.Resize(kept + count, kPathTag))
        return;
    for (int32_t i = 0; i < count; ++i)
        path[kept + i] = planned[i];
    pathIndex = kept;
    state = kChase;
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kNoticeSound, 0, position.x, position.y, position.z);
}

// True means there is nothing left to follow, which includes an empty path, so a missing path ends
// the chase or the return instead of stalling it.
bool PatrolGuard::FollowPath()
{
    if (pathIndex < 0 || pathIndex >= path.count)
        return true;
    if (!WalkToward(path[pathIndex]))
        return false;
    if (state == kChase) {
        // The index stays on the last point, which is where the walk back begins.
        if (pathIndex + 1 >= path.count)
            return true;
        ++pathIndex;
    } else if (state == kSearch) {
        if (pathIndex <= 0)
            return true;
        --pathIndex;
    }
    return false;
}
