// The grunt's states that move it about the player without attacking: closing in on an approach point,
// watching, circling, wandering, backing off, pressing in, slipping behind, waiting outside the fight,
// keeping clear of a charging player and walking planned paths. Distances go through the grunt's adjusted
// ranges; a threshold widens by 1.5 toward the behaviour the grunt would leave for.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/enemy/AttackCoordinator.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoStateSteps.h"
#include "game2/enemy/ZakoStates.h"
#include "game2/model/GameUtility.h"
#include "game2/stage/StageLineTests.h"
#include "platform/crt/CrtRand.h"

namespace {

using namespace zako_steps;

constexpr float kApproachDegrees = 0.017453292f;
constexpr float kMargin = 1.5f;
// This is 23 degrees in radians (23 * 0.0174533 = 0.4014), since it is compared with viewAngle.
constexpr float kFocusAngle = 0.40142572f;
constexpr float kPointReached = 12.0f;
constexpr float kPointRaise = 5.0f;
constexpr float kRoomBehind = 20.0f;

// The player looks straight at the grunt from within its raw range 2.
bool PlayerLooksAt(const Zako& g)
{
    return g.viewAngle < kFocusAngle && g.playerDistance < g.ranges[2];
}

} // namespace

int32_t ZakoPressureTime(int32_t weaponKind)
{
    static constexpr int32_t kTimes[kZakoKinds] = {14, 14, 18, 24, 2, 6, 6, 6, 60, 60, 60, 60, 60};
    // A kind outside the table gives 0, which ZakoPressureState::Enter raises to its minimum wait
    // of 2.
    return weaponKind >= 0 && weaponKind < kZakoKinds ? kTimes[weaponKind] : 0;
}

// --- State_Close ---

ZakoCloseState& ZakoCloseState::Instance()
{
    // One object serves each grunt that gets its state through Instance, so anything that differs
    // between grunts has to live on the Zako, as approachSlot does here.
    static ZakoCloseState state;
    return state;
}

void ZakoCloseState::Enter(Zako* grunt)
{
    // The choice is made once on entry: approachSlot either stays at -1 or holds the reservation
    // that Execute steers by and Exit gives back.
    Zako& g = *grunt;
    // Approach points share a crowd out; two grunts close straight in.
    if (Attackers.gruntCount < 3)
        g.approachSlot = -1;
    else
        g.approachSlot = Attackers.ReserveApproachPoint(g.position, R(g, g.attackRole == 2 ? 6 : 2));
    Loco(g, kLocoRun);
}

void ZakoCloseState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // The cheap gate and the one-in-four roll come first, so the attempt to slip behind is made
    // only when both pass.
    if (g.DiceAllow() && CrtRand() % 4 == 0 && g.TryGetPcBehind())
        return;
    const int32_t slot = g.approachSlot;
    // This covers both the deliberate -1 from Enter and any reservation result outside the table,
    // and it keeps the index into points valid below.
    if (slot < 0 || slot >= AttackCoordinator::kPoints) {
        g.TurnTowardsPlayer(-1.0f);
        g.moveDirection = g.playerDirection;
        // Speed falls with distance inside 50 units: at 60 the clamp gives 1, at 25 the result is
        // 0.5.
        g.SetMoveSpeed(Clamp01(g.playerDistance * 0.02f));
        // Temperament 0 stops closing at range 4, the others at range 3.
        const float near = R(g, g.temperament == 0 ? 4 : 3);
        if (g.CanDecide() && g.playerDistance < near)
            g.ChangeState(kZakoStateSideMove);
        return;
    }
    const ApproachPoint& point = Attackers.points[slot];
    const Vec3 at{point.x, point.y, point.z};
    const Vec3 offset{at.x - g.position.x, at.y - g.position.y, at.z - g.position.z};
    g.TurnTowards(offset, 2.0f);
    g.moveDirection = g.playerDirection;
    g.SetMoveSpeed(Clamp01(g.playerDistance * 0.02f));
    // The distance includes height, so a point on another level may not count as reached even when
    // the grunt is right above or below it.
    const float d = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    // The stage line test runs only on frames the timer allows. A true result for the line to the
    // point gives up the approach.
    if (g.TimerAllows() && TestLineAgainstStageWithoutBodies(g.position, at, false, false, nullptr, kPointRaise)) {
        g.ChangeState(kZakoStateDefence);
        return;
    }
    if (d < kPointReached)
        g.ChangeState(kZakoStateSideMove);
    if (g.playerDistance < R(g, 0))
        g.ChangeState(kZakoStateDefence);
}

