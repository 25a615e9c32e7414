// The bike's frame step: the ride states from mounting through riding, reversing and the U-turn to the
// dismount, with the rider's and the bike's paired motions, and the camera offsets after the step.
#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Bike.h"
#include "game2/player/BikeParts.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"

namespace {

constexpr int32_t kFrameUnits = 200;
constexpr float kLiftedDistance = 30.0f;
constexpr float kLiftedPitch = 0.0872665f; // 5 degrees
constexpr float kBattleDistance = -5.0f;
constexpr float kBattlePitch = -0.2f;

} // namespace

void Bike::PlayPair(Player& rider, int32_t index, bool loop, bool riderBlend, bool force, bool keepLayers)
{
    if (Motion* motion = GetMotion(index))
        rider.PlayEventMotion(motion, loop, 0, riderBlend, 1.0f);
    PlayBikeMotion(index, loop, 0, force, keepLayers);
}

bool Bike::BothMotionsEnded(Player& rider) const
{
    const bool bikePlays = model != nullptr && model->IsMotionPlaying(0);
    return !bikePlays && !rider.IsMotionPlaying();
}

void Bike::StartLeanLayers(Player& rider)
{
    if (PlayLeanLayers() && rider.model != nullptr && motions != nullptr)
        rider.PlayMotionLayers(&motions[7], 3);
}

void Bike::ResumeRiding(Player& rider)
{
    BikeParts& parts = GetBikeParts();
    for (int32_t sound : {kBrakeSound, kTurnSkid}) {
        parts.StopSound(sounds[sound], 0);
        sounds[sound] = -1;
    }
    boostGauge = 1.0f;
    StartLeanLayers(rider);
    Drive(rider, false);
    yawRate = lateral = 0.0f;
    driftActive = stillCount = 0;
    throttle = 0.65f;
}

void Bike::EndTurn(Player& rider)
{
    PlayPair(rider, turnSide != 0 ? 15 : 12, false, false, true, false);
    StopAndClear(false);
    state = 2;
}

bool Bike::Update(Player& rider)
{
    prevPosition = position;
    frontProbePos = frontProbe.sphere.centre;
    frontProbePos.y -= 23.0f;
    rearProbePos = rearProbe.sphere.centre;
    rearProbePos.y -= 23.0f;
    bool stays = true;
    if (motionIndex == kOutsideMotion || OutsideDemoRuns()) {
        // An outside motion holds the ride: boost and skids end until the rider is handed back.
        BikeParts& parts = GetBikeParts();
        for (int32_t sound : {kBoostLoop, kBoostSecond, kDriftSkid}) {
            parts.StopSound(sounds[sound], 0);
            sounds[sound] = -1;
        }
        boosting = 0;
        idleTimer.SetTarget(0.0f, 3000);
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            hud->SetButtonGuideShown(false);
    } else {
        stays = StepState(rider);
    }
    UpdateCamera(rider);
    return stays;
}

