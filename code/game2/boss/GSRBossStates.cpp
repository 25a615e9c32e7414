// The scythe-and-rifle boss's states apart from its global state and the sniping cycle: the scythe and gun
// attacks, the weapon switch, the run to a run-away point, the fades, the float and the drop attack, and
// the operations of its own that the shared boss-base states of its bank take.
#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/boss/GSRBoss.h"
#include "game2/chrfx/LaserSight.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/PowerFlash.h"
#include "game2/effect/ShockWave.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/model/GameUtility.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

namespace {

// Written to attackCooldown when the two scythe combos and the mid-range volley are left. The
// somersault leaves the field as it was.
constexpr int32_t kGsrCooldown = 6000;
constexpr uint32_t kGsrNoGuardColour = 0xffff1effu;
constexpr int32_t kGsrNoGuardFrames = 30;
constexpr float kGsrAvoidDistance = 30.000002f;
constexpr float kGsrRunAwayDistance = 60.000004f;
// Marks on the motion's own clock (motionFrame), in the order the shots are fired. A mark's index
// also picks the gun in GSRMidRangeShootAtkState::Execute, so reordering them swaps the hands.
constexpr int32_t kGsrVolleyMarks[] = {400, 1800};
constexpr int32_t kGsrWreckObject = 405;
constexpr float kGsrWreckDamage = 1.8f;
constexpr int32_t kGsrLandingTries = 8;
constexpr float kGsrLandingReach = 20.0f;
constexpr float kGsrDriftStep = 1.6f;

// An unchecked cast: a state that goes through here must be run by a GSRBoss and nothing else. The
// states shared with the boss bases use GsrBoss instead, which can answer null.
GSRBoss* GsrOf(EnemyBase* owner)
{
    return static_cast<GSRBoss*>(owner);
}

// Gives null for an enemy of another class, so each caller tests the result before using it.
GSRBoss* GsrBoss(EnemyBase* enemy)
{
    return dynamic_cast<GSRBoss*>(enemy);
}

// In the hit window: the motion's key is 1 or 2.
bool GsrInHitWindow(GSRBoss* boss)
{
    return boss->IsAttackPhase(1) || boss->IsAttackPhase(2);
}

void GsrEmitDust(const Vec3& at, const ActorDustParameters& dust)
{
    // Without a manager or its smoke the dust is skipped and the attack carries on.
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->smoke != nullptr)
        GetEffectMaker().EmitAtNodes(manager->smoke, &at, 1, &dust);
}

// The lock-on the player holds on anything but itself is let go.
void GsrReleasePlayerLock()
{
    EnemyPlayer& player = GetEnemyPlayer();
    const Actor* target = player.LockOnTarget();
    if (target != nullptr && target != player.Body())
        player.ReleaseLockOn();
}

} // namespace

// The attack states call this on every update in which the hit window is open, so one swing leaves
// a run of bursts along the boss's path, not a single one.
void GSRBoss::EmitGroundBurst()
{
    static constexpr ActorDustParameters kBurst{0xe3e6e11eu, {5.0f, -0.3f, 6.0f, 0.01f, 0.02f}, 10, 4, 3, {0.0f, 0.0f, 1.0f}, {0.0f, 6.2831855f, 0.0f}};
    GsrEmitDust(position, kBurst);
}

// --- the shared states' own operations ---

void GSRDamageState::CheckTransition(EnemyBase* enemy)
{
    if (GSRBoss* boss = GsrBoss(enemy)) {
        // Once the stun is over, a boss still in gun mode is sent back to scythes. The test on the
        // current state keeps a switch already under way from being started again.
        if (!boss->IsStunned() && boss->weaponMode == GSRBoss::kGuns &&
            boss->machine.currentIndex != GSRBoss::kSwitchWeapon) {
            // The mode has to be set before the state change, because GsrSwitchWepState::Enter
            // picks its motion from weaponMode.
            boss->weaponMode = GSRBoss::kScythes;
            boss->ChangeState(GSRBoss::kSwitchWeapon);
        }
    }
    // The base check runs in every case, after a weapon switch was asked for as well.
    LsBossDamageState::CheckTransition(enemy);
}