void ZakoCloseState::Exit(Zako* grunt)
{
    // Exit frees the point however the state ends; without this the reservation would outlive the
    // approach. The range test skips grunts that closed straight in. approachSlot itself is left
    // as it is, because the next Enter overwrites it.
    const int32_t slot = grunt->approachSlot;
    if (slot >= 0 && slot < AttackCoordinator::kPoints)
        Attackers.points[slot].reserved = 0;
}

// --- State_Observ ---

ZakoObservState& ZakoObservState::Instance()
{
    static ZakoObservState state;
    return state;
}

void ZakoObservState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoWalk);
}

void ZakoObservState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    EnemyPlayer& player = GetEnemyPlayer();
    // ZakoPressureState::Enter loads pressureWait with a positive count, so a grunt that has just
    // pressed in cannot do so again from here until that count has dropped below zero.
    if (g.TimerAllows() && g.pressureWait < 0 && g.TryPressure())
        return;
    if (g.TryOpportunityAttack())
        return;
    if (g.TimerAllows()) {
        if (g.patience < 0) {
            Actor* body = player.Body();
            // A player without a body counts as not busy, so the attack below can still be tried.
            const bool busy = body != nullptr && body->IsBusyMotion();
            // With patience used up, the grunt strikes either while the player is idle or during
            // the player's own hit window. A busy player outside that window is left alone, and
            // control falls through to the movement below.
            if ((player.IsAttackHitWindow() || !busy) && g.TryAttack(2))
                return;
        } else if (g.IsWallBehind()) {
            g.ChangeState(kZakoStateSideMove);
            return;
        }
    }
    // Below 4 the grunt actively holds a band between ranges 0 and 3: it walks in at 0.7 of
    // walking speed, backs off at 1.3, and stands in between. From 4 upward it gives no movement
    // orders and only checks whether the distance calls for another state.
    if (g.patience < 4) {
        g.TurnTowardsPlayer(-1.0f);
        if (g.playerDistance > R(g, 3)) {
            g.moveDirection = g.playerDirection;
            g.SetMoveSpeed(g.walkSpeed * 0.7f);
        } else if (g.playerDistance < R(g, 0)) {
            // Too close normally means switching to defence; the retreat below covers the frames
            // in which no decision may be made.
            if (g.CanDecide()) {
                g.ChangeState(kZakoStateDefence);
                return;
            }
            g.moveDirection = Negated(g.playerDirection);
            g.SetMoveSpeed(g.walkSpeed * 1.3f);
        } else {
            g.Stand();
        }
        return;
    }
    if (g.CanDecide()) {
        if (g.playerDistance > R(g, 4) + kMargin)
            g.ChangeState(kZakoStateSideMove);
        if (g.playerDistance < R(g, 2) - kMargin)
            g.ChangeState(kZakoStateDefence);
    }
}

// --- State_SideMove ---

ZakoSideMoveState& ZakoSideMoveState::Instance()
{
    static ZakoSideMoveState state;
    return state;
}

void ZakoSideMoveState::Enter(Zako* grunt)
{
    grunt->circleSide = 1;
    Loco(*grunt, kLocoWalk);
}

