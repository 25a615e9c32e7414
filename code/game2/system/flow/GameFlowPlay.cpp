// Play (48 and 49), the game over with its retry (50 to 55, 65), the return to the title, and the load of
// a side mission (86, 87, 88, 85).
#include <cstdio>
#include <cstring>

#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/TransitionScreensPort.h"

namespace GameFlowSteps {
namespace {

// Runs play and the ways out of it and back. In steps 48 and 49 RunPlay looks at the request
// fields of the MAIN task in a fixed order and answers one by moving main.step. The game over (50)
// leaves the stage and reaches 52, directly for results 2 and 3 or through 65, 53 and 54 for
// result 4; step 51 then picks a rematch's next fight, a retry or a new game. Steps 86, 87, 88 and
// 85 swap the stage for a side mission and return to play.
enum GameOverResult : int32_t { kRetry = 2, kNewGame = 3, kNewGameAfterUnload = 4 };
// Set and first lowered in the same tick, then counted to 1: 49 ticks end early and the fiftieth
// leaves the stage.
constexpr int32_t kReturnBlackTicks = 50;
// Set in the tick that leaves the stage and first lowered in the next, so 19 ticks pass before the
// stage is asked whether it is idle.
constexpr int32_t kReturnRebuildTicks = 20;

int32_t StageNumber()
{
    MainStagePort* stage = MainPortSet.stage;
    return stage != nullptr ? stage->StageNumber() : -1;
}

// Without a stage port there is nothing to wait for, so this is true.
bool StageIdle()
{
    MainStagePort* stage = MainPortSet.stage;
    return stage == nullptr || stage->IsIdle();
}

// Load states 0, 3 and 24 count as quiet; a missing stage counts as state 0.
bool StageQuiet()
{
    MainStagePort* stage = MainPortSet.stage;
    const int32_t state = stage != nullptr ? stage->LoadState() : 0;
    return state == 0 || state == 3 || state == 24;
}

void LeaveStage()
{
    if (MainStagePort* stage = MainPortSet.stage)
        stage->Leave();
}

void SetActorsVisible(bool visible)
{
    if (MainActorsPort* actors = MainPortSet.actors)
        actors->SetAllActorsVisible(visible);
}

// On these stages the end of a rematch leaves main.step alone instead of going to 36.
bool FinalRematchStage(int32_t number)
{
    return number == 41 || number == 55 || number == 56 || number == 60;
}

// The return to the title: the screen black at once, 49 ticks, the stage left, 19 ticks, then the player
// rebuilt as a fresh first character. False when the tick ends here.
bool RunReturnToTitle(YbGameTask& main)
{
    MainPlayerPort* player = LivePlayer();
    if (main.returnToTitlePhase == 0) {
        if (FrontScreensPort* screens = MainPortSet.frontScreens; screens != nullptr && screens->Exists(FrontScreen::Rematch))
            screens->Kill(FrontScreen::Rematch);
        main.deathMatchMode = 0;
        // A countdown of 0 marks the first tick of the return, so the screen is blacked out once
        // and not in each tick of the wait.
        if (main.returnCountdown == 0) {
            PlaneAtOnce(true);
            SetPlaneValue(0);
            main.SetClearColour(false);
            main.returnCountdown = kReturnBlackTicks;
        }
        if (main.returnCountdown > 1) {
            --main.returnCountdown;
            return false;
        }
        LeaveStage();
        main.returnCountdown = kReturnRebuildTicks;
        main.returnToTitlePhase = 1;
    } else {
        if (main.returnCountdown > 1) {
            --main.returnCountdown;
            return false;
        }
        // From here the block repeats each tick until the stage is idle and the equipment ready,
        // so the character is selected and the player hidden anew each time.
        if (StageIdle()) {
            if (MainActorsPort* actors = MainPortSet.actors) {
                actors->ClearCarriedPlayerState();
                actors->SetFreshPlayer(false);
                actors->SelectPlayerCharacter(0, true);
            }
            CloseHud();
            if (player != nullptr) {
                player->SetVisible(false);
                StopPlayerBladeHum();
                player->ResetHeldObjects();
                if (player->IsEquipmentReady()) {
                    // Request, phase and countdown are reset together and only at the very end;
                    // the next return has to find phase 0 and countdown 0 to black out the screen
                    // again.
                    main.returnToTitleRequest = 0;
                    main.returnToTitlePhase = 0;
                    main.returnCountdown = 0;
                    main.step = 30;
                }
            }
        }
    }
    S();
    if (player != nullptr)
        player->Think();
    return true;
}

// The requests play answers, the first that applies; false when the tick ends here.
bool RunPlayRequests(YbGameTask& main)
{
    MainPlayerPort* player = LivePlayer();
    if (main.deathMatchEndRequest != 0) {
        // The request stays set, so the handled flag makes its work happen once. While it stands,
        // this branch returns before the death check, and a fight that has ended does not turn
        // into a game over.
        if (main.deathMatchEndHandled == 0) {
            main.deathMatchEndHandled = 1;
            StopRematchTimer();
            if (!FinalRematchStage(StageNumber()))
                main.step = 36;
        }
        return true;
    }
    if (player != nullptr && player->IsDead()) {
        if (main.sideMissionActive != 0)
            return true; // the side mission answers its own failure
        FrontScreensPort* screens = MainPortSet.frontScreens;
        if (main.deathMatchMode != 0 && screens != nullptr && screens->Exists(FrontScreen::Rematch))
            screens->RematchFightLost();
        // Step 50 reads its choice from this screen, so the flow moves there only when the screen
        // was made; otherwise the next tick tries again.
        if (screens != nullptr && screens->Create(FrontScreen::GameOver)) {
            StopPlayerBladeHum();
            main.step = 50;
        }
        return true;
    }
    // While a fade-out is busy the rank-up waits, but the requests below are still looked at.
    if (main.rankUpRequest != 0 && !IsScreenFadeOutBusy(-1)) {
        StartRankUp(main);
        return true;
    }
    if (main.eventDemoRequest != 0) {
        CloseHud();
        MainStagePort* stage = MainPortSet.stage;
        if (stage != nullptr)
            stage->SetCutsceneHold(true);
        char name[16];
        std::snprintf(name, sizeof name, "%04d", main.eventDemoId);
        CutscenePort* cutscene = MainPortSet.cutscene;
        // A refused start keeps both the request and the hold, and the next tick tries again. The
        // hold is released only when the cut-scene has started.
        if (cutscene != nullptr && cutscene->Start(name, main.demoStageArgA, main.demoStageArgB, kFadeTime)) {
            main.eventDemoRequest = 0;
            if (stage != nullptr)
                stage->SetCutsceneHold(false);
            main.step = 90;
        }
        S();
        return true;
    }
    if (main.cutsceneRequest != 0) {
        CloseHud();
        // Cleared at once, since step 58 repeats the start by itself until it is taken.
        main.cutsceneRequest = 0;
        main.step = 58;
        return true;
    }
    if (main.shootingRequest != 0) {
        CloseHud();
        StopPlayerBladeHum();
        ScreenFadeOutArgs args;
        args.kind = 1;
        // The request is kept until the fade-out is taken, so a refusal just delays the mini-game
        // by a tick.
        if (StartScreenFadeOut(args)) {
            main.shootingRequest = 0;
            main.step = 72;
        }
        return true;
    }
    if (main.returnToTitleRequest != 0)
        return RunReturnToTitle(main);
    return true;
}

// Play began under the cover of its stage's load, which the stage script reveals when its set-up is ready
// to be seen. Once that set-up has ended, whatever it left covered is revealed here, so that a script
// without a fade-in, or one whose fade-in was refused while the stage still loaded, does not leave play
// unseen. A cut-scene that has taken the screen reveals it itself.
void RevealWhatTheSetUpLeftCovered(YbGameTask& main)
{
    if (main.playRevealPending == 0)
        return;
    MainStagePort* stage = MainPortSet.stage;
    if (stage != nullptr && stage->SetUpScriptRunning())
        return;
    CutscenePort* cutscene = MainPortSet.cutscene;
    // When a cut-scene or movie has the screen, nothing is revealed and the pending flag below is
    // simply dropped.
    const bool shownElsewhere = (cutscene != nullptr && cutscene->IsShowing()) || MoviePlaying();
    if (!shownElsewhere && main.transitionsEnabled != 0 && main.screenLeftCovered != 0) {
        // A covering still under way is let finish (its end taken here); a reveal refused while the areas
        // around the player load is asked for again next tick.
        if (IsScreenFadeOutBusy(-1))
            return;
        StartScreenFadeIn(-1, -1);
        // Still covered after the request means that the reveal was not taken, so
        // playRevealPending stays set for the next tick.
        if (main.screenLeftCovered != 0)
            return;
    }
    main.playRevealPending = 0;
}

void RunPlay(YbGameTask& main)
{
    S();
    RevealWhatTheSetUpLeftCovered(main);
    main.CheckSideMissionAppear();
    A();
    // False comes only from the waiting ticks of the return to the title, which skip the rest of
    // play's tick.
    if (!RunPlayRequests(main))
        return;
    // A request that moved the flow elsewhere this tick (a game over, a cut-scene) comes first.
    const bool stillPlaying = main.step == 48 || main.step == 49;
    // The scene is set up only when its two conditions hold, as the call stands last. On success
    // the trigger pass is run from here and the tick ends before T.
    if (stillPlaying && main.savePointRequest[0] != 0 && SetUpSavePointScene(main)) {
        main.step = 74;
        if (MainScriptPort* script = MainPortSet.script)
            script->RunTriggerPass(true);
        return;
    }
    T();
}

void RunGameOverChoice(YbGameTask& main)
{
    FrontScreensPort* screens = MainPortSet.frontScreens;
    const int32_t result = screens != nullptr ? screens->Result(FrontScreen::GameOver) : 0;
    // Without a screens port the result is 0 and matches none of these, so the pointer can be used
    // unchecked inside.
    if (result == kRetry || result == kNewGame || result == kNewGameAfterUnload) {
        if (main.deathMatchMode != 0 && screens->Exists(FrontScreen::Rematch))
            screens->RematchSetOutcome(result);
        if (main.deathMatchMode != 0)
            main.deathMatchOutcome = result - 2;
        LeaveStage();
        if (result == kRetry) {
            PlaneFade(true, kFadeTime);
            main.entryKind = YbGameTask::kEntryRetry;
            // Only a retry sets this; step 52 shows the access icon for it once and clears it.
            main.retryIcon = 1;
            main.step = 52;
        } else if (result == kNewGame) {
            main.entryKind = YbGameTask::kEntryNew;
            PlaneFade(true, kFadeTime);
            main.step = 52;
        } else {
            main.entryKind = YbGameTask::kEntryNew;
            main.SetClearColour(false);
            PlaneFade(true, kFadeTime);
            SetPlaneValue(0);
            // The long way round: 65 waits for the stage to go, 53 prepares a fresh player, 54
            // waits for the equipment, and 52 joins the other choices.
            main.step = 65;
        }
    }
    S();
    A();
    T();
}

// The game over's end once the stage is gone: a retry from the backup, a rematch's next fight, or a new
// game through the boot check.
void RunGameOverRestart(YbGameTask& main)
{
    // Repeated each tick until the stage is quiet, so actors stay hidden and the screen covered
    // while it unloads.
    SetActorsVisible(false);
    PlaneAtOnce(true);
    if (StageQuiet()) {
        // A rematch is tested first and so overrides entryKind: it goes to 36 whether the choice
        // was a retry or a new game.
        if (main.deathMatchMode != 0) {
            main.deathMatchEndRequest = 1;
            SetRematchResult(false);
            main.step = 36;
        } else if (main.entryKind == YbGameTask::kEntryRetry) {
            main.BeginEntry();
            main.step = 55;
        } else if (main.entryKind == YbGameTask::kEntryNew) {
            if (MainPlayerPort* player = LivePlayer())
                player->ResetForEntry();
            // Cleared so that the boot check, entered again at step 0, does not go to the logos on
            // this flag's account.
            main.newGameFromOpening = 0;
            main.BeginEntry();
            main.step = 0;
        }
    }
    S();
    A();
    T();
}

void RunBackInPlay(YbGameTask& main)
{
    MainPlayerPort* player = LivePlayer();
    MainStagePort* stage = MainPortSet.stage;
    // Player and stage must both be ready before the plane is lifted, or play would show a
    // half-built scene.
    if (player != nullptr && player->StageSetUpDone() && stage != nullptr && stage->IsStageReady()) {
        // On stage 41 the plane is left as it is; nothing in this step reveals that stage.
        if (stage->StageNumber() != 41)
            PlaneFade(false, kFadeTime);
        ShowPlayerForPlay();
        player->PrepareForFight();
        if (main.deathMatchMode != 0)
            player->RestoreCounters();
        main.transitionsEnabled = 1;
        main.step = 48;
    }
    S();
    A();
    T();
}

void StartLoadedSideMission(YbGameTask& main)
{
    MainScriptPort* script = MainPortSet.script;
    const int32_t id = MainTask::sideMissionScriptId;
    // Without a port or with an id of 0 the state is -1, which fails the test below; past it the
    // script pointer is known to be there.
    const int32_t state = script != nullptr && id != 0 ? script->InstanceState(id) : -1;
    if (state != 3 && state != 4)
        return;
    script->StartFunction(id, "SubMissionStart", 0);
    main.sideMissionActive = 1;
    // Finds the mission's number by building each list name from 0 to 55 and comparing:
    // "EVENT/SM07.RSL" gives 7. When none matches, currentSideMission keeps its old value.
    for (int32_t n = 0; n < 56; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "EVENT/SM%02d.RSL", n);
        if (std::strcmp(name, MainTask::currentEventList) == 0) {
            main.currentSideMission = n;
            break;
        }
    }
    main.step = 48;
}

} // namespace

