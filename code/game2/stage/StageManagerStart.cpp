// The bracket of one stage's life: the start once it has loaded, the unload when it is left (everything the
// load, the set-up, the gimmick and the start built, in a fixed order), the manager's teardown, and the
// save room opened inside a running stage.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/os/OsReport.h"
#include "engine/app/DeferredCallQueue.h"
#include "game2/camera/GameCamera.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/stage/StageCameraServices.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageEventFlags.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr int32_t kSkyMapStage = 72;
constexpr int32_t kFullVolume = 128;
constexpr int32_t kListReleaseFrames = 30;
constexpr uint32_t kStartEmptyFileBytes = 4;

void FreeMotion(void* motion) { delete static_cast<Motion*>(motion); }

// Frees the block once the renderer and the loader threads can no longer be reading from it (the stage
// and NPC lists leave the texture memory then, as their images are drawn from in place).
void ReleaseLater(void* block, void (*free)(void*))
{
    if (block == nullptr)
        return;
    if (DeferredCallQueue* queue = DeferredCallQueue::Instance())
        queue->Schedule(block, kListReleaseFrames, DeferredCallQueue::Bind(free));
    else
        free(block);
}

} // namespace

void StageManager::StartEffects()
{
    ModelNode* root = stage.stageModel != nullptr ? stage.stageModel->firstRoot : nullptr;
    ModelNode* effectNode = root != nullptr ? ModelNode::FindByKey(root, PackNodeName("EFFECT"), true) : nullptr;
    if (effectNode == nullptr || effectNode->firstChild == nullptr)
        return; // the previous effect array stays as it is
    int32_t count = 0;
    for (ModelNode* child = effectNode->firstChild; child != nullptr; child = child->nextSibling)
        ++count;
    FreeEffects();
    stageEffects = new StageEffectEntry[size_t(count)]();
    stageEffectCount = count;
    RslTable* lists = stageList != nullptr ? stageList->FindTable("EFFECT") : nullptr;
    int32_t index = 0;
    for (ModelNode* child = effectNode->firstChild; child != nullptr; child = child->nextSibling, ++index) {
        StageEffectEntry& entry = stageEffects[index];
        std::memcpy(entry.name, child->record->name, 8);
        char listName[16];
        std::snprintf(listName, sizeof listName, "%s.RSL", entry.name);
        if (lists != nullptr) {
            const int32_t item = lists->IndexOfItem(listName);
            if (RslTable* table = item >= 0 ? RslTable::Open(lists->GetItemData(item), lists->GetItemSize(item)) : nullptr)
                entry.record.resources = table->GetTable(0);
        }
        entry.index = index;
        entry.active = 1;
        entry.record.SetCode(entry.name);
        entry.record.rotation = {child->rotation[0], child->rotation[1], child->rotation[2]};
        entry.record.translation = {child->translation[0], child->translation[1], child->translation[2]};
        entry.record.scale = {child->scale[0], child->scale[1], child->scale[2]};
        if (effectSpawner != nullptr)
            effectSpawner->Spawn(&entry.record, nullptr, entry.record.resources);
    }
}

void StageManager::FreeEffects()
{
    // The effects read their records, which go now.
    if (effectSpawner != nullptr)
        effectSpawner->KillAll();
    delete[] stageEffects;
    stageEffects = nullptr;
    stageEffectCount = 0;
}

void StageManager::StartStage()
{
    startPosition[0] = TruncToInt32(GcRender.cameraEye.x);
    startPosition[1] = TruncToInt32(GcRender.cameraEye.z);
    state = kStageRunning;
    drawnWhileLeaving = 1;
    tutorialFade = 0;
    tutorialFadeDirection = 0;
    StagePlayServices* play = StagePlay();
    if (play != nullptr) {
        play->StageStarted();
        play->RecordStage(stageIndex);
        if (effectSpawner == nullptr)
            effectSpawner = play->CreateEffectSpawner();
    }
    // The levels that events duck come back to full at every start (re-applied only when changed).
    if (GameSoundControl* sound = GamePortSet.sound) {
        sound->SetOptionVolume(SoundOption::MusicDuck, kFullVolume);
        sound->SetOptionVolume(SoundOption::EffectsDuck, kFullVolume);
    }
    StartEffects();
    if (stageIndex == kSkyMapStage)
        if (StageHudServices* hud = StageHud())
            hud->CreateSkyMap(stage.stageModel);
}

void StageManager::ReleaseNpcList()
{
    ReleaseLater(npcListData, TextureBlockFreeDeleter);
    npcList = nullptr;
    npcListData = nullptr;
    flags &= ~kFlagNpcList;
}

void StageManager::ReleaseLists()
{
    ReleaseLater(stageListData, TextureBlockFreeDeleter);
    stageList = nullptr;
    stageListData = nullptr;
    ReleaseNpcList();
}

