// The grunt's movement operations that its states call: walk directions, turning, routes, crowd separation
// and the wall probe.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/NavPath.h"
#include "game2/enemy/Zako.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/coll/GcHitResult.h"

namespace {

// Turns what a state wants into a yaw, a moveDirection and a moveSpeed; nothing here changes the
// grunt's position itself. PathTo and RefreshPathToPlayer ask the navigation for a route, store it
// through SetPath and switch state, and FollowPath then steers from point to point with
// MoveToward. Separate bends a moveDirection that has already been set, so it has to run after the
// steering. ProbeWalls spreads its line tests over successive calls and leaves clearances and
// player visibility in the grunt.
constexpr float kDegrees = 0.017453292f;
constexpr float kArrivalRadius = 12.0f;
constexpr float kLingerArrivalRadius = 23.0f;
constexpr float kNearPoint = 30.0f;
constexpr int32_t kLingerFrames = 60;
constexpr float kSeparationRange = 50.0f;
constexpr float kSeparationSide = 20.0f;
constexpr float kSeparationAhead = 45.0f;
constexpr int32_t kPathRefreshFrames = 60;
constexpr float kPlayerSightRaise = 1.5f;
constexpr float kWallBehindReach = 20.0f;
constexpr float kWallBehindRaise = 5.0f;

// Wrapped into [-pi, pi).
float WrapYaw(float yaw)
{
    while (yaw >= kPi)
        yaw -= 2.0f * kPi;
    while (yaw < -kPi)
        yaw += 2.0f * kPi;
    return yaw;
}

// The horizontal direction turned by angle (radians; positive toward +X from +Z).
Vec3 Turned(const Vec3& d, float angle)
{
    const float s = std::sin(angle), c = std::cos(angle);
    return {d.x * c + d.z * s, 0.0f, d.z * c - d.x * s};
}

// With no horizontal length the result is the zero vector, which Separate in turn reads as not
// moving.
Vec3 Horizontal(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 0.0f ? Vec3{v.x / length, 0.0f, v.z / length} : Vec3{0.0f, 0.0f, 0.0f};
}

} // namespace

// Turns by 1/frames of the remaining angle, so repeated calls ease in instead of turning at a
// steady rate. With 1.2 radians to go and frames at 4, the first call turns 0.3 and the next
// 0.225. A value of 1 turns all the way at normal time scale.
void Zako::TurnTowards(const Vec3& direction, float frames)
{
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // Written as a negated comparison so that NaN is refused along with zero.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    const float z = direction.z / length;
    if (!(z >= -1.0f && z <= 1.0f))
        return;
    // acos gives 0 to pi, and the sign of x then picks the side. Straight back, with x at zero,
    // becomes -pi.
    float target = std::acos(z);
    if (!(direction.x > 0.0f))
        target = -target;
    float difference = target - rotation.y;
    // Takes the short way round: from 3.0 to -3.0 the raw difference is -6.0, which becomes about
    // 0.283.
    while (difference > kPi)
        difference -= 2.0f * kPi;
    while (difference <= -kPi)
        difference += 2.0f * kPi;
    // At half time scale 4 frames become 8, so each call turns half as far. A zero or negative
    // scale is ignored, which avoids a division by zero.
    const float scale = DaRidiziVude::gameTimeScale;
    if (scale != 1.0f && scale > 0.0f)
        frames /= scale;
    if (!(frames > 0.0f))
        return;
    rotation.y = WrapYaw(rotation.y + difference / frames);
}

// A negative count stands for the grunt's own turnFrames.
void Zako::TurnTowardsPlayer(float frames)
{
    TurnTowards(playerDirection, frames < 0.0f ? turnFrames : frames);
}

// The default heads for the player; 1 goes the opposite way, 2 and 3 go to the sides, 6 and 7
// circle, and 8 to 10 turn to face the player as well.
void Zako::SetMoveDirection(float factor, int32_t type)
{
    locomotion->SetMode(kLocoWalk);
    const Vec3 stored = Horizontal(playerDirection);
    Vec3 direction = stored;
    switch (type) {
    case 1:
        direction = Turned(stored, kPi);
        break;
    case 2:
        direction = Turned(stored, kPi / 2.0f);
        break;
    case 3:
        direction = Turned(stored, -kPi / 2.0f);
        break;
    case 4:
    case 5:
        // One degree per call; the direction of movement still points at the player.
        rotation.y = WrapYaw(rotation.y + (type == 4 ? kDegrees : -kDegrees));
        break;
    case 6:
    case 7: {
        TurnTowardsPlayer(2.0f);
        // The circle's chord at this speed bends the side step inward so the distance holds.
        float ratio = moveSpeed * 1.3f * 0.5f / playerDistance;
        // Keeps acos within its domain. At distance zero the ratio is infinite or NaN, and the
        // negated test sends NaN to -1.
        ratio = !(ratio >= -1.0f) ? -1.0f : ratio > 1.0f ? 1.0f : ratio;
        // At a moveSpeed of 2 and a distance of 26 the ratio is 0.05 and the correction about 3.7,
        // so the side step is turned by 93.7 degrees. moveSpeed is still the value from before
        // this call, as the new one is set at the end.
        const float correction = (kPi / 2.0f - std::acos(ratio)) / kDegrees * 1.3f;
        const float degrees = type == 6 ? 90.0f + correction : -(90.0f + correction);
        direction = Turned(Horizontal(playerDirection), degrees * kDegrees);
        break;
    }
    case 8:
    case 9:
    case 10:
        TurnTowardsPlayer(-1.0f);
        direction = type == 9 ? Turned(Horizontal(playerDirection), kPi) : Horizontal(playerDirection);
        break;
    default:
        break;
    }
    moveDirection = direction;
    // Type 10 faces the player and stands still, but keeps a valid moveDirection.
    if (type == 10)
        moveSpeed = 0.0f;
    else
        SetMoveSpeed(walkSpeed * factor);
}