void GSRAvoidState::CheckTransition(EnemyBase* enemy)
{
    GSRBoss* boss = GsrBoss(enemy);
    // With the guns out, the end of the dodge is decided here and the base check is skipped.
    // Aggression mode 1 goes straight to shooting; any other asks for the scythes. With scythes,
    // or while the motion still plays, the base decides.
    if (boss != nullptr && boss->MotionEnded() && boss->weaponMode == GSRBoss::kGuns) {
        if (boss->aggressionMode == 1)
            boss->ChangeState(GSRBoss::kMidRangeShoot);
        else
            boss->RequestWeaponMode(GSRBoss::kScythes);
        return;
    }
    LsBossAvoidState::CheckTransition(enemy);
}

void GsrGetRunAwayPointState::Enter(EnemyBase* enemy)
{
    GSRBoss* boss = GsrBoss(enemy);
    if (boss == nullptr)
        return;
    boss->SetMotionSpeed(1.3f);
    boss->RunAwayEnter();
    // A time limit for the run. The remainder is 0 to 60, so the timer starts between 200 * 30 =
    // 6000 and 200 * 90 = 18000; a remainder of 10 gives 8000. CheckTransition gives up on the
    // point once it is used up.
    boss->stateTimer = 200 * (30 + CrtRand() % 61);
}

void GsrGetRunAwayPointState::Execute(EnemyBase* enemy)
{
    GSRBoss* boss = GsrBoss(enemy);
    if (boss == nullptr)
        return;
    boss->TurnAlongPath(boss->defaultTurnRate);
    // Neither arrival nor the time limit ends the run until the boss is settled.
    if (boss->IsSettled())
        CheckTransition(boss);
}

// Undoes the 1.3 run speed from Enter and turns the boss to the player, since the path may have
// left it facing away when the shooting begins.
void GsrGetRunAwayPointState::Exit(EnemyBase* enemy)
{
    enemy->TurnTowardPlayer(1.0f);
    enemy->SetMotionSpeed(1.0f);
}

void GsrGetRunAwayPointState::CheckTransition(EnemyBase* enemy)
{
    const Vec3 d{enemy->goal.x - enemy->position.x, enemy->goal.y - enemy->position.y,
                 enemy->goal.z - enemy->position.z};
    // The distance is compared squared, so the boss has arrived within about 4.5 units, height
    // included. The timer covers a point it can't reach. Both ways lead to the volley.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 20.0f || enemy->stateTimer <= 0)
        enemy->ChangeState(GSRBoss::kMidRangeShoot);
}

// --- "GSRScythComboState" (13) ---

void GSRBoss::GSRScythComboState::Enter(EnemyBase* owner)
{
    GsrOf(owner)->PlayOwn(43);
}

// Motion 43 leads into 44, and the end of 44 leads out of the state. The motion id is the only
// record of which part is playing, so nothing has to be reset in Enter.
void GSRBoss::GSRScythComboState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    if (boss->motionId == 43) {
        boss->Turn(-1.0f);
        // A chosen evade ends the update at once; going on would start motion 44 over it.
        if (boss->ChooseEvadeAfterAttack())
            return;
        // A first part that ends without reaching its combo window goes on to the second all the same,
        // rather than standing in its last frame.
        if (boss->IsAttackPhase(4) || boss->MotionEnded())
            boss->PlayOwn(44);
    } else if (boss->motionId == 44 && boss->MotionEnded()) {
        CheckTransition(owner);
    }
    if (GsrInHitWindow(boss))
        boss->EmitGroundBurst();
}

void GSRBoss::GSRScythComboState::Exit(EnemyBase* owner)
{
    // Set on leaving and not at the motion's end, so a combo that is cut short starts the
    // cool-down too.
    owner->attackCooldown = kGsrCooldown;
}

void GSRBoss::GSRScythComboState::CheckTransition(EnemyBase* owner)
{
    BossBase::AttackStateCheck(GsrOf(owner));
}

