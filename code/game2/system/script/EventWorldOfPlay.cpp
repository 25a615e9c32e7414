/*
 * Answers the event objects' questions about the player and its bike, and carries out their
 * orders, by forwarding each call to the game's own objects. The player is looked up afresh
 * through the actor manager on every call and never kept, so a player that is replaced or removed
 * between two calls is noticed. When the object needed is absent, queries give a neutral answer
 * and orders do nothing. A single static instance serves the whole game once
 * InstallEventWorldOfPlay has published it.
 */
#include "game2/system/script/EventWorldOfPlay.h"

#include <cmath>
#include <cstring>

#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptWorldOfPlay.h"

namespace {

// The player's control bytes the event objects write.
constexpr int kFreezeRequestByte = 2;
constexpr int kCameraHoldByte = 3;
// The actor manager's battle-event bit 0 holds its update.
constexpr uint32_t kManagerHold = 1u << 0;
// The button guide's layout of the default action prompt.
constexpr int32_t kDefaultPromptLayout = 4;
constexpr int32_t kEventParkedBike = 4;
constexpr int32_t kEventSoundCategory = 0;

// Null without a manager, without an actor in its player slot, or when that actor is not a Player,
// so callers need only one test.
Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Null both without a player and for a player that has no bike; BikeState has to tell these two
// apart and so does not use it.
Bike* TheBike()
{
    Player* player = ThePlayer();
    return player != nullptr ? player->bike : nullptr;
}

// Static, because SetEventWorld is given its address and the event objects reach it through that
// pointer from then on.
PlayEventWorld g_world;

} // namespace

// On false the caller's vector is left untouched, so it must not be read without testing the
// result.
bool PlayEventWorld::PlayerPosition(Vec3* position)
{
    Player* player = ThePlayer();
    if (player != nullptr)
        *position = player->position;
    return player != nullptr;
}

float PlayEventWorld::PlayerYaw()
{
    Player* player = ThePlayer();
    return player != nullptr ? player->rotation.y : 0.0f;
}

const char* PlayEventWorld::PlayerGroundMaterial()
{
    Player* player = ThePlayer();
    if (player == nullptr || player->groundContact.material == nullptr)
        return nullptr;
    // The result points into this object's own buffer, and the next call overwrites it. At most
    // eight characters are copied into nine zeroed bytes, so the last byte stays zero even when
    // the source fills all eight.
    std::memset(material_, 0, sizeof material_);
    std::strncpy(material_, player->groundContact.material, sizeof material_ - 1);
    return material_;
}

void PlayEventWorld::SetPlayerCameraHold(bool on)
{
    if (Player* player = ThePlayer())
        player->controlBytes[kCameraHoldByte] = on ? 1 : 0;
}

void PlayEventWorld::InitPlayerCamera()
{
    // Tests the manager's player slot directly, without the cast to Player that the other methods
    // rely on.
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->player != nullptr)
        manager->InitPlayerCamera(0, 0, 1);
}

bool PlayEventWorld::PlayerHasControl()
{
    Player* player = ThePlayer();
    return player != nullptr && player->controlOn != 0;
}

bool PlayEventWorld::PlayerStanceMotionCurrent()
{
    Player* player = ThePlayer();
    // Motion 0 counts as standing, and so does the number the player currently gives for set
    // motion 127, which is asked for on each call.
    return player != nullptr && (player->motionId == 0 || player->motionId == player->GetSetMotionNumber(127));
}

bool PlayEventWorld::PlayerRiding()
{
    Player* player = ThePlayer();
    return player != nullptr && player->IsStateFiveOrRiding();
}

float PlayEventWorld::PlayerMotionFrame()
{
    Player* player = ThePlayer();
    return player != nullptr ? player->ModelMotionFrame() : 0.0f;
}

// The fraction of the frame is dropped, so 12.7 starts at frame 12. The range test also keeps the
// conversion to an integer defined: NaN fails both comparisons and gives 0.
void PlayEventWorld::PlayPlayerMotion(int32_t motion, bool loop, float frame, float blend)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return;
    // A motion frame is small and never negative; anything else starts the motion over.
    const int32_t start = frame >= 0.0f && frame < 1.0e6f ? static_cast<int32_t>(frame) : 0;
    player->PlayMotion(motion, loop, start, false, blend);
}

void PlayEventWorld::MovePlayerForward(float distance)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return;
    // Yaw 0 points along +z and a quarter turn along +x, so a distance of 2 at yaw pi/2 adds 2 to
    // x and practically nothing to z. The height is passed on unchanged.
    const float yaw = player->rotation.y;
    const Vec3 to{player->position.x + distance * std::sin(yaw), player->position.y,
                  player->position.z + distance * std::cos(yaw)};
    // Not a fresh placement: the collision step still resolves the move against the walls.
    player->SetPosition(to, 0, 0.0f);
}

// Without a player this gives 0, which is not one of the modes that block an event.
int32_t PlayEventWorld::PlayerActionMode()
{
    Player* player = ThePlayer();
    return player != nullptr ? player->mainState : 0;
}

void PlayEventWorld::EndPlayerSpecialMode()
{
    if (Player* player = ThePlayer())
        player->EndDarkSideMode();
}

void PlayEventWorld::EndPlayerBatteryCharge()
{
    if (Player* player = ThePlayer())
        player->EndBatteryCharge();
}

