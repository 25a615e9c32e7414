// The bike's frame step: the ride states from mounting through riding, reversing and the U-turn to the
// dismount, with the rider's and the bike's paired motions, and the camera offsets after the step.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/player/Bike.h"
#include "game2/player/BikeParts.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerThinkParts.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

// Runs one frame of the ride. Update saves the old position, runs either the hold for an outside
// motion or one case of the state machine, and then handles the jump, the hits on other actors,
// the camera and the sound positions. The state field says what the ride is doing and motionIndex
// which motion the bike plays, and many transitions wait for both the rider's and the bike's
// motion to end. The cases change throttle, and Drive is called after that to move the bike.
// Update returns false in the frame a dismount or a get-up ends.
constexpr int32_t kRideFrameUnits = 200;
constexpr float kLiftedDistance = 30.0f;
constexpr float kLiftedPitch = 0.0872665f; // 5 degrees
constexpr float kBattleDistance = -5.0f;
constexpr float kBattlePitch = -0.2f;
constexpr int32_t kGetUpMotion = 63;
constexpr float kRideSeatSnap = 8.0f;
constexpr float kDismountSide = 11.0f;
constexpr float kDismountBack = -0.815f;
// 100 km/h of the carried bike, in units a frame.
constexpr float kCarriedSpeed = 4.6296296f;
// km/h of the speed reading to units a frame: / 10 x 100 x 1000 / 216000.
constexpr float kReadingToUnits = 0.0462963f;
constexpr int32_t kRideFallFade = 3000;
constexpr float kFrontDownRumbleFrame = 1100.0f;
constexpr float kJumpLaunchFrame = 1400.0f;
constexpr float kGetUpSkipFrame = 2000.0f;
constexpr float kHitReach = 15.0f;
constexpr float kHitCone = 0.5235988f; // 30 degrees

void Rumble(int32_t pattern)
{
    if (gPadInput == nullptr)
        return;
    if (pattern == 6)
        gPadInput->RequestRumble6();
    else
        gPadInput->RequestRumble18();
}

} // namespace

// A missing motion leaves the rider's current one running, but the bike's side is still requested,
// so motionIndex logic does not depend on the rider having the motion.
void Bike::PlayPair(Player& rider, int32_t index, bool loop, bool riderBlend, bool force, bool keepLayers)
{
    if (Motion* motion = GetMotion(index))
        rider.PlayEventMotion(motion, loop, 0, riderBlend, 1.0f);
    PlayBikeMotion(index, loop, 0, force, keepLayers);
}

bool Bike::BothMotionsEnded(Player& rider) const
{
    // A bike without a model counts as ended, so the states can't hang on it and wait for the
    // rider alone.
    const bool bikePlays = model != nullptr && model->IsMotionPlaying(0);
    return !bikePlays && !rider.IsMotionPlaying();
}

void Bike::StartLeanLayers(Player& rider)
{
    if (PlayLeanLayers() && rider.model != nullptr && motions != nullptr)
        rider.PlayMotionLayers(&motions[7], 3);
}

// Leaves a slide or U-turn back into riding, with a full boost gauge. Drive still runs on the old
// throttle here, and the 0.65 set at the end counts from the next frame.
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
    // The U-turn motions run 10, 11, 12 on one side and 13, 14, 15 on the other. turnSide picks
    // the closing one.
    PlayPair(rider, turnSide != 0 ? 15 : 12, false, false, true, false);
    StopAndClear(false);
    state = 2;
}

// Returns whether the rider is still held by the ride. The state step comes before the jump and
// the hits because both read the motionIndex it may just have changed.
bool Bike::Update(Player& rider)
{
    // Must be saved before anything moves the bike: TakeHit puts the bike back here to undo the
    // move that led to the hit.
    prevPosition = position;
    frontProbePos = frontProbe.sphere.centre;
    frontProbePos.y -= 23.0f;
    rearProbePos = rearProbe.sphere.centre;
    rearProbePos.y -= 23.0f;
    BikeParts& parts = GetBikeParts();
    bool stays = true;
    if (motionIndex == kOutsideMotion || OutsideDemoRuns()) {
        // An outside motion holds the ride: boost and skids end until the rider is handed back.
        for (int32_t sound : {kBoostLoop, kBoostSecond, kDriftSkid}) {
            parts.StopSound(sounds[sound], 0);
            sounds[sound] = -1;
        }
        boosting = 0;
        idleTimer.SetTarget(0.0f, 3000);
        parts.ShowGauge(false);
        ReleaseDropObject();
        CloseButtonGuide();
        // The ride resumes when the rider has control and the bike's motion has ended. A looped
        // outside motion therefore holds until it is stopped.
        if (rider.InControl() && model != nullptr && !model->IsMotionPlaying(0))
            ResumeAfterOutsideMotion(rider);
    } else {
        stays = StepState(rider);
    }
    StepJump(rider);
    if (attackMode != 0 && motionIndex != kOutsideMotion)
        HitActors(rider);
    UpdateCamera(rider);
    FollowWithSounds();
    // The rider's concentration lines rush past for as long as the boost lasts.
    if (rider.concentrationLines != nullptr)
        rider.concentrationLines->SetLinesOn(stays && boosting != 0);
    return stays;
}

