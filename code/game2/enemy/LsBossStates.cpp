// The bosses' shared states and the distance-measuring walk of the boss base.
#include "game2/enemy/LsBossStates.h"

#include <cmath>

#include "game2/enemy/BossBase.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kFacingCone = 0.785398f; // 45 degrees
constexpr float kStillSpeed = 0.06f;
// Hundredths of a frame into a reaction after which an aggressive boss may counter a combo.
constexpr int32_t kCounterFrame = 3000;
constexpr int32_t kCounterCombo = 2;
constexpr int32_t kStreakLimit = 3;
constexpr int32_t kVoiceFar = 8;

// The shared boss states live only in boss-base banks; anything else is left alone.
BossBase* Boss(EnemyBase* enemy)
{
    // The cast gives null for an enemy that is not a boss, so handlers test the result before they
    // touch boss fields.
    return dynamic_cast<BossBase*>(enemy);
}

float Range(BossBase* boss, int32_t n)
{
    return boss->GetBossRange(n);
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

// The player carries its stun effect.
bool PlayerStunned()
{
    const Actor* body = GetEnemyPlayer().Body();
    return body != nullptr && body->HasDizzyStars();
}

// Tries an attack; when none starts, a back step next and the evasion.
void AttackOrBackStep(BossBase* boss)
{
    if (boss->TryStartAttack())
        return;
    // Set before the state change so that the request is in place when the avoid state is entered.
    boss->forcedAvoidKind = 1;
    boss->ChangeState(kEnemyRoleAvoid);
}

// Pursuit beyond range 5, side steps beyond range 3, else idle.
void MoveByDistance(BossBase* boss)
{
    // Both comparisons are strict: a boss exactly at range 5 side-steps if that lies beyond range
    // 3, and one exactly at range 3 idles.
    const float d = boss->distToPlayer;
    if (d > Range(boss, 5))
        boss->ChangeState(kEnemyRolePursuit);
    else if (d > Range(boss, 3))
        boss->ChangeState(kEnemyRoleSideMove);
    else
        boss->ChangeState(kEnemyRoleIdle);
}

} // namespace

LsBossIdleState* LsBossIdleState::Instance()
{
    // One object is shared by the bosses that use this state, so anything that differs between
    // them has to be kept on the boss, as stateTimer and guardFrames are.
    static LsBossIdleState state;
    return &state;
}

void LsBossIdleState::CheckTransition(EnemyBase* enemy)
{
    // Idle decides nothing itself. States that fall back to it reach the distance walk at its next
    // check, and the next action is chosen there.
    enemy->ChangeState(kEnemyRoleMeasureDistance);
}

LsBossPursuitState* LsBossPursuitState::Instance()
{
    static LsBossPursuitState state;
    return &state;
}

void LsBossPursuitState::Enter(EnemyBase* enemy)
{
    // MapMotion answers -1 when there is no motion for the role, and pursuit then gives way to
    // idle.
    const int32_t motion = enemy->MapMotion(6);
    if (motion == -1)
        enemy->ChangeState(kEnemyRoleIdle);
    else
        enemy->PlayMotion(motion, true, 0, true, kEnemyMotionBlend);
}

void LsBossPursuitState::Execute(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    // The goal is renewed on each run so that the path follows a moving player; turning goes on
    // even while the boss is not settled and no transition is checked.
    boss->goal = boss->playerReference;
    boss->TurnAlongPath(boss->defaultTurnRate);
    if (boss->IsSettled())
        CheckTransition(boss);
}

void LsBossPursuitState::CheckTransition(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    const float d = boss->distToPlayer;
    // TryStartAttack stands last in the condition because it acts when it succeeds, so the counter
    // and range must have passed first.
    if (boss->attackCounter < 0 && d < Range(boss, 1) && boss->TryStartAttack())
        return;
    if (PlayerStunned() && d < Range(boss, 1) && boss->TryStartAttack())
        return;
    // A boss that is not aggressive breaks off into side steps inside range 3 and otherwise keeps
    // pursuing, while an aggressive one runs on until it is inside range 1.
    if (!boss->IsAggressive()) {
        if (d < Range(boss, 3))
            boss->ChangeState(kEnemyRoleSideMove);
        return;
    }
    if (d >= Range(boss, 1))
        return;
    AttackOrBackStep(boss);
}

