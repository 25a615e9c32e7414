// The state-machine enemy's fighting: which hits it accepts, guards or evades, how life, gauges and life
// stages answer a hit, its reaction, guard and stun motions, its side of a blade lock, and how its own
// attacks find and hurt their targets.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/effect/EffectServices.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/stage/StageLineTests.h"

namespace {

constexpr int32_t kMultiHitCooldown = 1000;
constexpr int32_t kFlinchWindow = 12000;
constexpr int32_t kLateFlinchWindow = 6000;
constexpr int32_t kAvoidCooldown = 600;
// The player's motion must be younger than this (hundredths of a frame) for the enemy to evade it.
constexpr float kAvoidPlayerFrame = 600.0f;
constexpr int32_t kDownTime = 12000;
constexpr float kLifeStageFirst = 0.6666f;
constexpr float kLifeStageSecond = 0.3333f;
constexpr float kStunLifeShare = 0.3f;
// A wall nearer than this behind the enemy knocks it down against the wall.
constexpr float kWallKnockdownClearance = 6.0f;
// The player's motions that never meet an enemy's guard.
constexpr int32_t kUnguardedPlayerMotions[] = {222, 343, 466, 589, 733, 888};
constexpr uint32_t kHitLight = 1u << 0;
constexpr uint32_t kHitHeavyA = 1u << 1;
constexpr uint32_t kHitHeavyB = 1u << 2;
// Needs both bits. Bit 2 is shared with kHitHeavyB, so SelectDamageMotion has to test the
// knockdown pair before the heavy bits.
constexpr uint32_t kHitKnockdown = (1u << 2) | (1u << 7);
constexpr uint32_t kHitGuardBreak = 1u << 8;
constexpr float kWallTestHeight = 5.0f;
constexpr int32_t kLyingFirst = 36;
constexpr int32_t kLyingSecond = 37;
// Reactions by direction class 0 to 3.
constexpr int32_t kHeavyReactions[4] = {30, 28, 27, 29};
constexpr int32_t kLightReactions[4] = {26, 24, 23, 25};

bool IsLying(int32_t motion)
{
    return motion == kLyingFirst || motion == kLyingSecond;
}

bool IsPlayer(const Actor* actor)
{
    return actor != nullptr && actor->kind == Actor::kKindPlayer;
}

// Yaw 0 faces +z and a quarter turn faces +x; atan2(x, z) is the matching inverse wherever a yaw
// is taken from a direction.
Vec3 Facing(float yaw)
{
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

// The angle from yaw to the direction of point seen from position, wrapped.
float BearingOffset(const Vec3& position, const Vec3& point, float yaw)
{
    return WrapAngle(std::atan2(point.x - position.x, point.z - position.z) - yaw);
}

} // namespace

// Compares the direction the attack travels with the enemy's facing: opposite means a hit from the
// front (0), the same means from behind (2), and the sides are 3 and 1. With the enemy at yaw 0,
// an attack travelling at pi gives 0, at pi/2 gives 3, at -pi/2 gives 1.
int32_t EnemyBase::HitDirectionClass(float attackYaw) const
{
    const float d = std::fabs(WrapAngle(rotation.y - attackYaw));
    if (d > 3.0f * kPi / 4.0f)
        return 0;
    if (d < kPi / 4.0f)
        return 2;
    return std::fabs(WrapAngle(attackYaw - (rotation.y + kHalfPi))) <= kPi / 4.0f ? 3 : 1;
}

// More than a query: with repeatFlag 1 the call itself arms hitCooldown, so asking again before it
// has run down answers false. Other attacks land once per id, until a different id is stored in
// lastHitId.
bool EnemyBase::CanBeHit(int32_t attackId, int32_t repeatFlag, bool)
{
    if (repeatFlag == 1) {
        if (hitCooldown > 0)
            return false;
        hitCooldown = kMultiHitCooldown;
    } else if (attackId == knockback.lastHitId) {
        return false;
    }
    const int32_t index = machine.currentIndex;
    if (index == kEnemyRoleAvoid || index == kEnemyRoleDeath || index == kEnemyRoleFinish)
        return false;
    if (IsLying(motionId)) {
        EnemyPlayer& player = GetEnemyPlayer();
        if (player.IsSlashAttackMotion() && player.StanceFlag() != 1)
            return false;
        if (player.IsSecondCharacterSpecialMotion())
            return false;
    }
    return true;
}

// Opens a new flinch window when none is running; a running one is not extended. A finisher gets
// its reaction without touching the window.
bool EnemyBase::ShouldFlinch()
{
    if (GetEnemyPlayer().IsFinishAttackMotion() || flinchWindow > 0)
        return true;
    flinchWindow = GetFlinchWindow();
    return flinchWindow != 0;
}

// A window of 0 would make ShouldFlinch refuse the reaction; both lengths here are non-zero. From
// attack phase 3 on the window is halved.
int32_t EnemyBase::GetFlinchWindow()
{
    return GetAttackPhase() >= 3 ? kLateFlinchWindow : kFlinchWindow;
}

// Reached when a hit lands in a damage motion whose flinch window has run out: the enemy breaks
// away into the avoid state unless stunned. Returning true lets ReceiveDamage go on, so the hit
// still costs life.
bool EnemyBase::OnHitWhileReeling()
{
    if (!IsStunned())
        ChangeState(kEnemyRoleAvoid);
    return true;
}

bool EnemyBase::FeedsDamageGauge()
{
    return !GetEnemyPlayer().IsFinishAttackMotion();
}

// Returns true only for a hit that got through. A refused or guarded hit returns false before
// life, gauges or the knockback record change, so a guarded attack does not become lastHitId.
bool EnemyBase::ReceiveDamage(float damage, int32_t reaction, int32_t hitType, int32_t attackId, float knock,
                              uint32_t hitFlags, const Vec3& direction, bool, Actor* attacker)
{
    const int32_t repeat = attacker != nullptr && attacker->QueryK() ? 1 : 0;
    const bool downed = attacker != nullptr && attacker->QueryL();
    if (!CanBeHit(attackId, repeat, downed))
        return false;
    const float attackYaw = std::atan2(direction.x, direction.z);
    // Stored before the guard test because SelectGuardMotion and SelectDamageMotion read these
    // fields, not the arguments.
    lastHitFlags = hitFlags;
    lastHitDirection = HitDirectionClass(attackYaw);
    // The attacker lies opposite to the attack's travel: an attack travelling at pi/2 puts it at
    // -pi/2.
    yawToAttacker = WrapAngle(attackYaw + kPi);
    if (BlocksHit(lastHitDirection, lastHitFlags)) {
        ChangeState(kEnemyRoleGuard);
        PostHitToBoneEffects(attacker, 1);
        return false;
    }
    // The scaled value is what life, both gauges and the zero-damage tests below use.
    const float taken = damage * damageFactor;
    knockback.damage = taken;
    knockback.reactionMotion = reaction;
    knockback.word2 = hitType;
    knockback.lastHitId = attackId;
    knockback.hitKind = hitFlags;

    EnemyPlayer& player = GetEnemyPlayer();
    const bool finishing = player.IsFinishAttackMotion();
    if (IsInDamageMotion() && flinchWindow == 0 && !finishing && !player.IsEquipmentReady()) {
        if (!OnHitWhileReeling())
            return false;
    } else if (ShouldFlinch()) {
        OnFlinch();
        ChangeState(kEnemyRoleDamage);
    }
    PostHitToBoneEffects(attacker, 0);
    if (TakesLifeDamage()) {
        const float left = life - taken;
        // The lower bound makes an emptied life exactly 0; the upper one holds when a negative
        // damage would raise life past maxLife.
        life = left < 0.0f ? 0.0f : left > maxLife ? maxLife : left;
    }
    const bool throwing = player.IsThrowMotion();
    const bool special = player.IsSpecialKillMotion();
    // Throws fill neither gauge, special kills fill only guardGauge, and other hits fill
    // damageGauge if FeedsDamageGauge allows. This also happens when TakesLifeDamage has spared
    // the life.
    if (!throwing) {
        if (special)
            guardGauge += taken;
        else if (FeedsDamageGauge())
            damageGauge += taken;
    }

    // Empty life alone does not bring death here: only a finisher from a living player enters the
    // death state. An ordinary hit marks the enemy as beaten and makes it reel, a special kill
    // raises the damage gauge, and a throw changes no state.
    if (life <= 0.0f) {
        const Actor* body = player.Body();
        if (IsPlayer(attacker) && body != nullptr && body->life > 0.0f) {
            if (finishing) {
                OnFlinch();
                ChangeState(kEnemyRoleDeath);
                OnKilled();
            } else if (!throwing) {
                if (special) {
                    if (ShouldFlinch()) {
                        OnFlinch();
                        // Raised before the state change, so a reaction chosen while entering the
                        // damage state already sees the fuller gauge.
                        damageGauge += damageGaugeLimit;
                        ChangeState(kEnemyRoleDamage);
                    }
                } else {
                    OnFlinch();
                    flags2 |= kActor2Beaten;
                    ChangeState(kEnemyRoleDamage);
                }
            }
        }
    } else {
        if (IsKnockedBackByHits())
            StartKnockback(knock, 1.0f, Facing(attackYaw));
        if (!finishing && taken != 0.0f && (IsDamageGaugeFull() || IsGuardGaugeFull())) {
            OnFlinch();
            ChangeState(kEnemyRoleDamage);
            // Emptied only after ChangeState, since SelectDamageMotion picks the stun motions by
            // whether a gauge is full.
            damageGauge = guardGauge = 0.0f;
        }
        // At most one stage is passed per hit. With maxLife 300 the thresholds are about 200 and
        // 100: a hit from 300 down to 50 gives stage 1, and the next damaging hit that leaves some
        // life gives stage 2, after which nothing more happens here.
        if (taken != 0.0f && (lifeStage == 0 || lifeStage == 1)) {
            const float threshold = maxLife * (lifeStage == 0 ? kLifeStageFirst : kLifeStageSecond);
            if (life < threshold) {
                ++lifeStage;
                if (!finishing && !throwing) {
                    OnFlinch();
                    if (special) {
                        // Follows the reset above, so this amount stays in the gauge after the
                        // call.
                        damageGauge += damageGaugeLimit;
                        ChangeState(kEnemyRoleDamage);
                    } else {
                        flags2 |= kActor2Beaten;
                        // An enemy already in the damage state only gains the flag, and the state
                        // is not entered a second time.
                        if (machine.currentIndex != kEnemyRoleDamage)
                            ChangeState(kEnemyRoleDamage);
                    }
                }
            }
        }
    }
    if (IsPlayer(attacker))
        NotifyPlayerOfHit();
    return true;
}

bool EnemyBase::IsUnguardableHit(int32_t directionClass, uint32_t hitFlags)
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (player.IsFinishAttackMotion() || player.IsSpecialKillMotion())
        return true;
    if (const Actor* body = player.Body())
        for (int32_t motion : kUnguardedPlayerMotions)
            if (body->motionId == motion)
                return true;
    return directionClass == 2 || (hitFlags & kHitGuardBreak) != 0 || IsStunned();
}

