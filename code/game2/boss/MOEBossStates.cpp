// The rocket-fist robot's own states: its global step, its avoid choice and its eight attacks.
#include <cmath>

#include "game2/boss/MOEBoss.h"
#include "game2/camera/CameraMotionSet.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/MoeMissile.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/ShockWave.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// Each attack state starts a motion in Enter, and Execute moves on to the next motion as the
// current one ends or a counter or clock mark is reached. Normal endings go through the state's
// own CheckTransition, which returns the boss to idle. Flags on the boss link the states: leaving
// the rocket punch without the fist sets fistMissing, and the global state later sends the boss
// back to fetch it. The one-two leads into the grab, whose scene is ended by the global state and
// not by the grab state itself.
constexpr int32_t kMoeDemoEnded = 10;
constexpr float kMoeFetchReach = 80.0f;
constexpr int32_t kMoeGrabClock = 3800;
constexpr int32_t kMoeGrabFirst = 166;
constexpr int32_t kMoeGrabLast = 220;
constexpr int32_t kMoeLaunchClock = 5600;
constexpr int32_t kMoeCatchClock = 2600;
constexpr float kMoeGuardReach = 40.0f;
constexpr float kMoeDashStep = 0.9f;
constexpr float kMoeLariatStep = 0.7f;
// Just above 60, so that with the strict comparison a distance of exactly 60 still counts as near.
constexpr float kMoeDashNear = 60.000004f;
constexpr int32_t kMoeDashTicks = 150;
constexpr int32_t kMoeNearTicks = 40;
constexpr float kMoeGrabReach = 17.0f;
// FacingAngleToPlayer runs from 0 to pi, so more than 135 degrees means the player stands within
// 45 degrees of straight behind the boss.
constexpr float kMoeGrabBehind = 135.0f * kPi / 180.0f;
constexpr uint32_t kMoeNoGuardColour = 0xff96ffffu;
constexpr uint32_t kMoeBeamLight = 0x64ff64ffu;
constexpr ActorDustParameters kMoePunchSparks = {0xe3e6e150u, {8.0f, -0.5f, 13.0f, 0.01f, 0.02f}, 30, 30, 15, {0.0f, 0.0f, 1.0f}, {0.0f, 6.2831855f, 0.0f}};

// The cast is unchecked, so these states may only be run with a MOEBoss as owner.
MOEBoss* Moe(EnemyBase* owner)
{
    return static_cast<MOEBoss*>(owner);
}

void PunchSparks(MOEBoss* boss)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->smoke != nullptr)
        GetEffectMaker().EmitAtNodes(manager->smoke, &boss->position, 1, &kMoePunchSparks);
}

// Step lengths are given per frame and multiplied by this, so a tick of 2 frames moves the dash
// 1.8 instead of 0.9.
float TickFramesF()
{
    return float(MOEBoss::TickFrames());
}

} // namespace

// --- "MOEGlobalState": fetching a lost fist, and the end of the grab's scene ---

void MOEBoss::MOEGlobalState::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    // A dying boss is left alone, or the fetch or the end of the scene would pull it out of its
    // death state.
    if (boss->machine.currentIndex == kEnemyRoleDeath)
        return;
    // Since fistMissing is set, entering the rocket punch here skips the launch and starts with
    // the catch. That state itself is excluded, because entering it again would restart the catch.
    // At 360 ticks the boss still waits; at 361 it goes.
    if (boss->distToPlayer > kMoeFetchReach && boss->fistMissing != 0 &&
        boss->machine.currentIndex != kRocketPunch && boss->fistMissingTicks > kFetchTicks)
        boss->ChangeState(kRocketPunch);
    const MiniDemo* demo = MiniDemo::Current();
    // The grab's scene is over when its demo is gone or has reached its end state. This undoes
    // what the grab's Enter changed: camera collision, and the ground snap of both bodies. Setting
    // catchDemo back to -1 makes it happen once.
    if (boss->catchDemo == 0 && (demo == nullptr || demo->state == kMoeDemoEnded)) {
        EnemyPlayer& hero = GetEnemyPlayer();
        hero.KnockFlat();
        boss->catchDemo = -1;
        boss->ChangeState(kEnemyRoleIdle);
        GameCamera::Instance().motionCollision = 1;
        boss->flags &= ~kActorNoGroundSnap;
        if (Actor* player = hero.Body())
            player->flags &= ~kActorNoGroundSnap;
    }
}

// --- "MOEAvoidState": the boss base's side step with its own choice at the end ---

