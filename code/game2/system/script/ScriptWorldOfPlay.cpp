/*
 * Answers the script runtime's questions and carries out its commands on the live game objects.
 * Each call looks its owner up afresh through the actor manager, the stage manager or the main
 * task, and the world object itself keeps no state. When an owner is absent, commands do nothing
 * and queries give a neutral answer such as false, null or a time scale of 1. Scripts reach these
 * methods only after InstallScriptWorldOfPlay has registered the one shared instance.
 */
#include "game2/system/script/ScriptWorldOfPlay.h"

#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/stage/Stage.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorListLink.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"

namespace {

// The actor manager's set-up state once it plays.
constexpr int32_t kManagerPlays = 2;
// The player's action mode that holds the scripts.
constexpr int32_t kHeldMode = 6;
// The player's flag word: paused by a script.
constexpr uint32_t kScriptPause = 0x8000;
// The actor manager's battle-event bits: the battle pause.
constexpr uint32_t kBattlePause = 1u << 0;

// Null has three causes: no manager, no player in it, or an object there that is not a Player. A
// non-null result also proves that the manager exists.
Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

PlayScriptWorld g_world;

} // namespace

bool PlayScriptWorld::ScriptsMayRun()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->setUpState != kManagerPlays || manager->player == nullptr)
        return false;
    return manager->player->IsEquipmentReady() && manager->player->Mode() != kHeldMode;
}

// SetPlayerWorldStop writes worldHold, so a world stop requested by a script counts as a hold here
// and stops the event clock too.
bool IsPlayerEventHeld(const Player& player)
{
    return player.eventHold != 0 || player.worldHold != 0;
}

bool PlayScriptWorld::EventClockRuns()
{
    ActorManager* manager = ActorManager::Instance();
    Player* player = ThePlayer();
    // The player test also covers the manager, which is why it must come first: the manager is
    // dereferenced without a check of its own.
    if (player == nullptr || IsPlayerEventHeld(*player) || manager->eventTimeHold != 0)
        return false;
    // Either flag is enough: with controlOn 0 and enemyActionFlag 1.0 the clock still runs,
    // provided no hold was found above.
    return player->controlOn != 0 || manager->enemyActionFlag != 0.0f;
}

float PlayScriptWorld::GameTimeScale()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->GetGameTimeScale() : 1.0f;
}

bool PlayScriptWorld::IsFieldPlayPhase()
{
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    return ::IsFieldPlayPhase();
}

void PlayScriptWorld::ShowHudElement(int32_t element)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr)
        manager->hud->SetElementShown(element, 1);
}

void PlayScriptWorld::SetHudFlashAtmIcon(bool on)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr)
        manager->hud->SetAtmIconFlash(on);
}

bool PlayScriptWorld::HasActorOfType(int32_t type)
{
    if (ActorPortSet.actorList == nullptr)
        return false;
    // The callback captures nothing, so the wanted type and the result travel through the context
    // pointer.
    struct Search {
        int32_t type;
        bool found;
    } search{type, false};
    ActorPortSet.actorList->ForEach(
        [](ManagedActor* actor, void* context) {
            auto* s = static_cast<Search*>(context);
            // Or-ing with the earlier result keeps a match; a plain assignment would let the next
            // actor of another type erase it. Empty list entries are skipped.
            s->found = s->found || (actor != nullptr && actor->Kind() == s->type);
        },
        &search);
    return search.found;
}

void PlayScriptWorld::DismountBikeAt(const Vec3& at, float yaw, const Vec3& bikeAt, float bikeYaw)
{
    Player* player = ThePlayer();
    // The callee takes the yaw before the player's point, unlike this method's own parameters.
    if (player != nullptr && player->bike != nullptr)
        player->bike->PlaceWithPlayer(*player, yaw, at, bikeAt, bikeYaw);
}

bool PlayScriptWorld::SetPlayerDownAttackDisabled(bool on)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return false;
    player->downAttackDisabled = on ? 1 : 0;
    return true;
}

GcCollModel* PlayScriptWorld::StageCharacterCollision()
{
    StageManager* stage = StageManager::Instance();
    return stage != nullptr ? stage->stage.characterCollision : nullptr;
}

bool PlayScriptWorld::PlayerPosition(Vec3* position)
{
    Player* player = ThePlayer();
    // The output is left untouched when there is no player, so callers must test the result before
    // using it.
    if (player != nullptr)
        *position = player->position;
    return player != nullptr;
}

bool PlayScriptWorld::StartReturnStageFade()
{
    StageManager* stage = StageManager::Instance();
    // The order matters: the fade is requested only once a next stage is pending, so an early call
    // returns false without starting anything.
    return stage != nullptr && stage->nextStagePending != 0 && stage->StartStageFade(StageFadeRequest{});
}

void PlayScriptWorld::FinishSubMissionStageChange()
{
    if (Player* player = ThePlayer())
        player->ResetForStageChange();
    // The task is handled apart from the player, so its side-mission state is cleared even when no
    // player exists.
    if (YbGameTask* main = MainTask::current) {
        main->currentSideMission = -1;
        main->sideMissionActive = 0;
    }
}

void PlayScriptWorld::SetPlayerWorldStop(bool on)
{
    if (Player* player = ThePlayer())
        player->worldHold = on ? 1 : 0;
}

void PlayScriptWorld::SetPlayerScriptPause(bool on)
{
    // Only this bit changes: switching off turns 0x8001 into 0x0001. Pauses are not counted, so
    // one switch-off ends any number of switch-ons.
    if (Player* player = ThePlayer())
        player->flags = on ? player->flags | kScriptPause : player->flags & ~kScriptPause;
}

void PlayScriptWorld::SetBattlePause(bool on)
{
    // The other event bits survive: 0x6 becomes 0x7 when switched on and returns to 0x6 when
    // switched off.
    if (ActorManager* manager = ActorManager::Instance())
        manager->flags = on ? manager->flags | kBattlePause : manager->flags & ~kBattlePause;
}

void PlayScriptWorld::EndPlayerSpecialMode()
{
    if (Player* player = ThePlayer())
        player->EndDarkSideMode();
}

void PlayScriptWorld::StopPlayerWeaponEffects()
{
    if (Player* player = ThePlayer())
        player->StopWeaponEffects();
}

void PlayScriptWorld::EndPlayerBatteryCharge()
{
    if (Player* player = ThePlayer())
        player->EndBatteryCharge();
}

bool PlayScriptWorld::PlayerChargeMotionCurrent()
{
    Player* player = ThePlayer();
    return player != nullptr && player->IsChargeMotion(-1);
}

void InstallScriptWorldOfPlay()
{
    // The link keeps a plain pointer, which stays valid because the instance has static storage;
    // installing again just stores the same address.
    SetScriptWorldLink(&g_world);
}
