// The grunt's fighting states: the stance every other state returns to, the three attacks (running in
// first, the single lunge, the combo), backing off after an attack, the evasive step, the guard and the
// attack on a downed player. The stance's own decisions need only the decision timer and dice; the attack
// states leave when their motion ends or through the reactions of the global state and the damage.
#include <initializer_list>

#include "game2/actor/Actor.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoStateSteps.h"
#include "game2/enemy/ZakoStates.h"
#include "game2/model/GameUtility.h"
#include "platform/crt/CrtRand.h"

namespace {

using namespace zako_steps;

// Slack around the R distances: a grunt must be 1.5 past a limit before it acts on it, so one
// standing right at the limit does not flip between two choices.
constexpr float kCombatMargin = 1.5f;
constexpr float kComboBlend = 0.5f;
constexpr float kSlowest = 0.06f;
constexpr float kDownAttackReach = 15.0f;

// The grunt plays the motion of one of the actions (the kind must have it).
bool PlaysAction(Zako& g, std::initializer_list<int32_t> actions)
{
    // ResolveMotion gives a negative number for an action the kind lacks. Without the test for
    // that, a grunt whose motionId is also negative would count as playing it.
    for (const int32_t action : actions) {
        const int32_t motion = g.ResolveMotion(action);
        if (motion >= 0 && g.motionId == motion)
            return true;
    }
    return false;
}

} // namespace

// --- State_Defence ---

void ZakoDefenceState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoWalk);
    // The modes are 2 for walking up to the player, 3 for backing away and 4 for standing. The
    // grunt starts by approaching and keeps that until the decision timer allows a new choice.
    mode = 2;
    grunt->decisionTimer = -1;
}

void ZakoDefenceState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    EnemyPlayer& player = GetEnemyPlayer();
    g.TurnTowardsPlayer(-1.0f);
    if (g.TryOpportunityAttack())
        return;
    Actor* body = player.Body();
    // Behind a busy player the frame ends after TryPressure whatever its result, so none of the
    // walking or dice below runs.
    if (body != nullptr && body->IsBusyMotion() && g.viewAngle > kPi / 2.0f && g.DiceAllow()) {
        g.TryPressure();
        return;
    }

    const bool focused = g.IsPlayerFocusedOnMe();
    const float distance = g.playerDistance;
    // The mode changes only on a frame the timer allows and holds in between. With R(1) at 10 and
    // R(2) at 20, the grunt retreats below 8.5, approaches above 21.5 and stands in between. It
    // also stands when too close with 10 or less of clearance behind it.
    if (g.TimerAllows()) {
        if (distance < R(g, 1) - kCombatMargin)
            mode = g.rearClearance > 10.0f ? 3 : 4;
        else
            mode = distance > R(g, 2) + kCombatMargin ? 2 : 4;
    }
    const float fast = g.walkSpeed * (focused ? 2.5f : 1.8f);
    const float slow = g.walkSpeed * (focused ? 0.6f : 0.4f);
    if (mode == 4) {
        if (!g.TimerAllows())
            g.Stand();
        else if (CrtRand() % 4 == 0)
            g.ChangeState(kZakoStateSideMove);
    } else {
        float speed = 0.0f;
        const float r2 = R(g, 2);
        if (mode == 3) {
            g.moveDirection = Negated(g.playerDirection);
            // Retreat is quickest next to the player and falls to the slow speed at R(2).
            speed = fast + (slow - fast) * Clamp01(distance / r2);
        } else {
            g.moveDirection = g.playerDirection;
            // Approach runs the other way, from slow at R(2) to fast at R(5). With a walk speed of
            // 1 and an unfocused player the ends are 0.4 and 1.8, so halfway gives 1.1. R(5) must
            // lie beyond R(2) for this slope to work.
            speed = slow + (fast - slow) * Clamp01((distance - r2) / (R(g, 5) - r2));
        }
        // Speeds under 0.06 become a full stop instead of a barely visible creep.
        g.SetMoveSpeed(speed < kSlowest ? 0.0f : speed);
    }

    if (g.DiceAllow()) {
        if (g.temperament == 1) {
            if (distance > R(g, 3)) {
                // An odd roll goes straight to the random move. An even one tries the evasive step
                // first and falls back to the random move if that cannot start.
                if (CrtRand() % 2 != 0 || !g.StartEvade(0))
                    g.ChangeState(kZakoStateRandomMove);
                return;
            }
            if (distance < R(g, 1)) {
                if (CrtRand() % 2 == 0) {
                    if (g.StartEvade(0))
                        return;
                } else if ((focused || g.patience < 0) && g.TryAttack(-1)) {
                    return;
                }
            }
        } else {
            // A focused player makes the step back certain to be tried. Otherwise it has one
            // chance in eleven, and the die is rolled only in that case.
            if (distance < R(g, 1) - kCombatMargin && (focused || CrtRand() % 11 == 0) && g.StartEvade(1))
                return;
            if (distance < R(g, 0) - kCombatMargin) {
                if (CrtRand() % 2 == 0 && g.StartGuard(-1))
                    return;
                // With no guard started and a wall behind, sideways is the way left out of the
                // player's reach.
                if (g.IsWallBehind()) {
                    g.ChangeState(kZakoStateSideMove);
                    return;
                }
            }
        }
    }
    if (g.TimerAllows() && distance > R(g, 7) + kCombatMargin && g.TryStartClose())
        return;
    if (g.DiceAllow()) {
        // Between R(4) and R(5) any temperament may circle. Farther out temperament 1 does not,
        // while the others still do.
        if (distance > R(g, 4) && distance < R(g, 5))
            g.ChangeState(kZakoStateSideMove);
        else if (distance > R(g, 4) + kCombatMargin && g.temperament != 1)
            g.ChangeState(kZakoStateSideMove);
    }
}

