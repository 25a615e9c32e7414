// The job test tasks in the running program: asked for through the developer entry point's environment
// variable, the start-up makes the task once the MAIN task runs. The menu shows the job list, a confirm
// through the pad layer starts the first row's job (type 1) through the job mission task, and when that job
// ends (its list is not in this data, so it ends at its load) the menu kills the job's task and shows the
// list again. The coconut starter starts type 3 at level 0 and kills the job's task once it has ended.
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "game2/debug/DevEntry.h"
#include "game2/debug/jobtest/FTest.h"
#include "game2/debug/jobtest/JobMissionTestMenu.h"
#include "game2/jobmission/JobMission.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"
#include "support/ScopedEnvironment.h"

namespace program_job_test {
namespace {

GameHookTable g_jobTestGame;
std::string g_jobTestReport;

void JobTestLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_jobTestReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// The job's type and level while the task holds one, else "-".
std::string HeldJob(const JobMission* job)
{
    return job != nullptr ? std::to_string(job->jobType) + "/" + std::to_string(job->level) : "-";
}

// Each tick once the entry point has made the task:
//   menu C S P J N     class, menu state, page, held job, live job tasks
//   ftest C S J N      class (-1 once gone), its state, held job, live job tasks
//   clock F            the game frames run up to and with this tick
// The menu's 10th tick presses confirm. A tick runs as many game frames as the host's frames it spans (more
// than one on a busy host), and the job's fades count game frames, so the tests measure them in those.
bool JobTestTick()
{
    static int ticks = 0;
    const bool result = g_jobTestGame.tick();
    const TaskHandle made = DevTask();
    if (made.task == nullptr)
        return result;
    ++ticks;
    static int64_t gameFrames = 0;
    gameFrames += DaRidiziVude::tickFrames;
    JobTestLine("clock " + std::to_string(gameFrames));
    const bool lives = made.IsValid() && made.task->state != kTaskDying;
    const std::string jobs = std::to_string(TaskManager::CountLive(JobMission::kClassIndex));
    if (lives && made.task->classIndex == JobMissionTestMenu::kClassIndex) {
        auto* menu = static_cast<JobMissionTestMenu*>(made.task);
        if (ticks == 10)
            program_pad::PressNextTick(JobMissionTestMenu::kButtonDecide);
        JobTestLine("menu " + std::to_string(menu->classIndex) + " " + std::to_string(menu->menuState) + " " +
                    std::to_string(menu->page) + " " + HeldJob(menu->JobTask()) + " " + jobs);
    } else if (lives && made.task->classIndex == FTest::kClassIndex) {
        auto* test = static_cast<FTest*>(made.task);
        JobTestLine("ftest " + std::to_string(test->classIndex) + " " + std::to_string(test->testState) + " " +
                    HeldJob(test->JobTask()) + " " + jobs);
    } else {
        JobTestLine("gone -1");
    }
    return result;
}

class ProgramJobTestTasks : public ProgramRun {
protected:
    // Runs the program with the named developer task; the report's lines.
    std::string RunWith(const char* task)
    {
        VfsWriter data;
        AddGameStartData(data);
        AddResidentSoundArchive(data);
        folder.Write("game/data.vfs", data.Build());
        g_jobTestReport = folder.Path("report.txt");
        g_jobTestGame = GameMainHooks();
        GameHookTable hooks = g_jobTestGame;
        hooks.tick = JobTestTick;
        ScopedEnvironment environment;
        environment.Set(kDevTaskVariable, task);
        EXPECT_EQ(Wait(StartWithHooks(200, hooks)), 0);
        const std::string errors = folder.Read("errors.txt");
        EXPECT_NE(errors.find("developer task: " + std::string(task) + " made\n"), std::string::npos) << errors;
        return folder.Read("report.txt");
    }
};

// The game frames run from the end of tick `from` to the end of tick `to` (indices of the report's ticks).
int64_t GameFramesBetween(const std::string& report, int from, int to)
{
    const std::vector<std::string> clock = ReportValues(report, "clock");
    if (from < 0 || to < from || size_t(to) >= clock.size())
        return -1;
    return std::stoll(clock[size_t(to)]) - std::stoll(clock[size_t(from)]);
}

// The index of the first value that starts with prefix, from start on; -1 when none does.
int FirstFrom(const std::vector<std::string>& values, size_t start, const std::string& prefix)
{
    for (size_t i = start; i < values.size(); ++i)
        if (values[i].rfind(prefix, 0) == 0)
            return int(i);
    return -1;
}

TEST_F(ProgramJobTestTasks, TheMenuStartsTheChosenJobAndShowsTheListAgainOnceItHasEndedAndItsTaskIsGone)
{
    const std::string report = RunWith("JobTestMenu");
    EXPECT_TRUE(ReportValues(report, "gone").empty()) << report;
    const std::vector<std::string> ticks = ReportValues(report, "menu");
    ASSERT_EQ(ticks.size(), ReportValues(report, "clock").size()) << report;
    const std::string menuClass = std::to_string(JobMissionTestMenu::kClassIndex) + " ";
    EXPECT_EQ(ticks[5], menuClass + "4 1 - 0") << report;
    const int started = FirstFrom(ticks, 0, menuClass + "5 2 1/0 1");
    ASSERT_GE(started, 10) << report;
    EXPECT_LE(started, 11) << report;
    // The job ends at its load behind the black, the fade back runs, and the menu kills the job's task.
    const int back = FirstFrom(ticks, size_t(started), menuClass + "4 1 - 0");
    ASSERT_GT(back, started) << report;
    EXPECT_GT(GameFramesBetween(report, started, back), 32) << "the fade to black and back" << report;
    EXPECT_EQ(ticks.back(), ticks[size_t(back)]) << report;
}

TEST_F(ProgramJobTestTasks, TheCoconutStarterStartsTypeThreeAndKillsItsTaskOnceTheJobHasEnded)
{
    const std::string report = RunWith("FTest");
    EXPECT_TRUE(ReportValues(report, "gone").empty()) << report;
    const std::vector<std::string> ticks = ReportValues(report, "ftest");
    ASSERT_EQ(ticks.size(), ReportValues(report, "clock").size()) << report;
    const std::string testClass = std::to_string(FTest::kClassIndex) + " ";
    EXPECT_EQ(ticks[1], testClass + "2 3/0 1") << report;
    const int done = FirstFrom(ticks, 1, testClass + "3 - 0");
    ASSERT_GT(done, 1) << report;
    EXPECT_GT(GameFramesBetween(report, 1, done), 32) << "the fade to black and back" << report;
    EXPECT_EQ(ticks.back(), testClass + "3 - 0") << report;
}

} // namespace
} // namespace program_job_test
