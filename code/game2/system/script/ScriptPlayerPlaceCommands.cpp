// The player commands that place and turn the player, read where it stands, and walk it into and out of
// scripted scenes. Placements that snap the camera mark the player and the stage as placed by script and
// run one forced camera step, so the first frame after the command already shows the new place. Without a
// player every command here does nothing and sets no result, except the ones that answer 0.
#include <cmath>

#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

constexpr int32_t kIdleMotion = 0;
constexpr int32_t kWalkMotion = 3;
constexpr int32_t kStopMotion = 5;
constexpr int32_t kStopMotionLate = 6;
constexpr int32_t kOpenDoorMotion = 121;
constexpr float kSceneBlend = 0.1f;
// A walk stopped within its first 12 frames (2400 time units) takes the short stop; later, the long one.
constexpr float kShortStopFrames = 2400.0f;
// The event camera a placement facing a point leaves: that of a circle of radius 20 around the point,
// triggered within 15 of where the player stands.
constexpr float kFacingCircleRadius = 20.0f;
constexpr float kFacingCameraTrigger = 15.0f;
// The player's main state on the bike.
constexpr int32_t kRidingState = 5;

Vec3 ArgVec3(const ScriptCallContext& call, uint32_t first)
{
    return {call.ArgFloat(first), call.ArgFloat(first + 1), call.ArgFloat(first + 2)};
}

void PlaceOnly(Player& player, const Vec3& at, const Vec3& rotation)
{
    player.SetPositionOnGround(at, 1);
    player.SetRotation(rotation.x, rotation.y, rotation.z);
}

// The placement the scene scripts use: placed, marked, and the camera snapped to the new place at once.
void PlaceWithCameraSnap(Player& player, const Vec3& at, const Vec3& rotation)
{
    PlaceOnly(player, at, rotation);
    player.placedByScript = 1;
    if (StageManager* stage = StageManager::Instance())
        stage->stageBegun = 1;
    GameCamera& camera = GameCamera::Instance();
    if (camera.target.x != at.x || camera.target.y != at.y || camera.target.z != at.z)
        camera.target = at;
    camera.ForceUpdate();
}

bool SetPcPosRotOnly(ScriptCallContext& call)
{
    if (Player* player = ScriptPlayer())
        PlaceOnly(*player, ArgVec3(call, 0), ArgVec3(call, 3));
    return true;
}

bool SetPcPosRot(ScriptCallContext& call)
{
    if (Player* player = ScriptPlayer())
        PlaceWithCameraSnap(*player, ArgVec3(call, 0), ArgVec3(call, 3));
    return true;
}

bool RequestPcPosRot(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    const Vec3 at = ArgVec3(call, 0);
    const Vec3 rotation = ArgVec3(call, 3);
    player->placementRequested = 1;
    player->requestedPosition = at;
    player->requestedRotation = rotation;
    PlaceOnly(*player, at, rotation);
    GameCamera& camera = GameCamera::Instance();
    if (!NoDorvinMode && camera.modeLocked == 0 && camera.mode != kCameraPlayer)
        camera.SetMode(kCameraPlayer, false);
    if (ActorManager* manager = ActorManager::Instance())
        manager->InitPlayerCamera(1, 0, 0);
    return true;
}

// The player d out from (x, z) along yaw, facing back at the point; a rider gets off there with the bike
// parked twice as far out, across the new facing. The caller then gets the camera a circle of radius 20
// around the point would give, whatever d is.
bool SetPosRotforPC(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    const Vec3 centre = ArgVec3(call, 0);
    const float yaw = call.ArgFloat(3);
    const float d = call.ArgFloat(4);
    const float s = std::sin(yaw), c = std::cos(yaw);
    const Vec3 at{centre.x + d * s, centre.y, centre.z + d * c};
    const float facing = WrapAngle(yaw + kPi);
    if ((player->mainState == kRidingState || player->IsRidingBike()) && player->bike != nullptr) {
        const Vec3 bikeAt{centre.x + 2.0f * d * s, centre.y, centre.z + 2.0f * d * c};
        player->bike->PlaceWithPlayer(*player, facing, at, bikeAt, WrapAngle(facing + kHalfPi));
    } else {
        player->SetPositionOnGround(at, 0);
    }
    player->SetYaw(facing);
    if (ScriptCaller() != nullptr) {
        const EventCircleView view = DefaultEventCircleView(centre, yaw, kFacingCircleRadius);
        CreateEventCamera(kEventCameraZone, kFacingCameraTrigger, view.place, view.eye, view.lookAt, 0.0f, 0.0f,
                          0.0f, false, -1, false);
    }
    return true;
}

