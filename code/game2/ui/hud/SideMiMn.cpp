/*
 * Steps a timed mission through its states and keeps its clock, while the state itself is read
 * from and written to the mission object. Update moves it from waiting through starting to
 * running, then from won or time up to finishing, and the display's result phase tells it when the
 * countdown or the result has ended. Only the running state spends time, through StepClock. Create
 * takes ownership of the mission and OnKill deletes it, so Update and Draw rely on it being
 * non-null in between.
 */
#include "game2/ui/hud/SideMiMn.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/core/ServiceCensus.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/hud/HudWorld.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kCountdownType = 4;
constexpr int32_t kUnitsPerSecond = 6000;

// Borrowed, not owned: the maker's protected destructor rules out deleting it through this
// pointer.
SideMissionPlayMaker* g_maker = nullptr;
const CensusEntry g_census("SideMissionGame", [] { return g_maker != nullptr; });

} // namespace

void SetSideMissionPlayMaker(SideMissionPlayMaker* maker)
{
    g_maker = maker;
}

SideMiMn::SideMiMn(SideMissionPlay* play, int32_t timeLimit) : Task(kClassIndex), mission(play), timeLeft(timeLimit)
{
}

SideMiMn* SideMiMn::Create(SideMissionPlay* play, int32_t timeLimit)
{
    SideMissionPlay* mission = play != nullptr ? play : g_maker != nullptr ? g_maker->MakeTimedMission() : nullptr;
    if (mission == nullptr)
        return nullptr;
    auto* task = new SideMiMn(mission, timeLimit);
    if (task == nullptr) {
        delete mission;
        return nullptr;
    }
    // The world is changed only once the task exists, so a failed creation leaves it as it was.
    // Battle mode comes back on when the mission starts running.
    HudWorld& world = CurrentHudWorld();
    world.SetBattleMode(false);
    world.ClearEventBit(kStartClearedBit);
    return task;
}

ScreenStatus* SideMiMn::Hud() const
{
    if (hud != nullptr)
        return hud;
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

bool SideMiMn::ResultFinished() const
{
    const ScreenStatus* status = Hud();
    // A missing display reads as phase 0, which is not finished. A true result therefore also
    // means there is a display, and Update relies on that when it calls status without a null
    // check.
    const int32_t phase = status != nullptr ? status->GetMissionResultPhase() : 0;
    return phase == 7 || phase == 8;
}

void SideMiMn::StepClock()
{
    HudWorld& world = CurrentHudWorld();
    // A GameFrameStep of 1 takes 100 units, a sixtieth of a second. The clamp at 0 is what lets
    // the equality test for time up succeed.
    if (timeLeft > 0)
        timeLeft = std::max(timeLeft - GameFrameStep * 100, 0);
    const int32_t s = timeLeft / kUnitsPerSecond;
    const int32_t m = s / 60;
    const int32_t f = s - 60 * m;
    if (f != lastSecond) {
        if (s == 60)
            world.PlaySound(kMinuteSound, 0);
        // Ten seconds left gives 2722 - 10 = 2712. Sound 2722 comes when the count drops from 1 to
        // 0, with up to 5999 units still to run.
        if (m == 0 && f <= 10)
            world.PlaySound(kLastSecondSound - f, 0);
        lastSecond = f;
    }
    if (timeLeft == 0)
        mission->SetState(SideMissionPlay::kTimeUp);
}

void SideMiMn::Update()
{
    if (HandleKillRequest())
        return;
    HudWorld& world = CurrentHudWorld();
    if (world.PlayerExists() && world.WorldHeldForMissions())
        return;
    ScreenStatus* status = Hud();
    switch (mission->State()) {
    case SideMissionPlay::kWaiting:
        if (mission->Ready() && !world.EventBit(kStartHoldBit)) {
            mission->SetState(SideMissionPlay::kStarting);
            if (status != nullptr)
                status->StartMissionResult(0, -1, -1, -1, 0, kCountdownType, -1, -1);
        }
        break;
    case SideMissionPlay::kStarting:
        if (ResultFinished()) {
            status->EndMissionResult();
            mission->SetState(SideMissionPlay::kRunning);
            world.SetBattleMode(true);
        }
        break;
    case SideMissionPlay::kRunning:
        StepClock();
        // Also runs in the tick in which StepClock sets time up, after that state is set.
        mission->UpdateRunning();
        break;
    case SideMissionPlay::kWon:
    case SideMissionPlay::kTimeUp:
        if (ResultFinished()) {
            status->EndMissionResult();
            mission->SetState(SideMissionPlay::kFinishing);
        }
        break;
    case SideMissionPlay::kFinishing:
        mission->UpdateFinishing();
        break;
    default:
        break;
    }
}

void SideMiMn::FormatClock(int32_t time, char* out, uint32_t size)
{
    const float t = float(time) / float(kUnitsPerSecond);
    const int32_t whole = time / kUnitsPerSecond;
    // For 63000 units t is 10.5 and whole is 10, so this gives 50 and the text reads 00:10:50.
    const int32_t hundredths = int32_t((t - float(whole)) * 100.0f);
    std::snprintf(out, size, "%02d:%02d:%02d", whole / 60, whole % 60, hundredths);
}

void SideMiMn::Draw()
{
    const int32_t state = mission->State();
    if (state == SideMissionPlay::kRunning) {
        if (GSysMes* sysMes = DaRidiziVude::sysMes) {
            const float half = float(GcCurrentAspect().screenWidth2D) / 2.0f;
            char clock[16];
            FormatClock(timeLeft, clock, sizeof clock);
            sysMes->SetText(iconHandle, "~406", 0, half - 62.0f, 58.0f, 1.0f, 0, kRed, 0.0f, 0, 0);
            sysMes->SetText(timeHandle, clock, 0, half - 32.0f, 56.0f, 1.0f, 0, kRed, 0.0f, 0, 0);
        }
    }
    if (state != SideMissionPlay::kWaiting)
        mission->Draw();
    if (state == SideMissionPlay::kFinishing)
        mission->DrawFinishing();
}

void SideMiMn::OnKill()
{
    delete mission;
    mission = nullptr;
}
