// The motorbike commands: scripts place, mount, stop and restrict the player's bike, play the stage's event
// motions on it and read its speed. The bike exists only on the bike stages, and only the player owns one;
// without it the commands do nothing, answer 0, or fail the call where a scene cannot go on without it.
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

// The ride state a mount and a scripted stop leave the bike in.
constexpr int32_t kSeated = 2;
constexpr float kDefaultViewAngle = 55.0f;

Bike* PlayerBike()
{
    Player* player = ScriptPlayer();
    return player != nullptr ? player->bike : nullptr;
}

uint8_t Truth(int32_t value)
{
    return value != 0 ? 1 : 0;
}

bool GetBikeSpeed(ScriptCallContext& call)
{
    const Bike* bike = PlayerBike();
    call.SetResultFloat(bike != nullptr ? bike->GetSpeedFactor() : 0.0f);
    return true;
}

bool SetBikePosRot(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    const Vec3 at{call.ArgFloat(0), call.ArgFloat(1), call.ArgFloat(2)};
    const float rx = call.ArgFloat(3), ry = call.ArgFloat(4), rz = call.ArgFloat(5);
    if (player != nullptr && player->PlaceBike(at, ry) && player->SetBikeRotation(rx, ry, rz))
        call.SetResultInt32(1);
    return true;
}

bool SetBikeSight(ScriptCallContext&)
{
    Player* player = ScriptPlayer();
    if (player != nullptr && player->bike != nullptr)
        player->bike->ApplyCameraView(player->bikeCameraView);
    return true;
}

bool SetBikeMotionBgResource(ScriptCallContext& call)
{
    Bike* bike = PlayerBike();
    Motion* motion = ScriptSlotMotion(ScriptStageEventInstance(), call.ArgInt32(0));
    if (bike != nullptr && motion != nullptr)
        bike->PlayMotion(motion, call.ArgInt32(1) != 0, 0);
    return true;
}

bool StoreBikePosition(ScriptCallContext&)
{
    return true;
}

// A bike already mounted is left as it is; either way the answer says there is a bike.
bool RideBike(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    Bike* bike = PlayerBike();
    if (bike != nullptr)
        bike->Mount(*player);
    call.SetResultInt32(bike != nullptr ? 1 : 0);
    return true;
}

bool SetBikeStop(ScriptCallContext&)
{
    Bike* bike = PlayerBike();
    if (bike == nullptr)
        return false;
    bike->StopAndClear(false);
    bike->state = kSeated;
    return true;
}

bool SetBikeAttackMode(ScriptCallContext& call)
{
    Bike* bike = PlayerBike();
    if (bike != nullptr)
        bike->attackMode = 1;
    call.SetResultInt32(bike != nullptr ? 1 : 0);
    return true;
}

// The handler answers what it sets: switching the battle mode off reads as a failed call.
bool SetBikeBattle(ScriptCallContext& call)
{
    Bike* bike = PlayerBike();
    if (bike == nullptr)
        return false;
    bike->battleRide = Truth(call.ArgInt32(0));
    call.SetResultInt32(bike->battleRide);
    return bike->battleRide != 0;
}

bool SetCantCallBikeFlag(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player != nullptr)
        player->cannotCallBike = Truth(call.ArgInt32(0));
    call.SetResultInt32(player != nullptr ? 1 : 0);
    return true;
}

bool SetCantRideOnBikeFlag(ScriptCallContext& call)
{
    Bike* bike = PlayerBike();
    if (bike == nullptr)
        return false;
    bike->cannotRideOn = Truth(call.ArgInt32(0));
    return true;
}

bool SetCantGetOffBikeFlag(ScriptCallContext& call)
{
    Bike* bike = PlayerBike();
    if (bike == nullptr)
        return false;
    bike->cannotGetOff = Truth(call.ArgInt32(0));
    return true;
}

bool SetLostBikeFlag(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    player->bikeLost = Truth(call.ArgInt32(0));
    return true;
}

// Between scenes: the player on foot and idle, the bike stopped and silent, the camera behind the player
// at the default view angle. The calling thread stops stepping for this frame.
bool AllBikeAndPcClear(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    player->ridingFlag = 0;
    if (ScriptInstance* caller = ScriptCaller(); caller != nullptr && caller->CurrentThread() != nullptr)
        caller->CurrentThread()->yield = true;
    if (player->bike != nullptr) {
        player->bike->StopAndClear(true);
        player->bike->state = 0;
    }
    player->PlayMotion(0, true, 0, true, 0.1f);
    player->ReleaseLockOn();
    player->SetMainState(0, false);
    if (ActorManager* manager = ActorManager::Instance()) {
        manager->InitPlayerCamera(0, 0, 0);
        manager->SetViewAngle(kDefaultViewAngle);
    }
    call.SetResultInt32(1);
    return true;
}

bool ForceLanding(ScriptCallContext&)
{
    if (Player* player = ScriptPlayer())
        player->CheckLanding();
    return true;
}

constexpr ScriptCommandInfo kBikeRows[] = {
    {F, 0, "GetBikeSpeed", nullptr, GetBikeSpeed},
    {I, 6, "SetBikePosRot", kSixFloats, SetBikePosRot},
    {I, 0, "SetBikeSight", nullptr, SetBikeSight},
    {I, 2, "SetBikeMotionBgResource", kTwoInts, SetBikeMotionBgResource},
    {I, 0, "StoreBikePosition", nullptr, StoreBikePosition},
    {I, 0, "RideBike", nullptr, RideBike},
    {I, 0, "SetBikeStop", nullptr, SetBikeStop},
    {I, 0, "SetBikeAttackMode", nullptr, SetBikeAttackMode},
    {I, 1, "SetBikeBattle", kOneInt, SetBikeBattle},
    {I, 1, "SetCantCallBikeFlag", kOneInt, SetCantCallBikeFlag},
    {I, 1, "SetCantRideOnBikeFlag", kOneInt, SetCantRideOnBikeFlag},
    {I, 1, "SetCantGetOffBikeFlag", kOneInt, SetCantGetOffBikeFlag},
    {I, 1, "SetLostBikeFlag", kOneInt, SetLostBikeFlag},
    {I, 0, "AllBikeAndPcClear", nullptr, AllBikeAndPcClear},
    {I, 0, "ForceLanding", nullptr, ForceLanding},
};

} // namespace

ScriptCommandRows ScriptBikeCommands()
{
    return kBikeRows;
}
