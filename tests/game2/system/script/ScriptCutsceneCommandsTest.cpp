// The cut-scene commands as scripts call them: each start's values for the cut-scene task, what an
// accepted start leads to (the next stage, the scenario change, the last save), the chains' stored values,
// movies behind the stage fade and the staff roll, over a MAIN task and the real stage manager.
#include <cstring>

#include "../flow/MainTaskFixture.h"
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/stage/StageManager.h"
#include "support/game2/FakeDemoStarter.h"
#include "support/game2/FakeScriptStageWorld.h"

namespace {

// Puts a recording cut-scene starter and a running stage manager under the script commands. The
// manager is a singleton, and fadeRetry and the movie names are static, so they outlive a test;
// SetUp gives them a known state or saves them, and TearDown puts them back.
class ScriptCutsceneCommands : public MainTaskFixtureOver<ScriptRuntimeTest> {
protected:
    void SetUp() override
    {
        MainTaskFixtureOver<ScriptRuntimeTest>::SetUp();
        SetDemoStarter(&demo);
        manager = &StageManager::GetInstance();
        // Commands depend on this state: PlayMovie, for one, is refused while the stage is
        // leaving.
        manager->state = kStageRunning;
        StageManager::fadeRetry = 0;
        std::memcpy(movie, MainTask::movieRequest, sizeof movie);
        std::memcpy(subtitles, MainTask::movieSubtitleRequest, sizeof subtitles);
    }
    // Undoes SetUp before the base fixture is torn down. The starter pointer must be cleared here
    // because it points to the member demo, which is destroyed with the fixture.
    void TearDown() override
    {
        std::memcpy(MainTask::movieRequest, movie, sizeof movie);
        std::memcpy(MainTask::movieSubtitleRequest, subtitles, sizeof subtitles);
        manager->Teardown();
        StageManager::fadeRetry = 0;
        SetDemoStarter(nullptr);
        MainTaskFixtureOver<ScriptRuntimeTest>::TearDown();
    }

