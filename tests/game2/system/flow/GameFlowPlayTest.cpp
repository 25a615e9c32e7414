// The game flow in play: the requests play answers, the game over and its retry, the boss rematch, the
// return to the title and the load of a side mission.
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"

namespace {

using Record = GameProgressRecord;

} // namespace

// Adds one way into play to the base fixture, the one that leaves the screen covered. Tests that
// don't care about the cover set main->step themselves and tick from there.
class GameFlowPlay : public GameFlowTest {
protected:
    // The stage's load has covered the screen with the black plane (and the covering has ended); the flow
    // takes its last step into play while the stage script's set-up runs.
    void EnterPlayUnderTheLoadsCover()
    {
        // Phase 0 is the value the tests later compare with to tell that no reveal has been asked
        // for, so the cover has to begin from it.
        main->plainBlackTransitions = 0;
        main->transitionPhase = 0;
        ScreenFadeOutArgs cover;
        cover.kind = 1;
        // With a duration of 0 the cover is over at once, which is why the busy query after it can
        // be false without a plane update in between.
        cover.duration = 0;
        ASSERT_TRUE(StartScreenFadeOut(cover));
        ASSERT_FALSE(IsScreenFadeOutBusy(-1));
        // The set-up counts as running before the flow reaches play, so the first play tick
        // already has a reason to hold the reveal back. A test ends the set-up by clearing this
        // flag.
        ports.stage.setUpRunning = true;
        main->step = 47;
        // The way into play releases a sound group that is still held; -1 means none is, so no
        // release mixes into this step.
        main->soundGroup = -1;
        EXPECT_EQ(Tick(), 48);
    }
};

TEST_F(GameFlowPlay, PlayStepsTheStageTheSideMissionOffersTheActorsAndTheTriggers)
{
    // Step 48 is play. The trace lists the calls in the order they were made, so the comparison
    // below fails on a changed order of stage, actors and triggers as well as on a missing call.
    main->step = 48;
    EXPECT_EQ(Tick(), 48);
    EXPECT_EQ(ports.trace.Text(), "stage-update actors-step triggers");
}

// Play begins under the plane its stage's load left: the stage script reveals it when its set-up is ready to
// be seen, and the flow reveals it itself only once that set-up has ended without doing so, asking again
// while the reveal is refused.
TEST_F(GameFlowPlay, PlayIsRevealedByTheFlowOnlyOnceTheStageSetUpHasEndedWithoutRevealingIt)
{
    EnterPlayUnderTheLoadsCover();
    // A fatal assertion inside the helper returns from the helper alone and the test would carry
    // on, so the cover is asserted here before the rest relies on it.
    ASSERT_EQ(plane->Level(), 1.0f);
    // Several ticks rather than one, so that a reveal asked for a few ticks late would still be
    // caught.
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_EQ(Tick(), 48);
    EXPECT_EQ(main->transitionPhase, 0) << "nothing revealed while the set-up runs";

    ports.stage.setUpRunning = false;
    // The set-up ends while the areas are still loading, which splits the two conditions: the flow
    // now has cause to reveal and is turned down. The phase staying 0 shows that a refused request
    // leaves no half-started fade.
    ports.stage.areasLoaded = false;
    Tick();
    EXPECT_EQ(main->transitionPhase, 0) << "refused while the areas around the player load";
    ports.stage.areasLoaded = true;
    Tick();
    EXPECT_EQ(main->transitionPhase, 2) << "revealing";
    // More than 0 updates means the reveal fades over time instead of jumping to clear.
    EXPECT_GT(PlaneUpdatesUntilDone(), 0);
    EXPECT_EQ(plane->Level(), 0.0f);
    Tick();
    EXPECT_EQ(main->transitionPhase, 2) << "asked once only";
}

