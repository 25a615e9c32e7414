/*
 * Runs the player and the stage's actors tick by tick. Step is a state machine: selecting a
 * character sends it through deleting the old player (2) and building the new one (3) back to the
 * running step (1), while state 4 unloads the stage's actors. The player's state crosses such a
 * rebuild in playerSnapshot. The running step moves the camera, the actors and the timers, and the
 * next Step derives the game time scale from what they left. Other systems are reached through the
 * links in ActorPortSet, which may be null and are tested before use.
 */
#include "game2/system/actors/ActorManager.h"

#include <cstring>

#include "engine/app/AchievementReports.h"
#include "engine/app/DeferredCallQueue.h"
#include "engine/core/ServiceCensus.h"
#include "game2/model/Lighting.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/Task.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/pad/PadInput.h"

ActorPorts ActorPortSet = {};
uint8_t ActorManager::globalPlayerState[ManagedPlayer::kSnapshotSize];

namespace {

// The tests are functions rather than stored results, so they see a link as it is at the moment
// they are called.
const CensusEntry g_portCensus[] = {
    {"ActorPorts.maker", [] { return ActorPortSet.maker != nullptr; }},
    {"ActorPorts.actorList", [] { return ActorPortSet.actorList != nullptr; }},
    {"ActorPorts.camera", [] { return ActorPortSet.camera != nullptr; }},
    {"ActorPorts.playerCamera", [] { return ActorPortSet.playerCamera != nullptr; }},
    {"ActorPorts.miniDemo", [] { return ActorPortSet.miniDemo != nullptr; }},
    {"ActorPorts.buttonGuide", [] { return ActorPortSet.buttonGuide != nullptr; }},
    {"ActorPorts.effects", [] { return ActorPortSet.effects != nullptr; }},
    {"ActorPorts.music", [] { return ActorPortSet.music != nullptr; }},
    {"ActorPorts.flow", [] { return ActorPortSet.flow != nullptr; }},
    {"ActorPorts.stageTasks", [] { return ActorPortSet.stageTasks != nullptr; }},
    {"ActorPorts.statusDisplay", [] { return ActorPortSet.statusDisplay != nullptr; }},
    {"ActorPorts.routines", [] { return ActorPortSet.routines != nullptr; }},
    {"ActorPorts.cameraDrive", [] { return ActorPortSet.cameraDrive != nullptr; }},
    {"ActorPorts.stageSmoke", [] { return ActorPortSet.stageSmoke != nullptr; }},
};

// The installed manager, set by Install alone; constructing a manager does not install it.
ActorManager* g_instance = nullptr;
// Owned here: the first constructor makes it and the destructor deletes it.
PadInput* g_padInput = nullptr;

// Stage actors may still be drawn by the render thread for a few frames after a stage is left.
constexpr int32_t kStageActorReleaseFrames = 8;
constexpr int32_t kMassKillAchievement = 1;

void CloseButtonGuide()
{
    if (ActorPortSet.buttonGuide != nullptr)
        ActorPortSet.buttonGuide->CloseButtonGuide();
}

// Scales the colour byte that starts at bit shift and clamps it to 0 to 255. The negated
// comparison also sends a NaN to 0, which must not reach the integer conversion. Byte 0x80 with
// factor 0.5 gives 64; with factor 2 it gives 256, clamped to 255.
uint8_t ScaledByte(uint32_t colour, int shift, float factor)
{
    const float value = float((colour >> shift) & 0xFF) * factor;
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : uint8_t(value);
}

} // namespace

ActorManager::ActorManager()
    : cameraOffset{GcTween(0.0f, 0), GcTween(0.0f, 0), GcTween(0.0f, 0)},
      cameraTweenB{GcTween(0.0f, 0), GcTween(0.0f, 0), GcTween(0.0f, 0)},
      cameraTweenC{GcTween(0.0f, 0), GcTween(0.0f, 0), GcTween(0.0f, 0)}
{
    // Matches no character, so the SelectPlayerCharacter(0, false) in Init does not return early
    // as already selected.
    playerCharacter = -1;
    if (g_padInput == nullptr)
        g_padInput = new PadInput(); // resets itself
    // The game's pad-input object is the one the player's input, clash and rumble code read; one a test
    // put there first stays.
    if (gPadInput == nullptr)
        gPadInput = g_padInput;
    // Init selects a character before it clears this pointer, and that selection reads it, so it
    // has to be null by now.
    player = nullptr;
    Init();
    memset(globalPlayerState, 0, sizeof globalPlayerState);
}