bool GetPcPos(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    const int32_t axis = call.ArgInt32(0);
    if (player != nullptr && axis >= 0 && axis <= 2)
        call.SetResultFloat(axis == 0 ? player->position.x : axis == 1 ? player->position.y : player->position.z);
    return true;
}

bool GetPcRot(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    const int32_t axis = call.ArgInt32(0);
    if (player != nullptr && axis >= 0 && axis <= 2)
        call.SetResultFloat(axis == 0 ? player->rotation.x : axis == 1 ? player->rotation.y : player->rotation.z);
    return true;
}

bool GetPcRotY(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    call.SetResultFloat(player != nullptr ? player->rotation.y : 0.0f);
    return true;
}

// Strictly closer than r: a player exactly r away is outside.
bool IsPcDistance(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    const Vec3 to = ArgVec3(call, 0);
    const float dx = player->position.x - to.x, dy = player->position.y - to.y, dz = player->position.z - to.z;
    call.SetResultInt32(std::sqrt(dx * dx + dy * dy + dz * dz) < call.ArgFloat(3) ? 1 : 0);
    return true;
}

// Placed facing yaw with the camera snapped, then motion restarted from its first frame.
bool PlaceAndPlay(ScriptCallContext& call, int32_t motion, bool loop)
{
    Player* player = ScriptPlayer();
    call.SetResultInt32(player != nullptr ? 1 : 0);
    if (player == nullptr)
        return true;
    PlaceWithCameraSnap(*player, ArgVec3(call, 0), {0.0f, call.ArgFloat(3), 0.0f});
    player->PlayMotion(motion, loop, 0, true, kSceneBlend);
    return true;
}

bool SetPcPosRotToWalkStart(ScriptCallContext& call)
{
    return PlaceAndPlay(call, kWalkMotion, true);
}

bool SetPcPosRotToPlayMotionOpenDoor(ScriptCallContext& call)
{
    return PlaceAndPlay(call, kOpenDoorMotion, false);
}

// Polled until the walk has come to a stand: a stop motion starts (the short one early in the walk's
// cycle), plays out, and the idle follows.
bool SetPcPosRotToWalkStop(ScriptCallContext& call)
{
    call.SetResultInt32(0);
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    if (player->motionId != kStopMotion && player->motionId != kStopMotionLate) {
        const float frame = player->model != nullptr ? player->model->GetMotionFrame(0) : 0.0f;
        const bool early = frame > 0.0f && frame < kShortStopFrames;
        player->PlayMotion(early ? kStopMotion : kStopMotionLate, false, 0, true, kSceneBlend);
        return true;
    }
    if (player->IsMotionPlaying())
        return true;
    player->PlayMotion(kIdleMotion, true, 0, true, kSceneBlend);
    call.SetResultInt32(1);
    return true;
}

bool IsPlayerSlotPlaying(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    call.SetResultInt32(player != nullptr && player->IsMotionPlaying() ? 1 : 0);
    return true;
}

constexpr uint8_t kFourFloats[] = {F, F, F, F};
constexpr uint8_t kFiveFloats[] = {F, F, F, F, F};

constexpr ScriptCommandInfo kPlayerPlaceRows[] = {
    {I, 6, "SetPcPosRotOnly", kSixFloats, SetPcPosRotOnly},
    {F, 1, "GetPcRot", kOneInt, GetPcRot},
    {I, 4, "IsPcDistance", kFourFloats, IsPcDistance},
    {I, 5, "SetPosRotforPC", kFiveFloats, SetPosRotforPC},
    {F, 1, "GetPcPos", kOneInt, GetPcPos},
    {F, 0, "GetPcRotY", nullptr, GetPcRotY},
    {I, 6, "SetPcPosRot", kSixFloats, SetPcPosRot},
    {I, 6, "RequestPcPosRot", kSixFloats, RequestPcPosRot},
    {I, 0, "IsPcPlayMotion", nullptr, IsPlayerSlotPlaying},
    {I, 4, "SetPcPosRotToPlayMotionOpenDoor", kFourFloats, SetPcPosRotToPlayMotionOpenDoor},
    {I, 0, "IsSetPcPosRotToPlayMotionOpenDoor", nullptr, IsPlayerSlotPlaying},
    {I, 4, "SetPcPosRotToWalkStart", kFourFloats, SetPcPosRotToWalkStart},
    {I, 0, "SetPcPosRotToWalkStop", nullptr, SetPcPosRotToWalkStop},
};

} // namespace

ScriptCommandRows ScriptPlayerPlaceCommands()
{
    return kPlayerPlaceRows;
}
