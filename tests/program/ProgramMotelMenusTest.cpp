// The motel room's own menus in the running program: loading the motel's stage makes the room, and the
// script's "CallShop" 3 reaches it through the menu opener, which makes the closet; the closet walks in and
// slides open, the script sees the room's menu open, and "CallShop" 4 while it is open opens nothing.
#include <algorithm>
#include <string>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/WmMenuManagerMotelCloset.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/screens/MenuTask.h"
#include "support/game2/ShopDataWriter.h"

namespace program_motel_menus {
namespace {

GameHookTable g_menusGame;
std::string g_menusReport;
constexpr const char* kMenusStage = "STG3001";

void MenusLine(const std::string& line)
{
    program_stage::ReportLine(g_menusReport, line);
}

// Each tick once the motel's room exists and the player is ready:
//   menus-call T R O         the opener's task lives, "CallShop" 3's answer, "IsOpenShop" after it (once)
//   menus-closet S C         the closet's state and its category rows
//   menus-again O S          once the closet browses: "IsOpenShop", then "CallShop" 4 and whether the
//                            closet stayed (once)
bool MenusTick()
{
    const bool result = g_menusGame.tick();
    static program_stage::VisitSteps steps;
    static bool called = false;
    static bool again = false;
    steps.Advance(kMenusStage, true);
    auto* room = dynamic_cast<MotelRoomGimmick*>(CurrentStageGimmick);
    if (room == nullptr || MainPortSet.player == nullptr || !MainPortSet.player->IsReady())
        return result;
    if (!called) {
        called = true;
        const int32_t answer = program_script::CallCommand("CallShop", {3});
        MenusLine("menus-call " + std::to_string(MenuTask::Instance() != nullptr) + " " + std::to_string(answer) + " " +
                  std::to_string(program_script::CallCommand("IsOpenShop", {})));
    }
    if (auto* closet = dynamic_cast<WmMenuManagerMotelCloset*>(room->Menu())) {
        MenusLine("menus-closet " + std::to_string(closet->timer.state) + " " + std::to_string(closet->categoryRowCount));
        if (!again && closet->timer.state == WmMenuManagerMotelCloset::kBrowsing) {
            again = true;
            const int32_t open = program_script::CallCommand("IsOpenShop", {});
            program_script::CallCommand("CallShop", {4});
            MenusLine("menus-again " + std::to_string(open) + " " + std::to_string(room->Menu() == closet));
        }
    }
    return result;
}

// The motel's stage: its model and the item records.
std::string MenusStageList()
{

    // The clothing records: the closet lists the ones the player owns.
    Bytes items(2080 + 109 * 32, 0);
    for (int32_t i = 0; i < 109 + 65; ++i)
        ShopDataWriter::PutRecord(items, uint32_t(i) * 32, {"", 0, 0, -1});

    RslWriter list;
    list.Table("SHOP_DATA", ShopDataWriter::MenuShopTable(items));
    return program_stage::StageList(kMenusStage, list);
}

void WriteMenusData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    program_stage::WriteVisit(folder, data, kMenusStage, MenusStageList());
}

using ProgramMotelMenus = ProgramRun;

TEST_F(ProgramMotelMenus, TheOpenersCallMakesTheClosetInTheMotelRoomWhichSlidesOpenAndRefusesAnotherMenu)
{
    WriteMenusData(folder);
    g_menusReport = folder.Path("report.txt");
    g_menusGame = GameMainHooks();
    GameHookTable hooks = g_menusGame;
    hooks.tick = MenusTick;
    ASSERT_EQ(Wait(StartWithHooks(500, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "menus-call"), "1 0 1") << "the closet is open once called\n" << report;
    const std::vector<std::string> closet = ReportValues(report, "menus-closet");
    ASSERT_FALSE(closet.empty()) << report;
    EXPECT_NE(std::find(closet.begin(), closet.end(), "1 8"), closet.end())
        << "the walk-in, seven slots and the exit\n" << report;
    EXPECT_EQ(ReportOne(report, "menus-again"), "1 1") << report;
}

} // namespace
} // namespace program_motel_menus
