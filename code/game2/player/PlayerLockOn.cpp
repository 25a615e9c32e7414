// The player's lock-on: the per-frame step that acquires, keeps, switches and drops one target, the search
// that marks every lockable actor, the aim dummy it falls back to, and the simpler nearest-enemy searches of
// the attack code. Lock markers belong to the effects (one per actor); the target's lock-on icon is its
// battle icon.
#include <cmath>
#include <limits>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerParts.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/ui/BattleIcon.h"

namespace {

// The search measures from a point this far ahead as well as from the player, so an actor's own
// range decides how much of the ground in front counts.
constexpr float kAheadDistance = 200.0f;
constexpr float kAimDummyDistance = 197.0f;
constexpr float kAimDummyDrop = 8.0f;
constexpr float kWallLineHeight = 5.0f;
constexpr float kSecondPassRange = 60.0f;
constexpr float kCloseDeathRange = 5.0f;
constexpr float kFrontRange = 80.0f;
constexpr float kFrontHeight = 20.0f;
constexpr float kFrontCone = 3.14159265f;
constexpr float kNearestBelow = 25.0f;
constexpr float kNearestAbove = 20.0f;
// The battle icon's bit that says its actor is the locked one.
constexpr uint32_t kLockedMark = 0x20;
constexpr int32_t kUnlockSound = 432;
constexpr int32_t kGrabFollowA = 226;
constexpr int32_t kGrabFollowB = 228;

// Yaw 0 faces +z and grows toward +x, which is why x is the first argument: a target straight
// along +x gives a quarter turn.
float HeadingTo(const Vec3& from, const Vec3& to)
{
    return WrapAngle(std::atan2(to.x - from.x, to.z - from.z));
}

// Dying, dead or about to change: never a target.
bool IsGone(const Actor& actor)
{
    return actor.lifeState >= 2 && actor.lifeState <= 4;
}

bool IsGruntOrBoss(int32_t kind)
{
    return Actor::IsGruntKind(kind) || Actor::IsBossKind(kind);
}

bool IsSlowMotion()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->slowMotionLeft > 0;
}

bool WallBetween(const Vec3& from, const Vec3& to)
{
    return TestLineAgainstStageWall(from, to, kWallLineHeight, true, nullptr, nullptr);
}

} // namespace

bool Player::IsLockButtonHeld() const
{
    return IsLockHeldInput();
}

// The order of the tests matters. States that break the lock come first, then those that freeze
// it, then the finisher and throw targets that steer the yaw on their own, and only then the
// button.
void Player::UpdateLockOn()
{
    const int32_t m = motionId;
    if ((lockOnSwitchedOff != 0 && controlOn == 0) || IsGuardCounterMotion(false)) {
        ReleaseLockOn();
        return;
    }
    // A throw in slow motion passes here and, unless a test in between acts, reaches the later
    // slow-motion return, which keeps the target.
    if (IsThrowMotion() && !IsSlowMotion()) {
        ReleaseLockOn();
        return;
    }
    // Freezes the lock as it stands, with no search and no release; only the releases above still
    // apply.
    if (lockDisabled != 0)
        return;
    if (IsBoundMotion() || IsChargeMotion(-1) || m == 114) {
        ReleaseLockOn();
        return;
    }
    if (IsGrabMotion() || m == GetSetMotionNumber(kGrabFollowA) || m == GetSetMotionNumber(kGrabFollowB) ||
        m == 222 || m == 343 || m == 466 || m == 589 || m == 763 || IsSlowMotion())
        return;
    // The yaw is set again on each update, and lockTarget is left alone, so the earlier lock is
    // still there after the blow.
    if (finisherTarget != nullptr && IsFinishAttackMotion() && !IsGone(*finisherTarget)) {
        lockPoint = finisherTarget->position;
        SetYaw(HeadingTo(position, finisherTarget->position));
        faceFinishTarget = 1;
        return;
    }
    if (throwTarget != nullptr && lockTarget == nullptr) {
        lockPoint = throwTarget->position;
        SetYaw(HeadingTo(position, throwTarget->position));
        return;
    }

    const bool held = IsLockButtonHeld();
    if (held || autoLock != 0) {
        if (lockTarget == nullptr)
            AcquireLockTarget();
    } else if (lockTarget == nullptr ||
               (!IsGone(*lockTarget) && (controlOn == 0 || controlLocked != 0 || lockRefresh != 0))) {
        // Out of the pad's hands a target is kept; only the markers follow the actors.
        SearchLockOnTarget(false);
    } else {
        // Reached with the button up and no auto lock, when the target is gone or the player is in
        // normal control.
        ReleaseLockOn();
    }
    // The dummy is only a placeholder: while it is the target the search runs on each update, so a
    // real actor that comes within reach and is nearer replaces it.
    if (lockTarget == &lockOnPoint)
        AcquireLockTarget();

    if (IsLockSwitchPressed() && lockTarget != nullptr && lockTarget != &lockOnPoint) {
        Actor* next = GetEffectMaker().LockMarkerAfter(lockTarget);
        if (next != nullptr && next != lockTarget && !IsGone(*next)) {
            if (!(IsBoundMotion() && lockTarget == boundPartner)) {
                // The old target's marker and icon must be cleared before lockTarget moves on,
                // since the code below touches only the new target.
                GetEffectMaker().RemoveLockMarker(lockTarget);
                lockTarget->SetBattleIconMode(false);
            }
            lockTarget = next;
            FaceLockTarget();
        }
    }

    // From here on the target is a real actor, so lockPoint is not taken from the dummy.
    if (lockTarget == nullptr || lockTarget == &lockOnPoint)
        return;
    lockTarget->SetBattleIconMode(true);
    lockPoint = lockTarget->position;
    if (mainState == 4)
        FaceLockTarget();
    // The distance and height tests apply only while the button is held; a target kept by autoLock
    // alone is not dropped for being far away.
    if (!held)
        return;
    Actor& target = *lockTarget;
    if (target.kind < 3)
        return;
    const float d = Geometry::Distance(position, target.position);
    // At exactly lockOnRange the target drops, matching the search, which needs a distance below
    // it. Height and death count only for grunts: with the player at y 10 and lockOnHeightBelow 5,
    // a grunt drops below y 5. A dying grunt is let go by the last test only within 5 units.
    bool drop = d >= target.lockOnRange;
    if (IsGruntKind(target.kind)) {
        const float y = target.position.y;
        drop = drop || y < position.y - target.lockOnHeightBelow || y > position.y + target.lockOnHeightAbove ||
               (d < kCloseDeathRange && (target.life <= 0.0f || target.lifeState == 2 || target.lifeState == 3));
    }
    if (drop)
        DropLockTarget();
}

