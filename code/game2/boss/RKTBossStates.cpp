// The flying six-blade boss's states: the global step (the ground triggers of the lift and the end of a won
// bind's scene), the lifts between air and ground, the air choice, the air attacks (blade shot, dive), the
// ground attacks (three-hit combo, long combo, tail cut), the bind and the damage reaction.
#include "game2/boss/RKTBoss.h"

#include "game2/camera/CameraMotionSet.h"
#include "game2/effect/Smoke.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kRktDiveDistance = 50.0f;
constexpr float kRktPositioningDistance = 150.0f;
// Whole frames, compared with a strict greater-than: at one frame a step, a boss that gains no
// distance starts its lift on the 121st.
constexpr int32_t kRktPositioningFrames = 120;
// Compared with the motion's own clock, motionFrame, and not with the state's timer of whole
// frames.
constexpr int32_t kRktStepRepeatClock = 2000;
constexpr int32_t kRktDiveLaunchFrame = 82;
constexpr int32_t kRktFirstShotFrame = 62;
constexpr int32_t kRktSecondShotFrame = 126;
constexpr uint32_t kRktDustColour = 0x13c8e6e3u;

// The cast is unchecked, so these states may only run in the machine of an RKTBoss.
RKTBoss* Rkt(EnemyBase* owner)
{
    return static_cast<RKTBoss*>(owner);
}

} // namespace

// --- "RKTGlobalState" ---

void RKTBoss::RKTGlobalState::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    const int32_t state = boss->machine.currentIndex;
    if (state == kEnemyRoleDeath)
        return;
    // The range lets the lift interrupt only the roles from idle to side move; an attack or a
    // reaction in progress runs on, and the trigger waits for the boss to be back in one of those.
    if (boss->lifted == 0 && state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove) {
        // Damage is tested before life: with a sum of 61 and a life of 40 this branch wins,
        // finalLift stays 0, and the boss can still be brought down from that lift. A sum of
        // exactly 60 does not trigger.
        if (boss->totalDamage > kGroundDamageLimit) {
            boss->ChangeState(kPositioning);
            boss->totalDamage = 0.0f;
        } else if (boss->life < kFinalLiftLife) {
            // From here on the air idle no longer goes to kLiftDown, and no state here clears the
            // flag.
            boss->finalLift = 1;
            boss->ChangeState(kPositioning);
            boss->totalDamage = 0.0f;
        }
    }
    // Polled in the global step, so the end of the scene is noticed in whatever state the boss is,
    // death excepted.
    if (boss->bindLostScene.Due())
        boss->FinishBindScene();
}

// --- the lifts ---

void RKTBoss::RKTState_LiftUp::Enter(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->PlayOwn(48);
    // The sum starts from zero, so the limit of 12 counts only what this lift takes.
    boss->LiftDamage = 0.0f;
    boss->damageGauge = 0.0f;
    boss->AllBladesOn();
}

void RKTBoss::RKTState_LiftUp::Execute(EnemyBase* owner)
{
    if (Rkt(owner)->MotionEnded())
        CheckTransition(owner);
}

// The flag is set on leaving, not on entering: the boss counts as grounded while it rises, and as
// lifted afterwards even if something other than the motion's end leaves the state.
void RKTBoss::RKTState_LiftUp::Exit(EnemyBase* owner)
{
    Rkt(owner)->lifted = 1;
}

void RKTBoss::RKTState_LiftUp::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kIdle);
}

void RKTBoss::RKTState_LiftDown::Enter(EnemyBase* owner)
{
    Rkt(owner)->PlayOwn(49);
}

void RKTBoss::RKTState_LiftDown::Execute(EnemyBase* owner)
{
    if (Rkt(owner)->MotionEnded())
        CheckTransition(owner);
}

// Mirrors the lift up: the boss stays lifted through the descent and is grounded by leaving the
// state, whichever state follows.
void RKTBoss::RKTState_LiftDown::Exit(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->LiftDamage = 0.0f;
    boss->lifted = 0;
}

void RKTBoss::RKTState_LiftDown::CheckTransition(EnemyBase* owner)
{
    // This is the ground idle of the common roles; kIdle is the air one.
    owner->ChangeState(kEnemyRoleIdle);
}

