// The giant versus boss's seven own states.
#include "game2/boss/VersusFighter.h"
#include "game2/boss/SDPBoss.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/util/GameRandom.h"
#include "game2/enemy/ZakoServices.h"

namespace {

// These must match the indices under which LoadResources puts the guard and move states in the
// bank.
constexpr int32_t kSdpGuard = 12;
constexpr int32_t kSdpMove = 14;

constexpr int32_t kSdpHudKept = 12;

SDPBoss* SdpOf(EnemyBase* owner)
{
    // The cast is unchecked; it holds because these states are members of an SDPBoss and are
    // entered in that boss's own bank.
    return static_cast<SDPBoss*>(owner);
}

// The choice after an attack: the attack roll, then the guard roll, then idle or walk by draw(2).
void SdpAfterAttack(SDPBoss* boss)
{
    if (boss->RollAttack()) {
        boss->StartAttack();
        return;
    }
    if (boss->RollGuard()) {
        boss->ChangeState(kSdpGuard);
        return;
    }
    // This draw is made only when both rolls have failed, so the number of draws depends on their
    // outcome.
    boss->ChangeState(GameRandom::Below(2) == 1 ? kEnemyRoleIdle : kSdpMove);
}

} // namespace

// --- "Idle" ---

void SDPBoss::Idle::Enter(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    boss->PlayOwn(1, true);
    boss->stateTimer = 6000;
    // One entry in four speaks: 1424 while life is above a third (over 100 of 300), 1428 at or
    // below it.
    if (GameRandom::Below(4) == 0)
        boss->PlaySound3D(boss->life > boss->maxLife / 3.0f ? 1424 : 1428);
}

void SDPBoss::Idle::CheckTransition(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    // A pending special holds the giant here whatever the timer says. Otherwise a fighter within
    // the near range ends the wait at once, and a distant one lets it run the full 6000.
    if (boss->specialPending != 0 || (boss->stateTimer > 0 && boss->OpponentFar()))
        return;
    // Without a fighter the giant stays idle even after the timer has run out.
    if (boss->Fighter() == nullptr)
        return;
    if (boss->RollAttack())
        boss->StartAttack();
    else if (boss->RollGuard())
        boss->ChangeState(kSdpGuard);
    else
        boss->ChangeState(kSdpMove);
}

// --- "Move" ---

void SDPBoss::Walk::Enter(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    // Backing off needs both the draw and more than 1400 on the back probe; otherwise it walks
    // forward. The draw comes first, so it is made even when there is no room behind.
    const bool back = GameRandom::Below(2) == 0 && boss->probeDistance[kProbeBack] > kNearRange;
    boss->PlayOwn(back ? 5 : 2, true);
    boss->stateTimer = 15000;
}

void SDPBoss::Walk::CheckTransition(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    if (boss->stateTimer > 0 && boss->OpponentFar())
        return;
    if (boss->RollAttack()) {
        boss->StartAttack();
        return;
    }
    if (boss->RollGuard()) {
        boss->ChangeState(kSdpGuard);
        return;
    }
    // A fighter still far off after the walk gives idle; a near one, or a pending special, asks
    // for the walk again.
    boss->ChangeState(boss->specialPending == 0 && boss->OpponentFar() ? kEnemyRoleIdle : kSdpMove);
}

// --- "Combo": two blows ---

void SDPBoss::Combo::Enter(EnemyBase* owner)
{
    next = false;
    SdpOf(owner)->PlayOwn(46);
}

void SDPBoss::Combo::Execute(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    // The second blow cuts in at phase 4 of the first instead of waiting for its end. The change
    // of motion also switches UpdateAttack to the second row of the attack table.
    if (boss->motionId == 46 && boss->IsAttackPhase(4))
        boss->PlayOwn(47);
    else if (boss->motionId == 47 && boss->MotionEnded())
        next = true;
    if (next)
        CheckTransition(owner);
}

void SDPBoss::Combo::CheckTransition(EnemyBase* owner)
{
    next = false;
    SdpAfterAttack(SdpOf(owner));
}

// --- "Beam": the head beam, aimed high at a fighter in the air ---

void SDPBoss::Beam::Enter(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    next = false;
    const VersusFighter* fighter = boss->Fighter();
    // Two parallel sets of charge, fire and close: 48, 49, 50 for a fighter in the air and 51, 52,
    // 53 otherwise. Execute steps through either by adding 1, so each set must stay consecutive.
    boss->PlayOwn(fighter != nullptr && fighter->jumpHeight > 0.0f ? 48 : 51);
}

