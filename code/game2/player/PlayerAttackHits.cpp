// The hit step of the player's attacks: each frame of an attack's active part, which actors the swing
// reaches, and what reaching them does (a blade clash, a bounce, a grab, damage), with the throws and
// finishing blows a hit opens, the gauge it feeds and the battery it drains. Also the searches and moves
// the combat code shares: the nearest enemy to face, the nearest free grunt, the pinned actors and the warp
// to an actor.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/boss/BossOperations.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/player/AttackData.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerHitParts.h"
#include "game2/player/PlayerPinEffect.h"
#include "game2/player/PlayerParts.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/BattleIcon.h"

namespace {

// Resolves the player's swings against the actor list. UpdateAttackHits first checks that the
// motion is in its active frames, then filters each actor by state, reach, arc and walls, and only
// then lets it clash, bounce the blade or take damage. A landed hit can lead on to a finisher, a
// grab or, through StartThrow, a throw, and most of these end the step at once. The methods share
// attackTarget, throwTarget, counterTarget and the pinned actors, so a target chosen in one step
// limits whom later steps may reach. The search, pin and warp routines stand apart from that loop.
constexpr float kFrameScale = AttackTable::kFrameScale;
constexpr uint32_t kActorPushable = kActorSolid;
constexpr uint32_t kActorCounterHeld = 1u << 20;
constexpr uint32_t kActorClashHeld = 1u << 27;
constexpr float kSearchLimit = 80.0f;
constexpr float kSearchHeight = 20.0f;
constexpr float kObjectHeight = 20.0f;
constexpr float kGrabHeight = 2.0f;
constexpr float kClashHeight = 2.0f;
constexpr float kSightRadius = 5.0f;
constexpr float kWarpShort = 15.0f;
// guardLockTimer counts in 1/6000 s, so a bounce locks the guard for one second.
constexpr int32_t kBounceLock = 6000;
constexpr int32_t kBounceSound = 862;
constexpr int32_t kCounterWindow = 6000;
constexpr int32_t kBlowMark = 119;
constexpr int32_t kBlowMarkFrames = 24;
constexpr int32_t kFinisherFade = 32;
constexpr int32_t kBossThrowTween = 1800;
// Equals 4.995, the base damage a boss takes when the row holds the kDamageElsewhere marker
// instead of a real amount.
constexpr float kBoss999 = 999.0f / 200.0f;
constexpr int32_t kClankSounds[3] = {860, 736, 791};

bool IsEnemyKind(int32_t kind)
{
    return Actor::IsGruntKind(kind) || Actor::IsBossKind(kind);
}

// The kind of prop a swing neither turns to nor needs a charged blade for.
bool IsSoftObject(const Actor& actor)
{
    return actor.kind == Actor::kKindCommonObject && (actor.typeId == 37 || actor.typeId == 38);
}

float FlatDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(b.x - a.x, b.z - a.z);
}

// The unit direction from a to b; along +z when they coincide.
Vec3 DirectionTo(const Vec3& a, const Vec3& b)
{
    const float length = Geometry::Distance(a, b);
    if (length <= 0.0f)
        return {0.0f, 0.0f, 1.0f};
    return {(b.x - a.x) / length, (b.y - a.y) / length, (b.z - a.z) / length};
}

bool HasWallBetween(const Vec3& from, const Vec3& to)
{
    return TestLineAgainstStageWall(from, to, kSightRadius, true, nullptr, nullptr);
}

// The enemy's throw motion of the current swing: the grab rows deal no damage, they pick a throw.
struct ThrowChoice {
    // Both stay -1 until ChooseThrow picks a throw. They outlive a single actor in the hit loop,
    // but a grab lets only throwTarget through, so no other actor can pick up the choice.
    int32_t enemyMotion = -1;
    int32_t playerMotion = -1;
};

