/*
 * Connects the cut-scene objects to the running game. GameDemoCast builds models, costumes and
 * event tracks, and hands the models and costumes g_scene, through which they reach the task, the
 * player, the stage and the renderer. CutsceneTracks drives the event tracks, which act on the
 * listed objects through CutsceneObjects and on the game through CutsceneServices and
 * CutsceneKeyEventHost. Models are created first and joined by name afterwards in
 * LinkTextureShadows. The task, player and stage are looked up at each call, so a missing one
 * gives a default or no effect.
 */
#include "game2/system/ybdemo/GameDemoCast.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "console/gx/GxCopy.h"
#include "game2/effect/FilmFilter.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ModelNode.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/player/Player.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/main/SceneParamReaders.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/system/ybdemo/AnimEventTimeline.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoCostume.h"
#include "game2/system/ybdemo/DemoEventTargets.h"
#include "game2/system/ybdemo/DemoEventTracks.h"
#include "game2/system/ybdemo/DemoHost.h"
#include "game2/system/ybdemo/DemoKeyEvents.h"
#include "game2/system/ybdemo/DemoKeywords.h"
#include "game2/system/ybdemo/DemoModel.h"
#include "game2/system/ybdemo/DemoScene.h"
#include "game2/system/ybdemo/GameDemoModelInstance.h"
#include "game2/system/ybdemo/GcPieceFiles.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageModelFixups.h"
#include "game2/system/world/StageNodeGroups.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// The cone every light node of a cut-scene's stage is copied with.
constexpr float kQuarterPi = 0.78539816f;
// The mission whose breakable pieces the breakable stage family's sets show.
constexpr int32_t kBreakableMission = 62;

// Null when there is no stage manager and also when the object behind the pointer is of another
// type, so callers have to test the result even after HasStageManager has returned true.
StageManager* Stage()
{
    return dynamic_cast<StageManager*>(DaRidiziVude::stageManager);
}

// Looks the player up afresh through the actor manager. The result is null without a manager,
// without a player or when the actor there is not a Player, and it should not be kept from one
// frame to the next.
Player* LivePlayer()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
}

// The player's costume as the costume object reads it: the files of the pieces it wears (their cut-scene
// models), its blade and its locker. Asked only while a player lives.
class PlayerCostume final : public DemoCostumePlayer {
public:
    int32_t BladeKind() override
    {
        const Player* player = LivePlayer();
        return player != nullptr ? player->GetMotionSet() : 0;
    }
    std::string PartModelName(int32_t piece) override
    {
        // The buffer starts zeroed, so the result is an empty string when no player lives or the
        // piece is outside 1 to 7. Piece 0, for example, never reaches the player's slots.
        char name[kNameSize] = {};
        if (const Player* player = LivePlayer(); player != nullptr && IsBodyPiece(piece))
            player->GetPartModelName(piece, true, name, sizeof name);
        return name;
    }
    std::string PartTextureName(int32_t piece) override
    {
        char name[kNameSize] = {};
        if (const Player* player = LivePlayer(); player != nullptr && IsBodyPiece(piece))
            player->GetPartTextureName(piece, name, sizeof name);
        return name;
    }

private:
    static constexpr size_t kNameSize = 32;
    // The costume's body pieces are the player's equipment slots 1 to 7.
    static bool IsBodyPiece(int32_t piece) { return piece >= 1 && piece <= 7; }
    bool OwnsItem(int32_t item) override
    {
        const Player* player = LivePlayer();
        if (player == nullptr)
            return false;
        // The locker is searched from its start for an equal code, so duplicates make no
        // difference; without a player nothing counts as owned.
        for (int32_t code : player->locker)
            if (code == item)
                return true;
        return false;
    }
};

