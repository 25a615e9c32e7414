// The game flow's cut-scenes, rank-up, requested movies and the last save.
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "game2/system/flow/Missions.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

using GameFlowEvents = GameFlowTest;

} // namespace

// The request leaves play at step 48, waits in 94 while a mini-demo runs, plays in 96 and comes
// back to 48. The player is hidden before playback and shown again at the end.
TEST_F(GameFlowEvents, ARequestedMovieShowsWithItsSubtitlesAndLeadsToItsStage)
{
    archive->Add("MOVIE/JIMAKU01.RSL", RslWriter().Item("TEXT", Bytes{1, 2, 3, 4}).Build(true));
    main->step = 48;
    ASSERT_TRUE(RequestMovie("movie/mv0110.thp", "MOVIE/JIMAKU01.RSL"));
    ports.cutscene.miniDemo = true;
    EXPECT_EQ(StepsUntil(94, 5).back(), 94);
    EXPECT_EQ(Tick(), 94) << "a mini-demo runs";
    ports.cutscene.miniDemo = false;
    EXPECT_EQ(Tick(), 95);
    EXPECT_FALSE(ports.player.visible);
    EXPECT_EQ(Tick(), 96) << "playing";
    // StepsUntil lists the step it starts from first, so 96 is in the list; 97 does not show at
    // the end of a tick.
    EXPECT_EQ(StepsUntil(100, 10), (std::vector<int32_t>{96, 98, 99, 100}));
    EXPECT_EQ(Tick(), 48);
    EXPECT_TRUE(ports.player.visible);
    // The request named a .thp file, and the flow opens the .webm of the same name.
    EXPECT_EQ(Calls("movie-open"), std::vector<std::string>{"movie-open movie/mv0110.webm"});
    EXPECT_EQ(Calls("subtitles-"), (std::vector<std::string>{"subtitles-build", "subtitles-start DEMO",
                                                             "subtitles-stop", "subtitles-free"}));
    EXPECT_EQ(Calls("stage-movie-ended").size(), 1u);
    EXPECT_EQ(Calls("request-stage"), std::vector<std::string>{"request-stage STG0303 0 0 0"});
    EXPECT_EQ(main->subtitleListBuffer.data, nullptr);
}

TEST_F(GameFlowEvents, AShortMovieStartsAndEndsInTheTickItsPlaybackBegins)
{
    main->step = 95;
    ports.movie.length = 1;
    // Placed straight at step 95, the flow has not opened a movie, so the test does it.
    ports.movie.Open("movie/mv0110.webm");
    EXPECT_EQ(Tick(), 98) << "95 ran on into 96, whose update ended the movie";
}

TEST_F(GameFlowEvents, TheLastSaveOffersASaveAndThenStartsASecondPlay)
{
    main->step = 98;
    main->lastSaveRequest = 1;
    EXPECT_EQ(Tick(), 66);
    EXPECT_EQ(Tick(), 66) << "the stage is being left";
    ports.stage.idle = true;
    EXPECT_EQ(Tick(), 67);
    EXPECT_STREQ(MainTask::mainMissionEventList, "EVENT/M00.RSL");
    EXPECT_EQ(Calls("player-refill").size(), 1u);
    // SetUp gave the fake menu the result 2, the value that further down lets the flow release the
    // menu, so it is cleared before the sequence starts.
    ports.saveMenu.result = 0;
    EXPECT_EQ(Tick(), 67); // the read started
    EXPECT_EQ(Tick(), 67); // the menu made behind the reveal
    EXPECT_EQ(Calls("save-menu-setup"), std::vector<std::string>{"save-menu-setup table 2 0"});
    EXPECT_EQ(Calls("save-menu-data"), std::vector<std::string>{"save-menu-data"});
    EXPECT_EQ(ports.saveMenu.state, 9);
    EXPECT_EQ(Tick(), 67);
    // The menu's state is passed back and forth: the flow sets 9, the test sets 10 in the menu's
    // place, and after the plane updates the flow goes on to 11.
    ports.saveMenu.state = 10;
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 67);
    EXPECT_EQ(ports.saveMenu.state, 11);
    // The two results do different work: 6 makes the flow close the menu through state 15, and 2
    // lets it release the textures, drop the menu and, a tick later, go on to 51.
    ports.saveMenu.result = 6;
    EXPECT_EQ(Tick(), 67);
    EXPECT_EQ(ports.saveMenu.state, 15) << "the menu's part over, the flow closes it";
    EXPECT_TRUE(Calls("save-menu-release").empty()) << "the sheets keep their textures while they roll back";
    ports.saveMenu.result = 2;
    EXPECT_EQ(Tick(), 67);
    EXPECT_EQ(Calls("save-menu-release").size(), 1u);
    EXPECT_FALSE(ports.saveMenu.exists);
    EXPECT_EQ(Tick(), 51);
    EXPECT_EQ(main->entryKind, YbGameTask::kEntryNew);
    EXPECT_EQ(MainTask::secondPlay, 1);
    EXPECT_TRUE(GcSceneFlag());
    EXPECT_EQ(main->saveListBuffer.data, nullptr);
}