// The prompt and the thrown actor's turn against the player for each throw motion.
void ThrowPrompt(int32_t motion, int32_t* kind, float* relativeYaw)
{
    // StartThrow adds the yaw to the player's: kPi makes the thrown actor face the opposite way to
    // the player, 0 makes both face the same way. Unlisted motions get kind 0 and kPi.
    if (motion == 94) {
        *kind = 8;
        *relativeYaw = kPi;
    } else if (OneOf(motion, {95, 98, 101, 102, 104, 107})) {
        *kind = 0;
        *relativeYaw = 0.0f;
    } else if (motion == 96 || motion == 97) {
        *kind = 7;
        *relativeYaw = kPi;
    } else if (motion == 99) {
        *kind = 7;
        *relativeYaw = 0.0f;
    } else {
        *kind = 0;
        *relativeYaw = kPi;
    }
}

void ConcealButtonGuide()
{
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->SetButtonGuideShown(false);
}

void SetCounterWindow(int32_t value)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->counterWindowTimer = value;
}

// The hit keeps the icon up for its full time while the fight goes on.
void FreezeIcon(Actor& actor)
{
    actor.ShowBattleIcon(true);
}

} // namespace

// A multiplier on the player's damage that shrinks as difficulty rises: 2.0 damage at difficulty 2
// becomes 1.5 when localised and 1.6 otherwise. Values outside 0 to 2 leave the damage unchanged.
float Player::DifficultyDamageFactor(int32_t difficulty, bool localised)
{
    switch (difficulty) {
    case 0: return localised ? 1.55f : 1.7f;
    case 1: return localised ? 1.1f : 1.15f;
    case 2: return localised ? 0.75f : 0.8f;
    default: return 1.0f;
    }
}

void Player::FacePoint(const Vec3& point)
{
    // Taking x before z in atan2 makes yaw 0 point along +z, matching the sin and cos steps used
    // elsewhere: a point straight along +x gives a quarter turn. Height is ignored.
    SetYaw(WrapAngle(std::atan2(point.x - position.x, point.z - position.z)));
}

// Returns null and leaves the player's yaw alone when nobody qualifies. The range is capped at 80
// and the comparison is strict, so an enemy exactly at the limit is not found and the earlier one
// in the list wins a tie.
Actor* Player::FaceNearestEnemy(float range)
{
    const float limit = std::fmin(range, kSearchLimit);
    Actor* nearest = nullptr;
    float best = limit;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor == this || !IsEnemyKind(actor->kind) || actor->lifeState == 2 || actor->lifeState == 3)
            continue;
        // With a lock-on active, enemies other than the locked one count only if they carry the
        // lockable flag.
        if (lockTarget != nullptr && actor != lockTarget && (actor->flags & kActorLockable) == 0)
            continue;
        if (std::fabs(actor->position.y - position.y) >= kSearchHeight)
            continue;
        const float distance = Geometry::Distance(position, actor->position);
        if (distance < best) {
            best = distance;
            nearest = actor;
        }
    }
    if (nearest != nullptr)
        FacePoint(nearest->position);
    return nearest;
}

// Unlike FaceNearestEnemy, this only searches and does not turn the player. It also rejects grunts
// behind a wall, testing the line only for one nearer than the best so far.
Actor* Player::FindNearestFreeGrunt()
{
    Actor* nearest = nullptr;
    float best = kSearchLimit;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsGruntKind(actor->kind) || std::fabs(actor->position.y - position.y) >= kSearchHeight)
            continue;
        bool pinned = false;
        for (Actor* held : pinnedActors)
            pinned = pinned || held == actor;
        if (pinned)
            continue;
        const float distance = Geometry::Distance(position, actor->position);
        if (distance < best && !HasWallBetween(position, actor->position)) {
            best = distance;
            nearest = actor;
        }
    }
    return nearest;
}

void Player::ReleasePinnedActors()
{
    pinFlags[0] = pinFlags[1] = 0;
    // The loop variable is a reference to the slot, so the assignment at the end empties
    // pinnedActors itself. Each held actor first gets back its solid flag and normal motion speed.
    for (Actor*& actor : pinnedActors) {
        if (actor != nullptr) {
            actor->flags |= kActorPushable;
            actor->motionSpeedFactor = 1.0f;
        }
        actor = nullptr;
    }
    GetPlayerPinEffect().Release(*this);
}