// Holds no copy of the task's state: each query reads Demo::Current() again. Without a task the
// speed is 1.0, the part count 1, the demo number -1 and the stage model null, and the setters
// that write to the task do nothing.
class GameDemoScene final : public DemoScene {
public:
    float Speed() override { return Demo::Current() != nullptr ? Demo::Current()->speed : 1.0f; }
    int32_t PartCount() override { return Demo::Current() != nullptr ? Demo::Current()->PartCount() : 1; }
    float FrameDelta() override { return GameFrame.framesAsFloat; }
    void SetCutsceneStarted() override
    {
        if (DemoHost* host = Demo::Host())
            host->SetCutsceneStarted();
    }
    int32_t DemoNumber() override { return Demo::Current() != nullptr ? Demo::Current()->DemoNumber() : -1; }
    uint32_t ElapsedFrames() override { return Demo::GetElapsedFrames(); }
    void SetBladeVariant(int32_t variant) override
    {
        // DemoSound reads this value once, when it starts its track, to choose the music's track
        // volumes, so it has to be set before then. Variant 8 makes tracks 2 and 4 audible; a
        // variant missing from that table leaves the volumes as they were.
        if (Demo* demo = Demo::Current())
            demo->bladeVariant = variant;
    }
    bool ReadModelKeywords(const char* name, DemoModelKeywords* out) override
    {
        Demo* demo = Demo::Current();
        RslTable* list = demo != nullptr ? demo->List() : nullptr;
        // Each step down the tables passes a null on to the next, so one test of model at the end
        // covers a missing task, list, "MODEL" table and name. It also proves that demo is not
        // null for the call below. On false, *out is left as it was.
        RslTable* models = list != nullptr ? list->FindTable("MODEL") : nullptr;
        RslTable* model = models != nullptr ? models->FindTable(name) : nullptr;
        if (model == nullptr)
            return false;
        // ReadModelEntries fills a whole model source, of which the keywords alone are copied out.
        // The second argument tells it whether the task has a stage model at this moment.
        DemoModelSource source{};
        ReadModelEntries(*model, demo->StageModel() != nullptr, source);
        *out = source.keywords;
        return true;
    }
    Model* StageModel() override { return Demo::Current() != nullptr ? Demo::Current()->StageModel() : nullptr; }
    void GiveUp(const char* why) override
    {
        // The reason is printed before the task is looked up, so it is reported even when there is
        // no cut-scene to skip.
        std::fprintf(stderr, "cut-scene given up: %s\n", why);
        if (Demo* demo = Demo::Current())
            demo->Skip();
    }
    void TryRaiseCaptureRequest() override
    {
        if (DemoHost* host = Demo::Host())
            host->TryRaiseCaptureRequest();
    }
    void EndEffect() override
    {
        Demo* demo = Demo::Current();
        if (demo != nullptr && demo->Context().endEffect != nullptr)
            demo->Context().endEffect->Kill();
    }
    // Hands out the scene's own member, which the caller must not delete. The pointer stays valid
    // if the player goes away later, because PlayerCostume looks the player up in each method and
    // then returns 0, false or empty names.
    DemoCostumePlayer* CostumePlayer() override { return LivePlayer() != nullptr ? &costume : nullptr; }
    DemoPieceFiles* CreatePieceFiles() override { return new GcPieceFiles(); }
    DemoModelInstance* CreateInstance(void* image, uint32_t size) override
    {
        return GameDemoModelInstance::FromImage(image, size);
    }
    DemoModelInstance* WrapModel(Model* model) override
    {
        return model != nullptr ? new GameDemoModelInstance(model, false) : nullptr;
    }
    DemoEventTimeline* CreateTimeline(const char* node) override { return new AnimEventTimeline(node); }
    void SetTintSlot0(uint32_t rgba) override { Lighting::SetTintSlot(0, true, rgba); }
    void SetFog(int32_t type, uint32_t colour, float start, float end) override
    {
        // GcSetFog takes the range before the colour, unlike this method, so the arguments change
        // places here.
        GcSetFog(uint32_t(type), start, end, colour);
    }
    void SetFogOff(uint32_t colour) override { GcSetFog(0, 0.0f, 0.0f, colour); }
    bool HasStageManager() override { return DaRidiziVude::stageManager != nullptr; }
    void SetBloom(const DemoBloomSettings& bloom) override
    {
        StageManager* stage = Stage();
        if (stage == nullptr)
            return;
        stage->stageColourOn = bloom.farOn ? 1 : 0;
        // Splits the packed colour into bytes with red first: the shifts are 24, 16, 8 and 0, so
        // 0x11223344 is stored as 0x11, 0x22, 0x33, 0x44. The threshold colour below stays one
        // packed word.
        for (int32_t i = 0; i < 4; ++i)
            stage->stageColour[i] = uint8_t(bloom.farColour >> (24 - 8 * i));
        stage->colourFlash.persistentTint = bloom.thresholdOn ? 1 : 0;
        stage->colourFlash.baseColour = bloom.thresholdColour;
    }
    void SetClearColour(float r, float g, float b) override { GxSetCopyClearFloat(r, g, b, 1.0f); }
    void SetColourScale(bool on) override { ModelDraw.toonScaleCode = on ? 1 : 0; }
    void SetProjection(float nearPlane, float farPlane) override
    {
        // Replaces the near and far planes alone; field of view and aspect are passed back as the
        // render state holds them, so a camera change made before this call is kept.
        GcSetPerspective(GcRender.fieldOfView, GcRender.aspect, nearPlane, farPlane);
    }
    void ReadSharedBlocks(const char* text, int32_t length) override
    {
        // The shadow colour is read in every case, while the filter block needs the installed
        // readers and is skipped without them.
        ReadShadowColorParams(text, length);
        if (SceneParamReaders* readers = GamePortSet.paramReaders)
            readers->ReadFilterParams(text, length);
    }
    void DrawStageShadow(DemoModelInstance& instance) override
    {
        if (instance.GetModel() != nullptr)
            ModelShadowPass::DrawStage(instance.GetModel());
    }
    void FlushDeferredLists() override
    {
        if (DemoHost* host = Demo::Host()) {
            host->FlushModelList(0);
            host->FlushModelList(1);
        }
    }
    void PushTextureShadowCaster(DemoModelInstance& instance) override
    {
        if (instance.GetModel() != nullptr)
            instance.GetModel()->QueueShadowReceiver();
    }
    void CaptureLights(DemoModelInstance& instance) override
    {
        Model* model = instance.GetModel();
        if (model == nullptr)
            return;
        Lighting::CaptureLightSet(3, model);
        Lighting::CaptureLightSet(1, model);
        Lighting::CopyModelLights(model, kQuarterPi);
    }
    // The set's pieces for the breakable stage's mission, whole or broken.
    void SetUpBreakables(DemoModelInstance& instance, bool broken) override
    {
        SetupBreakablePieces(instance.GetModel(), kBreakableMission, broken);
    }
    // A numbered object shows exactly when its pickup type's event bit is set; numbers outside the pickup
    // table always show.
    bool StageObjectEventSet(int32_t number) override { return IsPickupTaken(number); }

private:
    PlayerCostume costume;
};