// One case runs per call, and a new state takes effect on the next one. States 0 to 2 mount and
// stand, 3 rides, 4 reverses, 5 and 6 go from backward into a forward launch, 7 and 8 slide and
// turn round, 9 to 12 get up and remount, 13 dismounts and 14 plays a hit.
bool Bike::StepState(Player& rider)
{
    const bool accel = rider.IsBikeAccelInput();
    const bool brake = rider.IsBikeBrakeInput();
    switch (state) {
    case 0: {
        ReleaseDropObject();
        bool leftFree = true;
        bool rightFree = true;
        ProbeSides(&leftFree, &rightFree);
        // The rider mounts from the side it stands nearer to, or from the other when a wall blocks it.
        int32_t mount = 0;
        // Motion 2 mounts from the left and motion 0 from the right. With the left mark 8 away and
        // the right 12, a free left gives 2 and a blocked left gives 0. Missing marks, or both
        // sides blocked while the right is nearer, also give 0.
        if (model != nullptr) {
            Vec3 left{};
            Vec3 right{};
            const bool hasLeft = GetNodePosition("MARK_L", left);
            const bool hasRight = GetNodePosition("MARK_R", right);
            if (hasLeft && hasRight) {
                const Vec3 at = rider.position;
                const float dl = std::hypot(left.x - at.x, left.z - at.z);
                const float dr = std::hypot(right.x - at.x, right.z - at.z);
                if (dl < dr)
                    mount = leftFree ? 2 : 0;
                else
                    mount = !rightFree && leftFree ? 2 : 0;
            }
        }
        // State 11 sets this after a throw, when the rider already stands at the bike and the
        // distances say nothing about a side. It holds for one mounting.
        if (mountStraight != 0)
            mount = 0;
        mountStraight = 0;
        // The rider is moved onto the bike before the pair starts, since both motions play from
        // the same origin.
        rider.position = position;
        rider.SetYaw(rotation.y);
        PlayPair(rider, mount, false, true, false, false);
        state = 1;
        hudShown = 1;
        parked = 0;
        GetBikeParts().ShowGauge(true);
        GetBikeParts().SetGauge(0.0f, false);
        break;
    }
    // Reached after mounting and also when StepRiding comes to a stop, where it waits for stopping
    // motion 6 to end before the ride stands in state 2.
    case 1:
        if (BothMotionsEnded(rider)) {
            UpdateEngineSounds(rider, false);
            const int32_t stage = PlayerFrame::Stage();
            if (battleRide == 0 && !GetBikeParts().IsSoundLive(sounds[kStartSound]) && stage != 41 && stage != 46)
                sounds[kStartSound] = GetBikeParts().PlaySound(2881, position);
            ClearMotionState();
            PlayPair(rider, 4, true, false, false, false);
            state = 2;
        }
        break;
    // The order of the tests is a priority: accelerator without brake first, then reverse, then
    // dismounting.
    case 2: {
        UpdateEngineSounds(rider, false);
        RechargeBoost();
        bool leftFree = false;
        bool rightFree = false;
        if (accel && !brake) {
            CloseButtonGuide();
            ClearMotionState();
            PlayPair(rider, 5, false, false, false, false);
            state = 3;
        } else if (rider.IsBikeReversePressed()) {
            CloseButtonGuide();
            PlayPair(rider, 29, true, true, false, false);
            // ProbeSides fills both flags, so it has to stay ahead of the test that reads them.
            // With both sides blocked the rider stays on.
            state = 4;
        } else if (ProbeSides(&leftFree, &rightFree) && rider.IsBikeDismountInput() && cannotGetOff == 0 &&
                   (leftFree || rightFree)) {
            // Off on the side the rider asks for when it is clear, else on a clear one.
            int32_t side = rightFree ? 1 : 3;
            if (rider.IsBikeSideInputA() && rightFree)
                side = 1;
            else if (rider.IsBikeSideInputB() && leftFree)
                side = 3;
            PlayPair(rider, side, false, false, false, false);
            StopAndClear(true);
            state = 13;
        }
        break;
    }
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
        // Reversing is a negative throttle. Holding the input takes it from 0 to the limit of -0.2
        // in about 67 frames, and letting go brings it back in about 50, where the bike stops.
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
        // Backward speed runs out first: from -0.2 this takes about 20 frames. With accelerator
        // and brake both held at zero, neither branch applies and the bike waits here until one is
        // let go.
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
    // Motion 24 serves here as a launch from standstill. StepJump leaves state 6 alone, otherwise
    // the same motion would send the bike into the air.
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
    // The slide before a U-turn. While it plays, the motion itself turns the bike and the throttle
    // runs down. At its end the held inputs decide: accelerator alone rides on, both go into the
    // U-turn, anything else stops.
    case 7:
        if (!accel)
            holdAccel = 0;
        if (!brake)
            holdBrake = 0;
        if (!BothMotionsEnded(rider)) {
            Vec4 turn{};
            // The root motion's turn is in degrees and is converted to radians, so 90 adds 1.5708
            // to the yaw.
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
            // The goal is the opposite heading, wrapped: a yaw of 1.0 gives 4.14, which becomes
            // -2.14.
            turnAngle = WrapAngle(rotation.y + kPi);
            StepUTurn();
            state = 8;
        } else {
            EndTurn(rider);
        }
        break;
    // The U-turn lasts while accelerator and brake are both held. Letting go of the brake rides
    // off in the heading reached, and a wall or a released accelerator ends it standing.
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
    case 9:
        reseat = 1;
        if (BothMotionsEnded(rider)) {
            rider.PlayMotion(kGetUpMotion, false, 0, false, 0.1f);
            state = 10;
        }
        break;
    case 10:
        return StepGettingUp(rider);
    case 11:
        // Back to the bike after a throw: the rider stands up beside it, then mounts straight.
        rider.flags |= kActorNoGroundSnap;
        // The rider is pinned to the bike's position for the stand-up motion. The flag set above
        // keeps the ground from moving it, and state 12 clears it when the motion ends.
        rider.SetPosition(position, 1, kRideSeatSnap);
        rider.SetYaw(rotation.y);
        PlayPair(rider, 20, false, false, false, true);
        ReleaseDropObject();
        parked = 0;
        mountStraight = 1;
        state = 12;
        break;
    case 12:
        rider.position = position;
        rider.SetYaw(rotation.y);
        if (BothMotionsEnded(rider)) {
            rider.flags &= ~kActorNoGroundSnap;
            state = 0;
        }
        break;
    case 13:
        if (BothMotionsEnded(rider)) {
            GetBikeParts().ShowGauge(false);
            parked = 1;
            // Off to the side the dismount went to.
            Vec3 step = {motionIndex == 1 ? -kDismountSide : kDismountSide, 0.0f, kDismountBack};
            // At yaw 0 motion 1 puts the rider at x -11, z -0.815 from the bike. At half a turn
            // both signs flip. The side is read from motionIndex, so this has to come before
            // motion 31 is played below.
            RotateXZByAngle(step, rotation.y);
            rider.position.x += step.x;
            rider.position.z += step.z;
            rider.rotation.x = 0.0f;
            rider.PlayMotion(0, true, 0, true, 0.1f);
            PlayBikeMotion(31, true, 0, true, false);
            state = 0;
            return false;
        }
        break;
    case 14:
        StepHitReaction(rider);
        break;
    // Carried along -z whatever the inputs. With slideSpeed 0 the bike moves about 4.63 units a
    // frame.
    case 16:
        position.z -= slideSpeed + kCarriedSpeed;
        break;
    case 17:
        if (BothMotionsEnded(rider)) {
            // Leaving state 17 at once makes the fade start a single time. It lasts 3000 units,
            // half a second.
            state = 18;
            GetBikeParts().FadeOutScreen(rider, kRideFallFade);
        }
        break;
    default:
        break;
    }
    return true;
}

