/*
 * The states here drive the boss by motion number and move on when a motion ends, a point is
 * reached or a timer runs out. What has to outlast a state (the paper count, the held and blinded
 * flags, the floor, the planned way) lives on the boss, so one state can leave work for another.
 * The slap and the blinding throw take the player's input away, and the global state gives it back
 * once the player's own motion has stopped. An empty gun or a finished slap leads to the door
 * trip, a completed trip to the reload, and the reload to idle, where the next attack is chosen.
 */
#include "game2/boss/CEWBoss.h"

#include <cmath>

#include "game2/actor/CommonObjectSpawn.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/CEWCoinBull.h"
#include "game2/effect/BlowDamage.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/motion/Motion.h"
#include "game2/stage/StageDoors.h"
#include "game2/stage/StageLineTests.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kCewStatesPi = 3.14159265f;
constexpr float kCewMotionBlend = 0.2f;
constexpr int32_t kCewWaitTime = 12000;
// The counter: near, hit hard (or hit during the player's own hit window), on the same level.
constexpr float kCewCounterReach = 20.0f;
constexpr float kCewCounterDamage = 30.0f;
constexpr float kCewCounterDamageInWindow = 15.0f;
constexpr float kCewCounterHeight = 3.0f;
constexpr float kCewBindBlowDamage = 5.0f;
// The burst.
constexpr float kCewGunTurnRate = 0.03f;
constexpr float kCewAimRaise = 3.0f;
constexpr int32_t kCewShotEvery = 4;
// Counts ended runs of the firing motion, not shots.
constexpr int32_t kCewLongestBurst = 200;
constexpr float kCewBurstHeight = 10.0f;
// The coin leaves the muzzle at this clock of its motion.
constexpr int32_t kCewCoinLaunchClock = 6000;
// The slap grab.
constexpr float kCewSlapReach = 17.0f;
// 45 degrees in radians.
constexpr float kCewSlapCone = 0.7853982f;
constexpr float kCewSlapRoom = 40.0f;
constexpr int32_t kCewSlapHitClock = 7000;
constexpr float kCewSlapDamage = 1.5f;
constexpr float kCewSlapHeadBack = 3.0f;
constexpr float kCewGrabDrop = 8.0f;
constexpr const char* kCewSlapName = "VYRA08000.GA2";
// The blinding throw.
constexpr int32_t kCewBlindClock = 5999;
constexpr int32_t kCewBlindPapers = 5;
constexpr float kCewBlindRaise = 15.000001f;
constexpr const char* kCewBlindName = "VYRA08001.GA2";
constexpr int32_t kCewScrapObject = 156;
constexpr float kCewScrapDamage = 0.32f;
constexpr float kCewScrapSpin = 1.5707964f;
// The trip through the doors.
constexpr float kCewPathRaise = 0.1f;
constexpr float kCewPathTestRaise = 5.0f;
// A squared distance: within 3 units on the ground plane.
constexpr float kCewReachedXZ = 9.0f;
// Also squared, but over all three axes: within 20 units.
constexpr float kCewDoorReached = 400.0f;
constexpr int32_t kCewBehindDoorFrames = 180;
constexpr int32_t kCewOutSound = 1695;
constexpr int32_t kCewInSound = 1696;
constexpr float kCewDoorDrop = 8.0f;
constexpr int32_t kCewNextFloors[2] = {0, 1};

// The cast is unchecked, so these states may only be run with a CEWBoss as owner.
CEWBoss* Cew(EnemyBase* owner)
{
    return static_cast<CEWBoss*>(owner);
}

// Without stage doors this does nothing and the trip still goes on, because its phases follow the
// boss's position and timer, not the door.
void SetDoor(int32_t open, int32_t door)
{
    if (StageDoors* doors = CurrentStageDoors())
        doors->SetOpen(open, door);
}

Vec3 Raised(const Vec3& p, float by)
{
    return {p.x, p.y + by, p.z};
}

