// The game flow from the boot save check through the logos, the opening and the title into play, over
// the fake services and list files on a memory disc.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/MainLoop.h"
#include "engine/app/Platform.h"
#include "GameFlowFixture.h"
#include "game2/save/SaveFile.h"
#include "support/engine/OsLogCapture.h"

namespace {

using Record = GameProgressRecord;

} // namespace

TEST_F(GameFlowTest, ABootWithNoSlotInUseRunsTheLogosAndTheOpeningIntoANewGame)
{
    const std::vector<int32_t> steps = StepsUntil(42);
    // The list has step changes, not ticks: 105 lasts several ticks but appears once. 0 to 4 are
    // the save check, 8 counts the slots, 104 to 109 are the three logos, 14 to 18 the opening's
    // list and movie, 24 to 26 the second save check, and 42 the opening cut-scene.
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 2, 3, 4, 8, 20, 104, 105, 106, 107, 108, 109, 22, 14, 15, 16, 17, 18,
                                           24, 25, 26, 39, 40, 38, 42}));
    EXPECT_EQ(Calls("movie-open"), (std::vector<std::string>{"movie-open movie/Quorrel.webm",
                                                             "movie-open movie/Pellwick.webm",
                                                             "movie-open movie/Dunmere.webm",
                                                             "movie-open movie/mvus0000.webm"}));
    // One set-up for the check at boot and one for the save step after the opening movie, which is
    // told apart by its first number.
    EXPECT_EQ(Calls("save-menu-setup"),
              (std::vector<std::string>{"save-menu-setup table 1 0", "save-menu-setup table 0 0"}));
    EXPECT_EQ(Calls("cutscene"), std::vector<std::string>{"cutscene 0100 0 0 6000"});
    EXPECT_EQ(Calls("next-stage"), std::vector<std::string>{"next-stage STG0101 0"});
    const std::vector<std::string> order = CallsOf({"hud-enable", "next-stage"});
    // A fatal check, since front() on an empty vector is undefined.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "hud-enable") << "the player's display is enabled before the first stage is named";
    EXPECT_EQ(Calls("subtitles-"), (std::vector<std::string>{"subtitles-build", "subtitles-start DEMO",
                                                             "subtitles-stop", "subtitles-free"}));
    EXPECT_STREQ(MainTask::mainMissionEventList, "EVENT/M15.RSL");
    EXPECT_EQ(main->mode, YbGameTask::kModePlay);
    EXPECT_EQ(main->newGameFromOpening, 0);
    EXPECT_EQ(main->soundGroup, 1);
    EXPECT_EQ(main->saveListBuffer.data, nullptr) << "both save-list reads were given back";
    EXPECT_EQ(main->movieListBuffer.data, nullptr);
    EXPECT_EQ(main->openingSubtitles, nullptr);
    EXPECT_FALSE(ports.saveMenu.exists);
}

TEST_F(GameFlowTest, ASlotInUseLeadsToTheTitleUnlessANewGameOrASecondPlayIsUnderWay)
{
    struct Case {
        bool slotInUse;
        bool hasSlots;
        uint8_t newGame;
        uint8_t secondPlay;
        int32_t next;
    };
    // With a slot in use the title at 30 is reached only when both marks are 0; either one alone
    // sends the flow to 20, the start of the logos, just as if no slot were in use.
    const Case cases[] = {
        {false, true, 0, 0, 20}, {true, true, 0, 0, 30}, {true, true, 1, 0, 20},
        {true, true, 0, 1, 20},  {false, false, 0, 0, 30}, // a menu without slots counts as a slot in use
    };
    for (const Case& c : cases) {
        main->step = 0;
        main->anySlotInUse = 0;
        main->newGameFromOpening = c.newGame;
        // A static of the task, so it would carry over from the row before if it were not set
        // here.
        MainTask::secondPlay = c.secondPlay;
        ports.saveMenu.hasSlots = c.hasSlots;
        ports.saveMenu.slotStates[7] = c.slotInUse ? FlowSaveMenuPort::kSlotInUse : 1;
        // Stage 33 labels the record in slot 7. Its arrival in loadedSlot shows which slot was
        // taken, not just that some slot was.
        ports.saveMenu.slotRecords[7][Record::kStageNumber] = 33;
        EXPECT_EQ(StepsUntil(8).back(), 8);
        EXPECT_EQ(Tick(), c.next) << c.slotInUse << c.hasSlots << int(c.newGame) << int(c.secondPlay);
        if (c.slotInUse && c.hasSlots) {
            EXPECT_EQ(main->loadedSlot.bytes[Record::kStageNumber], 33) << "the slot in use was taken";
        }
    }
}

