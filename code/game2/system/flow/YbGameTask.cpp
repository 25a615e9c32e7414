/*
 * Sets up the MAIN task, then gives its updates to the game flow and its draws to a movie, the
 * play scene or the save menu. The set-up steps run from Update until the player is ready, after
 * which the mode changes to play and the flow port runs the steps. Draw chooses the picture from
 * the same mode and step, so a changed step number affects both. Outside systems are reached
 * through the ports in MainPortSet, each tested for null before use. OnKill gives back the records
 * and clears the global task pointer.
 */
#include "game2/system/flow/YbGameTask.h"

#include <cstdlib>
#include <cstring>

#include "console/gx/GxCopy.h"
#include "console/os/OsReport.h"
#include "engine/core/ServiceCensus.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveFile.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/GameFlowPort.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/PlayDrawPort.h"
#include "game2/system/flow/SideMissionTimerPort.h"
#include "game2/system/main/GameInit.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"

MainPorts MainPortSet;

namespace {

// Each test reads its port when it is called, not when the table is built, so a port installed
// later is still seen.
const CensusEntry g_portCensus[] = {
    {"MainPorts.actors", [] { return MainPortSet.actors != nullptr; }},
    {"MainPorts.player", [] { return MainPortSet.player != nullptr; }},
    {"MainPorts.stage", [] { return MainPortSet.stage != nullptr; }},
    {"MainPorts.hud", [] { return MainPortSet.hud != nullptr; }},
    {"MainPorts.screens", [] { return MainPortSet.screens != nullptr; }},
    {"MainPorts.script", [] { return MainPortSet.script != nullptr; }},
    {"MainPorts.movie", [] { return MainPortSet.movie != nullptr; }},
    {"MainPorts.draw", [] { return MainPortSet.draw != nullptr; }},
    {"MainPorts.sideTimer", [] { return MainPortSet.sideTimer != nullptr; }},
    {"MainPorts.flow", [] { return MainPortSet.flow != nullptr; }},
    {"MainPorts.saveMenu", [] { return MainPortSet.saveMenu != nullptr; }},
    {"MainPorts.frontScreens", [] { return MainPortSet.frontScreens != nullptr; }},
    {"MainPorts.cutscene", [] { return MainPortSet.cutscene != nullptr; }},
    {"MainPorts.soundGroups", [] { return MainPortSet.soundGroups != nullptr; }},
    {"MainPorts.subtitles", [] { return MainPortSet.subtitles != nullptr; }},
    {"MainPorts.savePoint", [] { return MainPortSet.savePoint != nullptr; }},
};

} // namespace

// Null before CreateYbGameTask and again after the task's kill, so readers have to test it.
YbGameTask* MainTask::current = nullptr;
// SetUp empties this buffer and the next three by zeroing the first byte; older text may remain
// behind the terminator.
char MainTask::currentEventList[64];
char MainTask::mainMissionEventList[64];
char MainTask::movieRequest[32];
char MainTask::movieSubtitleRequest[32];
int32_t MainTask::optionVolume1 = 0;
int32_t MainTask::optionVolume2 = 0;
uint8_t MainTask::displayOption = 0;
uint8_t MainTask::optionByteA = 0;
uint8_t MainTask::optionByteB = 0;
int32_t MainTask::sideMissionScriptId = 0;
int32_t MainTask::updateCount = 0;
uint8_t MainTask::secondPlay = 0;
uint8_t MainTask::rankUpFlag = 0;
uint8_t MainTask::bloomOverride = 0;
uint8_t MainTask::firstSetUpDone = 0;

namespace {

constexpr int32_t kSideTimerFinished = 6;
constexpr size_t kRecordAlignment = 16;
// The save menu's mode in which the save-point animation hides it while the player's model is in that
// part of the animation.
constexpr int32_t kSaveMenuAnimatedMode = 5;
constexpr float kSavePointHideEnd = 1.5f;

// The steps whose draw is the play scene.
bool IsPlayDrawStep(int32_t step)
{
    switch (step) {
    case 36: case 48: case 49: case 50: case 56: case 57: case 61: case 70: case 71: case 74: case 75:
    case 79: case 80: case 81: case 82: case 86: case 87: case 88: case 92: case 93: case 94:
        return true;
    default:
        return false;
    }
}

// The save menu draws in this frame's draw pass when one exists.
void QueueSaveMenuDraw()
{
    FlowSaveMenuPort* menu = MainPortSet.saveMenu;
    if (menu != nullptr && menu->Exists())
        menu->QueueDraw();
}

// The record type is plain bytes, so a zero-filled block is a record.
GameProgressRecord* TakeRecord()
{
    return reinterpret_cast<GameProgressRecord*>(TakeGameBlock(kRecordAlignment, GameProgressRecord::kSize));
}

} // namespace

