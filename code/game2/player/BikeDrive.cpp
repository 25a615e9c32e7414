// The bike's dynamics: throttle, steering, drift and lean turned into a yaw and a displacement each frame,
// and the U-turn's pivot about the front wheel.
#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kMaxDriftAngle = 1.2217305f; // 70 degrees
constexpr float kTopSpeed = 27.777779f;       // units a second at full throttle (100 km/h)
constexpr float kBoostTopSpeed = 41.666668f;  // 150 km/h
constexpr int32_t kDriveFarStartBit = 106 * 8 + 4;
constexpr float kTurnRadius = 17.0f;
constexpr float kTurnStep = 0.05f;
constexpr float kQuarterTurn = 0.7853982f; // pi/4

// Moves value by step toward 1 while held, toward 0 otherwise; snaps at the ends.
float Smooth(float value, bool held)
{
    // The step is per call, not scaled by frame time. The end tests must stay strict: the first
    // step off 0 gives 0.1 and off 1 gives 0.9, and inclusive tests would snap either straight
    // back.
    value += held ? 0.1f : -0.1f;
    if (value > 0.9f)
        return 1.0f;
    if (value < 0.1f)
        return 0.0f;
    return value;
}

} // namespace

// Leaves position and rotation.y as the wanted place; UpdateCollision sweeps the bike toward it
// from sweepFrom and may pull it back.
void Bike::Drive(Player& rider, bool steering)
{
    const float f = GameFrame.framesAsFloat;
    const float c = f / 60.0f;
    const bool control = rider.InControl();
    accelInput = Smooth(accelInput, control && rider.IsBikeAccelInput());
    brakeInput = Smooth(brakeInput, control && rider.IsBikeBrakeInput());

    float stick = 0.0f;
    if (control)
        rider.GetStickX(&stick);
    const bool airOrSwerve = motionIndex == 21 || motionIndex == 22 || (motionIndex >= 24 && motionIndex <= 27);
    // Motions 21 and 22 only drop the target and let the damper run the steering out; 24 to 27,
    // and state 16, also force steerInput to 0 below.
    if (airOrSwerve) {
        steerDamper.Set(0.0f);
    } else {
        const float wanted = std::fmin(std::fmax(-stick * 127.0f, -127.0f), 127.0f);
        if (wanted != steerDamper.target)
            steerDamper.Set(wanted);
    }
    steerDamper.Update();
    steerInput = (motionIndex >= 24 && motionIndex <= 27) || state == 16 ? 0.0f : steerDamper.value / 127.0f;
    // Steering narrows with speed: the divisor is 2 at throttle 0.2 and 26 at full throttle, so
    // full steerInput gives 0.5 and then about 0.04 radians.
    const float five = 5.0f * throttle;
    steerAngle = steering ? steerInput / (five * five + 1.0f) : 0.0f;

    yawRateSmoothed = 0.5f * yawRateSmoothed + 0.5f * yawRate;
    if (steering) {
        const float u = std::fmin(std::fabs(yawRateSmoothed), 2.0f) * 0.5f;
        leanLeft = yawRateSmoothed > 0.0f ? 0.0f : u;
        leanRight = yawRateSmoothed > 0.0f ? u : 0.0f;
        leanCentre = 1.0f - u;
    } else {
        leanLeft = leanRight = 0.0f;
        leanCentre = 1.0f;
    }

    if (throttle >= 0.0f) {
        // The length of the throttle and lateral pair is the speed that driftAngle splits again
        // below. Out of a drift the angle is 0, so leftover lateral folds back into throttle.
        float a = std::hypot(throttle, lateral);
        if (driftActive != 1)
            driftAngle = 0.0f;
        if (driftActive != 0 && a < 0.1f) {
            driftActive = 0;
            a = std::fmax(a - c * 30.0f * std::sin(std::fabs(driftAngle)), 0.0f);
        } else if (driftActive != 0) {
            const float d = (1.0f - a) * 6.0f;
            if (yawRate > 0.0f) {
                yawRate = std::fmin(yawRate + (accelInput - brakeInput - 0.2f) * c * 0.3f, 2.0f);
                // In a positive turn driftAngle is zero or negative and a positive g closes it.
                // Steering into the turn under acceleration lowers g, countersteer raises it. With
                // accelInput 1, steerAngle 0.3 and no brake, g is 0.6 - 1.84 = -1.24, which opens
                // the slide by about 0.02 radians in one frame. If g is positive while the angle
                // is still 0, the drift ends in the same call.
                float g = 0.6f;
                if (accelInput > 0.0f && steerAngle >= 0.0f)
                    g -= steerAngle * 7.5f * accelInput / kMaxDriftAngle;
                if (steerAngle < 0.0f)
                    g -= steerAngle * 6.0f / kMaxDriftAngle;
                g += brakeInput * d;
                driftAngle = std::fmax(driftAngle + g * c, -kMaxDriftAngle);
                if (driftAngle > 0.0f) {
                    driftAngle = 0.0f;
                    driftActive = 0;
                }
            } else if (yawRate < 0.0f) {
                yawRate = std::fmax(yawRate - (accelInput - brakeInput - 0.2f) * c * 0.3f, -2.0f);
                float g = -0.6f;
                if (accelInput > 0.0f && steerAngle <= 0.0f)
                    g -= steerAngle * 7.5f * accelInput / kMaxDriftAngle;
                if (steerAngle > 0.0f)
                    g -= steerAngle * 6.0f / kMaxDriftAngle;
                g -= brakeInput * d;
                driftAngle = std::fmin(driftAngle + g * c, kMaxDriftAngle);
                if (driftAngle < 0.0f) {
                    driftAngle = 0.0f;
                    driftActive = 0;
                }
            } else {
                driftAngle = 0.0f;
                driftActive = 0;
            }
        }
        throttle = std::cos(driftAngle) * a;
        lateral = std::sin(driftAngle) * a;
    }

    const float top = boosting != 0 ? kBoostTopSpeed : kTopSpeed;
    // Outside a drift yawRate closes a fraction, steerResponse, of its gap to the rate the speed,
    // steer angle and wheel base give. In a drift the branches above have already set it.
    if (steering && driftActive == 0)
        yawRate += (top * throttle * std::tan(steerAngle) / wheelBase - yawRate) * steerResponse;
    float yaw = rotation.y + yawRate * c;

    if (battleRide != 0) {
        if (std::fabs(steerInput) > 0.25f)
            bankInput += steerInput > 0.0f ? 0.01f : -0.01f;
        else if (bankInput > 0.0f)
            bankInput = std::fmax(bankInput - 0.025f, 0.0f);
        else
            bankInput = std::fmin(bankInput + 0.025f, 0.0f);
        bankInput = std::fmin(std::fmax(bankInput, -1.0f), 1.0f);
    }
    if (forceYawTimer > 0 || forceYaw != 0) {
        yaw = EventBits::Check(kDriveFarStartBit) ? -1.568f : kPi;
        leanLeft = leanRight = 0.0f;
        leanCentre = 1.0f;
    }
    if (battleRide != 0 && yawWindowOn != 0) {
        // The riding fights keep the bike within a quarter turn of the way ahead.
        const auto unwrapped = [](float a) { return a < -1.0f ? a + 2.0f * kPi : a; };
        // Moves the wrap seam from pi to -1, so a window around pi clamps correctly: with the
        // centre at 3.1, a yaw of -3.1 becomes about 3.18 and counts as 0.08 away, not 6.2.
        const float centre = unwrapped(yawWindowCentre);
        yaw = WrapAngle(std::fmin(std::fmax(unwrapped(yaw), centre - kQuarterTurn), centre + kQuarterTurn));
    }
    // The turn OnWallHit asked for goes in after the window clamp, so it can carry the yaw up to
    // 0.05 past it. Clearing it makes it act once.
    yaw = WrapAngle(yaw + yawCorrection);
    yawCorrection = 0.0f;
    rotation.y = yaw;

    const float heading = TravelHeading();
    const SineTable& table = GeometrySineTable();
    const float s = table.Sin(heading);
    const float co = table.Cos(heading);
    // For one frame k is 1/6, so full throttle without boost moves about 4.6 units. pushX and
    // pushZ are added whole, unscaled by frames, and spent at once.
    const float k = 10.0f / (60.0f / f);
    position.x += top * lateral * k * co + top * throttle * k * s + pushX;
    position.z += top * throttle * k * co - top * lateral * k * s + pushZ;
    pushX = pushZ = 0.0f;

    if (layerCount == 3 && model != nullptr) {
        const float weights[3] = {leanLeft, leanCentre, leanRight};
        for (int32_t slot = 0; slot < 3; ++slot)
            model->SetLayerWeight(slot, weights[slot]);
    }
    cameraRoll = 0.0f;
    if (rider.bikeCameraView == 2 && battleRide == 0 && state != 4)
        cameraRoll = leanLeft > 0.0f ? -0.35f * leanLeft : 0.35f * leanRight;
}

// Sets the bike on a circle of kTurnRadius around the front probe and turns it to face that pivot;
// at turnAngle 0 it stands 17 along +z and faces -z. The angle is advanced after placing, so the
// new value shows on the next call. The step is per call, and half a circle takes about 63 calls.
void Bike::StepUTurn()
{
    const Vec3 pivot = frontProbePos;
    const SineTable& table = GeometrySineTable();
    position.x = pivot.x + kTurnRadius * table.Sin(turnAngle);
    position.z = pivot.z + kTurnRadius * table.Cos(turnAngle);
    turnAngle = WrapAngle(turnAngle + (turnSide == 1 ? -kTurnStep : kTurnStep));
    rotation.y = std::atan2(pivot.x - position.x, pivot.z - position.z);
}