TEST_F(GameFlowTest, TheSaveCheckTakesTheMenusHeaderAndItsLastFlagFromTheMissionOfTheLastSave)
{
    // Offset 308 of the header is the mission the menu's last argument is worked out from. With 8
    // there the set-up ends in 1, where the boot with an untouched header gives 0.
    StoreSaveWord(main->saveHeader + 308, 8);
    ports.saveMenu.header[0] = 'Q';
    // Bytes 0 and 319 are both marked, so a header copy that stopped short would be seen.
    ports.saveMenu.header[319] = 0x5A;
    ports.saveMenu.result = 1;
    EXPECT_EQ(StepsUntil(3).back(), 3);
    EXPECT_EQ(Calls("save-menu-setup"), std::vector<std::string>{"save-menu-setup table 1 1"});
    EXPECT_EQ(Tick(), 3) << "the menu is still working";
    // Result 1 kept the flow at 3 on the tick before; 4 is an answer and lets it go on, copying
    // the header on the way.
    ports.saveMenu.result = 4;
    EXPECT_EQ(Tick(), 4);
    EXPECT_EQ(main->saveHeader[0], 'Q');
    EXPECT_EQ(main->saveHeader[319], 0x5A);
    EXPECT_EQ(plane->Level(), 1.0f) << "opaque at once";
}

TEST_F(GameFlowTest, AListWhoseReadCannotStartIsGivenBackAndTriedAgainEachTick)
{
    archive->Add("TOVE/SAVE.RSL", Bytes()); // opens, but an empty file posts no read
    EXPECT_EQ(Tick(), 0);
    // The second tick shows that the failed start left the flow able to try again, and the checks
    // below that neither its buffer nor its file was kept.
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(main->saveListBuffer.data, nullptr);
    EXPECT_EQ(main->file, nullptr);
    // Replaces the entry under the same path, so the next try opens a list that can be read and
    // the flow moves on with no other help.
    archive->Add("TOVE/SAVE.RSL", RslWriter().Build(true));
    EXPECT_EQ(Tick(), 2);

    // The opening's list falls back to the boot check, whose mode change has made the step 0.
    EXPECT_EQ(Tick(), 3);
    archive->Add("MOVIE/MV0000.RSL", Bytes());
    main->mode = YbGameTask::kModeBoot;
    main->step = 14;
    // Unlike the boot check, which tries again in its own step, a failed start here leaves the
    // opening: the mode goes from boot to front end, the step to 0, and the new game is not marked
    // as begun.
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(main->mode, YbGameTask::kModeFrontEnd);
    EXPECT_EQ(main->movieListBuffer.data, nullptr);
    EXPECT_EQ(main->newGameFromOpening, 0);
}