// The one scene object of the program, passed by reference to each model and costume made below
// and returned by ProgramDemoScene. It has static storage, so those references hold while the
// objects live.
GameDemoScene g_scene;

// --- the event tracks in cut-scene mode ---

class CutsceneObject final : public DemoEventObject {
public:
    // Wraps an object it does not own, so it is good only while that object is in the list;
    // CutsceneObjects makes new wrappers at each Gather. The model is asked for on each call,
    // because an object can be listed without having one, and the model setters then do nothing.
    explicit CutsceneObject(DemoObject* object) : object(object) {}
    const char* Name() const override { return object->name; }
    int32_t Kind() const override { return object->kind; }
    bool HasModel() const override { return object->GetModel(-1) != nullptr; }
    void RequestBoneReset() override
    {
        if (Model* model = object->GetModel(-1))
            model->RequestBoneReset();
    }
    void SetBoneEffects(int32_t kind, bool on) override
    {
        if (Model* model = object->GetModel(-1))
            model->SetBoneChainsEnabled(kind, on);
    }
    void SetShadowFlag(bool on) override { object->SetCullFlag(on ? 1 : 0); }
    void SetModelCulling(bool on) override
    {
        // The model's flag has the opposite sense: culling on clears neverCull, culling off sets
        // it.
        if (Model* model = object->GetModel(-1))
            model->neverCull = on ? 0 : 1;
    }
    void SetMirrored(bool on) override { object->mirrored = on ? 1 : 0; }
    void UpdateWeaponRack(int32_t type) override
    {
        if (auto* costume = object->kind == kDemoCostume ? dynamic_cast<DemoCostume*>(object) : nullptr)
            costume->UpdateWeaponRack(type);
    }
    void SetFog(int32_t type, uint32_t colour, float start, float end) override
    {
        auto* model = object->kind == kDemoModel ? dynamic_cast<DemoModel*>(object) : nullptr;
        if (model == nullptr)
            return;
        // Writes the four fog values and leaves fogOverride alone, whereas
        // GameDemoCast::SetModelFog sets that flag as well. Objects that are not models are
        // ignored.
        model->fogType = type;
        model->fogColour = colour;
        model->fogStart = start;
        model->fogEnd = end;
    }

