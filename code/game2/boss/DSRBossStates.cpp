// The close-range twin's own states: its idle and pursuit with their deciding steps, its attacks, its part
// in the joint attack, its flights, the revive of its twin, being revived, and its death.
#include <cmath>

#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/MetalElect.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Pi divided by 180, so a yaw offset of 45 degrees becomes about 0.785 radians.
constexpr float kDsrDegree = 0.017453292f;
constexpr uint8_t kDsrBoltColour[3] = {0xFF, 0x32, 0x32};
constexpr int32_t kDsrSparkLoopSound = 1752;
constexpr int32_t kDsrSparkEndSound = 1753;
constexpr int32_t kDsrBeamStrikeSound = 1742;
constexpr int32_t kDsrSparkTime = 9000;
constexpr int32_t kDsrBeamTime = 12000;
constexpr int32_t kDsrBusterTime = 40000;
constexpr int32_t kDsrDashTime = 6000;
constexpr int32_t kDsrCounterOnGuard = 4;
constexpr int32_t kDsrBoltsPerFrame = 3;

DSRBoss* Dsr(EnemyBase* owner)
{
    // The cast is not checked at run time: these states may only be run by the state machine of a
    // DSRBoss.
    return static_cast<DSRBoss*>(owner);
}

// One spark bolt of the grab: level, within 45 degrees of the boss's facing, 25 to 30 long from the beam node.
void AddDsrBolt(DSRBoss* boss)
{
    // A draw of 0 gives 45 degrees to one side, 45 straight ahead and 90 gives 45 degrees to the
    // other. Both draws come before the null test below, so the generator advances by the same
    // amount whether or not the bolt task is alive.
    const float yaw = boss->rotation.y + float(GameRandom::Below(91) - 45) * kDsrDegree;
    const float length = 25.0f + float(GameRandom::Below(6));
    MetalElect* arcs = boss->sparkArcs.Live();
    if (arcs == nullptr)
        return;
    const Vec3 start = TwinBeamOrigin(*boss, boss->twin);
    // Yaw 0 points along +z, hence sine for x and cosine for z. The end keeps the start's y, which
    // makes the bolt level.
    const Vec3 end = {start.x + std::sin(yaw) * length, start.y, start.z + std::cos(yaw) * length};
    arcs->AddBolt(start, end, kDsrBoltColour, 1.0f, 6, 1.0f);
}

} // namespace

// --- "CmIdle" and "CmPursuit" with their own deciding steps ---

void DSRBoss::DSRIdleState::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // The whole decision waits for the idle timer, the revive of the twin included, because that
    // test is part of Decide.
    if (boss->stateTimer > 0)
        return;
    boss->Decide(-1);
}

void DSRBoss::DSRPursuitState::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // A true result means the state has already been switched. Going on would switch it a second
    // time in the same call.
    if (boss->TryPreemptAction())
        return;
    // This close there is no attack roll and no wait for the timer: an even draw takes the combo
    // or the grab at once.
    if (boss->distToPlayer < boss->closeRange) {
        boss->ChangeState(GameRandom::Below(2) == 0 ? kCombo : kSpark);
        return;
    }
    const int32_t playerZone = boss->PlayerZone();
    const bool outOfZones = playerZone < 0 || playerZone > 5;
    // Zones 0 to 5 are the ones it can reach. A hidden player outside them draws the beam even
    // while the pursuit timer still runs.
    if (boss->playerOccluded != 0 && outOfZones) {
        boss->ChangeState(kBeam);
        return;
    }
    // The timer holds the pursuit only while both stand in the very same zone. With its own zone 1
    // and the player in zone 2 the checks below run at once, though both zones belong to one
    // group.
    if (boss->stateTimer > 0 && playerZone == boss->twin.ownZone)
        return;
    // The close attacks were handled above, so a passed attack check leaves only the dash.
    if (boss->AttackCheck()) {
        boss->ChangeState(kFlightAtk);
        return;
    }
    if (boss->StepGuard())
        return;
    // When neither case applies, the pursuit simply goes on and is tested again at the next call.
    if (playerZone > 5)
        boss->ChangeState(kBeam);
    else if (!boss->PlayerInZoneGroup(boss->twin.ownZone))
        boss->ChangeState(kAirMove);
}