// A set-up that revealed play itself, or a cut-scene that has taken the screen, leaves the flow nothing to do.
TEST_F(GameFlowPlay, PlayRevealedByTheSetUpOrShownByACutSceneIsNotRevealedAgain)
{
    // Each row is one way in which play can already be visible when the set-up ends, with just one
    // of the two flags set.
    struct Case {
        const char* name;
        bool scriptRevealed;
        bool cutsceneShowing;
    };
    for (const Case& c : {Case{"the set-up's own fade-in", true, false}, Case{"a cut-scene", false, true}}) {
        SCOPED_TRACE(c.name);
        // Covers the screen again and puts the phase back to 0 for each row, so the second row
        // does not start from the picture the first one revealed.
        EnterPlayUnderTheLoadsCover();
        if (c.scriptRevealed) {
            ASSERT_TRUE(StartScreenFadeIn(-1, -1)); // the script's "FadeIn"
            // The script's fade is run to its end and its busy query answered before the flow
            // ticks. In the test above the phase stays 2 after a finished fade; here it is
            // expected at 0, so a 2 would mean that the flow had asked for a reveal of its own.
            PlaneUpdatesUntilDone();
            ASSERT_FALSE(IsScreenFadeInBusy(-1, false));
        }
        ports.cutscene.running = ports.cutscene.showing = c.cutsceneShowing;
        ports.stage.setUpRunning = false;
        Tick();
        // The second tick would show a reveal asked for one tick late.
        Tick();
        // The pending mark has to be dropped even though the flow revealed nothing, or it would go
        // on trying to pay a debt that someone else has settled.
        EXPECT_EQ(main->playRevealPending, 0);
        EXPECT_EQ(main->transitionPhase, 0) << "no second reveal";
        ports.cutscene.running = false;
    }
}

TEST_F(GameFlowPlay, ADeadPlayerGetsTheGameOverScreenUnlessASideMissionRuns)
{
    main->step = 48;
    // The player stays dead over both ticks. The first tick must not use the death up, since the
    // second one, with the side mission gone, answers the same death.
    ports.player.dead = true;
    main->sideMissionActive = 1;
    EXPECT_EQ(Tick(), 48);
    EXPECT_TRUE(Calls("screen-create").empty()) << "the side mission answers its own failure";
    main->sideMissionActive = 0;
    // In rematch mode the open rematch screen is told of the lost fight as well; the game over
    // screen is created either way of counting, once, by the same tick.
    main->deathMatchMode = 1;
    ports.frontScreens.exists[1] = true;
    EXPECT_EQ(Tick(), 50);
    EXPECT_EQ(Calls("rematch-lost").size(), 1u);
    EXPECT_EQ(Calls("screen-create"), std::vector<std::string>{"screen-create game-over"});
}

TEST_F(GameFlowPlay, TheEndOfARematchFightIsHandledOnceAndNotOnTheFinalStages)
{
    // Stage 12 is an ordinary fight and moves the flow to 36; stage 55 is a final stage and stays
    // in play at 48. The timer is stopped on both, so the stage number decides the next step and
    // not whether the end is handled.
    for (const int32_t stage : {12, 55}) {
        main->step = 48;
        main->deathMatchEndRequest = 1;
        // Cleared for each row, or the second row would start out as already handled.
        main->deathMatchEndHandled = 0;
        ports.frontScreens.exists[1] = true;
        ports.stage.stageNumber = stage;
        ports.trace.calls.clear();
        EXPECT_EQ(Tick(), stage == 12 ? 36 : 48) << stage;
        EXPECT_EQ(Calls("rematch-timer-stop").size(), 1u);
        // Only the step is put back. The request and handled marks stay as the first tick left
        // them, and they are what must keep this tick from stopping the timer again.
        main->step = 48;
        ports.trace.calls.clear();
        EXPECT_EQ(Tick(), 48) << "handled once";
        EXPECT_TRUE(Calls("rematch-timer-stop").empty());
    }
}