ActorManager::~ActorManager()
{
    // A manager that is not the installed one leaves the globals to the one that is.
    if (g_instance == this)
        Install(nullptr);
    if (gPadInput == g_padInput)
        gPadInput = nullptr;
    delete g_padInput;
    g_padInput = nullptr;
}

ActorManager* ActorManager::Instance()
{
    return g_instance;
}

// Takes no ownership of the manager. Uninstalling puts the time scale back to 1, since no Step
// follows to end a slow motion that was running.
void ActorManager::Install(ActorManager* manager)
{
    g_instance = manager;
    DaRidiziVude::actorManager = manager;
    if (manager == nullptr)
        DaRidiziVude::gameTimeScale = 1.0f;
}

PadInput* ActorManager::GamePadInput()
{
    return g_padInput;
}

// Puts the fields back to their state at the start of a stage. Pointers are only dropped here, not
// freed, so Teardown releases the actors and display tasks before it calls this.
void ActorManager::Init()
{
    SelectPlayerCharacter(0, false);
    setUpState = 0;
    // Replaces the 2 that SelectPlayerCharacter may just have set, as there is no old player to
    // delete at the start.
    stepState = 0;
    playerBuildState = 0;
    player = nullptr;
    for (ManagedActor*& slot : actorSlots)
        slot = nullptr;
    cmnObjCapacity = kCmnObjCount;
    for (CmnObjEntry& entry : cmnObjs)
        entry.Reset();
    registeredCount = totalKills = recentKills = zakoKillCounter = npcDeadCounter = 0;
    sequence = {};
    enemyActionFlag = 0.0f;
    enemyTimeFactor = 1.0f;
    deathSceneFlag = 0;
    viewAngle = 55.0f;
    aspect = 4.0f / 3.0f;
    cameraYaw = cameraPitch = 0.0f;
    followTarget = frozen = scripted = 0;
    // The arrays decay to pointers in this list, so the loop writes to the members and not to
    // copies.
    for (GcTween* triple : {cameraOffset, cameraTweenB, cameraTweenC}) {
        for (int i = 0; i < 3; ++i) {
            triple[i].value = triple[i].target = triple[i].start = 0.0f;
            triple[i].duration = 0;
        }
    }
    cameraMovedByPad = 0;
    cameraTarget = nullptr;
    cameraTargetAux = nullptr;
    cameraResetPending = cameraFlag2 = 0;
    hud = nullptr;
    shutter = smoke = nullptr;
    slowMotionLength = slowMotionLeft = slowMotionKind = slowMotion2Left = spareTimer = 0;
    // A mode cut short by the stage's end has no player left to end it.
    instantFinishTimer = 0;
    flashLength = flashLeft = 0;
    flashColour = 0;
    flashRange = flashIntensity = 0.0f;
    flashPriority = 4;
    savedPlayerPosition = {0.0f, 0.0f, 0.0f};
    savedPlayerYaw = 0.0f;
    duckTimer = 0;
    skipCarryOver = 0;
    flags = 0;
    eventTimeHold = 0;
    hudShown = 0;
    objectDrawDistance = 500.0f;
}

// Has to be called again until it returns true. The player and the list are both asked before
// either answer is looked at, so they unload side by side and not one after the other.
bool ActorManager::Teardown()
{
    const bool playerGone = DeletePlayer();
    const bool listUnloaded = ActorPortSet.actorList == nullptr || ActorPortSet.actorList->UnloadAll();
    if (!playerGone || !listUnloaded)
        return false;
    for (ManagedActor*& slot : actorSlots) {
        delete slot;
        slot = nullptr;
    }
    if (hud != nullptr)
        hud->AsTask()->Kill();
    if (shutter != nullptr)
        shutter->Kill();
    if (smoke != nullptr)
        smoke->Kill();
    hud = nullptr;
    shutter = smoke = nullptr;
    Init();
    return true;
}