// The riding frame: jump and landing motions pass straight to Drive, then boost and drift are
// timed, the throttle follows brake, accelerator or coasting, and the bike either stops or drives
// on.
void Bike::StepRiding(Player& rider, bool accel, bool brake)
{
    // In the air and during the landing the inputs don't touch throttle, boost or drift. Motion 26
    // counts until it has ended, after which the lean layers come back.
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
        if (model->GetMotionFrame(0) == kFrontDownRumbleFrame)
            Rumble(6);
        Drive(rider, false);
        return;
    }
    BikeParts& parts = GetBikeParts();
    const float speed = GetSpeedFactor();
    if (boosting != 0) {
        // A full gauge lasts about 667 frames. Running it empty costs a longer cooldown, 12000
        // units, than letting go in time.
        boostGauge -= 0.0015f;
        if (boostGauge <= 0.0f) {
            boostGauge = 0.0f;
            EndBoost(12000);
            idleTimer.SetTarget(0.0f, 12000);
        }
    } else {
        RechargeBoost();
    }
    // The gauge runs past full while the boost lasts.
    parts.SetGauge(boosting != 0 ? speed * 1.25f : speed / 5.0f, boosting != 0);
    --driftTimer;
    // A drift is prepared by releasing the accelerator in a sharp turn. If it is pressed again
    // while driftTimer is above 0, the accelerator branch below turns the drift on.
    if (!accel && std::fabs(yawRate) > 0.25f && (brake || throttle > 0.25f))
        driftTimer = driftTimerReload;
    // While the yaw is forced, brake, accelerator and coasting are all skipped, so the throttle
    // holds its value. The timer loses 100 units a frame and ends at exactly 0.
    if (forceYawTimer > 0) {
        UpdateEngineSounds(rider, true);
        forceYawTimer = forceYawTimer > 100 ? forceYawTimer - 100 : 0;
    } else if (brake) {
        const float reading = GetSpeedReading();
        for (int32_t sound : {kBoostLoop, kBoostSecond, kTurnSkid}) {
            parts.StopSound(sounds[sound], 0);
            sounds[sound] = -1;
        }
        throttle -= throttle > 0.25f ? 0.015f : 0.01f;
        // The sound is picked by the speed at which braking began and is not changed while it
        // lives. A reading of 85 gives 2741, and exactly 80 gives 2740.
        if (!parts.IsSoundLive(sounds[kBrakeSound])) {
            const int32_t sound = reading > 100.0f ? 2742 : reading > 80.0f ? 2741 : reading > 50.0f ? 2740 : 2739;
            sounds[kBrakeSound] = parts.PlaySound(sound, position);
        }
    } else if (accel) {
        UpdateEngineSounds(rider, true);
        // A boost needs the previous one ended and its cooldown run out. The cooldown starts with
        // the boost, so the time spent boosting already counts against it.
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
        // Pushing against a wall slows the bike, but the floor of 0.1 keeps it from stopping while
        // the accelerator is held.
        if (wallContact != 0) {
            throttle = std::fmin(std::fmax(throttle - 0.005f, 0.1f), 1.0f);
        } else if (driftActive == 0) {
            // The gain shrinks towards top speed: 0.00601 at speed 0, 0.00301 at 0.5 and 0.00001
            // at 1. While a drift runs the throttle stays as it is.
            throttle += (1.0f - speed) * 0.006f + 0.00001f;
            if (driftTimer > 0)
                driftActive = 1;
        }
    } else {
        UpdateEngineSounds(rider, false);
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
    // A bike still sliding sideways doesn't count as stopped. On the riding fights the lower limit
    // of 0.2 keeps this test from passing.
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

// Callers that end a boost early pass boostCooldown itself, which leaves the time still to run
// unchanged.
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
    // From empty after a full boost, the 120 frames of cooldown give 0.06, and the remaining 0.94
    // then takes 235 frames. Stage 46 gets no refill.
    boostGauge += boostCooldown > 0 ? 0.0005f : 0.004f;
    boostGauge = std::fmin(std::fmax(boostGauge, 0.0f), 1.0f);
}

