// The beam-blade boss's states: the global state (the stomp, the beam, the grab's release and the bind
// counter's blow), the combo, the thrust, the rush, the beam dragon, the grab and the stomp.
#include <cmath>

#include "game2/actor/ActorParts.h"
#include "game2/boss/JPYBoss.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/camera/CameraShake.h"
#include "game2/chrfx/BKTame.h"
#include "game2/chrfx/BeamDragon.h"
#include "game2/effect/BlowDamage.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/ShockWave.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kJpyStatesPi = 3.14159265f;
constexpr int32_t kJpyCooldown = 6000;
constexpr float kJpyStompReach = 80.0f;
constexpr float kJpyStompClose = 15.0f;
constexpr float kJpyThrustRepeatReach = 50.0f;
constexpr int32_t kJpyThrustRepeats = 3;
constexpr float kJpyThrustPush = 4.5f;
constexpr float kJpyGrabReach = 17.0f;
constexpr float kJpyGrabWallRoom = 50.0f;
constexpr float kJpyGrabWallStep = 100.0f;
constexpr float kJpyGrabDrop = 8.0f;
// The player's event-motion name while the boss holds it.
constexpr const char* kJpyGrabbedMotionName = "KELA45010.GA2";
constexpr float kJpyThrowDamage = 2.0f;
constexpr float kJpyThrowHeadLift = 3.0f;
constexpr int32_t kJpyChargeFrames = 90;
constexpr int32_t kJpyHoldFrames = 180;
constexpr float kJpyChargeBoltFrames = 240.0f;
// Compared with a squared distance, so the charge reaches 50 units.
constexpr float kJpyChargeReachSquared = 2500.0f;
constexpr float kJpyChargeDamage = 3.0f;
constexpr float kJpyChargePower = 70.0f;
constexpr float kJpyChargeDrain = 0.06f;
constexpr int32_t kJpyChargeReaction = 45;
constexpr int32_t kJpyChargeReactionMotion = 217;
constexpr float kJpyChargeShake = 3.0f;
constexpr int32_t kJpyChargeShakeNumber = 2;
constexpr ActorDustParameters kJpyChargeDust = {0xd9d2aa28u, {15.0f, -0.6f, 25.0f, 0.01f, 0.02f}, 12, 4, 15, {}, {}};

// The player's guard motions.
bool JpyPlayerGuarding()
{
    // Without a player body the answer is false, which keeps the stomp from starting and ends one
    // already running.
    Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr)
        return false;
    switch (player->motionId) {
    case 57:
    case 58:
    case 60:
    case 61:
    case 62:
    case 64: return true;
    default: return false;
    }
}

// Relies on the common states being numbered without a gap from idle to side move. Both ends
// count, and a state outside that range cannot be interrupted by the stomp or the beam.
bool JpyInCommonState(int32_t state)
{
    return state >= kEnemyRoleIdle && state <= kEnemyRoleSideMove;
}

// The cast is unchecked. It holds because these states are embedded in a JPYBoss and run with that
// boss as their owner.
JPYBoss* Jpy(EnemyBase* owner)
{
    return static_cast<JPYBoss*>(owner);
}

// Brings an angle into -pi to pi by dropping whole turns: 5.14 becomes about -1.14.
float JpyWrap(float angle)
{
    return std::remainder(angle, 2.0f * kJpyStatesPi);
}

} // namespace

// --- global: the stomp, the beam, the grab's release and the bind counter ---

void JPYBoss::JPYGlobalState::Execute(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    if (JpyPlayerGuarding() && boss->distToPlayer < kJpyStompReach && JpyInCommonState(boss->machine.currentIndex))
        boss->ChangeState(kStomp);
    // The state index is read again here, after the possible switch to the stomp. The limits are
    // strict: with a full life of 250 the share is met only below 175, so life 170 with 31 damage
    // taken starts the beam, while exactly 30 damage does not.
    if (JpyInCommonState(boss->machine.currentIndex) && boss->totalDamage > kBeamDamage &&
        boss->beamDragon.Live() == nullptr && boss->life / boss->maxLife < kBeamLifeShare) {
        boss->ChangeState(kBeam);
        // Damage counts from zero again for the next beam. The return leaves the grab and the
        // counter to the next frame's pass.
        boss->totalDamage = 0.0f;
        return;
    }
    // The grab's end is watched here and not in the grab state, so the player is let go even if
    // the boss has already left that state. A lost body or model releases too.
    if (boss->grabActive != 0) {
        Actor* player = GetEnemyPlayer().Body();
        Model* body = player != nullptr ? player->GetModel() : nullptr;
        if (body == nullptr || !body->IsMotionPlaying(0))
            boss->ReleaseGrab();
    }
    if (boss->counter.Due())
        boss->FinishCounter();
}

