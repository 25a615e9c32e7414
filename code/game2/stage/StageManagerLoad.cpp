// The stage manager's load steps: the stage list read through the streaming reader, the stage built from
// it, the event script, the stage's sound groups, the gimmick, and the NPC list of a running stage.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/dvd/Dvd.h"
#include "console/gx/GxTexCache.h"
#include "console/os/OsReport.h"
#include "game2/camera/GameCamera.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/stage/StageTable.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/main/SceneParamText.h"
#include "game2/system/script/ScriptInstance.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcStreamedReader.h"

namespace {

constexpr float kMotionBlend = 0.2f;
// The least buffer for an NPC list file of length zero. StepNpcList allocates it and the read step
// opens the table with the same size, so the two must stay equal.
constexpr uint32_t kEmptyFileBytes = 4;
constexpr uint32_t kClampWrap = 0;
constexpr uint32_t kLinearFilter = 1;
constexpr float kTutorialTextSpacing = 2.0f;

// The item's data and size; an empty image when the table or the item is missing.
StageImage Item(RslTable* table, int32_t n)
{
    if (table == nullptr)
        return {};
    void* data = table->GetItemData(n);
    return data != nullptr ? StageImage{data, table->GetItemSize(n)} : StageImage{};
}

// The item's size for the readers that take an int32_t length; sizes past that range cannot be archive items.
int32_t ItemLength(const StageImage& image)
{
    return image.size <= uint32_t(INT32_MAX) ? int32_t(image.size) : INT32_MAX;
}

// Item names serve as numbers here: sscanf takes the leading digits, so "4.BIN" gives 4. A null
// name or one that does not begin with a number gives 1.
int32_t ReadCount(const char* name)
{
    int32_t value = 1;
    return name != nullptr && std::sscanf(name, "%d", &value) == 1 ? value : 1;
}

// A model built at once over a converted image with one motion slot and its matrices up to date.
Model* BuildModel(const StageImage& image)
{
    if (image.data == nullptr)
        return nullptr;
    // The model is built over the image where it lies in the stage list, so the list's buffer has
    // to outlive the model.
    Model* model = Model::CreateFromImage(static_cast<ModelData*>(image.data), image.size, 1, true, false, nullptr, 0);
    if (model != nullptr)
        model->UpdateMatrices(nullptr, true);
    return model;
}

} // namespace

void FormatStageListName(char* out, uint32_t size, const char* stageName, int32_t language)
{
    std::snprintf(out, size, "STG/%s/%s.BIN", stageName, stageName);
    static constexpr const char* kSuffixes[] = {"GE", "FR", "SP", "IT", "CS", "CT"};
    // Compared after formatting, so only this one stage gets a variant. Language 3 picks index 1
    // and gives "STG/STG7000FR/STG7000FR.BIN"; languages outside 2 to 7 keep the plain name.
    if (std::strcmp(out, "STG/STG7000/STG7000.BIN") == 0 && language >= 2 && language <= 7) {
        const char* suffix = kSuffixes[language - 2];
        std::snprintf(out, size, "STG/STG7000%s/STG7000%s.BIN", suffix, suffix);
    }
}

// The "STGMOTMAX" count wins over "STGMOTION" when both have entries. A first motion item named
// "3" gives 3 slots, a longer name leaves the default of 1, and a first "STGMOTMAX" item named
// "12" then makes it 12.
int32_t StageMotionSlots(RslTable* motion, RslTable* motionMax)
{
    int32_t count = 1;
    if (motion != nullptr && motion->entryCount > 0) {
        const char* name = motion->GetItemName(0);
        if (name != nullptr && std::strlen(name) == 1)
            count = ReadCount(name);
    }
    if (motionMax != nullptr && motionMax->entryCount > 0)
        count = ReadCount(motionMax->GetItemName(0));
    return count;
}

bool StageManager::StartListRead()
{
    char path[96];
    FormatStageListName(path, sizeof path, currentName, GameSystem.gameLanguage);
    GcStreamedReader* reader = DaRidiziVude::fileReader;
    // Looked up before the reader is started, because a missing list is an expected wait: false
    // keeps the load at step 0, and the next tick looks again.
    if (DVDConvertPathToEntrynum(path) == -1) {
        // The screen stays black while the load waits, so the person running the program is told which file
        // is missing (the terminal and the log), once a request.
        if (missingListTold == 0)
            OsUserReport("StageManager: the stage list %s is not in the data archives; the stage waits for it", path);
        missingListTold = 1;
        return false;
    }
    if (reader == nullptr)
        return false;
    readThroughLz = 1;
    // Cleared so that no earlier buffer can be taken for this read's result. The reader gets the
    // member's address and BuildStage takes the buffer over from it.
    pendingRead_ = nullptr;
    return reader->Start(path, &pendingRead_, 0);
}

