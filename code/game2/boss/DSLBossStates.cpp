// The beam twin's own states: its attacks, its flights across the arena, the revive of its twin, being
// revived, and its death (down while its twin lives, the battle's end when it is the last).
#include <cmath>

#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/boss/common/TwinMoves.h"
#include "game2/chrfx/DestBuster.h"
#include "game2/chrfx/DestCanon.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/effect/MetalElect.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Radians per degree: the bolt angles are drawn in whole degrees and scaled by this before they
// reach sine and cosine.
constexpr float kDslDegree = 0.017453292f;
constexpr uint8_t kDslBoltColour[3] = {0xFF, 0x32, 0x32};
constexpr int32_t kDslSparkLoopSound = 1752;
constexpr int32_t kDslSparkEndSound = 1753;
constexpr int32_t kDslBeamStrikeSound = 1742;
constexpr float kDslFrontClearance = 15.0f;
constexpr float kDslFiringSpot = 5.0f;
// Compared with a timer that grows by 100 per update spent standing or sidestepping. The test is
// strictly greater, so 12000 itself still waits and the 121st such update, at 12100, gives up.
constexpr int32_t kDslSightWait = 12000;

DSLBoss* Dsl(EnemyBase* owner)
{
    return static_cast<DSLBoss*>(owner);
}

void PlayDslStateSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, 0);
}

// One spark bolt from the beam node: a direction drawn within 45 degrees of pitch and of yaw around the
// boss's facing, 15 to 20 long.
void AddDslBolt(DSLBoss* boss)
{
    // The handle is read first but tested after the three random draws, so the generator advances
    // by the same amount whether or not a bolt is added.
    MetalElect* arcs = boss->sparkArcs.Live();
    const Vec3 start = TwinBeamOrigin(*boss, boss->twin);
    const float pitch = float(GameRandom::Below(91) - 45) * kDslDegree;
    const float turn = float(GameRandom::Below(91) - 45) * kDslDegree;
    const float length = 15.0f + float(GameRandom::Below(6));
    if (arcs == nullptr)
        return;
    const float yaw = boss->rotation.y + turn;
    // Yaw zero points along +z, and a positive pitch points down because of the minus sign. Pitch
    // 45 degrees with yaw 0 gives about (0, -0.71, 0.71), a unit vector that length then scales.
    const Vec3 along = {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    const Vec3 end = {start.x + along.x * length, start.y + along.y * length, start.z + along.z * length};
    arcs->AddBolt(start, end, kDslBoltColour, 0.5f, 6, 1.0f);
}

} // namespace

// --- "CmIdle": its first decision after the load is a flight ---

void DSLBoss::DSLIdleState::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->TryPreemptAction())
        return;
    if (boss->stateTimer > 0)
        return;
    // With the player in sight and the first flight done, the beam is picked six times in seven.
    // An occluded player or a pending first flight leads to the air move without drawing a number.
    if (boss->playerOccluded == 0 && boss->firstFlightPending == 0 && GameRandom::Below(7) != 0)
        boss->ChangeState(kBeam);
    else
        boss->ChangeState(kAirMove);
}

// --- "DSLGuard": the third guard in a row turns into the counter ---

void DSLBoss::DSLGuard::Enter(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    // The count lives in the state object and outlasts a visit. Entries one and two guard; the
    // third resets the count and leaves at once, before any guard motion or stateTimer is set.
    if (++count >= 3) {
        count = 0;
        boss->ChangeState(kMunt);
        return;
    }
    boss->TurnTowardPlayer(1.0f);
    // Coming from the guard state itself means guarding again without a break: the player gets a
    // contact call and a motion is chosen for the occasion. From elsewhere the plain guard motion
    // 16 starts.
    if (boss->machine.previousIndex == kEnemyRoleGuard) {
        GetEnemyPlayer().AttackContact(0, boss);
        boss->PlayOwn(boss->SelectGuardMotion());
    } else {
        boss->PlayOwn(16, true);
    }
    boss->stateTimer = guardTime;
}

void DSLBoss::DSLGuard::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->stateTimer > 0)
        return;
    // Reached once the guard time has run out, so the row is broken. Re-entering the guard before
    // that keeps the count growing toward the counter.
    count = 0;
    boss->StandardStep(false);
}

// --- "DSLBeam": the eye beam, fired where the player stood when the wind-up ended ---

void DSLBoss::DSLBeam::Enter(EnemyBase* owner)
{
    Dsl(owner)->PlayOwn(47);
}