void Player::WarpToActor(Actor* actor, int32_t duration)
{
    if (actor == nullptr)
        return;
    FacePoint(actor->position);
    const float length = FlatDistance(position, actor->position);
    // Stops 15 units short on the ground plane: from 40 away the player moves 25. From closer than
    // 15 the travel is negative, so at 10 away the player steps back 5. The step follows
    // rotation.y, which is why the turn comes first.
    const float travel = length - kWarpShort;
    const Vec3 step = {std::sin(rotation.y) * travel, 0.0f, std::cos(rotation.y) * travel};
    if (duration > 0) {
        StartMoveTween(step, duration, 0);
    } else {
        const Vec3 at = {position.x + step.x, position.y, position.z + step.z};
        SetPosition(at, 1, 8.0f);
    }
    if (ActorManager* manager = ActorManager::Instance())
        manager->InitPlayerCamera(0, 1, 0);
    ReleaseLockOn();
}

// Returns true once an actor has been hit or has guarded, or when a finisher, grab or throw
// begins. Clashes and bounces return false, because they end the step without dealing damage.
bool Player::UpdateAttackHits()
{
    if (controlOn == 0 || model == nullptr)
        return false;
    const int32_t m = motionId;
    const int32_t character = PlayerFrame::Character();
    for (int32_t charge : {162, 163, 164, 165})
        if (m == GetSetMotionNumber(charge))
            return false;
    if (m == GetSetMotionNumber(223) && character == 2)
        return false;
    const bool grabbing = IsGrabMotion();
    if (grabbing && throwTarget != nullptr)
        FacePoint(throwTarget->position);

    PlayerHitParts& parts = GetPlayerHitParts();
    const AttackData& row = GetAttackData(m);
    // On a step of two or more frames the end of the window is stretched by 100 motion units, so a
    // jump just past activeEnd still gets its hit test. Motion 763 ignores the window altogether.
    const float twoFrameSlack = GameFrame.frames >= 2 ? 100.0f : 0.0f;
    const float frame = model->GetMotionFrame(0);
    if (m != 763 && !(row.activeStart * kFrameScale <= frame && frame < row.activeEnd * kFrameScale + twoFrameSlack))
        return false;
    // Motion 111 strikes behind the player, so its arc is tested half a turn round. The value is
    // fixed before the loop, so turning towards one actor does not shift the arc for the next.
    const float swingYaw = m == 111 ? WrapAngle(rotation.y + kPi) : rotation.y;
    const bool finishing = IsFinishAttackMotion();
    const bool special = IsSpecialAttackMotion();
    const bool guardCounter = IsGuardCounterMotion(true);
    const bool chargeSlash = IsChargeSlashMotion();
    const bool specialSlash = IsSpecialSlashMotion();
    const bool bonusRuns = IsBonusModeActive();
    const int32_t set = GetMotionSet();
    // A swing that is not a slash counts as a low one.
    const bool lowSwing = GetAttackHeight(m) != 0;

    bool anyHit = false;
    int32_t finished = 0;
    ThrowChoice throwChoice;
    // The kill bonus is rolled here once with the whole step's count, so exits after damage go
    // through this. The plain returns skip the roll, and the guard counter makes its own with a
    // count of 1.
    auto end = [&](bool result) {
        if (character == 0)
            RollKillBonus(finished);
        return result;
    };

    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Actor& a = *actor;
        const float heightGap = std::fabs(a.position.y - position.y);
        if (grabbing && (&a != throwTarget || heightGap > kGrabHeight))
            continue;
        if (a.kind == kKindPlayer || &a == this)
            continue;
        if (finishing && finisherArmed == 0)
            return false;
        const bool grunt = IsGruntKind(a.kind);
        const bool boss = IsBossKind(a.kind);
        const bool object = a.kind == kKindCommonObject;
        // After a won clash the blow reaches only bosses and the grunts flagged as held by the
        // clash.
        if (IsClashWinMotion() && !boss && !(grunt && (a.flags & kActorClashHeld) != 0))
            continue;
        // In quick combo mode the first attackTarget keeps the swing to itself; finishing attacks
        // are exempt.
        if (quickComboMode != 0 && !finishing && attackTarget != nullptr && &a != attackTarget)
            continue;
        if (guardCounter && (&a != counterTarget || (m == 116 && &a != finisherTarget)))
            continue;
        float distance = Geometry::Distance(position, a.position);
        if (object) {
            // Props are measured to their surface, not their centre: one with radius 6 standing 14
            // away counts as 8 away.
            distance -= a.bodyRadius;
            if (heightGap > kObjectHeight)
                continue;
        }
        if (!a.CanBeHit(m, 0, guardCounter))
            continue;
        // The cast yields null for actors without enemy operations, such as props, which then have
        // no extra radius or delay.
        EnemyOperations* enemy = dynamic_cast<EnemyOperations*>(&a);
        const float hitRadius = enemy != nullptr ? enemy->HitRadius() : 0.0f;
        const float hitDelay = enemy != nullptr ? enemy->HitDelay() : 0.0f;
        // At most one adjustment applies, in this order. In set 2 the gauge lengthens ordinary
        // swings: a reach of 10 with the gauge at 0.5 becomes 15.
        float reach = row.reach;
        if (finishing && finisherAnswered != 0)
            reach *= 1.5f;
        else if (object && special)
            reach *= 0.5f;
        else if (set == 2 && !special && !grabbing)
            reach *= 1.0f + gauge;
        // A guard counter already has its one target, so reach, arc and walls are not tested for
        // it. For other swings the wall test covers grunts and bosses but not props.
        if (!guardCounter) {
            if (distance > hitRadius + reach || !DirectionWithinCone(position, a.position, row.arc, swingYaw))
                continue;
            if ((grunt || boss) && HasWallBetween(position, a.position))
                continue;
        }
        // A finishing blow keeps turning to its chosen target even while it is hitting bystanders;
        // other swings turn to the actor they reach.
        if (bladeDrawn != 0 && !chargeSlash && !guardCounter && m != 111 && m != 763 && !IsSoftObject(a)) {
            if (!finishing)
                FacePoint(a.position);
            else if (finisherTarget != nullptr)
                FacePoint(finisherTarget->position);
        }

        // Before the damage frame the swing can only meet an attacking blade.
        if (frame < (row.damageStart + hitDelay) * kFrameScale) {
            // When no clash is possible the whole step ends here. The tests below it only pass
            // over this actor, so another one in reach may still clash.
            if (bonusRuns || GetBatteryCharge(-1) <= 0 || special || finishing || boundPartner != nullptr ||
                !(grunt || boss))
                return false;
            if (clashBlock != 0 || altStance != 0 || !a.QueryB() || heightGap >= kClashHeight)
                continue;
            FacePoint(a.position);
            StartClash(&a);
            attackTarget = &a;
            SetCounterWindow(0);
            ConcealButtonGuide();
            return false;
        }

        if (IsAirAttackMotion() && character == 1) {
            const float modelGap = a.position.y - position.y;
            if (modelGap < -15.0f || modelGap > 10.0f)
                continue;
        }
        // With an empty battery or bounceFlag set, the blade rebounds and the step ends before any
        // damage. Soft props still yield to an empty battery, but not to bounceFlag; special
        // attacks never bounce.
        if (!special && ((GetBatteryCharge(-1) <= 0 && !IsSoftObject(a)) || bounceFlag != 0)) {
            parts.PlayHitEffect(*this, a, 0.0f);
            if (character == 1 && IsAirMotion()) {
                PlayMotion(784, false, 0, true, 1.0f);
            } else {
                PlayMotion(GetSetMotionNumber(155), false, 0, true, 1.0f);
                guardLockTimer = kBounceLock;
                GetPlayerParts().PlaySound(*this, kBounceSound);
            }
            a.flags &= ~kActorCounterHeld;
            attackTarget = &a;
            StopWeaponEffects();
            return false;
        }

        int32_t reaction = model->GetFrameInfoChannel(6);
        if (m == 114)
            reaction = 10;
        const int32_t direction = model->GetFrameInfoChannel(7);
        uint32_t kind = uint32_t(row.kind);
        const Vec3 angle = DirectionTo(position, a.position);

        // The guard counter deals the row's plain damage, without the scaling further down, and
        // ends the step. Clearing counterTarget makes it a single hit, because the filter above
        // then rejects every actor.
        if (guardCounter) {
            if (!grunt || (a.flags & kActorCounterHeld) == 0 || &a != counterTarget)
                continue;
            FreezeIcon(a);
            a.ReceiveDamage(row.damage, reaction, direction, m, row.knock, kind, angle, false, this);
            attackTarget = &a;
            counterTarget = nullptr;
            if (character == 0 && m == 116)
                RollKillBonus(1);
            return true;
        }

        if (grabbing && a.QueryD()) {
            if ((lockTarget != nullptr && &a != lockTarget) || heightGap > kGrabHeight)
                continue;
            throwChoice.enemyMotion = ChooseThrow(&a, &throwChoice.playerMotion);
        }

        FreezeIcon(a);
        float damage = row.damage;
        if (boss && damage == AttackTable::kDamageElsewhere)
            damage = kBoss999;
        // Adds damage for the motion time left after the active part: an end frame of 6000 and
        // activeEnd of 20 give (60 - 40) * 0.005 = 0.1 extra.
        if (!special)
            damage += (model->GetMotionEndFrame(0) / 100.0f - row.activeEnd * 2.0f) * 0.005f;
        // A fully run-down chargeTimer multiplies the damage by 7.5 on grunts and 3 on bosses;
        // props are unaffected.
        if (chargeSlash && chargeTimer == 0)
            damage *= grunt ? 7.5f : (boss ? 3.0f : 1.0f);
        damage *= DifficultyDamageFactor(ProgressOptions::GameLevel(), GameSystem.gameLanguage != 0);
        if (hitSpeedFactor > 1.0f)
            damage *= 1.75f;
        if (bonusModeTimer > 0)
            kind |= 0x80u;
        // From here on later rules replace or edit kind, so their order matters. A low last combo
        // step sets 4, and quick combo mode then turns it into 0x80; a high one goes from 2 to
        // 0x82.
        if (IsLastComboStep() && gauge < 0.7f && !special)
            kind = lowSwing ? 4u : 2u;
        if (quickComboMode != 0)
            kind = (kind & ~4u) | 0x80u;
        GruntOperations* gruntOps = grunt ? dynamic_cast<GruntOperations*>(&a) : nullptr;
        if (character == 1 && m == 750 && gruntOps != nullptr)
            gruntOps->SetStaggerCounter(20);
        BossOperations* bossOps = boss ? dynamic_cast<BossOperations*>(&a) : nullptr;
        // A boss already playing the chosen throw motion is put into its held state instead of
        // taking damage, and this counts as a landed hit.
        const bool bossHeld = grabbing && bossOps != nullptr && throwChoice.enemyMotion >= 0 &&
                              a.motionId == throwChoice.enemyMotion;
        float knock = row.knock;
        if (quickComboMode != 0 && bonusModeTimer > 0 && !finishing)
            knock = 0.0f;
        else if (quickDraw != 0)
            knock = 3.0f;
        if (instantFinishMode != 0 && IsSlashAttackMotion())
            kind = 129;
        // Grunts caught by a finisher aimed at someone else get kind 132 and no reaction, unless
        // the finisher was answered or bonus mode is running.
        if (finishing && grunt && &a != finisherTarget && finisherAnswered == 0 && !bonusRuns) {
            kind = 132;
            reaction = 0;
        }
        if (chargeSlash && grunt && counterCharge == 6000)
            kind = 132;
        if (boss && quickComboMode != 0)
            damage *= 0.5f;
        // Applied only in the ReceiveDamage call, so the gauge gained below is worked out without
        // character 0's attack bonus.
        const float multiplier = character == 0 ? 1.0f + attackBonus : 1.0f;

        bool landed = false;
        if (bossHeld) {
            bossOps->EnterHeldState();
            landed = true;
        } else {
            landed = a.ReceiveDamage(damage * multiplier, reaction, direction, m, knock, kind, angle,
                                     chargeCompleted != 0, this);
            if (&a != lockTarget)
                a.SetBattleIconMode(true);
        }
        const bool guarded = a.IsGuarding();
        if (landed || guarded)
            anyHit = true;
        if (guarded)
            GetPlayerParts().PlaySound(*this, kClankSounds[character >= 0 && character < 3 ? character : 0]);
        // The first suitable actor becomes attackTarget and is not replaced here. With a lock-on
        // only the locked actor qualifies; without one, bonus mode accepts only enemies, and
        // otherwise all but soft props do.
        if (attackTarget == nullptr) {
            if (lockTarget != nullptr) {
                if (&a == lockTarget)
                    attackTarget = &a;
            } else if (!bonusRuns ? !IsSoftObject(a) : (grunt || boss)) {
                attackTarget = &a;
            }
        }

        if (landed) {
            attackLanded = 1;
            if (grunt && OneOf(a.motionId, {26, 27, 29, 30}) && !bonusRuns)
                SetCounterWindow(kCounterWindow);
            if (special && object && a.AcceptsHitFrom(kBlowMark)) {
                parts.SpawnBlowEffect(*this, {a.position.x, a.position.y + 10.0f, a.position.z});
                a.SetHitSource(kBlowMark, kBlowMarkFrames);
            }
            // A finisher feeds a flat 0.12, while an ordinary hit of 4.0 damage feeds 4 / 100 *
            // 1.5 = 0.06.
            if ((grunt || boss) && !bonusRuns)
                AddGauge(finishing ? 0.12f : damage / 100.0f * 1.5f);
            if (finishing && boss && quickComboMode != 0)
                EndDarkSideMode();
            if (quickDraw != 0)
                quickDrawHit = 1;
            // Low slashes in set 2 pause longest, at 20 frames against 12 for high ones. Elsewhere
            // a high slash does not pause at all, and other swings pause 4 frames in set 3 or 6 in
            // the rest, with none for specials.
            if (!finishing && !grabbing) {
                const bool slash = IsSlashAttackMotion();
                if (set == 2 && slash)
                    hitPauseFrames = lowSwing ? 20 : 12;
                else if (lowSwing || !slash)
                    hitPauseFrames = special ? 0 : (set == 3 ? 4 : 6);
                else
                    hitPauseFrames = 0;
                hitPauseMode = 2;
            }
            if (m == 87)
                frontThrowNext = 1;
            // slashDrained lets a swing pay its battery cost once, however many actors it strikes.
            if (slashDrained == 0 && chargeSlash && counterSlash == 0) {
                slashDrained = 1;
                DrainBatteryFraction(0.1f);
            } else if (slashDrained == 0 && specialSlash) {
                slashDrained = 1;
                DrainBattery(100);
            }
            if (enemy != nullptr)
                enemy->SetScoreCounter(enemy->ScoreCounter() + 5);
            const bool dizzyGrunt = gruntOps != nullptr && gruntOps->IsStunned() && throwChoice.enemyMotion >= 0;
            if (bossHeld || dizzyGrunt) {
                grabbedActor = &a;
            } else if (!special && (grunt || boss) && IsClashWinMotion()) {
                a.flags |= kActorPushable;
                holdingEnemy = 1;
                StartFinisher(a);
                return end(true);
            } else {
                // Three cases open a finisher or a grab: a grunt out of life from an ordinary
                // swing, a boss flagged as beaten, and a dizzy boss hit by a special attack. A
                // boss in motion 36 or 37 is left out of both boss cases.
                const bool bossDown = OneOf(a.motionId, {36, 37});
                const bool beaten =
                    (grunt && a.life <= 0.0f && !guardCounter && !finishing && !specialSlash && !chargeSlash &&
                     !OneOf(m, {114, 119, 763})) ||
                    (boss && (a.flags2 & kActor2Beaten) != 0 && !special && !guardCounter && !finishing && m != 763 &&
                     !bossDown) ||
                    (boss && a.HasDizzyStars() && !OneOf(a.kind, {28, 30, 32, 33}) && special && !bossDown);
                if (beaten) {
                    const bool grabbable = bossOps == nullptr || bossOps->IsGrabbable();
                    // Ordinary swings lead to a finisher. A special attack leads to a grab
                    // instead, unless the grunt is in motions 36 to 39 or the boss cannot be
                    // grabbed.
                    if (!special || (grunt && a.motionId >= 36 && a.motionId <= 39) || (boss && !grabbable)) {
                        if (quickComboMode == 0)
                            StopWeaponEffects();
                        if (instantFinishMode != 0) {
                            finisherType = PickFinisherType();
                            finisherMotion = GetFinisherMotion();
                            PlayFinisherMotion();
                            finisherArmed = 1;
                            // An actor whose lifeState is already 2 to 4 does not become the
                            // finisher's target, though the finisher motion still plays.
                            if (a.lifeState < 2 || a.lifeState > 4)
                                finisherTarget = &a;
                        } else {
                            StartFinisher(a);
                        }
                        return end(true);
                    }
                    // With a lock-on, only the locked actor may be grabbed; another beaten one
                    // just falls through to the steps below.
                    if (lockTarget == nullptr || &a == lockTarget) {
                        if (gruntOps != nullptr)
                            gruntOps->InterruptMotion();
                        TryGrab(&a);
                        return end(true);
                    }
                }
            }
        }

        // A stagger motion ends at the first actor it reaches, whether or not the hit landed.
        if (IsStaggerMotion()) {
            parts.PlayHitEffect(*this, a, 8.0f);
            return end(anyHit);
        }
        bool pinned = false;
        for (Actor* held : pinnedActors)
            pinned = pinned || held == &a;
        // Living actors return to normal motion speed when struck, but pinned ones keep the speed
        // their pin gave them.
        if (a.life > 0.0f && !pinned && !grabbing)
            a.motionSpeedFactor = 1.0f;
        if (landed && finishing && grunt && a.life <= 0.0f && finisherArmed != 0) {
            ++finished;
            // The 5 points added above are already in the counter, and the product is cut to a
            // whole number: 15 at a factor of 1.5 becomes 22.
            if (enemy != nullptr)
                enemy->SetScoreCounter(int32_t(float(enemy->ScoreCounter()) * hitSpeedFactor));
            if (a.battleIcon != nullptr && a.iconShown != 0 && a.battleIcon->Marks().fade == 0)
                a.battleIcon->Marks().fade = kFinisherFade;
        }
        // The throw starts only now because the hit above had to be settled first: grabbedActor is
        // set only when it landed.
        if (grabbedActor != nullptr && grabbedActor == &a && throwChoice.playerMotion >= 0) {
            StartThrow(a, throwChoice.enemyMotion, throwChoice.playerMotion);
            return end(true);
        }
    }
    return end(anyHit);
}

