// What the player's code and the scripts ask of the bike beside its frame step: the engine sounds of the
// ride states, the outside motion and its end, parking, swerves, the respawn after a fall, placing bike
// and player together, the mount test and the jump's take-off power.
#include <cmath>

#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/motion/Motion.h"
#include "game2/player/Bike.h"
#include "game2/player/BikeParts.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/GameRandom.h"

namespace {

// These are calls made on the bike from outside its frame step, and most of them work by writing
// the fields that the step reads next. Placing and respawning set state 0 with parked, from which
// the step begins a new mounting. An outside motion sets motionIndex to kOutsideMotion and keeps
// the old index, which the resume call uses to choose how the ride goes on. Sounds are kept as
// handles in the sounds array, where -1 stands for none, and are started and faded through
// GetBikeParts.
constexpr int32_t kEngineLoopSound = 2736;
constexpr int32_t kEngineStartSound = 2737;
constexpr int32_t kEngineSecondSound = 2738;
constexpr int32_t kSwerveSound = 2789;
constexpr float kSecondIdleVolume = 1.7f;
constexpr float kOpsQuarterTurn = 0.7853982f; // pi/4
constexpr float kSwervePush = 1.0f;
constexpr float kSeatSnap = 8.0f;
// Where a fall puts the rider and the bike back: beside each other, facing -x.
constexpr Vec3 kRespawnRider = {1517.8f, 1.3f, 930.0f};
constexpr Vec3 kRespawnBike = {1517.0f, 1.3f, 951.0f};
constexpr float kRespawnYaw = -1.571f;
constexpr int32_t kRespawnAreas = 2;

// Game time units (1/6000 s) to whole frames for the sound layer's fades.
int32_t FadeFrames(int32_t units)
{
    return units / 100;
}

// Releases the lock-on and writes mainState 0 before the move, so a rider taken from the saddle
// (mainState 5, set by Mount) is not still treated as riding at the new place.
void PlacePlayer(Player& rider, const Vec3& at, float yaw)
{
    rider.ReleaseLockOn();
    rider.mainState = 0;
    rider.SetPosition(at, 1, kSeatSnap);
    rider.SetRotation(0.0f, yaw, 0.0f);
}

void ResetPlayerCamera()
{
    if (ActorManager* manager = ActorManager::Instance())
        if (manager->player != nullptr)
            manager->InitPlayerCamera(0, 1, 0);
}

} // namespace

// Restarts loops that have died, then fades them towards the wanted mix. A restarted loop begins
// silent with its up flag at 0, so the fades below see it as down and bring it up again. Without
// control no loop is started, but the fades still run.
void Bike::UpdateEngineSounds(Player& rider, bool on)
{
    BikeParts& parts = GetBikeParts();
    if (rider.InControl()) {
        if (!parts.IsSoundLive(sounds[kEngineLoop])) {
            sounds[kEngineLoop] = parts.PlaySound(kEngineLoopSound, position);
            parts.SetVolume(sounds[kEngineLoop], 0, 0.0f);
            engineLoopUp = 0;
        }
        if (!parts.IsSoundLive(sounds[kEngineSecond])) {
            sounds[kEngineSecond] = parts.PlaySound(kEngineSecondSound, position);
            parts.SetVolume(sounds[kEngineSecond], 0, 0.0f);
            engineSecondUp = 0;
            // The start sound goes off together with a fresh idle loop, and its handle is not
            // kept, so it can't be stopped or moved from here.
            parts.PlaySound(kEngineStartSound, position);
        }
        // A negative engine3SoundId means the bike has no third engine sound. Volume and pitch are
        // set again because they belong to the handle, which is new.
        if (engine3SoundId >= 0 && !parts.IsSoundLive(engine3Handle)) {
            engine3Handle = parts.PlaySound(engine3SoundId, position);
            parts.SetVolume(engine3Handle, 0, engine3Volume);
            parts.SetPitch(engine3Handle, engine3Pitch);
        }
    }
    if (on && engineLoopUp == 0) {
        parts.SetVolume(sounds[kEngineLoop], FadeFrames(3000), 1.0f);
        engineLoopUp = 1;
    } else if (!on && engineLoopUp != 0) {
        parts.SetVolume(sounds[kEngineLoop], FadeFrames(6000), 0.0f);
        engineLoopUp = 0;
    }
    // The second loop is the idle rumble: it gives way while the engine pulls.
    if (on && engineSecondUp != 0) {
        parts.SetVolume(sounds[kEngineSecond], FadeFrames(3000), 0.0f);
        engineSecondUp = 0;
    } else if (!on && engineSecondUp == 0) {
        parts.SetVolume(sounds[kEngineSecond], FadeFrames(1200), kSecondIdleVolume);
        engineSecondUp = 1;
    }
}