void StageManager::BuildFarBloom(RslTable* model)
{
    // Both are cleared first, so a stage without a far-bloom model leaves null here and DrawSky
    // draws nothing.
    farBloomModel = nullptr;
    farBloomMotion = nullptr;
    RslTable* bloom = model->FindTable("FARBLOOMMODEL");
    farBloomModel = BuildModel(Item(bloom, 0));
    if (farBloomModel == nullptr)
        return;
    // The bloom table cannot be null here, since the model just built came from it.
    if (RslTable* motionTable = bloom->FindTable("MOTION")) {
        const StageImage image = Item(motionTable, 0);
        if (image.data != nullptr)
            farBloomMotion = Motion::Create(static_cast<uint8_t*>(image.data), image.size, nullptr, true);
        farBloomMotionPlaying = 1;
        if (farBloomMotion != nullptr) {
            // The motion goes into slot 0, the only one BuildModel makes, and is then set to loop
            // from frame 0.
            farBloomModel->PlayMotion(kMotionBlend, farBloomMotion, 0, false);
            farBloomModel->SetMotionLoop(true, 0);
            farBloomModel->SetMotionFrame(0, 0.0f, false);
        }
    }
}

bool StageManager::SetUpScriptRunning() const
{
    const ScriptInstance* instance = eventScriptId != 0 ? ScriptInstance::FindById(eventScriptId) : nullptr;
    // Asks for the set-up thread by its serial, so other threads of the same script do not count
    // as set-up.
    return instance != nullptr && instance->RunsThread(setUpThread);
}

// Leaves two results for the load: the script's id and the serial of its set-up thread. Step 2 of
// LoadStageResources uses both to decide whether to wait.
void StageManager::BuildEventScript(RslTable* event)
{
    eventScriptId = ScriptInstance::Create();
    setUpThread = 0;
    ScriptInstance* instance = ScriptInstance::FindById(eventScriptId);
    if (instance == nullptr)
        return;
    const StageImage program = Item(event, 0);
    // The program has to be in place and marked loaded before the set-up function can be called by
    // name.
    instance->LoadProgram(program.data, program.size);
    instance->SetLoadState(kScriptLoaded);
    if (startPoint != kStageNoSetUp) {
        // The set-up gets three integers in this order: the start point, the main mission's index
        // and parameter B.
        const ScriptThread* thread = instance->CallFunction("StageSetUp", kScriptInt32, 3, kScriptInt32, startPoint,
                                                            kScriptInt32, GetMainMissionIndex(), kScriptInt32,
                                                            parameterB);
        setUpThread = thread != nullptr ? thread->serial : 0;
    }
    RslTable* motions = event->FindTable("EVENTMOTION");
    if (motions == nullptr)
        return;
    // Stops at the shorter of the table and the script's slots, so surplus entries are ignored. A
    // slot keeps its table position even when earlier entries are empty.
    for (int32_t j = 0; j < int32_t(motions->entryCount) && j < int32_t(ScriptInstance::kMotionSlots); ++j) {
        if (instance->motions[j] != nullptr)
            continue;
        const StageImage image = Item(motions, j);
        if (image.data == nullptr)
            continue;
        const char* entryName = motions->GetItemName(j);
        if (entryName != nullptr && entryName[0] != 0) {
            // The motion is named after its file without the four-character extension.
            char name[48] = {};
            const size_t length = std::strlen(entryName);
            // "WALK01.MOT" has ten characters, so six are copied and the name is "WALK01"; a name
            // of four characters or fewer becomes empty. At most 47 are copied into the zeroed
            // buffer, which keeps the terminator.
            std::memcpy(name, entryName, std::min<size_t>(length > 4 ? length - 4 : 0, sizeof name - 1));
            instance->motions[j] = Motion::Create(static_cast<uint8_t*>(image.data), image.size, name, true);
        } else {
            instance->motions[j] = Motion::Create(static_cast<uint8_t*>(image.data), image.size, nullptr, true);
        }
    }
}

