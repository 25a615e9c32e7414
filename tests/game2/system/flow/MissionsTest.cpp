// The missions: the main mission's selection and index, the side missions' appearance on the hub stage,
// the script's load request, acceptance and countdown, the result test and the side-mission timer.
#include <gtest/gtest.h>

#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "MainTaskFixture.h"

namespace {

using Record = GameProgressRecord;
using MissionsTest = MainTaskFixture;

TEST_F(MissionsTest, ASelectionSetsTheListAndTheRankAndAnOutOfRangeOneChangesNothing)
{
    // One rank per mission, by index. Ranks are not unique, since missions 11 and 12 share 25, so
    // a mission cannot be recovered from its rank.
    const int32_t ranks[kMainMissionCount] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 23, 24, 25, 25, 50, 51, 52};
    for (int32_t mission = 0; mission < kMainMissionCount; ++mission) {
        main->LoadMissionEvent(mission, true);
        EXPECT_EQ(GetMainMissionIndex(), mission);
        EXPECT_EQ(Progress().Word(Record::kRank), ranks[mission]) << mission;
        EXPECT_EQ(Progress().Word(Record::kMainMission), mission);
    }
    // A known selection, mission 5 with rank 7, against which the refused numbers are compared. 16
    // is the first number past the table.
    main->LoadMissionEvent(5, true);
    for (int32_t mission : {16, -1, 300}) {
        main->LoadMissionEvent(mission, true);
        EXPECT_EQ(GetMainMissionIndex(), 5) << mission;
        EXPECT_EQ(Progress().Word(Record::kRank), 7) << mission;
    }
    // Without the range test a number past the table names no list and keeps the rank.
    main->LoadMissionEvent(300, false);
    EXPECT_EQ(GetMainMissionIndex(), -1);
    // The number is cut to its low byte on the way into the record: 300 becomes 44. The index is
    // still -1, because no list was selected.
    EXPECT_EQ(Progress().Word(Record::kMainMission), 300 & 0xFF);
    EXPECT_EQ(Progress().Word(Record::kRank), 7);
}

TEST_F(MissionsTest, MissionZeroMarksTheGameCompleted)
{
    // An ordinary mission first, to show that the completed flag is not raised by just any
    // selection.
    main->LoadMissionEvent(3, true);
    EXPECT_EQ(LoadSaveWord(main->saveHeader + kSaveCompletedFlagOffset), 0u);
    main->LoadMissionEvent(0, true);
    EXPECT_EQ(LoadSaveWord(main->saveHeader + kSaveCompletedFlagOffset), 1u);
    EXPECT_EQ(Progress().bytes[Record::kMissionZeroMark], 1);
    EXPECT_EQ(ports.player.missionZeroCount, 1);
}

// Drives CheckSideMissionAppear one tick at a time and records the script calls it makes. The
// fixture's stage and script fakes decide whether an offer may go out.
class SideMissionAppear : public MainTaskFixture {
protected:
    void Accept(int32_t n, int32_t countdown)
    {
        SetSideMissionAccepted(n, true);
        // Written straight into the record because SetSideMissionPopTime scales its argument by
        // 6000, and these tests need exact raw countdowns.
        Progress().SetWord(Record::SideEntry(n) + Record::kSideCountdown, countdown);
    }
    // The check's offers over that many ticks, as "tick:call".
    std::vector<std::string> Offers(int ticks)
    {
        std::vector<std::string> offers;
        for (int tick = 1; tick <= ticks; ++tick) {
            // Emptied on each tick, so a call is listed under the tick that made it and a repeated
            // offer appears as a second entry.
            ports.trace.calls.clear();
            main->CheckSideMissionAppear();
            for (const std::string& call : ports.trace.calls)
                offers.push_back(std::to_string(tick) + ":" + call);
        }
        return offers;
    }
};

TEST_F(SideMissionAppear, ACountdownOfSixHundredIsOfferedOnTheSeventhCheckOnce)
{
    Accept(3, 600);
    // Each check takes 100 off a positive countdown, and an offer needs it to be exactly 0 on
    // entry. Six checks bring 600 down to 0, the seventh offers, and checks eight and nine stay
    // silent because the mission's state now holds the script handle.
    EXPECT_EQ(Offers(9), (std::vector<std::string>{"7:call 77 ApperSM3 0"}));
    EXPECT_EQ(main->sideMissionAppearState[3], ports.script.nextHandle);
}