// Views other than 0, 1 and 2 leave the targets as they were.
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

// A riding fight overrides the player's chosen view. The drift's skid sound is also kept here,
// started when it isn't live and stopped as soon as driftActive clears.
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

// Each call takes 100 units, one frame's time, and the test keeps the cooldown from going below 0.
void Bike::StepTimers()
{
    boostCooldown = boostCooldown > 100 ? boostCooldown - 100 : 0;
    idleTimer.Update();
}

// On the bike the rider takes over its whole rotation, slopes included. Off it, just the pitch is
// cleared so that the rider stands upright.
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
            // Marks a sound that wasn't playing. 0 can't serve, as it is a volume a live sound may
            // have, and RestoreSounds skips negative values.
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

// Ignored off the bike, and while fall motions 32 to 34 play, so a second blow can't restart the
// fall. State 10 then waits for the rider to get up.
void Bike::ThrowRider(Player& rider)
{
    if (!IsRiding() || (motionIndex >= 32 && motionIndex <= 34))
        return;
    Rumble(18);
    StopAndClear(true);
    if (Motion* thrown = GetMotion(18))
        rider.PlayEventMotion(thrown, false, 0, false, 1.0f);
    PlayBikeMotion(32, false, 0, false, false);
    state = 10;
}

// A rider without life gets the death handling and no push. Otherwise the bike keeps its heading
// and reaction for StepHitReaction and loses a fifth of its speed, 0.65 becoming 0.52. A hit
// during another reaction is ignored. Without a direction the bike's own yaw is used.
void Bike::TakeHit(Player& rider, int32_t motion, const float* direction, const Vec3* push, int32_t kind)
{
    if (state == 14)
        return;
    if (rider.life <= 0.0f) {
        Rumble(18);
        state = 15;
        rider.OnDeath(false);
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
    Rumble(6);
    state = 14;
    hitPushX = push != nullptr ? push->x : 0.0f;
    hitPushZ = push != nullptr ? push->z : 0.0f;
    hitDirection = direction != nullptr ? *direction : rotation.y;
    throttle *= 0.8f;
    lateral *= 0.8f;
    // Takes back this frame's move, so the bike doesn't stay inside whatever it ran into.
    position = prevPosition;
    // The same reaction isn't started over when it is already playing.
    if (motionIndex != motion) {
        if (Motion* reaction = GetMotion(motion))
            rider.PlayEventMotion(reaction, false, 55, false, 1.0f);
        PlayBikeMotion(motion, false, 55, false, true);
    }
}

// Seats the rider without the mounting motion, straight into standing state 2. It does nothing
// while hudShown is 1, so a caller that wants it repeated clears that first.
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

void Bike::CloseButtonGuide()
{
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->SetButtonGuideShown(false);
}

bool Bike::StepGettingUp(Player& rider)
{
    reseat = 1;
    if (rider.model != nullptr) {
        // A pressed button hurries the get-up once it is under way.
        const bool hurry = rider.InControl() && rider.model->GetMotionFrame(0) > kGetUpSkipFrame &&
                           rider.IsAnyButtonPressed();
        // The speed is written every frame, so the fourfold pace lasts just as long as a button
        // counts as pressed and falls back to normal by itself.
        rider.model->SetMotionSpeed(hurry ? 4.0f : 1.0f, 0);
    }
    if (rider.IsMotionPlaying())
        return true;
    parked = 1;
    if (battleRide != 0) {
        if (rider.mainState != 4)
            rider.EnterBattleStance(false);
    } else {
        rider.PlayMotion(0, true, 0, false, 0.1f);
        rider.rotation.x = 0.0f;
    }
    // Set before returning false, so that the next Update begins with the way back to the bike.
    state = 11;
    if (motionIndex == 32) {
        // The bike lies the other way round once it has fallen over.
        SetYaw(WrapAngle(rotation.y + kPi));
        drawRotation = rotation;
        PlayBikeMotion(33, false, 0, false, false);
    }
    return false;
}

// While the reaction plays, the bike is carried along hitDirection at its own speed plus the push.
// A reading of 50 gives about 2.3 units a frame. Motion 23 holds it in place instead.
void Bike::StepHitReaction(Player& rider)
{
    if (!BothMotionsEnded(rider)) {
        if (motionIndex != 23) {
            const float v = GetSpeedReading() * kReadingToUnits;
            const SineTable& table = GeometrySineTable();
            position.x += table.Sin(hitDirection) * v + hitPushX;
            position.z += table.Cos(hitDirection) * v + hitPushZ;
        }
        return;
    }
    switch (motionIndex) {
    case 21:
    case 22:
    case 28:
        state = 3;
        break;
    case 23:
        // Motion 23 runs on a timer after its motions end, losing 0.5 a frame. When it falls below
        // 0 the attached object is let go, its sound stops and riding resumes.
        hitTimer -= 0.5f;
        if (hitTimer < 0.0f) {
            hitTimer = 0.0f;
            StartLeanLayers(rider);
            Drive(rider, false);
            state = 3;
            rider.ReleaseAttachedObject();
            GetBikeParts().StopSound(hitSoundHandle, 0);
            hitSoundHandle = -1;
        }
        break;
    // The bike lies with the rider until life is above 0 again, and then the get-up begins.
    case 34:
        if (rider.life > 0.0f) {
            rider.PlayMotion(kGetUpMotion, false, 0, false, 0.1f);
            state = 10;
        }
        break;
    default:
        break;
    }
}

// A jump goes through the motions 7 (riding), 24 (take-off), 25 (looped in the air) and 26
// (landing). State 6 is left out because it plays motion 24 on the ground.
void Bike::StepJump(Player& rider)
{
    if (jumpOn == 0 || state == 6)
        return;
    ActorKnockback& air = rider.knockback;
    if (motionIndex == 7) {
        if (rider.IsBikeJumpInput() && wallContact == 0)
            PlayPair(rider, 24, false, false, false, false);
    } else if (motionIndex == 24) {
        if (BothMotionsEnded(rider)) {
            PlayPair(rider, 25, true, false, false, false);
        } else if (air.airborne == 0 && model != nullptr && model->GetMotionFrame(0) > kJumpLaunchFrame) {
            air.airborne = 1;
            air.airHeight = std::fmax(air.airHeight, position.y);
            // Reached once the take-off has passed frame 1400. Speed 0.8 with jumpPower 1 gives
            // 1.2, or 2.4 while boosting. Setting airborne above keeps this from being repeated on
            // the next frame.
            air.jumpSpeed = GetSpeedFactor() * jumpPower * (boosting != 0 ? 3.0f : 1.5f);
        }
    } else if (motionIndex == 25 && air.airborne == 0) {
        PlayPair(rider, 26, false, false, false, false);
        Rumble(18);
    }
}

bool Bike::HitActors(Player& rider)
{
    const bool rightSide = motionIndex == 13 || motionIndex == 14;
    const bool leftSide = motionIndex == 10 || motionIndex == 11;
    const bool side = rightSide || leftSide;
    Vec3 point = position;
    // In a slide or U-turn the hit is measured from the mark on the bike's side. If that node
    // isn't found, point stays the bike's position.
    if (side)
        GetNodePosition(rightSide ? "MARK_R" : "MARK_L", point);
    // Straight ahead only a moving bike hits; its sides hit at any speed.
    if (!(GetSpeedFactor() > 0.2f || side))
        return false;
    bool hit = false;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor == &rider || actor->life <= 0.0f || !actor->CanBeHit(-1, 1, false))
            continue;
        const float dx = actor->position.x - point.x;
        const float dz = actor->position.z - point.z;
        if (std::hypot(dx, dz) > kHitReach)
            continue;
        const float toward = std::atan2(dx, dz);
        // An actor must be within 15 units and also within 30 degrees of the bike's heading. At
        // yaw 0, an offset of x 3, z 10 is 0.29 rad and counts, while x 8, z 10 is near enough but
        // at 0.67 rad falls outside.
        if (std::fabs(WrapAngle(toward - rotation.y)) > kHitCone)
            continue;
        // A side hit sends the actor away from the mark, a frontal one along the bike's heading.
        const float yaw = side ? WrapAngle(toward) : rotation.y;
        const SineTable& table = GeometrySineTable();
        const Vec3 direction = {table.Sin(yaw), 0.0f, table.Cos(yaw)};
        hit = actor->ReceiveDamage(20.0f, 73, 65, -50, 15.0f, 0, direction, false, &rider);
        if (hit) {
            actor->iconCount = int16_t(int32_t(actor->iconCount) + 5);
            Rumble(6);
        }
    }
    return hit;
}

// Runs last in Update so that the live sounds get the position the bike has reached in this frame.
void Bike::FollowWithSounds()
{
    BikeParts& parts = GetBikeParts();
    for (int32_t handle : sounds)
        if (parts.IsSoundLive(handle))
            parts.SetSoundPosition(handle, position);
    for (int32_t handle : {engine3Handle, hitSoundHandle})
        if (parts.IsSoundLive(handle))
            parts.SetSoundPosition(handle, position);
}