LsBossMeasureDistState* LsBossMeasureDistState::Instance()
{
    static LsBossMeasureDistState state;
    return &state;
}

void LsBossMeasureDistState::Enter(EnemyBase* enemy)
{
    enemy->stateTimer = kWalkTime;
}

void LsBossMeasureDistState::Execute(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    BossBase::MeasureDistanceStep(this, boss);
    if (boss->IsSettled())
        CheckTransition(boss);
}

void LsBossMeasureDistState::Exit(EnemyBase* enemy)
{
    // The walk scales the motion speed by distance; without this reset the scaled speed would
    // still be set when the next state begins.
    enemy->SetMotionSpeed(1.0f);
}

// Backs off inside range 1, approaches beyond range 2 and stands in between. With ranges 1, 2 and
// 5 at 3, 4 and 10, a distance of 2 backs off at 2.0 - 1.8 * 0.5 = 1.1, and a distance of 7
// approaches at 0.1 + 1.1 * 0.5 = 0.65. The back-off is faster the nearer the player is, the
// approach faster the further away, up to 1.2.
void BossBase::MeasureDistanceStep(BossState*, BossBase* boss)
{
    boss->TurnTowardPlayer(boss->defaultTurnRate);
    const float d = boss->distToPlayer;
    const float r2 = Range(boss, 2);
    int32_t motion;
    float speed = boss->motionSpeed;
    bool computed = true;
    if (d < Range(boss, 1)) {
        motion = boss->MapMotion(5);
        speed = 2.0f - 1.8f * Clamp01(d / r2);
    } else if (d > r2) {
        motion = boss->MapMotion(2);
        speed = 0.1f + 1.1f * Clamp01((d - r2) / (Range(boss, 5) - r2));
    } else {
        // Standing keeps the speed of the last back-off or approach.
        motion = boss->MapMotion(0);
        computed = false;
    }
    if (computed && speed < kStillSpeed)
        speed = 0.0f;
    // A missing motion leaves the current one running, but the new speed is applied to it all the
    // same.
    if (motion != -1)
        boss->PlayMotion(motion, true, 0, false, kEnemyMotionBlend);
    boss->SetMotionSpeed(speed);
}

void LsBossMeasureDistState::CheckTransition(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    if (boss->attackCounter < 0 && boss->TryStartAttack())
        return;
    // Until moodCountdown is negative the boss keeps measuring its distance; only the attack above
    // can end the walk sooner.
    if (boss->moodCountdown >= 0)
        return;
    const float d = boss->distToPlayer;
    if (boss->IsAggressive()) {
        if (d < Range(boss, 1)) {
            // An even draw evades and an odd one tries an attack. If no attack starts, the boss
            // stays in this state and draws again at the next check.
            if (CrtRand() % 2 == 0)
                boss->ChangeState(kEnemyRoleAvoid);
            else
                boss->TryStartAttack();
        } else if (d < Range(boss, 5)) {
            boss->ChangeState(kEnemyRoleSideMove);
        } else {
            boss->ChangeState(kEnemyRolePursuit);
        }
        return;
    }
    // Inside range 0 one draw in three guards and the rest evade; from range 0 up to range 1 it
    // evades without a draw; further out one in three guards and the rest side-step.
    if (d < Range(boss, 0))
        boss->ChangeState(CrtRand() % 3 == 0 ? kEnemyRoleGuard : kEnemyRoleAvoid);
    else if (d < Range(boss, 1))
        boss->ChangeState(kEnemyRoleAvoid);
    else
        boss->ChangeState(CrtRand() % 3 == 0 ? kEnemyRoleGuard : kEnemyRoleSideMove);
}

LsBossSideMoveState* LsBossSideMoveState::Instance()
{
    static LsBossSideMoveState state;
    return &state;
}