TEST_F(GameFlowPlay, GameOverChoices)
{
    struct Case {
        int32_t result;
        int32_t next;
        int32_t entryKind;
        uint8_t retryIcon;
        int32_t outcome;
    };
    // Result 2 is the retry: it leaves by 52 with the icon mark set and outcome 0. Result 3 leaves
    // by the same step but as a new entry, outcome 1. Result 4 takes the longer way by 65, outcome
    // 2. In these rows the outcome is the result less 2.
    const Case cases[] = {{2, 52, YbGameTask::kEntryRetry, 1, 0}, {3, 52, YbGameTask::kEntryNew, 0, 1},
                          {4, 65, YbGameTask::kEntryNew, 0, 2}};
    for (const Case& c : cases) {
        main->step = 50;
        main->deathMatchMode = 1;
        main->retryIcon = 0;
        // Puts the plane in a finished state. The row before left it fading, so without this the
        // check that it is not done would pass even if this tick had started no fade.
        plane->Start(0, 0);
        ports.frontScreens.exists[1] = true;
        ports.frontScreens.results[2] = c.result;
        ports.trace.calls.clear();
        EXPECT_EQ(Tick(), c.next) << c.result;
        EXPECT_EQ(main->entryKind, c.entryKind) << c.result;
        EXPECT_EQ(main->retryIcon, c.retryIcon) << c.result;
        EXPECT_EQ(main->deathMatchOutcome, c.outcome) << c.result;
        // The rematch is given the screen's own result, not the outcome worked out from it: result
        // 3 is reported as "rematch-outcome 3" while deathMatchOutcome becomes 1.
        EXPECT_EQ(Calls("rematch-outcome"), std::vector<std::string>{"rematch-outcome " + std::to_string(c.result)});
        EXPECT_EQ(Calls("stage-leave").size(), 1u);
        EXPECT_FALSE(plane->IsDone()) << "fading to black";
    }
    main->step = 50;
    ports.frontScreens.results[2] = 0;
    EXPECT_EQ(Tick(), 50) << "no choice yet";
}

TEST_F(GameFlowPlay, ARetryRestoresTheBackupAndComesBackToPlayOnItsStageWithThePlayersDisplayEnabledBeforeItsStage)
{
    // Stage 21 is written before the copy is taken, so the backup holds it too. It comes out again
    // below in "request-stage 21 200 5".
    Progress().SetWord(Record::kStageNumber, 21);
    *main->backupProgress = Progress();
    main->step = 50;
    ports.frontScreens.exists[2] = true;
    ports.frontScreens.results[2] = 2;
    // Step 52 has two gates, the stage having been left and the black plane having finished. They
    // are opened one after the other with a tick at each stage, so first both hold the flow and
    // then the fade alone.
    EXPECT_EQ(Tick(), 52);
    EXPECT_EQ(Tick(), 52) << "the stage is still being left";
    ports.stage.idle = true;
    EXPECT_EQ(Tick(), 52) << "the black plane is still fading";
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 51);
    EXPECT_EQ(Calls("icon-show").size(), 1u) << "the retry shows the disc-access icon";
    EXPECT_FALSE(ports.frontScreens.exists[2]);
    EXPECT_EQ(Tick(), 55);
    EXPECT_EQ(Calls("request-stage 21"), std::vector<std::string>{"request-stage 21 200 5"});
    // The game over's close of the HUD left the player's display off: the retry enables it before it asks for
    // the stage, whose set-up script may turn it off again, and comes back to play with it as the script left it.
    EXPECT_EQ(CallsOf({"hud-enable", "request-stage"}),
              (std::vector<std::string>{"hud-enable", "request-stage 21 200 5"}));
    // Step 55 waits for the player's set-up on the new stage. The tick that finds it done ends in
    // play at 48, with the player shown and transitions enabled again.
    ports.player.stageSetUpDone = false;
    EXPECT_EQ(Tick(), 55);
    ports.player.stageSetUpDone = true;
    EXPECT_EQ(Tick(), 48);
    EXPECT_TRUE(ports.player.visible);
    EXPECT_EQ(Calls("hud-enable").size(), 1u);
    EXPECT_EQ(main->transitionsEnabled, 1);
}

TEST_F(GameFlowPlay, AGameOverForANewGameRebuildsThePlayerAndStartsAgainAtTheBootCheck)
{
    // The whole path is 50, 65, 53, 54, 52, 51, 0. It shares 52 and 51 with the retry, but a new
    // entry goes from 51 to the boot check where a retry goes on to 55.
    main->step = 50;
    ports.frontScreens.exists[2] = true;
    ports.frontScreens.results[2] = 4;
    EXPECT_EQ(Tick(), 65);
    EXPECT_EQ(Tick(), 65) << "the stage is still being left";
    ports.stage.idle = true;
    // No plane update has run yet: step 65 waits for the stage alone, and the fade is waited for
    // later, at 52.
    EXPECT_EQ(Tick(), 53);
    // Dropped here so that the calls checked next can only come from the step that rebuilds the
    // player.
    ports.trace.calls.clear();
    EXPECT_EQ(Tick(), 54);
    EXPECT_EQ(Calls("hud-volumes"), std::vector<std::string>{"hud-volumes 102 102"});
    EXPECT_EQ(Calls("fresh-player"), std::vector<std::string>{"fresh-player 1"});
    EXPECT_EQ(Tick(), 52);
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 51);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(main->entryKind, YbGameTask::kEntryNew);
    EXPECT_STREQ(MainTask::mainMissionEventList, "EVENT/M15.RSL") << "a new game";
}