// --- State_CloseBeforeAttack ---

void ZakoCloseBeforeAttackState::Enter(Zako* grunt)
{
    Loco(*grunt, grunt->IsPlayerFocusedOnMe() || grunt->temperament == 1 ? kLocoRun : kLocoWalk);
}

void ZakoCloseBeforeAttackState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    const float approach = g.walkSpeed * 0.7f;
    // From behind the player the grunt runs in closer, where the player cannot see the blow coming.
    const bool behind = g.viewAngle > kPi / 2.0f;
    const float t = behind ? 11.0f : 19.0f;
    const bool focused = g.IsPlayerFocusedOnMe();
    if (g.playerDistance < t) {
        // Within reach the grunt attacks as soon as it may decide. Until then it sets no new speed
        // or direction and only the give-up test below applies.
        if (g.CanDecide()) {
            if (behind)
                g.TryAttack(2);
            else if (focused)
                g.TryAttack(CrtRand() % 2 == 0 ? 2 : 1);
            else
                g.TryAttack(-1);
            return;
        }
    } else {
        Loco(g, focused || Attackers.grabFlag != 0 || g.temperament == 1 ? kLocoRun : kLocoWalk);
        g.moveDirection = g.playerDirection;
        // Speed shrinks with the distance left to t. The 0.1 keeps the grunt moving at the very
        // end, and the clamp caps the result at 1. With a walk speed of 1, t at 19 and R(2) at 30,
        // a distance of 26 gives 0.7 * 7 / 14 + 0.1 = 0.45.
        g.SetMoveSpeed(Clamp01(approach * (g.playerDistance - t) / (R(g, 2) - t + 3.0f) + 0.1f));
        g.TurnTowardsPlayer(-1.0f);
    }
    // An unfocused player who gets out of range ends the approach: one time in three back to the
    // stance, otherwise to circling.
    if (g.TimerAllows() && !focused && g.playerDistance > R(g, 6) + kCombatMargin)
        g.ChangeState(CrtRand() % 3 == 0 ? kZakoStateDefence : kZakoStateSideMove);
}

// --- State_StepInAttack ---

void ZakoStepInAttackState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoAttack);
}

