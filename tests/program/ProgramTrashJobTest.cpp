// The space debris job in the running program: the start-up registers its maker with the job factory, and
// the job mission task the game starts for job type 4 builds it, loads its list with its three sheets from
// the data archive, and runs the play on the program's task passes: the player launches from the ship and
// the stage's debris starts to fly.
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/TrashJob.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"

namespace program_trash {
namespace {

GameHookTable g_trashGame;
std::string g_trashReport;

void TrashLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_trashReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Once the MAIN task runs, the job mission task for job type 4 at stage 2 starts. Each tick while the job
// runs:
//   trash-made K            the factory's maker for type 4 is the space debris job's (once)
//   trash S P T D A W       sub-phase, the player's state, the pieces, the debris slots, the debris flying,
//                           the player's sheet bound
// The job's title and stage card are passed over at once: the test is about the play in the program.
bool TrashTick()
{
    static JobMission* task = nullptr;
    static bool started = false;
    if (!started && MainTask::current != nullptr) {
        started = true;
        TrashLine("trash-made " + std::to_string(GetJobMaker(4) == &TrashJob::Make));
        task = JobMission::Start(4, 2);
    }
    const bool result = g_trashGame.tick();
    auto* job = task != nullptr ? dynamic_cast<TrashJob*>(task->job) : nullptr;
    if (job == nullptr || job->phase != JobGame::kPhaseRunning)
        return result;
    if (job->subPhase == JobGame::kTitle)
        job->ChangeSubPhase(JobGame::kPlay);
    int flying = 0;
    for (const TrashDebris& d : job->debris)
        flying += d.alive;
    TrashLine("trash " + std::to_string(job->subPhase) + " " + std::to_string(job->player.state) + " " +
              std::to_string(job->Total()) + " " + std::to_string(job->debris.size()) + " " + std::to_string(flying) +
              " " + std::to_string(job->Walker() != nullptr));
    return result;
}

void WriteTrashData(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    RslWriter textures;
    for (const char* name : {"SM04_BG.BIN", "SM04_INFO.BIN", "SM04_CORBIN_WALK.BIN", "2x_SM_FONT.BIN"})
        textures.Item(name, Gct0Writer().Build());
    const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
    data.AddFile("SubMission/SM04/SM04.rsl", std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
}

using ProgramTrashJob = ProgramRun;

TEST_F(ProgramTrashJob, TheJobTaskBuildsTheSpaceDebrisJobForTypeFourWhosePlayRunsOnTheProgramsPasses)
{
    WriteTrashData(folder);
    g_trashReport = folder.Path("report.txt");
    g_trashGame = GameMainHooks();
    GameHookTable hooks = g_trashGame;
    hooks.tick = TrashTick;
    ASSERT_EQ(Wait(StartWithHooks(200, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "trash-made"), "1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "trash");
    ASSERT_FALSE(ticks.empty()) << report;
    // Stage 2: seven pieces and ten debris slots, the player docked in the ship, the sheets bound.
    EXPECT_EQ(ticks.front(), "3 0 7 10 0 1") << report;
    // The player launched and floats, and debris flies.
    bool floating = false, flying = false;
    for (const std::string& tick : ticks) {
        floating = floating || tick.compare(0, 4, "3 4 ") == 0;
        flying = flying || (tick.compare(0, 2, "3 ") == 0 && tick.substr(9, 1) != "0");
    }
    EXPECT_TRUE(floating) << report;
    EXPECT_TRUE(flying) << report;
}

} // namespace
} // namespace program_trash
