// A job's pause menu in the running program, in the words a player reads: the game starts the pipe-laying
// job, the player presses through its title and stage card, presses pause in play, and the frame that
// follows draws the menu with the job font. The test reads the drawn glyph cells back into text, each
// cell matched to the character the font draws with it.
#include <cstdio>
#include <string>
#include <vector>

#include "ProgramJobWords.h"
#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/JobMission.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"
#include "support/Gct0Writer.h"
#include "support/ScopedEnvironment.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/ravav/RslWriter.h"

namespace program_job_pause {
namespace {

GameHookTable g_pauseGame;
std::string g_pauseReport;

void PauseLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_pauseReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Once the MAIN task runs, the job mission task for the pipe-laying job starts. The player presses the
// confirm button every 20 ticks until play begins, then the pause button every 20 ticks until the job
// pauses; the tick after the pause took hold draws into a recording backend and reports:
//   pause-made N         the textures that frame made (through the recorder)
//   pause-language L     the game language of the run
//   pause-line T         each line of job-font text of that frame, top to bottom
bool PauseTick()
{
    static JobMission* task = nullptr;
    static int32_t ticks = 0;
    static bool read = false;
    if (task == nullptr && MainTask::current != nullptr)
        task = JobMission::Start(2, 0);
    JobGame* job = task != nullptr ? task->job : nullptr;
    const bool running = job != nullptr && job->phase == JobGame::kPhaseRunning;
    if (!running || read)
        return g_pauseGame.tick();
    ++ticks;
    if (job->subPhase != JobGame::kPlay) {
        if (ticks % 20 == 0)
            program_pad::PressNextTick(kGcPadA);
        return g_pauseGame.tick();
    }
    if (job->paused == 0) {
        // The job takes the pause only once its intro has played, so the player tries again.
        if (ticks % 20 == 0)
            program_pad::PressNextTick(kGcPadStartAgain);
        return g_pauseGame.tick();
    }
    GameDraw2D* backend = GameDraw();
    bool result = false;
    {
        FakeGameDraw2D recording;
        result = g_pauseGame.tick();
        const std::vector<FakeGameDraw2D::Quad> frame = recording.quads;
        // A texture made through the recorder would not outlive it: the frame must make none.
        PauseLine("pause-made " + std::to_string(recording.textures.size()));
        PauseLine("pause-language " + std::to_string(GameSystem.gameLanguage));
        for (const std::string& line : program_job_words::ReadLines(frame, program_job_words::FontCells(recording)))
            PauseLine("pause-line " + line);
    }
    SetGameDraw(backend);
    read = true;
    return result;
}

void WritePauseData(TempFolder& folder)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    RslWriter textures;
    for (const char* name : {"SM02_BG.BIN", "SM02_WATER.BIN", "SM02_PIPE.BIN", "SM02_CORBIN_WALK.BIN", "SM02_CORBIN_UP.BIN",
                             "SM02_CORBIN_CARRY.BIN"})
        textures.Item(name, Gct0Writer().Build());
    // A sheet wide enough for the font's 22 cells a row.
    Gct0Writer font;
    font.width = 256;
    font.height = 128;
    textures.Item("2x_SM_FONT.BIN", font.Build());
    const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
    data.AddFile("SubMission/SM02/SM02.rsl", std::string(list.begin(), list.end()));
    folder.Write("game/data.vfs", data.Build());
}

using ProgramJobPauseWords = ProgramRun;

TEST_F(ProgramJobPauseWords, PausingAJobShowsPauseResumeAndRetireInTheJobFont)
{
    ScopedEnvironment environment;
    environment.Set("LC_ALL", "en_US.UTF-8");
    WritePauseData(folder);
    g_pauseReport = folder.Path("report.txt");
    g_pauseGame = GameMainHooks();
    GameHookTable hooks = g_pauseGame;
    hooks.tick = PauseTick;
    ASSERT_EQ(Wait(StartWithHooks(500, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "pause-made"), "0") << report;
    EXPECT_EQ(ReportOne(report, "pause-language"), "1") << report;
    // The title at y 90, then the two choices with the cursor before the first.
    EXPECT_EQ(ReportValues(report, "pause-line"), (std::vector<std::string>{"PAUSE", ">RESUME", "RETIRE"})) << report;
}

} // namespace
} // namespace program_job_pause