// A missing maker leaves its pointer null, and the set-up state moves on to 1 all the same. The
// other methods therefore test these pointers.
void ActorManager::BuildDisplayObjects()
{
    if (StatusDisplayMaker* maker = ActorPortSet.statusDisplay)
        hud = maker->CreateStatusDisplay();
    StageTaskMaker* tasks = ActorPortSet.stageTasks;
    if (tasks != nullptr)
        shutter = tasks->CreateShutter(6, 6);
    if (StageSmokeMaker* smokeMaker = ActorPortSet.stageSmoke)
        smoke = smokeMaker->CreateSmokeCloud(200);
    if (tasks != nullptr)
        tasks->SetMoneyShareCount(50);
    setUpState = 1;
}

// The HUD call does not need a player, so it comes before the check.
void ActorManager::ParkPlayer()
{
    SetAllHudElements(1);
    if (player == nullptr)
        return;
    player->SetDisplayEnable(0);
    player->PutOnGround({0.0f, 0.0f, 0.0f});
    player->SetVisible(false);
}

// Builds the player over several calls and returns true once it is complete. State 0 constructs
// it, and is tried again while the maker is missing or gives null; state 1 waits until
// LoadResources succeeds.
bool ActorManager::CreatePlayer()
{
    switch (playerBuildState) {
    case 0:
        if (ActorPortSet.maker == nullptr)
            return false;
        player = ActorPortSet.maker->MakePlayer(playerCharacter);
        if (player == nullptr)
            return false;
        playerBuildState = 1;
        return false;
    case 1:
        if (!player->LoadResources())
            return false;
        player->OnSpawn();
        // The snapshot is handed over only in the set-up state in which SavePlayerState takes one.
        // skipCarryOver holds for a single build and is used up here.
        if (setUpState == 2) {
            if (skipCarryOver != 0)
                skipCarryOver = 0;
            else
                player->TakeOverState(playerSnapshot);
        }
        playerBuildState = 2;
        return true;
    default:
        return true;
    }
}

// True once there is no player. When Unload refuses, the player is marked as unloading and kept,
// so the caller has to ask again on a later tick.
bool ActorManager::DeletePlayer()
{
    if (player == nullptr)
        return true;
    if (!player->Unload()) {
        player->SetUnloading(1);
        return false;
    }
    delete player;
    player = nullptr;
    return true;
}

// Starts a switch of character and leaves the rest to Step, which deletes the old player and
// builds the new one over the next ticks. Returns false when that character is already selected,
// unless force is set.
bool ActorManager::SelectPlayerCharacter(int32_t character, bool force)
{
    if (character == playerCharacter && !force)
        return false;
    if (player != nullptr) {
        player->SetDisplayEnable(0);
        if (player->BattleByte() == 0 && playerCharacter == 0) {
            player->ResetStance(0);
            player->SetMotionId(-1);
        }
        savedPlayerPosition = player->Position();
        savedPlayerYaw = player->Yaw();
    }
    // Has to happen before Step deletes the old player, because the snapshot is read from that
    // object.
    SavePlayerState();
    playerCharacter = character;
    playerBuildState = 0;
    stepState = 2;
    return true;
}

// While skipCarryOver is set the earlier snapshot stays untouched, and the next build passes over
// it.
void ActorManager::SavePlayerState()
{
    if (setUpState == 2 && player != nullptr && skipCarryOver == 0)
        player->SaveState(playerSnapshot);
}

// The flag is set before the selection so that the old player is not saved on the way. Forcing
// rebuilds character 0 even when it is the current one.
void ActorManager::SetFreshPlayer(bool flag)
{
    skipCarryOver = flag ? 1 : 0;
    if (flag)
        SelectPlayerCharacter(0, true);
}

