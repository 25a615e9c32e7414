// The player's bike: made when a bike stage starts, given up when the stage is left or the player unloads.
#include <cmath>

#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptInstance.h"

namespace {

constexpr float kFootSweepRadius = 20.0f;
constexpr float kKeepBikeYaw = 100.0f;

// The sub-mission jump: the ride's edge, the bike's down states and its air motion, the take-off it asks
// for, and the handlebar view that shows the flight (from ahead of the bike, a little above it).
constexpr float kJumpEdge = 3750.0f;
constexpr float kJumpStartZ = -3750.1f;
constexpr int32_t kBikeDownStates[] = {17, 18};
constexpr int32_t kBikeAirMotion = 25;
constexpr float kJumpWindow = 0.1f;
constexpr float kJumpPower = 5.0f;
constexpr float kJumpCameraRadius = 40.0f;
constexpr float kJumpCameraPitch = -0.1f;
constexpr float kJumpCameraYaw = 3.1f;
constexpr float kJumpCameraDistance = 20.0f;
constexpr uint32_t kJumpActorFlag = 1u << 11;

bool IsBikeStage(int32_t stage)
{
    return stage == 41 || stage == 46 || stage == 72;
}

} // namespace

bool Player::SetBikePosition(const Vec3& at, float yaw)
{
    if (bike == nullptr || !IsBikeStage(PlayerFrame::Stage()))
        return false;
    // Every position record and both yaw fields, and the bike standing still.
    bike->Place(at, yaw);
    bike->throttle = bike->lateral = 0.0f;
    bike->steerInput = bike->steerAngle = 0.0f;
    return true;
}

bool Player::SetBikePositionFrom(const Vec3& at)
{
    return bike != nullptr && SetBikePosition(at, bike->rotation.y);
}

bool Player::PlaceBike(const Vec3& at, float yaw)
{
    // 100.0 is the scripts' word for "keep the yaw".
    return yaw == kKeepBikeYaw ? SetBikePositionFrom(at) : SetBikePosition(at, yaw);
}

int32_t Player::BikeJumpForSubMission(bool start)
{
    if (bike == nullptr || !IsBikeStage(PlayerFrame::Stage()))
        return -1;
    const int32_t pastEdge = ScriptFloatToInt32(std::fabs(position.z) - kJumpEdge);
    if (start) {
        if (!(position.z <= kJumpStartZ))
            return -1;
        for (int32_t down : kBikeDownStates)
            if (bike->state == down)
                return 0;
        if (bike->motionIndex != kBikeAirMotion && !bike->SetJumpPower(kJumpWindow, kJumpPower))
            return -1;
        bike->parked = 0;
        flags |= kJumpActorFlag;
        SetScriptHostValue(pastEdge);
        EventCamera* camera = CreateEventCamera(kEventCameraHandle, kJumpCameraRadius, bike->position, Vec3{},
                                                Vec3{}, kJumpCameraPitch, kJumpCameraYaw, kJumpCameraDistance,
                                                false, -1, false);
        subMissionCamera = EventCameraHandle(camera);
        controlBytes[2] = 1;
        return 1;
    }
    if (bike->motionIndex != kBikeAirMotion && !bike->SetJumpPower(kJumpWindow, kJumpPower)) {
        // The camera may have ended and gone by itself (the bike flew out of its radius).
        if (EventCamera* camera = FindEventCamera(subMissionCamera))
            camera->Stop();
        subMissionCamera = 0;
        worldHold = 1;
        return 1;
    }
    SetScriptHostValue(pastEdge);
    return -1;
}

bool Player::SetBikeRotation(float pitch, float yaw, float roll)
{
    if (bike == nullptr || !IsBikeStage(PlayerFrame::Stage()))
        return false;
    bike->SetRotation(pitch, yaw, roll);
    return true;
}

void Player::MakeStageBike()
{
    const ActorManager* manager = ActorManager::Instance();
    if (bike != nullptr || !IsBikeStage(PlayerFrame::Stage()) || manager == nullptr || manager->setUpState != 2 ||
        !IsEquipmentReady())
        return;
    // The town keeps the bike where the player last left it; the ride stages place it themselves.
    const bool town = PlayerFrame::Stage() == 72;
    ::Bike* made = town ? new ::Bike(homeTownYaw, homeTownPosition.x, homeTownPosition.y, homeTownPosition.z)
                      : new ::Bike(0.0f, 0.0f, 0.0f, 0.0f);
    // A stage whose data holds no usable bike has none: nothing would draw or move it.
    if (!made->LoadResources()) {
        delete made;
        return;
    }
    bike = made;
}

void Player::DropStageBike()
{
    if (bike == nullptr)
        return;
    if (PlayerFrame::Stage() == 72 && persistentRestored == 0) {
        homeTownPosition = bike->position;
        homeTownYaw = bike->rotation.y;
    } else if (persistentRestored != 0) {
        persistentRestored = 0;
    }
    ReleaseLockOn();
    mainState = 0;
    PlayMotion(0, true, 0, false, 0.1f);
    bike->Release();
    delete bike;
    bike = nullptr;
}

bool Player::StepBikeCollision()
{
    if (bike == nullptr)
        return false;
    if (!bike->IsRiding()) {
        // On foot beside the bike: props and a parked bike push the player before its own sweep.
        PrepareCollision();
        bike->PushPlayerOut(*this);
        CollideWithGeometry(kFootSweepRadius);
    }
    // After a fall the rider and the bike are put back once the bike has come to rest in the hole.
    if ((bikeFall != 0 && bike->state == 18) || bike->respawnPhase != 0)
        bike->Respawn(*this);
    bike->UpdateCollision(*this);
    bike->UpdateEffects(*this);
    bike->StepModel(-1.0f);
    bike->SeatRider(*this);
    return true;
}

Model* Player::BikeModelToDraw()
{
    return bike != nullptr ? bike->model : nullptr;
}

void Player::MarkBikeDrawn()
{
    if (bike != nullptr)
        bike->drawnThisFrame = 1;
}

CameraBike* Player::Bike()
{
    return bike;
}

void Player::DrawBikeShadow()
{
    if (bike != nullptr)
        bike->DrawShadow();
}