// Must run only once the reader is idle, as it takes the finished buffer from it. On false the
// list is still held, and the caller releases it.
bool StageManager::BuildStage()
{
    const uint32_t size = DaRidiziVude::fileReader->GetOutputSize();
    // Ownership passes from the pending read to the manager here. The table and the images found
    // through it point into this buffer.
    stageListData = pendingRead_;
    pendingRead_ = nullptr;
    if (stageListData != nullptr)
        GxRegisterTextureMemory(stageListData, size);
    stageList = RslTable::Open(stageListData, size);
    RslTable* model = stageList != nullptr ? stageList->FindTable("MODEL") : nullptr;
    // Item accepts a null table, so one test covers a list that did not open, a missing "MODEL"
    // table and an empty model entry. Past it, the model table is known to exist.
    const StageImage stageModel = Item(model, 0);
    if (stageModel.data == nullptr) {
        // Every other entry hangs below the stage model: a list without it cannot make a stage.
        OsLogFormat("StageManager: \"%s\" has no stage model; the stage is refused", currentName);
        return false;
    }

    RslTable* param = model->FindTable("PARAM");
    const StageImage paramText = Item(param, 0);
    const int32_t paramSize = ItemLength(paramText);
    // The parameter text is used twice: its draw type is read before the stage is set up, and the
    // rest is applied once the stage, far-bloom and shadow models have been built.
    if (paramText.data != nullptr)
        ReadStageDrawType(static_cast<const char*>(paramText.data), paramSize);

    const int32_t slots = StageMotionSlots(model->FindTable("STGMOTION"), model->FindTable("STGMOTMAX"));
    stage.Setup(stageModel, model->FindTable("CMNMODEL"), slots, Item(model->FindTable("GCL"), 0),
                Item(model->FindTable("NCC"), 0), Item(model->FindTable("STGMOTION"), 0));
    // Both effect sends are set to zero before the scene parameters are applied.
    if (GameSoundSlots* sound = GetGameSoundSlots()) {
        sound->SetFxSend(0, 0.0f);
        sound->SetFxSend(1, 0.0f);
    }

    BuildFarBloom(model);
    shadowModel = BuildModel(Item(model->FindTable("RSHADOW"), 0));
    if (paramText.data != nullptr)
        ApplySceneParamText(static_cast<const char*>(paramText.data), paramSize);

    RslTable* rail = model->FindTable("RAILCAMERA");
    // Follows the table's presence alone; the camera gets rail data only if the table also has a
    // first item.
    railCameraPresent = rail != nullptr ? 1 : 0;
    const StageImage railImage = Item(rail, 0);
    if (railImage.data != nullptr)
        GameCamera::Instance().SetRailData(static_cast<uint8_t*>(railImage.data), railImage.size);

    LoadNavGraphs(model->FindTable("PATHFIND"), currentName);

    if (StageMiniMap* miniMap = StageMiniMapOwner()) {
        RslTable* map = stageList->FindTable("MAP");
        // The centre is a node of the stage model, so this has to come after stage.Setup. The map
        // is loaded only when both the "MAP" table and the "MMAPCENT" node exist.
        ModelNode* centre = stage.stageModel != nullptr ? stage.stageModel->FindNodeByName("MMAPCENT") : nullptr;
        if (map != nullptr && centre != nullptr) {
            Vec4 position;
            stage.stageModel->GetNodePosition(position, centre);
            miniMap->LoadMiniMap(map, {position.x, position.y, position.z});
        }
    }
    if (StageHudDisplay* display = StageDisplay()) {
        if (RslTable* balloons = stageList->FindTable("BALLOON_TEXTURE")) {
            static constexpr const char* kLanguages[] = {"GR", "FR", "SP", "IT"};
            const int32_t language = GameSystem.gameLanguage;
            // Language 3 gives "FR", while 0, 1 and anything above 5 give "US". The German code
            // here is "GR", not the "GE" of the stage list names. If the table for the code is
            // absent, no balloons are loaded.
            const char* code = language >= 2 && language <= 5 ? kLanguages[language - 2] : "US";
            if (RslTable* images = balloons->FindTable(code))
                display->LoadBalloons(images);
        }
    }

    // Without an "EVENT" table the id becomes 0, and the script step of the load passes at once.
    if (RslTable* event = stageList->FindTable("EVENT"))
        BuildEventScript(event);
    else
        eventScriptId = 0;

    if (RslTable* tutorial = stageList->FindTable("TUTOTEX")) {
        tutorialImagesLoaded = 1;
        for (int32_t i = 0; i < 3; ++i)
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(tutorial->GetItemData(i)), &tutorialTextures[i],
                                     kClampWrap, kLinearFilter, 0, false, tutorial->GetItemSize(i));
        // The first three entries are the textures; a fourth, if there is one, is the text image.
        if (tutorial->entryCount > 3) {
            // The text image lies in the stage list, which frees it: its unload must not.
            tutorialText.imageNotOwned = 1;
            tutorialText.Load(tutorial->GetItemData(3), tutorial->GetItemSize(3));
            // The tutorial texts run wider than the image's own letter spacing.
            tutorialText.spacing = kTutorialTextSpacing;
            tutorialText.SetColorRGBA(0xFFFFFFFF);
        }
    }
    return true;
}