void SDPBoss::Beam::Execute(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    const int32_t motion = boss->motionId;
    if (motion == 48 || motion == 51) {
        GetZakoEffects().EmitNoGuard(*boss);
        if (boss->MotionEnded()) {
            // The firing motion comes before StartEyeBeam, which picks its sounds by motionId. It
            // loops, so the timer of 3000 ends it, or UpdateAttack does by zeroing that timer when
            // the beam lands on the fighter.
            boss->PlayOwn(motion + 1, true);
            boss->StartEyeBeam();
            boss->downTimer = 3000;
        }
    } else if (motion == 49 || motion == 52) {
        if (boss->downTimer == 0) {
            boss->PlayOwn(motion + 1);
            boss->FinishEyeBeam();
        }
    } else if ((motion == 50 || motion == 53) && boss->MotionEnded()) {
        next = true;
    }
    if (next)
        CheckTransition(owner);
}

void SDPBoss::Beam::CheckTransition(EnemyBase* owner)
{
    next = false;
    SdpAfterAttack(SdpOf(owner));
}

// --- "Guard" ---

void SDPBoss::Guard::Enter(EnemyBase* owner)
{
    next = false;
    SdpOf(owner)->PlayOwn(43);
}

void SDPBoss::Guard::Execute(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    switch (boss->motionId) {
    case 43:
        if (boss->MotionEnded()) {
            boss->PlayOwn(44, true);
            boss->downTimer = 18000;
        }
        break;
    case 44:
        if (boss->downTimer == 0)
            boss->PlayOwn(45);
        break;
    case 45:
        if (boss->MotionEnded())
            next = true;
        break;
    case 17:
        // After a block the guard is held again without setting downTimer, so blocked hits do not
        // prolong it. If the timer ran out meanwhile, the next pass in motion 44 lowers the guard.
        if (boss->MotionEnded()) {
            boss->ResetKnockback();
            boss->PlayOwn(44, true);
        }
        break;
    default:
        break;
    }
    if (next)
        CheckTransition(owner);
}

void SDPBoss::Guard::CheckTransition(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    next = false;
    boss->ResetKnockback();
    // There is no guard roll here, unlike after an attack, so one guard never leads straight into
    // another.
    if (boss->RollAttack())
        boss->StartAttack();
    else
        boss->ChangeState(GameRandom::Below(2) == 1 ? kEnemyRoleIdle : kSdpMove);
}

// --- "Damage" ---

void SDPBoss::Damage::Enter(EnemyBase* owner)
{
    owner->PlayMotion(owner->SelectDamageMotion(), false, 0, true, 0.2f);
    // Clears what an interrupted guard or beam left on the timer; up to 18000 could remain and
    // would hold CheckTransition after the motion had ended.
    owner->downTimer = 0;
}

void SDPBoss::Damage::Execute(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    const bool ended = boss->MotionEnded();
    // Motions 32 and 35 lead to the loop 36, and 33 and 34 to 37; after downTime these go on to 38
    // and 39. The motions from SelectDamageMotion (22, 23, 27) match no case and just play out.
    switch (boss->motionId) {
    case 32:
    case 35:
        if (ended) {
            boss->PlayOwn(36, true);
            boss->downTimer = downTime;
        }
        break;
    case 33:
    case 34:
        if (ended) {
            boss->PlayOwn(37, true);
            boss->downTimer = downTime;
        }
        break;
    case 36:
    case 37:
        if (boss->downTimer == 0)
            boss->PlayOwn(boss->motionId + 2);
        break;
    default:
        break;
    }
    CheckTransition(owner);
}

void SDPBoss::Damage::CheckTransition(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    // Both tests are needed: the timer keeps the giant down during 36 and 37, and the motion test
    // lets the last motion finish.
    if (!boss->MotionEnded() || boss->downTimer > 0)
        return;
    boss->ResetKnockback();
    if (boss->RollAttack())
        boss->StartAttack();
    else if (boss->RollGuard())
        boss->ChangeState(kSdpGuard);
    else
        boss->ChangeState(kEnemyRoleIdle);
}

// --- "SDPDeath": the versus display closed, then the common death ---

void SDPBoss::SDPDeath::Enter(EnemyBase* owner)
{
    SDPBoss* boss = SdpOf(owner);
    ActorManager* actors = ActorManager::Instance();
    if (actors != nullptr && actors->hud != nullptr)
        actors->hud->SetAllElementsShown(0, kSdpHudKept);
    if (VersusFighter* fighter = boss->Fighter())
        if (RoboInter* hud = fighter->Display())
            hud->clock.flags &= uint8_t(~EffectClock::kVisible);
    CmDeath::Enter(owner);
}