bool PlayEventWorld::PlayerCharging()
{
    Player* player = ThePlayer();
    return player != nullptr && player->IsChargeMotion(-1);
}

int32_t PlayEventWorld::PlayerMotion()
{
    Player* player = ThePlayer();
    return player != nullptr ? player->motionId : 0;
}

bool PlayEventWorld::PlayerEventHeld()
{
    Player* player = ThePlayer();
    return player != nullptr && IsPlayerEventHeld(*player);
}

bool PlayEventWorld::PlayerFreeToAct()
{
    Player* player = ThePlayer();
    return player != nullptr && player->CanAct() && !player->IsBoundMotion();
}

bool PlayEventWorld::StatusDisplayBusy()
{
    ActorManager* manager = ActorManager::Instance();
    // Without a display there is nothing to wait for, so the answer is not busy.
    return manager != nullptr && manager->hud != nullptr && manager->hud->IsBusy();
}

void PlayEventWorld::SetPlayerInEventArea(bool on)
{
    if (Player* player = ThePlayer())
        player->inEventArea = on ? 1 : 0;
}

void PlayEventWorld::PlacePlayer(const Vec3& position, float yaw)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return;
    // Only the yaw is replaced; the rotations about x and z are written back as they were.
    player->SetPositionOnGround(position, 0);
    player->SetRotation(player->rotation.x, yaw, player->rotation.z);
}

bool PlayEventWorld::PlayerMotionPlaying(int32_t motion)
{
    Player* player = ThePlayer();
    // A motion that has finished but is still the current number answers false, so callers can use
    // this to wait for its end.
    return player != nullptr && player->motionId == motion && player->IsMotionPlaying();
}

void PlayEventWorld::SetPlayerActionMode(int32_t mode)
{
    // Writes the same field that PlayerActionMode reads, so the new mode is visible to the next
    // query at once.
    if (Player* player = ThePlayer())
        player->mainState = mode;
}

void PlayEventWorld::SetPlayerControl(bool on)
{
    if (Player* player = ThePlayer())
        player->controlOn = on ? 1 : 0;
}

void PlayEventWorld::FreezePlayer(bool frozen)
{
    // This byte is separate from the camera-hold byte and from controlOn, so freezing the player
    // does not change what PlayerHasControl answers.
    if (Player* player = ThePlayer())
        player->controlBytes[kFreezeRequestByte] = frozen ? 1 : 0;
}

void PlayEventWorld::TurnPlayerToward(const Vec3& point)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return;
    // Height is ignored. The x difference goes first into atan2 to match MovePlayerForward: a
    // point 5 units along +x gives pi/2, and moving forward then leads to it. For two zero
    // differences atan2 would give 0 and turn the player to +z.
    const float dx = point.x - player->position.x;
    const float dz = point.z - player->position.z;
    // Standing on the point itself leaves the facing as it was.
    if (dx == 0.0f && dz == 0.0f)
        return;
    player->SetRotation(player->rotation.x, std::atan2(dx, dz), player->rotation.z);
}

int32_t PlayEventWorld::PlayerGroundKind()
{
    Player* player = ThePlayer();
    return player != nullptr ? player->groundType : 0;
}

bool PlayEventWorld::StatusDisplayOff()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->StatusDisplayOff();
}

void PlayEventWorld::SetStatusDisplayOff(bool off)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->SetStatusDisplayOff(off);
}

void PlayEventWorld::ShowPrompt(int32_t layout)
{
    // Layout -1 becomes 4 here and in ClosePrompt alike; the two must agree, or a default prompt
    // would be closed under another number than it was shown with.
    if (ActorPortSet.buttonGuide != nullptr)
        ActorPortSet.buttonGuide->ShowButtonGuideLayout(layout != -1 ? layout : kDefaultPromptLayout);
}

void PlayEventWorld::ClosePrompt(int32_t layout)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr)
        manager->hud->CloseButtonGuideOf(layout != -1 ? layout : kDefaultPromptLayout);
}

void PlayEventWorld::PlayEventSound(int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(sound, kEventSoundCategory);
}

void PlayEventWorld::HoldActorUpdate()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->flags |= kManagerHold;
}

void PlayEventWorld::StopAllSounds()
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->StopAll();
}

int32_t PlayEventWorld::BikeState()
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return -1;
    // A missing bike reads as parked, so an event waiting for state 4 can go on, while a missing
    // player gives -1 and cannot be mistaken for it.
    return player->bike == nullptr ? kEventParkedBike : player->BikeState();
}

bool PlayEventWorld::BikePosition(Vec3* position)
{
    Bike* bike = TheBike();
    if (bike != nullptr)
        *position = bike->Position();
    return bike != nullptr;
}

float PlayEventWorld::BikeYaw()
{
    Bike* bike = TheBike();
    return bike != nullptr ? bike->Yaw() : 0.0f;
}

bool PlayEventWorld::BikeHandleNode(Vec3* position)
{
    Bike* bike = TheBike();
    return bike != nullptr && bike->GetNodePosition("HANDLE_D", *position);
}

void PlayEventWorld::SettleBike()
{
    if (Bike* bike = TheBike())
        bike->StopAndClear(false);
}

void InstallEventWorldOfPlay()
{
    SetEventWorld(&g_world);
}
