// The bike's life cycle: construction, the stage's "BIKE" table, placement by stage, release and drawing,
// and the motion and sphere helpers every later step leans on.
#include "game2/player/Bike.h"

#include <cmath>

#include "game2/actor/ActorParts.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/SineTable.h"
#include "game2/motion/Motion.h"
#include "game2/player/BikeParts.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kModelSlots = 3;
constexpr float kMotionBlend = 0.2f;
constexpr int32_t kFrameUnits = 200;
// The stage's resource list is usable once the stage reaches this state.
constexpr int32_t kStageListReady = 17;
// Event bit set once the long ride of stage 46 has been reached: the bike starts at its far end.
constexpr int32_t kFarStartBit = 106 * 8 + 4;
constexpr int32_t kFirstLeanMotion = 7;
constexpr int32_t kLeanLayers = 3;
constexpr int32_t kTyreSmokeCapacity = 240;

// Sphere radii, the "height values" the centres are lifted by (less 3 for the body) and the probe offsets.
constexpr float kBodyRadius = 15.0f;
constexpr float kBodyHeight = 5.0f;
constexpr float kOuterRadius = 17.5f;
constexpr float kSweepRadius = 16.5f;
constexpr float kSweepAhead = 5.0f;
constexpr float kProbeRadius = 25.0f;
constexpr float kProbeAhead = 21.0f;
constexpr float kProbeBehind = -11.0f;
constexpr float kProbeLift = 23.0f;

// The point offset ahead of at along the heading yaw, through the game's sine table.
Vec3 Ahead(const Vec3& at, float yaw, float offset, float y)
{
    const SineTable& table = GeometrySineTable();
    return {at.x + offset * table.Sin(yaw), y, at.z + offset * table.Cos(yaw)};
}

void InsertIntoWorld(GcCollSphere& sphere)
{
    if (g_GcCollWorld != nullptr && sphere.cell == nullptr)
        g_GcCollWorld->tree.Insert(&sphere);
}

} // namespace

Bike::Bike(float yaw, float x, float y, float z)
{
    for (int32_t& handle : sounds)
        handle = -1;
    bodySphere.sphere.radius = kBodyRadius;
    outerSphere.sphere.radius = kOuterRadius;
    sweepSphere.sphere.radius = kSweepRadius;
    frontProbe.sphere.radius = kProbeRadius;
    rearProbe.sphere.radius = kProbeRadius;
    position = prevPosition = frontProbePos = rearProbePos = sweepFrom = frontWheelPos = rearWheelPos = {x, y, z};
    frontGroundY = rearGroundY = sweepFrontGroundY = sweepRearGroundY = y;
    rotation = drawRotation = {0.0f, yaw, 0.0f};
    PlaceCollisionSpheres();
    InsertIntoWorld(sweepSphere);
    InsertIntoWorld(frontProbe);
    InsertIntoWorld(rearProbe);
    // The riding camera's lifted view carries over from the last ride.
    const ActorManager* manager = ActorManager::Instance();
    const Player* player = manager != nullptr ? dynamic_cast<const Player*>(manager->player) : nullptr;
    const bool lifted = player != nullptr && player->bikeCameraView != 0;
    cameraDistance.Set(lifted ? 30.0f : 0.0f);
    cameraPitch.Set(lifted ? 0.0872665f : 0.0f);
    shadow.lift = 0.3f;
    shadow.baseWidth = 7.0f;
    shadow.topWidth = 25.0f;
    shadow.sideWidth = 3.0f;
    shadow.front = 27.0f;
    shadow.back = -22.0f;
    shadow.shift = 12.5f;
    shadow.alphaScale = 1.4f;
}

Bike::~Bike()
{
    ReleaseDropObject();
    StopAndClear(true);
    Release();
    GcTexture::Release(&shadow.top);
    GcTexture::Release(&shadow.side);
    // The spheres leave the collision world as they are destroyed.
}

