// The player's movement by the left stick: the walking, running and drawn-stance motions with their speed,
// the facing relative to the camera or the lock target, strafing, the three-layer stance idle, dodges and
// the turn toward the stick. The movement speed per frame lives in the actor's heightOffset field.
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kBonusSpeed = 1.33332f;
constexpr float kSprintSpeed = 3.2f;
constexpr float kCarrySpeed = 0.4f;
// The steering rate also tells which kind of turn is running. UpdateLocomotion and UpdateTurnReset
// compare it for exact equality, so a slightly different value would be taken for no turn at all.
constexpr float kLockedTurnRate = 0.1f;
constexpr float kFreeTurnRate = 0.005f;
constexpr float kArrivalBand = 0.15f;
constexpr int32_t kStanceFollowerPeriod = 450;

// The stages whose walk ignores the analogue stick.
bool IsWalkOnlyStage(int32_t stage)
{
    return stage == 52 || stage == 61 || stage == 62 || stage == 64 || stage == 65;
}

// An angle taken into [0, 2pi).
float Positive(float angle)
{
    const float wrapped = WrapAngle(angle);
    return wrapped < 0.0f ? wrapped + kTwoPi : wrapped;
}

} // namespace

// Adds the stick's yaw to the reference's by multiplying the two flat unit vectors; atan2 then
// answers within pi either way without a wrap. With reference (1, 0, 0) and a stick of only
// positive Y, x is 1 and z is 0, giving pi/2, the reference's own yaw.
float Player::StickYawAgainst(Vec3 reference)
{
    Vec3 stick = {-PlayerFrame::DeadZoned(GcPad::State().leftX), 0.0f, PlayerFrame::DeadZoned(GcPad::State().leftY)};
    NormalizeUnlessTiny(stick);
    reference.y = 0.0f;
    NormalizeUnlessTiny(reference);
    const float x = reference.z * stick.x + reference.x * stick.z;
    const float z = reference.z * stick.z - reference.x * stick.x;
    return std::atan2(x, z);
}

float Player::GetStickYaw() const
{
    if (lockTarget != nullptr && lockTarget != boundPartner)
        return StickYawAgainst(Between(position, lockTarget->position));
    const GameCamera& camera = GameCamera::Instance();
    return StickYawAgainst(Between(camera.eye, camera.target));
}