// A list whose read fails gives zeros, never a list: the flow asks for it again from the step that starts the
// read, as it does for a list that is not there, and makes nothing of it (no menu, no subtitles) until it reads.
namespace {

// One list that the flow reads: where its read starts, which file it wants and what is made of it.
// In each row the read is finished in the step after start, and next is the step after that.
struct FailedListRead {
    const char* what;
    int32_t mode;
    int32_t start;
    const char* path;
    int32_t next;        // the step after the read once it works
    const char* made;    // the call that takes the read list
    bool namedHereOnly;  // no other test makes this path fail, so its naming can be counted
};

// GoogleTest finds this by its argument type and uses it to print the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const FailedListRead& c, std::ostream* out) { *out << c.what; }

class GameFlowFailedListReads : public GameFlowTest, public testing::WithParamInterface<FailedListRead> {};

TEST_P(GameFlowFailedListReads, AreAskedForAgainAsAMissingListAndNothingIsMadeOfThem)
{
    const FailedListRead& c = GetParam();
    // Put in the archive for each case, though only the requested movie names it. It must be
    // present, because the test is about a list that is there but cannot be read.
    archive->Add("MOVIE/JIMAKU02.RSL", RslWriter().Item("TEXT", Bytes{1, 2, 3, 4}).Build(true));
    archive->FailReads(c.path);
    main->mode = c.mode;
    main->step = c.start;
    if (c.start == 92) {
        // Step 92 works from the names stored by the request, so setting the step alone would not
        // be enough.
        ASSERT_TRUE(RequestMovie("movie/mv0120.thp", c.path));
    }
    OsLogCapture log;
    // Each failing round takes two ticks. For the opening the steps run 15, 14, 15, 14 and so on,
    // so 20 ticks give 10 of each and end back at the start step.
    std::vector<int32_t> steps;
    for (int tick = 0; tick < 20; ++tick)
        steps.push_back(Tick());
    EXPECT_EQ(std::count(steps.begin(), steps.end(), c.start + 1), 10) << "every other tick reads";
    EXPECT_EQ(std::count(steps.begin(), steps.end(), c.start), 10) << testing::PrintToString(steps);
    EXPECT_TRUE(Calls(c.made).empty()) << "nothing made of the zeros";
    // The failing path is logged once for the whole process, so an exact count holds only where no
    // other test has failed it before. The other cases can just check that it was not logged more
    // than once.
    const std::string named = std::string("\"") + c.path + "\" is in the data archives but could not be read";
    if (c.namedHereOnly) {
        EXPECT_EQ(log.Count(named), 1u) << testing::PrintToString(log.lines);
    }
    EXPECT_LE(log.Count(named), 1u);

    archive->MendReads(c.path);
    // The flow stands at its start step again, so with the reads mended it goes through the
    // reading step and on to the next without being set anew.
    EXPECT_EQ(StepsUntil(c.next, 3).back(), c.next);
    EXPECT_EQ(Calls(c.made).size(), 1u);
}

// The name given to each row becomes part of the test's name, which may hold only letters, digits
// and underscores; that is why the rows are named without spaces.
INSTANTIATE_TEST_SUITE_P(
    FlowLists, GameFlowFailedListReads,
    testing::Values(
        FailedListRead{"TheBootCheck", YbGameTask::kModePlay, 1, "TOVE/SAVE.RSL", 3, "save-menu-setup", false},
        FailedListRead{"TheOpening", YbGameTask::kModeFrontEnd, 14, "MOVIE/MV0000.RSL", 16, "subtitles-", false},
        FailedListRead{"TheSaveAfterTheOpening", YbGameTask::kModePlay, 24, "TOVE/SAVE.RSL", 26, "save-menu-setup",
                       false},
        FailedListRead{"ARequestedMovie", YbGameTask::kModePlay, 92, "MOVIE/JIMAKU02.RSL", 94, "subtitles-", true}),
    [](const testing::TestParamInfo<FailedListRead>& info) { return std::string(info.param.what); });

} // namespace