// True only when the sound system has taken the request. A group of -1, a slot already filled or
// no sound system goes straight to the otherwise step. A refusal leaves the load step as it was
// and sets the mark, so the next call skips the request, clears the mark and moves on: one refusal
// costs one tick and the stage goes without that group.
bool StageManager::StepGroup(int32_t group, int32_t slot, int32_t acceptedStep, int32_t otherwiseStep)
{
    GameSoundSlots* sound = GetGameSoundSlots();
    if (groupRequestMarked == 0 && stageSoundGroups[slot] == -1 && group != -1 && sound != nullptr) {
        stageSoundGroups[slot] = group;
        if (sound->RequestLoadGroup(group, false)) {
            loadStep = acceptedStep;
            return true;
        }
        // A refused request is given up at the next call.
        stageSoundGroups[slot] = -1;
        groupRequestMarked = 1;
        return false;
    }
    groupRequestMarked = 0;
    loadStep = otherwiseStep;
    return false;
}

// Any failure leaves the load at step 19, so the whole step is tried again on the next tick. On
// success the file stays open, because the read is still running; step 20 closes it.
bool StageManager::StepNpcList()
{
    char path[96];
    std::snprintf(path, sizeof path, "STG/%s/%s.RSL", currentName, npcListName);
    if (!file_.Open(path))
        return false;
    const uint32_t length = file_.GetAlignedLength();
    // A buffer from an earlier failed attempt is used again, so retries do not allocate twice.
    if (npcListData == nullptr) {
        npcListData = std::calloc(1, length != 0 ? length : kEmptyFileBytes);
        if (npcListData == nullptr) {
            file_.Close();
            return false;
        }
        GxRegisterTextureMemory(npcListData, length);
    }
    if (file_.ReadAsync(npcListData, 0, -1, -1) == nullptr) {
        file_.Close();
        return false;
    }
    loadStep = kLoadNpcRead;
    return true;
}