bool StageManager::UnloadStage()
{
    GameSoundSlots* sound = GetGameSoundSlots();
    if (sound != nullptr && !sound->IsLoadIdle())
        return false;
    StagePlayServices* play = StagePlay();
    StageHudServices* hud = StageHud();

    FreeEffects();
    StageEventFlags::Clear();
    if (effectSpawner != nullptr && play != nullptr)
        play->DestroyEffectSpawner(effectSpawner);
    effectSpawner = nullptr;
    for (int32_t& group : stageSoundGroups) {
        if (group != -1 && sound != nullptr)
            sound->ReleaseGroup(group);
        group = -1;
    }
    // The event's group stays while the main task's event script still runs.
    if (eventSoundGroup != -1 && (play == nullptr || !play->EventScriptRunning())) {
        if (sound != nullptr && !sound->IsLoadBusy())
            sound->ReleaseGroup(eventSoundGroup);
        eventSoundGroup = -1;
    }
    // Released groups leave the sound heap now: state 7 waits until the groups above them are back.
    if (sound != nullptr)
        sound->CommitGroupRelease();

    if (farBloomModel != nullptr)
        Model::Release(farBloomModel);
    ReleaseLater(farBloomMotion, FreeMotion);
    if (shadowModel != nullptr)
        Model::Release(shadowModel);
    farBloomModel = nullptr;
    farBloomMotion = nullptr;
    shadowModel = nullptr;
    farBloomMotionPlaying = 0;
    if (tutorialImagesLoaded != 0) {
        for (GcTexture& texture : tutorialTextures) {
            GcTexture::Release(&texture);
            texture = GcTexture();
        }
        tutorialText.Unload();
        tutorialImagesLoaded = 0;
    }

    GameCamera::Instance().ClearRailData();
    stage.Teardown();
    if (StageMiniMap* miniMap = StageMiniMapOwner())
        miniMap->UnloadMiniMap();
    if (StageHudDisplay* display = StageDisplay())
        display->ReleaseBalloons();
    if (hud != nullptr)
        hud->DestroySkyMap();
    FreeNavGraphs();
    // The circles and cameras of the stage's scripts go before the scripts themselves, and so do the script
    // models built from the stage's list, whichever script made them.
    DeleteAllEventAreaCircles();
    DeleteAllEventCameras();
    DeleteStageDataScriptModels();
    if (play != nullptr)
        play->DeleteProximityObjects();
    if (eventScriptId != 0)
        ScriptInstance::DeleteById(eventScriptId);
    eventScriptId = 0;
    TeardownStageObjects();
    if (play != nullptr)
        play->StageChanging();
    ReleaseLists();
    if (play != nullptr)
        play->ResetPlayerForChange();
    flags &= ~(kFlagNpcList | kFlagPassesSuppressed);
    loadStep = kLoadNothing;
    if (StageCameraServices* camera = StageCamera())
        camera->ClearPathGroups();
    return true;
}

void StageManager::Teardown()
{
    CloseSaveRoom();
    UnloadStage();
    file_.Close();
    delete this;
}

// --- the save room ---

void StageManager::OpenSaveRoom()
{
    StageSaveRoomServices* room = StageSaveRoom();
    if (room == nullptr) {
        // Without a save room the change would wait here for ever: it leaves the stage as any other does.
        if (saveRoomMissingTold == 0) {
            saveRoomMissingTold = 1;
            OsLogFormat("StageManager: no save room is installed; the stage change goes on without it");
        }
        state = kStageLeaving;
        return;
    }
    if (saveRoomOpen == 0 && !room->Open())
        return;
    saveRoomOpen = 1;
    if (!file_.Open("TOVE/TOILET.RSL"))
        return;
    const uint32_t length = file_.GetAlignedLength();
    saveRoomData = std::calloc(1, length != 0 ? length : kStartEmptyFileBytes);
    if (saveRoomData == nullptr || file_.ReadAsync(saveRoomData, 0, -1, -1) == nullptr) {
        std::free(saveRoomData);
        saveRoomData = nullptr;
        file_.Close();
        return;
    }
    state = kStageBuildingSaveRoom;
}

void StageManager::BuildSaveRoom()
{
    if (file_.State() == kGcFileReading)
        return;
    if (file_.ReadFailed()) {
        // Opened again on the next tick, as a room list that is not there yet is.
        std::free(saveRoomData);
        saveRoomData = nullptr;
        file_.Close();
        state = kStageOpeningSaveRoom;
        return;
    }
    const uint32_t length = file_.GetAlignedLength();
    file_.Close();
    saveRoomList = RslTable::Open(saveRoomData, length != 0 ? length : kStartEmptyFileBytes);
    StageSaveRoomServices* room = StageSaveRoom();
    RslTable* first = saveRoomList != nullptr ? saveRoomList->GetTable(0) : nullptr;
    RslTable* paper = saveRoomList != nullptr ? saveRoomList->FindTable("TEXPAPER") : nullptr;
    void* modelImage = first != nullptr ? first->GetItemData(0) : nullptr;
    void* paperImage = paper != nullptr ? paper->GetItemData(0) : nullptr;
    Model* model = modelImage != nullptr
                       ? Model::CreateFromImage(static_cast<ModelData*>(modelImage), first->GetItemSize(0), 1, true,
                                                false, nullptr, 0)
                       : nullptr;
    if (model == nullptr || paperImage == nullptr) {
        // A room list without its model or paper closes the room as if the player had finished.
        OsLogFormat("StageManager: \"TOVE/TOILET.RSL\" lacks the save room's model or paper; the room closes");
        if (model != nullptr)
            Model::Release(model);
        CloseSaveRoom();
        state = kStageLeaving;
        return;
    }
    Lighting::ClearAmbientSlots();
    Lighting::ConsumeLightChanges();
    if (room != nullptr)
        room->Start(model, paperImage, paper->GetItemSize(0));
    state = kStageSaveRoomOpen;
}

void StageManager::CloseSaveRoom()
{
    if (saveRoomOpen != 0)
        if (StageSaveRoomServices* room = StageSaveRoom())
            room->Close();
    saveRoomOpen = 0;
    saveRoomList = nullptr;
    ReleaseLater(saveRoomData, FreeDeleter);
    saveRoomData = nullptr;
}
