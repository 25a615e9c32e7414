// The developer menu in the running program: asked for through the developer entry point's environment
// variable, the start-up makes the menu's task once the MAIN task runs; the task lives on through the
// game flow, prints its page into the debug text grid every frame, and a confirm through the pad layer
// opens the chosen page and a second one goes back to the main page.
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "game2/debug/DevEntry.h"
#include "game2/debug/menu/DebugMenu.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/ScopedEnvironment.h"
#include "support/ravav/DebugGridCapture.h"

namespace program_debug_menu {
namespace {

GameHookTable g_menuGame;
std::string g_menuReport;

void MenuLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_menuReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Each tick once the entry point has made the menu:
//   menu C L T     the task's class, whether it lives (1) or is dying or gone (0), the title row of the grid
// The 10th and the 20th tick of the menu press confirm.
bool MenuTick()
{
    static int menuTicks = 0;
    const bool result = g_menuGame.tick();
    const TaskHandle menu = DevTask();
    if (menu.task == nullptr)
        return result;
    ++menuTicks;
    if (menuTicks == 10 || menuTicks == 20)
        program_pad::PressNextTick(kDebugButtonConfirm);
    const bool lives = menu.IsValid() && menu.task->state != kTaskDying;
    MenuLine("menu " + std::to_string(lives ? menu.task->classIndex : -1) + " " + std::to_string(lives) + " " +
             debug_grid::Row(DebugMenuPage::kTitleRow, 1));
    return result;
}

using ProgramDebugMenu = ProgramRun;

TEST_F(ProgramDebugMenu, TheEntryPointMakesTheMenuWhichOutlivesTheFlowAndSwitchesPagesOnConfirm)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    folder.Write("game/data.vfs", data.Build());
    g_menuReport = folder.Path("report.txt");
    g_menuGame = GameMainHooks();
    GameHookTable hooks = g_menuGame;
    hooks.tick = MenuTick;
    ScopedEnvironment environment;
    environment.Set(kDevTaskVariable, "DebugMenu");
    ASSERT_EQ(Wait(StartWithHooks(200, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::string errors = folder.Read("errors.txt");
    EXPECT_NE(errors.find("developer task: DebugMenu made\n"), std::string::npos) << errors;

    const std::vector<std::string> ticks = ReportValues(report, "menu");
    ASSERT_GT(ticks.size(), 100u) << report;
    const std::string live = std::to_string(DebugMenu::kClassIndex) + " 1 ";
    // Alive on every tick to the end of the run; the first tick after it is made, before its first update,
    // shows nothing.
    for (size_t i = 1; i < ticks.size(); ++i)
        ASSERT_EQ(ticks[i].rfind(live, 0), 0u) << "tick " << i << ": " << ticks[i] << "\n" << report;
    EXPECT_EQ(ticks[1], live + "MAIN MENU");
    EXPECT_EQ(ticks[10], live + "MAIN MENU") << "the press is read on the next tick";
    EXPECT_EQ(ticks[11], live + "FILTER PARAM EDIT");
    EXPECT_EQ(ticks[20], live + "FILTER PARAM EDIT");
    EXPECT_EQ(ticks[21], live + "MAIN MENU");
    EXPECT_EQ(ticks.back(), live + "MAIN MENU");
}

} // namespace
} // namespace program_debug_menu