void DSLBoss::DSLBeam::Execute(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    // The motion number doubles as the step of the attack: 47 tracks the player until it ends, 48
    // holds until downTimer is zero, 49 plays out and then picks the next state.
    switch (boss->motionId) {
    case 47:
        boss->TurnToPlayer();
        if (!boss->MotionEnded())
            break;
        boss->PlayOwn(48, true);
        boss->downTimer = 12000;
        // A beam that is still live is kept, together with its old aim point. Otherwise a new one
        // is made at the eye node.
        if (boss->eyeBeam.Live() == nullptr) {
            const GenBeam::Images images =
                GenBeam::FindImages("eyebeam-flash-b01.BIN", "eyebeam-flash-b02.BIN", "eyebeam-line-b01.BIN");
            boss->eyeBeam.Hold(GenBeam::Create(images, boss->eyeNode, 2.0f, 1.0f, 0));
            // The head position is copied once, so the player can step out of the line afterwards.
            // Without a player body the previous aim point stays in use.
            if (Actor* player = GetEnemyPlayer().Body())
                boss->beamAimPoint = *player->GetHeadPositionRef();
            // The handle is asked again because creation may have left nothing to hold.
            if (GenBeam* beam = boss->eyeBeam.Live()) {
                // The beam gets the address of a boss member, not a copy, so a later write to
                // beamAimPoint would shift the target of a running beam.
                beam->target = &boss->beamAimPoint;
                beam->hitSoundId = kDslBeamStrikeSound;
            }
        }
        break;
    case 48:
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

void DSLBoss::DSLBeam::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->BreakOffShooting())
        return;
    // One cannon ball at a time: while one is live the choice is the beam again, and with none
    // live it is an even draw between the two.
    if (boss->canonBall.Live() == nullptr && GameRandom::Below(2) == 0)
        boss->ChangeState(kCanon);
    else
        boss->ChangeState(kBeam);
}

// --- "DSLSpark": a loop of electric bolts at close range ---

void DSLBoss::DSLSpark::Enter(EnemyBase* owner)
{
    Dsl(owner)->PlayOwn(43);
}