// Being in the guard state is not enough: a busy motion leaves the enemy open, as does any hit
// IsUnguardableHit names, such as one from behind.
bool EnemyBase::BlocksHit(int32_t directionClass, uint32_t hitFlags)
{
    if (IsUnguardableHit(directionClass, hitFlags))
        return false;
    return machine.currentIndex == kEnemyRoleGuard && !IsBusyMotion();
}

// Evades only from the avoid state or from a reel whose flinch window is spent, and only if the
// player is close and in the first six frames of a busy motion. A true answer arms avoidCooldown,
// so call it only when the evasion will be carried out. distToPlayer is as fresh as the last
// SensePlayer.
bool EnemyBase::ShouldAvoid(int32_t facingClass)
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (facingClass == 2 || IsStunned() || player.IsFinishAttackMotion() || player.IsEquipmentReady() ||
        IsLying(motionId) || machine.currentIndex == kEnemyRoleGuard)
        return false;
    const bool reeling = IsInDamageMotion() && flinchWindow == 0;
    if (!reeling && machine.currentIndex != kEnemyRoleAvoid)
        return false;
    Actor* body = player.Body();
    if (!(distToPlayer < closeRange) || body == nullptr || !body->IsBusyMotion() ||
        !(player.MotionFrame() < kAvoidPlayerFrame) || avoidCooldown != 0)
        return false;
    avoidCooldown = kAvoidCooldown;
    return true;
}