bool Bike::LoadResources()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || stage->StateValue() != kStageListReady)
        return false;
    RslTable* table = stage->FindResourceEntry("BIKE");
    // A stage without the table or its model has no bike to ride; nothing is built rather than a bike
    // whose every step would read a missing model.
    if (table == nullptr)
        return false;
    model = ActorResourceItem::Of(table, "MODEL", 0).MakeModel(kModelSlots);
    if (model == nullptr)
        return false;
    model->neverCull = 1;
    motions = new Motion*[kMotionSlots]();
    motionCount = ActorResourceItem::Count(table, "MOTION");
    for (int32_t i = 0; i < kMotionSlots && i < motionCount; ++i) {
        const ActorResourceItem item = ActorResourceItem::Of(table, "MOTION", i);
        if (item.data == nullptr)
            continue;
        // A named item whose name does not fit a motion name is skipped; an unnamed one is a bare motion
        // that is dropped when its image does not convert.
        if (item.name != nullptr && item.name[0] != '\0')
            motions[i] = item.MakeMotion();
        else
            motions[i] = Motion::Create(static_cast<uint8_t*>(item.data), item.size, nullptr, true);
    }
    PlaceForStage(stage->StageId());
    smokeCount = 10;
    tyreSmoke = GetVehicleEffectMaker().CreateKeepSmoke(kTyreSmokeCapacity);
    UpdateMufflerFlames(GetSpeedFactor());
    LoadImages(table);
    return true;
}

void Bike::PlaceForStage(int32_t stage)
{
    Player* player = nullptr;
    if (ActorManager* manager = ActorManager::Instance())
        player = dynamic_cast<Player*>(manager->player);
    if (stage == 41 || stage == 46) {
        engine3SoundId = stage == 41 ? 2783 : 2785;
        float yaw = -1.3f;
        Vec3 at = {100.4f, 150.0f, -73.6f};
        if (stage == 46) {
            if (EventBits::Check(kFarStartBit)) {
                yaw = -1.568f;
                at = {-11788.3f, 0.0f, -15681.3f};
            } else {
                yaw = kPi;
                at = {30.0f, 0.0f, 0.0f};
            }
            // The chase starts at speed: seated, full throttle, held to the start heading for 5 s.
            state = 3;
            PlayBikeMotion(5, false, 0, false, false);
            ClearMotionState();
            throttle = 1.0f;
            hudShown = 1;
            forceYawTimer = 30000;
        }
        SetYaw(yaw);
        SetPosition(at);
        if (player != nullptr) {
            player->ReleaseLockOn();
            if (stage == 41) {
                Mount(*player);
            } else {
                // The chase's rider is already riding.
                player->SetMainState(5, true);
                SeatRider(*player);
            }
        }
    } else {
        battleRide = 0;
        forceYawTimer = 0;
        PlayBikeMotion(31, false, 0, false, false);
    }
}

void Bike::ReleaseMotions()
{
    if (motions == nullptr)
        return;
    for (int32_t i = 0; i < kMotionSlots; ++i)
        ReleaseMotionLater(motions[i]);
    delete[] motions;
    motions = nullptr;
}

void Bike::Release()
{
    ReleaseImages();
    // None of them ends by itself.
    if (tyreSmoke != nullptr)
        tyreSmoke->Kill();
    if (driftMarks != nullptr)
        driftMarks->Kill();
    for (FlameEffect*& flame : mufflerFlames) {
        if (flame != nullptr)
            flame->Kill();
        flame = nullptr;
    }
    tyreSmoke = nullptr;
    driftMarks = nullptr;
    if (model != nullptr) {
        Model::Release(model);
        model = nullptr;
    }
    ReleaseMotions();
    motionCount = 0;
    motionIndex = -1;
    layerCount = 0;
    BikeParts& parts = GetBikeParts();
    parts.StopSound(hitSoundHandle, 0);
    parts.StopSound(sounds[kDriftSkid], 0);
    hitSoundHandle = sounds[kDriftSkid] = -1;
}

Motion* Bike::GetMotion(int32_t index) const
{
    if (motions == nullptr || index < 0 || index >= kMotionSlots || index >= motionCount)
        return nullptr;
    return motions[index];
}

void Bike::StopLayers()
{
    for (int32_t slot = 1; slot <= layerCount && slot < kModelSlots; ++slot)
        model->StopMotion(slot, -1);
    layerCount = 0;
}