void ZakoSideMoveState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.TurnTowardsPlayer(-1.0f);
    // The factor runs from 0.8 when the player looks straight at the grunt (viewAngle 0) to 1.0 at
    // viewAngle pi, so a watched grunt circles more slowly.
    const float a = g.viewAngle / kPi * 0.19999999f + 0.8f;
    if (g.DiceAllow()) {
        // The side turns away from a wall beside or behind, and now and then to the player's open side.
        if (g.circleSide == 0 && g.sideClearance[0] < kRoomBehind)
            g.circleSide = 1;
        if (g.circleSide == 1 && g.rearClearance < kRoomBehind)
            g.circleSide = 0;
        // This roll comes after the wall tests, so one time in five the player's side decides,
        // whatever they chose.
        if (CrtRand() % 5 == 0)
            g.circleSide = g.playerSide == 0 ? 1 : 0;
    }
    const float r0 = R(g, 0);
    // m is 0 at range 0 or closer and reaches 1 five units beyond range 5. With m = 0.5 and
    // viewAngle = pi / 2 the speed factor is 0.85 * 0.9 = 0.765.
    const float m = Clamp01((g.playerDistance - r0) / (R(g, 5) - r0 + 5.0f));
    const float factor = (m * 0.3f + 0.7f) * a;
    // The step across the circle bends inward by the chord at last frame's speed, so the distance holds.
    float ratio = g.playerDistance > 0.0f ? std::fabs(g.moveSpeed * 1.3f * 0.5f / g.playerDistance) : 1.0f;
    // The cap keeps acos inside its domain when the step is longer than the distance; a distance
    // of zero has already been given the ratio 1 instead of a division.
    ratio = ratio > 1.0f ? 1.0f : ratio;
    // pi / 2 - acos(ratio) is asin(ratio), turned into degrees and enlarged by 1.3. With moveSpeed
    // 1 at distance 13 the ratio is 0.05 and k about 3.7 degrees; at speed 0 it is 0, leaving a
    // plain quarter turn.
    const float k = 1.3f * (kPi / 2.0f - std::acos(ratio)) * 57.295776f;
    const float u = g.circleSide == 1 ? k - 90.0f : k + 90.0f;
    // The copy is taken before the second turn, so that turn does not feed into this frame's
    // direction.
    Vec3 direction = g.facing;
    g.TurnTowardsPlayer(2.0f);
    RotateXZByAngle(direction, u * kApproachDegrees);
    g.moveDirection = direction;
    g.SetMoveSpeed(g.walkSpeed * factor);

    // The circling above is applied on every call; only the choices that may leave the state wait
    // for this gate.
    if (!g.CanDecide())
        return;
    if (g.temperament == 1 && g.TryGetPcBehind())
        return;
    if (g.TryOpportunityAttack())
        return;
    if (g.TimerAllows()) {
        // Temperament 0 never presses in from here and instead goes on the defensive when the
        // player focuses on it.
        if (g.temperament != 0) {
            if (g.pressureWait < 0 && g.TryPressure())
                return;
        } else if (g.IsPlayerFocusedOnMe()) {
            g.ChangeState(kZakoStateDefence);
            return;
        }
        if (g.playerDistance > R(g, 7) + kMargin && g.TryStartClose())
            return;
    }
    // The dice gate closes in from beyond range 5, while the timer gate above does so only beyond
    // range 7. TryStartClose may decline, in which case circling goes on.
    if (g.DiceAllow()) {
        if (g.playerDistance > R(g, 5) + kMargin && g.TryStartClose())
            return;
        if (g.playerDistance < R(g, 4) - kMargin)
            g.ChangeState(kZakoStateDefence);
    }
}

// --- State_RandomMove ---

void ZakoRandomMoveState::Enter(Zako* grunt)
{
    // Only the type is reset. randomMoveCounter is left alone, so the first move lasts for
    // whatever count it still holds.
    moveType = 2;
    Loco(*grunt, kLocoWalk);
}