void DSLBoss::DSLSpark::Execute(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    switch (boss->motionId) {
    case 43:
        boss->TurnToPlayer();
        if (!boss->MotionEnded())
            break;
        boss->PlayOwn(44, true);
        boss->downTimer = 18000;
        // The returned handle is kept because the loop has to be stopped by hand later. The end
        // sound needs no handle and goes through the helper.
        if (GameSoundSlots* slots = GetGameSoundSlots())
            sound = slots->Play(kDslSparkLoopSound, 0);
        break;
    case 44:
        // One bolt is added per update for as long as motion 44 lasts, including the update that
        // finds the timer at zero.
        AddDslBolt(boss);
        if (boss->downTimer != 0)
            break;
        PlayDslStateSound(kDslSparkEndSound);
        // Exit is called by hand to silence the loop before the closing motion. It zeroes the
        // handle, so another Exit when the state is really left does nothing.
        Exit(owner);
        boss->PlayOwn(45);
        break;
    case 45:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSLBoss::DSLSpark::Exit(EnemyBase*)
{
    // Zero stands for no loop playing. This lets Exit run at any point of the state, including
    // during the wind-up, when no sound has been started yet.
    if (sound == 0)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Stop(sound, 0);
    sound = 0;
}

void DSLBoss::DSLSpark::CheckTransition(EnemyBase* owner)
{
    Dsl(owner)->StandardStep(true);
}

// --- "DSLCanon": a cannon ball made between the wrists, thrown, then homing on the player ---

void DSLBoss::DSLCanon::Enter(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    // The test comes before creation, because holding a second ball would take the place of the
    // one still flying. The boss returns to idle instead, with no throwing motion started.
    if (boss->canonBall.Live() != nullptr) {
        boss->ChangeState(kEnemyRoleIdle);
        return;
    }
    // The ball exists from the first moment of the wind-up, placed at the midpoint of the wrists
    // as they stand on entry.
    boss->canonBall.Hold(DestCanon::Create(boss->WristMidpoint()));
    boss->PlayOwn(50);
}

void DSLBoss::DSLCanon::Execute(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    switch (boss->motionId) {
    case 50:
        boss->TurnToPlayer();
        GetZakoEffects().EmitNoGuard(*boss);
        if (boss->MotionEnded())
            boss->PlayOwn(51);
        break;
    case 51:
        if (boss->MotionEnded())
            boss->PlayOwn(52);
        break;
    case 52:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSLBoss::DSLCanon::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    // A true result from BreakOffShooting ends the decision here; a second ChangeState after it
    // would override what it chose.
    if (!boss->BreakOffShooting())
        boss->ChangeState(kBeam);
}

// --- "DSLBuster": the joint attack, both twins feeding one ball ---

void DSLBoss::DSLBuster::Enter(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    boss->PlayOwn(53);
    // Both gauges start the joint attack empty, so damage gathered earlier does not count toward
    // breaking it off.
    boss->damageGauge = 0.0f;
    boss->guardGauge = 0.0f;
    // With a ball already live the motion still plays, but no second ball is made, and the
    // cooldown and the first-flight flag stay as they were.
    if (boss->busterBall.Live() != nullptr)
        return;
    // Without a partner the ball is created with a null second node. The point index must already
    // be chosen: the other twin's StartAttack calls ChooseBusterPoint before it puts both twins
    // into this attack.
    ModelNode* partnerBeam = boss->partner != nullptr ? boss->partner->twin.beamNode : nullptr;
    boss->busterBall.Hold(
        DestBuster::Create(boss->twin.beamNode, partnerBeam, boss->arena.busterPoints[boss->busterPointIndex]));
    boss->busterCooldown = kBusterCooldown;
    boss->firstFlightPending = 0;
}

void DSLBoss::DSLBuster::Execute(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    switch (boss->motionId) {
    case 53:
        // The boss faces the chosen arena point, not the player, so moving around during the
        // wind-up does not turn it.
        boss->TurnTowardPoint(boss->defaultTurnRate, boss->arena.busterPoints[boss->busterPointIndex]);
        if (boss->MotionEnded()) {
            boss->PlayOwn(54, true);
            boss->downTimer = 40000;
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

void DSLBoss::DSLBuster::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->TryPreemptAction())
        return;
    // An occluded player sends the boss walking to a firing position; a visible one sends it back
    // to idle, which makes the next choice.
    boss->ChangeState(boss->playerOccluded != 0 ? kAtkPosMove : kEnemyRoleIdle);
}

// --- "DSLMunt": the counter after guarding ---

void DSLBoss::DSLMunt::Enter(EnemyBase* owner)
{
    Dsl(owner)->PlayOwn(46);
}

void DSLBoss::DSLMunt::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    // Motion 46 holds the state until it ends. Should any other motion be playing, the decision is
    // made straight away, so the state cannot hang on a motion it did not start.
    if (boss->motionId == 46 && !boss->MotionEnded())
        return;
    boss->StandardStep(true);
}

// --- "DSLFlightAtk": a flying dash ---

void DSLBoss::DSLFlightAtk::Enter(EnemyBase* owner)
{
    Dsl(owner)->PlayOwn(56);
}

void DSLBoss::DSLFlightAtk::Execute(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    switch (boss->motionId) {
    case 56:
        boss->TurnToPlayer();
        if (boss->MotionEnded()) {
            boss->PlayOwn(57, true);
            boss->downTimer = 6000;
        }
        break;
    case 57:
        // The dash stops at whichever comes first, the end of its time or something ahead nearer
        // than closeRange, which keeps it from running on into a wall.
        if (boss->downTimer == 0 || boss->probeDistance[kProbeFront] < boss->closeRange)
            boss->PlayOwn(58);
        break;
    case 58:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void DSLBoss::DSLFlightAtk::CheckTransition(EnemyBase* owner)
{
    Dsl(owner)->StandardStep(true);
}

// --- "DSLRestore": walking to the down twin and reviving it ---

void DSLBoss::DSLRestore::Enter(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    walk.Start(*boss, boss->twin);
}

void DSLBoss::DSLRestore::Execute(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    DSRBoss* partner = boss->partner;
    // The partner can be missing, so its twin data is passed as null rather than taken from a null
    // pointer.
    const TwinRestoreWalk::Outcome outcome = walk.Step(*boss, partner, partner != nullptr ? &partner->twin : nullptr);
    // Giving up and finishing the revive both lead into a flight; other outcomes keep the walk
    // going on the next update.
    if (outcome == TwinRestoreWalk::kGiveUp || outcome == TwinRestoreWalk::kReviveOver)
        boss->ChangeState(kAirMove);
}

void DSLBoss::DSLRestore::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->motionId == kReviveMotion && boss->MotionEnded())
        boss->ChangeState(kAirMove);
}

// --- "DSLRevive": rising again, each time with less life ---

void DSLBoss::DSLRevive::Enter(EnemyBase* owner)
{
    // The count belongs to the state object, so it carries over from one revival to the next.
    RiseRevived(*owner, count);
}

void DSLBoss::DSLRevive::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->motionId == 60 && boss->MotionEnded())
        boss->ChangeState(kAirMove);
}

// --- "DSLDeath": down while the twin lives; the battle's end when it is the last ---

void DSLBoss::DSLDeath::Enter(EnemyBase* owner)
{
    EnterTwinDeath(*owner, Dsl(owner)->partner, scriptCalled);
}

void DSLBoss::DSLDeath::Execute(EnemyBase* owner)
{
    RunTwinDeath(*owner, Dsl(owner)->partner, scriptCalled);
    // The transition check follows the death step in the same update, so it sees whatever that
    // step has just changed.
    CheckTransition(owner);
}

// --- "DSLAirMove": take-off, rise, cruise, descent and landing ---

namespace {

// A plain function that TwinFlight can call without knowing the boss class. The cast relies on the
// flight having been built from a DSLBoss, as Flight below does.
Vec3 DslFlightTarget(EnemyBase& boss)
{
    return static_cast<DSLBoss&>(boss).ChooseFlightTarget();
}

} // namespace

TwinFlight DSLBoss::DSLAirMove::Flight(DSLBoss& boss)
{
    // The flight object is built anew on entry and on each update, so whatever must last between
    // updates has to sit in the boss or in this state's velocity.
    return {boss, boss.arena, boss.twin, boss.flightBox, boss.flightTarget, velocity, DslFlightTarget};
}

void DSLBoss::DSLAirMove::Enter(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    // Cleared on take-off, which allows the idle state to choose the beam from now on.
    boss->firstFlightPending = 0;
    Flight(*boss).Enter();
}

void DSLBoss::DSLAirMove::Execute(EnemyBase* owner)
{
    // Step returns true when the flight is over; until then no decision is taken and the boss
    // stays in the air.
    if (Flight(*Dsl(owner)).Step())
        CheckTransition(owner);
}

void DSLBoss::DSLAirMove::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->TryPreemptAction())
        return;
    boss->ChangeState(boss->playerOccluded != 0 ? kAtkPosMove : kBeam);
}