void LsBossSideMoveState::Enter(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    const float d = boss->distToPlayer;
    bool attack = false;
    // Both side probes are short, so an attack, a guard or a change of distance is considered
    // first. When the rolls fail between ranges 2 and 5, the code goes on to the facing test
    // below.
    if (boss->probeDistance[kProbeSideA] < boss->closeRange && boss->probeDistance[kProbeSideB] < boss->closeRange) {
        if (boss->RollAttack()) {
            attack = true;
        } else if (boss->RollGuard()) {
            boss->ChangeState(kEnemyRoleGuard);
            // Returning at once keeps the side step's motion and timer from being applied over the
            // state just chosen.
            return;
        } else if (d > Range(boss, 5)) {
            boss->ChangeState(kEnemyRolePursuit);
            return;
        } else if (d < Range(boss, 2)) {
            boss->ChangeState(kEnemyRoleIdle);
            return;
        }
    }
    // A won attack roll skips the facing test. If the attack then fails to start, the boss evades
    // with a back step and does not side-step.
    if (attack || boss->facingOffset < kFacingCone) {
        AttackOrBackStep(boss);
        return;
    }
    boss->PlayMotion(CmChooseSideStep(boss), true, 0, true, kEnemyMotionBlend);
    boss->stateTimer = duration;
    if (d > boss->pursuitDistance)
        CmPlayVoice(boss, kVoiceFar);
}

void LsBossSideMoveState::Execute(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    boss->TurnTowardPlayer(boss->defaultTurnRate);
    if (boss->IsSettled())
        CheckTransition(boss);
}

void LsBossSideMoveState::CheckTransition(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    const float d = boss->distToPlayer;
    if (boss->attackCounter < 0) {
        if (d > Range(boss, 1)) {
            boss->ChangeState(kEnemyRolePursuit);
            return;
        }
        if (boss->TryStartAttack())
            return;
    }
    // The step is held while its timer runs, unless the player comes within closeRange, which lets
    // the boss decide early.
    if (boss->stateTimer > 0 && d > boss->closeRange)
        return;
    if (boss->RollAttack()) {
        // The result is not used: when no attack starts, the boss stays in the side step until a
        // later check.
        boss->TryStartAttack();
        return;
    }
    if (boss->RollGuard()) {
        boss->ChangeState(kEnemyRoleGuard);
        return;
    }
    // Only being too far away can lead to pursuit, because on the near side the deviation cannot
    // exceed idealDistance, which the first test requires to be the smaller value. With an ideal
    // of 3 and a pursuit distance of 5, a distance of 0 deviates by 3 and idles, while 9 deviates
    // by 6 and pursues.
    const float deviation = std::fabs(d - boss->idealDistance);
    if (boss->pursuitDistance > boss->idealDistance && deviation > boss->pursuitDistance)
        boss->ChangeState(kEnemyRolePursuit);
    else
        boss->ChangeState(kEnemyRoleIdle);
}

LsBossDamageState* LsBossDamageState::Instance()
{
    static LsBossDamageState state;
    return &state;
}

void LsBossDamageState::CheckTransition(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    // The counter is tried while the reaction may still be running, from frame 30 on (3000
    // hundredths), so it does not wait for ReactionOver.
    if (boss->motionFrame >= kCounterFrame && !boss->IsStunned() && boss->IsAggressive() &&
        GetEnemyPlayer().ComboCount() >= kCounterCombo)
        boss->TryCounterAttack();
    if (!ReactionOver(boss))
        return;
    // The knockback is cleared before the next state is chosen, so what is left of the push does
    // not carry over into it.
    boss->ResetKnockback();
    if (boss->IsAggressive()) {
        if (boss->TryStartAttack())
            return;
        MoveByDistance(boss);
        return;
    }
    if (RandBelow(2) == 0) {
        boss->ChangeState(kEnemyRoleAvoid);
    } else {
        // Marks the guard as following a hit reaction; the guard state's Enter reads the mark to
        // skip reporting a contact and then clears it.
        boss->counterGuard = 1;
        boss->ChangeState(kEnemyRoleGuard);
    }
}