TEST_F(SideMissionAppear, EntryZeroAndUnacceptedOrOffStepCountdownsAreNeverOffered)
{
    Accept(0, 0);
    Accept(4, 150); // 150, 50, -50: never exactly 0
    Accept(5, -1);
    Progress().SetWord(Record::SideEntry(6) + Record::kSideCountdown, 0); // not accepted
    EXPECT_EQ(Offers(5), std::vector<std::string>{});
    // 150 goes to 50 and then to -50, where it stays for the remaining three checks. Stepping over
    // 0 loses the offer for good.
    EXPECT_EQ(Progress().Word(Record::SideEntry(4) + Record::kSideCountdown), -50);
    EXPECT_EQ(Progress().Word(Record::SideEntry(0) + Record::kSideCountdown), 0) << "not even counted";
}

TEST_F(SideMissionAppear, LeavingTheHubOffersTheMissionAgainWithArgumentOne)
{
    Accept(12, 0);
    ports.stage.name = "STG010";
    EXPECT_EQ(Offers(1), std::vector<std::string>{});
    // A check made away from the hub leaves 1 in the state, and that value becomes the last
    // argument of the offer after the return. A mission offered without leaving gets 0.
    EXPECT_EQ(main->sideMissionAppearState[12], 1);
    ports.stage.name = "STG000";
    ports.stage.loadProgress = 16;
    EXPECT_EQ(Offers(1), std::vector<std::string>{}) << "the hub is not fully loaded";
    // 17 is the first load progress that lets offers through; 16 just above was still refused.
    ports.stage.loadProgress = 17;
    EXPECT_EQ(Offers(2), (std::vector<std::string>{"1:call 77 ApperSM12 1"}));
}

TEST_F(SideMissionAppear, ALoadedSideMissionScriptHoldsTheOffersAndAFailedCallIsRetried)
{
    Accept(8, 0);
    MainTask::sideMissionScriptId = 40;
    ports.script.instanceStates[40] = 3;
    EXPECT_EQ(Offers(1), std::vector<std::string>{});
    ports.script.instanceStates[40] = 2;
    // A zero handle stands for a failed call. It does not mark the mission as offered, and the
    // countdown stays at 0, so the next tick tries again.
    ports.script.nextHandle = 0;
    EXPECT_EQ(Offers(2), (std::vector<std::string>{"1:call 77 ApperSM8 0", "2:call 77 ApperSM8 0"}));
}

TEST_F(MissionsTest, TheLoadRequestIsTakenOnlyInPlayForARealMissionOnceTheScriptTaskExists)
{
    struct Case {
        int32_t mode;
        int32_t step;
        int32_t n;
        int32_t missionScript;
        bool taken;
    };
    // Mode 6 is accepted at both steps tried, while mode 1 is accepted at step 48 and refused at
    // 47. The last two rows keep a good mode and step but spoil the mission number or the mission
    // script.
    const Case cases[] = {
        {6, 48, 7, 1, true},  {6, 20, 7, 1, true},   {1, 48, 7, 1, true},  {1, 47, 7, 1, false},
        {6, 48, -1, 1, false}, {6, 48, 7, 0, false},
    };
    for (const Case& c : cases) {
        main->mode = c.mode;
        main->step = c.step;
        ports.script.missionScriptId = c.missionScript;
        MainTask::currentEventList[0] = 0;
        EXPECT_EQ(LoadSubMissionRequest(c.n), c.taken) << c.mode << " " << c.step << " " << c.n;
        // An accepted request moves the task to step 86 and names the list with a two-digit
        // number. A refused one must leave both as they were.
        EXPECT_EQ(main->step, c.taken ? 86 : c.step);
        EXPECT_STREQ(MainTask::currentEventList, c.taken ? "EVENT/SM07.RSL" : "");
    }
}