void RKTBoss::RKTState_PositioningToLiftUp::Enter(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    // The qualified call takes the enemy base's choice of step, even if a class further down has
    // its own.
    boss->PlayOwn(boss->EnemyBase::SelectAvoidMotion());
    timer = 0;
}

void RKTBoss::RKTState_PositioningToLiftUp::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    timer += GameFrame.frames;
    boss->TurnTowardPlayer(boss->defaultTurnRate);
    // A step that runs long is replaced by a newly chosen one, which keeps the boss moving until
    // the distance or the timer ends the state.
    if (boss->motionId >= 7 && boss->motionId <= 9 && boss->motionFrame >= kRktStepRepeatClock)
        boss->PlayOwn(boss->EnemyBase::SelectAvoidMotion());
    CheckTransition(owner);
}

void RKTBoss::RKTState_PositioningToLiftUp::CheckTransition(EnemyBase* owner)
{
    if (owner->distToPlayer > kRktPositioningDistance || timer > kRktPositioningFrames)
        owner->ChangeState(kLiftUp);
}

// --- the air ---

void RKTBoss::RKTIdleState::Enter(EnemyBase* owner)
{
    Rkt(owner)->PlayOwn(47, true);
}

// LiftDamage is tested only in this state, so a dive or blade shot under way finishes before the
// boss comes down.
void RKTBoss::RKTIdleState::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    // At distance 30 it dives; at 70 it shoots if beamCooldown has run out; at 70 with 0.9 s left
    // the roll is spent and the idle goes on.
    if (boss->RollAttack()) {
        if (boss->distToPlayer < kRktDiveDistance)
            boss->ChangeState(kKyuKoka);
        else if (boss->beamCooldown <= 0.0f)
            boss->ChangeState(kThroughBeam);
    }
    // Coming down wins over an attack chosen in the same frame.
    if (boss->finalLift == 0 && boss->LiftDamage > kLiftDamageLimit)
        boss->ChangeState(kLiftDown);
}

void RKTBoss::RKTState_ThroughBeam::Enter(EnemyBase* owner)
{
    Rkt(owner)->PlayOwn(67);
    timer = 0;
    firstShot = secondShot = 0;
}

void RKTBoss::RKTState_ThroughBeam::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    timer += GameFrame.frames;
    boss->TurnBeforeHit();
    if (boss->motionId != 67)
        return;
    // Frame steps can skip a number, so the test is at-or-after with a flag: going from 61 to 63
    // still fires, and fires once. A blade that fails to launch is not tried again.
    if (timer >= kRktFirstShotFrame && firstShot == 0) {
        firstShot = 1;
        for (int32_t b : {0, 1, 2})
            boss->LaunchBlade(b, false);
    }
    if (timer >= kRktSecondShotFrame && secondShot == 0) {
        secondShot = 1;
        for (int32_t b : {4, 3})
            boss->LaunchBlade(b, false);
    }
    if (boss->MotionEnded())
        CheckTransition(owner);
}

// Runs also when a reaction cuts the shot short, so the blades are relit and the cool-downs paid
// either way. The attack cool-down is 2400 / 6000 = 0.4 s, and the shot itself stays barred for
// 1.6 s.
void RKTBoss::RKTState_ThroughBeam::Exit(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->AllBladesOn();
    boss->attackCooldown = kBeamAttackCooldown;
    boss->beamCooldown = kBeamCooldown;
}

void RKTBoss::RKTState_ThroughBeam::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kIdle);
}

void RKTBoss::RKTState_KyuKoka::Enter(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->PlayOwn(64);
    fired = shaken = 0;
    timer = 0;
    boss->StartBodyGlow();
}

