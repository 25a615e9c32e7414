// The boss rematch (34 to 37): choosing a fight, loading its stage, the end of each fight and leaving for
// the title; and the rematch operations play and the enemies call.
#include <cstring>

#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/ScreenTransition.h"

namespace GameFlowSteps {
namespace {

// Steps 34 to 37 pass control through main.step: 34 polls the rematch screen, 35 requests the
// chosen stage and hands over to step 45, 36 waits for the screen to report the rematch over, and
// 37 removes the screen and goes on to step 30. deathMatchOutcome carries the verdict between
// them: choosing a fight sets 3, a 0 found in step 36 leads to step 55, and 2 makes the menu leave
// through 37. The functions after the namespace work on the same screen from outside the step
// machine and do nothing when it is absent.
constexpr char kRematchStages[15][8] = {"STG0101", "STG0202", "STG0303", "STG0402", "STG0502",
                                        "STG0603", "STG0700", "STG0803", "STG0901", "STG1001",
                                        "STG1100", "STG1202", "STG1301", "STG1403", "STG1511"};
// The fight whose boss is the second character's own rival is fought as the first character.
constexpr int32_t kFirstCharacterFight = 9;
constexpr int32_t kRematchLevel = 2;
// The rematch screen's result: its flow state.
enum RematchResult : int32_t { kFightChosen = 1, kFightRuns = 3, kRematchOver = 5, kRematchLeave = 6 };

bool RematchStageIdle()
{
    // With no stage port there is nothing to unload, so this counts as idle and cannot hold up the
    // menu.
    MainStagePort* stage = MainPortSet.stage;
    return stage == nullptr || stage->IsIdle();
}

// The rematch-screen result 1: the chosen fight's stage, at the rematch level.
void ChooseFight(YbGameTask& main, FrontScreensPort& screens)
{
    const int32_t fight = screens.RematchChosenFight();
    // The check keeps the index within the 15 names. An index outside it leaves the stored stage
    // name and the character as they were, while the level, outcome and step below are still set.
    if (fight >= 0 && fight < 15) {
        // Each name is 7 characters plus the terminator, so deathMatchStage must hold at least 8
        // bytes.
        std::strcpy(main.deathMatchStage, kRematchStages[fight]);
        if (fight == kFirstCharacterFight) {
            if (MainActorsPort* actors = MainPortSet.actors)
                actors->SelectPlayerCharacter(0, false);
        }
    }
    main.plainBlackTransitions = 0;
    if (main.progress != nullptr)
        main.progress->SetWord(GameProgressRecord::kGameLevel, kRematchLevel);
    main.newGameLevel = kRematchLevel;
    main.deathMatchOutcome = 3;
    main.step = 35;
}

void RunRematchMenu(YbGameTask& main)
{
    FrontScreensPort* screens = MainPortSet.frontScreens;
    // A pending end request takes precedence: the screen's result is not read until the request
    // has been cleared.
    if (main.deathMatchEndRequest != 0) {
        // Both the fade-out and the stage must be finished before anything is reset; until then
        // the step is simply repeated.
        if (IsScreenFadeOutBusy(-1) || !RematchStageIdle()) {
            S();
            return;
        }
        if (MainPlayerPort* player = LivePlayer())
            player->SetVisible(false);
        if (screens != nullptr)
            screens->RematchResetForNextFight();
        // Clearing the request only after the wait makes this block run once per request.
        main.deathMatchEndRequest = 0;
        StartScreenFadeIn(1, -1);
        IsScreenFadeInBusy(-1, true);
        if (main.deathMatchOutcome == 2) {
            main.step = 37;
            return;
        }
        PlaneFade(false, 3000);
        S();
        return;
    }
    // Without a screen the result is 0, which matches neither case, so the step idles.
    const int32_t result = screens != nullptr ? screens->Result(FrontScreen::Rematch) : 0;
    if (result == kFightChosen) {
        ChooseFight(main, *screens);
        return;
    }
    if (result == kRematchLeave) {
        MainPlayerPort* player = LivePlayer();
        // The step stays at 34 here, so leaving is retried each tick until a live player reports
        // ready.
        if (player == nullptr || !player->RematchReady())
            return;
        player->ResetForEntry();
        SetDefaultVolumes();
        main.step = 37;
        return;
    }
    S();
}

} // namespace

bool RunRematchStep(YbGameTask& main)
{
    switch (main.step) {
    case 34:
        RunRematchMenu(main);
        return true;
    case 35: {
        MainActorsPort* actors = MainPortSet.actors;
        MainPlayerPort* player = LivePlayer();
        // Without existing actors there is nothing to wait for; otherwise set-up state 2 and a
        // ready player are both needed.
        const bool ready = actors == nullptr || !actors->Exists() ||
                           (actors->SetupState() == 2 && player != nullptr && player->IsReady());
        MainStagePort* stage = MainPortSet.stage;
        if (ready)
            EnablePlayerDisplay();
        // The request is made only when ready, and a refused one is tried again next tick. Step 45
        // then waits for the stage to load.
        if (ready && stage != nullptr && stage->RequestStageByName(main.deathMatchStage, 0, 0, 1)) {
            main.step = 45;
            return true;
        }
        A();
        S();
        return true;
    }
    case 36: {
        MainPlayerPort* player = LivePlayer();
        if (player != nullptr)
            player->ClearEventHold();
        FrontScreensPort* screens = MainPortSet.frontScreens;
        if (screens != nullptr && screens->Result(FrontScreen::Rematch) == kRematchOver) {
            if (main.deathMatchOutcome == 0) {
                main.deathMatchOutcome = 3;
                main.BeginEntry();
                main.deathMatchEndRequest = 0;
                main.step = 55;
            } else {
                // Outcome 2 skips the stage's Leave; either way the player is revived before the
                // menu step takes over.
                if (main.deathMatchOutcome != 2) {
                    if (MainStagePort* stage = MainPortSet.stage)
                        stage->Leave();
                }
                if (player != nullptr)
                    player->ReviveForFight();
                main.step = 34;
            }
        }
        S();
        A();
        return true;
    }
    case 37:
        if (SoundLoaderQuiet()) {
            if (FrontScreensPort* screens = MainPortSet.frontScreens; screens != nullptr && screens->Exists(FrontScreen::Rematch))
                screens->Kill(FrontScreen::Rematch);
            main.deathMatchMode = 0;
            main.step = 30;
        }
        return true;
    default:
        return false;
    }
}

} // namespace GameFlowSteps

void SetRematchResult(bool won)
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr || main->rematchResultReported != 0)
        return;
    // Set before the result is looked at, so a loss uses up the report too and a later win is
    // ignored while the flag stays set.
    main->rematchResultReported = 1;
    if (!won)
        return;
    MainStagePort* stage = MainPortSet.stage;
    // Without a stage the number is -1, which is none of the four excluded stages, so the screen
    // is still told of the win.
    const int32_t number = stage != nullptr ? stage->StageNumber() : -1;
    if (number == 41 || number == 55 || number == 56 || number == 60)
        return;
    if (FrontScreensPort* screens = MainPortSet.frontScreens; screens != nullptr && screens->Exists(FrontScreen::Rematch))
        screens->RematchEnd();
}

void StopRematchTimer()
{
    FrontScreensPort* screens = MainPortSet.frontScreens;
    if (screens != nullptr && screens->Exists(FrontScreen::Rematch))
        screens->RematchStopTimer();
}

bool IsRematchScreenInFight()
{
    FrontScreensPort* screens = MainPortSet.frontScreens;
    return screens != nullptr && screens->Exists(FrontScreen::Rematch) &&
           screens->Result(FrontScreen::Rematch) == GameFlowSteps::kFightRuns;
}
