#pragma once
// The actor manager's surroundings in one object, installed in ActorPortSet while it lives: the class
// maker (FakeActors, which join the actor list and leave it when deleted), the actor list, the game
// camera (with the side the camera drive writes), the player camera object, the mini-demo, the button guide, effects, music, the game flow and the
// character routines.
// Calls of order that matters go to the trace ("actors", "camera", "camera-mode 1 0", "look-at x y z",
// "bike-view", "guide-close", ...).
// FakeStatusDisplay stands for the player-status display the main task gives the manager.
#include <algorithm>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "game2/actor/VehicleProbe.h"
#include "game2/system/actors/ActorServices.h"
#include "support/CallTrace.h"
#include "support/game2/FakeActor.h"

class FakeActorWorld final : public ActorClassMaker,
                             public ActorListLink,
                             public GameCameraLink,
                             public PlayerCameraDriveLink,
                             public MiniDemoLink,
                             public ButtonGuideLink,
                             public ActorEffectsLink,
                             public GameMusicLink,
                             public GameFlowLink,
                             public StageTaskMaker,
                             public StatusDisplayMaker,
                             public ActorRoutinesLink,
                             public CameraDriveTarget,
                             public StageSmokeMaker {
public:
    // The trace is held by reference here and its address is handed to the actors Join makes, so
    // it must outlive both the world and those actors.
    explicit FakeActorWorld(CallTrace& trace) : trace(trace)
    {
        // One pointer for each of the fourteen base interfaces. The list is positional: each this
        // converts to the base type of the field it lands on, so a new base needs its entry at the
        // matching place.
        ActorPortSet = {this, this, this, this, this, this, this, this, this, this, this, this, this, this};
    }
    // Actors still in the list are not deleted here, as they belong to the test or the manager.
    // Their hooks are cleared because deleteContext would otherwise point at a destroyed world
    // when such an actor is deleted later.
    ~FakeActorWorld()
    {
        ActorPortSet = {};
        for (FakeActor* actor : list)
            actor->onDelete = nullptr;
    }
    // A copy would not be the object whose address sits in ActorPortSet and in the actors'
    // deleteContext.
    FakeActorWorld(const FakeActorWorld&) = delete;
    FakeActorWorld& operator=(const FakeActorWorld&) = delete;

    // A fake actor of that kind in the list (not in any slot); the caller or the manager deletes it.
    FakeActor* Join(int32_t kind)
    {
        FakeActor* actor = new FakeActor(kind, &trace);
        // The lambda captures nothing, so it gets the world back from the context pointer. The
        // address is kept in deleted after the actor has gone, for comparison only and never to be
        // dereferenced.
        actor->onDelete = [](FakeActor* gone, void* context) {
            FakeActorWorld* world = static_cast<FakeActorWorld*>(context);
            std::erase(world->list, gone);
            world->deleted.push_back(gone);
        };
        actor->deleteContext = this;
        list.push_back(actor);
        return actor;
    }
    // Compares addresses without reading through them, so it can be asked about a pointer whose
    // actor no longer exists.
    bool WasDeleted(const FakeActor* actor) const
    {
        return std::find(deleted.begin(), deleted.end(), actor) != deleted.end();
    }

    ManagedActor* Make(const ActorOrder& order) override
    {
        // Recorded before the refusal check, so refused orders are found in orders too.
        orders.push_back(order);
        if (refuseMake)
            return nullptr;
        // What makeWith returns bypasses Join: it enters neither list nor made, has no delete hook
        // from here, and UnloadAll and ForEach do not reach it.
        if (makeWith)
            return makeWith(order);
        FakeActor* actor = Join(order.kind);
        actor->resourceName = resourceName;
        actor->flags2 = flags2;
        made.push_back(actor);
        return actor;
    }
    // Not governed by refuseMake or makeWith, and not recorded in orders or made. The player is a
    // fake of kind 1 whatever the character, which shows only in the trace, and its load counters
    // are copied from the fields at this moment, so set those first.
    ManagedPlayer* MakePlayer(int32_t character) override
    {
        trace.Add("make-player " + std::to_string(character));
        FakeActor* actor = Join(1);
        actor->name = "player";
        actor->loadsLeft = playerLoads;
        actor->equipmentLoadsLeft = playerEquipmentLoads;
        players.push_back(actor);
        return actor;
    }

    void UpdateAll() override { trace.Add("actors"); }
    // Unload is the left operand so that it runs for each actor even after one has answered false.
    // With two actors answering false then true, both are called and the result is false; an empty
    // list gives true. The loop walks the live list, so Unload must not delete or add actors.
    bool UnloadAll() override
    {
        bool all = true;
        for (FakeActor* actor : list)
            all = actor->Unload() && all;
        return all;
    }
    void RunCues() override { trace.Add("cues"); }
    // Walks a copy because a visitor may delete the actor it is given, which erases it from list
    // through the hook. Actors joined during the walk are not visited, and a visitor must not
    // delete one that is still to come, since the copy would keep its pointer.
    void ForEach(void (*visit)(ManagedActor*, void*), void* context) override
    {
        for (FakeActor* actor : std::vector<FakeActor*>(list))
            visit(actor, context);
    }

    int32_t Mode() const override { return cameraMode; }
    Vec3 Position() const override { return cameraPosition; }
    void Update() override { trace.Add("camera"); }
    bool IsCameraCutPlaying() const override { return cameraCutPlaying; }
    void SetCameraMotionSpeed(float speed) override { cameraMotionSpeed = speed; }
    void StopCameraCut() override
    {
        trace.Add("camera-cut-stop");
        cameraCutPlaying = false;
    }
    void AddCollisionSphere() override { trace.Add("camera-sphere-add"); }
    void RemoveCollisionSphere() override { trace.Add("camera-sphere-remove"); }
    // The cut counts as playing until StopCameraCut or the test clears the flag; loop is stored
    // but does not alter that. A null take is traced as "-", and the motion pointer is only kept,
    // not owned.
    void PlayCameraCut(Motion* motion, const char* take, const Vec3& anchor, float yaw, bool loop,
                       int32_t value) override
    {
        trace.Add(std::string("camera-cut ") + (take != nullptr ? take : "-") + " " + std::to_string(value));
        cutMotion = motion;
        cutAnchor = anchor;
        cutYaw = yaw;
        cutLoop = loop;
        cameraCutPlaying = true;
    }
    void HandCameraToPlayer() override { trace.Add("camera-to-player"); }
    void SnapPlayerCamera() override { trace.Add("camera-snap"); }
    // The player camera's one-argument overload. It is traced under its own name and leaves
    // cameraMode and previousMode alone, unlike the two-argument one.
    void SetMode(int32_t mode) override { trace.Add("player-camera-mode " + std::to_string(mode)); }
    void RestartTargetBlend() override { trace.Add("player-camera-blend"); }

    // The camera drive's side: a mode change is taken unless refuseModes; the previous mode is kept.
    int32_t PreviousMode() const override { return previousMode; }
    // The request is traced even when refused, and force does not override refuseModes. From mode
    // 0, a change to 3 leaves previousMode 0 and cameraMode 3; asking for 3 again makes both 3.
    bool SetMode(int32_t mode, bool force) override
    {
        trace.Add("camera-mode " + std::to_string(mode) + " " + std::to_string(int(force)));
        if (refuseModes)
            return false;
        previousMode = cameraMode;
        cameraMode = mode;
        return true;
    }
    void SetLookAt(const Vec3& point) override { trace.Add("look-at " + Text(point)); }
    void FollowRailPoints(const Vec3& reference) override { trace.Add("follow " + Text(reference)); }
    bool SelectRailSegment(const Vec3& point) override
    {
        trace.Add("rail-select " + Text(point));
        return railSegmentChanges;
    }
    void SetRotationY(float angle) override
    {
        char text[32];
        snprintf(text, sizeof text, "rotation-y %.2f", angle);
        trace.Add(text);
    }
    // Counted in snaps and absent from the trace, so its order against other calls cannot be
    // checked there.
    void RequestSnap() override { ++snaps; }
    void DestroyAnimation() override { trace.Add("camera-animation-gone"); }
    void SetBikeView(const CameraBikeView& view) override
    {
        trace.Add("bike-view");
        bikeView = view;
    }
    void SettleBikeView() override { trace.Add("bike-view-settled"); }
    void SetViewAngleCopy(float degrees) override { viewAngleCopy = degrees; }
    // Points to one decimal.
    static std::string Text(const Vec3& v)
    {
        char text[64];
        // A point of 1, 2.5, -3 becomes "1.0 2.5 -3.0", the form expected trace lines must use.
        // Text beyond the buffer is cut off but stays terminated.
        snprintf(text, sizeof text, "%.1f %.1f %.1f", v.x, v.y, v.z);
        return text;
    }
    // Both outputs are written even when the answer is false, so neither pointer may be null.
    bool Status(int32_t* state, uint8_t* block) override
    {
        *state = miniDemoState;
        *block = miniDemoBlock;
        return hasMiniDemo;
    }
    // Answers from its own field without looking at hasMiniDemo, as WarpsActors does, whereas the
    // current model and value below depend on it.
    bool HasOwnCamera() override { return miniDemoOwnCamera; }
    bool WarpsActors() override { return miniDemoWarps; }
    void DrawElements() override { trace.Add("mini-demo-elements"); }
    Model* CurrentModel() override { return hasMiniDemo ? miniDemoModel : nullptr; }
    float CurrentValue() override { return hasMiniDemo ? miniDemoValue : 0.0f; }
    // Dropped when there is no mini-demo, so miniDemoValue keeps what the test put there.
    void WriteCurrentValue(float value) override
    {
        if (hasMiniDemo)
            miniDemoValue = value;
    }
    void CloseButtonGuide() override { trace.Add("guide-close"); }
    void ShowButtonGuideLayout(int32_t layout) override { trace.Add("guide-layout " + std::to_string(layout)); }
    // Keeps the colour alone; the position is discarded and nothing is traced.
    void SpawnSmoke(const Vec3&, const SmokeBurst& burst) override { smoke.push_back(burst.colour); }
    void SetDropsVisible(uint8_t visible) override { trace.Add("drops " + std::to_string(visible)); }
    void FreeCommonObjectTables() override { trace.Add("free-tables"); }
    // std::to_string prints a float with six decimals, so a volume of 0.5 is traced as "duck
    // 0.500000".
    void DuckMusic(float volume) override { trace.Add("duck " + std::to_string(volume)); }
    void RestoreMusic(int32_t fade) override { trace.Add("music-back " + std::to_string(fade)); }
    bool MainTaskExists() override { return mainTask; }
    bool DeathMatchMode() override { return deathMatch; }
    bool DeathMatchEndRequest() override { return deathMatchEnd; }
    // eventBits lists the numbers of the set bits and is not a mask: holding 3 and 40 makes
    // exactly those two answer true.
    bool EventBit(int32_t bit) override { return std::find(eventBits.begin(), eventBits.end(), bit) != eventBits.end(); }
    StatusDisplayLink* CreateStatusDisplay() override
    {
        trace.Add("display");
        return display;
    }
    Task* CreateShutter(int16_t open, int16_t close) override
    {
        trace.Add("shutter " + std::to_string(open) + " " + std::to_string(close));
        return shutterTask;
    }
    Task* CreateSmokeCloud(int32_t puffs) override
    {
        trace.Add("smoke " + std::to_string(puffs));
        return smokeTask;
    }
    void SetMoneyShareCount(int32_t count) override { trace.Add("money " + std::to_string(count)); }
    int32_t StageVehicleState() override { return vehicleState; }
    // The attempt is traced either way, but out is left untouched when probeBuilds is false.
    bool BuildVehicleProbe(int32_t stage, VehicleProbe* out) override
    {
        trace.Add("vehicle-probe " + std::to_string(stage));
        if (probeBuilds)
            *out = probe;
        return probeBuilds;
    }

    CallTrace& trace;
    // Live actors in joining order. The pointers do not own, and the delete hook keeps them valid.
    std::vector<FakeActor*> list;
    std::vector<const FakeActor*> deleted;
    std::vector<ActorOrder> orders;
    // Entries stay after their actor is deleted, so check WasDeleted before using one. Players and
    // actors joined directly by a test are not in here.
    std::vector<FakeActor*> made;
    // When set, makes the actors of orders in place of fakes (the caller owns them).
    std::function<ManagedActor*(const ActorOrder&)> makeWith;
    std::vector<FakeActor*> players;
    bool refuseMake = false;
    std::string resourceName;    // given to made actors
    uint32_t flags2 = 0x100;     // given to made actors
    int playerLoads = 0;         // resource loads a new player reports false first
    int playerEquipmentLoads = 0;
    int32_t cameraMode = 0;
    Vec3 cameraPosition = {0, 0, 0};
    bool hasMiniDemo = false;
    int32_t miniDemoState = 10;
    uint8_t miniDemoBlock = 0;
    Model* miniDemoModel = nullptr;
    float miniDemoValue = 0.0f;
    std::vector<uint32_t> smoke;
    bool mainTask = true;
    bool deathMatch = false;
    bool deathMatchEnd = false;
    std::vector<int32_t> eventBits;
    StatusDisplayLink* display = nullptr; // what CreateStatusDisplay gives
    Task* shutterTask = nullptr;
    Task* smokeTask = nullptr;
    bool cameraCutPlaying = false;
    // Stays negative until SetCameraMotionSpeed is called, which tells an untouched speed from one
    // set to zero.
    float cameraMotionSpeed = -1.0f;
    Motion* cutMotion = nullptr;
    Vec3 cutAnchor = {0, 0, 0};
    float cutYaw = 0.0f;
    bool cutLoop = false;
    bool miniDemoOwnCamera = false;
    bool miniDemoWarps = false;
    int32_t vehicleState = 0;
    bool probeBuilds = true;
    VehicleProbe probe; // what a probe build hands out
    int32_t previousMode = 0;
    bool refuseModes = false;
    bool railSegmentChanges = false;
    int snaps = 0;
    CameraBikeView bikeView = {};
    float viewAngleCopy = 0.0f;
};

