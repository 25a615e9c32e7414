// The clothing shop in the running program: the start-up installs the talk points' and the shop's views of
// play and registers the shop's room with the stage's gimmick factory; loading the shop's stage makes the
// room, the script's "CallShop" 0 starts the clerk's scene, whose greeting comes from the stage's talk
// messages, and once the scene has played the room makes the shop's menu from the stage's item records,
// which walks in and slides open.
#include <string>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopRoomGimmick.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuManagerShopAREA51.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/messages/Talk.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/game2/ShopDataWriter.h"

namespace program_shop {
namespace {

GameHookTable g_shopGame;
std::string g_shopReport;
constexpr const char* kShopStage = "STG3000";
constexpr uint32_t kShopShirt = 7 << 10;

void ShopLine(const std::string& line)
{
    program_stage::ReportLine(g_shopReport, line);
}

// Each tick once the shop's room exists:
//   shop-room W V            the program's talk and shop views installed (1 1)
//   shop-call R O            "CallShop" 0's answer and "IsOpenShop" after it (once)
//   shop-visit S M           the clerk's scene state, whether the menu exists
//   shop-menu C N T          the menu's category rows, shirts and its state
//   shop-rows TEXT...        the shirts' names (once)
bool ShopTick()
{
    const bool result = g_shopGame.tick();
    static program_stage::VisitSteps steps;
    static bool called = false;
    static bool rowsShown = false;
    steps.Advance(kShopStage, false);
    auto* room = dynamic_cast<ShopRoomGimmick*>(CurrentStageGimmick);
    if (room == nullptr)
        return result;
    if (!called) {
        called = true;
        ShopLine("shop-room " + std::to_string(&GetNpcTalkWorld() == &NpcTalkWorldOfPlay()) + " " +
                 std::to_string(&GetShopWorld() == &ShopWorldOfPlay()));
        const int32_t answer = program_script::CallCommand("CallShop", {0});
        ShopLine("shop-call " + std::to_string(answer) + " " + std::to_string(program_script::CallCommand("IsOpenShop", {})));
    }
    // The player reads the clerk's lines to their end.
    if (Talk::Instance() != nullptr)
        RequestTalkEnd();
    ShopLine("shop-visit " + std::to_string(room->talkPoint.State()) + " " + std::to_string(room->Menu() != nullptr));
    if (auto* menu = dynamic_cast<WmMenuManagerShopAREA51*>(room->Menu())) {
        ShopLine("shop-menu " + std::to_string(menu->categoryRowCount) + " " + std::to_string(menu->itemRowCount[0]) +
                 " " + std::to_string(menu->timer.state));
        if (!rowsShown) {
            rowsShown = true;
            std::string names = "shop-rows";
            for (int32_t i = 0; i < menu->itemRowCount[0]; ++i)
                names += std::string(" ") + menu->itemRows[0][i].text;
            ShopLine(names);
        }
    }
    return result;
}

// The shop's stage: its model, the clerk's conversations and the item records of two shirts (one withdrawn).
std::string ShopStageList()
{

    MessageText lines;
    for (const char* label : {"FIRST_ENTER_01", "ENTER_01", "EXIT_01"})
        lines.groups.push_back({label, {{0, 0, {u"WELCOME"}, {}}}});
    RslWriter talkList = MessageText::Nested();
    for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})
        talkList.Table(std::string("MESSAGE_") + code, lines.Item());
    RslWriter sys = MessageText::Nested();
    sys.Table("TALK", talkList);

    Bytes items(2080 + 109 * 32, 0);
    for (const WmMenuManagerShopAREA51::Category& category : WmMenuManagerShopAREA51::kCategoryTable)
        for (int32_t i = 0; i < category.records; ++i)
            ShopDataWriter::PutRecord(items, category.offset + 32 * i, {"", 0, 0, -1});
    ShopDataWriter::PutRecord(items, 2080, {"PLAIN TEE", kShopShirt + 5, 300, 99});
    ShopDataWriter::PutRecord(items, 2080 + 32, {"WITHDRAWN", kShopShirt + 6, 300, -1});
    ShopDataWriter::PutRecord(items, 2080 + 64, {"RED TEE", kShopShirt + 7, 800, 99});

    RslWriter list;
    list.Table("SYS_MESSAGE", sys);
    list.Table("SHOP_DATA", ShopDataWriter::MenuShopTable(items));
    return program_stage::StageList(kShopStage, list);
}

void WriteShopData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::WriteVisit(folder, data, kShopStage, ShopStageList());
}

using ProgramShop = ProgramRun;

TEST_F(ProgramShop, TheShopsStageMakesItsRoomWhoseScriptedVisitPlaysTheClerksSceneAndOpensTheShopsMenu)
{
    WriteShopData(folder);
    g_shopReport = folder.Path("report.txt");
    g_shopGame = GameMainHooks();
    GameHookTable hooks = g_shopGame;
    hooks.tick = ShopTick;
    ASSERT_EQ(Wait(StartWithHooks(500, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "shop-room"), "1 1") << report;
    EXPECT_EQ(ReportOne(report, "shop-call"), "0 1") << "the visit runs once called\n" << report;
    // The clerk's scene runs its states to the end of the arrival, and only then is the menu made.
    const std::vector<std::string> visit = ReportValues(report, "shop-visit");
    ASSERT_FALSE(visit.empty()) << report;
    std::vector<std::string> states;
    for (const std::string& line : visit) {
        const std::string state = line.substr(0, line.find(' '));
        if (states.empty() || states.back() != state)
            states.push_back(state);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"})) << report;
    EXPECT_EQ(visit.back(), "8 1") << report;
    // The menu holds the seven categories and the exit, the shirts on offer, and walks in to its
    // interactive state.
    const std::vector<std::string> menu = ReportValues(report, "shop-menu");
    ASSERT_FALSE(menu.empty()) << report;
    EXPECT_EQ(menu.front().substr(0, 4), "8 2 ") << report;
    EXPECT_EQ(menu.back(), "8 2 12") << report;
    EXPECT_EQ(ReportOne(report, "shop-rows"), "PLAIN TEE RED TEE") << report;
}

} // namespace
} // namespace program_shop