// Logical motions 23 to 31 are the standing reactions; knockdowns (32 to 35), lying (36, 37) and
// stuns (40, 41) are outside the range. MapMotion's -1 is skipped so that it cannot match a
// motionId of -1.
bool EnemyBase::IsInDamageMotion()
{
    for (int32_t logical = 23; logical <= 31; ++logical) {
        const int32_t motion = MapMotion(logical);
        if (motion != -1 && motion == motionId)
            return true;
    }
    return false;
}

// The first matching rule wins, so the order is the priority: finisher, stun, guard break,
// knockdown, heavy, light, then 31 as the fallback. Finishers are counted here, so call it once
// per hit.
int32_t EnemyBase::SelectDamageMotion()
{
    EnemyPlayer& player = GetEnemyPlayer();
    const int32_t direction = lastHitDirection >= 0 && lastHitDirection < 4 ? lastHitDirection : 0;
    const int32_t knockedDown = direction == 2 ? 32 : 33;
    if (player.IsFinishAttackMotion()) {
        // With finisherHitsForKnockdown at 3, two finisher hits give motion 31 and the third
        // knocks the enemy down and restarts the count.
        ++finisherHits;
        if (finisherHits < finisherHitsForKnockdown)
            return MapMotion(31);
        finisherHits = 0;
        // Uses the distance ProbeSurroundings last measured behind the enemy.
        if (probeDistance[kProbeBack] < kWallKnockdownClearance)
            return direction == 2 ? 34 : 35;
        return MapMotion(knockedDown);
    }
    // Keeps the stun motion already playing, so life dropping during the stun does not switch 40
    // to 41.
    if (IsStunned() && (motionId == 40 || motionId == 41))
        return MapMotion(motionId);
    // With maxLife 100, a life of 40 gives motion 40 and a life of 25 gives 41.
    if (IsDamageGaugeFull() || IsGuardGaugeFull())
        return MapMotion(life > kStunLifeShare * maxLife ? 40 : 41);
    if (player.IsSpecialKillMotion() && machine.previousIndex == kEnemyRoleGuard)
        return MapMotion(22);
    if (machine.currentIndex == kEnemyRoleGuard && (lastHitFlags & kHitGuardBreak) != 0)
        return MapMotion(22);
    if ((lastHitFlags & kHitKnockdown) == kHitKnockdown)
        return MapMotion(knockedDown);
    if ((lastHitFlags & (kHitHeavyA | kHitHeavyB)) != 0)
        return MapMotion(kHeavyReactions[direction]);
    if ((lastHitFlags & kHitLight) != 0)
        return MapMotion(kLightReactions[direction]);
    return MapMotion(31);
}

