// The pipe-laying job in the running program: the start-up registers its maker with the job factory, and
// the job mission task the game starts for job type 2 builds it, loads its list with its six sheets from
// the data archive, builds the first stage's board and runs it on the program's task passes: the intro
// jingle gives way to the play, the clear time counts and the water fills the source.
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/PipeJob.h"
#include "game2/jobmission/PipePiece.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"

namespace program_pipe {
namespace {

GameHookTable g_pipeGame;
std::string g_pipeReport;

void PipeLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_pipeReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Once the MAIN task runs, the job mission task for job type 2 starts. Each tick while the job runs:
//   pipe-made K          the factory's maker for type 2 is the pipe-laying job's (once)
//   pipe S C N P E F B   sub-phase, board columns, pieces, play sub-state, clear time, the source's fill
//                        count, the piece sheet bound
// The title and the stage card are passed over at once: the test is about the board in the program.
bool PipeTick()
{
    static JobMission* task = nullptr;
    static bool started = false;
    if (!started && MainTask::current != nullptr) {
        started = true;
        PipeLine("pipe-made " + std::to_string(GetJobMaker(2) == &PipeJob::Make));
        task = JobMission::Start(2, 0);
    }
    const bool result = g_pipeGame.tick();
    auto* job = task != nullptr ? dynamic_cast<PipeJob*>(task->job) : nullptr;
    if (job == nullptr || job->phase != JobGame::kPhaseRunning)
        return result;
    if (job->subPhase == JobGame::kTitle)
        job->ChangeSubPhase(JobGame::kPlay);
    const PipePiece* source = job->Source();
    PipeLine("pipe " + std::to_string(job->subPhase) + " " + std::to_string(job->boardCols) + " " +
             std::to_string(job->Pieces().size()) + " " + std::to_string(job->playSub) + " " + std::to_string(job->elapsed) +
             " " + std::to_string(source != nullptr ? source->fillCount : -1) + " " + std::to_string(job->PieceSheet() != nullptr));
    return result;
}

void WritePipeData(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    RslWriter textures;
    for (const char* name : {"SM02_BG.BIN", "SM02_WATER.BIN", "SM02_PIPE.BIN", "SM02_CORBIN_WALK.BIN", "SM02_CORBIN_UP.BIN",
                             "SM02_CORBIN_CARRY.BIN", "2x_SM_FONT.BIN"})
        textures.Item(name, Gct0Writer().Build());
    const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
    data.AddFile("SubMission/SM02/SM02.rsl", std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
}

using ProgramPipeJob = ProgramRun;

TEST_F(ProgramPipeJob, TheJobTaskBuildsThePipeJobForTypeTwoWhoseBoardRunsOnTheProgramsPasses)
{
    WritePipeData(folder);
    g_pipeReport = folder.Path("report.txt");
    g_pipeGame = GameMainHooks();
    GameHookTable hooks = g_pipeGame;
    hooks.tick = PipeTick;
    ASSERT_EQ(Wait(StartWithHooks(300, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "pipe-made"), "1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "pipe");
    ASSERT_FALSE(ticks.empty()) << report;
    // Stage 0: six columns, 15 marked and 15 movable pieces with the source and the goal, in the intro.
    EXPECT_EQ(ticks.front(), "3 6 32 0 0 0 1") << report;
    // The intro's jingle ends on the program's sound system, then the clock and the water run together.
    int lastElapsed = -1, lastFill = -1;
    for (const std::string& tick : ticks) {
        int subPhase = 0, columns = 0, pieces = 0, playSub = 0, elapsed = 0, fill = 0, bound = 0;
        ASSERT_EQ(std::sscanf(tick.c_str(), "%d %d %d %d %d %d %d", &subPhase, &columns, &pieces, &playSub, &elapsed, &fill, &bound), 7);
        if (playSub == 1) {
            lastElapsed = elapsed;
            lastFill = fill;
        }
    }
    EXPECT_GT(lastElapsed, 10) << report;
    EXPECT_EQ(lastFill, lastElapsed) << report;
}

} // namespace
} // namespace program_pipe