float DistanceSq(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Faces point at once (nothing when the boss stands on it).
void Face(CEWBoss* boss, const Vec3& point)
{
    const Vec3 d{point.x - boss->position.x, point.y - boss->position.y, point.z - boss->position.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Standing exactly on the point gives length 0, and the division would then produce no usable
    // direction.
    if (length > 0.0f)
        boss->TurnToDirection({d.x / length, d.y / length, d.z / length}, 1.0f);
}

// The scraps of paper that a paper hit leaves, here thrown up at point.
void ScrapAt(const Vec3& point)
{
    const Vec3 zero{0.0f, 0.0f, 0.0f};
    const Vec3 up{0.0f, 1.0f, 0.0f};
    SpawnCmnObjWithPlane(kCewScrapObject, point, kCewScrapDamage, zero, zero, kCewScrapSpin, 1, &zero, &up);
}

bool StageBlocks(const Vec3& a, const Vec3& b)
{
    return TestLineAgainstStageWithoutBodies(a, b, false, false, nullptr, kCewPathTestRaise);
}

} // namespace

// --- global state ---

void CEWBoss::CEWGlobalState::CheckTransition(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    const int32_t state = boss->machine.currentIndex;
    // In these three states nothing below runs, so a due bind counter and the release of a held or
    // blinded player wait until the boss has left them.
    if (state == kEnemyRoleDamage || state == kEnemyRoleDeath || state == kEnemyRoleBladeLock)
        return;
    EnemyPlayer& hero = GetEnemyPlayer();
    if (boss->bindCounter.Due()) {
        Actor* body = PlayerHitByEnemy(kCewBindBlowDamage, boss);
        // A player killed by the bind's blow is not knocked down as well. The steps after this run
        // whether or not the blow landed: idle, camera collision on, and ground snapping restored
        // for both bodies.
        if (body != nullptr && body->life > 0.0f)
            KnockPlayerFlat();
        boss->ChangeState(kEnemyRoleIdle);
        GameCamera::Instance().motionCollision = 1;
        boss->flags &= ~kActorNoGroundSnap;
        if (Actor* player = hero.Body())
            player->flags &= ~kActorNoGroundSnap;
    }
    Actor* body = hero.Body();
    // A missing body counts as still, so the flags below get cleared and input returns even when
    // there is no player body to ask.
    const bool playerStill = body == nullptr || !body->IsMotionPlaying();
    if (boss->blindedPlayer != 0 && playerStill) {
        hero.SetInputEnabled(true);
        hero.ClearEventMotion();
        boss->blindedPlayer = 0;
    }
    // The slap's Enter cleared kActorSolid. It is set again here rather than in the slap state
    // because the release waits for the player's motion, which can end at another time than the
    // boss's.
    if (boss->heldPlayer != 0 && playerStill) {
        if (body != nullptr && body->life > 0.0f)
            KnockPlayerFlat();
        hero.SetInputEnabled(true);
        boss->flags |= kActorSolid;
        boss->heldPlayer = 0;
    }
}

// --- idle ---

void CEWBoss::CEWIdleState::CheckTransition(EnemyBase* owner)
{
    // Two ways to attack: the player is close and the cooldown is over, or the idle timer has run
    // out at whatever distance. The timer is refilled after StartAttack, so a choice that leaves
    // the boss idle starts a full new wait.
    if ((owner->distToPlayer < owner->closeRange && owner->attackCooldown == 0) || owner->stateTimer <= 0) {
        owner->StartAttack();
        owner->stateTimer = kCewWaitTime;
    }
}

// --- damage and the counter ---

void CEWBoss::CEWDamageState::Execute(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* body = hero.Body();
    // Both limits are strict and look at the accumulated damage: a total of 20 counters only
    // during the player's hit window, 31 at any moment, and 15 never.
    const bool struckHard = boss->totalDamage > kCewCounterDamage ||
                            (boss->totalDamage > kCewCounterDamageInWindow && hero.IsAttackHitWindow());
    if (body != nullptr && boss->MotionEnded() && !boss->IsStunned() && boss->blindedPlayer == 0 &&
        boss->distToPlayer <= kCewCounterReach && struckHard && boss->HeightToPlayer() < kCewCounterHeight) {
        boss->countered = 1;
        ++boss->m_nResetFightAttack;
        boss->totalDamage = 0.0f;
        // A heavy hit is always answered with the slap; otherwise an odd draw gives the slap and
        // an even one the bind.
        if (boss->heavyHitTaken != 0) {
            boss->ChangeState(kSlap);
            boss->heavyHitTaken = 0;
        } else if (CrtRand() % 2 == 1) {
            boss->ChangeState(kSlap);
        } else {
            // Turns the player toward the boss before the bind starts. Yaw 0 looks along +z, so a
            // boss straight along +x from the player gives atan2(d, 0), a quarter turn.
            body->SetRotation(
                0.0f, std::atan2(boss->position.x - body->position.x, boss->position.z - body->position.z), 0.0f);
            hero.StartBindWith(boss);
            boss->heavyHitTaken = 0;
        }
        // The common damage handling is skipped on this tick, since the counter has already
        // decided what comes next.
        return;
    }
    CmDamage::Execute(owner);
}

// --- blinding throw (no transition leads here) ---

void CEWBoss::CEWAtkState_Mekuramasi::Enter(EnemyBase* owner)
{
    Cew(owner)->PlayOwn(43);
    hitDone = 0;
}

void CEWBoss::CEWAtkState_Mekuramasi::Execute(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    boss->TurnTowardPlayer(boss->defaultTurnRate);
    if (boss->motionId != 43)
        return;
    // The first clock that passes is 6000, one second into the motion. hitDone is set before the
    // player is tested, so a player who cannot be hit at that moment escapes the whole throw.
    if (hitDone == 0 && boss->MotionClock() > kCewBlindClock) {
        hitDone = 1;
        for (int32_t i = 0; i < kCewBlindPapers; ++i)
            ScrapAt(Raised(boss->position, kCewBlindRaise));
        EnemyPlayer& hero = GetEnemyPlayer();
        Actor* body = hero.Body();
        if (body != nullptr && body->CanBeHit(boss->motionId, 1, false)) {
            // Input stays off until the global state sees this motion stop; blindedPlayer is what
            // tells it to give control back.
            hero.SetInputEnabled(false);
            hero.PlayNamedMotion(boss->GetMotion(55), kCewBlindName, 1.0f);
            boss->blindedPlayer = 1;
        }
    }
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void CEWBoss::CEWAtkState_Mekuramasi::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kOtherFloor);
}

