/*
 * Connects the heads-up display to the rest of the game by filling registry entries and port
 * pointers with small adapter objects. The adapters hold no state: those that reach a display look
 * it up through StageScreenStatus on every call, so they stay usable while displays come and go.
 * Without a display, queries give fixed fallback values and commands leave the display side alone.
 * The ports keep bare pointers, which is why the adapters are objects that live as long as the
 * program.
 */
#include "game2/ui/hud/ScreenStatusInstall.h"

#include <new>

#include "game2/stage/StageServicesOfPlay.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/SideMissionTimerPort.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/MiniMapInstall.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/hud/ScreenStatusTextures.h"
#include "game2/ui/hud/SideMiMn.h"
#include "game2/ui/screens/MissionResult.h"

namespace {

class DisplayMaker final : public StatusDisplayMaker {
public:
    StatusDisplayLink* CreateStatusDisplay() override
    {
        ScreenStatus* display = ScreenStatus::Create();
        // Only this path marks the display as in a stage at creation; one made through the
        // registry entry keeps inStage at 0 until MarkReady sets it.
        if (display != nullptr)
            display->inStage = 1;
        return display;
    }
};

class MainHud final : public MainHudPort {
public:
    bool Exists() override { return StageScreenStatus() != nullptr; }
    // The fallback 0 lies below the idle status 3, so a missing display reads like one that has
    // not yet become idle.
    int32_t State() override { return StageScreenStatus() != nullptr ? StageScreenStatus()->status : 0; }
    bool CheckPointNoticeEnabled() override { return StageScreenStatus() != nullptr && StageScreenStatus()->displayEnabled != 0; }
    // The fallback is -1 because a negative counter already counts as not shown.
    int32_t CheckPointNoticeCounter() override { return StageScreenStatus() != nullptr ? StageScreenStatus()->counters[7] : -1; }
    bool ElementShown(int32_t element) override { return StageScreenStatus() != nullptr && StageScreenStatus()->IsElementShown(element); }
    void StartCheckPointNotice() override
    {
        if (ScreenStatus* display = StageScreenStatus())
            display->ShowElement(7, 1);
    }
    void ApplyOptions(int32_t volume1, int32_t volume2, uint8_t display, float cap) override
    {
        if (ScreenStatus* status = StageScreenStatus()) {
            status->musicVolume = volume1;
            status->effectVolume = volume2;
            status->miniMapOption = display;
            status->gaugeCap = cap;
        }
    }
    int32_t TargetCount() override { return StageScreenStatus() != nullptr ? StageScreenStatus()->killTarget : 0; }
    void FinishPendingTask() override
    {
        if (ScreenStatus* display = StageScreenStatus())
            display->EndMissionResult();
    }
    void MarkReady() override
    {
        if (ScreenStatus* display = StageScreenStatus())
            display->inStage = 1;
    }
    void CloseAllElements() override
    {
        // kNoneExcepted is 12, one past the last element index 11, so the exception matches no
        // element.
        if (ScreenStatus* display = StageScreenStatus())
            display->SetAllElementsShown(1, ScreenStatus::kNoneExcepted);
    }
    void SetGaugeCap(float cap) override
    {
        if (ScreenStatus* display = StageScreenStatus())
            display->gaugeCap = cap;
    }
    void SetVolumes(int32_t volume1, int32_t volume2) override
    {
        if (ScreenStatus* display = StageScreenStatus()) {
            display->musicVolume = volume1;
            display->effectVolume = volume2;
        }
    }
};

// The side-mission countdown behind the main task's timer port; a play object handed in is the mission's
// own state object.
class SideTimer final : public SideMissionTimerPort {
public:
    Task* Create(void* playObject, int32_t countdown) override
    {
        // The cast from void* is unchecked: playObject must point to a SideMissionPlay. A null
        // pointer stays null through the cast.
        return SideMiMn::Create(static_cast<SideMissionPlay*>(playObject), countdown);
    }
    int32_t State(Task* timer) override
    {
        auto* task = static_cast<SideMiMn*>(timer);
        // Gives -1 both for a null timer and for a timer without a mission; any other task passed
        // in must be a SideMiMn, as the cast above does not check.
        return task != nullptr && task->mission != nullptr ? task->mission->State() : -1;
    }
};

// The stage's share of the display: the result ended once a stage has loaded, and the stage's balloons.
class StageShare final : public StageHudDisplay {
public:
    void EndMissionResult() override
    {
        if (ScreenStatus* display = StageScreenStatus())
            display->EndMissionResult();
    }
    void LoadBalloons(RslTable* images) override
    {
        // The textures are bound even when there is no display, since the arrays belong to
        // ScreenStatusTextures; the display only receives a copy of the count.
        const int32_t count = ScreenStatusTextures::LoadStageBalloons(images);
        if (ScreenStatus* display = StageScreenStatus()) {
            display->stageBalloonCount = count;
            display->stageBalloonsLoaded = 1;
        }
    }
    void ReleaseBalloons() override
    {
        ScreenStatusTextures::ReleaseStageBalloons();
        if (ScreenStatus* display = StageScreenStatus()) {
            display->stageBalloonCount = 0;
            display->stageBalloonsLoaded = 0;
        }
    }
};

Task* CreateScreenStatusTask()
{
    return ScreenStatus::Create();
}

Task* CreateMissionResultTask()
{
    return new MissionResult();
}

DisplayMaker g_displayMaker;
MainHud g_mainHud;
SideTimer g_sideTimer;
StageShare g_statusStageShare;

} // namespace

void InstallScreenStatus()
{
    ScreenStatusTextures::InstallLoader();
    // InstallLoader has just filled the load fields of this same entry 39, so kClassIndex and the
    // loader's kRegistryEntry must stay equal.
    TaskRegistry[ScreenStatus::kClassIndex].create = CreateScreenStatusTask;
    TaskRegistry[MissionResult::kClassIndex].create = CreateMissionResultTask;
    ActorPortSet.statusDisplay = &g_displayMaker;
    HudElements::driverInstalled = true;
    MainPortSet.hud = &g_mainHud;
    MainPortSet.sideTimer = &g_sideTimer;
    SetStageDisplay(&g_statusStageShare);
    InstallMiniMapAndNoticeBoard();
}

ScreenStatus* StageScreenStatus()
{
    const ActorManager* manager = ActorManager::Instance();
    // The result is null without a manager, with an empty hud pointer, or when hud holds another
    // kind of object, because dynamic_cast gives null in the last two cases.
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}