bool Bike::PlayBikeMotion(int32_t index, bool loop, int32_t frame, bool force, bool keepLayers)
{
    Motion* motion = GetMotion(index);
    if (model == nullptr || motion == nullptr || (index == motionIndex && !force))
        return false;
    StopLayers();
    if (!keepLayers)
        model->StopMotion(0, -1);
    model->PlayMotion(kMotionBlend, motion, 0, true);
    model->SetMotionLoop(loop, 0);
    model->SetMotionFrame(0, float(frame * kFrameUnits), false);
    model->SetMotionSpeed(1.0f, 0);
    motionIndex = index;
    return true;
}

bool Bike::PlayLeanLayers()
{
    if (model == nullptr || motions == nullptr || motionCount < kFirstLeanMotion + kLeanLayers)
        return false;
    if (layerCount != 0 && motionIndex == kFirstLeanMotion)
        return false;
    StopLayers();
    for (int32_t i = 0; i < kLeanLayers; ++i) {
        Motion* motion = motions[kFirstLeanMotion + i];
        if (motion == nullptr)
            continue;
        model->PlayMotion(kMotionBlend, motion, i, true);
        model->SetMotionLoop(true, i);
        model->SetMotionFrame(i, 0.0f, false);
    }
    motionIndex = kFirstLeanMotion;
    layerCount = kLeanLayers;
    return true;
}

void Bike::ClearMotionState()
{
    throttle = lateral = yawRate = 0.0f;
    driftActive = stillCount = 0;
}

void Bike::StopAndClear(bool full)
{
    BikeParts& parts = GetBikeParts();
    if (full) {
        hudShown = 0;
        if (StatusDisplayLink* hud = PlayerFrame::Hud()) {
            hud->SetButtonGuideShown(false);
            hud->SetElementShown(5, 0);
            hud->SetElementShown(2, 0);
        }
        for (int32_t* handle : {&sounds[kEngineLoop], &sounds[kEngineSecond], &engine3Handle}) {
            parts.StopSound(*handle, 0);
            *handle = -1;
        }
        engineLoopUp = engineSecondUp = 0;
        parts.StopSound(sounds[kStartSound], 3000);
        sounds[kStartSound] = -1;
    }
    lateral = yawRate = 0.0f;
    driftActive = 0;
    boosting = 0;
    for (int32_t sound : {kBrakeSound, kTurnSkid, kBoostLoop, kBoostSecond, kDriftSkid}) {
        parts.StopSound(sounds[sound], 0);
        sounds[sound] = -1;
    }
    steerDamper.Set(0.0f);
    idleTimer.Set(0.0f);
    cameraDistance.Set(0.0f);
    cameraPitch.Set(0.0f);
}

void Bike::SetYaw(float yaw)
{
    rotation.y = drawRotation.y = yaw;
    yawCorrection = 0.0f;
}

void Bike::SetPosition(const Vec3& at)
{
    position = prevPosition = frontProbePos = sweepFrom = frontWheelPos = rearWheelPos = at;
    frontGroundY = rearGroundY = sweepFrontGroundY = sweepRearGroundY = at.y;
    firstSweep = 1;
    PlaceCollisionSpheres();
    reseat = 1;
}

void Bike::Place(const Vec3& at, float yaw)
{
    SetYaw(yaw);
    yawRate = 0.0f;
    SetPosition(at);
}

void Bike::PlaceCollisionSpheres()
{
    const float yaw = rotation.y;
    bodySphere.sphere.centre = {position.x, position.y + kBodyHeight - 3.0f, position.z};
    outerSphere.sphere.centre = bodySphere.sphere.centre;
    sweepSphere.sphere.centre = Ahead(position, yaw, kSweepAhead, position.y);
    frontProbe.sphere.centre = Ahead(position, yaw, kProbeAhead, frontGroundY + kProbeLift);
    rearProbe.sphere.centre = Ahead(position, yaw, kProbeBehind, rearGroundY + kProbeLift);
}

bool Bike::IsRiding() const
{
    return state != 0 && !(state >= 9 && state <= 12) && state != 17 && state != 18;
}

float Bike::GetSpeedFactor() const
{
    return std::sin(throttle * kHalfPi);
}

float Bike::GetSpeedReading() const
{
    return GetSpeedFactor() * (boosting != 0 ? 150.0f : 100.0f);
}
