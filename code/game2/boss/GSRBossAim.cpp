// The sniper's cycle on the perch and the aim that steers its laser sight: the aim point chases the point
// the target will reach next frame with a damped velocity, slowed by the target's jitter, closes in with a
// pulse, sways about a blocked line, and locks once it has stayed on the target long enough.
#include <cmath>

#include "game2/boss/GSRBoss.h"
#include "game2/chrfx/LaserSight.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/stage/StageLineTests.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kGsrNearPlayerSquared = 72900.0f; // 270 horizontally
constexpr int32_t kGsrAimingFramesMax = 120;
constexpr int32_t kGsrReloadFrames = 60;
constexpr int32_t kGsrLineClearCountdown = 30;
constexpr float kGsrSettleSquared = 1.5625f;   // 1.25
constexpr float kGsrOffTargetSquared = 6.25f;  // 2.5
constexpr int32_t kGsrFirstSettle = 240;
constexpr int32_t kGsrLaterSettle = 16;
constexpr int32_t kGsrSwayAfter = 30;
constexpr int32_t kGsrSwayPeriod = 400;
constexpr float kGsrSwayRadius = 15.000001f;
constexpr int32_t kGsrPulsePeriod = 120;
constexpr int32_t kGsrRollPenalty = 60;
constexpr float kGsrAimRaise = 200.0f;

float GsrLength(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 GsrMinus(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

} // namespace

bool GSRBoss::IsAimSettled()
{
    Shared& shared = Shared::Get();
    const Vec3 e = GsrMinus(predictedPoint, aimPoint);
    if (e.x * e.x + e.y * e.y + e.z * e.z < kGsrSettleSquared && lineBlocked == 0)
        ++shared.settleCounter;
    else
        shared.settleCounter = 0;
    if (aimLocked != 0)
        return true;
    if (shared.settleCounter > (snipedBefore != 0 ? kGsrLaterSettle : kGsrFirstSettle)) {
        shared.settleCounter = 0;
        aimLocked = 1;
        return true;
    }
    return false;
}

void GSRBoss::UpdateAim()
{
    Shared& shared = Shared::Get();
    previousVelocity = targetVelocity;
    targetVelocity = GsrMinus(targetPoint, previousTargetPoint);
    predictedPoint = {targetPoint.x + targetVelocity.x, targetPoint.y + targetVelocity.y,
                      targetPoint.z + targetVelocity.z};

    // Characters' bodies are no cover: the target point lies inside the player's own body and the muzzle
    // may lie inside the boss's, so a test that saw bodies would find every line blocked.
    const bool blocked = TestLineAgainstStageWithoutBodies(predictedPoint, muzzles[0], false, false, nullptr, 0.0f);
    if (blocked && lineBlocked == 0)
        swayCentre = predictedPoint;
    lineBlocked = blocked ? 1 : 0;

    if (blocked && ++shared.blockedFrames > kGsrSwayAfter) {
        ++shared.swayCounter;
        const float a = float(shared.swayCounter % kGsrSwayPeriod) / float(kGsrSwayPeriod) * kTwoPi;
        predictedPoint = {swayCentre.x + kGsrSwayRadius * std::sin(a), swayCentre.y,
                          swayCentre.z + kGsrSwayRadius * std::cos(a)};
        if (IsAimSettled())
            predictedPoint = swayCentre;
    }

    Vec3 e = GsrMinus(predictedPoint, aimPoint);
    if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f)
        return;

    // Damped pursuit: the speed limit follows the target's own speed, and jitter slows it down.
    const float k = 0.9f * GsrLength(targetVelocity) + 0.43f;
    const float g = 1.0f / (1.0f + jitterAverage);
    const float errorLength = GsrLength(e);
    Vec3& v = shared.aimVelocity;
    v = {v.x + e.x / errorLength * 0.08f * k * g, v.y + e.y / errorLength * 0.08f * k * g,
         v.z + e.z / errorLength * 0.08f * k * g};
    const float speed = GsrLength(v);
    if (speed > k)
        v = {v.x / speed * k, v.y / speed * k, v.z / speed * k};
    aimPoint = {aimPoint.x + v.x, aimPoint.y + v.y, aimPoint.z + v.z};

    // Closing in: the longer the aim has been held, the tighter it draws, with a slow pulse.
    e = GsrMinus(predictedPoint, aimPoint);
    const float r = aimTimeMax != 0 ? float(aimTime) / float(aimTimeMax) : 0.0f;
    const float f = (0.4f + 0.6f * r * r) * g;
    if (PlayerRollAtFrame2())
        aimTime = aimTime - kGsrRollPenalty < 0 ? 0 : aimTime - kGsrRollPenalty;
    ++shared.pulseCounter;
    const float c = std::cos(kTwoPi * float(shared.pulseCounter % kGsrPulsePeriod) / float(kGsrPulsePeriod));
    const float pull = 0.6f * (0.6f + 0.4f * c) * f;
    aimPoint = {aimPoint.x + pull * e.x, aimPoint.y + pull * e.y, aimPoint.z + pull * e.z};

    if (IsAimSettled() || dodgeStreak != 0)
        aimPoint = predictedPoint;

    if (LaserSight* laser = Laser()) {
        const float dx = predictedPoint.x - aimPoint.x, dz = predictedPoint.z - aimPoint.z;
        laser->extend = (dx * dx + dz * dz >= kGsrOffTargetSquared || lineBlocked != 0) ? 1 : 0;
    }
}

