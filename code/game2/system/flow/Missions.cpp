/*
 * Selects main missions by event-list name, takes side missions from acceptance to appearance, and
 * answers the script's questions about their results. A side mission's record entry holds its
 * flags and a countdown; the appearance pass runs the countdown down, then starts the mission's
 * function in the hub stage's script. A load request just stores a list name and moves the flow
 * step. The free functions reach shared state through MainTask::current and tolerate its absence,
 * while the YbGameTask methods use their progress record unchecked.
 */
#include "game2/system/flow/Missions.h"

#include <cstdio>
#include <cstring>

#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/SideMissionTimerPort.h"
#include "game2/system/flow/YbGameTask.h"

namespace {

using Record = GameProgressRecord;

constexpr int32_t kMissionRank[kMainMissionCount] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 23, 24, 25, 25, 50, 51, 52};
constexpr int32_t kStageFullyLoaded = 17;
constexpr int32_t kSideCountdownStep = 100;
constexpr int32_t kSideMissionFlowStep = 86;
constexpr int32_t kTimerStartClearedBit = 873;
constexpr char kHubStage[] = "STG000";

Record* CurrentRecord()
{
    return MainTask::current != nullptr ? MainTask::current->progress : nullptr;
}

void SideMissionEventListName(int32_t n, char* name)
{
    snprintf(name, 64, "EVENT/SM%02d.RSL", n);
}

} // namespace

void MainMissionEventListName(int32_t mission, char* name)
{
    snprintf(name, 64, "EVENT/M%02d.RSL", mission);
}

void YbGameTask::LoadMissionEvent(int32_t mission, bool checkRange)
{
    // With checkRange off an out-of-range mission still goes through: -1 is stored as 255 and the
    // rank keeps its former value.
    if (checkRange && (mission < 0 || mission >= kMainMissionCount))
        return;
    MainMissionEventListName(mission, MainTask::mainMissionEventList);
    progress->SetWord(Record::kMainMission, mission & 0xFF);
    if (mission >= 0 && mission < kMainMissionCount)
        progress->SetWord(Record::kRank, kMissionRank[mission]);
    if (mission == 0)
        MarkCompleted(1);
}

// Rebuilds each candidate name and compares it with the stored one, so the answer follows
// mainMissionEventList and not the record's kMainMission word.
int32_t GetMainMissionIndex()
{
    char name[64];
    for (int32_t i = 0; i < kMainMissionCount; ++i) {
        MainMissionEventListName(i, name);
        if (std::strcmp(name, MainTask::mainMissionEventList) == 0)
            return i;
    }
    return -1;
}

// For an accepted mission a positive countdown loses 100 per call, a negative one keeps the
// mission dormant, and at 0 the appearance is tried. A pop time of 2 seconds gives 12000, which
// reaches 0 on the 120th call; the 121st is the first to try.
void YbGameTask::CheckSideMissionAppear()
{
    MainStagePort* stage = MainPortSet.stage;
    MainScriptPort* script = MainPortSet.script;
    // Entry 0 is never offered.
    for (int32_t n = 1; n < Record::kSideMissionCount; ++n) {
        const uint32_t entry = Record::SideEntry(n);
        if ((progress->bytes[entry + Record::kSideFlags] & Record::kSideAccepted) == 0)
            continue;
        const int32_t countdown = progress->Word(entry + Record::kSideCountdown);
        if (countdown > 0) {
            progress->SetWord(entry + Record::kSideCountdown, countdown - kSideCountdownStep);
            continue;
        }
        if (countdown < 0)
            continue;
        if (stage == nullptr || stage->LoadProgress() != kStageFullyLoaded ||
            std::strcmp(stage->StageName(), kHubStage) != 0) {
            // Notes that the mission was due away from the loaded hub, so the function later gets
            // 1 as its argument. This also overwrites an earlier thread handle, which lets the
            // appearance start again on return.
            sideMissionAppearState[n] = 1;
            continue;
        }
        if (script != nullptr && MainTask::sideMissionScriptId != 0) {
            const int32_t state = script->InstanceState(MainTask::sideMissionScriptId);
            if (state == 3 || state == 4)
                continue;
        }
        // 0 and 1 still allow a start; another value is taken as the handle of a started thread
        // and blocks a second one. A failed start stores 0, so the next call tries again.
        const int32_t appear = sideMissionAppearState[n];
        if (appear != 0 && appear != 1)
            continue;
        char function[32];
        snprintf(function, sizeof function, "ApperSM%d", n);
        sideMissionAppearState[n] = script != nullptr ? script->StartFunction(stage->ScriptId(), function, appear) : 0;
    }
}

bool LoadSubMissionRequest(int32_t n)
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr || (main->mode != YbGameTask::kModePlay && main->step != 48) || n == -1)
        return false;
    MainScriptPort* script = MainPortSet.script;
    if (script == nullptr || script->MissionScriptId() == 0)
        return false;
    SideMissionEventListName(n, MainTask::currentEventList);
    main->step = kSideMissionFlowStep;
    return true;
}

void SetSideMissionAccepted(int32_t n, bool on)
{
    Record* r = CurrentRecord();
    if (r == nullptr || !Record::IsSideIndex(n))
        return;
    uint8_t& flags = r->bytes[Record::SideEntry(n) + Record::kSideFlags];
    constexpr uint8_t kBoth = Record::kSideAccepted | Record::kSideAcceptedKept;
    flags = on ? uint8_t(flags | kBoth) : uint8_t(flags & ~kBoth);
}