YbGameTask::YbGameTask() : Task(kTaskClassMain) {}

// The newest task takes over the global at once. An earlier task is not killed by this, which is
// why OnKill compares the pointer before clearing it.
Task* CreateYbGameTask()
{
    YbGameTask* task = new YbGameTask();
    MainTask::current = task;
    return task;
}

// The step restarts at 0 only when the mode really changes: in play mode at step 36, setting play
// again leaves 36. To set both, set the mode first, or the change wipes the new step.
void YbGameTask::SetMode(int32_t newMode)
{
    if (newMode != mode)
        step = 0;
    mode = newMode;
}

// The old step is returned so that the caller can go back to it.
int32_t YbGameTask::SetStep(int32_t newStep)
{
    const int32_t old = step;
    step = newStep;
    return old;
}

void YbGameTask::SetClearColour(bool white)
{
    constexpr uint32_t kFarDepth = 0x00FFFFFF;
    // Both colours have 0xFF in the low byte and differ in the upper three. The depth is cleared
    // to the largest 24-bit value.
    GxSetCopyClear(white ? 0xFFFFFFFFu : 0x000000FFu, kFarDepth);
    if (MainStagePort* stage = MainPortSet.stage)
        stage->ClearDisplayFlags();
    MainTask::bloomOverride = 0;
    if (MainPlayerPort* player = MainPortSet.player; player != nullptr && player->Exists()) {
        const uint32_t flags = player->AccessoryFlags();
        // Bit 0x10 is taken away only while 0x08 is set with it: 0x19 becomes 0x09, but 0x11 stays
        // as it is.
        if ((flags & 0x18) == 0x18)
            player->SetAccessoryFlags(flags & ~0x10u);
    }
}

// Freeing null does nothing, so this also serves a set-up that got just some of its blocks.
// Clearing the pointers keeps OnKill from freeing them a second time after a failed set-up.
void YbGameTask::FreeRecords()
{
    std::free(saveHeader);
    std::free(progress);
    std::free(backupProgress);
    saveHeader = nullptr;
    progress = backupProgress = nullptr;
}

bool YbGameTask::SetUp()
{
    MainTask::currentEventList[0] = 0;
    MainTask::mainMissionEventList[0] = 0;
    MainTask::movieRequest[0] = 0;
    MainTask::movieSubtitleRequest[0] = 0;
    for (int64_t& counter : GameSystem.playTime)
        counter = 0;

    // The records are taken before anything else changes, so a failed allocation leaves the set-up to be
    // tried again on the next update rather than a task that reads through null records.
    saveHeader = TakeGameBlock(kRecordAlignment, kSaveHeaderSize);
    progress = TakeRecord();
    backupProgress = TakeRecord();
    // One missing block gives back the others, so the retry on the next update does not leak them.
    if (saveHeader == nullptr || progress == nullptr || backupProgress == nullptr) {
        OsLogFormat("YbGameTask::SetUp: out of memory for the progress records");
        FreeRecords();
        return false;
    }
    InitSaveHeader(saveHeader);
    progress->SetWord(GameProgressRecord::kState, 0);
    progress->SetWord(GameProgressRecord::kRank, 52);
    // The play time spans two adjacent words, and both have to be cleared.
    progress->SetWord(GameProgressRecord::kPlayTime, 0);
    progress->SetWord(GameProgressRecord::kPlayTime + 4, 0);
    progress->bytes[GameProgressRecord::kMissionZeroMark] = 0;

    StopPlayerBladeHum();
    if (BlackPlane* plane = GameBlackPlane()) {
        // Duration 0 brings the plane up at once instead of over time.
        plane->Start(1, 0);
    }

    mode = kModeSetUp;
    step = kSetUpFirst;
    MainScriptPort* script = MainPortSet.script;
    if (script != nullptr) {
        script->CreateTasks();
        // The setting is read from the new record, so this has to come after the allocation.
        script->SetSubtitles(progress->Word(GameProgressRecord::kSubtitles) != 0);
    }

    ResetProgress(false);

    entryKind = kEntryNew;
    file = nullptr;
    sideMissionTask = nullptr;
    deathMatchOutcome = 3;
    mission12Events = 12;
    newGameLevel = 1;
    currentSideMission = -1;
    // No transition kind is remembered yet, so the first covering will store its own.
    currentTransitionKind = -1;
    soundGroup = -1;
    pendingCutscene = -1;
    eventDemoId = -1;
    eventStageStart = -1;
    eventStageArg = -1;
    secondCutscene = -1;
    transitionsEnabled = 1;
    transitionPhase = 0;
    // Until this is cleared, coverings use the black plane whichever kind is asked for, apart from
    // the kinds that cover with nothing.
    plainBlackTransitions = 1;
    returnToTitleRequest = 0;
    cutsceneRequest = 0;
    rankUpRequest = 0;
    shootingRequest = 0;
    eventDemoRequest = 0;
    staffRollRequest = 0;
    lastSaveRequest = 0;
    deathMatchEndRequest = 0;
    lastSaveStep = 5;
    actorCueHold = 0;

    if (MainActorsPort* actors = MainPortSet.actors)
        actors->Create();
    if (MainStagePort* stage = MainPortSet.stage)
        stage->CreateAndReset();
    if (MainActorsPort* actors = MainPortSet.actors)
        actors->CreateAttackCoordinator();
    MainTask::firstSetUpDone = 1;
    return true;
}