TEST_F(MissionsTest, SideMissionSettersIgnoreIndicesOutsideTheTable)
{
    SetSideMissionAccepted(55, true);
    EXPECT_TRUE(IsSideMissionAccepted(55));
    // 55 is the last valid entry. Accepting sets the two low flag bits together, and withdrawing
    // the acceptance clears both.
    EXPECT_EQ(Progress().bytes[Record::SideEntry(55) + Record::kSideFlags], 0x03);
    SetSideMissionPopTime(55, 10);
    EXPECT_EQ(Progress().Word(Record::SideEntry(55) + Record::kSideCountdown), 60000);
    SetSideMissionPopTime(54, 1000000);
    // The time is multiplied by 6000, so 10 gives 60000. A million would give 6,000,000,000,
    // beyond what the 32-bit word can hold, and is therefore capped.
    EXPECT_EQ(Progress().Word(Record::SideEntry(54) + Record::kSideCountdown), INT32_MAX) << "held, not wrapped";
    SetSideMissionAccepted(55, false);
    EXPECT_EQ(Progress().bytes[Record::SideEntry(55) + Record::kSideFlags], 0x00);

    // Script values past the table would write the record's other fields, which are saved.
    const Record before = Progress();
    // 56 is the first index past the table. Comparing the whole record afterwards catches a stray
    // write wherever it lands.
    for (int32_t n : {56, 59, 1000, -1, INT32_MIN}) {
        SetSideMissionAccepted(n, true);
        SetSideMissionPopTime(n, 5);
        EXPECT_FALSE(IsSideMissionAccepted(n)) << n;
    }
    EXPECT_EQ(std::memcmp(&before, main->progress, Record::kSize), 0);
}

TEST_F(MissionsTest, TheFieldPlayPhaseIsThatOfTheListedSideMissions)
{
    // Covers the whole index range plus one value beyond each end, so an extra mission in the list
    // is caught as well as a missing one.
    for (int32_t n = -1; n <= 56; ++n) {
        main->currentSideMission = n;
        const bool field = n == 2 || n == 4 || n == 5 || n == 7 || n == 9 || n == 13 || n == 14 || n == 24;
        EXPECT_EQ(IsFieldPlayPhase(), field) << n;
    }
}

class SideMissionResultTest : public MainTaskFixture {
protected:
    void SetUp() override
    {
        // Has to run first: it creates the task that the next two lines change.
        MainTaskFixture::SetUp();
        Play(48);
        main->plainBlackTransitions = 0;
    }
};

TEST_F(SideMissionResultTest, TheResultWaitsUntilPlayIsQuiet)
{
    // Kind 24 answers 0 whenever play is quiet, which makes it a probe: a later -1 for it must
    // come from the waiting conditions. Kind 3 gives -1 even now, so it could not show the
    // difference.
    EXPECT_EQ(SideMissionResult(24), 0);
    EXPECT_EQ(SideMissionResult(3), -1);

    Play(47);
    EXPECT_EQ(SideMissionResult(24), -1) << "before the play step";
    main->mode = 1;
    main->step = 48;
    EXPECT_EQ(SideMissionResult(24), -1) << "not in play";
    Play(48);
    for (int32_t state : {0, 3, 24}) {
        ports.stage.loadState = state;
        EXPECT_EQ(SideMissionResult(24), 0) << state;
    }
    ports.stage.loadState = 5;
    EXPECT_EQ(SideMissionResult(24), -1) << "the stage is loading";
    // Each blocking condition is undone before the next is set, so that the -1 that follows has a
    // single cause.
    ports.stage.loadState = 0;
    ports.script.eventActive = true;
    EXPECT_EQ(SideMissionResult(24), -1) << "an event runs";
    ports.script.eventActive = false;
    ScreenFadeOutArgs cover;
    cover.kind = 7;
    ASSERT_TRUE(StartScreenFadeOut(cover));
    EXPECT_EQ(SideMissionResult(24), -1) << "a covering runs";
    main->Kill();
    EXPECT_EQ(SideMissionResult(24), -1) << "no MAIN task";
}

