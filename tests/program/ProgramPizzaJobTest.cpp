// The pizza delivery job in the running program: the start-up registers its maker with the job factory, the
// job mission task the game starts for job type 5 builds it, loads its list from the data archive with its
// pictures, and runs the race's countdown and the race on the program's task passes, the rider riding
// forward with accelerate held.
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/PizzaJob.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/game2/RecordingTask.h"
#include "support/ravav/RslWriter.h"

namespace program_pizza {
namespace {

GameHookTable g_pizzaGame;
std::string g_pizzaReport;

void PizzaLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_pizzaReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Once the MAIN task runs, the job mission task for job type 5 at stage 3 starts, and a task holds the
// accelerate button after each pad read. Each tick while the job runs:
//   pizza-made K              the factory's maker for type 5 is the pizza job's (once)
//   pizza S R C T O X D       sub-phase, race state, countdown, time left, road objects, the heads-up
//                             picture bound, distance above 0
// The job's title and stage card are passed over at once: the test is about the race in the program.
bool PizzaTick()
{
    static JobMission* task = nullptr;
    static bool started = false;
    static TaskLog log;
    if (!started && MainTask::current != nullptr) {
        started = true;
        PizzaLine("pizza-made " + std::to_string(GetJobMaker(5) == &PizzaJob::Make));
        task = JobMission::Start(5, 3);
        auto* hold = new RecordingTask(45, "accelerate", &log);
        hold->onUpdate = [](RecordingTask&) { GcPad::State().buttons[kGcPadB].hold = 1; };
    }
    const bool result = g_pizzaGame.tick();
    auto* job = task != nullptr ? dynamic_cast<PizzaJob*>(task->job) : nullptr;
    if (job == nullptr || job->phase != JobGame::kPhaseRunning)
        return result;
    if (job->subPhase == JobGame::kTitle)
        job->ChangeSubPhase(JobGame::kPlay);
    PizzaLine("pizza " + std::to_string(job->subPhase) + " " + std::to_string(job->raceState) + " " +
              std::to_string(job->countdown) + " " + std::to_string(job->timeLeft) + " " +
              std::to_string(job->objects.size()) + " " + std::to_string(job->TextureAt(13) != nullptr) + " " +
              std::to_string(job->distance > 0.0f));
    return result;
}

void WritePizzaData(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    // The job's fourteen pictures by position, then the font.
    RslWriter textures;
    for (int i = 0; i < PizzaJob::kTextureCount; ++i)
        textures.Item("PIZZA" + std::to_string(i) + ".BIN", Gct0Writer().Build());
    textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
    const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
    data.AddFile("SubMission/SM05/SM05.rsl", std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
}

using ProgramPizzaJob = ProgramRun;

TEST_F(ProgramPizzaJob, TheJobTaskBuildsThePizzaJobForTypeFiveWhoseRaceRunsOnTheProgramsPasses)
{
    WritePizzaData(folder);
    g_pizzaReport = folder.Path("report.txt");
    g_pizzaGame = GameMainHooks();
    GameHookTable hooks = g_pizzaGame;
    hooks.tick = PizzaTick;
    ASSERT_EQ(Wait(StartWithHooks(420, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "pizza-made"), "1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "pizza");
    ASSERT_FALSE(ticks.empty()) << report;
    // Stage 3's course: its 114 road objects, its 7200 frames, the pictures bound from the data's list.
    EXPECT_EQ(ticks.front(), "3 0 300 7200 114 1 0") << report;
    // The countdown ran out into the race, where the held accelerate moves the rider and the clock runs.
    bool raced = false;
    for (const std::string& tick : ticks)
        raced = raced || (tick.compare(0, 4, "3 1 ") == 0 && tick.substr(tick.size() - 1) == "1");
    EXPECT_TRUE(raced) << report;
}

} // namespace
} // namespace program_pizza