void YbGameTask::Update()
{
    ++MainTask::updateCount;
    switch (mode) {
    case kModeSetUp:
        UpdateSetUp();
        break;
    case kModeBoot:
    case kModeFrontEnd:
    case kModePlay:
        if (GameFlowPort* flow = MainPortSet.flow)
            flow->RunStep(*this);
        break;
    default:
        break;
    }
    const BlackPlane* plane = GameBlackPlane();
    // A finished timer is kept until the black plane is at rest or missing, so it does not vanish
    // in the middle of a fade. The pointer is dropped together with the kill request, because the
    // next update must not ask the state of a task that may be gone.
    if (sideMissionTask != nullptr && MainPortSet.sideTimer != nullptr &&
        MainPortSet.sideTimer->State(sideMissionTask) == kSideTimerFinished && (plane == nullptr || plane->IsDone())) {
        sideMissionTask->killRequest = 1;
        sideMissionTask = nullptr;
    }
}

// Runs one step per update. The first repeats until the records are allocated, the second until
// the player has been made and parked, the third until the player is ready.
void YbGameTask::UpdateSetUp()
{
    MainStagePort* stage = MainPortSet.stage;
    switch (step) {
    case kSetUpFirst:
        if (SetUp())
            step = kSetUpBuild;
        break;
    case kSetUpBuild:
        BuildHudAndPlayer();
        if (stage != nullptr)
            stage->Update();
        break;
    case kSetUpWaitPlayer:
        // The actors are stepped before the readiness test, so a player that becomes ready in this
        // step is seen in the same update.
        if (MainPortSet.actors != nullptr)
            MainPortSet.actors->Step();
        if (MainPortSet.player != nullptr && MainPortSet.player->IsReady())
            step = kSetUpDone;
        if (stage != nullptr)
            stage->Update();
        break;
    case kSetUpDone:
        // Update has already chosen its case for this call, so the flow runs its first step at the
        // next update.
        step = 0;
        mode = kModePlay;
        break;
    default:
        break;
    }
}

// Does one part per call, with the progress kept in the actors port. State 1 repeats until the
// player can be made; state 2 parks the player and moves the step on. The build step therefore
// takes at least three updates, and it does not advance without an actors port.
void YbGameTask::BuildHudAndPlayer()
{
    MainActorsPort* actors = MainPortSet.actors;
    if (actors == nullptr)
        return;
    switch (actors->SetupState()) {
    case 0:
        actors->CreateHudAndEffects();
        actors->SetSetupState(1);
        break;
    case 1:
        if (actors->CreatePlayer())
            actors->SetSetupState(2);
        break;
    case 2:
        actors->ParkPlayer();
        step = kSetUpWaitPlayer;
        break;
    default:
        break;
    }
}