    FakeDemoStarter demo;
    ScriptCommandCall call;
    StageManager* manager = nullptr;
    // Copies of the two movie names as they were before the test. The buffers hold 32 bytes, room
    // for 31 characters and the terminator.
    char movie[32] = {}, subtitles[32] = {};
};

// Runs every start command twice, refused and then accepted, and checks the recorded start, the
// answer and the side effects. A refused start must still reach the starter once but leave the
// manager's and main task's requests untouched.
TEST_F(ScriptCutsceneCommands, EachStartHandsItsValuesToTheCutsceneTaskAndAnAcceptedOneNamesTheNextStage)
{
    const struct {
        const char* name;
        const char* letters;
        // The array behind each braced list lives as long as cases because it is bound in this
        // initialiser. A list assigned to the field later would refer to an array that is already
        // gone.
        std::initializer_list<ScriptArg> args;
        // The start as the fake records it: the cut-scene's text, then eight values. Script
        // arguments land in different places: StartDemoParam's 4 and 5 come first,
        // StartBossInfoDemoSetStage's 6 is second, and StartDemoScenarioChange2's 9 is fifth.
        const char* start;
        // The answer to an accepted start; a refused one gives 0. StartDemo and StartDemoParam
        // answer 0 in both cases, so a script cannot tell from their result whether the cut-scene
        // began.
        int32_t result;
        bool nextStage;
    } cases[] = {
        {"StartDemo", "IT", {"100"}, "100 0,0,0,-1,-1,0,255,1", 0, false},
        {"StartDemoParam", "ITII", {"100", 4, 5}, "100 4,5,0,-1,-1,0,255,1", 0, false},
        {"StartDemoSetStage2", "ITTI", {"200", "STG0300", 2}, "200 0,0,0,-1,-1,0,255,1", 1, true},
        {"StartDemoParamSetStage2", "ITTIII", {"200", "STG0300", 2, 4, 5}, "200 4,5,0,-1,-1,0,255,1", 1, true},
        {"StartDemoBossResultSetStage2", "ITTI", {"200", "STG0300", 2}, "200 1,0,0,0,-1,0,255,1", 1, true},
        {"StartDemoBossResultParamSetStage2", "ITTIII", {"200", "STG0300", 2, 4, 5}, "200 4,5,0,0,-1,0,255,1", 1, true},
        {"StartBossInfoDemoSetStage", "ITTII", {"200", "STG0300", 2, 6}, "200 0,6,0,-1,-1,1,255,1", 1, true},
        {"StartDemoScenarioChange", "IT", {"300"}, "300 7,1,0,-1,-1,0,255,0", 1, false},
        {"StartDemoScenarioChange2", "ITI", {"300", 9}, "300 7,1,0,0,9,0,255,0", 1, false},
        {"StartStaffRoll2", "I", {}, "500 1,1,0,2,-1,0,255,1", 1, false},
    };
    for (const auto& c : cases) {
        for (bool accepts : {false, true}) {
            demo.accepts = accepts;
            demo.starts.clear();
            // An accepted case leaves these requests set, so they are cleared before each run;
            // otherwise the next refused run would seem to have made them.
            manager->nextStagePending = 0;
            manager->pendingName[0] = 0;
            manager->scenarioChangeRequest = 0;
            main->lastSaveRequest = 0;
            EXPECT_EQ(call.Int(c.name, c.letters, c.args), accepts ? c.result : 0) << c.name;
            // An ASSERT, because starts[0] is read next.
            ASSERT_EQ(demo.starts.size(), 1u) << c.name;
            EXPECT_EQ(demo.starts[0], c.start) << c.name;
            const bool next = accepts && c.nextStage;
            EXPECT_EQ(manager->nextStagePending, next ? 1 : 0) << c.name;
            if (next) {
                EXPECT_STREQ(manager->pendingName, "STG0300");
                EXPECT_EQ(manager->startPoint, 2);
                EXPECT_EQ(manager->cutsceneStartFlag, 0) << "with the fade";
            }
            // The comparison takes the full name, so StartDemoScenarioChange2 is expected to leave
            // scenarioChangeRequest at 0.
            const bool scenario = accepts && std::strcmp(c.name, "StartDemoScenarioChange") == 0;
            EXPECT_EQ(manager->scenarioChangeRequest, scenario ? 1 : 0) << c.name;
            const bool lastSave = accepts && std::strcmp(c.name, "StartStaffRoll2") == 0;
            EXPECT_EQ(main->lastSaveRequest, lastSave ? 1 : 0) << c.name;
        }
    }

    // Without a cut-scene task nothing starts and every start answers 0.
    demo.exists = false;
    // The list still holds the start from the loop's last run and must be emptied for the check
    // below to mean anything.
    demo.starts.clear();
    EXPECT_EQ(call.Int("StartDemoSetStage2", "ITTI", {"200", "STG0300", 2}), 0);
    EXPECT_TRUE(demo.starts.empty());
}

// Goes through the ways a script can find no cut-scene running: no starter, a starter without a
// task, and a task that idles. Only an existing task that is not idle gives 0.
TEST_F(ScriptCutsceneCommands, IsDemoEndIsTrueWithoutATaskOrWhileItIdles)
{
    SetDemoStarter(nullptr);
    EXPECT_EQ(call.Int("IsDemoEnd", "I"), 1);
    InstallDemoStarter();
    EXPECT_EQ(call.Int("IsDemoEnd", "I"), 1) << "the game's backend before any cut-scene task exists";
    SetDemoStarter(&demo);
    demo.idle = false;
    EXPECT_EQ(call.Int("IsDemoEnd", "I"), 0);
    demo.exists = false;
    // demo.idle is still false here, so the 1 comes from the missing task alone.
    EXPECT_EQ(call.Int("IsDemoEnd", "I"), 1);
    EXPECT_FALSE(StartDemoIfPresent(DemoStartArgs{}));
    EXPECT_TRUE(demo.starts.empty());
}

// Unlike the plain starts, the chain commands answer 1 and store their follow-up values even when
// the starter refuses. Cut-scene and scenario numbers that arrive as text are read up to the first
// character that is no digit.
TEST_F(ScriptCutsceneCommands, ChainsStoreTheirValuesWhetherOrNotTheCutsceneStartsAndReadNumbersFromText)
{
    for (bool accepts : {false, true}) {
        demo.accepts = accepts;
        demo.starts.clear();
        // Cleared in each pass so that the stored name must come from this call, the refused one
        // included.
        std::memset(manager->chainName, 0, sizeof manager->chainName);
        EXPECT_EQ(call.Int("StartDemoToDemoSetStage", "ITTTIIII", {"100", "12ab", "STG0400", 3, 4, 5, 6}), 1);
        ASSERT_EQ(demo.starts.size(), 1u);
        // "12ab" is read as 12 and becomes the fifth value, and the arguments 4 and 5 become the
        // first two. The 5 is used twice, since it is also expected in demoStageArgA.
        EXPECT_EQ(demo.starts[0], "100 4,5,0,3,12,0,255,1");
        EXPECT_STREQ(manager->chainName, "STG0400");
        EXPECT_EQ(manager->chainValues[0], 3);
        EXPECT_EQ(manager->chainValues[1], -1);
        EXPECT_EQ(main->demoStageArgA, 5);
        EXPECT_EQ(main->demoStageArgB, 6);
    }

    demo.starts.clear();
    EXPECT_EQ(call.Int("StartDemoToDemoToDemoSetStage", "ITTTTIIIII", {"100", " +7", "-3x", "STG0500", 1, 2, 3, 4, 5}),
              1);
    // The fourth value is 3 although the first number passed is 1, so it is fixed for chains and
    // not taken from the arguments. " +7" gives 7, as a leading space and a plus sign are
    // accepted.
    EXPECT_EQ(demo.starts[0], "100 2,3,0,3,7,0,255,1");
    EXPECT_STREQ(manager->chainName, "STG0500");
    EXPECT_EQ(main->demoStageArgA, 3);
    EXPECT_EQ(main->demoStageArgB, 4);
    EXPECT_EQ(main->demoStageArgC, 5);
    EXPECT_EQ(main->secondCutscene, -3);
    EXPECT_EQ(main->demoChain, 1);

    const struct {
        const char* text;
        // Text without digits gives 0, and a number outside the int32 range stops at the nearest
        // limit instead of wrapping.
        int32_t value;
    } numbers[] = {{"", 0}, {"abc", 0}, {"  42", 42}, {"-", 0}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
    for (const auto& n : numbers) {
        demo.starts.clear();
        EXPECT_EQ(call.Int("StartDemoToDemoToDemoScenarioChange", "ITTT", {"100", "8", n.text}), 1);
        EXPECT_EQ(demo.starts[0], "100 7,1,0,3,8,0,255,1");
        EXPECT_EQ(main->scenarioChangeFlag, 1);
        EXPECT_EQ(main->scenarioNumber, n.value) << '"' << n.text << '"';
        EXPECT_EQ(main->demoStageArgA, 1);
        EXPECT_EQ(main->demoStageArgB, 1);
    }
}

// Tries PlayMovie first during a stage fade and then with the stage running. The old names are
// planted so that a refused call that wrote anything would be seen.
TEST_F(ScriptCutsceneCommands, AMovieWaitsForTheStageFadeAndARefusedOneLeavesTheNamesAlone)
{
    std::strcpy(MainTask::movieRequest, "OLD");
    std::strcpy(MainTask::movieSubtitleRequest, "OLDSUB");
    manager->state = kStageLeaving; // a stage fade is running
    EXPECT_EQ(call.Int("PlayMovie", "IITT", {7, "MOVIE01", "SUB01"}), 0);
    EXPECT_STREQ(MainTask::movieRequest, "OLD");
    EXPECT_STREQ(MainTask::movieSubtitleRequest, "OLDSUB");
    EXPECT_EQ(manager->movieRequest, 0);

    manager->state = kStageRunning;
    // Remembered so that the check for 92 proves a change of step made by this call.
    const int32_t step = main->step;
    EXPECT_EQ(call.Int("PlayMovie", "IITT", {7, "MOVIE01_WITH_A_NAME_LONGER_THAN_31", "SUB01"}), 1);
    EXPECT_EQ(manager->movieRequest, 1);
    EXPECT_EQ(main->step, 92);
    EXPECT_NE(step, 92);
    // The 34-character name is cut to 31 characters, which leaves room for the terminator in a
    // 32-byte buffer.
    EXPECT_STREQ(MainTask::movieRequest, "MOVIE01_WITH_A_NAME_LONGER_THAN") << "31 characters";
    EXPECT_STREQ(MainTask::movieSubtitleRequest, "SUB01");

    // The answer is 0 although the request is made, so success shows only in staffRollRequest.
    EXPECT_EQ(call.Int("CallStaffRoll", "I"), 0);
    EXPECT_EQ(main->staffRollRequest, 1);
    EXPECT_EQ(call.Int("TestStaffRoll", "I"), 0) << "even after the request";
    EXPECT_EQ(call.Int("StartDemoMotelFaxSetStage", "I"), 1);
    EXPECT_EQ(call.Int("StartDemoMotelInSetStage", "I"), 0);
}

} // namespace

namespace {

// Gives the sword commands a fake stage world through a global pointer. TearDown clears the
// pointer before the fake, a member of this fixture, is destroyed.
class ScriptSwordSceneCommands : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        SetScriptStageWorld(&stageWorld);
    }
    void TearDown() override
    {
        SetScriptStageWorld(nullptr);
        ScriptRuntimeTest::TearDown();
    }
    FakeScriptStageWorld stageWorld;
    ScriptCommandCall call;
};

