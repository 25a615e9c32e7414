// The shared states that move the enemy about the player and answer its hits: hold, idle, pursuit,
// keeping the distance, side steps, the hit reaction and the evasion, with the standard decision they end
// in and the enemy base's two dice.
#include "game2/enemy/CmStates.h"

#include <cmath>

#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kFacingCone = 0.785398f; // 45 degrees
constexpr int32_t kStunFirst = 40;
constexpr int32_t kStunSecond = 41;
constexpr int32_t kGuardBroken = 22;
constexpr int32_t kCmPlainReaction = 31;
constexpr int32_t kVoiceFar = 8;

bool IsStunMotion(int32_t motion)
{
    return motion == kStunFirst || motion == kStunSecond;
}

} // namespace

// RandBelow(101) draws 0 to 100 and the test includes equality: attackChance 50 passes 51 draws of
// 101, 100 passes them all, and 0 still passes one. No number is drawn while the cooldown runs.
bool EnemyBase::RollAttack()
{
    return attackCooldown == 0 && int32_t(RandBelow(101)) <= attackChance;
}

bool EnemyBase::RollGuard()
{
    // Here the test is strict, so guardChance 0 never guards and 100 still fails on a draw of 100.
    // Beyond closeRange nothing is drawn.
    return distToPlayer <= closeRange && int32_t(RandBelow(101)) < guardChance;
}

// Tests run in order of priority, and each return matters: without it a second switch would follow
// the first. The order also fixes how many random numbers are drawn, so moving a test changes
// later rolls.
void CmStandardDecision(EnemyBase* enemy, uint32_t flags)
{
    if (enemy->RollAttack()) {
        enemy->StartAttack();
        return;
    }
    if ((flags & kDecideNoGuard) == 0 && enemy->RollGuard()) {
        enemy->ChangeState(kEnemyRoleGuard);
        return;
    }
    const float deviation = std::fabs(enemy->distToPlayer - enemy->idealDistance);
    // Requiring pursuitDistance above idealDistance means only an enemy too far away can pass.
    // With ideal 100 and pursuit 300 the deviation on the near side is at most 100, so pursuit
    // starts beyond 400.
    if ((flags & kDecideNoPursuit) == 0 && enemy->pursuitDistance > enemy->idealDistance &&
        deviation > enemy->pursuitDistance) {
        enemy->ChangeState(kEnemyRolePursuit);
        return;
    }
    if ((flags & kDecideIdleAfterPursuit) != 0) {
        enemy->ChangeState(kEnemyRoleIdle);
        return;
    }
    if (deviation <= enemy->distanceTolerance) {
        if ((flags & kDecideIdleNearIdeal) != 0 || RandBelow(2) == 0)
            enemy->ChangeState(kEnemyRoleIdle);
        else
            enemy->ChangeState(kEnemyRoleSideMove);
        return;
    }
    if ((flags & kDecideAvoidWhenClose) != 0)
        enemy->ChangeState(enemy->distToPlayer < enemy->closeRange ? kEnemyRoleAvoid : kEnemyRoleIdle);
    else
        enemy->ChangeState(kEnemyRoleMeasureDistance);
}

int32_t CmChooseSideStep(EnemyBase* enemy)
{
    const float sideA = enemy->probeDistance[kProbeSideA];
    const float sideB = enemy->probeDistance[kProbeSideB];
    bool takeA;
    if (sideA > enemy->closeRange && sideB > enemy->closeRange) {
        // Side A lies a quarter turn above the enemy's yaw and side B a quarter turn below. With
        // yaw 0 and playerYaw 0.5, offA is about 1.07 and offB about 2.07, so A is taken.
        // WrapAngle keeps the difference right where the angle wraps round.
        const float yaw = enemy->rotation.y;
        const float offA = std::fabs(WrapAngle(yaw + kHalfPi - enemy->playerYaw));
        const float offB = std::fabs(WrapAngle(yaw - kHalfPi - enemy->playerYaw));
        takeA = offA < offB;
    } else {
        takeA = !(sideB > sideA);
    }
    return enemy->MapMotion(takeA ? 3 : 4);
}

void CmPlayVoice(EnemyBase* enemy, int32_t event)
{
    const int32_t voice = enemy->GetVoiceSoundId(event);
    if (voice != -1)
        enemy->PlaySound3D(voice);
}

CmDebug* CmDebug::Instance()
{
    static CmDebug state;
    return &state;
}

// Motion 0 is used unmapped and loops. No check in this state leaves it, so only a switch from
// outside does.
void CmDebug::Enter(EnemyBase* enemy)
{
    enemy->PlayMotion(0, true, 0, true, kEnemyMotionBlend);
}

CmIdle* CmIdle::Instance()
{
    static CmIdle state;
    return &state;
}