// --- "DSLAtkPosMove": walking to a place to fire from ---

void DSLBoss::DSLAtkPosMove::Enter(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    boss->PlayOwn(6, true);
    target = boss->arena.AttackPosition(boss->twin.ownZone, boss->position, boss->playerPosition);
    timer = 0;
}

void DSLBoss::DSLAtkPosMove::Execute(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    switch (boss->motionId) {
    case 6: {
        // Worked out again on each walking update, since both the boss and the player move; the
        // value from Enter is just a starting point.
        target = boss->arena.AttackPosition(boss->twin.ownZone, boss->position, boss->playerPosition);
        boss->TurnTowardPoint(boss->defaultTurnRate, target);
        const float dx = target.x - boss->position.x, dz = target.z - boss->position.z;
        // Only the ground distance counts, height is left out. Offsets of 3 and 4 give exactly 5,
        // which still walks on; anything less stops, as does an obstacle nearer than 15 ahead.
        if (boss->probeDistance[kProbeFront] < kDslFrontClearance || std::sqrt(dx * dx + dz * dz) < kDslFiringSpot)
            boss->PlayOwn(0, true);
        break;
    }
    case 0:
        boss->TurnToPlayer();
        timer += 100;
        break;
    case 3:
    case 4: {
        boss->TurnToPlayer();
        timer += 100;
        // Side B lies at the yaw minus a quarter turn (the right), side A at the yaw plus one.
        const float room = boss->probeDistance[boss->motionId == 3 ? kProbeSideB : kProbeSideA];
        // A sidestep ends in standing as soon as the room on the side it moves toward falls below
        // closeRange.
        if (room < boss->closeRange)
            boss->PlayOwn(0, true);
        break;
    }
    default: break;
    }
    // Runs on every update and not just at the end of a motion, so the walk is dropped the moment
    // the player comes into view.
    CheckTransition(owner);
}

void DSLBoss::DSLAtkPosMove::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->TryPreemptAction())
        return;
    if (boss->playerOccluded != 0) {
        // The walk itself adds nothing to the timer. Standing or sidestepping without sight of the
        // player does, and past the limit the boss flies elsewhere.
        if (timer > kDslSightWait)
            boss->ChangeState(kAirMove);
        return;
    }
    if (boss->canonBall.Live() == nullptr && GameRandom::Below(2) == 0)
        boss->ChangeState(kCanon);
    else
        boss->ChangeState(kBeam);
}

// --- "DSLDamage" and "DSLAvoid": the shared reactions, then a flight ---

void DSLBoss::DSLDamage::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    // True when a stun motion is showing and its time has run out. The state may then end at once,
    // even though the motion still plays or downTimer is above zero.
    const bool stunned = (boss->motionId == 40 || boss->motionId == 41) && boss->stunTimer == 0;
    if (!stunned && (boss->IsMotionPlaying() || boss->downTimer > 0))
        return;
    if (boss->TryPreemptAction())
        return;
    boss->ResetKnockback();
    boss->ChangeState(kAirMove);
}

void DSLBoss::DSLAvoid::CheckTransition(EnemyBase* owner)
{
    DSLBoss* boss = Dsl(owner);
    if (boss->IsMotionPlaying())
        return;
    // A preempting action has already changed the state when it returns true, so the flight below
    // must not be requested on top of it.
    if (boss->TryPreemptAction())
        return;
    boss->ChangeState(kAirMove);
}