// The opening's mission and the new game's entry are made when its list's read first starts: a read that
// keeps failing is asked for again, and named once in the log, without making them again every other tick.
TEST_F(GameFlowTest, TheOpeningsMissionAndEntryAreMadeOnceWhileItsListReadKeepsFailing)
{
    archive->FailReads("MOVIE/MV0000.RSL");
    main->mode = YbGameTask::kModeFrontEnd;
    main->step = 14;
    OsLogCapture log;
    // These 20 ticks start the read 10 times. One "player-reset" and one "mission-end" therefore
    // mean that nine starts were recognised as repeats.
    for (int tick = 0; tick < 20; ++tick)
        Tick();
    EXPECT_EQ(Calls("player-reset"), std::vector<std::string>{"player-reset"});
    EXPECT_EQ(Calls("mission-end"), std::vector<std::string>{"mission-end"});
    // The file layer names a failing path once a process; this is the first test to fail the opening's list
    // (the parameterized cases, which fail it again, run after the plain ones).
    EXPECT_EQ(log.Count("\"MOVIE/MV0000.RSL\" is in the data archives but could not be read"), 1u)
        << testing::PrintToString(log.lines);
    EXPECT_EQ(main->newGameFromOpening, 1);
    EXPECT_STREQ(MainTask::mainMissionEventList, "EVENT/M15.RSL");

    // Once it reads, the opening goes on with what the first start made.
    archive->MendReads("MOVIE/MV0000.RSL");
    EXPECT_EQ(StepsUntil(16, 3).back(), 16);
    EXPECT_EQ(Calls("player-reset").size(), 1u);
    // The retry mark has to be gone once the list is read. If it stayed set, the later opening
    // below would be taken for another try and would keep the old mission and entry.
    EXPECT_EQ(main->openingListRetry, 0);

    // A later opening is a new one: its start makes them again.
    main->step = 14;
    EXPECT_EQ(Tick(), 15);
    EXPECT_EQ(Calls("player-reset").size(), 2u);
}

TEST_F(GameFlowTest, EachLogoWaitsOneTickAfterItsOpenBeforeItsPlaybackIsPolled)
{
    main->step = 104;
    EXPECT_EQ(Tick(), 105);
    EXPECT_EQ(Tick(), 105) << "the delay tick";
    EXPECT_TRUE(ports.movie.starting) << "not updated during the delay";
    EXPECT_EQ(Tick(), 105);
    // The third tick at this step is the first one to update the movie, and that update takes it
    // from starting to playing.
    EXPECT_TRUE(ports.movie.playing);
    EXPECT_EQ(StepsUntil(106).back(), 106);
    EXPECT_EQ(Calls("movie-volume"), std::vector<std::string>{"movie-volume 102"});
}

TEST_F(GameFlowTest, TheOpeningMovieStartsAndEndsWithinTheTickItStartedIn)
{
    main->step = 17;
    // A movie of length 1 is over after a single update. One tick must therefore both start it in
    // 17 and update it in 18; if 18 waited for the next tick, the result would be 18 and not 24.
    ports.movie.length = 1;
    ports.movie.Open("movie/mvus0000.webm");
    EXPECT_EQ(Tick(), 24) << "17 ran on into 18, whose update ended the movie";
}

TEST_F(GameFlowTest, AMovieThatCannotBeOpenedLetsTheFlowGoOnAsThoughItHadEnded)
{
    ports.movie.canOpen = false;
    main->mode = YbGameTask::kModeFrontEnd;
    main->step = 16;
    EXPECT_EQ(StepsUntil(24), (std::vector<int32_t>{16, 17, 24})) << "17 goes on to 18, which ends at once";
    EXPECT_TRUE(Calls("movie-volume").empty()) << "no volume for a movie that never played";

    // The same failure for a movie asked for by the stage: the stage is still told that the movie
    // has ended, so whatever waits for that is not left waiting.
    main->mode = YbGameTask::kModePlay;
    main->step = 94;
    const std::vector<int32_t> steps = StepsUntil(98);
    EXPECT_EQ(steps.back(), 98);
    EXPECT_EQ(Calls("stage-movie-ended"), std::vector<std::string>{"stage-movie-ended"});
}