bool ActorManager::IsPlayerReady()
{
    return player != nullptr && player->IsEquipmentReady();
}

// All seven records must read exactly 10.
bool ActorManager::IsPlayerFullyUpgraded()
{
    if (player == nullptr)
        return false;
    for (int32_t record = 0; record < 7; ++record) {
        if (player->LevelValue(record) != 10)
            return false;
    }
    return true;
}

// Returns true to go on; false comes only from state 4, once the actors are gone.
bool ActorManager::Step()
{
    // Taken before anything moves, so a slow motion started during this tick shows in the scale
    // from the next Step on.
    DaRidiziVude::gameTimeScale = GetGameTimeScale();
    // The delay drops by 1 per Step whatever the tick's frame count. The hit stop itself starts
    // when it reaches 0.
    if (playerBuildState == 2 && player != nullptr && player->IsEquipmentReady() && player->HitStopDelay() != 0)
        player->SetHitStopDelay(player->HitStopDelay() - 1);
    if (g_padInput != nullptr && player != nullptr) {
        // The pad keeps its last reading during the hit stop, but is still updated during the
        // delay before it.
        const bool inHitStop = player->HitStopDelay() == 0 && player->HitStopCounter() != 0;
        if (!inHitStop)
            g_padInput->Update();
    }
    if (duckTimer > 0) {
        // A frame takes 100 units, so a length of 3000 lasts 30 frames.
        duckTimer = int32_t(float(duckTimer) - 100.0f * GameFrame.framesAsFloat);
        if (duckTimer <= 0) {
            duckTimer = 0;
            if (ActorPortSet.music != nullptr)
                ActorPortSet.music->RestoreMusic(100);
        }
    }

    switch (stepState) {
    case 0:
        stepState = 1;
        hudShown = 1;
        [[fallthrough]];
    case 1:
        RunningStep();
        return true;
    case 2:
        if (DeletePlayer())
            stepState = 3;
        return true;
    case 3:
        // CreatePlayer goes on returning true once the player is built, so this state can wait
        // here for the equipment. The order of the two tests matters: player is valid only after
        // the first one holds.
        if (CreatePlayer() && !player->StepEquipmentLoad()) {
            player->OnStageStart();
            stepState = 1;
        }
        return true;
    case 4:
        // Inverted, so the caller sees false when the unloading is finished. The state stays 4 and
        // it is tried again on the next Step until then.
        return !DestroyAllActors();
    default:
        return true;
    }
}

// One tick of play. A pause or a hit stop ends it early. Bit 0 of flags holds the camera, the
// object table and the timers still, while the actor pass goes on.
void ActorManager::RunningStep()
{
    // The main task steps the manager only once the player is built.
    if (player == nullptr)
        return;
    UpdateHudVisibility();
    if (player->PauseByte() != 0)
        return;
    // Only the hit stop's own counter and the shake timer advance here; actors and slow motion
    // stand still. The counter is in frames and the shake timer in hundredths: a tick of 2 frames
    // takes a counter of 5 to 3 and 200 off the shake timer.
    if (player->HitStopDelay() == 0 && player->HitStopCounter() > 0) {
        const int32_t left = player->HitStopCounter() - GameFrame.frames;
        player->SetHitStopCounter(left > 0 ? left : 0);
        if (player->ShakeTimer() > 0)
            player->SetShakeTimer(player->ShakeTimer() - 100 * GameFrame.frames);
        return;
    }
    // In mode 5 and on the bike this update waits until after the actor pass, when the player has
    // moved.
    if ((flags & 1) == 0 && player->Mode() != 5 && !player->RidesBike())
        UpdatePlayerCamera();
    cameraMovedByPad = 0;
    const bool miniDemo = MiniDemoRuns(nullptr);
    if (!miniDemo)
        RunActorPass();
    if ((flags & 1) == 0) {
        if (player->Mode() == 5 || player->RidesBike())
            UpdatePlayerCamera();
        if ((flags & 1) == 0 && player->Mode() != 6) {
            if (ActorPortSet.camera != nullptr)
                ActorPortSet.camera->Update();
            UpdateCmnObjs();
            UpdateTimers();
        }
    }
    // With a mini demo running the pass comes after the camera, object and timer updates instead
    // of before them; it still runs once per tick.
    if (miniDemo)
        RunActorPass();
}