void MOEBoss::MOEAvoidState::CheckTransition(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    if (boss->IsMotionPlaying())
        return;
    const float d = boss->distToPlayer;
    // Tested before the rest, so a streak of three avoids ends in idle even when an attack would
    // be possible.
    if (boss->avoidStreak >= 3) {
        boss->ChangeState(kEnemyRoleIdle);
        return;
    }
    // TryStartAttack runs only when the player is near and in the hit window of an attack. If it
    // refuses, for instance while the fist is missing, the choices below still apply.
    if (d < boss->GetBossRange(3) && GetEnemyPlayer().IsAttackHitWindow() && boss->TryStartAttack())
        return;
    const int32_t motion = boss->motionId;
    if (motion == boss->MapMotion(7) || motion == boss->MapMotion(8)) {
        // After motions 7 and 8 an unaggressive boss avoids again. An aggressive one attacks when
        // near, with a forced avoid as the fallback if no attack starts, and pursues when far.
        if (!boss->IsAggressive()) {
            boss->ChangeState(kEnemyRoleAvoid);
        } else if (d < boss->GetBossRange(3)) {
            if (!boss->TryStartAttack())
                boss->ForceAvoid(1);
        } else {
            boss->ChangeState(kEnemyRolePursuit);
        }
        return;
    }
    // Motion 9 uses range 4 instead of 3 and does not ask for aggression.
    if (motion == boss->MapMotion(9)) {
        if (d < boss->GetBossRange(4)) {
            if (!boss->TryStartAttack())
                boss->ForceAvoid(0);
        } else {
            boss->ChangeState(kEnemyRolePursuit);
        }
        return;
    }
    boss->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_OneTwoPunch": 46, then 47 with a grab at its clock 3800 ---

void MOEBoss::MOEAtkState_OneTwoPunch::Enter(EnemyBase* owner)
{
    // Lower than the grab mark, so the mark counts as crossed even if the first clock reading is
    // already past it.
    lastClock = -1;
    Moe(owner)->PlayOwn(46);
}

void MOEBoss::MOEAtkState_OneTwoPunch::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    // The boss follows the player only before attack phase 2; from then on its facing is fixed and
    // the punch can be sidestepped.
    if (boss->IsAttackPhaseBelow(2))
        boss->TurnToPlayer();
    if (boss->motionId == 46) {
        if (boss->ChooseEvadeAfterAttack())
            return;
        if (boss->MotionEnded()) {
            boss->PlayOwn(47);
            lastClock = -1;
        }
    } else if (boss->motionId == 47) {
        // The grab is tried once, when the clock passes its mark, however far a frame advances it.
        const int32_t clock = boss->MotionClock();
        // With readings of 3700 and then 3900 the test holds once: 3700 is below 3800 and 3900 is
        // not. On the next tick the last clock is 3900, so it fails.
        const bool crossed = lastClock < kMoeGrabClock && kMoeGrabClock <= clock;
        lastClock = clock;
        if (crossed && GetEnemyPlayer().IsSetMotionWithin(kMoeGrabFirst, kMoeGrabLast)) {
            boss->ChangeState(kCatch);
            return;
        }
        // An aggressive boss cuts the second punch short in phase 4 and chains into the slap.
        if (boss->IsAttackPhase(4) && boss->IsAggressive()) {
            boss->ChangeState(kSlap);
            return;
        }
        if (boss->MotionEnded()) {
            CheckTransition(owner);
            return;
        }
    }
    // Reached only while the state goes on, since the branches that leave it return first. Both
    // punches share it.
    if (boss->IsAttackPhase(2))
        PunchSparks(boss);
}

void MOEBoss::MOEAtkState_OneTwoPunch::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_Binta": the slap ---

void MOEBoss::MOEAtkState_Binta::Enter(EnemyBase* owner)
{
    Moe(owner)->PlayOwn(48);
}

void MOEBoss::MOEAtkState_Binta::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    // Returns before the sparks, so none are emitted once the state has been left.
    if (boss->MotionEnded()) {
        CheckTransition(owner);
        return;
    }
    if (boss->IsAttackPhase(2))
        PunchSparks(boss);
}

void MOEBoss::MOEAtkState_Binta::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_DropHummer": the boosted dash and the hammer drop ---

void MOEBoss::MOEAtkState_DropHummer::Enter(EnemyBase* owner)
{
    // The state object is part of the boss and is used again for every hammer drop, so the
    // counters must start over here.
    nearTicks = dashTicks = 0;
    Moe(owner)->PlayOwn(49);
}