    DemoObject* object;
};

// The costume and model objects of the list, gathered again each frame (objects come and go).
class CutsceneObjects final : public DemoEventObjects {
public:
    // Rebuilds the wrappers from the start of the object list, and each new one frees the wrapper
    // it replaces, so a pointer from At or Find must not be kept past the next Gather. After 256
    // costumes and models the walk stops and later objects cannot be found by the tracks.
    void Gather()
    {
        count = 0;
        for (DemoObject* object = DemoObject::First(); object != nullptr && count < kCapacity;
             object = object->NextObject())
            if (object->kind == kDemoCostume || object->kind == kDemoModel)
                entries[count++] = std::make_unique<CutsceneObject>(object);
    }
    int32_t Count() override { return count; }
    // The index is not checked and has to be below Count(); slots past it may hold wrappers from
    // an earlier, longer gathering.
    DemoEventObject* At(int32_t index) override { return entries[index].get(); }
    DemoEventObject* Find(const char* name) override
    {
        // Compares at most eight characters and takes the first match in list order, so
        // "MODEL_01A" and "MODEL_01B" count as the same name here.
        for (int32_t i = 0; i < count; ++i)
            if (std::strncmp(entries[i]->object->name, name, 8) == 0)
                return entries[i].get();
        return nullptr;
    }

private:
    static constexpr int32_t kCapacity = 256;
    std::unique_ptr<CutsceneObject> entries[kCapacity];
    int32_t count = 0;
};

// Makes a task through its registry entry. The class number indexes the registry unchecked, so it
// must be a valid entry; one without a create function is logged and the cut-scene goes on.
void CreateRegistered(int32_t taskClass)
{
    if (TaskRegistry[taskClass].create != nullptr)
        TaskRegistry[taskClass].create();
    else
        std::fprintf(stderr, "cut-scene: the screen %s cannot be made yet\n", TaskRegistry[taskClass].name);
}

