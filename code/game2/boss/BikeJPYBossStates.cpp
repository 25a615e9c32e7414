// The motorbike boss's states: the global wall stop and stage turn, the idle, the ride, the spin on the
// spot, the rush, the clash recoil, the stun, and the brake-and-turn reached only through its index.
#include <cmath>

#include "game2/boss/BikeJPYBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/effect/PowerFlash.h"
#include "game2/enemy/ZakoServices.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageEventFlags.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kBikeStatesPi = 3.14159265f;
// Angles in this group are in radians: 30 degrees here, then 5 degrees for facing the player and
// 45 degrees for the rush's homing cone.
constexpr float kBikeRideStraight = 0.5235988f;
constexpr float kBikeFacesPlayer = 0.08726646f;
constexpr float kBikeRushCone = 0.7853982f;
constexpr float kBikeClearWay = 100.0f;
constexpr float kBikeCliffLook = 60.0f;
// Radians per frame, about 5.7 degrees, so a full turn on the spot takes about 63 frames.
constexpr float kBikeSpinRate = 0.1f;
constexpr int32_t kBikeRushGlow = 24;
constexpr int32_t kBikeRushBoostAfter = 20;
constexpr int32_t kBikeRushEndAfter = 60;
constexpr int32_t kBikeRecoilFrames = 16;
constexpr uint32_t kBikeStatesGlow = 0xff96ffffu;

BikeJPYBoss* Bike(EnemyBase* owner)
{
    // The cast is unchecked, so these states may be entered by no owner other than a BikeJPYBoss.
    return static_cast<BikeJPYBoss*>(owner);
}

bool BikeTurnAsked()
{
    return StageEventFlags::bikeTurn == 1;
}

uint32_t BikePlay3D(int32_t sound, const Vec3& at)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    // Without sound slots the answer is kNoSound, which the spin state stores as an empty handle,
    // so its next Enter tries again and its Exit has nothing to stop.
    return slots != nullptr ? slots->Play3D(sound, 0, at.x, at.y, at.z) : BikeJPYBoss::kNoSound;
}

} // namespace

// --- global: the wall stop and the turn the stage asks for ---

void BikeJPYBoss::BikeJPYGlobalState::CheckTransition(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    // The recoil is exempt from the wall stop because it accelerates on its own; zeroing its speed
    // beside a wall would hold the bike there.
    const int32_t state = boss->machine.currentIndex;
    if (state != kDamage && (boss->probeDistance[kProbeFront] < kFrontWallStop ||
                             boss->probeDistance[kProbeSideA] < kSideWallStop ||
                             boss->probeDistance[kProbeSideB] < kSideWallStop)) {
        boss->speed = 0.0f;
        boss->velocity = {0.0f, 0.0f, 0.0f};
    }
    // The test against kRotate keeps a request that stays set from entering the spin again and
    // restarting its motion and phase.
    if (BikeTurnAsked() && state != kRotate)
        boss->ChangeState(kRotate);
}

// --- idle: stands braked, then spins or rides ---

void BikeJPYBoss::BikeJPYIdleState::Enter(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->PlayOwn(43);
    // Draws 6000 to 12000 in steps of 200; a remainder of 10, for instance, gives 8000.
    boss->stateTimer = 6000 + 200 * (CrtRand() % 31);
}

void BikeJPYBoss::BikeJPYIdleState::CheckTransition(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->Brake(true);
    if (boss->stateTimer <= 0)
        boss->ChangeState(CrtRand() % 2 == 0 ? kRotate : kHangOn);
}

// --- the ride at the player ---

void BikeJPYBoss::BikeJPYHangOnState::Enter(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->PlayOwn(45, true);
    // Draws 3000 to 18000 in steps of 200, so a ride can be shorter or much longer than an idle.
    boss->stateTimer = 3000 + 200 * (CrtRand() % 76);
}

void BikeJPYBoss::BikeJPYHangOnState::Execute(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->maxSpeed = kRideSpeed;
    // Within 30 degrees of the player the bike runs straight; beyond that it steers at full lock
    // towards the player's side, with 1 for left and -1 for right.
    if (boss->angleToPlayer <= kBikeRideStraight)
        boss->steer = 0.0f;
    else
        boss->steer = boss->playerOnLeft == 1 ? 1.0f : -1.0f;
    // Speed and the test for a clear way apply during the riding motions alone. A way blocked
    // within 100 units gives up the ride for the spin.
    if (boss->motionId >= 45 && boss->motionId <= 47) {
        boss->Accelerate(kRideSpeed);
        if (!boss->CanRideForward(kBikeClearWay))
            boss->ChangeState(kRotate);
    }
}

