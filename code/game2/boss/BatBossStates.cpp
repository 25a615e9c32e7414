// The bat boss's ten own states and the decision most of them end in.
#include <cmath>

#include "game2/boss/BatBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr int32_t kBatStateMomentMove = 17;
constexpr int32_t kBatGuardStance = 16;
constexpr int32_t kBatSwarmSound = 2230;
constexpr int32_t kBatComboWaveFrame = 4200;
constexpr int32_t kBatChopWaveFrame = 5400;
constexpr int32_t kBatCorkscrewSpin = 6000;

BatBoss* BatOf(EnemyBase* owner)
{
    return static_cast<BatBoss*>(owner);
}

// How a state's decision runs once its work is done: the first step that switches ends it. Draws come
// from the game generator, only when a step gets that far.
enum class BatDecision {
    // Pursuit when far off; then side steps or keeping the distance, or the vanishing move, by a coin.
    kAfterBlow,
    // Keeping the distance when off; else idle, side steps or the vanishing move.
    kAfterMoment,
    // One draw: near the ideal distance idle, side steps or the vanishing move; off it keeping the distance
    // or the vanishing move.
    kAfterGrab,
    // No wait for the motion; keeping the distance when off, else idle or side steps.
    kAfterSwarm,
    // No debug check, a guard roll; keeping the distance when off, else idle or side steps.
    kAfterAvoid,
};

void BatDecide(BatBoss* boss, BatDecision decision, bool truncate)
{
    if (decision != BatDecision::kAfterSwarm && !boss->MotionEnded())
        return;
    if (decision != BatDecision::kAfterAvoid && boss->DebugControlled()) {
        boss->ChangeState(kEnemyRoleHold);
        return;
    }
    if (boss->RollAttack()) {
        boss->StartAttack();
        return;
    }
    if (decision == BatDecision::kAfterAvoid && boss->RollGuard()) {
        boss->ChangeState(kEnemyRoleGuard);
        return;
    }
    float off = std::fabs(boss->distToPlayer - boss->idealDistance);
    if (truncate)
        off = std::trunc(off);
    if (boss->idealDistance < boss->pursuitDistance && off > boss->pursuitDistance) {
        boss->ChangeState(kEnemyRolePursuit);
        return;
    }
    const bool close = off <= boss->distanceTolerance;
    switch (decision) {
    case BatDecision::kAfterBlow: {
        const bool first = GameRandom::Below(2) == 0;
        if (close)
            boss->ChangeState(first ? kEnemyRoleSideMove : kBatStateMomentMove);
        else
            boss->ChangeState(first ? kEnemyRoleMeasureDistance : kBatStateMomentMove);
        return;
    }
    case BatDecision::kAfterMoment: {
        if (!close) {
            boss->ChangeState(kEnemyRoleMeasureDistance);
            return;
        }
        static constexpr int32_t kNext[] = {kEnemyRoleIdle, kEnemyRoleSideMove, kBatStateMomentMove};
        boss->ChangeState(kNext[GameRandom::Below(3)]);
        return;
    }
    case BatDecision::kAfterGrab: {
        if (close) {
            static constexpr int32_t kNext[] = {kEnemyRoleIdle, kEnemyRoleSideMove, kBatStateMomentMove};
            boss->ChangeState(kNext[GameRandom::Below(3)]);
        } else {
            boss->ChangeState(GameRandom::Below(2) == 0 ? kEnemyRoleMeasureDistance : kBatStateMomentMove);
        }
        return;
    }
    case BatDecision::kAfterSwarm:
    case BatDecision::kAfterAvoid:
        if (!close) {
            boss->ChangeState(kEnemyRoleMeasureDistance);
            return;
        }
        boss->ChangeState(GameRandom::Below(2) == 0 ? kEnemyRoleIdle : kEnemyRoleSideMove);
        return;
    }
}