// --- "DSRGuard": the fourth guard in a row turns into the counter ---

void DSRBoss::DSRGuard::Enter(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // The count lives in the state and survives from one guard to the next. Guards one to three
    // play normally. The fourth clears the count and changes state from inside Enter, so it must
    // return before a guard motion or timer is set.
    if (++count >= kDsrCounterOnGuard) {
        count = 0;
        boss->ChangeState(kMunt);
        return;
    }
    boss->TurnTowardPlayer(1.0f);
    // Coming from the guard state itself means another contact during the guard: it is passed on
    // to the player and answered with a chosen guard motion. A first guard loops motion 16
    // instead.
    if (boss->machine.previousIndex == kEnemyRoleGuard) {
        GetEnemyPlayer().AttackContact(0, boss);
        boss->PlayOwn(boss->SelectGuardMotion());
    } else {
        boss->PlayOwn(16, true);
    }
    boss->stateTimer = guardTime;
}

void DSRBoss::DSRGuard::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    if (boss->stateTimer > 0)
        return;
    // A guard whose time runs out ends the row. After two guards and a time-out, the next guard
    // counts as the first again.
    count = 0;
    // The guard step is left out here, so the end of one guard does not lead straight into
    // another.
    boss->Decide(-1, false);
}

// --- "DSRCombo": three swipes, each chained in the window of the one before ---

void DSRBoss::DSRCombo::Enter(EnemyBase* owner)
{
    Dsr(owner)->PlayOwn(43);
}