void RKTBoss::RKTState_KyuKoka::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    timer += GameFrame.frames;
    boss->TurnBeforeHit();
    if (timer >= kRktDiveLaunchFrame && fired == 0) {
        fired = 1;
        // Blades 0 to 4 are planted; the tail blade is left out, but goes dark with the others
        // just after. Launching comes first, while the blades are still lit.
        for (int32_t b = 0; b < kTailBlade; ++b)
            boss->LaunchBlade(b, true);
        boss->AllBladesOff();
    }
    switch (boss->motionId) {
    case 64:
        // Either phase will do, in case a long step skips the first; the flag keeps the shake and
        // dust to one per dive.
        if (shaken == 0 && (boss->IsAttackPhase(1) || boss->IsAttackPhase(2))) {
            shaken = 1;
            CameraShake::Start(2, false, 1.0f);
            Smoke::Spawn(boss->position, {0.0f, 0.0f, 1.0f}, {0.0f, 360.0f, 0.0f}, kRktDustColour, 7.0f, 3.0f, 4, 80,
                         0.8f, 9);
        }
        if (boss->MotionEnded()) {
            // Restarting the clock makes motion 65 last a single step: the next Execute brings the
            // timer to 1 and starts 66.
            timer = 0;
            boss->PlayOwn(65, true);
        }
        break;
    case 65:
        if (timer > 0) {
            timer = 0;
            boss->PlayOwn(66);
        }
        break;
    case 66:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

// Relights what the dive switched off, also when it is broken off before motion 66 ends.
void RKTBoss::RKTState_KyuKoka::Exit(EnemyBase* owner)
{
    Rkt(owner)->AllBladesOn();
}

void RKTBoss::RKTState_KyuKoka::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kIdle);
}

// --- the ground attacks ---

void RKTBoss::RKTState_AtkCombo3Dan::Enter(EnemyBase* owner)
{
    Rkt(owner)->PlayOwn(50);
}

void RKTBoss::RKTState_AtkCombo3Dan::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->TurnBeforeHit();
    switch (boss->motionId) {
    case 50:
        // A true result leaves at once, so that no further link is started over the evade.
        if (boss->ChooseEvadeAfterAttack())
            return;
        // The next link starts at phase 4, without waiting for the motion's end; only the last
        // one, 52, plays out.
        if (boss->IsAttackPhase(4))
            boss->PlayOwn(51);
        break;
    case 51:
        if (boss->ChooseEvadeAfterAttack())
            return;
        if (boss->IsAttackPhase(4)) {
            boss->StartBodyGlow();
            boss->PlayOwn(52);
        }
        break;
    case 52:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void RKTBoss::RKTState_AtkTadan::Enter(EnemyBase* owner)
{
    Rkt(owner)->PlayOwn(53);
}

void RKTBoss::RKTState_AtkTadan::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->TurnBeforeHit();
    // Read once, so the shared case below can start m + 1, as from 53 to 54. Evading is offered
    // only in 55, 58 and 60.
    const int32_t m = boss->motionId;
    switch (m) {
    // The plain links of the chain: the next motion once this one has ended.
    case 53:
    case 54:
    case 56:
    case 57:
    case 59:
        if (boss->MotionEnded())
            boss->PlayOwn(m + 1);
        break;
    case 55:
        if (boss->ChooseEvadeAfterAttack())
            return;
        if (boss->IsAttackPhase(4))
            boss->PlayOwn(56);
        break;
    case 58:
        if (boss->ChooseEvadeAfterAttack())
            return;
        if (boss->MotionEnded())
            boss->PlayOwn(59);
        break;
    case 60:
        if (boss->ChooseEvadeAfterAttack())
            return;
        if (boss->MotionEnded()) {
            boss->StartBodyGlow();
            boss->PlayOwn(61);
        }
        break;
    case 61:
        // The follow-up 62 needs the player still reeling from a hit at phase 4; otherwise 61
        // plays to its end. The break keeps the end test from also running in the step that starts
        // 62.
        if (boss->IsAttackPhase(4) && GetEnemyPlayer().IsHitReactionMotion()) {
            boss->PlayOwn(62);
            break;
        }
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    case 62:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void RKTBoss::RKTState_SippoKiri::Enter(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->PlayOwn(63);
    boss->StartBodyGlow();
}

void RKTBoss::RKTState_SippoKiri::Execute(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->TurnBeforeHit();
    if (boss->MotionEnded())
        CheckTransition(owner);
}

// --- the bind and the damage reaction ---

void RKTBoss::RKTTubaState::Enter(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    boss->PlayMotionRange(11, 3, true, false);
    boss->AllBladesOn();
}

void RKTBoss::RKTState_RktDamageState::CheckTransition(EnemyBase* owner)
{
    RKTBoss* boss = Rkt(owner);
    if (boss->lifted == 0) {
        CmDamage::CheckTransition(owner);
        return;
    }
    // A lifted boss bypasses the framework's transition, so the knockback is reset here. If the
    // hit took LiftDamage to 13, say, the air idle then sends it down.
    if (!ReactionOver(owner))
        return;
    boss->ResetKnockback();
    boss->ChangeState(kIdle);
}