// With pick false only the markers are refreshed and lockTarget stays as it is. With pick true the
// nearest accepted actor becomes the target as well.
void Player::SearchLockOnTarget(bool pick)
{
    EffectMaker& effects = GetEffectMaker();
    const Vec3 ahead = {position.x + kAheadDistance * std::sin(rotation.y), position.y,
                        position.z + kAheadDistance * std::cos(rotation.y)};
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor->kind == kKindPlayer)
            continue;
        if ((actor->flags & kActorLockable) == 0 || !actor->CanBeLockedOn() || IsGone(*actor)) {
            effects.RemoveLockMarker(actor);
            continue;
        }
        const float d = Geometry::Distance(position, actor->position);
        const float r = actor->lockOnRange;
        const float y = actor->position.y;
        const bool inBand = y > position.y - actor->lockOnHeightBelow && y < position.y + actor->lockOnHeightAbove;
        const bool dummy = actor == &lockOnPoint;
        // An ordinary actor must be within its range of both the player and the point ahead. With
        // a range of 150, one 100 units straight ahead passes (100 and 100), one 20 behind fails
        // (220), and so does one 40 ahead (160), which is left to the second pass. A boss needs
        // only the first distance.
        const bool inReach = d < r && ((Geometry::Distance(ahead, actor->position) < r && inBand) || IsBossKind(actor->kind));
        if (!inReach) {
            effects.RemoveLockMarker(actor);
            continue;
        }
        // An actor hidden by a wall is passed over before the marker steps: it gets no new marker,
        // but one it already has stays.
        if (!dummy && lockIgnoresWalls == 0 && WallBetween(position, actor->position) &&
            (actor->flags2 & kActor2SeenThroughWalls) == 0)
            continue;
        if (pick) {
            // Ties keep the current target. A boss already chosen also holds against a nearer
            // dummy.
            const bool keep = (lockTarget != nullptr && Geometry::Distance(position, lockTarget->position) <= d) ||
                              (lockTarget != nullptr && IsBossKind(lockTarget->kind) && dummy);
            if (!keep)
                lockTarget = actor;
        }
        // This runs again and again for the same actors, so the check prevents a second marker.
        // The dummy gets none.
        if (!dummy && !effects.HasLockMarker(actor))
            effects.CreateLockMarker(actor);
    }
    if (!pick || lockTarget != &lockOnPoint)
        return;
    // Nothing ahead: a grunt close by in any direction still beats the dummy.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsGruntKind(actor->kind) || (actor->flags & kActorLockable) == 0 || !actor->CanBeLockedOn() ||
            actor->lifeState == 2 || actor->lifeState == 3)
            continue;
        const float d = Geometry::Distance(position, actor->position);
        const float y = actor->position.y;
        const bool inBand = y > position.y - actor->lockOnHeightBelow && y < position.y + actor->lockOnHeightAbove;
        const bool visible = lockIgnoresWalls != 0 || (actor->flags2 & kActor2SeenThroughWalls) != 0 ||
                             !WallBetween(position, actor->position);
        // This pass drops the test against the point ahead and uses a fixed 60 units in place of
        // the actor's own range, but keeps its height band.
        if (d >= kSecondPassRange || !inBand || !visible) {
            effects.RemoveLockMarker(actor);
            continue;
        }
        // The dummy is still the target at first, so a grunt must be nearer than it: with the
        // dummy at 197, a grunt at 50 wins, and a later one at 40 replaces that.
        if (lockTarget == nullptr || d < Geometry::Distance(position, lockTarget->position))
            lockTarget = actor;
        if (!effects.HasLockMarker(actor))
            effects.CreateLockMarker(actor);
    }
}

