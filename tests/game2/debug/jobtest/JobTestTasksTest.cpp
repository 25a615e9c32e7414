// The developer tasks that start job mini-games: the job test menu's pages, cursor, level and the job each
// row starts, its return to the list once the job has ended, and the coconut starter; neither leaves a job
// mission task behind.
#include <initializer_list>
#include <string>

#include "game2/debug/jobtest/FTest.h"
#include "game2/debug/jobtest/JobMissionTestMenu.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobFixture.h"
#include "game2/jobmission/JobMission.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "support/ravav/DebugGridCapture.h"

namespace {

JobGame* MakeStandInJob()
{
    return new BareJob();
}

class JobTestTasks : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        TaskManager::Init();
        GcDebugTextClear();
        for (int32_t type : kJobTypes)
            savedMakers[type] = GetJobMaker(type);
        AddList("SubMission/SM90/SM90.rsl", JobList());
        AddList("SubMission/SM03/SM03.rsl", JobList());
    }
    void TearDown() override
    {
        for (const TaskHandle& made : tasks)
            made.Kill();
        TaskManager::Flush();
        for (int32_t type : kJobTypes)
            SetJobMaker(type, savedMakers[type]);
        GcDebugTextClear();
        JobFixture::TearDown();
    }

    template <typename T>
    T* Make()
    {
        auto* task = new T();
        tasks.emplace_back(task);
        return task;
    }
    // Every job type builds a bare job, so that a started job can be told apart only by its task's type.
    void StandInForEveryJob()
    {
        for (int32_t type : kJobTypes)
            SetJobMaker(type, &MakeStandInJob);
    }
    // One tick of the task system with these pad records triggered; the debug grid holds this tick's text.
    void Tick(std::initializer_list<int32_t> buttons = {})
    {
        loop->Update();
        for (int32_t button : buttons)
            GcPad::State().buttons[button].hold = GcPad::State().buttons[button].trigger = 1;
        TaskManager::UpdatePass();
        GcPad::ClearButtons();
        GcDebugTextClear();
        TaskManager::DrawPass();
    }
    // A new menu, ticked until it shows the job list.
    JobMissionTestMenu* OpenMenu()
    {
        JobMissionTestMenu* menu = Make<JobMissionTestMenu>();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(menu->menuState, JobMissionTestMenu::kMenu) << "tick " << i;
            Tick();
        }
        EXPECT_EQ(menu->menuState, JobMissionTestMenu::kMenu);
        EXPECT_EQ(menu->page, JobMissionTestMenu::kPageJobs);
        return menu;
    }
    int32_t LiveJobTasks() const { return TaskManager::CountLive(JobMission::kClassIndex); }
    // Ticks until the job mission task has shown its job, then has the job finish; false past the limit.
    bool RunJobToItsEnd(JobMission& job)
    {
        for (int i = 0; i < 100 && job.started == 0; ++i)
            Tick();
        if (job.started == 0)
            return false;
        job.job->phase = JobGame::kPhaseFinished;
        return true;
    }

    std::vector<TaskHandle> tasks;
    JobMaker savedMakers[10] = {};
};