// The object is told it is done and then forgotten, not deleted here. CanMount refuses from then
// on until dropObject is set again.
void Bike::ReleaseDropObject()
{
    if (dropObject == nullptr)
        return;
    dropObject->done = 1;
    dropObject = nullptr;
}

void Bike::PlayMotion(Motion* motion, bool loop, int32_t frame)
{
    if (model == nullptr || motion == nullptr)
        return;
    // The lean layers must end before the single motion starts on layer 0. The frame argument
    // counts 200 motion units each, so frame 10 starts at 2000.
    StopLayers();
    model->StopMotion(0, -1);
    model->PlayMotion(0.2f, motion, 0, true);
    model->SetMotionLoop(loop, 0);
    model->SetMotionFrame(0, float(frame * 200), false);
    savedMotionIndex = motionIndex;
    motionIndex = kOutsideMotion;
}

void Bike::ResumeAfterOutsideMotion(Player& rider)
{
    if (savedMotionIndex == 7) {
        StartLeanLayers(rider);
        Drive(rider, false);
    } else if (rider.mainState == 5 || IsRiding()) {
        // Mount returns at once while hudShown is 1, so the flag is cleared first to make it seat
        // the rider again.
        hudShown = 0;
        Mount(rider);
    } else {
        PlayBikeMotion(31, false, 0, true, false);
        rider.PlayMotion(0, false, 0, false, 0.1f);
    }
}

void Bike::Park(Player& rider)
{
    PlayBikeMotion(31, false, 0, true, false);
    if (rider.bikeLost == 0)
        if (Motion* idle = GetMotion(4))
            rider.PlayEventMotion(idle, false, 0, false, 1.0f);
    StopAndClear(false);
    // State 2 is the standing ride, which waits for accelerator, reverse or dismount. A rider
    // whose bike is lost must not be put into it.
    if (rider.bikeLost == 0)
        state = 2;
}

void Bike::PlayIdle(Player& rider)
{
    PlayPair(rider, 4, true, false, false, false);
}

void Bike::PlayCameraShow(Player& rider)
{
    if (Motion* show = GetMotion(30)) {
        GameCamera::Instance().PlayRandomCameraCut(show, 1, false, position, rotation.y, false);
        rider.PlayEventMotion(show, false, 0, false, 1.0f);
    }
    PlayBikeMotion(30, false, 0, true, true);
}

void Bike::StopStartSound()
{
    GetBikeParts().StopSound(sounds[kStartSound], 1800);
    sounds[kStartSound] = -1;
}

// Throws the bike an eighth of a turn to a random side by way of TakeHit, and does nothing while a
// swerve motion already plays. With rotation.y 0 and an odd draw, yaw is 0.785 and the push about
// (0.71, 0, 0.71), which StepHitReaction adds every frame of the motion. TakeHit copies both
// values, so pointers to locals are enough.
void Bike::Swerve(Player& rider)
{
    if (motionIndex == 21 || motionIndex == 22)
        return;
    const bool odd = RandBelow(100) % 2 != 0;
    const float yaw = WrapAngle(rotation.y + (odd ? kOpsQuarterTurn : -kOpsQuarterTurn));
    const SineTable& table = GeometrySineTable();
    const Vec3 push = {table.Sin(yaw) * kSwervePush, 0.0f, table.Cos(yaw) * kSwervePush};
    TakeHit(rider, odd ? 21 : 22, &yaw, &push, -1);
    BikeParts& parts = GetBikeParts();
    parts.PlaySound(kSwerveSound, position);
    parts.StopSound(sounds[kTurnSkid], 0);
    sounds[kTurnSkid] = -1;
}