TEST_F(GameFlowEvents, ALastSaveWithoutItsListEndsAtOnceWithTheMenuColoursReset)
{
    // An empty file takes the place of the list added in SetUp, and the sequence is over in one
    // call with no read to wait for.
    archive->Add("TOVE/SAVE.RSL", Bytes());
    main->lastSaveStep = 0;
    EXPECT_TRUE(RunLastSave(*main));
    EXPECT_EQ(Calls("save-menu-colours-white").size(), 1u);
    EXPECT_EQ(main->saveListBuffer.data, nullptr);
}

TEST_F(GameFlowEvents, ALastSaveWhoseListDoesNotReadEndsAsOneWithoutItWithNoMenuMade)
{
    archive->FailReads("TOVE/SAVE.RSL");
    main->lastSaveStep = 0;
    EXPECT_FALSE(RunLastSave(*main)) << "the read started";
    // RunLastSave is called directly here, so the loader update that Tick would make has to be
    // made by hand for the failed read to be reported.
    loop->Update();
    EXPECT_TRUE(RunLastSave(*main)) << "and failed: the sequence ends";
    EXPECT_EQ(Calls("save-menu-colours-white").size(), 1u);
    EXPECT_TRUE(Calls("save-menu-create").empty());
    EXPECT_EQ(main->file, nullptr);
    EXPECT_EQ(main->saveListBuffer.data, nullptr);
}

// The path is 58 and 59 for the cut-scene, 63 for the rank-up screen, 62 for the stage change,
// then 79 to 81 and back to 48. Mission 9 is loaded at the start and the index is 8 by step 81.
TEST_F(GameFlowEvents, APendingCutsceneLeadsToTheRankUpAndThePreviousMission)
{
    main->LoadMissionEvent(9, true);
    main->pendingCutscene = 31;
    main->cutsceneRequest = 1;
    main->step = 48;
    EXPECT_EQ(Tick(), 58);
    EXPECT_EQ(Tick(), 59);
    EXPECT_EQ(Calls("cutscene"), std::vector<std::string>{"cutscene 0031 0 0 6000"});
    EXPECT_EQ(Tick(), 59) << "the cut-scene runs";
    ports.cutscene.running = false;
    EXPECT_EQ(Tick(), 63);
    EXPECT_TRUE(ports.frontScreens.exists[3]);
    EXPECT_EQ(Tick(), 63);
    EXPECT_EQ(MainTask::rankUpFlag, 1) << "set while the screen waits";
    ports.frontScreens.results[3] = 1;
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 62);
    EXPECT_EQ(Calls("request-stage STG"), std::vector<std::string>{"request-stage STG3001 2 0 0"});
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 79);
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 80);
    EXPECT_EQ(Calls("actors-show").size(), 1u);
    EXPECT_EQ(Tick(), 81);
    EXPECT_EQ(GetMainMissionIndex(), 8) << "the mission before the current one";
    EXPECT_FALSE(ports.frontScreens.exists[3]);
    EXPECT_EQ(Tick(), 81);
    EXPECT_EQ(Tick(), 48) << "the tick after the delay turned negative";
}

TEST_F(GameFlowEvents, TheCutsceneOfMissionFiveGoesStraightToTheBossStage)
{
    main->LoadMissionEvent(5, true);
    // No cut-scene is running, so 59 ends at once. In the test above mission 9 went on to 63 and
    // its screen; mission 5 goes to 62 and no screen is created.
    main->step = 59;
    EXPECT_EQ(Tick(), 62);
    EXPECT_EQ(Calls("request-stage STG"), std::vector<std::string>{"request-stage STG3001 2 0 0"});
    EXPECT_EQ(GetMainMissionIndex(), 4);
    EXPECT_TRUE(Calls("screen-create").empty());
}

TEST_F(GameFlowEvents, AnEventCutsceneChainsItsSecondOneAndThenChangesStage)
{
    main->step = 48;
    main->eventDemoRequest = 1;
    main->eventDemoId = 120;
    main->demoStageArgA = 4;
    main->demoStageArgB = 5;
    main->demoChain = 1;
    main->secondCutscene = 121;
    main->eventStageStart = 2;
    std::strcpy(main->eventStageName, "STG0502");
    EXPECT_EQ(Tick(), 90);
    EXPECT_EQ(Calls("cutscene"), std::vector<std::string>{"cutscene 0120 4 5 6000"});
    EXPECT_EQ(Calls("stage-"), (std::vector<std::string>{"stage-update", "stage-hold", "stage-unhold", "stage-update"}))
        << "held while the cut-scene starts";
    ports.cutscene.state = 6;
    EXPECT_EQ(Tick(), 90);
    EXPECT_EQ(main->eventDemoId, -1);
    ports.cutscene.running = false;
    // Clearing the trace leaves only the calls of the next tick, so their order can be compared as
    // one line.
    ports.trace.calls.clear();
    EXPECT_EQ(Tick(), 91);
    EXPECT_EQ(ports.trace.Text(), "stage-hold cutscene 0121 4 5 6000 stage-unhold stage-update stage-update")
        << "the stage is updated twice around the second cut-scene";
    // The chain flag is cleared as the second cut-scene starts, so when that one ends the flow
    // changes stage instead of chaining again.
    EXPECT_EQ(main->demoChain, 0);
    EXPECT_EQ(Tick(), 91);
    EXPECT_EQ(main->secondCutscene, -1);
    ports.cutscene.running = false;
    EXPECT_EQ(Tick(), 80);
    EXPECT_EQ(Calls("request-stage STG"), std::vector<std::string>{"request-stage STG0502 2 0 0"});
}
