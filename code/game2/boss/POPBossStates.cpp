// The poison boss's own states: the claw swipes, the roar, the poison cloud, the vomit, the catching eye
// beam, the tackle, the walk toward the cloud, and its reactions with their deciding steps.
#include <cmath>

#include "game2/actor/ActorPadMover.h"
#include "game2/boss/POPBoss.h"
#include "game2/chrfx/VomitSneke.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr int32_t kPopWalkMotion = 6;
constexpr int32_t kPopComboCooldown = 6000;
// These three limits equal the times at which AfterStateUpdate releases the roar (16800), the
// cloud (9000) and the vomit (6800). Change them together, or the glow and turning no longer end
// as the effect appears.
constexpr int32_t kPopRoarGlowUntil = 16800;
constexpr int32_t kPopCloudGlowUntil = 9000;
constexpr int32_t kPopCloudStartSound = 1603;
constexpr int32_t kPopVomitTurnUntil = 6800;
constexpr int32_t kPopTackleTurnUntil = 13000;
constexpr float kPopNearDecision = 20.0f;
constexpr float kPopArrival = 1.5f;

// The cast is unchecked, so these states may be given to no owner other than a POPBoss.
POPBoss* Pop(EnemyBase* owner)
{
    return static_cast<POPBoss*>(owner);
}

} // namespace

// --- the shared steps of its states ---

bool POPBoss::DebugControlled() const
{
    return reaction != nullptr && reaction->IsRunning();
}

// A missing model counts as ended, so a state can't wait for ever on a motion that will never
// play.
bool POPBoss::MotionEnded()
{
    return model == nullptr || !model->IsMotionPlaying(0);
}

void POPBoss::NoGuardGlow()
{
    GetZakoEffects().EmitNoGuard(*this);
}

// True means the state has already changed, so the caller must not go on to PositioningStep, which
// would replace the attack just chosen.
bool POPBoss::AttackStep()
{
    if (!RollAttack())
        return false;
    StartAttack();
    return true;
}

// Chooses by how far the distance is off the ideal. With an ideal of 15, a tolerance of 5 and a
// pursuit distance of 40, standing 60 away is 45 off and pursues, 25 away is 10 off and corrects
// the distance, and 17 away is 2 off and tosses between idling and a side move.
void POPBoss::PositioningStep(bool withRetreat)
{
    const float off = std::fabs(distToPlayer - idealDistance);
    // When the ideal distance isn't below the pursuit distance, pursuit is never chosen here and
    // the boss corrects its distance instead.
    if (idealDistance < pursuitDistance && off > pursuitDistance)
        ChangeState(kEnemyRolePursuit);
    else if (off > distanceTolerance)
        ChangeState(withRetreat && distToPlayer < closeRange ? kEnemyRoleAvoid : kEnemyRoleMeasureDistance);
    else
        ChangeState(GameRandom::Below(2) == 0 ? kEnemyRoleIdle : kEnemyRoleSideMove);
}

// --- "POPCombo": two claw swipes, the second chained in the window of the first ---

void POPBoss::POPCombo::Enter(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    // Coming straight out of the walk, which POPAirMove plays, the combo opens with 44; from
    // elsewhere it opens with 43. Both lead to 45.
    boss->PlayOwn(boss->motionId == kPopWalkMotion ? 44 : 43);
}