// --- "GSRScyth2GunComboState" (14) ---

void GSRBoss::GSRScyth2GunComboState::Enter(EnemyBase* owner)
{
    GsrOf(owner)->PlayOwn(45);
}

void GSRBoss::GSRScyth2GunComboState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Turning and the end test are tied to motion 45; the dust below depends on the hit window
    // alone.
    if (boss->motionId == 45) {
        boss->Turn(-1.0f);
        if (boss->MotionEnded())
            CheckTransition(owner);
    }
    if (GsrInHitWindow(boss))
        boss->EmitGroundBurst();
}

void GSRBoss::GSRScyth2GunComboState::Exit(EnemyBase* owner)
{
    owner->attackCooldown = kGsrCooldown;
}

void GSRBoss::GSRScyth2GunComboState::CheckTransition(EnemyBase* owner)
{
    BossBase::AttackStateCheck(GsrOf(owner));
}

// --- "GSRSSummerSaltAtkState" (22): no cool-down after it ---

void GSRBoss::GSRSSummerSaltAtkState::Enter(EnemyBase* owner)
{
    GsrOf(owner)->PlayOwn(46);
}

void GSRBoss::GSRSSummerSaltAtkState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // The boss tracks the player only before phase 1. From then on its heading is fixed, so the
    // player can step out of the way of the kick.
    if (boss->IsAttackPhaseBelow(1))
        boss->Turn(-1.0f);
    if (boss->MotionEnded())
        CheckTransition(owner);
    if (GsrInHitWindow(boss))
        boss->EmitGroundBurst();
}

void GSRBoss::GSRSSummerSaltAtkState::CheckTransition(EnemyBase* owner)
{
    BossBase::AttackStateCheck(GsrOf(owner));
}

// --- "GSRMidRangeShootAtkState" (15): aim, then the two-gun volley ---

void GSRBoss::GSRMidRangeShootAtkState::Enter(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // The state keeps its own counters between uses, so they must be cleared on each entry or a
    // second volley would skip the aim.
    phase = 0;
    frames = 0;
    boss->PlayOwn(54, true);
    StartNoGuardGlow(*boss, kGsrNoGuardFrames, kGsrNoGuardColour);
}

void GSRBoss::GSRMidRangeShootAtkState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Adds the frames this update stands for, so the aim lasts the same time at any update rate.
    // In steps of 1 the volley starts on the 21st update, in steps of 2 on the 11th, at 22.
    frames += GameFrame.frames;
    if (phase == 0) {
        boss->Turn(0.05f);
        if (frames > 20) {
            boss->PlayOwn(47);
            // Motion 47 starts its clock afresh, so the marks passed in the last volley must be
            // forgotten or its shots would not come again.
            boss->volley.Clear();
            phase = 1;
        }
        return;
    }
    if (boss->motionId != 47)
        return;
    boss->Turn(-1.0f);
    // Each shot fires once as the clock passes its mark, however far a frame steps.
    const int32_t shot = boss->volley.Next(boss->motionFrame, kGsrVolleyMarks);
    // Mark 0 (400) fires with argument 1 and mark 1 (1800) with argument 0; -1 means that no mark
    // was passed on this update.
    if (shot == 0)
        boss->FireShot(1, kGunShot);
    else if (shot == 1)
        boss->FireShot(0, kGunShot);
    if (boss->MotionEnded())
        CheckTransition(owner);
    if (shot != -1) {
        // Recoil: half a turn added to the yaw gives the direction behind the boss. At yaw 0 it is
        // (0, 0, -1), straight back along z.
        const float back = boss->rotation.y + kPi;
        boss->StartKnockback(20.0f, 1.0f, {std::sin(back), 0.0f, std::cos(back)});
    }
}

void GSRBoss::GSRMidRangeShootAtkState::Exit(EnemyBase* owner)
{
    owner->attackCooldown = kGsrCooldown;
}

