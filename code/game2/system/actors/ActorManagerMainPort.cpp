/*
 * Passes the main task's requests on to the one ActorManager, which is looked up through
 * ActorManager::Instance() at each use and not kept here. Requests that need the manager therefore
 * do nothing, or answer 0 or false, before Create and after Destroy. In the other direction, two
 * small links let the manager read the main task's death-match state and the event bits, and
 * change the volume of the current music. InstallActorManagerPorts connects both directions by
 * storing pointers to the three static objects.
 */
#include "game2/system/actors/ActorManagerMainPort.h"

#include <cstring>

#include "game2/enemy/QELsTask.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"

namespace {

// Bit 2 of the manager's flags.
constexpr uint32_t kDisplayEnableSeenClear = 1u << 2;

// These have static storage because the port sets hold plain pointers to them, which must stay
// valid for as long as the game runs.
ActorManagerMainPort g_mainPort;
MainTaskFlowLink g_flowLink;
StageMusicLink g_musicLink;

// An invalid or stale handle changes nothing: the slots look every handle up.
void SetStageMusicVolume(int32_t fade, float volume)
{
    GameSoundSlots* sounds = GetGameSoundSlots();
    if (sounds != nullptr && StageMusic().handle != 0)
        sounds->SetVolume(StageMusic().handle, fade, volume);
}

} // namespace

bool ActorManagerMainPort::Create()
{
    // A second call keeps the existing manager and its state, and still returns true.
    if (ActorManager::Instance() == nullptr)
        ActorManager::Install(new ActorManager());
    return true;
}

void ActorManagerMainPort::Destroy()
{
    // The pointer is fetched before Install(nullptr) withdraws it, and the manager is deleted
    // last, so code reached from its destructor finds no instance instead of a half-destroyed one.
    ActorManager* manager = ActorManager::Instance();
    ActorManager::Install(nullptr);
    delete manager;
}

bool ActorManagerMainPort::Exists()
{
    return ActorManager::Instance() != nullptr;
}

void ActorManagerMainPort::CreateAttackCoordinator()
{
    QELsTask::Create();
}

// 0 is also the answer without a manager; Exists tells the two cases apart.
int32_t ActorManagerMainPort::SetupState()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->setUpState : 0;
}

void ActorManagerMainPort::SetSetupState(int32_t state)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->setUpState = state;
}

void ActorManagerMainPort::CreateHudAndEffects()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->BuildDisplayObjects();
}

bool ActorManagerMainPort::CreatePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->CreatePlayer();
}

void ActorManagerMainPort::ParkPlayer()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->ParkPlayer();
}

void ActorManagerMainPort::SetHudEnabled(uint8_t flag)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->SetHudEnabled(flag);
}

void ActorManagerMainPort::Step()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->Step();
}

bool ActorManagerMainPort::AreEnemiesRegistered()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && manager->AreEnemiesRegistered();
}

void ActorManagerMainPort::ClearCarriedPlayerState()
{
    // Only the snapshot is zeroed; the player keeps its state until ApplyCarriedPlayerState hands
    // the zeros over.
    if (ActorManager* manager = ActorManager::Instance())
        std::memset(manager->playerSnapshot, 0, sizeof manager->playerSnapshot);
}

void ActorManagerMainPort::ApplyCarriedPlayerState()
{
    ActorManager* manager = ActorManager::Instance();
    // The player must have been created first: without one the call does nothing and is not made
    // up for later.
    if (manager != nullptr && manager->player != nullptr)
        manager->player->TakeOverState(manager->playerSnapshot);
}

void ActorManagerMainPort::SetFreshPlayer(bool fresh)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->SetFreshPlayer(fresh);
}

void ActorManagerMainPort::SelectPlayerCharacter(int32_t character, bool force)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->SelectPlayerCharacter(character, force);
}

void ActorManagerMainPort::SetAllActorsVisible(bool visible)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->SetAllActorsVisible(visible);
}

void ActorManagerMainPort::ClearCutsceneFlag()
{
    // Only bit 2 is cleared: flags of 7 become 3.
    if (ActorManager* manager = ActorManager::Instance())
        manager->flags &= ~kDisplayEnableSeenClear;
}

void ActorManagerMainPort::ClearEnemyHold()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->enemyActionFlag = 0.0f;
}

void ActorManagerMainPort::HandCameraToPlayer()
{
    // This goes through the camera's own port, so it does not depend on a manager existing.
    if (ActorPortSet.playerCamera != nullptr)
        ActorPortSet.playerCamera->HandCameraToPlayer();
}

void ActorManagerMainPort::InitPlayerCamera()
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->InitPlayerCamera(0, 1, 0);
}

bool MainTaskFlowLink::MainTaskExists()
{
    return MainTask::current != nullptr;
}

bool MainTaskFlowLink::DeathMatchMode()
{
    // Without a current main task the answer is false, the same as when the mode is off.
    return MainTask::current != nullptr && MainTask::current->deathMatchMode != 0;
}

bool MainTaskFlowLink::DeathMatchEndRequest()
{
    return MainTask::current != nullptr && MainTask::current->deathMatchEndRequest != 0;
}

bool MainTaskFlowLink::EventBit(int32_t bit)
{
    return EventBits::Check(bit);
}

void StageMusicLink::DuckMusic(float volume)
{
    SetStageMusicVolume(0, volume);
}

void StageMusicLink::RestoreMusic(int32_t fade)
{
    // The target is always 1.0, whatever volume was ducked to. A fade of 3000 takes half a second,
    // at 6000 units per second.
    SetStageMusicVolume(fade, 1.0f);
}

void InstallActorManagerPorts()
{
    MainPortSet.actors = &g_mainPort;
    ActorPortSet.flow = &g_flowLink;
    ActorPortSet.music = &g_musicLink;
}