void YbGameTask::Draw()
{
    if (mode != kModeBoot && mode != kModeFrontEnd && mode != kModePlay)
        return;
    // A movie covers its frames and the frame after it stops, so the scene never shows for one frame
    // between the movie's last picture and whatever the flow shows next.
    bool covered = false;
    if (MainMoviePort* movie = MainPortSet.movie; movie != nullptr && movie->IsPlaying()) {
        movie->Draw();
        covered = true;
        movieDrawnLastTick_ = 1;
    } else if (movieDrawnLastTick_ != 0) {
        // Uses up the mark for exactly one more covered frame. With a movie playing in draws 1 and
        // 2, draw 3 is still covered and draw 4 shows the scene.
        covered = true;
        movieDrawnLastTick_ = 0;
    }
    // Draws in other modes return before this line and leave the last value standing.
    movieCovering = covered ? 1 : 0;
    if (covered)
        return;

    PlayDrawPort* draw = MainPortSet.draw;
    switch (step) {
    case 3:
    case 26:
    case 29:
    case 67:
        QueueSaveMenuDraw();
        break;
    case 13:
        // Unlike DrawPlay, this step has a single shadow pass for both model lists, a fixed list
        // order and no script drawing.
        if (draw != nullptr) {
            draw->DrawStageAreas();
            draw->DrawGameUtilities();
            draw->DrawStage();
            draw->ShadowPass();
            draw->DrawModelList(1);
            draw->DrawModelList(2);
        }
        break;
    default:
        // A step that is neither a case above nor in the list draws nothing.
        if (IsPlayDrawStep(step))
            DrawPlay();
        break;
    }
}

void YbGameTask::DrawPlay()
{
    if (PlayDrawPort* draw = MainPortSet.draw) {
        // A running cutscene leaves out the stage areas, while the stage itself is still drawn.
        if (!draw->CutsceneRunning())
            draw->DrawStageAreas();
        draw->DrawStage();
        draw->DrawScriptObjects();
        draw->DrawScript();
        // The order decides which model list is drawn first, and each list gets its own shadow
        // pass just before it. Values other than 0 and 1 draw neither list.
        switch (draw->DrawOrder()) {
        case 0:
            draw->ShadowPass();
            draw->DrawModelList(1);
            draw->ShadowPass();
            draw->DrawModelList(2);
            break;
        case 1:
            draw->ShadowPass();
            draw->DrawModelList(2);
            draw->ShadowPass();
            draw->DrawModelList(1);
            break;
        default:
            break;
        }
        draw->DrawGameUtilities();
        draw->DrawStageLate();
    }
    // The menu comes after the scene and does not depend on the draw port.
    if (MainPortSet.saveMenu == nullptr || !MainPortSet.saveMenu->Exists())
        return;
    if (SaveMode.load() == kSaveMenuAnimatedMode && MainPortSet.player != nullptr) {
        const float frame = MainPortSet.player->SavePointFrame();
        // Both ends are exclusive: frame 1.0 hides the menu, while 0 and 1.5 show it.
        if (frame > 0.0f && frame < kSavePointHideEnd)
            return;
    }
    QueueSaveMenuDraw();
}

void YbGameTask::OnKill()
{
    if (MainMoviePort* movie = MainPortSet.movie)
        movie->Stop();
    MainTask::currentEventList[0] = 0;
    // Runs before FreeRecords, so the task it is given still holds its records.
    ReleaseFlowResources(*this);
    if (MainScriptPort* script = MainPortSet.script)
        script->KillTasks();
    FreeRecords();
    if (MainActorsPort* actors = MainPortSet.actors)
        actors->Destroy();
    // The task is freed at the next flush: nothing may reach it through the global after its kill.
    if (MainTask::current == this)
        MainTask::current = nullptr;
}

BlackPlane* GameBlackPlane()
{
    // The cast is unchecked, so the stored task has to be a BlackPlane or null. Null passes
    // through, which is why callers test the result.
    return static_cast<BlackPlane*>(GameSystem.blackPlaneTask);
}

void StopPlayerBladeHum()
{
    // Does nothing before the actor manager exists, so SetUp can call it ahead of creating the
    // actors.
    if (DaRidiziVude::actorManager != nullptr)
        DaRidiziVude::actorManager->StopPlayerBladeHum(0);
}

// A missing player is not free. States 0, 2, 3 and 4 qualify, and even then a busy or bound motion
// makes the answer false.
bool IsPlayerFree()
{
    MainPlayerPort* player = MainPortSet.player;
    if (player == nullptr || !player->Exists())
        return false;
    const int32_t state = player->State();
    if (state != 0 && state != 2 && state != 3 && state != 4)
        return false;
    return !player->IsMotionBusy() && !player->IsBoundMotion();
}