bool IsSideMissionAccepted(int32_t n)
{
    const Record* r = CurrentRecord();
    if (r == nullptr || !Record::IsSideIndex(n))
        return false;
    return (r->bytes[Record::SideEntry(n) + Record::kSideFlags] & Record::kSideAccepted) != 0;
}

void SetSideMissionPopTime(int32_t n, int32_t seconds)
{
    Record* r = CurrentRecord();
    if (r == nullptr || !Record::IsSideIndex(n))
        return;
    // Multiplied in 64 bits because 357914 seconds already gives 2147484000, just past the int32
    // limit; 357913 still fits.
    const int64_t units = int64_t(seconds) * 6000;
    const int64_t held = units > INT32_MAX ? INT32_MAX : units < INT32_MIN ? INT32_MIN : units;
    r->SetWord(Record::SideEntry(n) + Record::kSideCountdown, int32_t(held));
}

bool IsFieldPlayPhase()
{
    if (MainTask::current == nullptr)
        return false;
    switch (MainTask::current->currentSideMission) {
    case 2: case 4: case 5: case 7: case 9: case 13: case 14: case 24:
        return true;
    default:
        return false;
    }
}

int32_t SideMissionResult(int32_t kind)
{
    YbGameTask* main = MainTask::current;
    // These gates come before the script variables are read, so a stage change, fade or event
    // postpones the result instead of deciding it.
    if (main == nullptr || main->mode != YbGameTask::kModePlay || main->step < 48)
        return -1;
    MainStagePort* stage = MainPortSet.stage;
    const int32_t loadState = stage != nullptr ? stage->LoadState() : 0;
    if (loadState != 0 && loadState != 3 && loadState != 24)
        return -1;
    if (IsScreenFadeOutBusy(-1) || IsScreenFadeInBusy(-1, false))
        return -1;
    MainScriptPort* script = MainPortSet.script;
    if (script != nullptr && script->EventActive())
        return -1;
    const int32_t v2 = script != nullptr ? script->GlobalInt(4) : 0;
    const int32_t v3 = script != nullptr ? script->GlobalInt(5) : 0;
    MainPlayerPort* player = MainPortSet.player;
    const bool hasPlayer = player != nullptr && player->Exists();
    switch (kind) {
    case 6:
        return v2 == 2 ? 0 : -1;
    case 7:
        return v2 == 100 ? 1 : -1;
    case 8:
        return v2 == 5 ? 0 : -1;
    case 9:
        return v2 == 10 ? 1 : -1;
    case 11:
        return v3 == 0 ? 0 : -1;
    case 12:
        return v3 == 2 ? 1 : v2 == 0 ? 0 : -1;
    case 14: {
        if (v3 != 3)
            return 0;
        const uint8_t state = hasPlayer ? player->SideMissionStateByte() : 0;
        // Both bits of 0x14 must be set and those of 0xE8 clear, while the lowest two are ignored:
        // 0x17 gives 1, but 0x1C gives 2 because of 0x08. Without a player the byte is 0 and the
        // result 2.
        return (state & 0x14) == 0x14 && (state & 0xE8) == 0 ? 1 : 2;
    }
    case 19:
    case 20:
        return v2 == 1 ? 0 : -1;
    case 24:
        return 0;
    case 44:
    case 45:
    case 46:
        return v3 == 3 ? 1 : -1;
    default:
        break;
    }
    if ((kind >= 26 && kind <= 43) || (kind >= 47 && kind <= 55)) {
        MainActorsPort* actors = MainPortSet.actors;
        MainHudPort* hud = MainPortSet.hud;
        const int32_t targets = hud != nullptr && hud->Exists() ? hud->TargetCount() : 0;
        // Tested before the player's flag, so 1 wins when both conditions hold. Without a HUD the
        // target count is 0, which a v2 of 0 already matches.
        if (actors == nullptr || !actors->AreEnemiesRegistered() || v2 == targets)
            return 1;
        return hasPlayer && player->SideMissionFlag() ? 0 : -1;
    }
    return -1;
}

bool StartSideMissionTask(void* playObject)
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr)
        return false;
    // A running timer is kept and playObject goes unused, so a repeated start does not begin a new
    // countdown.
    if (main->sideMissionTask != nullptr)
        return true;
    SideMissionTimerPort* timers = MainPortSet.sideTimer;
    Task* timer = timers != nullptr ? timers->Create(playObject, kSideMissionTimerCountdown) : nullptr;
    if (timer == nullptr)
        return false;
    // Done once the timer exists, so a failed start leaves the player's HUD byte and the event bit
    // as they were.
    if (MainPlayerPort* player = MainPortSet.player; player != nullptr && player->Exists())
        player->ClearHudEnable();
    EventBits::Clear(kTimerStartClearedBit);
    main->sideMissionTask = timer;
    return true;
}

void EndSideMissionTask()
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr || main->sideMissionTask == nullptr)
        return;
    // The kill is a request, but the handle is dropped at once, so a new timer can be started
    // without waiting for the old task to end.
    main->sideMissionTask->killRequest = 1;
    main->sideMissionTask = nullptr;
}

bool IsSideMissionTaskRunning()
{
    return MainTask::current != nullptr && MainTask::current->sideMissionTask != nullptr;
}