// The world x and z of a node of the boss's model; the boss's own without the node.
Vec3 BatNodeAt(BatBoss* boss, const char* name)
{
    Vec3 at = boss->position;
    NodeWorldPosition(boss->model, name, &at);
    return at;
}

} // namespace

// --- "Avoid": with a preferred distance inside the near range it always turns into the vanishing move ---

void BatBoss::Avoid::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    if (boss->closeRange > boss->idealDistance) {
        boss->ChangeState(kBatStateMomentMove);
        return;
    }
    boss->Turn(1.0f);
    boss->PlayOwn(62);
}

void BatBoss::Avoid::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(-1.0f);
    switch (boss->motionId) {
    case 62:
        if (boss->MotionEnded()) {
            boss->PlayOwn(63);
            boss->downTimer = 1000;
        }
        break;
    case 63:
        if (boss->downTimer == 0)
            boss->PlayOwn(64);
        break;
    case 64:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void BatBoss::Avoid::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterAvoid, false);
}

// --- "Combo": three blows chained at their combo marks, the last with a shock wave ---

void BatBoss::Combo::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(1.0f);
    boss->PlayOwn(43);
}

void BatBoss::Combo::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    switch (boss->motionId) {
    case 43:
    case 44:
        boss->Turn(-1.0f);
        if (boss->IsAttackPhase(4)) {
            boss->Turn(1.0f);
            boss->PlayOwn(boss->motionId + 1);
        }
        break;
    case 45:
        boss->NoGuardGlow(true);
        if (boss->motionFrame == kBatComboWaveFrame) {
            const Vec3 wrist = BatNodeAt(boss, "WRISTR");
            boss->SpawnWave(wrist.x, wrist.z, 1.0f);
        }
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void BatBoss::Combo::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterBlow, false);
}

// --- "Corkscrew": a spinning blow that glows and turns for its first 60 frames ---

void BatBoss::Corkscrew::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(-1.0f);
    boss->PlayOwn(46);
}

void BatBoss::Corkscrew::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    if (boss->motionFrame < kBatCorkscrewSpin) {
        boss->NoGuardGlow(false);
        boss->Turn(-1.0f);
        return;
    }
    CheckTransition(owner);
}

void BatBoss::Corkscrew::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterBlow, true);
}

// --- "DoubleChop": both hands down, a shock wave between them ---

void BatBoss::DoubleChop::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(-1.0f);
    boss->PlayOwn(48);
}

void BatBoss::DoubleChop::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->NoGuardGlow(true);
    if (boss->motionFrame == kBatChopWaveFrame) {
        const Vec3 right = BatNodeAt(boss, "WRISTR");
        const Vec3 left = BatNodeAt(boss, "WRISTL");
        boss->SpawnWave((right.x + left.x) * 0.5f, (right.z + left.z) * 0.5f, 2.0f);
    }
    CheckTransition(owner);
}

void BatBoss::DoubleChop::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterBlow, false);
}

// --- "BatAtk": the swarm flies for 40 frames with its looping sound ---

void BatBoss::BatAtk::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(-1.0f);
    boss->PlayOwn(49);
}

void BatBoss::BatAtk::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    switch (boss->motionId) {
    case 49:
        boss->Turn(-1.0f);
        if (boss->MotionEnded()) {
            boss->PlayOwn(50);
            boss->downTimer = 4000;
            if (GameSoundSlots* slots = GetGameSoundSlots())
                sound = slots->Play(kBatSwarmSound, 0);
        }
        break;
    case 50:
        boss->Turn(-1.0f);
        if (boss->downTimer == 0) {
            boss->PlayOwn(51);
            Exit(owner);
        }
        break;
    case 51:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void BatBoss::BatAtk::Exit(EnemyBase*)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (sound != 0 && slots != nullptr && slots->IsValid(sound))
        slots->Stop(sound, 0);
    sound = 0;
}

void BatBoss::BatAtk::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterSwarm, true);
}

// --- "PizzaBomb": the grab (its hit and scene belong to the boss's hit step) ---