void GSRBoss::GSRMidRangeShootAtkState::CheckTransition(EnemyBase* owner)
{
    // Closer than 30 the boss dodges, otherwise it runs to a point. The casts give both branches
    // one type, as the two constants come from different sets.
    owner->ChangeState(owner->distToPlayer < kGsrAvoidDistance ? int32_t(kEnemyRoleAvoid) : int32_t(kRunAway));
}

// --- "GsrSwitchWepState" (17): the mode is set before it is entered ---

void GSRBoss::GsrSwitchWepState::Enter(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    boss->ShowWeapons(kScythes, true);
    // weaponMode must already hold the mode being switched to. Motion 56 brings the scythes and 55
    // the guns, and Execute waits for the end of one of these two.
    if (boss->weaponMode == kScythes)
        boss->PlayOwn(56);
    else if (boss->weaponMode == kGuns)
        boss->PlayOwn(55);
}

void GSRBoss::GsrSwitchWepState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    if (boss->motionId == 55 || boss->motionId == 56) {
        boss->Turn(-1.0f);
        if (boss->MotionEnded())
            CheckTransition(owner);
    }
}

void GSRBoss::GsrSwitchWepState::Exit(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Shows the weapons of the mode on the way out, so what the boss holds agrees with weaponMode
    // even if the motion was cut short.
    boss->ShowWeapons(boss->weaponMode, false);
}

// What follows depends on the new weapon and the distance. At 45, scythes go on to measuring the
// distance and guns to running away; at 20, scythes dodge and guns still run; from 60 on, guns
// shoot.
void GSRBoss::GsrSwitchWepState::CheckTransition(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    const float d = boss->distToPlayer;
    if (boss->weaponMode == kScythes) {
        if (d < kGsrAvoidDistance) {
            boss->forcedAvoidKind = 1;
            boss->ChangeState(kEnemyRoleAvoid);
        } else {
            boss->ChangeState(kEnemyRoleMeasureDistance);
        }
        return;
    }
    boss->ChangeState(d < kGsrRunAwayDistance ? kRunAway : kMidRangeShoot);
}

// --- "GSRFadeMoveState" (20): out of sight, then back at moveTarget ---

void GSRBoss::GSRFadeMoveState::Enter(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Made unlockable before the player's lock is released, so that the lock can't be taken again
    // during the fade.
    boss->flags &= ~kActorLockable;
    GsrReleasePlayerLock();
    boss->TurnTowardPlayer(1.0f);
    boss->flags &= ~kActorSolid;
    boss->FadeOutFrom128();
    boss->PlayOwn(9);
    boss->PlayAt(2039);
    boss->PlayAt(2019);
    boss->SetMotionSpeed(0.3f);
    boss->path.Clear();
}

void GSRBoss::GSRFadeMoveState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Exact comparisons, so they rely on the fade stopping on precisely 0 or 255. Full opacity
    // ends the state as well, so a fade that was overridden doesn't hold the boss here.
    if (boss->alpha == 0.0f || boss->alpha == 255.0f) {
        boss->ChangeState(kEnemyRoleIdle);
        boss->PlayAt(2020);
    }
}

void GSRBoss::GSRFadeMoveState::Exit(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // The jump is made on leaving, while the boss is not yet solid again; moveTarget must
    // therefore be set by then. The flags and the speed that Enter changed are put back after it.
    boss->SetPosition(boss->moveTarget, 1, 8.0f);
    boss->flags |= kActorSolid;
    boss->FadeIn();
    boss->SetMotionSpeed(1.0f);
    boss->SetAnkleIk(true);
    boss->flags |= kActorLockable;
}

// --- "GSRGoSnipePlaceDemoState" (18): out of sight, then back on the perch ---

void GSRBoss::GSRGoSnipePlaceDemoState::Enter(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    boss->flags &= ~kActorLockable;
    GsrReleasePlayerLock();
    boss->FadeOutFrom128();
    boss->PlayAt(2019);
    boss->PlayAt(2039);
    frames = 0;
    boss->PlayOwn(9);
    boss->SetMotionSpeed(0.3f);
    boss->path.Clear();
    boss->flags &= ~kActorSolid;
}