// --- coin ---

void CEWBoss::CEWAtkState_CoinGun::Enter(EnemyBase* owner)
{
    launched = 0;
    Cew(owner)->PlayOwn(44);
}

void CEWBoss::CEWAtkState_CoinGun::Execute(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    if (boss->motionId != 44)
        return;
    // The clock stays past the mark for the rest of the motion, so the flag is what keeps the
    // launch to one.
    if (launched == 0 && boss->MotionClock() >= kCewCoinLaunchClock) {
        launched = 1;
        boss->LaunchCoin();
    }
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void CEWBoss::CEWAtkState_CoinGun::Exit(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    // If the state is left before the launch, the coin still held is killed; a launched one flies
    // on without the state.
    CEWCoinBull* coin = boss->coinTask.Live();
    if (coin != nullptr && (coin->flags & CEWCoinBull::kLaunched) == 0)
        boss->coinTask.Kill();
}

void CEWBoss::CEWAtkState_CoinGun::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- gun burst ---

void CEWBoss::CEWAtkState_MachineGun::Enter(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    boss->PlayOwn(45);
    burstCount = 0;
    stateTicks = 0;
    boss->SetAim(true);
}

void CEWBoss::CEWAtkState_MachineGun::Execute(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    boss->TurnToDirection(boss->dirToPlayer, kCewGunTurnRate);
    // Counted from Enter, so the ticks of the opening motion 45 also shift the rhythm of the
    // shots.
    ++stateTicks;
    boss->AimAt(Raised(boss->targetPosition, kCewAimRaise));
    switch (boss->motionId) {
    case 45:
        if (boss->MotionEnded())
            boss->PlayOwn(47);
        break;
    case 46:
    case 47:
        if (boss->MotionEnded()) {
            // Out of sight, down or on another level: the burst stops with the paper that is left.
            if (boss->playerVisible == 0 || PlayerKnockedDown() || boss->HeightToPlayer() > kCewBurstHeight) {
                boss->PlayOwn(48);
                return;
            }
            ++burstCount;
            boss->PlayOwn(burstCount >= kCewLongestBurst ? 48 : 47);
        }
        // The motion is tested again because the block above may just have switched to 48, after
        // which no more paper may leave.
        if (boss->motionId == 46 || boss->motionId == 47) {
            // One try on every fourth tick. A full gun of 45 therefore needs at least 180 ticks,
            // and longer when FirePaper makes no bullet, as the count then stays where it is.
            if (stateTicks % kCewShotEvery == 0)
                boss->FirePaper();
            if (boss->PPBulletNum <= 0)
                boss->PlayOwn(48);
        }
        break;
    case 48:
        if (boss->MotionEnded())
            boss->PlayOwn(49);
        break;
    case 49:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void CEWBoss::CEWAtkState_MachineGun::Exit(EnemyBase* owner)
{
    // Done in Exit so that a burst cut short also lets go of the aim.
    Cew(owner)->SetAim(false);
}

void CEWBoss::CEWAtkState_MachineGun::CheckTransition(EnemyBase* owner)
{
    // A burst that stopped early keeps its paper and returns to idle; only an empty gun sends the
    // boss to the doors and so to the reload.
    owner->ChangeState(Cew(owner)->PPBulletNum > 0 ? int32_t(kEnemyRoleIdle) : int32_t(kOtherFloor));
}

// --- slap grab ---

void CEWBoss::CEWAtkState_Binta::Enter(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    hitDone = 0;
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* body = hero.Body();
    // The grab is settled here, once: the player must be nearer than 17, hittable and inside the
    // cone, and the front probe must read more than 40 so that the motion has room. If one test
    // fails, motion 50 plays and does no damage.
    const bool grabs = body != nullptr && boss->distToPlayer < kCewSlapReach && body->CanBeHit(51, 0, false) &&
                       AngleToTargetXZ(Vec4{boss->position.x, boss->position.y, boss->position.z, 1.0f},
                                       Vec4{body->position.x, body->position.y, body->position.z, 1.0f},
                                       boss->rotation.y) < kCewSlapCone &&
                       boss->probeDistance[kProbeFront] > kCewSlapRoom;
    if (!grabs) {
        boss->PlayOwn(50);
        return;
    }
    boss->PlayOwn(51);
    hero.SetInputEnabled(false);
    boss->flags &= ~kActorSolid;
    hero.PlayNamedMotion(boss->GetMotion(54), kCewSlapName, 1.0f);
    // The player is placed from where motion 51 ends relative to the boss; without that motion the
    // offset is zero.
    Motion* grab = boss->GetMotion(51);
    const GrabPlace place =
        PlaceGrabbedPlayer(boss->position, boss->rotation.y, grab != nullptr ? grab->GetEndOffset() : Vec3{});
    body->SetPosition(place.position, 1, kCewGrabDrop);
    // Half a turn from the boss's yaw, so the two face each other.
    body->SetRotation(boss->rotation.x, WrapAngle(boss->rotation.y + kCewStatesPi), boss->rotation.z);
    boss->heldPlayer = 1;
}

void CEWBoss::CEWAtkState_Binta::Execute(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    // Only the grab motion strikes, once, at clock 7000 (about 1.17 seconds in).
    if (boss->motionId == 51 && hitDone == 0 && boss->MotionClock() >= kCewSlapHitClock) {
        hitDone = 1;
        if (Actor* body = PlayerHitByEnemy(kCewSlapDamage, boss)) {
            // The effect starts 3 units from the head back toward the boss: with the boss facing
            // +z and the head at z 10, it starts at z 7.
            const Vec3 facing = YawDirection(boss->rotation.y);
            Vec3 head{};
            if (NodeWorldPosition(body->GetModel(), "HEAD", &head))
                BlowDamage::Spawn({head.x - kCewSlapHeadBack * facing.x, head.y - kCewSlapHeadBack * facing.y,
                                   head.z - kCewSlapHeadBack * facing.z},
                                  facing, 1);
            // A killing slap returns input at once instead of waiting for the player's motion to
            // end.
            if (body->life <= 0.0f)
                GetEnemyPlayer().SetInputEnabled(true);
        }
    }
    if ((boss->motionId == 50 || boss->motionId == 51) && boss->MotionEnded())
        CheckTransition(owner);
}

void CEWBoss::CEWAtkState_Binta::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kOtherFloor);
}

// --- reload ---

void CEWBoss::CEWState_ReloadPaper::Enter(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    boss->SetImmovable(true);
    // Filled on entry, so a reload that is interrupted still leaves a full gun.
    boss->PPBulletNum = kFullGun;
    boss->PlayOwn(53);
}

void CEWBoss::CEWState_ReloadPaper::Execute(EnemyBase* owner)
{
    if (Cew(owner)->MotionEnded())
        CheckTransition(owner);
}

void CEWBoss::CEWState_ReloadPaper::Exit(EnemyBase* owner)
{
    Cew(owner)->SetImmovable(false);
}

void CEWBoss::CEWState_ReloadPaper::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- trip through the doors ---

void CEWBoss::CEWState_GoOtherFloor::Enter(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    // Must come before the early exits below: CheckTransition reads phase, and a 4 left from the
    // last trip would send a failed start to the reload instead of idle.
    phase = 0;
    exitDoor = FloorDoor(boss->floor, CrtRand() % FloorDoorCount(boss->floor));
    int32_t last = 0;
    const Vec3* points = boss->path.FindPath(Raised(boss->position, kCewPathRaise),
                                             Raised(kDoors[exitDoor].front, kCewPathRaise), &last);
    // last is the index of the final point, not a count, so it has to stay below kNavPathPoints or
    // the copy would run past doorPath.
    if (points == nullptr || last < 0 || last >= kNavPathPoints) {
        CheckTransition(owner);
        return;
    }
    // Every leg must be clear of the stage, from the boss's own position on.
    bool blocked = StageBlocks(boss->position, points[0]);
    // With last at 2 the legs tested are boss to 0, 0 to 1 and 1 to 2.
    for (int32_t i = 0; i < last && !blocked; ++i)
        blocked = StageBlocks(points[i], points[i + 1]);
    if (blocked) {
        CheckTransition(owner);
        return;
    }
    for (int32_t i = 0; i <= last; ++i)
        boss->doorPath[i] = points[i];
    boss->doorPathCount = last + 1;
    boss->pathIndex = 0;
    boss->PlayMotion(boss->MapMotion(6), true, 0, true, kCewMotionBlend);
    timer = 0;
}

void CEWBoss::CEWState_GoOtherFloor::Execute(EnemyBase* owner)
{
    CEWBoss* boss = Cew(owner);
    timer += TickFrames();
    // Decided anew on every tick, so the boss turns solid again as soon as the player is up and
    // sees.
    if (PlayerKnockedDown() || boss->blindedPlayer != 0)
        boss->flags &= ~kActorSolid;
    else
        boss->flags |= kActorSolid;
    // The phases only turn the boss or set it down; none starts another motion, so the loop from
    // Enter runs through the whole trip.
    switch (phase) {
    case 0: {
        if (boss->pathIndex >= boss->doorPathCount)
            break;
        const Vec3 next = boss->doorPath[boss->pathIndex];
        Face(boss, next);
        const float dx = next.x - boss->position.x, dz = next.z - boss->position.z;
        // Height is ignored here, so a path point above or below the boss's feet still counts as
        // reached.
        if (dx * dx + dz * dz >= kCewReachedXZ)
            break;
        if (++boss->pathIndex < boss->doorPathCount)
            break;
        // The last point is reached. Ground snapping, lock-on and being lockable stay off from
        // here until phase 4 puts them back.
        boss->flags |= kActorNoGroundSnap;
        phase = 1;
        SetDoor(1, exitDoor);
        boss->hidden = 1;
        PlayAt(kCewOutSound, boss->position);
        EnemyPlayer& hero = GetEnemyPlayer();
        if (hero.IsLockedOnEnemy())
            hero.ReleaseLockOn();
        boss->flags &= ~kActorLockable;
        boss->SetImmovable(true);
        break;
    }
    case 1:
        Face(boss, kDoors[exitDoor].behind);
        if (DistanceSq(boss->position, kDoors[exitDoor].behind) < kCewDoorReached) {
            SetDoor(0, exitDoor);
            phase = 2;
            timer = 0;
        }
        break;
    case 2: {
        // The timer was zeroed on reaching the point behind the door, so this wait does not
        // include the walk.
        if (timer <= kCewBehindDoorFrames)
            break;
        // The floor may come out the same; the entry door is drawn afresh either way.
        boss->floor = kCewNextFloors[CrtRand() % 2];
        // The door is drawn from the new floor's list, so the floor must be set first. Draws of 7
        // and then 16 give floor 1 and index 4 of its six doors.
        entryDoor = FloorDoor(boss->floor, CrtRand() % FloorDoorCount(boss->floor));
        boss->SetPosition(kDoors[entryDoor].behind, 1, kCewDoorDrop);
        phase = 3;
        SetDoor(1, entryDoor);
        PlayAt(kCewInSound, boss->position);
        break;
    }
    case 3:
        Face(boss, kDoors[entryDoor].front);
        if (DistanceSq(boss->position, kDoors[entryDoor].front) < kCewDoorReached) {
            SetDoor(0, entryDoor);
            phase = 4;
            timer = 0;
        }
        break;
    case 4:
        // Runs on the tick after the entry door closes. The wait, the counter flags and hidden are
        // reset before CheckTransition, so the reload begins with the trip's marks cleared.
        boss->flags &= ~kActorNoGroundSnap;
        boss->flags |= kActorLockable;
        boss->m_nResetFightAttack = 0;
        boss->countered = 0;
        boss->m_GoOtherFloorWaitCnt = kFloorWait;
        boss->heavyHitTaken = 0;
        boss->hidden = 0;
        CheckTransition(owner);
        boss->SetImmovable(false);
        break;
    default: break;
    }
}

void CEWBoss::CEWState_GoOtherFloor::Exit(EnemyBase* owner)
{
    // Covers a trip that is cut off before phase 4, which would otherwise leave the boss
    // impossible to lock on to.
    owner->flags |= kActorLockable;
}

void CEWBoss::CEWState_GoOtherFloor::CheckTransition(EnemyBase* owner)
{
    // Back through a door it reloads; a trip that could not start leaves it idle.
    owner->ChangeState(phase == 4 ? int32_t(kReload) : int32_t(kEnemyRoleIdle));
}