TEST_F(GameFlowPlay, ReturningToTheTitleHoldsTheBlackScreenFortyNineTicksThenNineteenMore)
{
    main->step = 48;
    main->returnToTitleRequest = 1;
    main->deathMatchMode = 1;
    // Ticks 1 to 49 hold the black screen and the stage is left on the 50th. Ticks 51 to 69 are
    // the nineteen more, and the title step is reached on the 70th.
    int leaveTick = 0;
    int titleTick = 0;
    // The bound of 100 keeps a flow that never gets to the title from hanging the test; titleTick
    // then stays 0 and the check after the loop fails.
    for (int tick = 1; tick <= 100 && titleTick == 0; ++tick) {
        ports.trace.calls.clear();
        if (Tick() == 30)
            titleTick = tick;
        if (!Calls("stage-leave").empty()) {
            leaveTick = tick;
            // The stage is idle from the very tick it is left, so the wait that follows is made of
            // counted ticks and not of time spent on the stage.
            ports.stage.idle = true;
        }
        if (tick == 1) {
            EXPECT_EQ(plane->Level(), 1.0f) << "black at once";
            EXPECT_EQ(main->deathMatchMode, 0);
        }
    }
    EXPECT_EQ(leaveTick, 50);
    EXPECT_EQ(titleTick, 70);
    EXPECT_EQ(main->returnToTitleRequest, 0);
    // The trace is emptied before each tick, so after the loop it holds the last tick's calls: the
    // first character is chosen in the same tick that reaches the title step.
    EXPECT_EQ(Calls("select-character"), std::vector<std::string>{"select-character 0 forced"});
}

TEST_F(GameFlowPlay, ASideMissionLoadLeavesTheStageLoadsItsListAndStartsItWithinPlaysTick)
{
    main->step = 48;
    main->mode = YbGameTask::kModePlay;
    ports.script.missionScriptId = 1;
    ASSERT_TRUE(LoadSubMissionRequest(7));
    EXPECT_EQ(Tick(), 87);
    EXPECT_EQ(Tick(), 87) << "covering";
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 88);
    EXPECT_EQ(Calls("stage-leave").size(), 1u);
    // With the stage already idle, only the script loader's refusal can keep the flow at 88, which
    // tells this gate apart from the wait for the stage.
    ports.script.loadsSideList = false;
    ports.stage.idle = true;
    EXPECT_EQ(Tick(), 88) << "another side mission's list is loaded";
    ports.script.loadsSideList = true;
    EXPECT_EQ(Tick(), 85);
    EXPECT_EQ(MainTask::sideMissionScriptId, 40);
    ports.trace.calls.clear();
    EXPECT_EQ(Tick(), 85) << "the list is not ready";
    EXPECT_EQ(ports.trace.Text(), "stage-update actors-step triggers") << "play runs meanwhile";
    // The readiness is set on instance 40, the id the flow stored for this list. State 3 is the
    // one that lets it make the start call.
    ports.script.instanceStates[40] = 3;
    ports.trace.calls.clear();
    EXPECT_EQ(Tick(), 48);
    // The start call comes ahead of the stage update in the same tick, so the mission's script has
    // been started before play steps, and no tick of play is lost to the start.
    EXPECT_EQ(ports.trace.Text(), "call 40 SubMissionStart 0 stage-update actors-step triggers");
    EXPECT_EQ(main->currentSideMission, 7);
    EXPECT_EQ(main->sideMissionActive, 1);
}