void CmIdle::Enter(EnemyBase* enemy)
{
    enemy->PlayMotion(enemy->MapMotion(0), true, 0, false, kEnemyMotionBlend);
    enemy->stateTimer = duration;
    if (enemy->distToPlayer > enemy->pursuitDistance)
        CmPlayVoice(enemy, kVoiceFar);
}

void CmIdle::Execute(EnemyBase* enemy)
{
    enemy->TurnTowardPlayer(enemy->defaultTurnRate);
    CheckTransition(enemy);
}

void CmIdle::CheckTransition(EnemyBase* enemy)
{
    // A ready enemy within reach attacks without a roll and without waiting for the 2 seconds of
    // idling to pass.
    if (enemy->distToPlayer < enemy->closeRange && enemy->attackCooldown == 0) {
        enemy->StartAttack();
        return;
    }
    if (enemy->stateTimer > 0)
        return;
    CmStandardDecision(enemy, kDecideFull);
}

CmPursuit* CmPursuit::Instance()
{
    static CmPursuit state;
    return &state;
}

void CmPursuit::Enter(EnemyBase* enemy)
{
    enemy->PlayMotion(enemy->MapMotion(6), true, 0, false, kEnemyMotionBlend);
    enemy->stateTimer = duration;
}

void CmPursuit::Execute(EnemyBase* enemy)
{
    enemy->goal = enemy->playerReference;
    enemy->TurnAlongPath(enemy->defaultTurnRate);
    CheckTransition(enemy);
}

void CmPursuit::CheckTransition(EnemyBase* enemy)
{
    if (enemy->distToPlayer < enemy->closeRange && enemy->attackCooldown == 0) {
        enemy->StartAttack();
        return;
    }
    if (enemy->stateTimer > 0)
        return;
    // Once the 6 seconds are up, pursuit is barred so that the enemy does not simply start the
    // same chase again.
    CmStandardDecision(enemy, kDecideNoPursuit);
}

CmMeasureDist* CmMeasureDist::Instance()
{
    static CmMeasureDist state;
    return &state;
}

namespace {

// With a wall close behind: attack, guard, or idle or side steps by the coin.
void DecideAgainstWall(EnemyBase* enemy)
{
    // Keeping the distance is not among the choices, since it would send the enemy back to the
    // wall check that brought it here.
    if (enemy->RollAttack())
        enemy->StartAttack();
    else if (enemy->RollGuard())
        enemy->ChangeState(kEnemyRoleGuard);
    else
        enemy->ChangeState(RandBelow(2) == 0 ? kEnemyRoleIdle : kEnemyRoleSideMove);
}

} // namespace

void CmMeasureDist::Enter(EnemyBase* enemy)
{
    const bool near = enemy->distToPlayer < enemy->idealDistance;
    if (near && enemy->probeDistance[kProbeBack] < enemy->closeRange) {
        DecideAgainstWall(enemy);
        return;
    }
    enemy->PlayMotion(enemy->MapMotion(near ? 5 : 2), true, 0, true, kEnemyMotionBlend);
    enemy->stateTimer = duration;
}

void CmMeasureDist::Execute(EnemyBase* enemy)
{
    enemy->TurnTowardPlayer(enemy->defaultTurnRate);
    CheckTransition(enemy);
}

void CmMeasureDist::CheckTransition(EnemyBase* enemy)
{
    if (enemy->probeDistance[kProbeBack] < enemy->closeRange) {
        DecideAgainstWall(enemy);
        return;
    }
    const float deviation = std::fabs(enemy->distToPlayer - enemy->idealDistance);
    // All three must hold to go on. With ideal 100, tolerance 20 and closeRange 50 the enemy goes
    // on at 130 or 70, and stops at 110, where the deviation is 10, or at 45.
    if (enemy->stateTimer > 0 && deviation > enemy->distanceTolerance && enemy->distToPlayer > enemy->closeRange)
        return;
    CmStandardDecision(enemy, kDecideAvoidWhenClose);
}

CmSideMove* CmSideMove::Instance()
{
    static CmSideMove state;
    return &state;
}

void CmSideMove::Enter(EnemyBase* enemy)
{
    const float sideA = enemy->probeDistance[kProbeSideA];
    const float sideB = enemy->probeDistance[kProbeSideB];
    if (sideA < enemy->closeRange && sideB < enemy->closeRange) {
        CmStandardDecision(enemy, kDecideIdleNearIdeal);
        return;
    }
    if (enemy->facingOffset < kFacingCone) {
        // Idle is forced here because the plain decision could choose side steps again, the very
        // state being refused.
        CmStandardDecision(enemy, kDecideIdleAfterPursuit);
        return;
    }
    enemy->PlayMotion(CmChooseSideStep(enemy), true, 0, true, kEnemyMotionBlend);
    enemy->stateTimer = duration;
    if (enemy->distToPlayer > enemy->pursuitDistance)
        CmPlayVoice(enemy, kVoiceFar);
}