void BatBoss::PizzaBomb::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(-1.0f);
    boss->PlayOwn(52);
}

void BatBoss::PizzaBomb::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    if (boss->motionId == 52) {
        boss->Turn(1.0f);
        boss->NoGuardGlow(true);
    } else if (boss->motionId == 53) {
        boss->Turn(-1.0f);
    }
    if ((boss->motionId == 52 || boss->motionId == 53) && boss->MotionEnded())
        CheckTransition(owner);
}

void BatBoss::PizzaBomb::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterGrab, true);
}

// --- "MomentAtk": three blows, each from a new spot ---

void BatBoss::MomentAtk::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->PlayOwn(60);
    boss->Turn(1.0f);
    boss->PuffSmoke();
}

void BatBoss::MomentAtk::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    // Each blow leads to the next from a spot of this band.
    struct Step {
        int32_t motion;
        int32_t next;
        float hi;
    };
    static constexpr Step kSteps[] = {{60, 54, 40.0f}, {54, 55, 40.0f}, {55, 56, 50.0f}};
    for (const Step& step : kSteps) {
        if (boss->motionId != step.motion)
            continue;
        boss->Turn(-1.0f);
        boss->NoGuardGlow(step.motion != 60);
        if (boss->MotionEnded()) {
            boss->PlayOwn(step.next);
            boss->Vanish(8.0f, step.hi);
            boss->Turn(1.0f);
        }
        return;
    }
    if (boss->motionId == 56) {
        boss->NoGuardGlow(true);
        if (boss->MotionEnded())
            CheckTransition(owner);
    }
}

void BatBoss::MomentAtk::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterMoment, false);
}

// --- "MomentMove": gone for 20 frames, back at a spot 100 to 250 away ---

void BatBoss::MomentMove::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(1.0f);
    boss->PlayOwn(60);
    boss->PuffSmoke();
}

void BatBoss::MomentMove::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->Turn(-1.0f);
    switch (boss->motionId) {
    case 60:
        if (boss->MotionEnded()) {
            if (boss->model != nullptr)
                boss->model->SetVisible(false);
            boss->PlayOwn(63);
            boss->downTimer = 2000;
        }
        break;
    case 63:
        if (boss->downTimer == 0) {
            boss->Vanish(100.0f, 250.0f);
            boss->PlayOwn(61);
            if (boss->model != nullptr)
                boss->model->SetVisible(true);
        }
        break;
    case 61:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void BatBoss::MomentMove::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterGrab, false);
}

// --- "Guard": the shared guard, but the fourth entry in a row vanishes instead ---

void BatBoss::Guard::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    if (++boss->guardEntries >= guardLimit) {
        boss->guardEntries = 0;
        boss->ChangeState(kBatStateMomentMove);
        return;
    }
    boss->Turn(1.0f);
    if (boss->machine.previousIndex == kEnemyRoleGuard) {
        // Re-entered because a hit was guarded.
        GetEnemyPlayer().AttackContact(0, boss);
        boss->PlayMotion(boss->SelectGuardMotion(), false, 0, true, 0.2f);
    } else {
        boss->PlayOwn(kBatGuardStance, true);
    }
    boss->stateTimer = guardTime;
}

// --- "CorkMom": three screw throws in a row ---

void BatBoss::CorkMom::Enter(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    boss->PlayOwn(57);
    boss->Turn(1.0f);
}

void BatBoss::CorkMom::Execute(EnemyBase* owner)
{
    BatBoss* boss = BatOf(owner);
    switch (boss->motionId) {
    case 57:
    case 58:
        if (boss->MotionEnded()) {
            boss->PlayOwn(boss->motionId + 1);
            boss->Turn(1.0f);
        }
        break;
    case 59:
        boss->NoGuardGlow(true);
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void BatBoss::CorkMom::CheckTransition(EnemyBase* owner)
{
    BatDecide(BatOf(owner), BatDecision::kAfterMoment, true);
}
