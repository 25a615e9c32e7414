// The tile job in the running program: the start-up registers its maker with the job factory, and the job
// mission task the game starts for job type 6 builds it, loads its list with its four sheets from the data
// archive, draws its puzzle and runs the floor on the program's task passes: the clock runs down and a
// select press through the pad layer takes the tile under the tray cursor.
#include <cstdio>
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/TileJob.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"

namespace program_tile {
namespace {

GameHookTable g_tileGame;
std::string g_tileReport;

void TileLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_tileReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Once the MAIN task runs, the job mission task for job type 6 starts. Each tick while the job runs:
//   tile-made K        the factory's maker for type 6 is the tile job's (once)
//   tile S B H C T     sub-phase, the blocks of the six tiles, the holding flag, tile 0 controlled, time
//                      left, the block sheet bound
// The title is passed over at once; the tenth tick of the floor presses select.
bool TileTick()
{
    static JobMission* task = nullptr;
    static bool started = false;
    static int playTicks = 0;
    if (!started && MainTask::current != nullptr) {
        started = true;
        TileLine("tile-made " + std::to_string(GetJobMaker(6) == &TileJob::Make));
        task = JobMission::Start(6, 0);
    }
    const bool result = g_tileGame.tick();
    auto* job = task != nullptr ? dynamic_cast<TileJob*>(task->job) : nullptr;
    if (job == nullptr || job->phase != JobGame::kPhaseRunning)
        return result;
    if (job->subPhase == JobGame::kTitle)
        job->ChangeSubPhase(JobGame::kPlay);
    if (job->subPhase == JobGame::kPlay && ++playTicks == 10)
        program_pad::PressNextTick(kGcPadB);
    int blocks = 0;
    for (const TileJobTile& tile : job->tiles)
        for (const auto& line : tile.shape)
            for (int32_t cell : line)
                blocks += cell != 0 ? 1 : 0;
    TileLine("tile " + std::to_string(job->subPhase) + " " + std::to_string(blocks) + " " + std::to_string(job->holding) +
             " " + std::to_string(job->tiles[0].controlled) + " " + std::to_string(job->timeLeft) + " " +
             std::to_string(job->Blocks() != nullptr));
    return result;
}

void WriteTileData(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    RslWriter textures;
    for (const char* name : {"SM06_BLOCK.BIN", "SM06_BG.BIN", "SM06_INFO.BIN", "SM06_BG01.BIN", "2x_SM_FONT.BIN"})
        textures.Item(name, Gct0Writer().Build());
    const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
    data.AddFile("SubMission/SM06/SM06.rsl", std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
}

using ProgramTileJob = ProgramRun;

TEST_F(ProgramTileJob, TheJobTaskBuildsTheTileJobForTypeSixWhoseFloorRunsOnTheProgramsPasses)
{
    WriteTileData(folder);
    g_tileReport = folder.Path("report.txt");
    g_tileGame = GameMainHooks();
    GameHookTable hooks = g_tileGame;
    hooks.tick = TileTick;
    ASSERT_EQ(Wait(StartWithHooks(200, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "tile-made"), "1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "tile");
    ASSERT_GT(ticks.size(), 12u) << report;
    // The puzzle's 25 blocks in the six tiles, nothing held, the full five minutes, the sheet bound.
    EXPECT_EQ(ticks.front(), "3 25 0 0 1800000 1") << report;
    // The clock runs down on the program's passes, and the select press takes tile 0 from the tray.
    bool taken = false;
    int lowest = 1800000;
    for (const std::string& tick : ticks) {
        int subPhase = 0, blocks = 0, holding = 0, controlled = 0, timeLeft = 0, bound = 0;
        ASSERT_EQ(std::sscanf(tick.c_str(), "%d %d %d %d %d %d", &subPhase, &blocks, &holding, &controlled, &timeLeft, &bound), 6);
        taken = taken || (subPhase == 3 && holding == 1 && controlled == 1);
        lowest = timeLeft < lowest ? timeLeft : lowest;
    }
    EXPECT_TRUE(taken) << report;
    EXPECT_LT(lowest, 1800000 - 100 * 10) << report;
}

} // namespace
} // namespace program_tile
