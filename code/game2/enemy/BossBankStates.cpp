/*
 * Supplies the shared state objects and the behaviour behind some of them. One pursuit runs
 * through a chain of three motions, and the distance-keeping state picks a walk from how far the
 * player is. Each holds its decision back until its motion or timers have run out, then its
 * CheckTransition either starts an attack or switches the boss to a role by number.
 */
#include "game2/enemy/BossBankStates.h"

#include "game2/enemy/BossBase.h"
#include "platform/crt/CrtRand.h"

void BossAtkState::CheckTransition(EnemyBase* enemy)
{
    if (BossBase* boss = AsBossBase(enemy))
        BossBase::AttackStateCheck(boss);
}

GSRPursuitState* GSRPursuitState::Instance()
{
    // Built on the first call and the same object from then on, as in the other Instance functions
    // here, so whatever it stores is common to all its users.
    static GSRPursuitState state;
    return &state;
}

GSRDamageState* GSRDamageState::Instance()
{
    static GSRDamageState state;
    return &state;
}

GSRAvoidState* GSRAvoidState::Instance()
{
    static GSRAvoidState state;
    return &state;
}

GsrGetRunAwayPointState* GsrGetRunAwayPointState::Instance()
{
    static GsrGetRunAwayPointState state;
    return &state;
}

MOEPursuitState* MOEPursuitState::Instance()
{
    static MOEPursuitState state;
    return &state;
}

MOEMeasureDistState* MOEMeasureDistState::Instance()
{
    static MOEMeasureDistState state;
    return &state;
}

void MOEPursuitState::Enter(EnemyBase* owner)
{
    if (BossBase* boss = AsBossBase(owner))
        boss->settleTimer = BossBase::kSettleTime;
    owner->PlayMotion(43, false, 0, true, 0.2f);
}

void MOEPursuitState::Execute(EnemyBase* owner)
{
    BossBase* boss = AsBossBase(owner);
    if (boss == nullptr)
        return;
    // Sampled before the switches below, so it tells of the motion playing on entry, not of one
    // started in this call.
    const bool ended = !boss->IsMotionPlaying();
    // Motion 43 plays out, 44 holds until the player is nearer than range 3, and the end of 45
    // brings the decision. The else keeps a boss that is already close from skipping 44.
    if (boss->motionId == 43 && ended)
        boss->PlayMotion(44, true, 0, true, 0.2f);
    else if (boss->motionId == 44 && boss->distToPlayer < boss->GetBossRange(3))
        boss->PlayMotion(45, false, 0, true, 0.2f);
    boss->goal = boss->playerPosition;
    boss->TurnAlongPath(boss->defaultTurnRate);
    if (boss->motionId == 45 && ended)
        CheckTransition(owner);
}

void MOEPursuitState::CheckTransition(EnemyBase* owner)
{
    BossBase* boss = AsBossBase(owner);
    if (boss == nullptr)
        return;
    if (boss->attackCounter < 0 && boss->TryStartAttack())
        return;
    if (boss->IsAggressive()) {
        // Tried here whatever attackCounter says; a refusal ends in idle.
        if (!boss->TryStartAttack())
            boss->ChangeState(kEnemyRoleIdle);
        return;
    }
    // The evasion's Enter runs, and the idle follows in the same call.
    boss->ChangeState(kEnemyRoleAvoid);
    boss->ChangeState(kEnemyRoleIdle);
}

void MOEMeasureDistState::Enter(EnemyBase* owner)
{
    if (BossBase* boss = AsBossBase(owner))
        boss->settleTimer = BossBase::kSettleTime;
    owner->stateTimer = duration;
    // Stays the mode until moodCountdown falls below zero, when distance first gets a say.
    mode = kApproach;
}

void MOEMeasureDistState::Execute(EnemyBase* owner)
{
    BossBase* boss = AsBossBase(owner);
    if (boss == nullptr)
        return;
    boss->TurnTowardPlayer(boss->defaultTurnRate);
    const float d = boss->distToPlayer;
    // With ranges 1 and 2 at 50 and 100, a distance of 40 holds, 120 approaches and 70 walks idly;
    // the limits themselves count as idle walk.
    if (boss->moodCountdown < 0)
        mode = d < boss->GetBossRange(1) ? kHold : d > boss->GetBossRange(2) ? kApproach : kIdleWalk;
    if (mode != kHold) {
        float speed = 1.0f;
        int32_t motion = boss->MapMotion(0);
        if (mode == kApproach) {
            motion = boss->MapMotion(2);
            const float span = boss->GetBossRange(5) - boss->GetBossRange(2);
            // Speed grows from 0.1 at range 2 to 1.2 at range 5 and beyond, with 0.65 halfway.
            // Ranges that leave no span skip the division and give 1.2.
            float t = span > 0.0f ? (d - boss->GetBossRange(2)) / span : 1.0f;
            t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
            speed = 0.1f + 1.1f * t;
            if (speed < 0.06f)
                speed = 0.0f;
        }
        // With no motion mapped, the current one keeps playing at its present speed.
        if (motion != -1) {
            boss->PlayMotion(motion, true, 0, false, 0.2f);
            boss->SetMotionSpeed(speed);
        }
    }
    if (boss->settleTimer < 0 && boss->moodCountdown < 0)
        CheckTransition(owner);
}

void MOEMeasureDistState::Exit(EnemyBase* owner)
{
    // An approach can leave the speed anywhere up to 1.2, which would carry over into the next
    // state's motion.
    owner->SetMotionSpeed(1.0f);
}

void MOEMeasureDistState::CheckTransition(EnemyBase* owner)
{
    BossBase* boss = AsBossBase(owner);
    if (boss == nullptr)
        return;
    if (boss->attackCounter < 0 && boss->TryStartAttack())
        return;
    const float d = boss->distToPlayer;
    const bool aggressive = boss->IsAggressive();
    if (aggressive) {
        if (d < boss->GetBossRange(1)) {
            if (CrtRand() % 2 == 0) {
                boss->ChangeState(kEnemyRoleAvoid);
                return;
            }
            // A refused attack does not return; it falls through to the distance tests at the end.
            if (boss->TryStartAttack())
                return;
        } else {
            boss->ChangeState(d < boss->GetBossRange(5) ? kEnemyRoleAvoid : kEnemyRolePursuit);
            return;
        }
    } else if (d < boss->GetBossRange(0) || (d >= boss->GetBossRange(1) && d < boss->GetBossRange(3))) {
        boss->ChangeState(CrtRand() % 3 == 0 ? kEnemyRoleGuard : kEnemyRoleAvoid);
        return;
    } else if (d < boss->GetBossRange(1)) {
        boss->ChangeState(kEnemyRoleAvoid);
        return;
    }
    // A calm boss gets here only at or beyond both range 1 and range 3. With ranges 4, 5 and 7 at
    // 100, 200 and 400, it avoids at 150, moves sideways at 300 and pursues at 500; at 100 or less
    // nothing matches and the state goes on.
    if (d > boss->GetBossRange(7))
        boss->ChangeState(kEnemyRolePursuit);
    else if (d > boss->GetBossRange(4) && d < boss->GetBossRange(5))
        boss->ChangeState(kEnemyRoleAvoid);
    else if (d > boss->GetBossRange(4) && !aggressive)
        boss->ChangeState(kEnemyRoleSideMove);
}