void GSRBoss::GSRGoSnipePlaceDemoState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Counts updates, not frames, and only those spent at either end of the fade. The boss leaves
    // on the 121st, which keeps it out of sight for a while after the fade itself is done.
    if (boss->alpha == 0.0f || boss->alpha == 255.0f)
        ++frames;
    if (frames > 120) {
        boss->ChangeState(kSniping);
        boss->PlayAt(2020);
    }
}

void GSRBoss::GSRGoSnipePlaceDemoState::Exit(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // No position is set here, unlike in the fade move: GSRSnipingState::Enter places the boss on
    // the perch.
    boss->flags |= kActorSolid;
    boss->alpha = 255.0f;
    boss->FadeIn();
    boss->SetMotionSpeed(1.0f);
    boss->SetAnkleIk(true);
    boss->flags |= kActorLockable;
}

// --- "GSRFloatState" (23): drifts toward the player, fades and glows, then drops ---

void GSRBoss::GSRFloatState::Enter(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    glowStarted = 0;
    boss->SetMotionSpeed(0.5f);
    boss->TurnTowardPlayer(1.0f);
    boss->PlayOwn(9, false, 1.0f);
    phase = 0;
    frames = 0;
}

void GSRBoss::GSRFloatState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    frames += GameFrame.frames;
    boss->Turn(0.05f);
    const Vec3 player = boss->PlayerPosition();
    Vec3 u{player.x - boss->position.x, player.y - boss->position.y, player.z - boss->position.z};
    const float length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    // With the boss exactly on the player the direction stays zero and it doesn't drift, which
    // also avoids a division by zero.
    if (length > 0.0f)
        u = {u.x / length, u.y / length, u.z / length};
    // Height follows at a fifth of the rate. With the player 30 away along x and 40 below, the
    // length is 50, the direction (0.6, -0.8), and the step 0.96 along x and -0.256 in height.
    boss->SetPosition({boss->position.x + kGsrDriftStep * u.x, boss->position.y + kGsrDriftStep * 0.2f * u.y,
                       boss->position.z + kGsrDriftStep * u.z},
                      1, 8.0f);
    // The count is not reset with the phase, so all marks run from Enter: fade after 120, glow
    // after 170, drop after 200.
    if (phase == 0 && frames > 120) {
        phase = 1;
        boss->FadeOutFrom128();
    }
    if (phase == 1) {
        if (frames > 60)
            GetZakoEffects().EmitNoGuard(*boss);
        // The time test stays true once passed; glowStarted makes the glow start once.
        if (glowStarted == 0 && frames > 170) {
            StartNoGuardGlow(*boss, kGsrNoGuardFrames, kGsrNoGuardColour);
            glowStarted = 1;
        }
        if (frames > 200)
            CheckTransition(owner);
    }
}

void GSRBoss::GSRFloatState::Exit(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Brings the boss back to full opacity for the drop, whatever the fade had reached.
    boss->alpha = 255.0f;
    boss->FadeIn();
    boss->SetMotionSpeed(1.0f);
}

void GSRBoss::GSRFloatState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kDropAttack);
}

// --- "GSRDropAttackState" (19): lands in front of the player ---

void GSRBoss::GSRDropAttackState::Enter(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    boss->TurnTowardPlayer(1.0f);
    // Nothing in this state makes the boss solid again; GSRFadeMoveState::Exit does.
    boss->flags &= ~kActorSolid;
    const Vec3 from = boss->PlayerPosition();
    const Actor* body = GetEnemyPlayer().Body();
    // The search starts in the direction the player faces, or from the stored yaw if there is no
    // body.
    float a = body != nullptr ? body->rotation.y : boss->playerYaw;
    Vec3 spot = from;
    // Tries points 20 away, an eighth of a turn apart, until the line to one is free of the stage.
    // At yaw 0 the first is (0, +20) in x and z and the second about (+14.1, +14.1). Eight tries
    // make a full circle; if all are blocked, the last one is used.
    for (int32_t attempt = 0; attempt < kGsrLandingTries; ++attempt) {
        spot = {from.x + kGsrLandingReach * std::sin(a), from.y, from.z + kGsrLandingReach * std::cos(a)};
        GcHitRecord hit{};
        // The lines start inside the player's body, which would block every one of them.
        if (!TestLineAgainstStageWithoutBodies(from, spot, false, true, &hit, 1.0f))
            break;
        a += kPi / 4.0f;
    }
    boss->SetPosition(spot, 1, 8.0f);
    boss->PlayOwn(48, false, 1.0f);
    boss->perchWanted = 1;
}