// Picks motion and speed, turns to the stick, moves, and last faces the lock target. force lets it
// run with a centred stick and leaves out the two facing steps that follow the choice of motion.
// With controlOn at 0 the stick reads as zero.
bool Player::UpdateLocomotion(bool force)
{
    if (!IsStickMoved() && !force)
        return false;
    float x = 0.0f;
    float z = 0.0f;
    if (controlOn != 0) {
        x = PlayerFrame::DeadZoned(GcPad::State().leftX);
        z = PlayerFrame::DeadZoned(GcPad::State().leftY);
    }
    const bool normalPath = !force && !IsWalkOnlyStage(PlayerFrame::Stage()) && stanceWalkFlag == 0;
    float speed = 0.0f;
    // A new motion starts where the current one is in its cycle, so the feet do not jump.
    auto playAtSameCycle = [this](int32_t motion) {
        // Motion time is in hundredths of a frame, hence the 100. At time 1500 of a 30-frame
        // motion relative is 0.5, and a 40-frame successor gets 0.5 * 40 / 2 = 10 as its start. A
        // zero length gives 0 instead of a division by zero.
        const float length = GetMotionFrameCount(-1) * 100.0f;
        const float frame = model != nullptr ? model->GetMotionFrame(0) : 0.0f;
        const float relative = length > 0.0f ? frame / length : 0.0f;
        PlayMotion(motion, true, TruncToInt32(relative * GetMotionFrameCount(motion) / 2.0f), false, 0.1f);
    };
    // The first matching case wins, so an air motion ignores sprint and stance. Cases that play a
    // motion leave speed at 0.
    if (IsAirMotion()) {
        speed = IsBusyMotion() && motionId != 759 ? 0.65f : 0.9f;
    } else if (!normalPath && stanceForceWalk != 0) {
        PlayMotion(3, true, 0, false, 1.0f);
    } else if (sprint != 0) {
        speed = kSprintSpeed;
    } else if (altStance != 0) {
        speed = 0.0f;
    } else if (hugWalk != 0) {
        speed = kCarrySpeed;
    } else if (mainState == 3) {
        // The drawn stance moves by its motions' root movement.
        const bool holding = IsChargeHoldMotion(false);
        if (holding && lockTarget != nullptr) {
            PlayStrafeMotion(x, z);
            if (PlayerFrame::Character() == 0 && lockTarget != boundPartner)
                rotation.y = WrapAngle(std::atan2(lockTarget->position.x - position.x,
                                                  lockTarget->position.z - position.z));
        } else if (holding) {
            PlayMotion(GetSetMotionNumber(IsHighChargeHoldMotion() ? 144 : 148), true, 0, false, 0.1f);
        } else if (lockTarget != nullptr) {
            playAtSameCycle(GetSetMotionNumber(142));
        } else {
            playAtSameCycle(GetSetMotionNumber(normalPath ? 142 : 130));
        }
    } else {
        playAtSameCycle(normalPath ? 8 : 3);
    }
    // Bonus mode replaces whatever speed was chosen above: a sprint drops from 3.2 to 1.33332, a
    // motion-driven walk rises from 0.
    if (IsBonusModeActive())
        speed = kBonusSpeed;
    heightOffset = speed;

    Vec3 stick = {-x, 0.0f, z};
    NormalizeUnlessTiny(stick);
    const float rate = GetSteeringRate();
    // While one of the two turns is running, snapping to the stick would cut it short.
    if (!force && rate != kLockedTurnRate && rate != kFreeTurnRate && !IsAirMotion())
        rotation.y = WrapAngle(GetStickYaw());

    if (IsAirMotion()) {
        const GameCamera& camera = GameCamera::Instance();
        Vec3 view = {camera.target.x - camera.eye.x, 0.0f, camera.target.z - camera.eye.z};
        NormalizeUnlessTiny(view);
        const float viewYaw = WrapAngle(std::atan2(view.x, view.z));
        const float stickYaw = WrapAngle(viewYaw + std::atan2(stick.x, stick.z));
        // In the air movement follows the facing, and the stick only permits it by pointing within
        // 45 degrees of that facing. A zero stick counts as pointing along the camera's view,
        // because atan2 gives 0 for it.
        if (std::fabs(WrapAngle(stickYaw - rotation.y)) <= kPi / 4.0f) {
            const float step = speed * GameFrame.framesAsFloat;
            position.x += SinTableSin(rotation.y) * step;
            position.z += SinTableCos(rotation.y) * step;
        }
    } else {
        position.x += SinTableSin(rotation.y) * speed;
        position.z += SinTableCos(rotation.y) * speed;
    }

    // Done after the step, which needed the stick's yaw: turning first would send each step
    // straight at the target, and sideways input could not circle it.
    if (!force && lockTarget != nullptr && lockTarget != boundPartner && !IsDodgeMotion())
        rotation.y = WrapAngle(std::atan2(lockTarget->position.x - position.x, lockTarget->position.z - position.z));
    return true;
}

// The larger stick axis decides, ties going to z, and its sign picks the motion. x = 60, z = -40
// under a low hold gives 151; a centred stick under a high hold ends at 145.
void Player::PlayStrafeMotion(float x, float z)
{
    const bool holding = IsChargeHoldMotion(false);
    const bool high = holding && IsHighChargeHoldMotion();
    const bool low = holding && !high;
    int32_t motion;
    if (std::fabs(x) > std::fabs(z))
        motion = high ? (x > 0.0f ? 147 : 146) : low ? (x > 0.0f ? 151 : 150) : (x > 0.0f ? 136 : 139);
    else
        motion = high ? (z > 0.0f ? 144 : 145) : low ? (z > 0.0f ? 148 : 149) : (z > 0.0f ? 130 : 133);
    PlayMotion(GetSetMotionNumber(motion), true, 0, false, 0.1f);
}