class CutsceneServices final : public DemoEventServices {
public:
    bool HasSpeedOwner() override { return Demo::Current() != nullptr; }
    float Speed() override { return Demo::Current() != nullptr ? Demo::Current()->speed : 1.0f; }
    void SetSpeed(float speed) override
    {
        if (Demo* demo = Demo::Current())
            demo->speed = speed;
    }
    void SetSlowRate(float rate) override
    {
        if (Demo* demo = Demo::Current())
            demo->slowRate = rate;
    }
    void SetSkipDisabled(bool disabled) override
    {
        if (Demo* demo = Demo::Current())
            demo->SetSkipDisabled(disabled ? 1 : 0);
    }
    void SetThresholdBloom(bool on, uint32_t colour) override
    {
        if (StageManager* stage = Stage()) {
            stage->colourFlash.persistentTint = on ? 1 : 0;
            stage->colourFlash.baseColour = colour;
        }
    }
    void SetFarBloom(bool on, uint32_t colour) override
    {
        if (StageManager* stage = Stage()) {
            stage->stageColourOn = on ? 1 : 0;
            for (int32_t i = 0; i < 4; ++i)
                stage->stageColour[i] = uint8_t(colour >> (24 - 8 * i));
        }
    }
    // The track drives the program's film-noise filter: its seven parameters, its on value and its draw.
    void SetNoiseFilter(bool on, const int32_t (&parameters)[7]) override
    {
        // The parameter is a reference to an array of seven, so sizeof gives the full 28 bytes;
        // with a plain pointer it would give the pointer's size. The values are in place before
        // the filter is switched on.
        std::memcpy(FilmFilter::GetParams(), parameters, sizeof parameters);
        FilmFilter::SetEnabled(on);
        if (on)
            FilmFilter::SetOn();
        else
            FilmFilter::SetOff();
    }
    void RaiseNoiseFilterFlag() override
    {
        if (DemoHost* host = Demo::Host())
            host->SetFilmNoise();
    }
    void CreateFirstTitle() override { CreateRegistered(164); }
    void CreateDifficultySelect() override { CreateRegistered(163); }
    void CreateStaffRoll() override { CreateRegistered(159); }
    // The damage key belongs to mini-demos; a cut-scene's tracks never ask.
    void DamageNearbyBreakables(float) override {}
};

class CutsceneKeyEventHost final : public DemoKeyEventHost {
public:
    void SetKeyEventCode(int32_t code) override
    {
        if (Demo* demo = Demo::Current())
            demo->keyEventCode = code;
    }
    bool KeyEventArmed() override { return Demo::Current() != nullptr && Demo::Current()->keyEventArmed != 0; }
    void SetKeyEventArmed(bool armed) override
    {
        if (Demo* demo = Demo::Current())
            demo->keyEventArmed = armed ? 1 : 0;
    }
    void RequestSeek(float fraction) override
    {
        // Leaves a request for the task and moves nothing itself; SeekObjects is the call that
        // moves the objects at once. While the flag is set, DemoSound uses the fraction as its
        // pitch in place of the speed.
        if (Demo* demo = Demo::Current()) {
            demo->seekRequested = 1;
            demo->seekFraction = fraction;
        }
    }
    void SeekObjects(float time) override
    {
        // Reaches every object in the list whatever its kind, not just the costumes and models
        // that CutsceneObjects gathers.
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
            object->Seek(time);
    }
    void SetSpeed(float speed) override
    {
        if (Demo* demo = Demo::Current())
            demo->speed = speed;
    }
    bool HasMainTask() override { return MainTask::current != nullptr; }
    bool HasPlayer() override { return LivePlayer() != nullptr; }
    void ClearPrompts() override
    {
        if (Player* player = LivePlayer())
            player->RemoveBattleIcon();
    }
    void CloseKeyGuide() override
    {
        ActorManager* actors = ActorManager::Instance();
        if (actors != nullptr && actors->hud != nullptr)
            actors->hud->CloseKeyGuide();
    }
    void ShowBattleIcon(int32_t kind) override
    {
        if (Player* player = LivePlayer())
            player->SetBattleIconMode(kind);
    }
    void ShowBattleIconValues(int32_t first, int32_t second) override
    {
        if (Player* player = LivePlayer())
            player->ShowBattleIcon(first, second);
    }
    void HideBattleIcon() override
    {
        // Mode 4 makes the icon when it is missing and takes it away.
        if (Player* player = LivePlayer())
            player->SetBattleIconMode(4);
    }
    void ShowKeyGuide(int32_t guide) override
    {
        ActorManager* actors = ActorManager::Instance();
        if (actors != nullptr && actors->hud != nullptr)
            actors->hud->ShowKeyGuide(guide);
    }
    void ResetPadInput() override
    {
        if (gPadInput != nullptr)
            gPadInput->Reset();
    }
    // There is one counter, for which 0; another value, or a missing pad, gives 0 presses.
    int32_t PressCount(int32_t which) override { return gPadInput != nullptr && which == 0 ? gPadInput->mashCount : 0; }
    void SetShakeGain(float gain) override
    {
        if (gPadInput != nullptr)
            gPadInput->inputMarker = gain;
    }
    int32_t GestureState(int32_t stick) override
    {
        // The mask keeps the index within the two entries 0 and 1, so stick 3 reads entry 1.
        // Without a pad the answer is 7.
        return gPadInput != nullptr ? gPadInput->directionCode[stick & 1] : 7;
    }
};