void MOEBoss::MOEAtkState_DropHummer::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    if (boss->motionId == 49) {
        if (boss->MotionEnded()) {
            // The dash motion loops and has no end of its own; the two tick counters below end it.
            boss->PlayOwn(50, true);
            boss->StartLoop(boss->boosterSound, 1918);
        }
    } else if (boss->motionId == 50) {
        boss->StepTowardPlayer(kMoeDashStep * TickFramesF());
        boss->TurnToPlayer();
        dashTicks += TickFrames();
        if (boss->distToPlayer < kMoeDashNear)
            nearTicks += TickFrames();
        // Near ticks add up over the whole dash and need not be consecutive. At one frame per tick
        // a dash that never gets near ends at tick 151, after about 136 units of travel.
        if (dashTicks > kMoeDashTicks || nearTicks > kMoeNearTicks) {
            boss->PlayOwn(51);
            boss->StopLoop(boss->boosterSound, 1919);
        }
    } else if (boss->motionId == 51 && boss->MotionEnded()) {
        CheckTransition(owner);
        return;
    }
    // Done on each tick of attack phase 2, whichever of the motions is playing.
    if (boss->IsAttackPhase(2)) {
        ShockWave::Spawn(boss->position, {0.0f, 1.0f, 0.0f}, 1.3f, -1.0f, 20);
        boss->GroundImpact(boss->position);
        CameraShake::Start(5, false, 1.0f);
    }
}

void MOEBoss::MOEAtkState_DropHummer::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_DoubleLariat": 52, the spinning advance 53, 54 ---

void MOEBoss::MOEAtkState_DoubleLariat::Enter(EnemyBase* owner)
{
    Moe(owner)->PlayOwn(52);
}

void MOEBoss::MOEAtkState_DoubleLariat::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    if (boss->motionId == 52) {
        if (boss->MotionEnded())
            boss->PlayOwn(53);
    } else if (boss->motionId == 53) {
        // Only the middle motion advances. It is not looped, so its length sets how far the boss
        // travels.
        boss->StepTowardPlayer(kMoeLariatStep * TickFramesF());
        if (boss->MotionEnded())
            boss->PlayOwn(54);
    } else if (boss->MotionEnded()) {
        CheckTransition(owner);
    }
}

void MOEBoss::MOEAtkState_DoubleLariat::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_FingerMissile": a left and a right volley in every frame of its hit phase ---

void MOEBoss::MOEAtkState_FingerMissile::Enter(EnemyBase* owner)
{
    Moe(owner)->PlayOwn(55);
}

void MOEBoss::MOEAtkState_FingerMissile::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    boss->TurnToPlayer();
    // The boss keeps turning while it fires. Both sides fire on each tick of the phase, and the
    // number of free missile slots limits how many missiles come out.
    if (boss->motionId == 55 && boss->IsAttackPhase(2)) {
        boss->FireMissiles(0);
        boss->FireMissiles(1);
    }
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void MOEBoss::MOEAtkState_FingerMissile::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_CannonBeam": the arm beams, which the player escapes by getting behind the boss ---

void MOEBoss::MOEAtkState_CannonBeam::Enter(EnemyBase* owner)
{
    beamTicks = 0;
    beamsOn = 0;
    Moe(owner)->PlayOwn(56);
}

void MOEBoss::MOEAtkState_CannonBeam::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    beamTicks += TickFrames();
    if (boss->motionId == 56) {
        if (boss->MotionEnded()) {
            boss->PlayOwn(57, true);
            StartNoGuardGlow(*boss, 30, kMoeNoGuardColour);
            // Counts again from the start of the looped motion, so the beam delay does not include
            // the wind-up.
            beamTicks = 0;
        }
    } else if (boss->motionId == 57) {
        if (ActorManager* manager = ActorManager::Instance())
            manager->StartLightFlash(1200.0f, boss->position, kMoeBeamLight, 600, 1.0f, 3);
        // beamsOn lets the beams start once, on the first tick with the count above 46.
        if (beamTicks > kBeamStartTicks && beamsOn == 0) {
            boss->BeamsStart();
            beamsOn = 1;
        }
        // Getting more than 90 degrees off the boss's facing ends the attack at once, even before
        // the beams have started. Otherwise, at one frame per tick, beams lit at 47 are cut at
        // 221, after 174 ticks.
        if (boss->FacingAngleToPlayer() > kPi / 2.0f || beamTicks > kBeamLastTicks) {
            boss->PlayOwn(58);
            boss->BeamsStop();
        }
    } else if (boss->MotionEnded()) {
        CheckTransition(owner);
    }
}

// Covers a state left in the middle of the beams. On the normal way out the beams have already
// been stopped, and this is a second call.
void MOEBoss::MOEAtkState_CannonBeam::Exit(EnemyBase* owner)
{
    Moe(owner)->BeamsStop();
}

void MOEBoss::MOEAtkState_CannonBeam::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_RocketPunch": the launch, the wait and the catch ---