// State 10 counts as not running. It is also the starting value, so a Status that leaves the state
// unwritten gives false. displayBlock may be null, and gets 0 when nothing runs.
bool ActorManager::MiniDemoRuns(uint8_t* displayBlock)
{
    int32_t state = 10;
    uint8_t block = 0;
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    const bool running = demo != nullptr && demo->Status(&state, &block) && state != 10;
    if (displayBlock != nullptr)
        *displayBlock = running ? block : 0;
    return running;
}

Model* MiniDemoLink::GetCurrentModel()
{
    return ActorPortSet.miniDemo != nullptr ? ActorPortSet.miniDemo->CurrentModel() : nullptr;
}

float MiniDemoLink::GetCurrentValue()
{
    return ActorPortSet.miniDemo != nullptr ? ActorPortSet.miniDemo->CurrentValue() : 0.0f;
}

// Without the mini demo link the value is dropped, and GetCurrentValue reads 0.
void MiniDemoLink::SetCurrentValue(float value)
{
    if (ActorPortSet.miniDemo != nullptr)
        ActorPortSet.miniDemo->WriteCurrentValue(value);
}

void ActorManager::RunActorPass()
{
    if (ActorPortSet.actorList != nullptr)
        ActorPortSet.actorList->UpdateAll();
}

// Gives the lowest free slot, or -1 when all are taken, which CreateActor turns away.
int32_t ActorManager::FindFreeActorSlot() const
{
    for (int32_t slot = 0; slot < kActorSlots; ++slot) {
        if (actorSlots[slot] == nullptr)
            return slot;
    }
    return -1;
}

// The table entries are reset on the first call, but the actors stay until the list has agreed to
// unload, so false means call again.
bool ActorManager::DestroyAllActors()
{
    for (CmnObjEntry& entry : cmnObjs)
        entry.Reset();
    if (ActorPortSet.actorList != nullptr && !ActorPortSet.actorList->UnloadAll())
        return false;
    DeferredCallQueue* queue = DeferredCallQueue::Instance();
    for (ManagedActor*& slot : actorSlots) {
        if (slot == nullptr)
            continue;
        ObjectBase* object = slot;
        // The slot is emptied at once and can be filled again while the queue still holds the old
        // object.
        if (queue != nullptr)
            queue->Schedule(object, kStageActorReleaseFrames, DeferredCallQueue::Bind(VirtualDeleter));
        else
            delete object; // no render thread to wait for
        slot = nullptr;
    }
    registeredCount = 0;
    return true;
}

// Takes the index of a table entry, not of a slot, and removes the first actor that carries it.
// The entry is reset even when it has no actor, so true can also mean that only an entry was
// cleared.
bool ActorManager::DeleteActorById(int32_t entryIndex)
{
    bool found = false;
    for (ManagedActor*& slot : actorSlots) {
        if (slot == nullptr || slot->CmnObjIndex() != entryIndex)
            continue;
        slot->SetRemovalMark(true);
        slot->Unload();
        delete slot;
        slot = nullptr;
        found = true;
        break;
    }
    const bool inTable = entryIndex >= 0 && entryIndex < cmnObjCapacity;
    if (inTable)
        cmnObjs[entryIndex].Reset();
    return found || inTable;
}

void ActorManager::SetAllActorsVisible(bool visible)
{
    if (ActorPortSet.actorList != nullptr) {
        // The lambda captures nothing, because ForEach takes a plain function pointer; visible
        // travels through the context pointer instead.
        ActorPortSet.actorList->ForEach(
            [](ManagedActor* actor, void* context) { actor->SetVisible(*static_cast<bool*>(context)); }, &visible);
    }
    if (ActorPortSet.effects != nullptr)
        ActorPortSet.effects->SetDropsVisible(visible ? 1 : 0);
}