void DSRBoss::DSRCombo::Execute(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    switch (boss->motionId) {
    case 43:
    case 44:
        // Only the first two swipes follow the player; motion 45 keeps the heading it starts with.
        boss->TurnToPlayer();
        // A step without its chaining window goes on once it has ended rather than stand there.
        if (boss->GetAttackPhase() >= 4 || boss->MotionEnded())
            boss->PlayOwn(boss->motionId + 1);
        break;
    case 45:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSRBoss::DSRCombo::CheckTransition(EnemyBase* owner)
{
    // Fixing the near attack to the grab keeps a close player from getting the combo twice
    // running. The grab's own transition asks for the combo in return.
    Dsr(owner)->Decide(kSpark, true, false, true);
}

// --- "DSRBeam": the eye beam, fired where the player stood when the wind-up ended ---

void DSRBoss::DSRBeam::Enter(EnemyBase* owner)
{
    Dsr(owner)->PlayOwn(50);
}

void DSRBoss::DSRBeam::Execute(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    switch (boss->motionId) {
    case 50:
        boss->TurnToPlayer();
        if (!boss->MotionEnded())
            break;
        boss->PlayOwn(51, true);
        boss->downTimer = kDsrBeamTime;
        // A beam that is still alive is kept, and its aim point with it. Both are set up only when
        // the slot is empty.
        if (boss->eyeBeam.Live() == nullptr) {
            const GenBeam::Images images =
                GenBeam::FindImages("eyebeam-flash01.BIN", "eyebeam-flash02.BIN", "eyebeam-line01.BIN");
            boss->eyeBeam.Hold(GenBeam::Create(images, boss->eyeNode, 2.0f, 1.0f, 0));
            // The head position is copied by value. Without a player body the aim point keeps what
            // it held before.
            if (Actor* player = GetEnemyPlayer().Body())
                boss->beamAimPoint = *player->GetHeadPositionRef();
            // The slot is asked again because the creation may have left it empty. The beam gets
            // the address of the boss's own aim point, so later writes to that field reach it, and
            // the field must outlive the beam.
            if (GenBeam* beam = boss->eyeBeam.Live()) {
                beam->target = &boss->beamAimPoint;
                beam->hitSoundId = kDsrBeamStrikeSound;
            }
        }
        break;
    case 51:
        if (boss->downTimer == 0)
            boss->PlayOwn(52);
        break;
    case 52:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSRBoss::DSRBeam::CheckTransition(EnemyBase* owner)
{
    // Unlike the other attacks, the beam makes no decision at its end but returns to idle.
    Dsr(owner)->ChangeState(kEnemyRoleIdle);
}

// --- "DSRSpark": the electric grab ---

void DSRBoss::DSRSpark::Enter(EnemyBase* owner)
{
    Dsr(owner)->PlayOwn(46);
}

void DSRBoss::DSRSpark::Execute(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    switch (boss->motionId) {
    case 46:
        boss->TurnToPlayer();
        GetZakoEffects().EmitNoGuard(*boss);
        if (!boss->MotionEnded())
            break;
        boss->PlayOwn(kGrabMotion, true);
        boss->downTimer = kDsrSparkTime;
        // The handle is kept because Exit needs it to stop the loop. Without sound slots it stays
        // as it was.
        if (GameSoundSlots* slots = GetGameSoundSlots())
            sound = slots->Play(kDsrSparkLoopSound, 0);
        break;
    case kGrabMotion:
        // The bolts come before the timer test, so the last step of the loop still throws its
        // three.
        for (int32_t i = 0; i < kDsrBoltsPerFrame; ++i)
            AddDsrBolt(boss);
        if (boss->downTimer != 0)
            break;
        if (GameSoundSlots* slots = GetGameSoundSlots())
            slots->Play(kDsrSparkEndSound, 0);
        // Called by hand, because the state goes on with motion 48 while the loop sound has to end
        // now. The handle is zeroed there, so a second Exit when the state is left does nothing.
        Exit(owner);
        boss->PlayOwn(48);
        break;
    case 48:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSRBoss::DSRSpark::Exit(EnemyBase*)
{
    // Zero stands for no loop playing. A grab cut short in its loop still has a handle here, and
    // its sound is stopped.
    if (sound == 0)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Stop(sound, 0);
    sound = 0;
}

void DSRBoss::DSRSpark::CheckTransition(EnemyBase* owner)
{
    Dsr(owner)->Decide(kCombo, true, false, true);
}

// --- "DSRBuster": its part in the joint attack (its twin makes the ball) ---

void DSRBoss::DSRBuster::Enter(EnemyBase* owner)
{
    Dsr(owner)->PlayOwn(53);
}

void DSRBoss::DSRBuster::Execute(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    switch (boss->motionId) {
    case 53:
        // The point to face belongs to the twin's arena; without a twin it keeps its heading and
        // the motion plays on.
        if (DSLBoss* partner = boss->partner)
            boss->TurnTowardPoint(boss->defaultTurnRate, partner->arena.busterPoints[partner->busterPointIndex]);
        if (boss->MotionEnded()) {
            boss->PlayOwn(54, true);
            boss->downTimer = kDsrBusterTime;
        }
        break;
    case 54:
        GetZakoEffects().EmitNoGuard(*boss);
        if (boss->downTimer == 0)
            boss->PlayOwn(55);
        break;
    case 55:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSRBoss::DSRBuster::CheckTransition(EnemyBase* owner)
{
    Dsr(owner)->Decide(kSpark, true, false, true);
}

// --- "DSRMunt": the counter after guarding ---

void DSRBoss::DSRMunt::Enter(EnemyBase* owner)
{
    Dsr(owner)->PlayOwn(49);
}

void DSRBoss::DSRMunt::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // Any motion other than 49 also counts as finished, so the state cannot hang if something else
    // replaced the counter's motion.
    if (boss->motionId == 49 && !boss->MotionEnded())
        return;
    boss->Decide(kSpark, true, false, true);
}

// --- "DSRFlightAtk": a flying dash that stops short of what lies ahead ---

void DSRBoss::DSRFlightAtk::Enter(EnemyBase* owner)
{
    Dsr(owner)->PlayOwn(56);
}

void DSRBoss::DSRFlightAtk::Execute(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    switch (boss->motionId) {
    case 56:
        boss->TurnToPlayer();
        if (boss->MotionEnded()) {
            boss->PlayOwn(57, true);
            boss->downTimer = kDsrDashTime;
        }
        break;
    case 57:
        // The dash has no turning step, so it holds the heading of its wind-up. It ends when its
        // time is up or when the front probe reads less than the pursuit distance, whichever comes
        // first.
        if (boss->downTimer == 0 || boss->probeDistance[kProbeFront] < boss->pursuitDistance)
            boss->PlayOwn(58);
        break;
    case 58:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSRBoss::DSRFlightAtk::CheckTransition(EnemyBase* owner)
{
    // After a dash neither the guard nor a second dash is allowed: a near player gets the combo,
    // and otherwise the zone step decides.
    Dsr(owner)->Decide(kCombo, false, true, true);
}

// --- "DSRRestore" and "DSRRevive": reviving its twin, and rising again ---

void DSRBoss::DSRRestore::Enter(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    walk.Start(*boss, boss->twin);
}

void DSRBoss::DSRRestore::Execute(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    DSLBoss* partner = boss->partner;
    switch (walk.Step(*boss, partner, partner != nullptr ? &partner->twin : nullptr)) {
    // Giving up goes through the flight state, which also copes with a missing twin by deciding at
    // once.
    case TwinRestoreWalk::kGiveUp: boss->ChangeState(kAirMove); break;
    case TwinRestoreWalk::kReviveOver: CheckTransition(owner); break;
    default: break;
    }
}

void DSRBoss::DSRRestore::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // The end of the revive motion is tested again here, so a call at any other moment leaves the
    // state unchanged.
    if (boss->motionId == kReviveMotion && boss->MotionEnded())
        boss->Decide(-1);
}

void DSRBoss::DSRRevive::Enter(EnemyBase* owner)
{
    RiseRevived(*owner, count);
}

void DSRBoss::DSRRevive::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    if (boss->motionId == 60 && boss->MotionEnded())
        boss->Decide(-1);
}

// --- "DSRDeath": down while the twin lives; the battle's end when it is the last ---

void DSRBoss::DSRDeath::Enter(EnemyBase* owner)
{
    EnterTwinDeath(*owner, Dsr(owner)->partner, scriptCalled);
}

void DSRBoss::DSRDeath::Execute(EnemyBase* owner)
{
    RunTwinDeath(*owner, Dsr(owner)->partner, scriptCalled);
    // This state has no transition of its own, so the common death state's runs, after the twin
    // logic of the same step.
    CheckTransition(owner);
}

// --- "DSLAirMove": its flight toward the player's part of the arena ---

namespace {

Vec3 DsrFlightTarget(EnemyBase& boss)
{
    return static_cast<DSRBoss&>(boss).ChooseFlightTarget();
}

} // namespace

TwinFlight DSRBoss::DSLAirMove::Flight(DSRBoss& boss)
{
    // The flight object is a temporary built anew for each call. Whatever must last from step to
    // step is kept in the boss and in this state's velocity. The twin is dereferenced here, so
    // callers test it first.
    return {boss, boss.partner->arena, boss.twin, boss.flightBox, boss.flightTarget, velocity, DsrFlightTarget};
}

void DSRBoss::DSLAirMove::Enter(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // Alone there is no arena to fly across: it decides at once.
    if (boss->partner == nullptr) {
        CheckTransition(owner);
        return;
    }
    Flight(*boss).Enter();
}

void DSRBoss::DSLAirMove::Execute(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // The twin is tested at each step, and the short circuit keeps Flight from being built once
    // the link is gone.
    if (boss->partner == nullptr || Flight(*boss).Step())
        CheckTransition(owner);
}

void DSRBoss::DSLAirMove::CheckTransition(EnemyBase* owner)
{
    Dsr(owner)->Decide(-1);
}

// --- "DSRDamage" and "DSRAvoid": the shared reactions with its deciding step ---

void DSRBoss::DSRDamage::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    // True once the stun timer of motion 40 or 41 has run out, which ends the reaction even if the
    // motion still plays. Other reactions wait for both the motion and the attack timer: a
    // finished motion with 500 left on the timer still waits.
    const bool stunned = (boss->motionId == 40 || boss->motionId == 41) && boss->stunTimer == 0;
    if (!stunned && (boss->IsMotionPlaying() || boss->downTimer > 0))
        return;
    // Cleared before the decision, so the next state does not start with knockback left over from
    // the hit.
    boss->ResetKnockback();
    boss->Decide(-1);
}

void DSRBoss::DSRAvoid::CheckTransition(EnemyBase* owner)
{
    DSRBoss* boss = Dsr(owner);
    if (boss->IsMotionPlaying())
        return;
    boss->Decide(-1);
}