LsBossAvoidState* LsBossAvoidState::Instance()
{
    static LsBossAvoidState state;
    return &state;
}

void LsBossAvoidState::Enter(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    const int32_t motion = BossBase::SelectBossAvoidMotion(boss);
    if (motion == -1) {
        if (boss->IsAggressive())
            boss->ChangeState(kEnemyRoleSideMove);
        else
            boss->ChangeState(CrtRand() % 2 == 0 ? kEnemyRoleGuard : kEnemyRoleMeasureDistance);
        return;
    }
    // Counts evasions in a row: entering from another state starts at 1, entering from avoid adds
    // one. The third ends in idle, after which the count starts over.
    boss->avoidStreak = boss->machine.previousIndex == kEnemyRoleAvoid ? boss->avoidStreak + 1 : 1;
    boss->TurnTowardPlayer(1.0f);
    // Motion 9 is the back step and gets its travel from a knockback directed against forward. The
    // boss is turned to the player first, so the push is set up after that turn.
    if (motion == boss->MapMotion(9)) {
        const Vec3 back{-boss->forward.x, -boss->forward.y, -boss->forward.z};
        boss->StartKnockback(boss->GetEvadePower(), 1.0f, back);
    }
    boss->PlayMotion(motion, false, 0, true, kEnemyMotionBlend);
}

void LsBossAvoidState::CheckTransition(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr || boss->IsMotionPlaying())
        return;
    // Tested before the choices below, since several of them lead back to avoid and could
    // otherwise chain evasions without end.
    if (boss->avoidStreak >= kStreakLimit) {
        boss->ChangeState(kEnemyRoleIdle);
        return;
    }
    const float d = boss->distToPlayer;
    if (d < Range(boss, 3) && GetEnemyPlayer().IsAttackHitWindow() && boss->TryStartAttack())
        return;
    const int32_t motion = boss->motionId;
    const bool aggressive = boss->IsAggressive();
    // The test against -1 is needed because MapMotion also answers -1 for a missing motion, and
    // two missing values would compare as equal.
    if (motion != -1 && (motion == boss->MapMotion(7) || motion == boss->MapMotion(8))) {
        if (!aggressive) {
            boss->ChangeState(kEnemyRoleAvoid);
        } else if (d < Range(boss, 3)) {
            // A side step that cannot be followed by an attack sets a back step next.
            AttackOrBackStep(boss);
        } else {
            boss->ChangeState(kEnemyRolePursuit);
        }
        return;
    }
    if (motion != -1 && motion == boss->MapMotion(9)) {
        if (aggressive) {
            if (d >= Range(boss, 4)) {
                boss->ChangeState(kEnemyRolePursuit);
            } else if (!boss->TryStartAttack()) {
                // Asks for kind 0, where AttackOrBackStep asks for 1, so a back step is not
                // followed by a request for another one.
                boss->forcedAvoidKind = 0;
                boss->ChangeState(kEnemyRoleAvoid);
            }
        } else if (d < Range(boss, 4)) {
            boss->ChangeState(kEnemyRoleGuard);
        } else {
            boss->ChangeState(RandBelow(2) == 0 ? kEnemyRoleIdle : kEnemyRoleSideMove);
        }
        return;
    }
    boss->ChangeState(kEnemyRoleIdle);
}

LsBossGuardState* LsBossGuardState::Instance()
{
    static LsBossGuardState state;
    return &state;
}

