// Cut-scenes, the rank-up and the stage changes after them (58 to 63, 79 to 81, 90, 91, 72), and the
// rank-up's start from play.
#include <cstdio>

#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/TransitionScreensPort.h"

namespace GameFlowSteps {
namespace {

// Runs cut-scenes, the rank-up and the stage loads after them, ending in play (48). One route
// shows a cut-scene (58, 59), goes to the rank-up (63) or straight to a stage request, and passes
// 62, 79 and 80. The other shows an event's cut-scene (90), perhaps a second one (91), and joins
// at 80. Step 80 tells the routes apart by whether the rank-up screen exists. A cut-scene or stage
// request that is refused leaves the step where it is, so it is made again next tick.
constexpr char kBossStage[] = "STG3001";
constexpr char kLateBossStage[] = "STG3010";
constexpr int32_t kCutsceneSetOff = 6;
constexpr int32_t kFullyLoaded = 17;

bool CutsceneRunning()
{
    CutscenePort* cutscene = MainPortSet.cutscene;
    return cutscene != nullptr && cutscene->IsRunning();
}

// Gives -1 without a port, which cannot match kCutsceneSetOff.
int32_t CutsceneState()
{
    CutscenePort* cutscene = MainPortSet.cutscene;
    return cutscene != nullptr ? cutscene->State() : -1;
}

// The number becomes a name of at least four digits, so 7 gives "0007".
bool StartCutscene(int32_t number, int32_t argumentA, int32_t argumentB)
{
    CutscenePort* cutscene = MainPortSet.cutscene;
    if (cutscene == nullptr)
        return false;
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    return cutscene->Start(name, argumentA, argumentB, kFadeTime);
}

bool RequestStage(const char* name, int32_t startPoint, int32_t argument)
{
    MainStagePort* stage = MainPortSet.stage;
    return stage != nullptr && stage->RequestStageByName(name, startPoint, argument, 0);
}

// True only when the front screens port is there, which step 80 relies on when it kills the screen
// without a check.
bool RankUpShown()
{
    FrontScreensPort* screens = MainPortSet.frontScreens;
    return screens != nullptr && screens->Exists(FrontScreen::RankUp);
}

// Ends one screen per call; the second loading screen is looked at only when the first does not
// exist.
void EndLoadingScreen()
{
    TransitionScreensPort* screens = MainPortSet.screens;
    if (screens == nullptr)
        return;
    if (screens->LoadingExists())
        screens->EndLoading(-1);
    else if (screens->SecondLoadingExists())
        screens->FinishSecondLoading();
}

// After the cut-scene: the event's stage, or the chained second cut-scene (the stage manager updated
// around it once more).
void RunEventEnd(YbGameTask& main)
{
    // The chain request comes before the event's stage and the second cut-scene. It is used up
    // here, and step 58 then starts pendingCutscene.
    if (main.cutsceneChainRequest != 0) {
        main.cutsceneChainRequest = 0;
        main.step = 58;
        return;
    }
    if (main.demoChain == 0) {
        // The fade-in is asked for only once the stage request is taken; until then step 90 comes
        // back here each tick.
        if (RequestStage(main.eventStageName, main.eventStageStart, main.demoStageArgB)) {
            StartScreenFadeIn(0, -1);
            main.step = 80;
        }
        return;
    }
    MainStagePort* stage = MainPortSet.stage;
    if (stage != nullptr)
        stage->SetCutsceneHold(true);
    const bool started = StartCutscene(main.secondCutscene, main.demoStageArgA, main.demoStageArgB);
    // The hold covers just the start and is released after a refusal too, so none is left on
    // between tries.
    if (stage != nullptr)
        stage->SetCutsceneHold(false);
    if (started) {
        // Cleared only after the start succeeded; a refused start finds demoChain still set and
        // takes this branch again.
        main.demoChain = 0;
        main.step = 91;
    }
    S();
}

} // namespace

// Shared by step 59 and by play's rank-up request. It hides the actors and the HUD before the
// screen is made; step 79 shows the actors again.
void StartRankUp(YbGameTask& main)
{
    MainTask::rankUpFlag = 0;
    MainActorsPort* actors = MainPortSet.actors;
    if (actors != nullptr)
        actors->SetAllActorsVisible(false);
    if (MainPlayerPort* player = LivePlayer())
        player->ClearHudEnable();
    if (actors != nullptr)
        actors->ClearEnemyHold();
    CloseHud();
    A();
    StartScreenFadeIn(-1, -1);
    // Cleared here so that play does not start the same rank-up again when the flow returns to it.
    main.rankUpRequest = 0;
    if (FrontScreensPort* screens = MainPortSet.frontScreens)
        screens->Create(FrontScreen::RankUp);
    main.step = 63;
}

bool RunEventStep(YbGameTask& main)
{
    switch (main.step) {
    case 58:
        if (StartCutscene(main.pendingCutscene, 0, 0)) {
            // The loading screen is ended only after the cut-scene has started, so a refused start
            // leaves it up.
            EndLoadingScreen();
            main.step = 59;
        }
        S();
        return true;
    case 59:
        if (CutsceneRunning()) {
            S();
            return true;
        }
        main.SetClearColour(false);
        if (MainActorsPort* actors = MainPortSet.actors)
            actors->ClearCutsceneFlag();
        // Mission 5 has no rank-up: the boss stage is requested directly, with event 4, one below
        // the mission as in step 80.
        if (GetMainMissionIndex() == 5) {
            if (RequestStage(kBossStage, 2, 0)) {
                main.LoadMissionEvent(4, true);
                main.step = 62;
            }
        } else {
            StartRankUp(main);
        }
        S();
        return true;
    case 63: {
        MainTask::rankUpFlag = 1;
        FrontScreensPort* screens = MainPortSet.frontScreens;
        if (screens != nullptr && screens->Result(FrontScreen::RankUp) == 1 && !IsScreenFadeInBusy(-1, false)) {
            ScreenFadeOutArgs args;
            args.kind = 1;
            if (StartScreenFadeOut(args)) {
                const int32_t mission = GetMainMissionIndex();
                // Missions 7 and 8 go to the late boss stage, the others to kBossStage, both at
                // start point 2.
                if (RequestStage(mission == 7 || mission == 8 ? kLateBossStage : kBossStage, 2, 0))
                    main.step = 62;
            }
        }
        S();
        return true;
    }
    case 62:
        if (!IsScreenFadeOutBusy(-1)) {
            PlaneFade(true, kFadeTime);
            main.step = 79;
        }
        S();
        return true;
    case 79:
        if (!IsScreenFadeOutBusy(-1)) {
            // Without a rank-up screen there is no wait for the plane. With one, the actors hidden
            // by StartRankUp return only once the plane has finished its fade.
            if (!RankUpShown()) {
                main.step = 80;
            } else if (PlaneDone()) {
                if (MainActorsPort* actors = MainPortSet.actors)
                    actors->SetAllActorsVisible(true);
                main.step = 80;
            }
        }
        S();
        return true;
    case 80: {
        MainStagePort* stage = MainPortSet.stage;
        if (stage != nullptr && stage->LoadProgress() == kFullyLoaded) {
            if (!RankUpShown()) {
                main.step = 48;
            } else {
                const int32_t mission = GetMainMissionIndex();
                // Mission 12 takes its events from mission12Events, 13 gives 11, and another
                // mission gives the one below it, so 9 gives 8.
                main.LoadMissionEvent(mission == 12 ? main.mission12Events : mission == 13 ? mission - 2 : mission - 1,
                                      true);
                MainPortSet.frontScreens->Kill(FrontScreen::RankUp);
                main.delayCounter = 0;
                main.step = 81;
            }
        }
        S();
        return true;
    }
    case 81:
        // Step 80 sets the counter to 0, so the first tick here lowers it to -1 and the second
        // enters play.
        if (main.delayCounter >= 0)
            --main.delayCounter;
        else
            main.step = 48;
        return true;
    case 90:
        // The event's number is forgotten once its cut-scene reaches this state; the test for -1
        // keeps the write to a single time.
        if (CutsceneState() == kCutsceneSetOff && main.eventDemoId != -1)
            main.eventDemoId = -1;
        if (!CutsceneRunning())
            RunEventEnd(main);
        S();
        return true;
    case 91:
        if (CutsceneState() == kCutsceneSetOff && main.secondCutscene != -1)
            main.secondCutscene = -1;
        if (!CutsceneRunning() && RequestStage(main.eventStageName, main.eventStageStart, main.demoChain)) {
            StartScreenFadeIn(0, -1);
            main.step = 80;
        }
        S();
        return true;
    case 72:
        return true; // the shooting mini-game runs; a movie or side-mission request moves the flow on
    default:
        return false;
    }
}

} // namespace GameFlowSteps