// To be called again until it returns true, which takes at least two calls. The first one places
// rider and bike and resets the camera, the later ones wait for the stage areas.
bool Bike::Respawn(Player& rider)
{
    if (respawnPhase == 0) {
        PlacePlayer(rider, kRespawnRider, kRespawnYaw);
        rider.PlayMotion(0, true, 0, true, 0.1f);
        if (StatusDisplayLink* hud = PlayerFrame::Hud())
            hud->ShowPlayerStatus();
        SetPosition(kRespawnBike);
        rotation = drawRotation = {0.0f, kRespawnYaw, 0.0f};
        yawCorrection = 0.0f;
        PlayBikeMotion(31, true, 0, true, false);
        rider.bikeFall = 0;
        ResetPlayerCamera();
        respawnPhase = 1;
        return false;
    }
    // The rider waits where it fell until the ground around the place is there.
    const StageManager* stage = StageManager::Instance();
    if (stage != nullptr && stage->stage.CountLoadedAreas() < kRespawnAreas)
        return false;
    // Both are placed a second time because the first placing may have come before the ground was
    // loaded. Clearing respawnPhase readies the next fall.
    rider.SetPosition(kRespawnRider, 1, kSeatSnap);
    SetPosition(kRespawnBike);
    parked = 1;
    state = 0;
    respawnPhase = 0;
    return true;
}

// Does in one call what Respawn spreads over several, without waiting for stage areas, so the
// ground at both places should already be loaded.
void Bike::PlaceWithPlayer(Player& rider, float playerYaw, const Vec3& playerAt, const Vec3& bikeAt, float bikeYaw)
{
    PlacePlayer(rider, playerAt, playerYaw);
    rider.PlayMotion(0, false, 0, false, 0.1f);
    if (StatusDisplayLink* hud = PlayerFrame::Hud())
        hud->ShowPlayerStatus();
    parked = 1;
    state = 0;
    SetPosition(bikeAt);
    rotation = drawRotation = {0.0f, bikeYaw, 0.0f};
    yawCorrection = 0.0f;
    PlayBikeMotion(31, false, 0, true, false);
    rider.bikeFall = 0;
    ResetPlayerCamera();
}

bool Bike::CanMount(const Player& rider) const
{
    if (!rider.InControl() || rider.bikeLost != 0 || cannotRideOn != 0 || dropObject == nullptr ||
        dropObject->state != 1)
        return false;
    // Not once the final mission result has moved past its opening.
    const StatusDisplayLink* hud = PlayerFrame::Hud();
    return hud == nullptr || hud->MissionResultState() <= 3;
}

bool Bike::SetJumpPower(float window, float power)
{
    if (motionIndex != 24 || model == nullptr)
        return false;
    const float end = model->GetMotionEndFrame(0);
    const float progress = end > 0.0f ? model->GetMotionFrame(0) / end : 0.0f;
    if (progress < std::fmax(std::fmin(window, 0.9f), 0.0f))
        return false;
    jumpPower = power;
    return true;
}

void Bike::SetThrottle(float value)
{
    // The inner fmax turns a NaN into 0. Reversing needs a negative throttle, which can't be set
    // through here.
    throttle = std::fmin(std::fmax(value, 0.0f), 1.0f);
}

void Bike::SetDrift(bool on)
{
    if (!on)
        lateral = 0.0f;
    driftActive = on ? 1 : 0;
}

void Bike::SetRotation(float pitch, float yaw, float roll)
{
    rotation = drawRotation = {pitch, yaw, roll};
    yawCorrection = 0.0f;
    if (model != nullptr)
        model->SetRotation(pitch, yaw, roll);
}

bool Bike::IsAccelerating(const Player& rider) const
{
    return state == 3 && rider.InControl() && rider.IsBikeAccelInput();
}

// Judges by the rider's motion frame, not the bike's. Without a rider model the frame counts as 0,
// so motion 24 gives false and motion 26 gives true.
bool Bike::IsInAirMotion(const Player& rider) const
{
    const float frame = rider.model != nullptr ? rider.model->GetMotionFrame(0) : 0.0f;
    return (motionIndex == 24 && frame > 6000.0f) || motionIndex == 25 || (motionIndex == 26 && frame <= 6000.0f);
}

float Bike::GetJumpHeight(const Player& rider) const
{
    if (!IsJumping() || rider.knockback.airborne == 0)
        return 0.0f;
    // airHeight is a world height, so the bike's own height is taken off: 12.0 over a bike at 1.3
    // gives 10.7.
    return std::fmax(rider.knockback.airHeight - position.y, 0.0f);
}

bool Bike::GetNodePosition(const char* name, Vec3& out) const
{
    return model != nullptr && model->GetNodeWorldPositionByName(out, name);
}

void Bike::StepModel(float step)
{
    if (model == nullptr)
        return;
    // The motion steps first so that the matrices are built from the new pose.
    model->UpdateMotion(step, nullptr);
    model->UpdateMatrices(nullptr, false);
}