void ZakoRandomMoveState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    const int32_t before = g.randomMoveCounter;
    if (--g.randomMoveCounter < 0) {
        // The roll picks one of types 0 to 3 with equal chance. Type 4 is the pause and is entered
        // only from the slowdown below.
        static constexpr int32_t kTypes[4] = {1, 0, 2, 3};
        moveType = kTypes[CrtRand() % 4];
        // A move lasts 80 to 180 frames in even steps.
        g.randomMoveCounter = g.randomMoveStart = 80 + 2 * (CrtRand() % 51);
    } else {
        // Full speed until the last 40 frames of a move, then a linear fall into a pause.
        float factor = before - 1 >= 40 ? 1.1f : float(before - 1) / 40.0f * 1.1f;
        // With n frames left under 40, the factor is n * 0.0275 + 0.07. The clamp further down
        // still gives 1 at n = 34, so the slowdown shows from 33. At n = 3 the factor is 0.1525,
        // at n = 2 it is 0.125, which is below 0.15 and starts the pause.
        factor += 0.07f;
        static constexpr int32_t kDirections[5] = {6, 7, 8, 9, 10};
        // The direction is looked up before moveType can become 4, so the frame that starts the
        // pause still uses the old direction. An index out of bounds falls back to the last entry.
        const int32_t type = kDirections[moveType >= 0 && moveType <= 4 ? moveType : 4];
        if (moveType >= 0 && moveType <= 3 && factor < 0.15f) {
            // The pause gets its own count of 60 to 120 frames. Type 4 skips this branch, so it
            // runs until the counter drops below zero and a new move is rolled.
            g.randomMoveCounter = g.randomMoveStart = 60 + 2 * (CrtRand() % 31);
            moveType = 4;
        }
        g.SetMoveDirection(Clamp01(factor), type);
    }
    if (!g.DiceAllow())
        return;
    // Adding one keeps a dice value of 0 from becoming a zero divisor. A value of 3 gives the last
    // branch a one-in-four chance, a value of 0 makes it certain.
    const int32_t n = int32_t(g.decisionDice) + 1;
    if (g.playerDistance > R(g, 5) && g.TryStartClose())
        return;
    // The order of the tests matters. Temperament 1 circles only between ranges 4 and 5; beyond
    // that, if closing in was declined, it is left to the final roll, while the others circle at
    // any distance past range 4 plus the margin.
    if (g.playerDistance < R(g, 3))
        g.ChangeState(kZakoStateDefence);
    else if (g.temperament != 1 && g.playerDistance > R(g, 4) + kMargin)
        g.ChangeState(kZakoStateSideMove);
    else if (g.playerDistance > R(g, 4) && g.playerDistance < R(g, 5))
        g.ChangeState(kZakoStateSideMove);
    else if (CrtRand() % n == 0)
        g.ChangeState(kZakoStateDefence);
}

// --- State_RunAway ---

ZakoRunAwayState& ZakoRunAwayState::Instance()
{
    static ZakoRunAwayState state;
    return state;
}

void ZakoRunAwayState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // The grunt backs straight away while still turning to the player, until a fixed 60 units that
    // does not go through the adjusted ranges.
    g.moveDirection = Negated(g.playerDirection);
    g.SetMoveSpeed(0.5f);
    g.TurnTowardsPlayer(-1.0f);
    if (g.playerDistance > 60.0f)
        g.ChangeState(kZakoStateSideMove);
}

// --- State_Pressure ---

void ZakoPressureState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    // step and countdown belong to the state object, not the grunt, so one object cannot serve two
    // grunts pressing in at once.
    step = 0;
    g.PlayVoice(2, false);
    // An attack that starts here returns early, leaving pressureWait and countdown as they were.
    if (CrtRand() % 4 == 0 && g.TryAttack(g.playerDistance < R(g, 3) ? 1 : 2))
        return;
    Loco(g, kLocoWalk);
    // The more grunts fight, the longer each waits after pressing in.
    const float wait = (float(Attackers.gruntCount - 1) * 0.2f + 1.0f) * float(ZakoPressureTime(g.weaponKind));
    // With four grunts and a table time of 14 the wait is (3 * 0.2 + 1) * 14 = 22.4, stored as 22.
    // The bounds keep the float within what int32_t can hold, and anything that ends at zero or
    // less becomes 2 below.
    g.pressureWait = wait > 0.0f && wait < 2.0e9f ? int32_t(wait) : 0;
    if (g.pressureWait <= 0)
        g.pressureWait = 2;
    countdown = CrtRand() % 11;
}