// Looks at the table and not at the slots, so an enemy counts before its actor has been created.
bool ActorManager::AreEnemiesRegistered() const
{
    for (const CmnObjEntry& entry : cmnObjs) {
        if (IsGruntOrBossKind(entry.kind))
            return true;
    }
    return false;
}

bool ActorManager::IsBikeStage()
{
    if (DaRidiziVude::stageManager == nullptr)
        return false;
    const int32_t stage = DaRidiziVude::stageManager->StageId();
    return stage == 41 || stage == 46 || stage == 72;
}

// The first matching rule wins. With both slow motions running the second one decides: 0.02, even
// if the first is of kind 1 and would give 0.1.
float ActorManager::GetGameTimeScale() const
{
    if (player != nullptr && player->SlowByte() == 1)
        return 0.03f;
    if (player != nullptr && player->Mode() == 13)
        return 0.3f;
    if (slowMotion2Left > 0)
        return 0.02f;
    // A kind other than 0 and 1 gives 1.0 and, while it lasts, keeps the motion rules below from
    // applying.
    if (slowMotionLeft > 0)
        return slowMotionKind == 0 ? 0.02f : slowMotionKind == 1 ? 0.1f : 1.0f;
    if (player == nullptr)
        return 1.0f;
    // An exact comparison, met by a speed set to this very value and not by one computed close to
    // it.
    if (player->IsThrowMotion() && player->MotionSpeed() == 0.025f)
        return 0.025f;
    if (player->IsFinishAttackMotion()) {
        if (player->MotionSpeed() == 0.02f)
            return 0.02f;
        // Holds for the first part of the finisher: with a timing value of 0.5 it ends at motion
        // frame 100.
        if (player->FinisherByte() != 0 && player->SecondFinisherByte() == 0 &&
            player->ModelMotionFrame() < 200.0f * player->MotionTimingValue())
            return 0.17f;
    }
    return 1.0f;
}

// The length is in hundredths of a frame and counted down by Step, which then restores the music.
// A length of 0 or less starts no countdown.
void ActorManager::DuckMusic(float volume, int32_t length)
{
    if (ActorPortSet.music != nullptr)
        ActorPortSet.music->DuckMusic(volume);
    duckTimer = length;
}

// Replaces a slow motion that is still running instead of adding to it. The length is in
// hundredths of a frame.
void ActorManager::SetSlowMotion(int32_t length, int32_t kind)
{
    slowMotionLength = slowMotionLeft = length;
    slowMotionKind = kind;
}

void ActorManager::SetSlowMotion2(int32_t length)
{
    slowMotion2Left = length;
}

void ActorManager::ClearSlowMotion()
{
    slowMotionLength = slowMotionLeft = 0;
    CloseButtonGuide();
}

void ActorManager::ClearSlowMotion2()
{
    slowMotion2Left = 0;
    CloseButtonGuide();
}

// Counts the tick's frames without applying the time scale, so a slow motion of 3000 ends after 30
// frames however strong it is. Pauses and hit stops hold these timers, as RunningStep returns
// before it gets here.
void ActorManager::UpdateTimers()
{
    const int32_t elapsed = 100 * GameFrame.frames;
    if (slowMotionLeft > 0) {
        slowMotionLeft -= elapsed;
        // A tick of several frames can overshoot: 100 left minus 200 is -100, which is set to 0.
        if (slowMotionLeft <= 0) {
            slowMotionLength = slowMotionLeft = 0;
            CloseButtonGuide();
        }
    }
    if (slowMotion2Left > 0) {
        slowMotion2Left -= elapsed;
        if (slowMotion2Left <= 0) {
            slowMotion2Left = 0;
            CloseButtonGuide();
        }
    }
    spareTimer = spareTimer > elapsed ? spareTimer - elapsed : 0;

    if (flashLeft > 0) {
        // m falls from 1 to 0 over the flash. The colour fades with it while the range moves
        // towards 6: a range of 2 at half time gives (6 - 2) * 0.5 + 2 = 4.
        const float m = flashLength > 0 ? float(flashLeft) / float(flashLength) : 0.0f;
        const float factor = flashIntensity * m;
        const uint32_t rgba = uint32_t(ScaledByte(flashColour, 24, factor)) << 24 |
                              uint32_t(ScaledByte(flashColour, 16, factor)) << 16 |
                              uint32_t(ScaledByte(flashColour, 8, factor)) << 8 | 0xFF;
        Lighting::SetPointLightColor(rgba, (6.0f - flashRange) * (1.0f - m) + flashRange);
        flashLeft = flashLeft > elapsed ? flashLeft - elapsed : 0;
    }
    // Switches the light off in the same tick in which the flash runs out. A point light enabled
    // by other code is switched off here too when no flash is running.
    if (flashLeft == 0 && Lighting::GetState().point.enabled != 0)
        Lighting::SetPointLightEnabled(false);

    HideActorsNearCamera();
}