void ZakoStepInAttackState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    const int32_t phase = g.AttackPhase();
    // Aim is corrected only before phase 2, while hits are tested through phase 2. The blow itself
    // therefore keeps its direction and can be sidestepped.
    if (phase < 2)
        g.TurnTowardsPlayer(-1.0f);
    g.Stand();
    if (phase <= 2)
        g.HitTestAttack();
    if (g.IsMotionOver()) {
        g.ResetPatience();
        g.ChangeState(kZakoStateDefence);
    }
}

// --- State_ComboAttack ---

void ZakoComboAttackState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoAttack);
    // Step 0 starts the blow that comboIndex names, step 1 follows it while it plays. comboIndex
    // counts from 1, so the motion list is read at comboIndex - 1.
    step = 0;
    grunt->comboIndex = 1;
    goOn = 0;
    grunt->TurnTowardsPlayer(2.0f);
}

void ZakoComboAttackState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (step == 0) {
        // The list holds four motions; a combo that ran past its last one has nothing left to play.
        if (g.comboIndex < 1 || g.comboIndex > 4 || g.comboMotions[g.comboIndex - 1] < 0) {
            g.ChangeState(kZakoStateAwayAfterAttack);
            return;
        }
        // Returning right after the start leaves the phase and end-of-motion tests to a later
        // call, when they concern the new blow.
        g.PlayMotion(g.comboMotions[g.comboIndex - 1], false, 0, false, kComboBlend);
        step = 1;
        return;
    }
    if (g.IsBeforeAttackPhase2())
        g.TurnTowardsPlayer(20.0f);
    g.Stand();
    g.HitTestAttack();
    goOn = g.RollComboContinue() ? 1 : 0;
    if (goOn != 0) {
        // The next blow links in where the motion marks it (4), or when the motion ends.
        if (g.AttackPhase() != 4 && !g.IsMotionOver())
            return;
        // After the fourth blow the index becomes 5, and the range check in step 0 then ends the
        // combo.
        ++g.comboIndex;
        step = 0;
        goOn = 0;
        return;
    }
    if (g.IsPlayerFocusedOnMe()) {
        const bool sideSteps = g.ResolveMotion(0) >= 0 && g.ResolveMotion(1) >= 0;
        // Temperament 1 evades sideways and needs both side motions; the others need the motion of
        // action 2. A kind without them plays its blow to the end instead.
        const bool canStep = g.temperament == 1 ? sideSteps : g.ResolveMotion(2) >= 0;
        if (canStep) {
            Actor* body = GetEnemyPlayer().Body();
            const bool playerSteps = body != nullptr && body->motionId >= 28 && body->motionId <= 31;
            // The evasive step waits for phase 4, and longer while the player is in motions 28 to
            // 31, but no longer than the end of the blow.
            if ((g.AttackPhase() < 4 || playerSteps) && !g.IsMotionOver())
                return;
            g.StartEvade(g.temperament == 1 ? 0 : 1);
            return;
        }
    }
    if (g.IsMotionOver())
        g.ChangeState(kZakoStateAwayAfterAttack);
}

void ZakoComboAttackState::Exit(Zako* grunt)
{
    // Resetting on exit covers a combo broken off by a hit or an evasive step as well as a
    // finished one.
    grunt->ResetPatience();
}

// --- State_AwayAfterAttack ---

void ZakoAwayAfterAttackState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoWalk);
}

void ZakoAwayAfterAttackState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.moveDirection = Negated(g.playerDirection);
    g.SetMoveSpeed(g.walkSpeed * 1.5f);
    g.TurnTowardsPlayer(-1.0f);
    if (!g.CanDecide() || !g.TimerAllows())
        return;
    if ((g.IsPlayerFocusedOnMe() || g.temperament == 0) && g.StartEvade(2))
        return;
    // The grunt keeps backing off until it is 1.5 beyond R(4); a wall behind ends the retreat
    // early.
    if (g.playerDistance < R(g, 4) + kCombatMargin && !g.IsWallBehind())
        return;
    if (g.temperament == 0) {
        if (!g.StartGuard(-1))
            g.ChangeState(kZakoStateRandomMove);
    } else {
        g.ChangeState(kZakoStateSideMove);
    }
}