TEST_F(GameFlowTest, TitleChoices)
{
    struct Case {
        int32_t result;
        int32_t next;
        uint8_t continued;
        uint8_t rematch;
        const char* calls;
    };
    // Result 1 starts a new game at 6, 2 continues and 3 opens the rematch, both by way of 32, and
    // 4 is not a choice, so nothing is called and the step stays. The call texts pin the order of
    // the work as well.
    const Case cases[] = {
        {1, 6, 0, 0,
         "carried-state-clear fresh-player 1 player-hud-off hud-close player-hide player-gauge-base-0 hud-gauge-cap 3"},
        {2, 32, 1, 0, "player-reset"},
        {3, 32, 0, 1, "carried-state-apply hud-gauge-cap 3"},
        {4, 31, 0, 0, ""},
    };
    ports.actors.exists = true;
    for (const Case& c : cases) {
        main->step = 31;
        main->deathMatchMode = 0;
        // 9 is neither of the values a choice writes, so the check shows that the mark is written
        // by each choice, also where the result is 0.
        main->savePointRequest[3] = 9;
        ports.frontScreens.exists[0] = true;
        ports.frontScreens.results[0] = c.result;
        ports.trace.calls.clear();
        EXPECT_EQ(Tick(), c.next) << c.result;
        EXPECT_EQ(ports.trace.Text(), c.calls) << c.result;
        EXPECT_EQ(main->deathMatchMode, c.rematch) << c.result;
        if (c.result != 4) {
            EXPECT_EQ(main->savePointRequest[3], c.continued) << c.result;
            EXPECT_FALSE(plane->IsDone()) << "fading to black";
            // Ends the fade this row started, so that in the next row an unfinished plane can only
            // come from that row's own choice.
            plane->Start(0, 0);
        }
    }
}

TEST_F(GameFlowTest, ANewGameChoiceWaitsForThePlayersEquipment)
{
    main->step = 31;
    ports.frontScreens.exists[0] = true;
    ports.frontScreens.results[0] = 1;
    // The choice stays on the screen while the flow waits, so it is taken on a later tick without
    // being made again. Until then the tick does nothing but step the actors.
    ports.player.equipmentReady = false;
    EXPECT_EQ(Tick(), 31);
    EXPECT_EQ(ports.trace.Text(), "actors-step");
    ports.player.equipmentReady = true;
    EXPECT_EQ(Tick(), 6);
    EXPECT_EQ(main->entryKind, YbGameTask::kEntryNew);
    EXPECT_EQ(main->newGameFromOpening, 1);
}

TEST_F(GameFlowTest, TheTitlesQuitChoiceAsksTheApplicationToQuit)
{
    RefPtr<PlatformWin32> platform(new PlatformWin32(0));
    // Declared after the platform it is given, so it is destroyed first.
    RefPtr<MainLoop> app(new MainLoop(platform.Get()));
    main->step = 31;
    ports.frontScreens.exists[0] = true;
    ports.frontScreens.results[0] = 5;
    // The step does not change: the flow only raises the quit flag on the main loop and leaves the
    // ending to it.
    EXPECT_EQ(Tick(), 31);
    EXPECT_NE(app->Flags() & kMainLoopQuit, 0u);
}

TEST_F(GameFlowTest, AContinuedGameRequestsItsSavedStageAndACompletedOneStartsASecondPlay)
{
    struct Case {
        int32_t stage;
        int32_t next;
        uint8_t secondPlay;
        int32_t entryKind;
    };
    // Stage 12 is a game in progress: it is asked for and waited for at 45. Stage 90 marks a
    // completed game, which asks for no stage, sets secondPlay and goes back to the boot check as
    // a new entry.
    for (const Case& c : {Case{12, 45, 0, YbGameTask::kEntryContinue}, Case{90, 0, 1, YbGameTask::kEntryNew}}) {
        main->step = 38;
        main->newGameFromOpening = 0;
        main->soundGroup = 1;
        MainTask::secondPlay = 0;
        MainTask::sideMissionScriptId = 5;
        // Both volumes start at 102 so that the loaded 90 and 64 are both changes; a volume that
        // did not change would not reach the sound layer.
        MainTask::optionVolume1 = MainTask::optionVolume2 = 102;
        // The title's load menu has put the loaded record in place.
        Progress().SetWord(Record::kStageNumber, c.stage);
        Progress().SetWord(Record::kOptionVolume1, 90);
        Progress().SetWord(Record::kOptionVolume2, 64);
        ports.trace.calls.clear();
        EXPECT_EQ(Tick(), c.next) << c.stage;
        EXPECT_EQ(MainTask::secondPlay, c.secondPlay) << c.stage;
        EXPECT_EQ(main->entryKind, c.entryKind) << c.stage;
        EXPECT_EQ(MainTask::optionVolume2, 64);
        EXPECT_EQ(main->soundGroup, -1);
        EXPECT_EQ(MainTask::sideMissionScriptId, 0);
        EXPECT_EQ(main->currentSideMission, -1);
        EXPECT_EQ(Calls("request-stage"),
                  c.stage == 90 ? std::vector<std::string>{} : std::vector<std::string>{"request-stage 12 0 3"});
        // The player's display is enabled before the stage is asked for, whose set-up script may turn it off.
        const std::vector<std::string> order = CallsOf({"hud-enable", "request-stage"});
        ASSERT_FALSE(order.empty()) << c.stage;
        EXPECT_EQ(order.front(), "hud-enable") << c.stage;
        // The release is followed by the reload that commits it. The group number then becomes -1,
        // so the same group is not released again on the way into play.
        EXPECT_EQ(Calls("sound-re"), (std::vector<std::string>{"sound-release 1", "sound-reload"}));
        EXPECT_EQ(Calls("option-volume"),
                  (std::vector<std::string>{"option-volume effects 90", "option-volume music 64"}))
            << "the loaded options reach the sound layer";
        EXPECT_EQ(Calls("script-delete"), std::vector<std::string>{"script-delete 5"});
    }
}