// Checks three things in turn: the calls pass on the world's answer, the queries report its state,
// and every command gives 0 once there is no world.
TEST_F(ScriptSwordSceneCommands, TheSwordScenesAnswerThePlayersStateAndNothingWithoutTheWorld)
{
    const char* const calls[] = {"CallDemoBattou", "ResumeCallDemoBattou", "CallDemoNoutou"};
    for (bool answers : {false, true}) {
        stageWorld.swordAnswers = answers;
        for (const char* name : calls)
            EXPECT_EQ(call.Int(name, "I"), answers ? 1 : 0) << name;
    }
    // Six entries from two passes: the world is asked even when its answer is no.
    EXPECT_TRUE(stageWorld.calls == std::vector<std::string>({"sword draw", "resume", "sheathe", "sword draw",
                                                              "resume", "sheathe"}));
    stageWorld.drawCalled = 1;
    stageWorld.sheatheCalled = 1;
    stageWorld.drawWaiting = true;
    EXPECT_EQ(call.Int("IsCallDemoBattou", "I"), 1);
    EXPECT_EQ(call.Int("IsCallDemoNoutou", "I"), 1);
    EXPECT_EQ(call.Int("TestPauseCallDemoBattou", "I"), 1);
    // Cancelling answers 0 even with a world present, so the recorded call is what shows that it
    // got through.
    EXPECT_EQ(call.Int("CancelBattouNoutouDemo", "I"), 0);
    EXPECT_EQ(stageWorld.calls.back(), "cancel");

    // The fake still has its draw and sheathe state set, so the zeros below can only come from the
    // missing world.
    SetScriptStageWorld(nullptr);
    for (const char* name : {"CallDemoBattou", "IsCallDemoBattou", "TestPauseCallDemoBattou", "ResumeCallDemoBattou",
                             "CallDemoNoutou", "IsCallDemoNoutou", "CancelBattouNoutouDemo"})
        EXPECT_EQ(call.Int(name, "I"), 0) << name;
}

} // namespace
