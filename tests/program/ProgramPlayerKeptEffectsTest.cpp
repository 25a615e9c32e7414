// The player's kept effects in the running program: once a stage's player is ready, the player's spawn has
// made its two blade smokes and its concentration lines through the installed effect maker, as the game's
// own tasks, the lines switched off while no bike boosts.
#include <string>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/effect/ConcentLine.h"
#include "game2/effect/SlSmke.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/main/GameMain.h"

namespace program_player_kept_effects {
namespace {

GameHookTable g_keptGame;
std::string g_keptReport;
constexpr const char* kKeptStage = "STG3001";

// Once, when the player is ready: "kept S0 S1 L O", whether each blade smoke is a live slash-smoke task,
// whether the lines are a live concentration-lines task, and whether they are on.
bool KeptTick()
{
    const bool result = g_keptGame.tick();
    static program_stage::VisitSteps steps;
    static bool reported = false;
    steps.Advance(kKeptStage, true);
    if (reported || MainPortSet.player == nullptr || !MainPortSet.player->IsReady())
        return result;
    ActorManager* manager = ActorManager::Instance();
    auto* player = manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
    if (player == nullptr)
        return result;
    reported = true;
    auto* lines = dynamic_cast<ConcentLine*>(player->concentrationLines);
    std::string line = "kept";
    for (SlashSmokeEffect* smoke : player->slashSmokes) {
        auto* task = dynamic_cast<SlSmke*>(smoke);
        line += " " + std::to_string(task != nullptr && TaskHandle(task).IsValid() ? 1 : 0);
    }
    line += " " + std::to_string(lines != nullptr && TaskHandle(lines).IsValid() ? 1 : 0);
    line += " " + std::to_string(lines != nullptr && lines->LinesOn() ? 1 : 0);
    program_stage::ReportLine(g_keptReport, line);
    return result;
}

using ProgramPlayerKeptEffects = ProgramRun;

TEST_F(ProgramPlayerKeptEffects, TheReadyPlayerKeepsItsBladeSmokesAndSwitchedOffLinesAsTheGamesTasks)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    program_stage::WriteVisit(folder, data, kKeptStage, program_stage::StageList(kKeptStage));
    g_keptReport = folder.Path("report.txt");
    g_keptGame = GameMainHooks();
    GameHookTable hooks = g_keptGame;
    hooks.tick = KeptTick;
    ASSERT_EQ(Wait(StartWithHooks(300, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "kept"), "1 1 1 0") << report;
}

} // namespace
} // namespace program_player_kept_effects