// Show, open and close calls are only traced and do not change what the queries answer, so a test
// sets the matching fields itself. State and mini-map fade are the exceptions: their setters store
// the value and the getters return it.
class FakeStatusDisplay final : public StatusDisplayLink {
public:
    explicit FakeStatusDisplay(CallTrace& trace) : trace(trace) {}

    Task* AsTask() override { return task; }
    void SetAllElementsShown(int32_t flag, int32_t except) override
    {
        trace.Add("hud-close " + std::to_string(flag) + " " + std::to_string(except));
    }
    void SetElementShown(int32_t element, int32_t flag) override
    {
        trace.Add("hud-element " + std::to_string(element) + " " + std::to_string(flag));
    }
    // The shift binds tighter than the mask. With shown at 5, element 2 gives 5 >> 2 = 1 and is
    // shown, while element 1 gives 2, whose low bit is clear. The element must lie in 0 to 31.
    bool IsElementShown(int32_t element) const override { return (shown >> element & 1) != 0; }
    void ShowPlayerStatus() override { trace.Add("hud-show"); }
    bool IsAnyMainElementShown() const override { return mainShown; }
    uint8_t InStage() const override { return inStage; }
    bool IsLocked() const override { return locked; }
    int32_t State() const override { return state; }
    void SetState(int32_t value) override { state = value; }
    uint8_t IconFlash() const override { return iconFlash; }
    void StartMiniMapIconFlash() override { trace.Add("icon-flash"); }
    int32_t MiniMapFade() const override { return miniMapFade; }
    void SetMiniMapFade(int32_t value) override { miniMapFade = value; }
    void OpenElement1() override { trace.Add("hud-open 1"); }
    float ChargeGauge() const override { return chargeGauge; }
    void CloseButtonGuideOf(int32_t type) override { trace.Add("guide-close-of " + std::to_string(type)); }
    // Reads activeLabels as IsElementShown reads shown, with the same 0 to 31 limit on the label.
    bool IsGuideLabelActive(int32_t label) const override { return (activeLabels >> label & 1) != 0; }
    void SetButtonGuideShown(bool shown) override { trace.Add(std::string("guide-shown ") + (shown ? "1" : "0")); }
    void PushNotice(int32_t id) override { trace.Add("notice " + std::to_string(id)); }
    void ShowKeyGuide(int32_t guide) override { trace.Add("key-guide " + std::to_string(guide)); }
    void CloseKeyGuide() override { trace.Add("key-guide-close"); }
    int32_t MissionResultState() const override { return missionResult; }
    bool IsBusy() const override { return busy; }
    void SetAtmIconFlash(bool on) override { trace.Add(std::string("atm-flash ") + (on ? "1" : "0")); }

    CallTrace& trace;
    Task* task = nullptr;
    uint32_t shown = 0; // bit per element
    bool mainShown = false;
    uint8_t inStage = 1;
    bool locked = false;
    int32_t state = 3;
    uint8_t iconFlash = 0;
    int32_t miniMapFade = 0;
    float chargeGauge = 0.0f;
    uint32_t activeLabels = 0; // bit per guide label
    int32_t missionResult = -1;
    bool busy = false;
};