// Puts back what Execute changes on the boss itself. Left as they were, the ride's speed limit
// would also cap the clash recoil, which accelerates to maxSpeed, and the steering would carry
// over into the next state.
void BikeJPYBoss::BikeJPYHangOnState::Exit(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->maxSpeed = kTopSpeed;
    boss->steer = 0.0f;
}

// There is no condition here, so a call ends the ride at once; the caller decides when the time
// has come.
void BikeJPYBoss::BikeJPYHangOnState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kIdle);
}

// --- the spin on the spot ---

void BikeJPYBoss::BikeJPYRotateState::Enter(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->PlayOwn(48);
    for (int32_t i = 0; i < 2; ++i)
        if (sounds[i] == kNoSound)
            sounds[i] = BikePlay3D(kSpinSounds[i], boss->position);
    phase = 0;
    frames = 0;
}

// Motion 48 leads in, 49 loops while the bike turns, and 50 leads out. Phase 0 waits to face the
// player, phase 1 tests the way once, and phase 2 keeps turning until the way is clear or the
// patience runs out.
void BikeJPYBoss::BikeJPYRotateState::Execute(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->Brake(true);
    bool dust = true;
    switch (boss->motionId) {
    case 48:
        if (boss->MotionEnded())
            boss->PlayOwn(49, true);
        break;
    case 49: {
        // The bike turns about the point kPivot ahead of it, which stays where it is.
        const float yaw = boss->rotation.y;
        // The remainder keeps the yaw between -pi and pi: 3.1 plus one frame's 0.1 is 3.2, which
        // becomes about -3.08.
        const float turned = std::remainder(yaw + kBikeSpinRate * GameFrame.framesAsFloat, 2.0f * kBikeStatesPi);
        const Vec3 before = YawDirection(yaw);
        const Vec3 after = YawDirection(turned);
        // The pivot is the old position plus kPivot along the old heading; taking kPivot along the
        // new heading from it gives the new position.
        const Vec3 at{boss->position.x + kPivot * (before.x - after.x), boss->position.y,
                      boss->position.z + kPivot * (before.z - after.z)};
        boss->SetPosition(at, 0, kPivot);
        boss->SetRotation(boss->rotation.x, turned, boss->rotation.z);
        // While the stage asks for the turn, the spin goes on without dust and the phase stands
        // still, so the way out is not considered until the request is gone.
        if (BikeTurnAsked()) {
            dust = false;
            break;
        }
        if (phase == 0) {
            if (boss->angleToPlayer < kBikeFacesPlayer)
                phase = 1;
        } else if (phase == 1) {
            if (boss->CanRideForward(kBikeClearWay))
                boss->PlayOwn(50);
            else
                phase = 2;
        } else {
            frames += GameFrame.frames;
            if (boss->CanRideForward(kBikeClearWay) || frames > kSpinPatience)
                boss->PlayOwn(50);
        }
        break;
    }
    case 50:
        if (boss->MotionEnded()) {
            // The way is tested again because it may have closed during motion 50; the ride is the
            // fallback. Returning skips the dust once the state has been left.
            boss->ChangeState(boss->CanRideForward(kBikeClearWay) ? kTossin : kHangOn);
            return;
        }
        break;
    default: break;
    }
    if (dust)
        boss->EmitRushDust();
}

void BikeJPYBoss::BikeJPYRotateState::Exit(EnemyBase*)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    for (uint32_t& sound : sounds) {
        if (sound != kNoSound && slots != nullptr)
            slots->Stop(sound, 0);
        // Cleared even when there are no slots to stop the sound with, so that the next Enter sees
        // an empty handle.
        sound = kNoSound;
    }
}

void BikeJPYBoss::BikeJPYRotateState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kIdle);
}

// --- the rush ---

void BikeJPYBoss::BikeJPYTossinState::Enter(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    BikePlay3D(kRushSound, boss->position);
    // A blocked way sends the bike back to the spin before motion 54 starts. States that choose
    // the rush without looking ahead rely on this test.
    if (!boss->CanRideForward(kBikeClearWay)) {
        boss->ChangeState(kRotate);
        return;
    }
    boss->PlayOwn(54);
    frames = 0;
    flag = 0;
}