TEST_F(GameFlowTest, TheWayIntoPlayWaitsForTheSoundLoaderAndTheStageThenShowsThePlayerWithItsDisplayAsTheStageLeftIt)
{
    main->step = 45;
    // 16 and 17 are the two sides of the limit: step 45 is left only when the stage's load has
    // come to 17.
    ports.stage.loadProgress = 16;
    EXPECT_EQ(Tick(), 45);
    ports.stage.loadProgress = 17;
    EXPECT_EQ(Tick(), 46);
    ports.soundGroups.busy = true;
    EXPECT_EQ(Tick(), 46);
    ports.soundGroups.busy = false;
    // Set after the loader has come free, so the one release expected at the end is this group's.
    main->soundGroup = 1;
    EXPECT_EQ(Tick(), 47);
    // Set together with plainBlackTransitions to see both cleared: each belongs to the way into
    // play and must not last into play itself.
    MainTask::secondPlay = 1;
    main->plainBlackTransitions = 1;
    EXPECT_EQ(Tick(), 48);
    EXPECT_TRUE(Calls("hud-enable").empty()) << "the stage's set-up script may have turned the player's display off";
    EXPECT_EQ(MainTask::secondPlay, 0);
    EXPECT_EQ(main->plainBlackTransitions, 0);
    EXPECT_TRUE(ports.player.visible);
    EXPECT_EQ(Calls("hud-ready").size(), 1u);
    EXPECT_EQ(Calls("icon-"), std::vector<std::string>{"icon-undim"});
    EXPECT_EQ(Calls("sound-release"), std::vector<std::string>{"sound-release 1"});
}

TEST_F(GameFlowTest, TheWayIntoPlayCommitsTheReleaseOfThePlayGroupSoTheLoaderComesFree)
{
    // With this set, a release keeps the loader busy until it is committed. Step 46 waits for the
    // loader to be free, so a release without the reload would hold the flow there.
    ports.soundGroups.releaseKeepsBusy = true;
    for (const int32_t start : {46, 47}) {
        SCOPED_TRACE(start);
        main->step = start;
        main->soundGroup = 1;
        ports.trace.calls.clear();
        Tick();
        // From 46 it takes two ticks to reach play, from 47 just one.
        if (start == 46)
            Tick();
        EXPECT_EQ(main->step, 48) << "a released group left the loader busy for good";
        EXPECT_EQ(Calls("sound-re"), (std::vector<std::string>{"sound-release 1", "sound-reload"}));
    }
}