// --- the attacks' shared end ---

void JPYBoss::JPYAttackState::Exit(EnemyBase* owner)
{
    // Runs on each way out of an attack. A state with its own Exit has to call this one as well,
    // or the cool-down is not set.
    owner->attackCooldown = kJpyCooldown;
}

// Tests nothing itself: the attacks call it once they have decided that they are over.
void JPYBoss::JPYAttackState::CheckTransition(EnemyBase* owner)
{
    owner->ChangeState(kEnemyRoleIdle);
}

// --- the combo: two steps and a third, or the follow-up ---

void JPYBoss::JPYAtkState_2DanCombo::Enter(EnemyBase* owner)
{
    Jpy(owner)->PlayOwn(43);
}

void JPYBoss::JPYAtkState_2DanCombo::Execute(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    boss->TurnToPlayer();
    // The motion number serves as the step counter. Phase 4 cuts 43 into 44 and 44 into 45 before
    // the motion has ended; only the last step plays out.
    switch (boss->motionId) {
    case 43:
        if (boss->IsAttackPhase(4))
            boss->PlayOwn(44);
        break;
    case 44:
        // A chosen evade ends the pass here, so the third step is not started over it.
        if (boss->ChooseEvadeAfterAttack())
            return;
        if (boss->IsAttackPhase(4))
            boss->PlayOwn(45);
        break;
    case 45:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

// --- the thrust, repeated while the player stays close ---

void JPYBoss::JPYAtkState_Tadan::Enter(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    boss->PlayOwn(46);
    // The state object is reused for every thrust attack, so the count must start afresh.
    thrusts = 0;
    boss->Glow(30);
}

void JPYBoss::JPYAtkState_Tadan::Execute(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    boss->TurnToPlayer();
    switch (boss->motionId) {
    case 46:
        if (boss->IsAttackPhase(2)) {
            boss->PlayHere(kThrustSound);
            boss->PlayOwn(47);
        } else if (boss->MotionEnded()) {
            CheckTransition(owner);
            return;
        }
        break;
    case 47:
        if (boss->MotionEnded()) {
            // The count rises only on a replay, so motion 47 plays at most four times: once from
            // the wind-up and three repeats. A player farther than 50 when a thrust ends brings
            // the closing motion at once.
            if (thrusts >= kJpyThrustRepeats || boss->distToPlayer > kJpyThrustRepeatReach) {
                boss->PlayOwn(48);
            } else {
                boss->PlayOwn(47);
                ++thrusts;
            }
        }
        break;
    case 48:
        if (boss->MotionEnded()) {
            CheckTransition(owner);
            return;
        }
        break;
    default: break;
    }
    if (boss->IsAttackPhase(2)) {
        boss->SpawnStab();
        // The forward push grows with the distance up to 50 units: at 25 the factor is 0.5 and the
        // push 2.25, from 50 on it is the full 4.5. A close player is therefore not overrun.
        const float reach = std::fmin(1.0f, std::fmax(0.0f, boss->distToPlayer * 0.02f));
        boss->StartKnockback(reach * kJpyThrustPush, 1.0f, boss->forward);
    }
}

// --- the charged rush ---

void JPYBoss::JPYAtkState_Tosshin::Enter(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    boss->StartCharge();
    boss->PlayOwn(49);
}

void JPYBoss::JPYAtkState_Tosshin::Execute(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    if (boss->motionId != 49)
        return;
    const int32_t phase = boss->GetAttackPhase();
    // Turning stops after phase 1, so the rush keeps the direction it had at launch.
    if (phase <= 1)
        boss->TurnToPlayer();
    if (phase == 2) {
        // The distance itself is the strength of the push, so a farther player draws a stronger
        // rush.
        boss->StartKnockback(boss->distToPlayer, 1.0f, boss->forward);
        boss->SpawnStab();
        boss->chargeEffect.Kill();
    }
    if (boss->MotionEnded())
        CheckTransition(owner);
}

void JPYBoss::JPYAtkState_Tosshin::Exit(EnemyBase* owner)
{
    JPYAttackState::Exit(owner);
    // Covers a rush that is left before phase 2, where the charge is normally killed.
    Jpy(owner)->chargeEffect.Kill();
}

// --- the beam: the charge, the dragon, the hold and the end ---

void JPYBoss::JPYAtkState_BeamDragon::Enter(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    boss->PlayOwn(50);
    boss->StartCharge();
    fired = 0;
    boss->SetFootShadows(false);
    boss->Glow(60);
    frames = 2;
}

void JPYBoss::JPYAtkState_BeamDragon::Execute(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    // One counter times both the charge and the hold. It advances by the frame step, so it may
    // jump over values; limits on it are tested with greater-than.
    frames += GameFrame.frames;
    switch (boss->motionId) {
    case 50: {
        boss->TurnToPlayer();
        if (boss->IsAttackPhaseBelow(3)) {
            if (frames > kJpyChargeFrames) {
                EnemyPlayer& hero = GetEnemyPlayer();
                if (Actor* player = hero.Body()) {
                    const float dx = player->position.x - boss->position.x, dy = player->position.y - boss->position.y,
                                dz = player->position.z - boss->position.z;
                    if (dx * dx + dy * dy + dz * dz < kJpyChargeReachSquared && player->CanBeHit(0, 1, false)) {
                        // The 15-bit draw is spread over a full turn, so the blow's direction is
                        // random and not away from the boss: a draw of 16383 gives about pi.
                        const float angle = float(CrtRand()) * 2.0f * kJpyStatesPi / 32767.0f;
                        // The battery is drained only when ReceiveDamage answers false.
                        if (!player->ReceiveDamage(kJpyChargeDamage, kJpyChargeReaction,
                                                   hero.SetMotionNumber(kJpyChargeReactionMotion), 0, kJpyChargePower, 4u,
                                                   YawDirection(angle), false, boss))
                            DrainPlayerBattery(kJpyChargeDrain);
                    }
                }
                if (CameraShakeLink* shake = GetCameraShakeLink())
                    shake->StartShake(kJpyChargeShakeNumber, kJpyChargeShake);
                // Shake, waves and dust do not depend on the player being in reach. With a frame
                // step of 1 or 2 the first wave comes at count 100, then one every ten.
                if (frames % 10 == 0)
                    ShockWave::Spawn(boss->position, {0.0f, 1.0f, 0.0f}, 1.2f, 0.6f, 24);
                if (ActorManager* manager = ActorManager::Instance())
                    GetEffectMaker().EmitAtNodes(manager->smoke, &boss->position, 1, &kJpyChargeDust);
            }
            // Bolts run from the start of the charge, before it can hurt, and strengthen with the
            // count: 120 gives 0.5.
            boss->AddBolt(float(frames) / kJpyChargeBoltFrames);
        }
        // The mark is set only once a dragon is live, so a failed creation is tried again while
        // phase 2 lasts, and a dragon that ends early is not replaced.
        if (boss->IsAttackPhase(2) && fired == 0 && boss->beamDragon.Live() == nullptr) {
            boss->beamDragon.Hold(BeamDragon::Create(&boss->bladeBase, boss));
            if (boss->beamDragon.Live() != nullptr) {
                fired = 1;
                boss->chargeEffect.Kill();
            }
        }
        if (boss->MotionEnded()) {
            // Motion 51 loops, so the hold is ended by the counter, restarted here, and not by the
            // motion's end.
            boss->PlayOwn(51, true);
            frames = 0;
        }
        break;
    }
    case 51:
        if (frames > kJpyHoldFrames)
            boss->PlayOwn(52);
        break;
    case 52:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

// The dragon is not killed here and may outlast the state; while it lives the global state starts
// no new beam.
void JPYBoss::JPYAtkState_BeamDragon::Exit(EnemyBase* owner)
{
    JPYAttackState::Exit(owner);
    JPYBoss* boss = Jpy(owner);
    boss->SetFootShadows(true);
    boss->chargeEffect.Kill();
}

// --- the grab and the throw ---

void JPYBoss::JPYAtkState_Catch::Enter(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    // A miss plays motion 53 and leaves the player untouched; everything below belongs to a
    // successful grab.
    if (player == nullptr || !(boss->distToPlayer < kJpyGrabReach) || !player->CanBeHit(54, 0, false)) {
        boss->PlayOwn(53);
        return;
    }
    boss->PlayOwn(54);
    hero.SetInputEnabled(false);
    // Exit sets the flag again.
    boss->flags &= ~kActorSolid;
    hero.PlayNamedMotion(boss->GetMotion(56), kJpyGrabbedMotionName, 1.0f);

    // Clear of the walls: 100 away from each side with less than 50 of room, out of the arena's trap.
    const float yaw = boss->rotation.y;
    const struct {
        int32_t probe;
        float angle;
    } sides[] = {{kProbeFront, yaw}, {kProbeBack, yaw + kJpyStatesPi}, {kProbeSideA, yaw - kJpyStatesPi * 0.5f},
                 {kProbeSideB, yaw + kJpyStatesPi * 0.5f}};
    Vec3 at = boss->position;
    for (const auto& side : sides) {
        if (boss->probeDistance[side.probe] >= kJpyGrabWallRoom)
            continue;
        const Vec3 toward = YawDirection(side.angle);
        // Steps add up: walls close in front and at one side move the spot 100 along each axis,
        // about 141 in all, while close walls on opposite sides cancel out.
        at = {at.x - toward.x * kJpyGrabWallStep, at.y, at.z - toward.z * kJpyGrabWallStep};
    }
    const float tx = at.x - kGrabTrap.x, ty = at.y - kGrabTrap.y, tz = at.z - kGrabTrap.z;
    // Tested after the wall steps, whose result the refuge replaces entirely.
    if (tx * tx + ty * ty + tz * tz < kGrabTrapRadius * kGrabTrapRadius)
        at = kGrabRefuge;
    boss->SetPosition(at, 1, kJpyGrabDrop);

    boss->ResetKnockback();
    player->ResetKnockback();
    Motion* grab = boss->GetMotion(54);
    // Needs the boss already at its new spot, since the player is placed relative to it.
    const GrabPlace place =
        PlaceGrabbedPlayer(boss->position, yaw, grab != nullptr ? grab->GetEndOffset() : Vec3{0.0f, 0.0f, 0.0f});
    player->SetPosition(place.position, 1, kJpyGrabDrop);
    player->SetRotation(boss->rotation.x, JpyWrap(yaw + kJpyStatesPi), boss->rotation.z);
    boss->grabActive = 1;
}

void JPYBoss::JPYAtkState_Catch::Execute(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    switch (boss->motionId) {
    case 53:
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    case 54:
        if (boss->IsAttackPhase(2)) {
            if (Actor* player = PlayerHitByEnemy(kJpyThrowDamage, boss)) {
                Model* body = player->GetModel();
                ModelNode* head = body != nullptr ? body->FindNodeByName("HEAD") : nullptr;
                if (head != nullptr) {
                    const Mtx34& world = body->GetNodeMatrix(head, true);
                    // Column 3 is the head's position and column 2 its own z axis, so the blow
                    // appears 3 units along that axis.
                    const Vec3 at{world.m[0][3] + kJpyThrowHeadLift * world.m[0][2],
                                  world.m[1][3] + kJpyThrowHeadLift * world.m[1][2],
                                  world.m[2][3] + kJpyThrowHeadLift * world.m[2][2]};
                    BlowDamage::Spawn(at, YawDirection(boss->rotation.y), 1);
                }
            }
        }
        if (boss->MotionEnded())
            CheckTransition(owner);
        break;
    default: break;
    }
}

void JPYBoss::JPYAtkState_Catch::Exit(EnemyBase* owner)
{
    JPYAttackState::Exit(owner);
    owner->flags |= kActorSolid;
}

// --- the stomp on a guarding player ---

void JPYBoss::JPYAtkState_Stomping::Enter(EnemyBase* owner)
{
    Jpy(owner)->PlayOwn(6, true);
}

void JPYBoss::JPYAtkState_Stomping::Execute(EnemyBase* owner)
{
    JPYBoss* boss = Jpy(owner);
    // Taken before motion 55 may start, so the tests below still see 6 in that pass.
    const int32_t motion = boss->motionId;
    if (motion == 6) {
        boss->goal = boss->playerPosition;
        boss->TurnAlongPath(boss->defaultTurnRate);
        if (boss->distToPlayer < kJpyStompClose)
            boss->PlayOwn(55);
    }
    // Lowering the guard calls off both the approach and the stomp itself.
    if ((motion == 6 || motion == 55) && !JpyPlayerGuarding()) {
        CheckTransition(owner);
        return;
    }
    if (boss->MotionEnded())
        CheckTransition(owner);
}