void ZakoPressureState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.TurnTowardsPlayer(-1.0f);
    g.Stand();
    if (g.CanDecide() && g.playerDistance > R(g, 3) + kMargin)
        g.ChangeState(CrtRand() % 3 != 0 ? kZakoStateSideMove : kZakoStateDefence);
    // The steps run in order: 0 walks in to range 0 plus the margin, 1 holds there for a short
    // while, and 2 backs out until circling can resume.
    switch (step) {
    case 0: {
        const float d = R(g, 0);
        if (g.playerDistance > d + kMargin) {
            Loco(g, g.IsPlayerFocusedOnMe() ? kLocoRun : kLocoWalk);
            g.moveDirection = g.playerDirection;
            // The speed eases off as the gap closes, and 0.13 keeps it from fading to nothing.
            // With range 0 at 10, range 2 at 25 and the player at 20, the ratio is 10 / 20, giving
            // 0.85 of walking speed plus 0.13.
            g.SetMoveSpeed(g.walkSpeed * 1.7f * Clamp01((g.playerDistance - d) / (R(g, 2) - d + 5.0f)) + 0.13f);
        } else {
            step = 1;
        }
        break;
    }
    case 1:
        g.Stand();
        // The count is lowered before it is tested, so a roll of 0 ends the hold on its first
        // frame and a roll of 10 on the eleventh.
        --countdown;
        if (PlayerLooksAt(g) && g.temperament != 1 && g.StartGuard(-1))
            return;
        if (countdown < 0) {
            if (CrtRand() % 2 == 0 && g.StartEvade(1))
                return;
            step = 2;
        }
        break;
    default:
        if (g.playerDistance < R(g, 2) - kMargin) {
            Loco(g, kLocoWalk);
            g.moveDirection = Negated(g.playerDirection);
            g.SetMoveSpeed(g.walkSpeed);
        } else {
            g.ChangeState(kZakoStateSideMove);
        }
        break;
    }
}

// --- State_GetPcBehind ---

ZakoGetPcBehindState& ZakoGetPcBehindState::Instance()
{
    static ZakoGetPcBehindState state;
    return state;
}

void ZakoGetPcBehindState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    // The path swings round the player at range 5 through points 90, 135 and 180 degrees from the
    // player's heading, on the side given by playerSide. With the player at the origin, yaw 0,
    // reach 30 and side 0, they are (30, 0), (21.2, -21.2) and (0, -30) in x and z. They are fixed
    // on entry and do not follow a player who moves or turns.
    const float reach = R(g, 5);
    const float sign = g.playerSide == 0 ? 1.0f : -1.0f;
    static constexpr float kTurns[3] = {90.0f, 135.0f, 180.0f};
    Vec3 points[3];
    for (int32_t i = 0; i < 3; ++i) {
        const float yaw = g.playerRotation.y + sign * kTurns[i] * kApproachDegrees;
        points[i] = {g.playerPosition.x + reach * std::sin(yaw), g.playerPosition.y,
                     g.playerPosition.z + reach * std::cos(yaw)};
    }
    if (g.SetPath(points, 2))
        Loco(g, kLocoRun);
    else
        g.ChangeState(kZakoStateDefence);
}

void ZakoGetPcBehindState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // FollowPath is tested first because it also advances the grunt; the reactions to a near
    // player or to being stuck apply only while the path is unfinished.
    if (g.FollowPath()) {
        g.ChangeState(g.temperament == 1 ? kZakoStateDefence : kZakoStateSideMove);
    } else if (g.TimerAllows() && g.playerDistance < R(g, 1)) {
        // Temperament 1 uses the closeness to attack and otherwise keeps to its path; the others
        // break off into defence.
        if (g.temperament == 1)
            g.TryAttack(2);
        else
            g.ChangeState(kZakoStateDefence);
    } else if (g.stuck != 0) {
        g.ChangeState(kZakoStateDefence);
    }
}

// --- State_GoToFightLine ---

ZakoGoToFightLineState& ZakoGoToFightLineState::Instance()
{
    static ZakoGoToFightLineState state;
    return state;
}