// direction 0 to 3 names the dodge outright, 4 asks the pad, where 2 is tried before 3, 1 and 0,
// and other values are refused. Charge and chain are cleared only once a direction is chosen, so a
// refused dodge costs neither.
bool Player::StartDodge(int32_t direction)
{
    PlayerThinkParts& parts = GetPlayerThinkParts();
    if (controlOn == 0)
        return false;
    if (IsFinishAttackMotion() || IsFinisherTimerRunning() || IsThrowMotion() || IsBoundMotion() ||
        IsChargeMotion(-1) || IsGuardCounterMotion(true) || IsGrabMotion() || IsSpecialSlashMotion() ||
        IsChargeSlashMotion() || IsChargeHoldMotion(false) || finisherMotion != -1)
        return false;
    if (lockTarget == nullptr)
        return false;
    // An attacking target close by leaves no room to dodge.
    if (lockTarget->QueryB() && Geometry::DistanceSquared(lockTarget->position, position) < 625.0f && closeDodge == 0)
        return false;
    int32_t chosen = -1;
    for (int32_t which : {2, 3, 1, 0}) {
        if ((direction == 4 && DodgeInput(which)) || direction == which) {
            chosen = which;
            break;
        }
    }
    if (chosen < 0)
        return false;
    if (chargeTimer > 0) {
        parts.ShowChargeGauge(*this, false);
        chargeTimer = 0;
    }
    chainStep = 0;
    PlayMotion(GetDodgeMotion(chosen), false, 0, true, PlayerFrame::Character() == 1 ? 1.0f : 0.1f);
    return true;
}

void Player::UpdateStanceLayers(bool force)
{
    if (softBlendNext != 0 || IsBonusModeActive())
        return;
    if (!stanceFollower.IsMoving())
        stanceFollower.SetTarget(stanceFollower.target, kStanceFollowerPeriod);
    stanceFollower.Update();
    const float v = stanceFollower.value;
    // For a value between -1 and 1 the weights stay in range and add up to 1: 0.25 gives 0.25,
    // 0.75, 0 and -0.4 gives 0, 0.6, 0.4.
    const float weights[3] = {v > 0.0f ? v : 0.0f, v > 0.0f ? 1.0f - v : 1.0f + v, v > 0.0f ? 0.0f : -v};
    // A change of combo row outside 10 to 13 drops the chain. The pending mark, set only if there
    // was a chain to drop, keeps this from repeating.
    if ((comboRow < 10 || comboRow > 13) && comboRow != lastComboRow && comboResetPending == 0) {
        if (chainStep != 0)
            comboResetPending = 1;
        chainStep = 0;
        idleTimer = 60000;
    }
    if ((force || mainState == 3) && model != nullptr)
        for (int32_t slot = 0; slot < motionLayers && slot < 3; ++slot)
            model->SetLayerWeight(slot, weights[slot]);
}

void Player::PlayStanceIdle(bool guard, float blend)
{
    if (altStance != 0) {
        PlayMotion(21, true, 0, false, 0.1f);
        return;
    }
    if (model == nullptr)
        return;
    // A blend below 1 fades the layers in (bound over the current ones); 1 starts them at once.
    PlayMotionRange(GetSetMotionNumber(guard ? 166 : 127), 3, true, blend < 1.0f);
}

// A turn at the locked rate continues until the facing arrives or the target is within 15 units, a
// test that lockOnPoint is exempt from. A turn at the free rate ends once either stick axis is
// more than 25 from its remembered value.
void Player::UpdateTurnReset()
{
    const float rate = GetSteeringRate();
    if (rate == kLockedTurnRate) {
        const float yaw = Positive(rotation.y);
        const float low = Positive(yaw - kArrivalBand);
        const float high = Positive(yaw + kArrivalBand);
        const float turn = Positive(turnYaw);
        // The band can straddle zero. For a yaw of 0.05 low wraps to about 6.18 and high is 0.2,
        // so a turn of 6.25 passes by being above low, where a plain range test would miss it.
        const bool inside = low <= high ? (turn >= low && turn <= high) : (turn >= low || turn <= high);
        if (inside) {
            ResetTurn();
            return;
        }
        if (lockTarget != nullptr && lockTarget != &lockOnPoint &&
            Geometry::DistanceSquared(lockTarget->position, position) < 225.0f) {
            ResetTurn();
            return;
        }
        ContinueTurn();
        return;
    }
    if (rate == kFreeTurnRate) {
        const float x = PlayerFrame::DeadZoned(GcPad::State().leftX);
        const float z = PlayerFrame::DeadZoned(GcPad::State().leftY);
        if (std::fabs(x - turnStickX) > 25.0f || std::fabs(z - turnStickZ) > 25.0f)
            ResetTurn();
        return;
    }
    ResetTurn();
}

void Player::ResetTurn()
{
    // A steering rate of 0.01 shields its turn: nothing is cleared while it lasts.
    if (GetSteeringRate() == 0.01f)
        return;
    turnStickX = turnStickZ = 0.0f;
    turnAngle = 0.0f;
    turnTime = 0;
    turnYaw = 0.0f;
    steeringRate = GetDefaultTurnRate();
}
