// The pay screen and the job's clear record: line and count-up timing, confirm, paying into the player's
// money and the best pay, the job-clear mask and the store's statistic of cleared jobs.
#include <algorithm>

#include "JobFixture.h"
#include "engine/app/AchievementReports.h"
#include "engine/app/StoreClient.h"
#include "game2/jobmission/JobResult.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "support/FakeStoreStats.h"
#include "support/TempFolder.h"

namespace {

using Record = GameProgressRecord;
constexpr StoreProduct kProduct = {0x00ABCDEF, nullptr, 0, nullptr, 0};

// Stacks the job fixture over the main task and the actor manager, then puts a fake statistics
// store behind the store client. Payments are read from the player's call list, cleared jobs from
// the progress record and store.stats.
class JobResultTest : public JobFixtureOver<MainTaskFixtureOver<ActorManagerFixture>> {
protected:
    void SetUp() override
    {
        JobFixtureOver::SetUp();
        player = BuildPlayer();
        // Calls recorded while the player is built are dropped, so that a test can compare the
        // whole list with an exact value such as {"money 1350"}.
        player->calls.clear();
        ASSERT_TRUE(StoreAPI_Init(&kProduct, folder.WinPath().c_str()));
        store.answerGameId = kProduct.appId;
        store.achievements.push_back({key, false});
        store.stats[statistic] = 0;
        StoreContext context = StoreAPI_Context();
        // The client must be created from a context that already points at the fake; otherwise its
        // reports would not land in store, where the tests look for them.
        context.userStats = &store;
        ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
        StoreClient::RunCallbacks();
    }
    void TearDown() override
    {
        // The client goes first, while the fake is still alive: the fixture's members are
        // destroyed after TearDown has run.
        StoreClient::Shutdown();
        JobFixtureOver::TearDown();
    }
    // One frame of the screen, confirm pressed when asked.
    void Step(bool confirm = false)
    {
        if (confirm)
            Press({4});
        // The buttons are cleared after this one Update, so two calls of Step(true) count as two
        // separate presses. Sounds are ended as well, so none plays on into the next frame.
        result.Update();
        GcPad::ClearButtons();
        EndAllSounds();
    }
    uint16_t Mask() { return Progress().Get<uint16_t>(Record::kShort2526); }
    // Counts payments, not their amount: rfind with position 0 matches a call only where it begins
    // with "money".
    int Money() const { return int(std::count_if(player->calls.begin(), player->calls.end(),
                                                   [](const std::string& c) { return c.rfind("money", 0) == 0; })); }

    // Three of an item at 100, 10 seconds at 5 a second, the clear pay 1000: total 1350 over 3 lines.
    void Fill()
    {
        JobResult::Row row;
        row.count = 3;
        row.unitPay = 100;
        result.SetRows(&row, 1);
        result.SetTime(10);
        result.SetTimeRate(5);
        result.SetClearPay(1000);
    }