TEST_F(JobTestTasks, EachRowStartsItsJobTypeAtTheChosenLevelAndKillingTheMenuEndsIt)
{
    StandInForEveryJob();
    struct Case {
        int downs; // from row 0
        int ups;
        int levelPresses;
        int32_t type;
        int32_t level;
    };
    // Row 6 is the bare base job; the steak house and the trainings follow it. The list wraps both ways
    // and the level after four presses.
    const Case cases[] = {
        {0, 0, 0, 1, 0}, {1, 0, 1, 2, 1},  {2, 0, 2, 3, 2}, {3, 0, 3, 4, 3}, {4, 0, 4, 5, 0},
        {5, 0, 5, 6, 1}, {6, 0, 0, 90, 0}, {7, 0, 0, 7, 0}, {0, 2, 0, 8, 0}, {0, 1, 7, 9, 3},
        {10, 0, 0, 1, 0}, {0, 10, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("downs " + std::to_string(c.downs) + " ups " + std::to_string(c.ups));
        JobMissionTestMenu* menu = OpenMenu();
        for (int i = 0; i < c.downs; ++i)
            Tick({JobMissionTestMenu::kButtonDown});
        for (int i = 0; i < c.ups; ++i)
            Tick({JobMissionTestMenu::kButtonUp});
        for (int i = 0; i < c.levelPresses; ++i)
            Tick({JobMissionTestMenu::kButtonNextLevel});
        Tick({JobMissionTestMenu::kButtonDecide});
        EXPECT_EQ(menu->menuState, JobMissionTestMenu::kJobRunning);
        EXPECT_EQ(menu->page, JobMissionTestMenu::kPageRunning);
        ASSERT_NE(menu->JobTask(), nullptr);
        EXPECT_EQ(menu->JobTask()->jobType, c.type);
        EXPECT_EQ(menu->JobTask()->level, c.level);
        ASSERT_EQ(LiveJobTasks(), 1);
        Tick();
        EXPECT_EQ(debug_grid::Row(5), "") << "nothing printed while the job runs";
        // Killed with its job still running: the job goes with it.
        TaskHandle(menu).Kill();
        TaskManager::Flush();
        EXPECT_EQ(LiveJobTasks(), 0);
    }
}

TEST_F(JobTestTasks, PagesPrintTheirRowsAndTheBackPairLeavesThePages)
{
    JobMissionTestMenu* menu = OpenMenu();
    Tick({JobMissionTestMenu::kButtonDown});
    Tick({JobMissionTestMenu::kButtonDown});
    Tick({JobMissionTestMenu::kButtonNextLevel});
    Tick({JobMissionTestMenu::kButtonNextLevel});
    EXPECT_EQ(debug_grid::Row(5), " Please select it:");
    EXPECT_EQ(debug_grid::Row(7), "   Guy Chu Kujo test            Level 3");
    EXPECT_EQ(debug_grid::Row(9), " > Coconut test");
    EXPECT_EQ(debug_grid::Row(13), "   Tamawotsugeem test");
    EXPECT_EQ(debug_grid::Row(16), "   Muscle Training test");
    EXPECT_EQ(debug_grid::Row(17), "");

    // Both back buttons together on the list raise the level as well, and the first page comes back.
    Tick({JobMissionTestMenu::kButtonNextLevel, JobMissionTestMenu::kButtonBack});
    EXPECT_EQ(menu->page, JobMissionTestMenu::kPageFirst);
    EXPECT_EQ(menu->cursor, 0);
    EXPECT_EQ(menu->level, 3);
    EXPECT_EQ(debug_grid::Row(7), " > Bite mission test");
    EXPECT_EQ(debug_grid::Row(8), "");
    // The first page has one entry: the cursor stays, and back alone (without 27) does nothing.
    Tick({JobMissionTestMenu::kButtonDown});
    Tick({JobMissionTestMenu::kButtonBack});
    EXPECT_EQ(menu->cursor, 0);
    EXPECT_EQ(menu->page, JobMissionTestMenu::kPageFirst);
    EXPECT_EQ(menu->level, 3) << "the level only moves on the list";
    Tick({JobMissionTestMenu::kButtonDecide});
    EXPECT_EQ(menu->page, JobMissionTestMenu::kPageJobs);
    EXPECT_EQ(debug_grid::Row(7), " > Guy Chu Kujo test            Level 4");

    // The pair on the first page ends the menu's work; the task stays until killed.
    Tick({JobMissionTestMenu::kButtonNextLevel, JobMissionTestMenu::kButtonBack});
    Tick({JobMissionTestMenu::kButtonNextLevel, JobMissionTestMenu::kButtonBack});
    EXPECT_EQ(menu->menuState, JobMissionTestMenu::kEnd);
    Tick({JobMissionTestMenu::kButtonDecide});
    EXPECT_EQ(menu->page, JobMissionTestMenu::kPageFirst);
    EXPECT_EQ(debug_grid::Row(5), "");
    EXPECT_EQ(TaskManager::CountLive(JobMissionTestMenu::kClassIndex), 1);
}

TEST_F(JobTestTasks, TheListComesBackAtRowAndLevelZeroOnceTheJobHasEndedAndItsTaskIsKilled)
{
    JobMissionTestMenu* menu = OpenMenu();
    for (int i = 0; i < 6; ++i)
        Tick({JobMissionTestMenu::kButtonDown});
    Tick({JobMissionTestMenu::kButtonNextLevel});
    Tick({JobMissionTestMenu::kButtonDecide});
    JobMission* job = menu->JobTask();
    ASSERT_NE(job, nullptr);
    EXPECT_NE(dynamic_cast<BareJob*>(job->job), nullptr);
    TaskHandle jobHandle(job);
    ASSERT_TRUE(RunJobToItsEnd(*job));
    int ticks = 0;
    while (menu->menuState == JobMissionTestMenu::kJobRunning && ticks < 100) {
        Tick();
        ++ticks;
    }
    // The fade back takes 32 frames; the menu sees the ended state on the next.
    EXPECT_EQ(ticks, 34);
    EXPECT_EQ(menu->menuState, JobMissionTestMenu::kReset);
    EXPECT_FALSE(jobHandle.IsValid()) << "the ended job's task is killed";
    EXPECT_EQ(LiveJobTasks(), 0);
    Tick();
    EXPECT_EQ(menu->menuState, JobMissionTestMenu::kMenu);
    EXPECT_EQ(menu->page, JobMissionTestMenu::kPageJobs);
    EXPECT_EQ(menu->cursor, 0);
    EXPECT_EQ(menu->level, 0);
    EXPECT_EQ(debug_grid::Row(7), " > Guy Chu Kujo test            Level 1");

    // A type without a maker starts nothing, and the list comes back rather than waiting for it.
    SetJobMaker(1, nullptr);
    Tick({JobMissionTestMenu::kButtonDecide});
    EXPECT_EQ(LiveJobTasks(), 0);
    Tick();
    EXPECT_EQ(menu->menuState, JobMissionTestMenu::kMenu);
}

TEST_F(JobTestTasks, TheCoconutStarterStartsTypeThreeAtLevelZeroAndKillsTheEndedJob)
{
    StandInForEveryJob();
    FTest* test = Make<FTest>();
    Tick();
    EXPECT_EQ(test->testState, FTest::kJobRunning);
    JobMission* job = test->JobTask();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->jobType, 3);
    EXPECT_EQ(job->level, 0);
    ASSERT_TRUE(RunJobToItsEnd(*job));
    for (int i = 0; i < 100 && test->testState == FTest::kJobRunning; ++i)
        Tick();
    EXPECT_EQ(test->testState, FTest::kDone);
    EXPECT_EQ(LiveJobTasks(), 0);
    TaskManager::Flush();
    EXPECT_EQ(TaskManager::CountLive(FTest::kClassIndex), 1) << "the task itself stays";

    // Killed while its job runs, it takes the job along; without a maker nothing is started at all.
    FTest* second = Make<FTest>();
    Tick();
    ASSERT_EQ(LiveJobTasks(), 1);
    TaskHandle(second).Kill();
    TaskManager::Flush();
    EXPECT_EQ(LiveJobTasks(), 0);
    SetJobMaker(3, nullptr);
    FTest* third = Make<FTest>();
    Tick();
    Tick();
    EXPECT_EQ(third->testState, FTest::kDone);
    EXPECT_EQ(LiveJobTasks(), 0);
}

} // namespace