TEST_F(GameFlowTest, ASkippedOpeningFadesToTheFirstTitle)
{
    main->step = 42;
    main->openingSkipped = 1;
    ports.cutscene.running = true;
    EXPECT_EQ(Tick(), 43);
    EXPECT_EQ(Calls("event-skip").size(), 1u);
    EXPECT_EQ(plane->StoredValue(), 0);
    // The fade is finished while the cut-scene still runs, so the next tick shows that the end of
    // the fade alone does not let the flow leave 43.
    PlaneUpdatesUntilDone();
    EXPECT_EQ(Tick(), 43) << "the cut-scene still runs";
    ports.cutscene.running = false;
    EXPECT_EQ(Tick(), 44);
    EXPECT_EQ(Tick(), 44) << "the first title moves the flow on";
}

TEST_F(GameFlowTest, MovieRequestsKeepTheirNamesCutToTheirFields)
{
    main->step = 48;
    // Longer than the request's name field, which keeps 31 characters.
    const std::string longName(40, 'm');
    EXPECT_TRUE(RequestMovie(longName.c_str(), "MOVIE/JIMAKU.RSL"));
    // The request moves the step itself; no tick has run in between.
    EXPECT_EQ(main->step, 92);
    EXPECT_EQ(std::string(MainTask::movieRequest), longName.substr(0, 31));
    EXPECT_STREQ(MainTask::movieSubtitleRequest, "MOVIE/JIMAKU.RSL");
    EXPECT_TRUE(RequestMovie(nullptr, nullptr));
    EXPECT_EQ(std::string(MainTask::movieRequest), longName.substr(0, 31)) << "a null name keeps the old one";
}

TEST_F(GameFlowTest, EngineMovieNamesReplaceTheGameSuffix)
{
    struct Case {
        const char* name;
        size_t room;
        const char* out;
    };
    // The suffix is matched in lower case and replaced wherever it occurs, as in "a.thp/b.thp".
    // The room includes the terminator: "ab.webm" needs 8 bytes, so with 7 "ab.thp" is kept, and
    // "abcdefgh.thp" in 8 is cut to seven characters.
    const Case cases[] = {
        {"movie/Quorrel.thp", 64, "movie/Quorrel.webm"},
        {"movie/a.webm", 64, "movie/a.webm"},
        {"x.THP", 64, "x.THP"},
        {".thp", 64, ".webm"},
        {"a.thp/b.thp", 64, "a.webm/b.webm"},
        {"ab.thp", 7, "ab.thp"}, // no room for the longer suffix
        {"abcdefgh.thp", 8, "abcdefg"},
    };
    for (const Case& c : cases) {
        char out[64];
        EngineMovieName(c.name, out, c.room);
        EXPECT_STREQ(out, c.out) << c.name;
    }
}

TEST_F(GameFlowTest, TheStepQueries)
{
    struct Case {
        int32_t mode;
        int32_t step;
        int32_t loadState;
        bool opening;
        bool gameOver;
        bool ready;
        bool ready48;
    };
    // The opening holds at 42 and 44 and is over at 45. Play is ready at 48, and at 50 only if the
    // caller does not insist on step 48. Load state 5 or mode 2 makes it not ready even at 48,
    // while load state 3 does not.
    const Case cases[] = {
        {6, 42, 0, true, false, false, false}, {6, 44, 0, true, false, false, false},
        {6, 45, 0, false, false, false, false}, {6, 48, 0, false, false, true, true},
        {6, 50, 3, false, true, true, false},  {6, 48, 5, false, false, false, false},
        {2, 48, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        main->mode = c.mode;
        main->step = c.step;
        ports.stage.loadState = c.loadState;
        EXPECT_EQ(IsOpeningPhase(), c.opening) << c.step;
        EXPECT_EQ(IsGameOverStep(), c.gameOver) << c.step;
        EXPECT_EQ(IsPlayReady(false), c.ready) << c.step;
        EXPECT_EQ(IsPlayReady(true), c.ready48) << c.step;
    }
    // The queries take no task, so they can be asked when the main task is gone, and must then
    // answer no.
    main->Kill();
    EXPECT_FALSE(IsPlayReady(false));
    EXPECT_FALSE(IsOpeningPhase());
}