void ZakoGoToFightLineState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.TurnTowardsPlayer(-1.0f);
    if (g.playerDistance < R(g, 0) && g.CanDecide()) {
        g.ChangeState(kZakoStateDefence);
        return;
    }
    // A role change while walking hands the grunt over at once: role 0 closes in, role 2 waits
    // outside. Any other role carries on to the band between ranges 4 and 5.
    if (g.attackRole == 0 || g.attackRole == 2) {
        g.ChangeState(g.attackRole == 0 ? kZakoStateClose : kZakoStateOutField);
        g.Stand();
        Loco(g, kLocoWalk);
        return;
    }
    if (g.playerDistance > R(g, 5) + kMargin) {
        Loco(g, kLocoRun);
        g.moveDirection = g.playerDirection;
        g.SetMoveSpeed(g.walkSpeed);
    } else if (g.playerDistance < R(g, 4) - kMargin) {
        Loco(g, kLocoWalk);
        g.moveDirection = Negated(g.playerDirection);
        g.SetMoveSpeed(g.walkSpeed);
    } else {
        g.ChangeState(kZakoStateSideMove);
        Loco(g, kLocoWalk);
    }
}

// --- State_OutField ---

ZakoOutFieldState& ZakoOutFieldState::Instance()
{
    static ZakoOutFieldState state;
    return state;
}

void ZakoOutFieldState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoWalk);
}

void ZakoOutFieldState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.TurnTowardsPlayer(-1.0f);
    // The waiting band lies between ranges 6 and 7. Outside it the grunt walks along its own
    // facing, forward or backward, rather than along playerDirection.
    if (g.playerDistance > R(g, 7)) {
        Loco(g, kLocoWalk);
        g.TurnTowardsPlayer(2.0f);
        g.moveDirection = g.facing;
        g.SetMoveSpeed(g.walkSpeed);
    } else if (g.playerDistance < R(g, 6)) {
        // Backing up needs more than 20 units of room behind. Without it the grunt tries to slip
        // behind the player half the time and otherwise circles.
        if (g.rearClearance > kRoomBehind) {
            Loco(g, kLocoWalk);
            g.TurnTowardsPlayer(2.0f);
            g.moveDirection = Negated(g.facing);
            g.SetMoveSpeed(g.walkSpeed);
        } else {
            if (CrtRand() % 2 == 0 && g.TryGetPcBehind())
                return;
            g.ChangeState(kZakoStateSideMove);
        }
    } else {
        Loco(g, kLocoGuard);
        g.PlayMotion(7, true, 0, false, 0.2f);
        g.Stand();
    }
    if (g.TimerAllows()) {
        if (g.playerDistance > R(g, 7) + 10.0f)
            g.ChangeState(kZakoStateClose);
        if (g.attackRole != 2)
            g.ChangeState(kZakoStateDefence);
    }
    // Facing each other within 20 degrees at close range ends the wait. This runs under the usual gate: a
    // decision the grunt makes itself waits for a frame without a state change.
    float difference = std::fabs(g.playerRotation.y - g.rotation.y);
    while (difference >= kPi)
        difference -= 2.0f * kPi;
    // The yaw difference is now folded into 0 to pi. Yaws of 3.0 and -3.0 differ by 6.0, which
    // folds to 0.28, nearly the same heading; 0.1 and 3.1 give 3.0, which is past 160 degrees and
    // counts as face to face.
    difference = std::fabs(difference);
    if (g.CanDecide() && difference > 2.792527f && difference < 3.4906585f && g.playerDistance < R(g, 4))
        g.ChangeState(kZakoStateDefence);
}

// --- State_Caution ---

ZakoCautionState& ZakoCautionState::Instance()
{
    static ZakoCautionState state;
    return state;
}

void ZakoCautionState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoWalk);
    // Mode 3 backs away and any other mode stands still, so half the grunts retreat at first and
    // half hold their ground.
    grunt->cautionMode = CrtRand() % 2 == 0 ? 3 : 2;
}