// Clears flag 4 of actors closer than 7 units to the camera (49 is the squared distance) and sets
// it again once they are farther away. Without a camera, or in camera mode 2, nothing counts as
// near, so cleared flags come back. Kind 1 and common objects are left alone.
void ActorManager::HideActorsNearCamera()
{
    if (ActorPortSet.actorList == nullptr)
        return;
    ActorPortSet.actorList->ForEach(
        [](ManagedActor* actor, void*) {
            const int32_t kind = actor->Kind();
            if (kind == 1 || kind == kKindCommonObject)
                return;
            bool near = false;
            GameCameraLink* camera = ActorPortSet.camera;
            if (camera != nullptr && camera->Mode() != 2) {
                const Vec3 from = actor->PrevPosition();
                const Vec3 eye = camera->Position();
                const float dx = from.x - eye.x, dy = from.y - eye.y, dz = from.z - eye.z;
                near = dx * dx + dy * dy + dz * dz < 49.0f;
            }
            if (near && actor->GetFlag4())
                actor->SetFlag4(false);
            else if (!near && !actor->GetFlag4())
                actor->SetFlag4(true);
        },
        nullptr);
}

// A lower number is the stronger priority. While a flash of priority 2 runs, one of 3 is ignored,
// but one of 2 or 1 replaces it.
void ActorManager::StartLightFlash(float range, const Vec3& position, uint32_t colour, int32_t length,
                                   float intensity, int32_t priority)
{
    if (flashLeft > 0 && priority > flashPriority)
        return;
    Lighting::GetState().point.position = position;
    Lighting::SetPointLightEnabled(true);
    Lighting::SetPointLightColor(colour, range);
    flashLength = flashLeft = length;
    flashColour = colour;
    flashRange = range;
    flashIntensity = intensity;
    flashPriority = priority;
}

void ActorManager::AddMassKillStat()
{
    ++totalKills;
    ++recentKills;
    // The statistic is stored capped; steps of 75 report progress and the cap unlocks the achievement.
    ReportAchievementStat(kMassKillAchievement, totalKills);
}

// Leaves totalKills as it is, since the achievement counts on that total.
void ActorManager::ResetKillCounters()
{
    recentKills = 0;
    if (player != nullptr)
        player->ResetKillFields();
}

void ActorManager::StopPlayerBladeHum(uint8_t mute)
{
    if (player != nullptr)
        player->StopBladeHum(mute);
}

bool ActorManager::PlayerPosition(Vec3* position)
{
    if (player == nullptr)
        return false;
    *position = player->Position();
    return true;
}

bool ActorManager::PlayerBodyMatrix(Mtx34* matrix)
{
    return player != nullptr && player->BodyMatrix(matrix);
}

// Without a player the result is the zero vector, which has no direction to normalise.
Vec3 ActorManager::PlayerFollowDirection()
{
    return player != nullptr ? player->FollowDirection() : Vec3{0.0f, 0.0f, 0.0f};
}

void ActorManager::RunCues()
{
    if (ActorPortSet.actorList != nullptr)
        ActorPortSet.actorList->RunCues();
}