// Heavy bits outrank the light one when a hit carries both; a hit with neither gets motion 22,
// whatever the stance.
int32_t EnemyBase::SelectGuardMotion()
{
    const bool stance = GetEnemyPlayer().StanceFlag() != 0;
    if ((lastHitFlags & (kHitHeavyA | kHitHeavyB)) != 0)
        return MapMotion(stance ? 21 : 18);
    if ((lastHitFlags & kHitLight) != 0)
        return MapMotion(stance ? 20 : 17);
    return MapMotion(22);
}

// The stun time starts only if the stars did; on failure stunTimer keeps its value.
bool EnemyBase::CreateTargetMarker()
{
    if (!Actor::StartDizzyStars())
        return false;
    stunTimer = stunDuration;
    return true;
}

bool EnemyBase::DestroyTargetMarker()
{
    if (!Actor::StopDizzyStars())
        return false;
    stunTimer = 0;
    return true;
}

// The motion is played after ChangeState so that it replaces whatever entering the state may have
// started. The stars and the stun timer end here too.
void EnemyBase::StartStunMotion()
{
    ChangeState(kEnemyRoleDamage);
    PlayMotion(GetStunMotion(), false, 0, true, kEnemyMotionBlend);
    DestroyTargetMarker();
}

bool EnemyBase::StartLyingDown()
{
    PlayMotion(kLyingFirst, true, 0, false, 1.0f);
    downTimer = kDownTime;
    return true;
}

// The lock is open in attack phase 1, before phase 2 in which HitTargets lands blows. The arc is a
// full width, so a value of 1.0 allows 0.5 radians to either side.
bool EnemyBase::CanStartBladeLock()
{
    if (!IsBusyMotion() || !IsAttackPhase(1))
        return false;
    const Actor* body = GetEnemyPlayer().Body();
    return body != nullptr && std::fabs(BearingOffset(position, body->position, rotation.y)) <= GetAttackParam(1) * 0.5f;
}

void EnemyBase::StartBladeLock()
{
    GetEnemyPlayer().StartBladeLock(bladeLockTime, bladeLockStrength);
    ChangeState(kEnemyRoleBladeLock);
}

void EnemyBase::LoseBladeLock()
{
    ChangeState(kEnemyRoleDamage);
    PlayMotion(MapMotion(31), false, 0, true, kEnemyMotionBlend);
}

bool EnemyBase::CanHitActor(Actor* actor)
{
    return actor != nullptr && (actor->kind == kKindPlayer || actor->kind == kKindCommonObject);
}

// Entries read in this code: 0 reach, 1 arc, 2 damage, 3 knock, 4 hit flags. Outside an attack
// motion each reads 0, and a reach of 0 hits nothing.
float EnemyBase::GetAttackParam(int32_t i)
{
    const int32_t attack = GetAttackIndex(motionId);
    return attack >= 0 ? GetTableValue(attack, i) : 0.0f;
}