// A real target is kept without a new search. A moved stick leaves the heading to the player.
void Player::AcquireLockTarget()
{
    if (lockTarget == nullptr || lockTarget == &lockOnPoint)
        SearchLockOnTarget(true);
    if (!IsStickMoved())
        FaceLockTarget();
}

void Player::FaceLockTarget()
{
    if (lockTarget != nullptr && lockTarget != &lockOnPoint)
        SetYaw(HeadingTo(position, lockTarget->position));
}

// Facing and placing come before the release, because the release clears the lockTarget that
// facing reads, and the dummy is placed along the new yaw. Setting the dummy as target afterwards
// makes the next update search again while the button is held.
void Player::DropLockTarget()
{
    if (IsLockButtonHeld()) {
        FaceLockTarget();
        PlaceAimDummy();
    }
    ReleaseLockOn();
    lockTarget = &lockOnPoint;
}

void Player::PlaceAimDummy()
{
    if (controlOn == 0)
        return;
    const Vec3 ahead = {position.x + kAimDummyDistance * std::sin(rotation.y), position.y,
                        position.z + kAimDummyDistance * std::cos(rotation.y)};
    lockOnPoint.SetPosition(ahead, 0, kAimDummyDrop);
}

// Works without a current lock too, since it walks the whole actor list rather than lockTarget. A
// bound partner keeps its icon mark, but its lock marker goes with the others.
void Player::ReleaseLockOn()
{
    EffectMaker& effects = GetEffectMaker();
    const bool bound = IsBoundMotion();
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor == this || actor->battleIcon == nullptr || (bound && actor == boundPartner))
            continue;
        BattleIconMarks& marks = actor->battleIcon->Marks();
        // The sound depends on the mark cleared just below, so repeated releases stay silent until
        // an icon is marked again.
        if ((marks.flags & kLockedMark) != 0 && controlOn != 0)
            GetPlayerParts().PlaySound(*this, kUnlockSound);
        marks.flags &= ~kLockedMark;
    }
    // A one-time pass: it saves lockTarget from this release and is used up by it. lockPoint and
    // the markers are cleared either way.
    if (keepLockOnRelease != 0)
        keepLockOnRelease = 0;
    else
        lockTarget = nullptr;
    lockPoint = {};
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        effects.RemoveLockMarker(actor);
}

bool Player::IsAttackableGrunt(Actor* actor) const
{
    return noAttack == 0 && actor != nullptr && IsGruntKind(actor->kind) && actor->CanBeHit(-1, 0, true);
}

// Returns null while lockTarget is set to anything, the dummy included, so it never turns the
// player away from a lock.
Actor* Player::TurnToNearestEnemyInFront()
{
    if (lockTarget != nullptr)
        return nullptr;
    Actor* nearest = nullptr;
    float best = kFrontRange;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsGruntOrBoss(actor->kind) || actor->life <= 0.0f || (actor->lifeState != 0 && actor->lifeState != 1))
            continue;
        const float d = Geometry::Distance(position, actor->position);
        // The wall line comes last, so it is traced only for an actor that has passed the other
        // tests and is nearer than the best so far.
        if (d >= best || std::fabs(actor->position.y - position.y) > kFrontHeight ||
            !DirectionWithinCone(position, actor->position, kFrontCone, rotation.y) ||
            WallBetween(position, actor->position))
            continue;
        best = d;
        nearest = actor;
    }
    if (nearest != nullptr)
        SetYaw(HeadingTo(position, nearest->position));
    return nearest;
}

// The reach is capped at 80: asking for 120 searches 80, asking for 30 searches 30. Life, walls
// and facing are not looked at, so the result may be a dead actor or one behind a wall.
Actor* Player::FindNearestEnemy(float maxDistance) const
{
    Actor* nearest = nullptr;
    float best = std::fmin(kFrontRange, maxDistance);
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsGruntOrBoss(actor->kind))
            continue;
        const float dy = actor->position.y - position.y;
        const float d = Geometry::Distance(position, actor->position);
        if (d < best && dy >= -kNearestBelow && dy <= kNearestAbove) {
            best = d;
            nearest = actor;
        }
    }
    return nearest;
}

// An actor passed in is used as it is, without a distance test; null means search.
Actor* Player::TurnToNearestEnemy(float maxDistance, Actor* actor)
{
    Actor* target = actor != nullptr ? actor : FindNearestEnemy(maxDistance);
    if (target != nullptr)
        SetYaw(HeadingTo(position, target->position));
    return target;
}

// With no living grunt or boss the result is the largest float, so a test for "nearer than" fails
// without a special case.
float Player::NearestEnemyDistance() const
{
    float best = std::numeric_limits<float>::max();
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (IsGruntOrBoss(actor->kind) && (actor->lifeState == 0 || actor->lifeState == 1))
            best = std::fmin(best, Geometry::Distance(position, actor->position));
    return best;
}
