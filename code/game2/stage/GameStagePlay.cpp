/*
 * Passes the stage manager's requests on to the actor manager, the player, the actor list,
 * effects, scripts and the progress record. It keeps no state of its own: owners are looked up
 * again on each call, so a request reaches whichever one is published at that moment.
 */
#include "game2/stage/GameStagePlay.h"

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/EffectSpawnList.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ProximityObjects.h"
#include "game2/system/script/ScriptInstance.h"

namespace {

// Passed to the actor manager's camera reset by the stage: the camera turns to stay where it is.
constexpr uint8_t kResetToCamera = 1;

} // namespace

// False can mean either that there is no actor manager or that the manager's own call answered
// false.
bool GameStagePlay::DestroyAllActors()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr && actors->DestroyAllActors();
}

void GameStagePlay::CloseDisplay()
{
    if (ActorManager* actors = ActorManager::Instance())
        actors->SetAllHudElements(0);
}

void GameStagePlay::PrepareUnload()
{
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr)
        return;
    actors->cameraResetPending = 1;
    actors->ResetPlayerCamera(kResetToCamera);
}

void GameStagePlay::SetObjectDrawDistance(float distance)
{
    if (ActorManager* actors = ActorManager::Instance())
        actors->objectDrawDistance = distance;
}

void GameStagePlay::StageStarted()
{
    ActorManager* actors = ActorManager::Instance();
    if (actors == nullptr || actors->player == nullptr)
        return;
    // Set only when there is a player, while PrepareUnload sets it for any actor manager.
    actors->cameraResetPending = 1;
    actors->player->OnStageStart();
}

void GameStagePlay::ReleasePlayerLockOn()
{
    ActorManager* actors = ActorManager::Instance();
    ManagedPlayer* player = actors != nullptr ? actors->player : nullptr;
    if (player != nullptr && player->LockOnTarget() != nullptr)
        player->ReleaseLockOn();
}

void GameStagePlay::StageChanging()
{
    // The list is walked as it stands: the notification removes no actor.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        actor->OnStageEvent();
}

void GameStagePlay::ResetPlayerForChange()
{
    ActorManager* actors = ActorManager::Instance();
    if (actors != nullptr && actors->player != nullptr)
        actors->player->ResetForStageChange();
}

// The caller owns the new list and gives it back through DestroyEffectSpawner.
EffectSpawnList* GameStagePlay::CreateEffectSpawner()
{
    return new EffectSpawnList();
}

void GameStagePlay::DestroyEffectSpawner(EffectSpawnList* spawner)
{
    delete spawner;
}

void GameStagePlay::DeleteProximityObjects()
{
    GcNode& list = ProximityObjectList();
    // Takes the head again each time instead of stepping on, because the node just deleted is
    // gone. The loop ends only because each deletion removes its node from the list.
    while (GcNode* first = list.Next())
        delete first; // unlinks itself
}

bool GameStagePlay::EventScriptRunning()
{
    const ScriptInstance* instance = ScriptInstance::FindById(MainScriptId);
    // An instance whose end has been requested counts as stopped even though it can still be
    // found.
    return instance != nullptr && instance->LoadState() != kScriptEndRequested;
}

void GameStagePlay::RecordStage(int32_t stageIndex)
{
    YbGameTask* main = MainTask::current;
    if (main != nullptr && main->progress != nullptr)
        main->progress->SetWord(GameProgressRecord::kStageNumber, stageIndex);
}

void InstallGameStagePlay()
{
    // Built on the first call and kept until exit, so a repeated call installs the same object.
    static GameStagePlay play;
    SetStagePlay(&play);
}
