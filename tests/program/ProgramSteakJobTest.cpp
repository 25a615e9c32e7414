// The steak job in the running program: the start-up registers its maker with the job factory, and the job
// mission task the game starts for job type 7 builds it, loads its list with its nine sheets from the data
// archive, and runs the play on the program's task passes: the kitchen is set up, a customer walks in and
// orders, and the cook puts the raw steak out for the player to fry.
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/SteakJob.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"

namespace program_steak {
namespace {

GameHookTable g_steakGame;
std::string g_steakReport;

void SteakLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_steakReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Once the MAIN task runs, the job mission task for job type 7 at stage 1 starts. Each tick while the job
// runs:
//   steak-made K            the factory's maker for type 7 is the steak job's (once)
//   steak S J P C R B       sub-phase, job state, play state, the customer's state, the steak's state, the
//                           cook's and the customer's sheets bound
// The job's title and stage card are passed over at once: the test is about the play in the program.
bool SteakTick()
{
    static JobMission* task = nullptr;
    static bool started = false;
    if (!started && MainTask::current != nullptr) {
        started = true;
        SteakLine("steak-made " + std::to_string(GetJobMaker(7) == &SteakJob::Make));
        task = JobMission::Start(7, 1);
    }
    const bool result = g_steakGame.tick();
    auto* job = task != nullptr ? dynamic_cast<SteakJob*>(task->job) : nullptr;
    if (job == nullptr || job->phase != JobGame::kPhaseRunning)
        return result;
    if (job->subPhase == JobGame::kTitle)
        job->ChangeSubPhase(JobGame::kPlay);
    SteakLine("steak " + std::to_string(job->subPhase) + " " + std::to_string(job->jobState) + " " +
              std::to_string(job->playState) + " " + std::to_string(job->customer.state) + " " +
              std::to_string(job->steakState) + " " +
              std::to_string(job->Texture(5) != nullptr && job->Texture(6) != nullptr));
    return result;
}

void WriteSteakData(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    RslWriter textures;
    for (int i = 0; i < 9; ++i)
        textures.Item(("SM07_" + std::to_string(i) + ".BIN").c_str(), Gct0Writer().Build());
    textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
    const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
    data.AddFile("SubMission/SM07/SM07.rsl", std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
}

using ProgramSteakJob = ProgramRun;

TEST_F(ProgramSteakJob, TheJobTaskBuildsTheSteakJobForTypeSevenWhoseCustomerOrdersOnTheProgramsPasses)
{
    WriteSteakData(folder);
    g_steakReport = folder.Path("report.txt");
    g_steakGame = GameMainHooks();
    GameHookTable hooks = g_steakGame;
    hooks.tick = SteakTick;
    ASSERT_EQ(Wait(StartWithHooks(260, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "steak-made"), "1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "steak");
    ASSERT_FALSE(ticks.empty()) << report;
    // Play begins with the kitchen still to set up and the sheets bound.
    EXPECT_EQ(ticks.front(), "3 0 0 0 0 1") << report;
    // A customer walks in and orders, the cook puts the raw steak out, and the job waits for fry.
    bool ordered = false, ready = false;
    for (const std::string& tick : ticks) {
        ordered = ordered || tick.rfind("3 2 1 3 0 ", 0) == 0;
        ready = ready || tick.rfind("3 2 2 4 1 ", 0) == 0;
    }
    EXPECT_TRUE(ordered) << report;
    EXPECT_TRUE(ready) << report;
}

} // namespace
} // namespace program_steak