void POPBoss::POPCombo::Execute(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    switch (boss->motionId) {
    case 43:
    case 44:
        // The boss tracks the player through the first swipe only; once 45 plays, its direction is
        // no longer corrected here.
        boss->TurnToPlayer();
        // A swipe without its chaining window goes on once it has ended rather than stand there.
        if (boss->GetAttackPhase() >= 4 || boss->MotionEnded())
            boss->PlayOwn(45);
        break;
    case 45:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void POPBoss::POPCombo::Exit(EnemyBase* owner)
{
    // Set on the way out, not in CheckTransition, so the cooldown doesn't depend on the combo
    // reaching its last motion.
    Pop(owner)->attackCooldown = kPopComboCooldown;
}

void POPBoss::POPCombo::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    // The debug case is settled before the attack roll, so a boss under debug control goes to hold
    // and starts nothing by itself.
    if (boss->DebugControlled()) {
        boss->ChangeState(kEnemyRoleHold);
        return;
    }
    if (!boss->AttackStep())
        boss->PositioningStep(true);
}

// --- "POPRoar": the roar, unguardable until its shock wave ---

void POPBoss::POPRoar::Enter(EnemyBase* owner)
{
    Pop(owner)->PlayOwn(46);
}

void POPBoss::POPRoar::Execute(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (boss->motionFrame < kPopRoarGlowUntil)
        boss->NoGuardGlow();
    CheckTransition(owner);
}

void POPBoss::POPRoar::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (!boss->MotionEnded())
        return;
    if (!boss->AttackStep())
        boss->PositioningStep(true);
}

// --- "POPFingerPoison": the poison cloud, longer while the boss is healthy ---

void POPBoss::POPFingerPoison::Enter(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    boss->PlayOwn(47);
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play3D(kPopCloudStartSound, 0, boss->position.x, boss->position.y, boss->position.z);
}

void POPBoss::POPFingerPoison::Execute(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    switch (boss->motionId) {
    case 47:
        // The boss keeps turning for the whole of motion 47, beyond the end of the glow, and holds
        // its direction in 48 and 49.
        boss->TurnToPlayer();
        if (boss->motionFrame < kPopCloudGlowUntil)
            boss->NoGuardGlow();
        if (boss->MotionEnded()) {
            boss->PlayOwn(48, true);
            // Without a positive maxLife the share is 0, which avoids the division and gives the
            // shortest cloud.
            const float share = boss->maxLife > 0.0f ? boss->life / boss->maxLife : 0.0f;
            // Full life gives (40 + 40) * 100 = 8000, half life 6000, and a share of 0.33 gives 40
            // + 13 = 53, so 5300. The added 40 keeps the cloud at 4000 or more however weak the
            // boss is.
            boss->downTimer = (40 + TruncToInt32(std::trunc(40.0f * share))) * 100;
        }
        break;
    case 48:
        // The timer reads 0 either because it has run out or because UpdateAttack zeroed it on
        // poisoning the player.
        if (boss->downTimer == 0)
            boss->PlayOwn(49);
        break;
    case 49:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void POPBoss::POPFingerPoison::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (!boss->MotionEnded())
        return;
    // No attack roll here. A poisoned player is pursued, which sets up the tackle; otherwise the
    // boss walks to the cloud if FollowFog finds a point, and failing that uses the eye within 20
    // units or another cloud beyond.
    if (boss->playerPoisoned != 0)
        boss->ChangeState(kEnemyRolePursuit);
    else if (boss->FollowFog())
        boss->ChangeState(kAirMove);
    else
        boss->ChangeState(boss->distToPlayer < kPopNearDecision ? kPoisonEye : kFingerPoison);
}

// --- "POPVomit": the vomit streams, one set at a time ---

void POPBoss::POPVomit::Enter(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    // Streams from an earlier vomit may still be out. Returning before PlayOwn matters: motion 50
    // would otherwise start over the idle state just asked for.
    if (boss->vomitStreams.Live() != nullptr) {
        boss->ChangeState(kEnemyRoleIdle);
        return;
    }
    boss->PlayOwn(50);
}

void POPBoss::POPVomit::Execute(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    // Turning ends at the moment the streams are created, since their aim point is taken then.
    if (boss->motionFrame < kPopVomitTurnUntil) {
        boss->TurnToPlayer();
        boss->NoGuardGlow();
    }
    CheckTransition(owner);
}

void POPBoss::POPVomit::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (!boss->MotionEnded())
        return;
    if (boss->DebugControlled()) {
        boss->ChangeState(kEnemyRoleHold);
        return;
    }
    if (boss->playerPoisoned != 0) {
        boss->ChangeState(kEnemyRolePursuit);
        return;
    }
    if (!boss->AttackStep())
        boss->PositioningStep(true);
}

// --- "POPPoisonEye": the eye beam that catches ---