class CutsceneTracks final : public DemoTracks {
public:
    CutsceneTracks() : timeline("KEYEVENT"), tracks(timeline, services) {}
    void Bind(Motion* motion) override
    {
        // The tracks receive a pointer to objects, so the list has to be filled before they bind.
        objects.Gather();
        tracks.Bind(motion, &objects, true);
    }
    void SetStep(float step) override { tracks.SetStep(step); }
    void Evaluate() override
    {
        // Objects may have been deleted or added since the last frame. Gathering first keeps the
        // tracks from reaching a deleted object through an old wrapper.
        objects.Gather();
        tracks.Evaluate();
    }
    bool IsPlaying() override { return tracks.IsPlaying(); }
    void SetTime(float time) override { tracks.Seek(time); }
    void SetPaused(bool paused) override { tracks.paused = paused ? 1 : 0; }
    void Destroy() override { tracks.Destroy(); }
    void UpdateKeyEvent() override { DemoKeyEvents::Update(tracks, keyHost); }

private:
    // The order of these members matters: tracks is built from timeline and services and is bound
    // to objects. Members are constructed in the order of declaration and destroyed in reverse, so
    // with tracks last, everything it uses exists before it and outlives it.
    AnimEventTimeline timeline;
    CutsceneServices services;
    CutsceneObjects objects;
    CutsceneKeyEventHost keyHost;
    DemoEventTracks tracks;
};

// Whether the node has the name; with no name, whether it has none.
bool NodeNamed(const ModelNode* node, const char* name)
{
    // Node names take eight bytes and may fill them without a terminator; the ninth byte, zeroed
    // here, supplies it. A node without a record keeps an empty name and counts as unnamed.
    char own[9] = {};
    if (node->record != nullptr)
        std::memcpy(own, node->record->name, 8);
    if (name == nullptr || name[0] == '\0')
        return own[0] == '\0';
    return std::strncmp(own, name, 8) == 0;
}

// The node a linked shadow is centred on: the first root when it has the name (or when no name is given
// and the root has none), else the named child of that root, else, for a root without parent, the named
// one among the roots after it.
ModelNode* FindLinkNode(Model* model, const char* name)
{
    ModelNode* root = model->firstRoot;
    if (root == nullptr || NodeNamed(root, name))
        return root;
    // With no name asked for, a root that has a name of its own ends the search, and null is
    // passed on as the link node.
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    // The search goes one level deep: the direct children of the first root, then the later roots
    // themselves, without the children of those.
    for (ModelNode* child = root->firstChild; child != nullptr; child = child->nextSibling)
        if (NodeNamed(child, name))
            return child;
    if (root->parent == nullptr)
        for (ModelNode* later = root->nextSibling; later != nullptr; later = later->nextSibling)
            if (NodeNamed(later, name))
                return later;
    return nullptr;
}

} // namespace

