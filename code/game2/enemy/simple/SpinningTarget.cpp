/*
 * Runs a breakable target whose X rotation shows the hits it takes. ReceiveDamage adds an angle in
 * proportion to the damage and Think makes that angle swing and fade. When life reaches zero the
 * target is marked broken, after which CanBeHit refuses further hits, and the boss, if present, is
 * told through perchLost.
 */
#include "game2/enemy/simple/SpinningTarget.h"

#include "game2/actor/ActorList.h"
#include "game2/boss/GSRBoss.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/model/GameUtility.h"

namespace {

// Radians per point of damage: 3 damage turn the target by 4 degrees.
constexpr float kSpinPerDamage = 4.0f / 3.0f * kRadiansPerDegree;

// The player's grabs and throws (its motions 85 to 92) never hurt these objects.
bool PlayerHoldsOrThrowsForTarget()
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (player.IsGrabMotion())
        return true;
    const Actor* body = player.Body();
    return body != nullptr && body->motionId >= 85 && body->motionId <= 92;
}

} // namespace

bool SpinningTarget::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    flags &= ~kActorLockable;
    life = maxLife = kLife;
    bodyRadius = 10.0f;
    broken = locked = 0;
    damageTotal = 0.0f;
    SetImmovable(true);
    flags |= kActorSolid | kActorNoGroundSnap;
    SetBattleIconMode(true);
    return loaded;
}

bool SpinningTarget::Think()
{
    // The negative factor flips the angle to the other side while shrinking it: 40 degrees become
    // about -35.8, then 32, so two thinks leave 80 percent.
    SetRotation(rotation.x * kSwingDecay, rotation.y, rotation.z);
    aimPoint = AimPointAbovePlayer(*this);
    return CommonCharacter::Think();
}

bool SpinningTarget::CanBeHit(int32_t attackId, int32_t sameHitCheck, bool)
{
    if (broken != 0 || locked != 0)
        return false;
    return !RefusesRepeatHit(*this, attackId, sameHitCheck);
}

bool SpinningTarget::ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                                   float knock, uint32_t kindBits, const Vec3& direction, bool charged,
                                   Actor* attacker)
{
    // Counted before the grab check, so the total also includes hits that take no life.
    damageTotal += damage;
    if (PlayerHoldsOrThrowsForTarget())
        return false;
    // The cast gives null when there is no such actor or it is of another class, hence the check
    // before perchLost is set.
    auto* boss = dynamic_cast<GSRBoss*>(ActorList::FindFirstOfKind(kBossKind));
    RecordHit(*this, damage, kindBits, attackerMotion);
    if (life > 0.0f) {
        life -= damage;
        SetRotation(rotation.x + damage * kSpinPerDamage, rotation.y, rotation.z);
        LoseLife(*this, 0.0f);
        ReceiveHit(0.0f, reactionMotion, guardType, attackerMotion, knock, kindBits, direction, charged, attacker, 0.0f);
    }
    // Tested again after the subtraction, so the breaking hit passes through both blocks: 70 life
    // and 80 damage leave -10, and ReceiveHit runs first with 0 damage and then with the full 80.
    if (life <= 0.0f) {
        ReceiveHit(damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction, charged, attacker, 0.0f);
        MarkBroken(*this, broken);
        if (boss != nullptr)
            boss->perchLost = 1;
    }
    return true;
}