TEST_F(GameFlowPlay, RematchFightChoices)
{
    struct Case {
        int32_t fight;
        const char* stage;
        bool firstCharacter;
    };
    // The order of the rows matters. Fight 9 picks STG1001, 0 picks STG0101 and 14 picks STG1511;
    // 15 and -1 are outside the list, so they are expected to keep the STG1511 that row 14 left
    // behind.
    const Case cases[] = {{9, "STG1001", true}, {0, "STG0101", false}, {14, "STG1511", false},
                          {15, "STG1511", false}, {-1, "STG1511", false}};
    ports.frontScreens.exists[1] = true;
    ports.frontScreens.results[1] = 1;
    for (const Case& c : cases) {
        main->step = 34;
        // The choice turns 1 into 2. A 2 left over from the row before would hide a row that
        // failed to change it.
        main->newGameLevel = 1;
        ports.frontScreens.chosenFight = c.fight;
        ports.trace.calls.clear();
        EXPECT_EQ(Tick(), 35) << c.fight;
        EXPECT_STREQ(main->deathMatchStage, c.stage) << c.fight << ": a fight outside the list keeps the stage";
        EXPECT_EQ(Calls("select-character").size(), c.firstCharacter ? 1u : 0u) << c.fight;
        EXPECT_EQ(main->newGameLevel, 2);
        EXPECT_EQ(Progress().Word(Record::kGameLevel), 2);
        EXPECT_EQ(main->deathMatchOutcome, 3);
    }
    // The flow is still at 35 from the last row, with STG1511 chosen. The trace is not emptied
    // here either, so the order check below also covers the calls made by the choice itself.
    ports.actors.setupState = 2;
    ports.player.ready = true;
    EXPECT_EQ(Tick(), 45);
    EXPECT_EQ(CallsOf({"hud-enable", "request-stage STG"}),
              (std::vector<std::string>{"hud-enable", "request-stage STG1511 0 0 1"}))
        << "the player's display is enabled before the fight's stage is asked for";
}

TEST_F(GameFlowPlay, LeavingTheRematchWaitsForThePlayerAndPutsTheVolumesBack)
{
    main->step = 34;
    main->deathMatchMode = 1;
    ports.frontScreens.exists[1] = true;
    ports.frontScreens.results[1] = 6;
    ports.player.rematchReady = false;
    EXPECT_EQ(Tick(), 34);
    ports.player.rematchReady = true;
    // Only the first volume differs from 102, so one call to the sound layer is expected while the
    // HUD is given both values.
    MainTask::optionVolume1 = 20;
    MainTask::optionVolume2 = 102;
    EXPECT_EQ(Tick(), 37);
    EXPECT_EQ(MainTask::optionVolume1, 102);
    EXPECT_EQ(Calls("hud-volumes"), std::vector<std::string>{"hud-volumes 102 102"});
    EXPECT_EQ(Calls("option-volume"), std::vector<std::string>{"option-volume effects 102"})
        << "only the volume that changed reaches the sound layer";
    EXPECT_EQ(Tick(), 30);
    EXPECT_EQ(main->deathMatchMode, 0);
    EXPECT_FALSE(ports.frontScreens.exists[1]);
}

TEST_F(GameFlowPlay, TheRematchScreenIsInFightOnlyWhileItExistsInItsFightState)
{
    const int32_t rematch = int32_t(FrontScreen::Rematch);
    // The fight state is in place before the screen exists, so a query that looked at the state
    // alone would wrongly answer yes.
    ports.frontScreens.results[rematch] = 3;
    EXPECT_FALSE(IsRematchScreenInFight()) << "no rematch screen";
    ports.frontScreens.exists[rematch] = true;
    // The neighbours 2 and 4 show that the state must be exactly 3, not merely at or past it.
    for (const auto& [state, inFight] : {std::pair{2, false}, std::pair{3, true}, std::pair{4, false}}) {
        ports.frontScreens.results[rematch] = state;
        EXPECT_EQ(IsRematchScreenInFight(), inFight) << state;
    }
}

TEST_F(GameFlowPlay, AWonRematchFightIsReportedOnceAndEndsTheScreensFightOffTheFinalStages)
{
    ports.frontScreens.exists[1] = true;
    SetRematchResult(true);
    SetRematchResult(true);
    EXPECT_EQ(Calls("rematch-end").size(), 1u);
    // With the report mark cleared, stage 60 is the only thing left to hold "rematch-end" back.
    // The mark is set again all the same, so a win on a final stage counts as reported too.
    main->rematchResultReported = 0;
    ports.stage.stageNumber = 60;
    SetRematchResult(true);
    EXPECT_EQ(Calls("rematch-end").size(), 1u);
    EXPECT_EQ(main->rematchResultReported, 1);
}