// The table holds the flag word as a number: 132 is 128 + 4, the knockdown pair. The range test
// also turns NaN into 0 and keeps the float-to-int conversion defined.
uint32_t EnemyBase::GetAttackHitFlags()
{
    const float value = GetAttackParam(4);
    // Table values are small flag words; anything outside an int's range carries no flags.
    return value >= 0.0f && value < 2147483648.0f ? uint32_t(int32_t(value)) : 0u;
}

int32_t EnemyBase::GetAttackPhase()
{
    return model != nullptr ? model->GetFrameInfoChannel(0) : -1;
}

// A phase of -1 counts as below any bound, but a missing model answers false. With bound 2, phases
// -1, 0 and 1 pass.
bool EnemyBase::IsAttackPhaseBelow(int32_t bound)
{
    if (model == nullptr)
        return false;
    const int32_t phase = model->GetFrameInfoChannel(0);
    return phase == -1 || phase < bound;
}

bool EnemyBase::IsAttackPhase(int32_t value)
{
    return model != nullptr && model->GetFrameInfoChannel(0) == value && value != -1;
}

// The player is asked first: while it cannot be hit, HitTargets does not run and common objects
// are spared as well.
bool EnemyBase::UpdateAttack()
{
    Actor* body = GetEnemyPlayer().Body();
    if (body == nullptr || !body->CanBeHit(motionId, QueryK() ? 1 : 0, QueryL()))
        return false;
    return HitTargets();
}

// The result and kEnemyAttackHit speak of the player only; a common object that takes damage
// leaves both unset.
bool EnemyBase::HitTargets()
{
    enemyFlags &= ~kEnemyAttackHit;
    if (GetAttackIndex(motionId) < 0)
        return false;
    const float reach = GetAttackParam(0);
    const float arc = GetAttackParam(1);
    for (Actor* target = ActorList::First(); target != nullptr; target = ActorList::Next(target)) {
        // The phase test also proves that model is not null, which the frame info reads below rely
        // on.
        if (!CanHitActor(target) || !IsAttackPhase(2))
            continue;
        const float dx = target->position.x - position.x, dy = target->position.y - position.y,
                    dz = target->position.z - position.z;
        if (!(std::sqrt(dx * dx + dy * dy + dz * dz) < reach))
            continue;
        if (!target->CanBeHit(motionId, QueryK() ? 1 : 0, QueryL()))
            continue;
        if (!(std::fabs(BearingOffset(position, target->position, rotation.y)) <= arc * 0.5f))
            continue;
        // A stage wall between the two stops the blow even within reach and arc.
        if (TestLineAgainstStageWall(position, target->position, kWallTestHeight, true, nullptr, nullptr))
            continue;
        const int32_t reaction = model->GetFrameInfoChannel(6);
        const int32_t hitType = model->GetFrameInfoChannel(7);
        const bool taken = target->ReceiveDamage(GetAttackParam(2), reaction, hitType, motionId, GetAttackParam(3),
                                                 GetAttackHitFlags(), Facing(rotation.y), false, this);
        if (taken && target->kind == kKindPlayer) {
            enemyFlags |= kEnemyAttackHit;
            OnAttackHitPlayer();
            EnemyPlayer& player = GetEnemyPlayer();
            // The two cuts are independent, so an enemy answering true to both sends both, the
            // tinted one first.
            if (CutsClothingTinted())
                player.ReceiveBladeCut(bladeTip, GetBladeColor(), true);
            if (CutsClothing())
                player.ReceiveBladeCut(bladeTip, 0, false);
        }
    }
    return (enemyFlags & kEnemyAttackHit) != 0;
}

void EnemyBase::NotifyPlayerOfHit()
{
    EnemyPlayer& player = GetEnemyPlayer();
    player.AttackContact(player.IsSpecialKillMotion() ? 2 : 1, this);
}

// kind is 1 for a guarded hit and 0 for one that got through. Without bone effects or a free entry
// the hit is dropped silently.
void EnemyBase::PostHitToBoneEffects(Actor* attacker, int32_t kind)
{
    Model* drawn = GetActiveModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    PendingHit* hit = drawn->boneEffects->NewHitEntry();
    if (hit == nullptr)
        return;
    hit->active = 1;
    hit->flagA = uint8_t(kind);
    hit->flagB = IsBusyMotion() ? 1 : 0;
    hit->flagC = 1;
    hit->attacker = attacker;
}

// The first existing trail decides, then the beam; 0 is returned when there is neither.
uint32_t EnemyBase::GetBladeColor()
{
    for (SwordLaserEffect* blade : bladeTrails)
        if (blade != nullptr)
            return blade->Colour();
    if (beamTask != nullptr)
        return GetModelBeamMaker().Colour(beamTask);
    return 0;
}
