// The way into play (38 to 47): the sound group for play, then a new game through the opening cut-scene
// or a continued game on its saved stage, and the wait for the stage and the sound loader.
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/SoundGroupPort.h"
#include "game2/system/flow/TransitionScreensPort.h"

namespace GameFlowSteps {
namespace {

constexpr int32_t kPlaySoundGroup = 1;
constexpr int32_t kFullyLoaded = 17;
constexpr int32_t kCompletedStage = 90;
constexpr char kOpeningCutscene[] = "0100";
constexpr char kFirstStage[] = "STG0101";

void ReleaseSoundGroup(YbGameTask& main)
{
    if (main.soundGroup == -1)
        return;
    if (SoundGroupPort* sound = MainPortSet.soundGroups)
        sound->ReleaseGroup(main.soundGroup);
    main.soundGroup = -1;
}

// The way into play releases the play group and then waits for a quiet loader; a release keeps the loader
// busy until it is committed, and nothing else commits on a new game's way in, so the release is committed
// here (else the wait in step 47 never ends).
void ReleaseSoundGroupNow(YbGameTask& main)
{
    if (main.soundGroup == -1)
        return;
    ReleaseSoundGroup(main);
    if (SoundGroupPort* sound = MainPortSet.soundGroups)
        sound->ArmReload();
}

bool StageFullyLoaded()
{
    MainStagePort* stage = MainPortSet.stage;
    return stage != nullptr && stage->LoadProgress() == kFullyLoaded;
}

void MarkHudReady()
{
    if (MainHudPort* hud = MainPortSet.hud)
        hud->MarkReady();
}

void SetAccessIconDimmed(bool dimmed)
{
    if (TransitionScreensPort* screens = MainPortSet.screens)
        screens->SetAccessIconDimmed(dimmed);
}

// The side mission's end: its script instance gone and the MAIN task's side-mission state cleared.
void EndSideMission(YbGameTask& main)
{
    if (MainScriptPort* script = MainPortSet.script; script != nullptr && MainTask::sideMissionScriptId != 0)
        script->DeleteInstance(MainTask::sideMissionScriptId);
    MainTask::sideMissionScriptId = 0;
    main.currentSideMission = -1;
    main.sideMissionActive = 0;
}

void StartNewGameFromOpening(YbGameTask& main)
{
    main.entryKind = YbGameTask::kEntryNew;
    main.BeginEntry();
    SetAccessIconDimmed(true);
    CutscenePort* cutscene = MainPortSet.cutscene;
    if (cutscene != nullptr && cutscene->Start(kOpeningCutscene, 0, 0, kFadeTime)) {
        if (MainStagePort* stage = MainPortSet.stage)
            stage->SetNextStage(kFirstStage, 0);
        main.newGameFromOpening = 0;
        main.step = 42;
    } else {
        S();
    }
}

void ContinueSavedGame(YbGameTask& main)
{
    ReleaseSoundGroup(main);
    if (SoundGroupPort* sound = MainPortSet.soundGroups)
        sound->ArmReload();
    EndSideMission(main);
    main.entryKind = YbGameTask::kEntryContinue;
    if (main.progress != nullptr)
        SetLiveOptionVolumes(main.progress->Word(GameProgressRecord::kOptionVolume1),
                             main.progress->Word(GameProgressRecord::kOptionVolume2));
    main.BeginEntry();
    const int32_t stageNumber = main.progress != nullptr ? main.progress->Word(GameProgressRecord::kStageNumber) : -1;
    if (stageNumber == kCompletedStage) {
        // A completed game starts again from the opening, keeping its progress.
        main.savePointRequest[3] = 0;
        main.entryKind = YbGameTask::kEntryNew;
        MainTask::secondPlay = 1;
        main.newGameFromOpening = 0;
        main.BeginEntry();
        main.step = 0;
        return;
    }
    if (MainStagePort* stage = MainPortSet.stage)
        stage->RequestStage(stageNumber, 0, 3);
    main.step = 45;
}

} // namespace

bool RunStartStep(YbGameTask& main)
{
    SoundGroupPort* sound = MainPortSet.soundGroups;
    switch (main.step) {
    case 39:
        if (!SoundLoaderQuiet())
            return true;
        if (main.soundGroup != -1) {
            main.step = 38;
            return true;
        }
        main.soundGroup = kPlaySoundGroup;
        if (sound->RequestLoadGroup(kPlaySoundGroup, false))
            main.step = 40;
        return true;
    case 40:
        if (sound != nullptr && !sound->IsLoadBusy())
            main.step = 38;
        return true;
    case 38:
        if (!SoundLoaderQuiet()) {
            S();
            return true;
        }
        FreeSubtitles(main.openingSubtitles);
        FreeList(main.movieListBuffer);
        main.plainBlackTransitions = 0;
        if (main.newGameFromOpening != 0)
            StartNewGameFromOpening(main);
        else
            ContinueSavedGame(main);
        return true;
    case 42:
        if (main.openingSkipped != 0) {
            main.step = 43;
            SetPlaneValue(0);
            PlaneFade(true, kFadeTime);
            if (MainStagePort* stage = MainPortSet.stage)
                stage->ToggleEventSkip();
        } else if (StageFullyLoaded()) {
            MarkHudReady();
            main.step = 46;
        }
        S();
        return true;
    case 43: {
        CutscenePort* cutscene = MainPortSet.cutscene;
        if ((cutscene == nullptr || !cutscene->IsRunning()) && PlaneDone()) {
            main.SetClearColour(false);
            main.step = 44;
        }
        return true;
    }
    case 44:
        return true; // the first title screen moves the flow on
    case 45:
        if (StageFullyLoaded()) {
            MarkHudReady();
            SetAccessIconDimmed(false);
            main.step = 46;
        }
        S();
        return true;
    case 46:
        if (SoundLoaderQuiet()) {
            ReleaseSoundGroupNow(main);
            main.step = 47;
        }
        return true;
    case 47:
        if (SoundLoaderQuiet()) {
            ReleaseSoundGroupNow(main);
            MainTask::secondPlay = 0;
            ShowPlayerForPlay();
            main.plainBlackTransitions = 0;
            // The stage script reveals play when its set-up is ready to be seen; play watches for a set-up
            // that ends without it.
            main.playRevealPending = 1;
            main.step = 48;
        }
        S();
        return true;
    default:
        return false;
    }
}

} // namespace GameFlowSteps