TEST_F(SideMissionResultTest, EachKindReadsItsScriptVariables)
{
    struct Case {
        int32_t kind;
        int32_t v2;
        int32_t v3;
        int32_t result;
    };
    // v2 and v3 go into script globals 4 and 5, and -1 means there is no result yet. Kind 7 needs
    // v2 to reach 100, so 99 is still open. Kind 12 looks at both: v3 of 2 gives 1, v3 of 1 with
    // v2 at 0 gives 0, and v3 of 1 with v2 at 5 stays open.
    const Case cases[] = {
        {6, 2, 0, 0},    {6, 3, 0, -1},  {7, 100, 0, 1}, {7, 99, 0, -1}, {8, 5, 0, 0},  {9, 10, 0, 1},
        {9, 5, 0, -1},   {11, 7, 0, 0},  {11, 7, 1, -1}, {12, 5, 2, 1},  {12, 0, 1, 0}, {12, 5, 1, -1},
        {19, 1, 0, 0},   {20, 2, 0, -1}, {44, 0, 3, 1},  {46, 0, 2, -1}, {14, 0, 2, 0}, {10, 2, 3, -1},
        {13, 100, 2, -1}, {25, 0, 0, -1}, {56, 0, 0, -1}, {-1, 0, 0, -1}, {2, 0, 0, -1},
    };
    for (const Case& c : cases) {
        ports.script.globals[4] = c.v2;
        ports.script.globals[5] = c.v3;
        EXPECT_EQ(SideMissionResult(c.kind), c.result) << c.kind << " " << c.v2 << " " << c.v3;
    }
}

TEST_F(SideMissionResultTest, TheEscortKindReadsThePlayersSideMissionState)
{
    // With this variable at 3 the answer depends on the player's state byte; at 2, kind 14 gave 0
    // in the table of the previous test.
    ports.script.globals[5] = 3;
    // The two lowest bits do not matter, so 0x17 counts like 0x14. An added 0x08 (0x1C) or 0x80
    // (0x94), or a missing 0x10 (0x04), turns the result into 2.
    const std::pair<uint8_t, int32_t> cases[] = {{0x14, 1}, {0x17, 1}, {0x1C, 2}, {0x94, 2}, {0x04, 2}};
    for (const auto& [state, result] : cases) {
        ports.player.sideMissionState = state;
        EXPECT_EQ(SideMissionResult(14), result) << int(state);
    }
}

TEST_F(SideMissionResultTest, TheEnemyKindsWinWhenNoEnemiesAreLeftOrTheTargetsAreMet)
{
    ports.hud.targetCount = 4;
    struct Case {
        bool registered;
        int32_t v2;
        bool failed;
        int32_t result;
    };
    // The rows follow the order of the decision. No registered enemies wins, then v2 reaching the
    // target count of 4 wins, both even with the failed flag set. At 3 of 4 the flag gives 0, and
    // without it the mission is still open.
    const Case cases[] = {{false, 0, true, 1}, {true, 4, true, 1}, {true, 3, true, 0}, {true, 3, false, -1}};
    for (int32_t kind : {26, 43, 47, 55}) {
        for (const Case& c : cases) {
            ports.actors.enemiesRegistered = c.registered;
            ports.script.globals[4] = c.v2;
            ports.player.sideMissionFlag = c.failed;
            EXPECT_EQ(SideMissionResult(kind), c.result) << kind << " " << c.registered << " " << c.v2;
        }
    }
}

TEST_F(MissionsTest, TheSideMissionTimerRunsTwoMinutesAndOnlyOnce)
{
    // Set beforehand because starting the timer is expected to clear this bit.
    Progress().SetEventBit(873, true);
    EXPECT_TRUE(StartSideMissionTask(nullptr));
    // 720000 over two minutes is 6000 units a second, the same factor that SetSideMissionPopTime
    // applies.
    EXPECT_EQ(ports.trace.Text(), "timer-create 720000 default player-hud-off");
    EXPECT_FALSE(Progress().EventBit(873));
    EXPECT_TRUE(IsSideMissionTaskRunning());
    // Kept because the timer is still inspected after the mission has ended.
    Task* timer = ports.sideTimer.made;

    ports.trace.calls.clear();
    // A second start answers true, as the timer is already running, but makes no calls at all.
    EXPECT_TRUE(StartSideMissionTask(nullptr));
    EXPECT_EQ(ports.trace.Text(), "") << "one timer at a time";

    EndSideMissionTask();
    // Ending merely requests the kill, so the task object can still be read here, while the
    // running query already answers false.
    EXPECT_EQ(timer->killRequest, 1);
    EXPECT_FALSE(IsSideMissionTaskRunning());

    // A timer that cannot be made is not reported as started.
    ports.sideTimer.canCreate = false;
    EXPECT_FALSE(StartSideMissionTask(nullptr));
    EXPECT_FALSE(IsSideMissionTaskRunning());
}

} // namespace