void POPBoss::POPPoisonEye::Enter(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    boss->PlayOwn(51);
    // This is the one turn toward the player; Execute never corrects it, so the beam can be
    // sidestepped.
    boss->TurnToPlayer();
}

void POPBoss::POPPoisonEye::Execute(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    // The glow lasts until phase 1, the phase in which AfterStateUpdate creates the beam.
    if (boss->IsAttackPhaseBelow(1))
        boss->NoGuardGlow();
    CheckTransition(owner);
}

void POPBoss::POPPoisonEye::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (!boss->MotionEnded())
        return;
    // A caught player is pursued at once. A miss goes to positioning without an attack roll, so
    // the eye isn't followed directly by another attack.
    if (boss->playerCaught != 0)
        boss->ChangeState(kEnemyRolePursuit);
    else
        boss->PositioningStep(true);
}

// --- "POPTackle": the tackle that cures the poison and binds ---

void POPBoss::POPTackle::Enter(EnemyBase* owner)
{
    Pop(owner)->PlayOwn(52);
}

void POPBoss::POPTackle::Execute(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (boss->motionFrame <= kPopTackleTurnUntil) {
        boss->TurnToPlayer();
        boss->NoGuardGlow();
    }
    CheckTransition(owner);
}

void POPBoss::POPTackle::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (!boss->MotionEnded())
        return;
    // Within 20 units the next attack starts without a roll, unlike after the other attacks.
    if (boss->distToPlayer > kPopNearDecision)
        boss->ChangeState(kEnemyRolePursuit);
    else
        boss->StartAttack();
}

// --- "POPAirMove": walking to the point near the cloud that FollowFog chose ---

void POPBoss::POPAirMove::Enter(EnemyBase* owner)
{
    Pop(owner)->PlayMotion(kPopWalkMotion, true, 0, false, 0.2f);
}

void POPBoss::POPAirMove::Execute(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    boss->TurnAlongPath(boss->defaultTurnRate);
    CheckTransition(owner);
}

void POPBoss::POPAirMove::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    const float dx = boss->goal.x - boss->position.x, dz = boss->goal.z - boss->position.z;
    // Height is ignored. The arrival radius grows with the frames an update covers, so two frames
    // give 3.0 and a longer step is less likely to overshoot the goal.
    if (std::sqrt(dx * dx + dz * dz) >= kPopArrival * GameFrame.framesAsFloat)
        return;
    if (boss->DebugControlled()) {
        boss->ChangeState(kEnemyRoleHold);
        return;
    }
    if (!boss->AttackStep())
        boss->PositioningStep(true);
}

// --- "POPDamage" and "POPAvoid": the shared reactions, then the cloud or the positioning ---

void POPBoss::POPDamage::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    // Motions 40 and 41 end as soon as stunTimer is 0, even while the motion still plays. Other
    // reactions wait for the motion to finish and for downTimer to run out.
    const bool stunned = (boss->motionId == 40 || boss->motionId == 41) && boss->stunTimer == 0;
    if (!stunned && (boss->IsMotionPlaying() || boss->downTimer > 0))
        return;
    // Knockback is cleared before a state is chosen, so the push isn't carried into the walk or
    // attack that follows.
    boss->ResetKnockback();
    if (boss->FollowFog()) {
        boss->ChangeState(kAirMove);
        return;
    }
    if (boss->AttackStep())
        return;
    // It never guards: a won guard roll asks for the empty state 7, which changes nothing.
    if (boss->RollGuard())
        boss->ChangeState(kEnemyRoleGuard);
    boss->PositioningStep(false);
}

void POPBoss::POPAvoid::CheckTransition(EnemyBase* owner)
{
    POPBoss* boss = Pop(owner);
    if (boss->IsMotionPlaying())
        return;
    if (boss->FollowFog()) {
        boss->ChangeState(kAirMove);
        return;
    }
    if (boss->AttackStep())
        return;
    if (boss->RollGuard())
        boss->ChangeState(kEnemyRoleGuard);
    // Passing false rules out retreat, so this step can't answer one avoid with another.
    boss->PositioningStep(false);
}