// Called until it returns true, and it mostly advances by one step per call. The way is 0, 1, 2,
// then 3 to 8 for the event's sound group, 9 to 11 for the stage's two groups, 15 and 16 for the
// gimmick, and 17. Steps 19 and 20 are a side trip from 17 for the NPC list.
bool StageManager::LoadStageResources()
{
    GameSoundSlots* sound = GetGameSoundSlots();
    const bool soundBusy = sound != nullptr && sound->IsLoadBusy();
    switch (loadStep) {
    case kLoadReadList:
        if (StartListRead())
            loadStep = kLoadWaitList;
        return false;
    case kLoadWaitList:
        // The reader is not tested for null, since this step is reached only after StartListRead
        // has used it. Until it is idle the buffer still belongs to the reader.
        if (!DaRidiziVude::fileReader->IsIdle())
            return false;
        if (!BuildStage()) {
            ReleaseLists();
            // No step leads on from here: the load stays at 21 until BeginPendingStage starts
            // another one.
            loadStep = kLoadNothing;
            return false;
        }
        // Without a set-up call there is no thread to wait for, so this start point also passes
        // over the event's sound group in steps 3 to 8.
        loadStep = startPoint == kStageNoSetUp ? kLoadGroupA : kLoadWaitScript;
        return false;
    case kLoadWaitScript: {
        // A stage without an event script has nothing to wait for, nor one whose set-up thread was made:
        // that thread may have run to its end already, and no other would come.
        if (eventScriptId != 0 && ScriptInstance::FindById(eventScriptId) != nullptr && setUpThread == 0 &&
            !ScriptInstance::HasThreads(eventScriptId))
            return false;
        StageWorldServices* world = StageWorld();
        loadStep = world != nullptr && world->EventSoundGroup() != -1 ? 3 : kLoadGroupA;
        return false;
    }
    // Passes one tick before step 4 looks at the sound system; step 5 does the same before step 6.
    case 3:
        loadStep = 4;
        return false;
    case 4:
        if (!soundBusy)
            loadStep = 5;
        return false;
    case 5:
        loadStep = 6;
        return false;
    case 6:
        if (!soundBusy) {
            StageWorldServices* world = StageWorld();
            const int32_t group = world != nullptr ? world->EventSoundGroup() : -1;
            // The group is asked for again, as it may have changed during the wait. It is loaded
            // only if no event group is held already.
            loadStep = eventSoundGroup == -1 && group != -1 ? 7 : kLoadGroupA;
        }
        return false;
    case 7: {
        StageWorldServices* world = StageWorld();
        const int32_t group = world != nullptr ? world->EventSoundGroup() : -1;
        // Unlike the stage groups, a refused event group is not given up: the step stays at 7 and
        // asks again next tick. The group is recorded only once accepted.
        if (sound != nullptr && group != -1 && sound->RequestLoadGroup(group, false)) {
            eventSoundGroup = group;
            loadStep = 8;
        }
        return false;
    }
    case 8:
        if (!soundBusy)
            loadStep = kLoadGroupA;
        return false;
    case kLoadGroupA: {
        // A stage outside the table has no stage groups.
        const StageTableRow* row = StageTableRowOf(stageIndex);
        // With no group A to load, group B is handled in the same tick. The recursion is one level
        // deep, as step 10 does not call back. After a refusal the step is still 9, so the second
        // test ends the tick instead.
        if (!StepGroup(row != nullptr ? row->soundGroupA : -1, 0, kLoadGroupB, kLoadGroupB) &&
            loadStep == kLoadGroupB)
            return LoadStageResources();
        return false;
    }
    case kLoadGroupB: {
        // Group B is not requested until group A has finished loading.
        if (soundBusy)
            return false;
        const StageTableRow* row = StageTableRowOf(stageIndex);
        StepGroup(row != nullptr ? row->soundGroupB : -1, 1, 11, kLoadGimmick);
        return false;
    }
    case 11:
        if (!soundBusy)
            loadStep = kLoadGimmick;
        return false;
    case kLoadGimmick:
        // Done is the default; it is replaced by the gimmick wait only when the stage has a
        // special object.
        loadStep = kLoadDone;
        if (cutsceneStartFlag == 0)
            if (StageHudDisplay* display = StageDisplay())
                display->EndMissionResult();
        if (CreateStageSpecialObject() != nullptr)
            loadStep = kLoadGimmickReady;
        return false;
    case kLoadGimmickReady:
        // No current gimmick counts as ready, so the load cannot wait for one that does not exist.
        if (CurrentStageGimmick == nullptr || CurrentStageGimmick->IsReady())
            loadStep = kLoadDone;
        return false;
    case kLoadDone:
    // During a change the old stage is still in memory until the unload, so it is reported as
    // loaded.
    case kLoadChanging:
        return true;
    case kLoadNpcList:
        StepNpcList();
        return false;
    case kLoadNpcRead:
        if (file_.State() == kGcFileReading)
            return false;
        if (file_.ReadFailed()) {
            // Opened again at the next step, as a list that is not there yet is.
            file_.Close();
            loadStep = kLoadNpcList;
            return false;
        }
        {
            // Taken before the file is closed, since the table needs the length.
            const uint32_t length = file_.GetAlignedLength();
            file_.Close();
            npcList = RslTable::Open(npcListData, length != 0 ? length : kEmptyFileBytes);
        }
        flags |= kFlagNpcList;
        // Back to 17 only after the table is open and the flag is set, so a usable stage and its
        // NPC list are seen together.
        loadStep = kLoadDone;
        return false;
    default: // 12 to 14, and 21: nothing loaded
        return false;
    }
}