// Returns true on arrival, judged on the ground plane, so a difference in height does not matter.
bool Zako::MoveToward(const Vec3& point)
{
    const Vec3 offset{point.x - position.x, 0.0f, point.z - position.z};
    TurnTowards(offset, 1.0f);
    moveDirection = Horizontal(offset);
    const float distance = Geometry::HorizontalDistance(point, position);
    if (distance < kNearPoint)
        framesNearPoint += GameFrame.frames;
    // After more than 60 frames spent within 30 units the arrival radius grows from 12 to 23, so a
    // grunt that cannot quite reach the point still finishes. Arrival or a new path clears the
    // count.
    const float radius = framesNearPoint > kLingerFrames ? kLingerArrivalRadius : kArrivalRadius;
    if (distance >= radius)
        return false;
    framesNearPoint = 0;
    return true;
}

// True only when the last point is reached. Reaching an earlier point, still walking and having no
// path all give false.
bool Zako::FollowPath()
{
    if (wayPointIndex < 0 || wayPointIndex >= wayPoints.count)
        return false;
    if (!MoveToward(wayPoints[wayPointIndex]))
        return false;
    ++wayPointIndex;
    return wayPointIndex >= wayPoints.count;
}

// lastIndex is inclusive, so lastIndex + 1 points are copied.
bool Zako::SetPath(const Vec3* points, int32_t lastIndex)
{
    if (points == nullptr || lastIndex < 0)
        return false;
    // A first point behind stage geometry is refused before the stored route is touched, so the
    // old one stays usable.
    if (TestLineAgainstStageWithoutBodies(position, points[0], false, false, nullptr, 0.0f))
        return false;
    if (!wayPoints.Reserve(lastIndex + 1, "STLWPA"))
        return false;
    stuck = 0;
    wayPoints.count = 0;
    for (int32_t i = 0; i <= lastIndex; ++i) {
        Vec3 point = points[i];
        wayPoints.Append(std::move(point));
    }
    wayPointIndex = 0;
    framesNearPoint = 0;
    return true;
}

// False means that no route was found and the state is unchanged.
bool Zako::PathTo(const Vec3& point)
{
    int32_t lastIndex = 0;
    const Vec3* route = navPath->FindPath(position, point, &lastIndex);
    if (route == nullptr)
        return false;
    SetPath(route, lastIndex);
    ChangeState(kZakoStateWayPointMove);
    return true;
}

bool Zako::RefreshPathToPlayer()
{
    pathRefreshTimer -= GameFrame.frames;
    if (pathRefreshTimer >= 0)
        return false;
    // Restarted before the search, so a failed search also waits its 60 frames instead of running
    // again on the next call.
    pathRefreshTimer = kPathRefreshFrames;
    int32_t lastIndex = 0;
    const Vec3* route = navPath->FindPath(position, playerPosition, &lastIndex);
    if (route == nullptr || !SetPath(route, lastIndex))
        return false;
    ChangeState(kZakoStatePathFindToPc);
    return true;
}

// Extends the current route without moving wayPointIndex; if no room can be reserved the point is
// dropped.
void Zako::AddWayPoint(const Vec3& point)
{
    const int32_t count = wayPoints.count;
    if (!wayPoints.Reserve(count + 1, "SvAdWp"))
        return;
    Vec3 copy = point;
    wayPoints.Append(std::move(copy));
}

void Zako::ClearWayPoints()
{
    wayPoints.count = 0;
    wayPointIndex = 0;
}