// Clearing throwTarget stops a later grab step from catching the same actor. The enemy motion is
// not started here; only its end offset is read, to place the actor.
void Player::StartThrow(Actor& actor, int32_t enemyMotion, int32_t playerMotion)
{
    throwTarget = nullptr;
    ThrowPrompt(playerMotion, &grappleKind, &throwRelativeYaw);
    PlayMotion(playerMotion, false, 0, true, 1.0f);
    PlayMotionCamera(playerMotion, -1, false, 0, false);
    const Motion* motion = actor.GetMotion(enemyMotion);
    Vec3 offset = motion != nullptr ? motion->GetEndOffset() : Vec3{};
    // Stored before the rotation, so throwEndOffset stays relative to the player's facing. Without
    // a motion the offset is zero and the actor is placed at the player's x and z.
    throwEndOffset = offset;
    RotateXZByAngle(offset, rotation.y);
    Vec3 at = {position.x + offset.x, actor.position.y, position.z + offset.z};
    // Pushing the boss clear of walls can move it, so the goal is worked out again before the
    // tween's distance is taken from the boss's new place. Other actors are set down at once.
    if (IsBossKind(actor.kind)) {
        PushOutOfWalls(&actor);
        at = {position.x + offset.x, actor.position.y, position.z + offset.z};
        actor.StartMoveTween({at.x - actor.position.x, 0.0f, at.z - actor.position.z}, kBossThrowTween, 0);
    } else {
        actor.SetPosition(at, 1, 8.0f);
    }
    actor.SetYaw(WrapAngle(rotation.y + throwRelativeYaw));
    actor.flags &= ~kActorHeld;
    BeginGrapple();
    attackTarget = &actor;
    SetCounterWindow(0);
    ConcealButtonGuide();
}