void LsBossGuardState::Enter(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    boss->guardFrames = 0;
    // Checks only that a guard motion is to be had; it is selected again below when it is played.
    if (boss->SelectGuardMotion() == -1) {
        boss->ChangeState(boss->IsAggressive() ? kEnemyRoleSideMove : kEnemyRoleMeasureDistance);
        return;
    }
    const int32_t previous = boss->machine.previousIndex;
    // Guards in a row are counted as evasions are: 1 when coming from another state, one more when
    // guard follows guard.
    boss->consecutiveGuards = previous == kEnemyRoleGuard ? boss->consecutiveGuards + 1 : 1;
    int32_t limit;
    // The limit is 4 on difficulty 0, 1 to 3 on difficulty 2 and 2 to 4 otherwise. The guard that
    // reaches it becomes an evasion, so a limit of 4 allows three in a row, and a limit of 1 turns
    // even the first one away.
    switch (BossBase::Difficulty()) {
    case 0:
        CrtRand(); // drawn and not used, so later draws stay in step
        limit = 4;
        break;
    case 2:
        limit = CrtRand() % 3 + 1;
        break;
    default:
        limit = CrtRand() % 3 + 2;
        break;
    }
    if (boss->consecutiveGuards >= limit) {
        boss->ChangeState(kEnemyRoleAvoid);
        boss->counterGuard = 0;
        return;
    }
    if (previous == kEnemyRoleGuard || previous == kEnemyRoleDamage) {
        // A guarded hit, or a guard chosen after a hit reaction; the latter is not reported.
        if (boss->counterGuard == 0)
            GetEnemyPlayer().AttackContact(0, boss);
        boss->TurnTowardPlayer(1.0f);
        boss->PlayMotion(boss->SelectGuardMotion(), false, 0, true, kEnemyMotionBlend);
        // No minimum hold after a guarded hit: once the motion has run out, the frame limit alone
        // decides how long the guard lasts.
        boss->stateTimer = 0;
    } else {
        boss->TurnTowardPlayer(1.0f);
        boss->PlayMotion(kGuardStance, true, 0, true, kEnemyMotionBlend);
        // Gives 6000 to 9000, and CheckTransition keeps the guard up while the timer is above 0.
        boss->stateTimer = (CrtRand() % 16 + 30) * 200;
    }
    boss->counterGuard = 0;
}

void LsBossGuardState::Execute(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    boss->guardFrames += GameFrame.frames;
    // A one-shot guard motion that has ended passes into a loop: the stance after motions 17 and
    // 18, the hold after the others.
    if (!boss->IsMotionPlaying()) {
        const int32_t motion = boss->motionId;
        boss->PlayMotion(motion == 17 || motion == 18 ? kGuardStance : kGuardHold, true, 0, true, kEnemyMotionBlend);
    }
    // Transitions are checked only in the two loops, so a guard reaction plays to its end first.
    if (boss->motionId == kGuardStance || boss->motionId == kGuardHold)
        CheckTransition(boss);
}

void LsBossGuardState::CheckTransition(EnemyBase* enemy)
{
    BossBase* boss = Boss(enemy);
    if (boss == nullptr)
        return;
    // The limit is drawn anew at each check: 60 to 90 frames on difficulty 0, 30 to 45 on 1, 10 to
    // 20 on 2. On difficulty 1 the limit can first let go at frame 30 and no longer holds at 45.
    // Any other difficulty gets -1, which never holds the guard.
    int32_t frameLimit;
    switch (BossBase::Difficulty()) {
    case 0:
        frameLimit = CrtRand() % 31 + 60;
        break;
    case 1:
        frameLimit = CrtRand() % 16 + 30;
        break;
    case 2:
        frameLimit = CrtRand() % 11 + 10;
        break;
    default:
        frameLimit = -1;
        break;
    }
    if (boss->guardFrames < frameLimit && boss->IsMotionPlaying())
        return;
    if (boss->stateTimer > 0)
        return;
    // A player attack in its hit window is answered at once, whether or not the boss is
    // aggressive.
    if (GetEnemyPlayer().IsAttackHitWindow()) {
        AttackOrBackStep(boss);
        return;
    }
    if (boss->IsAggressive()) {
        if (boss->TryStartAttack())
            return;
    } else if (boss->distToPlayer < Range(boss, 2)) {
        boss->ChangeState(kEnemyRoleAvoid);
        return;
    }
    // Reached by an aggressive boss whose attack did not start, and by a calmer one at range 2 or
    // beyond.
    MoveByDistance(boss);
}