DemoObject* GameDemoCast::CreateModel(const DemoModelSource& source)
{
    auto* model = new DemoModel(source.name, source.modelImage, source.modelSize, source.motion, source.node, nullptr,
                                g_scene);
    // The constructor reports a failed build through the state, which has to be checked before the
    // settings below are applied. On failure the object is deleted here, so the caller gets null
    // and has nothing to free.
    if (model->state == DemoModel::kDone) {
        // An image that does not build would hold the cut-scene's start for ever: the scene plays without it.
        std::fprintf(stderr, "cut-scene: model %s does not build; the scene plays without it\n", model->name);
        delete model;
        return nullptr;
    }
    if (source.paramText != nullptr)
        model->ReadDrawParams(source.paramText, int32_t(source.paramSize));
    const DemoModelKeywords& keywords = source.keywords;
    if (keywords.hasShadowY)
        model->SetShadowPlane(keywords.shadowY);
    model->noShadow = keywords.noShadow;
    // The texture shadow needs both the node's name and a stage model; with either missing, the
    // model is kept without it. The first two parameters are passed as floats, the last two as
    // integers.
    if (keywords.texShadowNode != nullptr && source.stageModel != nullptr) {
        const int32_t* p = keywords.texShadowParams;
        model->SetUpTextureShadow(source.stageModel, keywords.texShadowNode, float(p[0]), float(p[1]), p[2], p[3]);
    }
    // Stores names and not pointers, since the target may not have been created yet;
    // LinkTextureShadows looks it up later. Each copy stops one character short of its array, so
    // the last byte keeps its value from construction, which must be zero for the names to end.
    if (keywords.linkModel != nullptr) {
        std::strncpy(model->linkTarget, keywords.linkModel, sizeof model->linkTarget - 1);
        if (keywords.linkNode != nullptr)
            std::strncpy(model->linkNode, keywords.linkNode, sizeof model->linkNode - 1);
    }
    return model;
}

DemoObject* GameDemoCast::CreateCostume(Motion* motion, const int32_t (&costume)[7])
{
    return new DemoCostume(motion, costume, g_scene);
}

void GameDemoCast::SetModelFog(DemoObject* object, int32_t type, float start, float end, uint32_t colour)
{
    auto* model = object != nullptr && object->kind == kDemoModel ? dynamic_cast<DemoModel*>(object) : nullptr;
    if (model == nullptr)
        return;
    // Marks the fog as overridden along with its values. A null object, or one that is not a
    // model, is passed over without a message.
    model->fogOverride = 1;
    model->fogType = type;
    model->fogStart = start;
    model->fogEnd = end;
    model->fogColour = colour;
}

// Resolves the names stored by CreateModel, so it has to run once the linked models and their
// targets are in the list and have their models. A link whose target is missing at that moment is
// skipped, and nothing here tries it again.
void GameDemoCast::LinkTextureShadows()
{
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        auto* linked = object->kind == kDemoModel ? dynamic_cast<DemoModel*>(object) : nullptr;
        if (linked == nullptr || linked->linkTarget[0] == '\0')
            continue;
        DemoObject* target = DemoObject::First();
        // Takes the first model object whose full name equals the target; a costume of the same
        // name does not count. This is stricter than CutsceneObjects::Find, which stops at eight
        // characters.
        while (target != nullptr && !(target->kind == kDemoModel && std::strcmp(target->name, linked->linkTarget) == 0))
            target = target->NextObject();
        Model* own = linked->GetModel(-1);
        Model* targetModel = target != nullptr ? target->GetModel(-1) : nullptr;
        if (own == nullptr || targetModel == nullptr)
            continue;
        // Set before the sharer limit is tested, so a model that finds its target's list full
        // still stops being culled, though it is not added.
        own->neverCull = 1;
        if (targetModel->shadowSharerCount < kModelMaxShadowSharers)
            targetModel->AddShadowSharer(own, FindLinkNode(own, linked->linkNode));
    }
}

DemoTracks* GameDemoCast::CreateTracks()
{
    // A new set of tracks on each call, with its own timeline and object list; it belongs to the
    // caller.
    return new CutsceneTracks();
}

GameDemoCast& ProgramDemoCast()
{
    // Built on the first call and kept until the program ends, so the pointer InstallDemoCast
    // gives to Demo stays good.
    static GameDemoCast cast;
    return cast;
}

DemoScene& ProgramDemoScene()
{
    return g_scene;
}

void InstallDemoCast()
{
    Demo::SetCast(&ProgramDemoCast());
}