// --- State_Evacuate ---

void ZakoEvacuateState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoEvade);
    grunt->Stand();
    // Counts evasive steps taken directly after one another: the first has chain 0, the second 1,
    // the third 2. Coming from any other state starts again at 0.
    chain = grunt->previousIndex == kZakoStateEvacuate && grunt->stateIndex == kZakoStateEvacuate ? chain + 1 : 0;
}

void ZakoEvacuateState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // Only the motions of actions 0 and 1 keep turning to the player; the other evasive motions
    // hold their heading.
    if (PlaysAction(g, {0, 1}))
        g.TurnTowardsPlayer(-1.0f);
    if (g.IsMotionOver())
        g.ChangeState(kZakoStateDefence);
}

// --- State_Guard ---

ZakoGuardState& ZakoGuardState::Instance()
{
    // Callers share this one object, so data that differs between grunts, such as guardHold, has
    // to live on the Zako.
    static ZakoGuardState state;
    return state;
}

void ZakoGuardState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoGuard);
}

void ZakoGuardState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.Stand();
    // These are the blocked-blow motions that ReceiveDamage picks: 8 and 9 for hit type 0, 11 and
    // 12 for hit type 1, the lighter one first. The grunt can leave the guard only once the motion
    // is over.
    if (PlaysAction(g, {8, 9, 11, 12})) {
        if (!g.IsMotionOver())
            return;
        if (g.IsPlayerFocusedOnMe()) {
            if (g.temperament == 1) {
                if (GetEnemyPlayer().IsAttackHitWindow() && g.TryAttack(2))
                    return;
            } else {
                if (g.StartEvade(1))
                    return;
                g.ChangeState(kZakoStateDefence);
            }
        }
        // The branch above may already have changed to the stance. Without this test the hold
        // motion would play over the new state.
        if (g.stateIndex == kZakoStateGuard) {
            // Back into the stance where the blow left it, for a new hold.
            g.knockback.kbSpeed = 0.0f;
            g.knockback.kbDistance = 0.0f;
            g.PlayMotion(g.ResolveMotion(7), true, 0, false, kEnemyMotionBlend);
            g.RollGuardHold();
        }
        return;
    }
    if (PlaysAction(g, {7, 10})) {
        // A hold of 3 survives three calls and ends on the fourth, when the counter reaches -1.
        if (--g.guardHold >= 0)
            return;
        if (g.IsPlayerFocusedOnMe() && g.temperament == 0 && g.playerDistance < R(g, 1) && g.StartEvade(1))
            return;
        g.ChangeState(kZakoStateDefence);
        return;
    }
    if (g.IsMotionOver())
        g.ChangeState(kZakoStateDefence);
}

void ZakoGuardState::Exit(Zako* grunt)
{
    // With the counter left at -1, a later hold motion lasts only if a new hold is rolled for it.
    grunt->guardHold = -1;
}

// --- ZkState_DownAttack ---

void ZakoDownAttackState::Enter(Zako* grunt)
{
    step = 0;
    Loco(*grunt, kLocoRun);
    grunt->PlayVoice(8, false);
}

void ZakoDownAttackState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (!GetEnemyPlayer().IsKnockdownMotion())
        g.ChangeState(kZakoStateDefence);
    if (step == 0) {
        g.TurnTowardsPlayer(-1.0f);
        g.moveDirection = g.playerDirection;
        // Step 0 runs at the player until within 15, then starts the strike once; step 1 only
        // tests hits and waits for the motion to end.
        if (g.playerDistance < kDownAttackReach) {
            step = 1;
            Loco(g, kLocoAttack);
            g.PlayMotion(g.GetSpecialMotion(), false, 0, false, kEnemyMotionBlend);
        }
        return;
    }
    g.HitTestAttack();
    if (g.IsPhase(2))
        g.FireWeapon(1, 0);
    if (g.IsMotionOver()) {
        g.ResetPatience();
        g.ChangeState(kZakoStateDefence);
    }
}