bool Bike::StepState(Player& rider)
{
    const bool accel = rider.IsBikeAccelInput();
    const bool brake = rider.IsBikeBrakeInput();
    switch (state) {
    case 0: {
        // The rider mounts from the side it stands nearer to.
        int32_t mount = 0;
        if (model != nullptr) {
            Vec4 left{};
            Vec4 right{};
            const bool hasLeft = model->GetNodePositionByName(left, "MARK_L");
            const bool hasRight = model->GetNodePositionByName(right, "MARK_R");
            if (hasLeft && hasRight) {
                const Vec3 at = rider.position;
                const float dl = std::hypot(left.x - at.x, left.z - at.z);
                const float dr = std::hypot(right.x - at.x, right.z - at.z);
                mount = dl < dr ? 2 : 0;
            }
        }
        if (mountStraight != 0)
            mount = 0;
        mountStraight = 0;
        rider.position = position;
        rider.SetYaw(rotation.y);
        PlayPair(rider, mount, false, true, false, false);
        state = 1;
        hudShown = 1;
        parked = 0;
        break;
    }
    case 1:
        if (BothMotionsEnded(rider)) {
            const int32_t stage = PlayerFrame::Stage();
            if (battleRide == 0 && !GetBikeParts().IsSoundLive(sounds[kStartSound]) && stage != 41 && stage != 46)
                sounds[kStartSound] = GetBikeParts().PlaySound(2881, position);
            ClearMotionState();
            PlayPair(rider, 4, true, false, false, false);
            state = 2;
        }
        break;
    case 2:
        RechargeBoost();
        if (accel && !brake) {
            ClearMotionState();
            PlayPair(rider, 5, false, false, false, false);
            state = 3;
        } else if (rider.IsBikeReversePressed()) {
            PlayPair(rider, 29, true, true, false, false);
            state = 4;
        } else if (rider.IsBikeDismountInput() && cannotGetOff == 0) {
            // Nothing asks for the dismount yet; the side is chosen as the rider's side buttons say.
            PlayPair(rider, rider.IsBikeSideInputB() ? 3 : 1, false, false, false, false);
            StopAndClear(true);
            state = 13;
        }
        break;
    case 3:
        StepRiding(rider, accel, brake);
        break;
    case 4:
        RechargeBoost();
        if (accel) {
            throttle = 0.0f;
            PlayPair(rider, 5, false, false, false, false);
            state = 3;
            break;
        }
        throttle += rider.IsBikeReverseInput() ? -0.003f : 0.004f;
        throttle = std::fmin(std::fmax(throttle, -0.2f), 0.0f);
        if (throttle >= 0.0f) {
            PlayPair(rider, 6, false, false, false, false);
            steerDamper.Set(0.0f);
            ClearMotionState();
            state = 2;
        } else {
            Drive(rider, true);
        }
        break;
    case 5:
        throttle += 0.01f;
        if (throttle > 0.0f) {
            throttle = 0.0f;
            if (accel && !brake) {
                PlayPair(rider, 24, false, false, false, false);
                state = 6;
            } else if (!accel) {
                GetBikeParts().StopSound(sounds[kTurnSkid], 0);
                sounds[kTurnSkid] = -1;
                PlayPair(rider, 6, false, false, true, false);
                ClearMotionState();
                state = 2;
            }
        }
        break;
    case 6:
        throttle += 0.002f;
        Drive(rider, true);
        if (BothMotionsEnded(rider)) {
            GetBikeParts().StopSound(sounds[kTurnSkid], 0);
            sounds[kTurnSkid] = -1;
            if (accel)
                throttle = 0.65f;
            PlayPair(rider, 27, false, false, false, false);
            state = 3;
        }
        break;
    case 7:
        if (!accel)
            holdAccel = 0;
        if (!brake)
            holdBrake = 0;
        if (!BothMotionsEnded(rider)) {
            Vec4 turn{};
            if (model != nullptr && model->GetRootMotionVelocity(turn))
                SetYaw(WrapAngle(rotation.y + turn.y * 0.017453292f));
            rider.SetYaw(rotation.y);
            throttle = std::fmin(std::fmax(throttle - 0.01f, 0.0f), 1.0f);
            Drive(rider, false);
        } else if (accel && !brake) {
            ResumeRiding(rider);
            state = 3;
        } else if (accel && brake) {
            const bool afterFirstSlide = motionIndex == 10;
            turnSide = afterFirstSlide ? 0 : 1;
            PlayPair(rider, afterFirstSlide ? 11 : 14, true, true, true, false);
            ClearMotionState();
            turnAngle = WrapAngle(rotation.y + kPi);
            StepUTurn();
            state = 8;
        } else {
            EndTurn(rider);
        }
        break;
    case 8:
        if (wallContactTurn != 0 || !accel)
            EndTurn(rider);
        else if (brake)
            StepUTurn();
        else {
            ResumeRiding(rider);
            state = 3;
        }
        break;
    case 13:
        if (BothMotionsEnded(rider)) {
            state = 0;
            parked = 1;
            PlayBikeMotion(31, true, 0, true, false);
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

void Bike::StepRiding(Player& rider, bool accel, bool brake)
{
    if (motionIndex == 24 || motionIndex == 25 || (motionIndex == 26 && !BothMotionsEnded(rider))) {
        Drive(rider, false);
        return;
    }
    if (motionIndex == 26) {
        StartLeanLayers(rider);
        Drive(rider, false);
        return;
    }
    if (motionIndex == 27 && model != nullptr && model->IsMotionPlaying(0)) {
        Drive(rider, false);
        return;
    }
    BikeParts& parts = GetBikeParts();
    const float speed = GetSpeedFactor();
    if (boosting != 0) {
        boostGauge -= 0.0015f;
        if (boostGauge <= 0.0f) {
            boostGauge = 0.0f;
            EndBoost(12000);
            idleTimer.SetTarget(0.0f, 12000);
        }
    } else {
        RechargeBoost();
    }
    --driftTimer;
    if (!accel && std::fabs(yawRate) > 0.25f && (brake || throttle > 0.25f))
        driftTimer = driftTimerReload;
    if (forceYawTimer > 0) {
        forceYawTimer = forceYawTimer > 100 ? forceYawTimer - 100 : 0;
    } else if (brake) {
        const float reading = GetSpeedReading();
        for (int32_t sound : {kBoostLoop, kBoostSecond, kTurnSkid}) {
            parts.StopSound(sounds[sound], 0);
            sounds[sound] = -1;
        }
        throttle -= throttle > 0.25f ? 0.015f : 0.01f;
        if (!parts.IsSoundLive(sounds[kBrakeSound])) {
            const int32_t sound = reading > 100.0f ? 2742 : reading > 80.0f ? 2741 : reading > 50.0f ? 2740 : 2739;
            sounds[kBrakeSound] = parts.PlaySound(sound, position);
        }
    } else if (accel) {
        if (rider.IsBikeBoostInput() && boosting == 0 && boostCooldown == 0) {
            sounds[kBoostLoop] = parts.PlaySound(2748, position);
            sounds[kBoostSecond] = parts.PlaySound(2749, position);
            parts.PlaySound(2747, position);
            boosting = 1;
            boostCooldown = 7500;
            idleTimer.Set(0.0f);
            idleTimer.SetTarget(1.0f, 4500);
        } else if (!rider.IsBikeBoostInput() && boosting != 0) {
            EndBoost(boostCooldown);
            idleTimer.SetTarget(0.0f, 7500);
        }
        if (wallContact != 0) {
            throttle = std::fmin(std::fmax(throttle - 0.005f, 0.1f), 1.0f);
        } else if (driftActive == 0) {
            throttle += (1.0f - speed) * 0.006f + 0.00001f;
            if (driftTimer > 0)
                driftActive = 1;
        }
    } else {
        for (int32_t sound : {kBoostLoop, kBoostSecond}) {
            parts.StopSound(sounds[sound], 0);
            sounds[sound] = -1;
        }
        throttle -= wallContact != 0 ? 0.005f : throttle > 0.25f ? 0.0025f : 0.001f;
        if (boosting != 0) {
            EndBoost(boostCooldown);
            idleTimer.SetTarget(0.0f, 7500);
        }
    }
    throttle = std::fmin(throttle, 1.0f);
    // On the riding fights the bike never stops by itself.
    throttle = std::fmax(throttle, battleRide != 0 ? 0.2f : 0.0f);
    if (throttle <= 0.0f && std::fabs(lateral) <= 0.01f) {
        PlayPair(rider, 6, false, false, true, false);
        StopAndClear(false);
        state = 1;
        return;
    }
    if (rider.IsDirInput8() || rider.IsDirInput9() || (motionIndex != 24 && BothMotionsEnded(rider)))
        StartLeanLayers(rider);
    Drive(rider, true);
}

void Bike::EndBoost(int32_t cooldown)
{
    BikeParts& parts = GetBikeParts();
    for (int32_t sound : {kBoostLoop, kBoostSecond}) {
        parts.StopSound(sounds[sound], 0);
        sounds[sound] = -1;
    }
    boosting = 0;
    boostCooldown = cooldown;
}

void Bike::RechargeBoost()
{
    if (boosting != 0 || PlayerFrame::Stage() == 46)
        return;
    boostGauge += boostCooldown > 0 ? 0.0005f : 0.004f;
    boostGauge = std::fmin(std::fmax(boostGauge, 0.0f), 1.0f);
}

void Bike::ApplyCameraView(int32_t view)
{
    if (view == 1) {
        cameraDistance.SetTarget(kLiftedDistance, 0);
        cameraPitch.SetTarget(kLiftedPitch, 0);
    } else if (view == 0 || view == 2) {
        cameraDistance.SetTarget(0.0f, 0);
        cameraPitch.SetTarget(0.0f, 0);
    }
}

void Bike::UpdateCamera(Player& rider)
{
    if (IsRiding() && battleRide != 0) {
        cameraDistance.SetTarget(kBattleDistance, 0);
        cameraPitch.SetTarget(kBattlePitch, 0);
    } else {
        // The view stays where the player chose it rather than cycling every frame.
        ApplyCameraView(rider.bikeCameraView);
    }
    cameraDistance.Update();
    cameraPitch.Update();
    BikeParts& parts = GetBikeParts();
    if (driftActive != 0) {
        if (!parts.IsSoundLive(sounds[kDriftSkid]))
            sounds[kDriftSkid] = parts.PlaySound(2743, position);
    } else {
        parts.StopSound(sounds[kDriftSkid], 0);
        sounds[kDriftSkid] = -1;
    }
}

void Bike::StepTimers()
{
    boostCooldown = boostCooldown > 100 ? boostCooldown - 100 : 0;
    idleTimer.Update();
}

void Bike::SeatRider(Player& rider) const
{
    if (IsRiding()) {
        rider.position = position;
        rider.rotation = rotation;
    } else {
        rider.rotation.x = 0.0f;
    }
}

void Bike::MuteSounds()
{
    BikeParts& parts = GetBikeParts();
    soundsMuted = 1;
    for (int32_t i = 0; i < 7; ++i) {
        if (!parts.IsSoundLive(sounds[i])) {
            savedVolumes[i] = -1.0f;
            continue;
        }
        savedVolumes[i] = parts.GetVolume(sounds[i]);
        parts.SetVolume(sounds[i], 30, 0.0f);
    }
}

void Bike::RestoreSounds()
{
    BikeParts& parts = GetBikeParts();
    soundsMuted = 0;
    for (int32_t i = 0; i < 7; ++i)
        if (savedVolumes[i] >= 0.0f && parts.IsSoundLive(sounds[i]))
            parts.SetVolume(sounds[i], 0, savedVolumes[i]);
}

void Bike::ThrowRider(Player& rider)
{
    if (!IsRiding() || (motionIndex >= 32 && motionIndex <= 34))
        return;
    StopAndClear(true);
    if (Motion* thrown = GetMotion(18))
        rider.PlayEventMotion(thrown, false, 0, false, 1.0f);
    PlayBikeMotion(32, false, 0, false, false);
    state = 10;
}

void Bike::TakeHit(Player& rider, int32_t motion, const float* direction, const Vec3* push, int32_t kind)
{
    if (state == 14)
        return;
    if (rider.life <= 0.0f) {
        state = 15;
        GetPlayerThinkParts().OnDeath(rider, false);
        if (kind == 18) {
            ThrowRider(rider);
            rider.motionSpeed = 0.05f;
            if (model != nullptr)
                model->SetMotionSpeed(0.05f, 0);
        } else if (kind == -1 && motionIndex != 34) {
            if (Motion* death = GetMotion(19))
                rider.PlayEventMotion(death, false, 0, false, 1.0f);
            PlayBikeMotion(34, false, 0, false, false);
        }
        return;
    }
    state = 14;
    hitPushX = push != nullptr ? push->x : 0.0f;
    hitPushZ = push != nullptr ? push->z : 0.0f;
    hitDirection = direction != nullptr ? *direction : rotation.y;
    throttle *= 0.8f;
    lateral *= 0.8f;
    position = prevPosition;
    if (motionIndex != motion) {
        if (Motion* reaction = GetMotion(motion))
            rider.PlayEventMotion(reaction, false, 55, false, 1.0f);
        PlayBikeMotion(motion, false, 55, false, true);
    }
}

void Bike::Mount(Player& rider)
{
    if (hudShown == 1)
        return;
    hudShown = 1;
    rider.SetMainState(5, false);
    PlayPair(rider, 4, true, false, false, false);
    rider.position = position;
    rider.SetYaw(rotation.y);
    state = 2;
    throttle = lateral = yawRate = 0.0f;
    driftActive = 0;
}