void ZakoCautionState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    EnemyPlayer& player = GetEnemyPlayer();
    g.TurnTowardsPlayer(-1.0f);
    if (g.TryPressure())
        return;
    Actor* body = player.Body();
    bool powerUp = false;
    for (int32_t generic = 144; generic <= 165 && body != nullptr; ++generic) {
        // Numbers 152 to 161 are left out of the match. Each remaining one is translated by
        // SetMotionNumber before the comparison, and without a body powerUp stays false.
        if (generic <= 151 || generic >= 162)
            powerUp = powerUp || body->motionId == player.SetMotionNumber(generic);
    }
    // A power-up with nothing left to spend leaves the player open.
    if (powerUp && !(player.EquipmentCharge() > 0.0f)) {
        g.TryAttack(2);
        return;
    }
    // Caution lasts only while the player powers up or charges.
    if (!powerUp && !player.IsChargeMotion())
        g.ChangeState(kZakoStateDefence);
    g.moveDirection = Negated(g.playerDirection);
    // Between 33.5 and 36.5 the mode is kept, which stops the grunt from flickering between
    // backing off and standing. One that stands at 35 starts to retreat once the player is nearer
    // than 33.5 and goes on until past 36.5.
    if (g.playerDistance < 33.5f)
        g.cautionMode = 3;
    if (g.playerDistance > 36.5f) {
        g.cautionMode = 4;
        if (!g.StartGuard(-1))
            g.ChangeState(kZakoStateSideMove);
    }
    if (g.cautionMode == 3)
        g.SetMoveSpeed(0.3f);
    else
        g.Stand();
}

// --- the path states ---

ZakoPathFindToPcState& ZakoPathFindToPcState::Instance()
{
    static ZakoPathFindToPcState state;
    return state;
}

void ZakoPathFindToPcState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoRun);
}

void ZakoPathFindToPcState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    // FollowPath sits behind this gate too, so the path does not advance on frames when no
    // decision is allowed.
    if (!g.CanDecide())
        return;
    if (g.stuck != 0)
        g.ChangeState(kZakoStateDefence);
    if (g.playerDistance < R(g, 3) && g.IsPlayerVisible())
        g.ChangeState(kZakoStateDefence);
    if (g.FollowPath())
        g.ChangeState(kZakoStateDefence);
}

void ZakoWayPointMoveState::Enter(Zako* grunt)
{
    engage = 0;
    Loco(*grunt, kLocoRun);
}

void ZakoWayPointMoveState::Execute(Zako* grunt)
{
    // FollowPath comes first in the condition so that the grunt keeps walking on every call; only
    // the state change waits for CanDecide.
    if (grunt->FollowPath() && grunt->CanDecide())
        grunt->ChangeState(kZakoStateDefence);
}

void ZakoLeadWayPointMoveState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoRun);
}

void ZakoLeadWayPointMoveState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    if (g.FollowPath()) {
        g.ChangeState(kZakoStateDefence);
        // leadFlag is cleared only once the path is finished, so it stays as it was for the whole
        // walk.
        g.leadFlag = 0;
    }
    if (g.playerDistance > R(g, 3))
        g.StartSpecialAttack();
}

void ZakoFixTurretState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoWalk);
    grunt->Stand();
    // Exit undoes this, so the grunt is immovable only while the state is active.
    grunt->SetImmovable(true);
}

void ZakoFixTurretState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    g.Stand();
    g.TurnTowardsPlayer(-1.0f);
    // The limit is a fixed 150 units and does not go through the adjusted ranges.
    if (g.playerDistance < 150.0f)
        g.StartSpecialAttack();
}

void ZakoFixTurretState::Exit(Zako* grunt)
{
    grunt->SetImmovable(false);
}

void ZakoWayPointMoveAfterPopState::Enter(Zako* grunt)
{
    Loco(*grunt, kLocoRun);
}

void ZakoWayPointMoveAfterPopState::Execute(Zako* grunt)
{
    // The end of the path changes the state and clears popFlag without asking CanDecide, unlike
    // ZakoWayPointMoveState.
    if (grunt->FollowPath()) {
        grunt->ChangeState(kZakoStateDefence);
        grunt->popFlag = 0;
    }
}