// Steers a moving grunt away from others close to its line of travel. Grunts with attackRole 2
// neither give way nor are avoided.
void Zako::Separate()
{
    if (attackRole == 2 || (moveDirection.x == 0.0f && moveDirection.y == 0.0f && moveDirection.z == 0.0f))
        return;
    Vec3 sum{};
    int32_t n = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* other = AsZako(actor);
        if (other == nullptr || other == this || other->attackRole == 2)
            continue;
        const Vec3 offset{other->position.x - position.x, other->position.y - position.y,
                          other->position.z - position.z};
        if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z >= kSeparationRange * kSeparationRange)
            continue;
        // Relies on moveDirection having unit length. Moving along +Z with a neighbour at (5, 0,
        // 10), along is 10 and side is (-5, 0, 0), so the push goes toward -X. A neighbour behind
        // counts as well, through fabs below.
        const float along = offset.x * moveDirection.x + offset.y * moveDirection.y + offset.z * moveDirection.z;
        const Vec3 projection{moveDirection.x * along, moveDirection.y * along, moveDirection.z * along};
        const Vec3 side{projection.x - offset.x, projection.y - offset.y, projection.z - offset.z};
        const float lateral = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
        if (lateral < kSeparationSide && std::fabs(along) < kSeparationAhead) {
            sum = {sum.x + side.x, sum.y + side.y, sum.z + side.z};
            ++n;
        }
    }
    if (n == 0)
        return;
    // The average side push scaled by walking speed. In the example above, a speed of 0.2 bends
    // (0, 0, 1) to (-1, 0, 1), which normalises to a 45 degree swerve.
    const float weight = walkSpeed / float(n);
    Vec3 bent{moveDirection.x + sum.x * weight, moveDirection.y + sum.y * weight, moveDirection.z + sum.z * weight};
    const float length = std::sqrt(bent.x * bent.x + bent.y * bent.y + bent.z * bent.z);
    // If the push cancels the direction exactly, the old one stays, as a zero vector has no
    // heading.
    if (length > 0.0f)
        moveDirection = {bent.x / length, bent.y / length, bent.z / length};
}

// Returns -1 both for no hit and for a surface turned too far aside; real distances start at 0, so
// callers can test the sign.
float Zako::ProbeDistance(float yaw) const
{
    const Vec3 direction{std::sin(yaw), 0.0f, std::cos(yaw)};
    const Vec3 end{position.x + direction.x * kZakoWallProbeLength, position.y,
                   position.z + direction.z * kZakoWallProbeLength};
    GcHitRecord hit{};
    if (!TestLineAgainstStageWithoutBodies(position, end, true, true, &hit, 0.0f))
        return -1.0f;
    // A wall that faces the grunt: its normal within a quarter turn of the way back along the probe.
    const Vec3& normal = hit.plane.normal;
    const float facing = -(normal.x * direction.x + normal.y * direction.y + normal.z * direction.z);
    if (!(facing >= std::cos(kPi / 4.0f)))
        return -1.0f;
    return Geometry::HorizontalDistance(hit.point, position);
}

bool Zako::IsWallBehind()
{
    return IsWallAt(kPi);
}

// The turn is relative to the grunt's facing: pi looks behind, plus or minus pi/2 to the sides. It
// reaches only 20 units and answers yes or no, which is what ZakoKnife::StartEvade needs to choose
// its way out.
bool Zako::IsWallAt(float turn)
{
    const float yaw = rotation.y + turn;
    const Vec3 end{position.x + std::sin(yaw) * kWallBehindReach, position.y,
                   position.z + std::cos(yaw) * kWallBehindReach};
    GcHitRecord hit{};
    if (!TestLineAgainstStageWithoutBodies(position, end, false, false, &hit, kWallBehindRaise))
        return false;
    // The wall's face turns toward the grunt: its normal points back along the probe (for the probe behind,
    // the way the grunt faces).
    const Vec3 ahead{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    const Vec3& normal = hit.plane.normal;
    return normal.x * ahead.x + normal.y * ahead.y + normal.z * ahead.z > std::cos(kPi / 4.0f);
}

// Makes at most one line test per call: behind, both sides, then the sight line. Step 5 does
// nothing until wallProbeStep is set back.
void Zako::ProbeWalls()
{
    switch (wallProbeStep) {
    case 0:
        wallProbeStep = 1;
        return;
    case 1:
    case 2:
    case 3: {
        // Indexed by step - 1, so step 2 fills sideClearance[0] from the +pi/2 side and step 3
        // fills sideClearance[1] from the -pi/2 side.
        static constexpr float kTurns[3] = {kPi, kPi / 2.0f, -kPi / 2.0f};
        // A probe that meets no wall facing the grunt finds room as far as the grunt's farthest combat range:
        // a clearance left as it was would keep a grunt in open ground backed against a wall it never found,
        // and the probe's whole length would set its flanking points around the player hundreds of units
        // off, where the grunt ran and left the fight.
        const float distance = ProbeDistance(rotation.y + kTurns[wallProbeStep - 1]);
        const float clearance = distance >= 0.0f ? distance : ranges[7];
        if (wallProbeStep == 1)
            rearClearance = clearance;
        else
            sideClearance[wallProbeStep - 2] = clearance;
        ++wallProbeStep;
        return;
    }
    case 4: {
        const Vec3 eye{playerPosition.x, playerPosition.y + kPlayerSightRaise, playerPosition.z};
        // A hit means that the stage blocks the view, hence the inverted result.
        playerVisible = TestLineAgainstStageWithoutBodies(position, eye, false, false, nullptr, 0.0f) ? 0 : 1;
        wallProbeStep = 5;
        return;
    }
    default:
        return;
    }
}