void GSRBoss::SnipingStep()
{
    Shared& shared = Shared::Get();
    GSRSnipingState& state = gsrSnipingState;
    LaserSight* laser = Laser();
    if (aimTime > aimTimeMax)
        aimTime = aimTimeMax;

    const Vec3 player = PlayerPosition();
    const float dx = player.x - position.x, dz = player.z - position.z;
    if (perchLost != 0 || dx * dx + dz * dz < kGsrNearPlayerSquared) {
        ChangeState(kFloat);
        if (laser != nullptr)
            laser->SetOn(false, true);
        return;
    }

    const int32_t step = state.subStep;
    if (step == 0 || step == 1 || step == 2 || step == 7 || step == 8)
        UpdateAim();

    switch (step) {
    case 0:
        ++aimTime;
        if (++shared.aimingFrames >= kGsrAimingFramesMax) {
            shared.aimingFrames = kGsrAimingFramesMax;
            ++aimTime;
        }
        Turn(-1.0f);
        if (IsAimSettled())
            state.subStep = 1;
        if (lineBlocked != 0) {
            state.subStep = 7;
            aimTime = 0;
        }
        if (dodgeStreak != 0 && !IsPlayerRolling())
            state.subStep = 4;
        break;
    case 1:
        Turn(-1.0f);
        // Switching off from on flashes the line to full intensity; it then fades by 5 a frame.
        if (laser != nullptr)
            laser->SetOn(false, false);
        state.subStep = 2;
        break;
    case 2:
        if (laser == nullptr || laser->IsDark()) {
            // The pause is drawn as the shot is decided; the shot follows at once.
            state.pause = CrtRand() % 2 == 0 ? 0 : 40;
            state.subStep = 4;
        }
        break;
    case 4:
        PlayOwn(51);
        FireShot(0, kRifleShot);
        aimTime = 0;
        aimLocked = 0;
        state.subStep = 5;
        break;
    case 5:
        if (MotionEnded()) {
            shared.aimingFrames = 0;
            PlayOwn(50, true);
            state.subStep = 6;
        }
        break;
    case 6:
        if (++shared.reloadWait > kGsrReloadFrames &&
            (GetEnemyPlayer().IsKnockdownMotion() || !IsPlayerInHitReactionMotion())) {
            if (laser != nullptr)
                laser->SetOn(true, true);
            aimPoint = {targetPoint.x, targetPoint.y, targetPoint.z + kGsrAimRaise};
            aimTime = 0;
            state.subStep = 0;
            shared.reloadWait = 0;
        }
        break;
    case 7:
        if (++blockedWait > blockedWaitMax) {
            state.subStep = 1;
            blockedWait = 0;
        }
        if (lineBlocked == 0) {
            state.subStep = 8;
            state.countdown = kGsrLineClearCountdown;
        }
        break;
    case 8:
        if (--state.countdown <= 0) {
            state.subStep = 0;
            state.countdown = 0;
        }
        break;
    default:
        break;
    }
}