    TempFolder folder;
    FakeStoreStats store;
    // One index gives two names: key is the achievement that progress reports carry, statistic the
    // counter kept in store.stats. Both must come from the same constant, or the seeded entries
    // and the reported ones would differ.
    const std::string key = GetAchievementStatName(JobResult::kClearedJobsStat).CStr();
    const std::string statistic = GetAchievementStatisticName(JobResult::kClearedJobsStat).CStr();
    FakeActor* player = nullptr;
    JobResult result;
};

TEST_F(JobResultTest, EachLineWaits61FramesAndTheTotalCountsUpOver60)
{
    Fill();
    result.Start();
    EXPECT_EQ(result.lineCount, 3);
    std::vector<int> lineFrames;
    int frame = 0;
    // The frame limit ends the loop if the state never changes, so a stuck screen fails the checks
    // below instead of hanging the run.
    while (result.state == JobResult::kLines && frame < 1000) {
        const int32_t before = result.linesShown;
        Step();
        ++frame;
        if (result.linesShown != before)
            lineFrames.push_back(frame);
    }
    EXPECT_EQ(lineFrames, (std::vector<int>{61, 122, 183, 244})) << "the fourth shows the total";
    EXPECT_EQ(result.total, 1350);
    EXPECT_EQ(Played(JobResult::kSoundLine), 4);
    int counting = 0;
    while (result.state == JobResult::kCounting && counting < 1000) {
        Step();
        ++counting;
    }
    EXPECT_EQ(counting, 60);
    EXPECT_EQ(result.state, JobResult::kWaiting);
    // The count-up sounds on each of its 60 frames, while the total's own sound comes once.
    EXPECT_EQ(Played(JobResult::kSoundCount), 60);
    EXPECT_EQ(Played(JobResult::kSoundTotal), 1);
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_EQ(result.state, JobResult::kWaiting) << "the screen waits for confirm";
    EXPECT_EQ(Money(), 0);
}

TEST_F(JobResultTest, ConfirmJumpsToTheTotalAndASecondConfirmPays)
{
    Fill();
    result.SetJobBit(3);
    result.Start();
    Step();
    Step(true);
    EXPECT_EQ(result.state, JobResult::kWaiting);
    // The total counts as one more line after the 3 pay lines, so a full screen shows 4.
    EXPECT_EQ(result.linesShown, result.lineCount + 1);
    EXPECT_EQ(result.total, 1350);
    EXPECT_EQ(Played(JobResult::kSoundTotal), 1);
    EXPECT_EQ(player->calls, std::vector<std::string>{}) << "nothing paid yet";
    Step(true);
    EXPECT_EQ(result.state, JobResult::kPaid);
    EXPECT_EQ(Played(JobResult::kSoundPay), 1);
    EXPECT_EQ(player->calls, std::vector<std::string>{"money 1350"});
    EXPECT_EQ(ProgressOptions::BestValue(6), 1350) << "job bit 3 keeps its best pay in slot 6";

    // A lower pay leaves the best; a confirm during the count-up also jumps to the total.
    JobResult lower;
    // No time or clear pay is set here, so the total is just 1 * 5 = 5, well under the best of
    // 1350 stored above.
    JobResult::Row row;
    row.count = 1;
    row.unitPay = 5;
    lower.SetRows(&row, 1);
    lower.SetJobBit(3);
    lower.Start();
    while (lower.state == JobResult::kLines) {
        // Step drives the fixture's result, so this second tally has to be updated and given its
        // presses by hand.
        lower.Update();
    }
    // The loop stops on the update that enters the count-up; this one runs inside it, so the press
    // below arrives with the counting under way.
    lower.Update();
    ASSERT_EQ(lower.state, JobResult::kCounting);
    Press({4});
    lower.Update();
    GcPad::ClearButtons();
    EXPECT_EQ(lower.state, JobResult::kWaiting);
    Press({4});
    lower.Update();
    GcPad::ClearButtons();
    EXPECT_EQ(lower.state, JobResult::kPaid);
    EXPECT_EQ(player->calls.back(), "money 5");
    EXPECT_EQ(ProgressOptions::BestValue(6), 1350);
}

TEST_F(JobResultTest, BestPaysGoToTheirSlotsAndNothingIsPaidWithoutAnActorManager)
{
    // Bits 3 to 6 are permuted and the rest map to themselves. Each slot from 0 to 7 appears once,
    // so no two jobs share a best pay; a bit outside the range answers -1.
    const int32_t slots[8] = {0, 1, 2, 6, 3, 5, 4, 7};
    for (int32_t bit = 0; bit < 8; ++bit)
        EXPECT_EQ(JobBestPaySlot(bit), slots[bit]) << bit;
    EXPECT_EQ(JobBestPaySlot(8), -1);
    EXPECT_EQ(JobBestPaySlot(-1), -1);

    Fill();
    result.SetJobBit(0);
    // With no manager installed the second confirm still ends in kPaid, but neither the money nor
    // the best pay changes.
    ActorManager::Install(nullptr);
    result.Start();
    Step(true);
    Step(true);
    // Put back before the checks, so that the manager is installed again by the time TearDown
    // runs.
    ActorManager::Install(manager.get());
    EXPECT_EQ(result.state, JobResult::kPaid) << "the tally still ends";
    EXPECT_EQ(player->calls, std::vector<std::string>{});
    EXPECT_EQ(ProgressOptions::BestValue(0), 0);
}

TEST_F(JobResultTest, AClearMarksTheMaskOnceAndRaisesTheStatistic)
{
    // The rows build on one another: the mask and the statistic carry over from row to row, so
    // their order matters. This local type hides the fixture's Step method inside the test.
    struct Step {
        int32_t bit;
        uint16_t mask;
        int32_t statistic;
        size_t progressReports;
    };
    // Progress is reported when half the number of cleared jobs, rounded down, goes up. Counts 1,
    // 2, 3, 4 halve to 0, 1, 1, 2, so the reports come at the second and fourth job and not at the
    // third.
    const Step steps[] = {
        {2, 0x0004, 1, 0}, {2, 0x0004, 1, 0}, // a repeated clear changes nothing
        {0, 0x0005, 2, 1},                    // half the count grew: progress 2 of 9
        {7, 0x0005, 2, 1},                    // no bit beyond job 7
        {6, 0x0045, 3, 1}, {5, 0x0065, 4, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.bit);
        result.SetJobBit(s.bit);
        result.RecordClear();
        EXPECT_EQ(Mask(), s.mask);
        EXPECT_EQ(store.stats[statistic], s.statistic);
        EXPECT_EQ(store.progressCalls.size(), s.progressReports);
    }
    EXPECT_EQ(store.progressCalls[0], (FakeStoreStats::Progress{key, 2, 9}));
    EXPECT_EQ(store.progressCalls[1], (FakeStoreStats::Progress{key, 4, 9}));
    // Four of nine is short of the goal, so the achievement itself is not set.
    EXPECT_TRUE(store.setAchievementCalls.empty());

    // The store's statistic already above the mask's count is left alone.
    store.stats[statistic] = 20;
    // Bit 4 adds 0x0010 to 0x0065, making five jobs. The statistic stays at 20 and is not pulled
    // down to 5.
    result.SetJobBit(4);
    result.RecordClear();
    EXPECT_EQ(Mask(), 0x0075);
    EXPECT_EQ(store.stats[statistic], 20);
}

TEST_F(JobResultTest, TheScreenShowsItsLinesInTurnAndTheTotalUnderlined)
{
    Fill();
    result.SetPerfectPay(500);
    result.Start();
    EXPECT_EQ(result.lineCount, 4);
    // The underline is recognised by its fill alone: white, top edge at 205 and right edge at 854.
    // A change to the layout has to be followed here.
    auto underlined = [this] {
        return std::any_of(draw.fills.begin(), draw.fills.end(), [](const FakeGameDraw2D::Fill& f) {
            return f.colour == 0xFFFFFFFFu && f.y0 == 205.0f && f.x1 == 854.0f;
        });
    };
    result.Draw();
    ASSERT_FALSE(draw.fills.empty());
    EXPECT_EQ(draw.fills[0].colour, 0x000000FFu) << "the field is blanked first";
    EXPECT_FALSE(underlined());
    for (int32_t shown = 1; shown <= 5; ++shown) {
        SCOPED_TRACE(shown);
        for (int i = 0; i < 61; ++i)
            Step();
        ASSERT_EQ(result.linesShown, shown);
        // Earlier records are dropped, so an underline found now was drawn by this Draw.
        draw.ClearRecords();
        result.Draw();
        EXPECT_EQ(underlined(), shown == 5);
    }
    EXPECT_EQ(result.total, 1850);
}

TEST_F(JobResultTest, TheBaseResultPaysItsFixedItemsAndTheSuccessFlagFollowsTheEnding)
{
    BareJob job;
    job.phase = JobGame::kPhaseRunning;
    job.result.SetJobBit(2);
    job.level = 1;
    // The flag is set beforehand to prove that a game over clears it, rather than merely leaving
    // it unset.
    EventBits::Set(JobGame::kSuccessBit);
    job.ChangeSubPhase(JobGame::kGameOver);
    EXPECT_FALSE(EventBits::Check(JobGame::kSuccessBit));
    job.ChangeSubPhase(JobGame::kResult);
    EXPECT_TRUE(EventBits::Check(JobGame::kSuccessBit));
    EXPECT_EQ(Progress().bytes[153] & 2, 2) << "the flag is bit 1 of byte 153";
    EXPECT_EQ(job.result.state, JobResult::kLines);
    EXPECT_EQ(job.result.stage, 1);
    EXPECT_EQ(job.result.lineCount, 3) << "no rows: time, clear and perfect bonus";
    // Entering kResult records the clear by itself: bit 2 gives 1 << 2 = 0x0004 without a call to
    // RecordClear here.
    EXPECT_EQ(Mask(), 0x0004) << "the clear is recorded";
    Frame(job, {4});
    EXPECT_EQ(job.result.total, 120 * 50 + 1000 + 500);
    job.ChangeSubPhase(JobGame::kTimeOver);
    EXPECT_FALSE(EventBits::Check(JobGame::kSuccessBit));
}

} // namespace