void BikeJPYBoss::BikeJPYTossinState::Execute(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    float rate = 0.0f;
    switch (boss->motionId) {
    case 54:
        GetZakoEffects().EmitNoGuard(*boss);
        if (boss->MotionEnded())
            boss->PlayOwn(55);
        rate = 0.1f;
        break;
    case 55:
        frames += GameFrame.frames;
        GetZakoEffects().EmitNoGuard(*boss);
        if (frames > kBikeRushBoostAfter && flag == 0) {
            StartNoGuardGlow(*boss, kBikeRushGlow, kBikeStatesGlow);
            boss->speed = kTopSpeed;
            boss->rushGlowFrames = kBikeRushGlow;
        }
        // Counts elapsed frames, not updates: at one frame per update the closing motion starts on
        // the 61st update of motion 55.
        if (frames > kBikeRushEndAfter)
            boss->PlayOwn(56);
        rate = 0.025f;
        break;
    case 56:
        if (boss->MotionEnded()) {
            boss->ChangeState(kHangOn);
            return;
        }
        rate = 0.03f;
        break;
    default: break;
    }
    // The rush homes in on the player only inside the 45 degree cone and away from a cliff;
    // otherwise it holds its line. The rate is strongest in the lead-in, 0.1, and falls to 0.025
    // in the run, so a late sidestep is followed less closely.
    if (std::fabs(boss->facingOffset) < kBikeRushCone && !boss->IsCliffTowardPlayer(kBikeCliffLook))
        boss->TurnToPlayer(rate);
    boss->EmitRushDust();
}

void BikeJPYBoss::BikeJPYTossinState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kIdle);
}

// --- the brake and turn, reached only through its index ---

void BikeJPYBoss::BikeJPYBreakState::Enter(EnemyBase* owner)
{
    Bike(owner)->PlayOwn(48);
}

void BikeJPYBoss::BikeJPYBreakState::Execute(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    switch (boss->motionId) {
    case 48:
        if (boss->MotionEnded())
            boss->PlayOwn(49, true);
        break;
    case 49:
        if (boss->angleToPlayer < kBikeRideStraight)
            boss->PlayOwn(50);
        break;
    case 50:
        // The way ahead is not tested here; the rush's Enter does that and falls back to the spin.
        if (boss->MotionEnded())
            boss->ChangeState(kTossin);
        break;
    default: break;
    }
}

void BikeJPYBoss::BikeJPYBreakState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kIdle);
}

// --- the recoil after a clash ---

void BikeJPYBoss::BikeJPYDamageState::Enter(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    // Counts down the clashes left before the boss answers. From 2, the first recoil leaves 1 and
    // plays out; the second leaves 0 and breaks off into the spin after more than 16 frames.
    --boss->m_DmgCounterAtkCnt;
    boss->PlayOwn(57);
    frames = 0;
}

void BikeJPYBoss::BikeJPYDamageState::Execute(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    frames += GameFrame.frames;
    boss->Accelerate(boss->maxSpeed);
    if (frames > kBikeRecoilFrames && boss->m_DmgCounterAtkCnt <= 0) {
        // A new count is drawn before leaving, or the next recoil would start at zero or less and
        // break off early again.
        boss->m_DmgCounterAtkCnt = DrawCounterCount(ProgressOptions::GameLevel());
        boss->ChangeState(kRotate);
        return;
    }
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void BikeJPYBoss::BikeJPYDamageState::CheckTransition(EnemyBase* owner)
{
    // Remainders 1 and 2 ride and 0 idles, so two recoils in three lead back to the ride.
    owner->ChangeState(CrtRand() % 3 != 0 ? kHangOn : kIdle);
}

// --- the stun ---

void BikeJPYBoss::BikeJPYPiyoriState::Enter(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    // Raised before StunTime is asked, so the length is worked out with this stun already counted.
    ++boss->m_PiyoriTime;
    boss->CreateTargetMarker();
    boss->PlayOwn(43);
    boss->stunTimer = StunTime(ProgressOptions::GameLevel(), boss->m_PiyoriTime);
}

void BikeJPYBoss::BikeJPYPiyoriState::CheckTransition(EnemyBase* owner)
{
    BikeJPYBoss* boss = Bike(owner);
    boss->Brake(false);
    if (boss->stunTimer <= 0) {
        // The marker made in Enter is taken down here, before the state is left for the spin.
        boss->DestroyTargetMarker();
        boss->ChangeState(kRotate);
    }
}
