// A stage whose list the data archives lack, asked for as the game asks for a stage: the load keeps looking
// for the list at its first step, with the screen left black, and the log says once which file it waits for.
#include <algorithm>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/stage/StageManager.h"
#include "game2/system/main/GameMain.h"

namespace program_stage_load {
namespace {

GameHookTable g_loadGame;
std::string g_loadReport;
constexpr char kMissingStage[] = "STG0301";

// Each tick once the stage has been asked for: "load STATE STEP" of the stage manager.
bool MissingStageTick()
{
    const bool result = g_loadGame.tick();
    static program_stage::VisitSteps steps;
    steps.Advance(kMissingStage, false);
    const StageManager* stages = StageManager::Instance();
    if (steps.requested && stages != nullptr)
        program_stage::ReportLine(g_loadReport,
                                  "load " + std::to_string(stages->state) + " " + std::to_string(stages->loadStep));
    return result;
}

using ProgramStageLoad = ProgramRun;

TEST_F(ProgramStageLoad, AStageWhoseListTheArchivesLackWaitsAtItsFirstStepAndTheTerminalAndLogNameTheFileOnce)
{
    // The start-up's data and a first character, but no stage list at all.
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    folder.Write("game/data.vfs", data.Build());
    g_loadReport = folder.Path("report.txt");
    g_loadGame = GameMainHooks();
    GameHookTable hooks = g_loadGame;
    hooks.tick = MissingStageTick;
    ASSERT_EQ(Wait(StartWithHooks(240, hooks)), 0) << folder.Read("errors.txt");

    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> load = ReportValues(report, "load");
    const std::string waiting = std::to_string(kStageLoading) + " " + std::to_string(kLoadReadList);
    const auto firstWait = std::find(load.begin(), load.end(), waiting);
    ASSERT_NE(firstWait, load.end()) << "the change reached the load of the list\n" << report;
    EXPECT_GE(std::count(firstWait, load.end(), waiting), 30) << "and stayed at its first step\n" << report;
    EXPECT_EQ(load.back(), waiting) << report;

    // The screen stays black, so the terminal says it as well as the log.
    const std::string told = "StageManager: the stage list STG/STG0301/STG0301.BIN is not in the data archives; the "
                             "stage waits for it";
    for (const char* where : {"saved/KVZ2/kvz2.log", "errors.txt"}) {
        const std::string text = folder.Read(where);
        const size_t at = text.find(told);
        EXPECT_NE(at, std::string::npos) << where << "\n" << text;
        EXPECT_EQ(text.find(told, at + 1), std::string::npos) << where << ": said once, not every tick\n" << text;
    }
}

} // namespace
} // namespace program_stage_load