bool RunPlayStep(YbGameTask& main)
{
    switch (main.step) {
    case 48:
    case 49:
        RunPlay(main);
        return true;
    case 50:
        RunGameOverChoice(main);
        return true;
    case 65:
        if (StageIdle())
            main.step = 53;
        S();
        return true;
    case 53: {
        MainPlayerPort* player = LivePlayer();
        // Clearing the player's state waits until the equipment is ready; step 54 then waits for
        // it once more before the stage check in 52.
        if (player == nullptr || !player->IsEquipmentReady()) {
            A();
            return true;
        }
        if (MainActorsPort* actors = MainPortSet.actors) {
            actors->ClearCarriedPlayerState();
            actors->SetFreshPlayer(true);
        }
        CloseHud();
        player->SetVisible(false);
        StopPlayerBladeHum();
        SetDefaultVolumes();
        main.step = 54;
        return true;
    }
    case 54: {
        A();
        MainPlayerPort* player = LivePlayer();
        if (player != nullptr && player->IsEquipmentReady())
            main.step = 52;
        return true;
    }
    case 52:
        // Two waits in order, the stage idle and then the plane done, so the player is reset and
        // the game-over screen removed out of sight.
        if (!StageIdle()) {
            S();
            return true;
        }
        if (PlaneDone()) {
            if (main.retryIcon != 0) {
                if (TransitionScreensPort* screens = MainPortSet.screens)
                    screens->ShowAccessIcon();
                main.retryIcon = 0;
            }
            if (MainPlayerPort* player = LivePlayer())
                player->ResetForEntry();
            if (FrontScreensPort* screens = MainPortSet.frontScreens; screens != nullptr && screens->Exists(FrontScreen::GameOver))
                screens->Kill(FrontScreen::GameOver);
            main.step = 51;
        }
        return true;
    case 51:
        RunGameOverRestart(main);
        return true;
    case 55:
        RunBackInPlay(main);
        return true;

    case 86: {
        ScreenFadeOutArgs args;
        args.kind = 0;
        // A refused fade-out repeats this step; the HUD is closed only once the fade is taken.
        if (StartScreenFadeOut(args)) {
            CloseHud();
            main.step = 87;
        }
        S();
        A();
        T();
        return true;
    }
    case 87:
        // The stage is left only after the fade-out has ended, so its removal is not seen.
        if (!IsScreenFadeOutBusy(-1)) {
            LeaveStage();
            main.step = 88;
        }
        S();
        A();
        T();
        return true;
    case 88:
        // The list load is asked for each tick once the stage is idle, until it returns true; the
        // order of the tests keeps it from being called earlier.
        if (StageIdle() && MainPortSet.script != nullptr &&
            MainPortSet.script->LoadSideMissionList(MainTask::currentEventList))
            main.step = 85;
        S();
        A();
        T();
        return true;
    case 85:
        // Play runs in this tick whether the side mission starts now or not.
        StartLoadedSideMission(main);
        // If the mission has just started, the step is already 48 and a save point can be answered
        // in this tick. Otherwise it is still 85, so save points are passed over, though another
        // request may still move the flow.
        RunPlay(main);
        return true;
    default:
        return false;
    }
}

} // namespace GameFlowSteps