void GSRBoss::GSRDropAttackState::Execute(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // Runs on each update of the hit window, so the shock wave, dust and wreck object are made
    // again for as long as it is open.
    if (GsrInHitWindow(boss)) {
        ShockWave::Spawn(boss->position, {0.0f, 1.0f, 0.0f}, 2.0f, 2.0f, 20);
        boss->EmitGroundBurst();
        if (ActorManager* manager = ActorManager::Instance()) {
            ManagedActor* made = manager->CreateCmnObjNow(kGsrWreckObject, boss->position, {0.0f, 0.0f, 0.0f});
            // The new object is damaged as soon as it exists. The cast also gives null when
            // nothing was made or when it is no Actor, and the damage is then left out.
            if (auto* wreck = dynamic_cast<Actor*>(made))
                wreck->ReceiveDamage(kGsrWreckDamage, -1, -1, -1, 0.0f, 0, {0.0f, 0.0f, 0.0f}, false, nullptr);
        }
        static constexpr ActorDustParameters kDropDust{0xe3e6a00fu, {0.05f, -0.04f, 80.0f, 0.01f, 0.02f}, 12, 4, 50, {0.0f, 0.0f, 1.0f}, {0.0f, 6.2831855f, 0.0f}};
        GsrEmitDust(boss->position, kDropDust);
    }
    // Motion 0 is accepted beside 48, so the state can still end if the drop motion has already
    // given way to it.
    if ((boss->motionId == 48 || boss->motionId == 0) && boss->MotionEnded())
        CheckTransition(owner);
}

void GSRBoss::GSRDropAttackState::CheckTransition(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    // The pending withdrawal is noted before the fade move starts, and the perch request made in
    // Enter is withdrawn after it.
    boss->withdrawalPending = 1;
    boss->StartFadeMove(ApproachPoint());
    boss->perchWanted = 0;
}

// --- "GSRSnipingState" (16): on the perch, the rifle and the laser ---

void GSRBoss::GSRSnipingState::Enter(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    boss->ShowWeapons(kSniper, false);
    boss->SetPosition(PerchPoint(), 1, 8.0f);
    boss->PlayOwn(50, true);
    boss->aimTime = 0;
    if (LaserSight* laser = boss->Laser())
        laser->SetOn(true, true);
    // The aim starts 200 off the target along z, so it has to be brought onto the player from
    // there. Exit puts it back to the same offset.
    boss->aimPoint = {boss->targetPoint.x, boss->targetPoint.y, boss->targetPoint.z + 200.0f};
    subStep = 0;
    // Lets the player keep a lock through walls while the boss is on the perch. It is a setting of
    // the player's, so Exit must turn it off again.
    GetEnemyPlayer().SetLockThroughWalls(true);
}

void GSRBoss::GSRSnipingState::Execute(EnemyBase* owner)
{
    GsrOf(owner)->SnipingStep();
}

void GSRBoss::GSRSnipingState::Exit(EnemyBase* owner)
{
    GSRBoss* boss = GsrOf(owner);
    boss->ShowWeapons(kScythes, false);
    // The perch may be missing or of another class; the cast covers both.
    if (auto* perch = dynamic_cast<Actor*>(boss->perch))
        perch->flags &= ~kActorLockable;
    boss->aimPoint = {boss->targetPoint.x, boss->targetPoint.y, boss->targetPoint.z + 200.0f};
    if (LaserSight* laser = boss->Laser())
        laser->SetOn(false, true);
    GetEnemyPlayer().SetLockThroughWalls(false);
    boss->snipedBefore = 1;
}