void CmSideMove::Execute(EnemyBase* enemy)
{
    enemy->TurnTowardPlayer(enemy->defaultTurnRate);
    CheckTransition(enemy);
}

void CmSideMove::CheckTransition(EnemyBase* enemy)
{
    if (enemy->stateTimer > 0 && enemy->distToPlayer > enemy->closeRange)
        return;
    CmStandardDecision(enemy, kDecideIdleNearIdeal);
}

CmDamage* CmDamage::Instance()
{
    static CmDamage state;
    return &state;
}

void CmDamage::Enter(EnemyBase* enemy)
{
    const int32_t motion = enemy->SelectDamageMotion();
    bool loop = false;
    if (IsStunMotion(motion)) {
        // A further hit during a stun comes through here again; the check keeps it from making a
        // second marker.
        if (!enemy->IsStunned())
            enemy->CreateTargetMarker();
        loop = true;
    }
    if (motion == kCmPlainReaction && enemy->IsStunned())
        enemy->DestroyTargetMarker();
    if (motion == kGuardBroken)
        GetEnemyPlayer().AttackContact(4, enemy);
    if (enemy->lastHitDirection != 2 || motion == enemy->MapMotion(kCmPlainReaction))
        enemy->TurnToYaw(enemy->yawToAttacker, 1.0f);
    enemy->PlayMotion(motion, loop, 0, true, kEnemyMotionBlend);
    // A down time left from an earlier fall would keep ReactionOver false after this motion has
    // ended.
    enemy->downTimer = 0;
}

void CmDamage::Execute(EnemyBase* enemy)
{
    const int32_t motion = enemy->motionId;
    const bool ended = !enemy->IsMotionPlaying();
    const int32_t stun = enemy->GetStunMotion();
    // A value of -1 means there is no such motion. The return skips CheckTransition, so an enemy
    // in this motion leaves it through StartLyingDown, which waits until the player's throw motion
    // is over.
    if (stun != -1 && motion == stun) {
        if (ended && !GetEnemyPlayer().IsThrowMotion())
            enemy->StartLyingDown();
        return;
    }
    switch (motion) {
    case 32:
    case 35:
    case 33:
    case 34:
        // Motion 32 leads to the loop 37 for 12000 units, or 2 seconds, then to 39; motion 33
        // leads through 36 to 38. Setting downTimer in the same call keeps CheckTransition below
        // from ending the reaction.
        if (ended) {
            enemy->PlayMotion(motion == 32 || motion == 35 ? 37 : 36, true, 0, true, kEnemyMotionBlend);
            enemy->downTimer = downTime;
        }
        break;
    case 36:
    case 37:
        if (enemy->downTimer == 0)
            enemy->PlayMotion(motion == 36 ? 38 : 39, false, 0, true, kEnemyMotionBlend);
        break;
    default:
        break;
    }
    CheckTransition(enemy);
}

void CmDamage::Exit(EnemyBase* enemy)
{
    enemy->flinchWindow = 0;
}

bool CmDamage::ReactionOver(EnemyBase* enemy)
{
    // The stun motion loops, so its end is told by stunTimer and not by the motion.
    if (IsStunMotion(enemy->motionId) && enemy->stunTimer == 0)
        return true;
    return !enemy->IsMotionPlaying() && enemy->downTimer == 0;
}

void CmDamage::CheckTransition(EnemyBase* enemy)
{
    if (!ReactionOver(enemy))
        return;
    // Cleared before the decision so that the next state starts without the push of this hit.
    enemy->ResetKnockback();
    CmStandardDecision(enemy, kDecideFull);
}

CmAvoid* CmAvoid::Instance()
{
    static CmAvoid state;
    return &state;
}

void CmAvoid::Enter(EnemyBase* enemy)
{
    enemy->TurnTowardPlayer(1.0f);
    enemy->PlayMotion(enemy->SelectAvoidMotion(), false, 0, true, kEnemyMotionBlend);
}

void CmAvoid::Execute(EnemyBase* enemy)
{
    enemy->TurnTowardPlayer(enemy->defaultTurnRate);
    // This has to come before CheckTransition: once motion 10 has begun, a motion is playing again
    // and the evasion goes on, whereas the end of 9 would otherwise finish it.
    if (enemy->motionId == 9 && enemy->GetMotion(10) != nullptr && !enemy->IsMotionPlaying())
        enemy->PlayMotion(10, false, 0, true, kEnemyMotionBlend);
    CheckTransition(enemy);
}

void CmAvoid::CheckTransition(EnemyBase* enemy)
{
    if (enemy->IsMotionPlaying())
        return;
    CmStandardDecision(enemy, kDecideFull);
}
