/*
 * Carries one sub-mission from load to removal, with SubMissionScriptId naming its script instance
 * and MainTask::sideMissionScriptId holding a second copy of that id. Control passes from
 * LoadSubMissionByName to StartSubMissionScript, then to EndSubMissionScript and one of the delete
 * calls; AbortSubMissionToStage is the other way out. Ending only marks the instance, and both ids
 * stay set until ClearSubMissionState runs. The two file variables carry the cancel request and
 * the kept life from one call to the next.
 */
#include "game2/system/script/SubMissionScript.h"

#include <cstdio>
#include <cstring>

#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "game2/system/script/ScriptWorldLink.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace {

// Set by RequestSubMissionCancel and cleared by the next successful load, not by ending or
// deleting the sub-mission.
uint8_t g_cancelRequest = 0;
// Zero doubles as "nothing kept", which stops a second EndSubMissionScript from writing the life
// again.
float g_storedLife = 0.0f;

ScriptInstance* SubMissionInstance()
{
    // The id can still be set when the lookup finds no instance, so callers test the returned
    // pointer rather than the id.
    return SubMissionScriptId != 0 ? ScriptInstance::FindById(SubMissionScriptId) : nullptr;
}

// A blade whose charge fell during the sub-mission makes the display show the status once it is charged.
void NoteLowCharge(const Player& player)
{
    const PlayerBattery& blade = player.batteries[player.GetBladeRecordIndex(player.equipSlots[0].itemCode)];
    if (blade.charge >= blade.maxCharge)
        return;
    ActorManager* manager = ActorManager::Instance();
    if (auto* hud = manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr)
        hud->SetWatchCharge(true);
}

// No sub-mission instance, and nothing in the player or the MAIN task says one runs.
void ClearSubMissionState()
{
    // This comparison has to come before SubMissionScriptId is zeroed, or the old id could no
    // longer be recognised. An id that belongs to another script is left in place.
    if (MainTask::sideMissionScriptId == SubMissionScriptId)
        MainTask::sideMissionScriptId = 0;
    SubMissionScriptId = 0;
    if (Player* player = ScriptPlayer())
        player->subMissionFlag = 0;
    if (YbGameTask* main = MainTask::current) {
        main->currentSideMission = -1;
        main->sideMissionActive = 0;
    }
}

} // namespace

bool SubMissionListName(int32_t n, char* name, uint32_t size)
{
    // The longest name, "EVENT/SM55.RSL", is 14 characters plus the terminator, so 16 bytes hold
    // every name uncut.
    if (n < 0 || n >= kSubMissionCount || size < 16)
        return false;
    std::snprintf(name, size, "EVENT/SM%02d.RSL", int(n));
    return true;
}

bool LoadSubMissionByName(const char* list)
{
    // Both ids are checked because the MAIN task's id may name an instance that SubMissionScriptId
    // does not. An id whose instance is gone does not block a new load.
    if (SubMissionInstance() != nullptr || ScriptInstance::FindById(MainTask::sideMissionScriptId) != nullptr)
        return false;
    const int32_t id = ScriptInstance::CreateAndLoad(list);
    if (id == 0)
        return false;
    SubMissionScriptId = id;
    MainTask::sideMissionScriptId = id;
    // The caller may pass the kept name itself to load the same list again; printing a buffer onto
    // itself is undefined, so that case skips the copy.
    if (list != MainTask::currentEventList)
        std::snprintf(MainTask::currentEventList, sizeof MainTask::currentEventList, "%s", list);
    g_cancelRequest = 0;
    return true;
}

bool IsSubMissionLoaded()
{
    return SubMissionScriptId != 0 && ScriptInstance::IsLoaded(SubMissionScriptId);
}

bool StartSubMissionScript(int32_t value)
{
    ScriptInstance* instance = SubMissionInstance();
    if (instance == nullptr)
        return false;
    instance->CallFunction("SubMissionStart", kScriptInt32, 1, kScriptInt32, value);
    instance->running = 0;
    Player* player = ScriptPlayer();
    if (player != nullptr)
        player->activeNumber = 0;
    if (YbGameTask* main = MainTask::current) {
        main->sideMissionActive = 1;
        char name[64];
        // The number is recovered by rebuilding each list name and comparing. A list outside the
        // 56 names matches nothing and leaves currentSideMission as it was.
        for (int32_t n = 0; n < kSubMissionCount; ++n) {
            SubMissionListName(n, name, sizeof name);
            if (std::strcmp(name, MainTask::currentEventList) == 0) {
                main->currentSideMission = n;
                break;
            }
        }
    }
    if (player != nullptr) {
        player->playTimeByte = 0;
        // Read after the "SubMissionStart" call, so a change which that call has already made to
        // the life is part of the kept value.
        g_storedLife = player->life;
    }
    return true;
}

bool EndSubMissionScript()
{
    if (SubMissionScriptId == 0)
        return false;
    // The player is restored before the instance is looked up, so this part is done even when the
    // answer is then false for want of an instance.
    if (Player* player = ScriptPlayer()) {
        NoteLowCharge(*player);
        player->UpdateWeaponRackNodes();
        if (g_storedLife >= 1.0f) {
            // With 80 kept and a maximum of 60 the player gets 60; the next line keeps a negative
            // maximum from giving a negative life.
            const float life = g_storedLife < player->maxLife ? g_storedLife : player->maxLife;
            player->life = life > 0.0f ? life : 0.0f;
            g_storedLife = 0.0f;
        }
        player->subMissionEnd = 0;
    }
    ScriptInstance* instance = SubMissionInstance();
    if (instance == nullptr)
        return false;
    instance->SetLoadState(kScriptEndRequested);
    return true;
}

bool DeleteSubMissionScript()
{
    if (SubMissionScriptId != 0)
        ScriptInstance::DeleteById(SubMissionScriptId);
    ActorManager* manager = ActorManager::Instance();
    // A false answer leaves the ids set, so the caller can repeat the call until the actors are
    // gone.
    if (manager == nullptr || !manager->DestroyAllActors())
        return false;
    ClearSubMissionState();
    return true;
}

bool DeleteSubMissionScriptAndSound()
{
    StageManager* stage = StageManager::Instance();
    GameSoundSlots* sound = GetGameSoundSlots();
    StagePlayServices* play = StagePlay();
    if (stage != nullptr && stage->eventSoundGroup != -1 && sound != nullptr && !sound->IsLoadBusy() &&
        (play == nullptr || !play->EventScriptRunning())) {
        sound->ReleaseGroup(stage->eventSoundGroup);
        // Marking the group as released keeps a repeated call from releasing it twice while the
        // actors are still unloading.
        stage->eventSoundGroup = -1;
    }
    return DeleteSubMissionScript();
}

bool AbortSubMissionToStage()
{
    ScriptWorldLink* world = GetScriptWorldLink();
    // The fade is asked for first because a refusal must leave the sub-mission state untouched.
    if (world == nullptr || !world->StartReturnStageFade())
        return false;
    world->FinishSubMissionStageChange();
    ClearSubMissionState();
    return true;
}

bool RequestSubMissionCancel()
{
    if (g_cancelRequest != 0)
        return false;
    g_cancelRequest = 1;
    return true;
}

bool SubMissionCancelRequested()
{
    return g_cancelRequest != 0;
}

float SubMissionStoredLife()
{
    return g_storedLife;
}
