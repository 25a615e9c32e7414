// The coconut grabber job in the running program: the start-up registers its maker with the job factory,
// and the job mission task that the script's job slot holds for job type 3 builds it, loads its list with
// its sheets and stage texts from the data archive, reads the stage's text through the adjustment-parameter
// reader and runs the play on the program's task passes: the player walks right, the camera follows him and
// the stage clock ticks.
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "game2/jobmission/CocoPlayer.h"
#include "game2/jobmission/CocoSprite.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/ravav/RslWriter.h"

namespace program_cocollect {
namespace {

GameHookTable g_cocoGame;
std::string g_cocoReport;

void CocoLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_cocoReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Once the MAIN task runs, the job mission task for job type 3 at stage 1 starts outside the script's job
// slot, as the job test menu and its quick test start it: the stage text is read from the running job's
// list. Each tick while the job plays:
//   coco-made K                the factory's maker for type 3 is the coconut job's (once)
//   coco P L T N B X C S       play state, stage length, trees, coconuts, bees, the player's x, the camera
//                              offset, seconds left
// The job's title and stage card are passed over at once: the test is about the play in the program.
bool CocoTick()
{
    static JobMission* task = nullptr;
    static bool started = false;
    if (!started && MainTask::current != nullptr) {
        started = true;
        CocoLine("coco-made " + std::to_string(GetJobMaker(3) == &CocollectJob::Make));
        task = JobMission::Start(3, 1);
    }
    const bool result = g_cocoGame.tick();
    auto* job = task != nullptr ? dynamic_cast<CocollectJob*>(task->job) : nullptr;
    if (job == nullptr || job->phase != JobGame::kPhaseRunning)
        return result;
    if (job->subPhase == JobGame::kTitle)
        job->ChangeSubPhase(JobGame::kPlay);
    // He walks right by himself, as after the goal, so that the run does not hang on where the pad layer's
    // sample falls in the tick.
    if (job->player != nullptr)
        job->player->autoWalk = 1;
    int trees = 0, nuts = 0, bees = 0;
    ForEachCoco<CocoSprite>([&](const CocoSprite& figure) {
        trees += figure.kind == CocoSprite::kTree;
        nuts += figure.kind == CocoSprite::kNut;
        bees += figure.kind == CocoSprite::kBeeOne || figure.kind == CocoSprite::kBeeZero;
    });
    CocoLine("coco " + std::to_string(job->playState) + " " + std::to_string(job->stageLength) + " " +
             std::to_string(trees) + " " + std::to_string(nuts) + " " + std::to_string(bees) + " " +
             std::to_string(job->player != nullptr ? int(job->player->x) : -1) + " " +
             std::to_string(job->cameraOffset) + " " + std::to_string(job->timeLeft));
    return result;
}

void WriteCocoData(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    RslWriter textures, stages;
    // The list's names all in its one string table, as the files are made.
    textures.stringTable = stages.stringTable = false;
    for (int i = 0; i < 8; ++i)
        textures.Item("SM03_" + std::to_string(i) + ".BIN", Gct0Writer().Build());
    textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
    const std::string other = "STAGE_BEGIN\n#SPACE 500\nSTAGE_END\nEOF";
    const std::string second = "STAGE_BEGIN\n#SPACE 300\nTREE_BEGIN\n#HEIGHT 4\n#TYPE 0\nNUT_BEGIN\n1 1\n0 1\nNUT_END\n"
                               "TREE_END\nENEMY_BEGIN\n#TYPE 1\n#START_POS 10 3\n#MOVE 0 1\n#MOVE 0 -1\n#ENM_BEE_END\n"
                               "#SPACE 1200\nSTAGE_END\nEOF";
    for (const std::string* text : {&other, &second, &other, &other})
        stages.Item("STAGE", Bytes(text->begin(), text->end()));
    const Bytes list = RslWriter().Table("TEXTURE", textures).Table("STAGE", stages).Build(true);
    data.AddFile("SubMission/SM03/SM03.rsl", std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
}

using ProgramCocollectJob = ProgramRun;

TEST_F(ProgramCocollectJob, TheJobTaskBuildsTheCoconutJobForTypeThreeWhoseStageTextIsReadAndPlayed)
{
    WriteCocoData(folder);
    g_cocoReport = folder.Path("report.txt");
    g_cocoGame = GameMainHooks();
    GameHookTable hooks = g_cocoGame;
    hooks.tick = CocoTick;
    ASSERT_EQ(Wait(StartWithHooks(320, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "coco-made"), "1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "coco");
    ASSERT_GT(ticks.size(), 100u) << report;
    // Stage 1's text: one tree at 300 with three coconuts and a bee; the goal at 1500; 120 seconds.
    bool placed = false, scrolled = false, ticked = false;
    for (const std::string& tick : ticks) {
        placed = placed || tick.rfind("2 1500 1 3 1 ", 0) == 0;
        int state = 0, length = 0, trees = 0, nuts = 0, bees = 0, x = 0, camera = 0, seconds = 0;
        if (std::sscanf(tick.c_str(), "%d %d %d %d %d %d %d %d", &state, &length, &trees, &nuts, &bees, &x, &camera,
                        &seconds) != 8)
            continue;
        // The player walks right, the camera holding him at screen x 136.
        scrolled = scrolled || (x > 140 && x + camera == 136);
        ticked = ticked || (state == 2 && seconds == 119);
    }
    EXPECT_TRUE(placed) << report;
    EXPECT_TRUE(scrolled) << report;
    EXPECT_TRUE(ticked) << report;
}

} // namespace
} // namespace program_cocollect
