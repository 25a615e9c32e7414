#pragma once
// The stage manager's display, save-room, play and world services, recording their calls as lines of text
// in one CallTrace; each installs itself while it lives. The answers are the test's to set.
#include <string>

#include "game2/model/Model.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/CallTrace.h"

class FakeStageHud final : public StageHudServices, public StageHudDisplay, public StageMiniMap {
public:
    explicit FakeStageHud(CallTrace& trace) : trace(trace)
    {
        SetStageHud(this);
        SetStageDisplay(this);
        SetStageMiniMap(this);
    }
    // Nulls the three slots without looking at what they hold, so destroying one of two live
    // instances would uninstall the other as well.
    ~FakeStageHud()
    {
        SetStageHud(nullptr);
        SetStageDisplay(nullptr);
        SetStageMiniMap(nullptr);
    }
    FakeStageHud(const FakeStageHud&) = delete;
    FakeStageHud& operator=(const FakeStageHud&) = delete;

    void EndMissionResult() override { trace.Add("hud-end-mission-result"); }
    void LoadMiniMap(RslTable* map, const Vec3& centre) override
    {
        // The casts cut the fraction towards zero and y is left out: a map of 3 entries centred on
        // x 12.7, z -4.5 gives "mini-map 3 at 12,-4". The map is read here, so it must not be
        // null.
        trace.Add("mini-map " + std::to_string(map->entryCount) + " at " + std::to_string(int(centre.x)) + "," +
                  std::to_string(int(centre.z)));
    }
    void UnloadMiniMap() override { trace.Add("mini-map-unload"); }
    void LoadBalloons(RslTable* images) override { trace.Add("balloons " + std::to_string(images->entryCount)); }
    void ReleaseBalloons() override { trace.Add("balloons-release"); }
    // Unlike the map and image tables, the model may be null; the trace then tells the two cases
    // apart.
    void CreateSkyMap(Model* stageModel) override { trace.Add(stageModel != nullptr ? "sky-map" : "sky-map none"); }
    void DestroySkyMap() override { trace.Add("sky-map-destroy"); }
    // Counted instead of traced, so the number of frames a test runs does not change the expected
    // trace.
    void UpdateSkyMap() override { ++skyMapUpdates; }
    void DrawSkyMapModel() override { trace.Add("sky-map-model"); }
    bool CoversStage() override { return covers; }

    CallTrace& trace;
    int skyMapUpdates = 0;
    bool covers = false;
};

class FakeStageSaveRoom final : public StageSaveRoomServices {
public:
    explicit FakeStageSaveRoom(CallTrace& trace) : trace(trace) { SetStageSaveRoom(this); }
    // Releases the room model only if Start handed one over and Close has not already released it.
    ~FakeStageSaveRoom()
    {
        SetStageSaveRoom(nullptr);
        if (model != nullptr)
            Model::Release(model);
    }
    FakeStageSaveRoom(const FakeStageSaveRoom&) = delete;
    FakeStageSaveRoom& operator=(const FakeStageSaveRoom&) = delete;

    bool Open() override
    {
        // Traced before the answer, so a refused open shows up too.
        trace.Add("save-room-open");
        return canOpen;
    }
    // Takes over releasing roomModel, which Close or the destructor then does. Of the paper only
    // the size is recorded; its image is never touched.
    void Start(Model* roomModel, void* /*paperImage*/, uint32_t paperSize) override
    {
        model = roomModel;
        trace.Add("save-room-start paper " + std::to_string(paperSize));
    }
    void Update() override { ++updates; }
    bool IsFinished() override { return finished; }
    bool IsRolledBack() override { return rolledBack; }
    void SetMode(int32_t mode) override { trace.Add("save-room-mode " + std::to_string(mode)); }
    void Close() override
    {
        trace.Add("save-room-close");
        if (model != nullptr)
            Model::Release(model);
        // Without this the destructor, or a second Close, would release the same model again.
        model = nullptr;
    }

    CallTrace& trace;
    bool canOpen = true;
    bool finished = false;
    bool rolledBack = false;
    int32_t updates = 0;
    Model* model = nullptr;
};

class FakeStagePlay final : public StagePlayServices {
public:
    explicit FakeStagePlay(CallTrace& trace) : trace(trace) { SetStagePlay(this); }
    ~FakeStagePlay() { SetStagePlay(nullptr); }
    FakeStagePlay(const FakeStagePlay&) = delete;
    FakeStagePlay& operator=(const FakeStagePlay&) = delete;

    bool DestroyAllActors() override
    {
        trace.Add("actors-destroy-all");
        // The answer stays the same however often it is asked, and each call adds another line, so
        // repeated polling is visible in the trace.
        return actorsGone;
    }
    void CloseDisplay() override { trace.Add("hud-close-all"); }
    void PrepareUnload() override { trace.Add("prepare-unload"); }
    // Only the latest distance is kept, and nothing goes into the trace.
    void SetObjectDrawDistance(float distance) override { drawDistance = distance; }
    void StageStarted() override { trace.Add("stage-started"); }
    void ReleasePlayerLockOn() override { trace.Add("lock-on-release"); }
    void StageChanging() override { trace.Add("stage-changing"); }
    void ResetPlayerForChange() override { trace.Add("player-reset"); }
    EffectSpawnList* CreateEffectSpawner() override
    {
        trace.Add("effect-spawner");
        // No spawner is made, so the caller carries on with null; the matching destroy ignores its
        // argument and traces the call regardless.
        return nullptr;
    }
    void DestroyEffectSpawner(EffectSpawnList* /*spawner*/) override { trace.Add("effect-spawner-destroy"); }
    void DeleteProximityObjects() override { trace.Add("proximity-objects-delete"); }
    bool EventScriptRunning() override { return eventScriptRunning; }
    void RecordStage(int32_t stageIndex) override { trace.Add("record-stage " + std::to_string(stageIndex)); }

    CallTrace& trace;
    bool actorsGone = true;
    float drawDistance = 0.0f;
    bool eventScriptRunning = false;
};

class FakeStageWorld final : public StageWorldServices {
public:
    explicit FakeStageWorld(CallTrace& trace) : trace(trace) { SetStageWorld(this); }
    ~FakeStageWorld() { SetStageWorld(nullptr); }
    FakeStageWorld(const FakeStageWorld&) = delete;
    FakeStageWorld& operator=(const FakeStageWorld&) = delete;

    int32_t EventSoundGroup() override { return eventGroup; }

    CallTrace& trace;
    int32_t eventGroup = -1;
};