void MOEBoss::MOEAtkState_RocketPunch::Enter(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    launched = caught = returned = 0;
    // With the fist at hand the boss launches it; with the fist missing it goes straight to the
    // catch motion and calls it back.
    if (boss->fistMissing == 0) {
        boss->PlayOwn(59);
    } else {
        boss->PlayOwn(61);
        boss->CallFistBack();
    }
}

void MOEBoss::MOEAtkState_RocketPunch::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    MoeRocketFist& fist = boss->fist;
    boss->TurnToPlayer();
    if (boss->motionId == 59) {
        // The hands are hidden and the fist shown in the same tick, so that one replaces the
        // other. The fist must take the boss's pose before state 1 sets it flying, as it starts
        // from there.
        if (launched == 0 && boss->MotionClock() >= kMoeLaunchClock) {
            boss->GroundImpact(boss->position);
            boss->SetHandsVisible(false);
            fist.SetVisible(true);
            fist.TakeOwnerPose();
            if (fist.motionIndex != 0)
                fist.Play(0, false);
            fist.state = 1;
            launched = 1;
        }
        if (boss->MotionEnded())
            boss->PlayOwn(60);
    } else if (boss->motionId == 60) {
        // A player closer than 40 breaks off the wait. The fist is still out, so Exit marks it
        // missing and the global state can fetch it later.
        if (boss->distToPlayer < kMoeGuardReach) {
            boss->ChangeState(kEnemyRoleGuard);
            return;
        }
        if (fist.state == 7) {
            boss->PlayOwn(61);
            boss->CallFistBack();
        }
    } else if (boss->motionId == 61) {
        // The launch swap in reverse, done once. Setting returned tells Exit that the fist is
        // back; without it the fist would be marked missing again.
        if (caught == 0 && boss->MotionClock() >= kMoeCatchClock) {
            returned = 1;
            boss->fistMissing = 0;
            boss->SetHandsVisible(true);
            fist.SetVisible(false);
            // Parked: a fist called back while it still flew would otherwise go on hunting, unseen.
            fist.state = 0;
            caught = 1;
            boss->GroundImpact(boss->position);
        }
        if (boss->MotionEnded())
            CheckTransition(owner);
    }
}

void MOEBoss::MOEAtkState_RocketPunch::Exit(EnemyBase* owner)
{
    // An exit before the catch leaves the fist marked missing, so the next entry begins with the
    // catch motion.
    if (returned == 0)
        Moe(owner)->fistMissing = 1;
}

void MOEBoss::MOEAtkState_RocketPunch::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- "MOEAtkState_Catch": the grab ---

void MOEBoss::MOEAtkState_Catch::Enter(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    // The motion number is read before a new motion is played here, so the player is tested
    // against the motion that led to the grab. The player must also be closer than 17.
    const bool open = player != nullptr && !(player->motionId >= 895 && player->motionId <= 898) &&
                      player->CanBeHit(boss->motionId, 0, false) && boss->distToPlayer < kMoeGrabReach;
    // Being in reach is not enough: the player must also be in one of the set motions 166 to 220,
    // well behind the boss, in a stance, or attacking.
    const bool exposed = open && (hero.IsSetMotionWithin(kMoeGrabFirst, kMoeGrabLast) ||
                                  boss->FacingAngleToPlayer() > kMoeGrabBehind || hero.IsStanceMotion() ||
                                  hero.IsAttackHitWindow());
    // A miss plays 63, which Execute ends. Past this point the player is known to exist, because
    // exposed includes that test.
    if (!exposed) {
        boss->PlayOwn(63);
        return;
    }
    boss->PlayOwn(14);
    GameCamera::Instance().motionCollision = 0;
    boss->flags |= kActorNoGroundSnap;
    player->flags |= kActorNoGroundSnap;
    // Hands the end of the grab to the global state, which waits for the demo started below.
    boss->catchDemo = 0;
    MiniDemoArgs args;
    args.motionIndex = 0;
    args.soundBase = -1;
    args.placeAtStagePosition = 0;
    args.playerFlagRestore = 0;
    args.pauseFlag = 0;
    args.startFadeScale = 1.0f;
    args.destroyAtEnd = 0;
    args.cameraReturnMode = -1;
    MiniDemo::Begin(args);
}

void MOEBoss::MOEAtkState_Catch::Execute(EnemyBase* owner)
{
    MOEBoss* boss = Moe(owner);
    // Only the miss ends here. A successful grab plays 14 and stays in this state until the global
    // state sees the demo end.
    if (boss->motionId == 63 && boss->MotionEnded())
        CheckTransition(owner);
}

void MOEBoss::MOEAtkState_Catch::Exit(EnemyBase* owner)
{
    owner->flags |= kActorSolid;
}

void MOEBoss::MOEAtkState_Catch::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}
