// The motel room's own menus in the running program: loading the motel's stage makes the room, and the
// script's "CallShop" 3 reaches it through the menu opener, which makes the closet; the closet walks in and
// slides open, the script sees the room's menu open, and "CallShop" 4 while it is open opens nothing.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/WmMenuManagerMotelCloset.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/screens/MenuTask.h"
#include "support/CameraTableWriter.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/Gm2Writer.h"
#include "support/RsarWriter.h"
#include "support/game2/ShopDataWriter.h"
#include "support/ravav/CharacterListWriter.h"

namespace program_motel_menus {
namespace {

GameHookTable g_menusGame;
std::string g_menusReport;
constexpr const char* kMenusStage = "STG3001";

void MenusLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_menusReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Each tick once the motel's room exists and the player is ready:
//   menus-call T R O         the opener's task lives, "CallShop" 3's answer, "IsOpenShop" after it (once)
//   menus-closet S C         the closet's state and its category rows
//   menus-again O S          once the closet browses: "IsOpenShop", then "CallShop" 4 and whether the
//                            closet stayed (once)
bool MenusTick()
{
    const bool result = g_menusGame.tick();
    static bool entered = false;
    static bool requested = false;
    static bool called = false;
    static bool again = false;
    YbGameTask* playing = MainTask::current;
    if (!entered && playing != nullptr && playing->mode == YbGameTask::kModePlay) {
        playing->step = 48;
        entered = true;
    }
    if (!requested && StageManager::Instance() != nullptr && MainPortSet.stage != nullptr)
        requested = MainPortSet.stage->RequestStageByName(kMenusStage, kStageNoSetUp, 0, 0);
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

std::string MenusText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes MenusSmallModel(const char* node)
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "PIX0000";
    Gm2Writer::Node root;
    root.name = node;
    model.roots = {root};
    return model.Build(false);
}

// The motel's stage: its model and the item records.
std::string MenusStageList()
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "M";
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    model.roots = {ground};
    RslWriter modelTable;
    modelTable.stringTable = false;
    modelTable.Item(std::string(kMenusStage) + ".GM2", model.Build(true));

    // The clothing records: the closet lists the ones the player owns.
    Bytes items(2080 + 109 * 32, 0);
    for (int32_t i = 0; i < 109 + 65; ++i)
        ShopDataWriter::PutRecord(items, uint32_t(i) * 32, {"", 0, 0, -1});
    RslWriter shop;
    for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT"}) {
        RslWriter inner;
        inner.Item("ITEM_DATA", items);
        shop.Item(code, RslWriter().Item("DATA", inner.Build(true)).Build(true));
    }

    RslWriter list;
    list.Table("MODEL", modelTable);
    list.Table("SHOP_DATA", shop);
    return MenusText(LzWriter::Compress(list.Build(true), 0xFE));
}

void WriteMenusData(TempFolder& folder)
{
    GdPackWriter pack;
    CameraTableWriter::AddEverySituationTables(pack);
    DxWriter global;
    global.root.children = {DxWriter::File("gd_pack.pc", pack.Build())};
    VfsWriter data;
    data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
    AddBaseSoundTables(data);
    AddResidentSoundArchive(data);
    // The first character with its default equipment, each part a small model.
    data.AddFile("CHR/KEL001.rsl", MenusText(CharacterList({"KEL_IDLE.ga2"})));
    Gm2Writer blade;
    Gm2Writer::Node tip;
    tip.name = "LASERT";
    Gm2Writer::Node base;
    base.name = "LASERB";
    blade.roots = {tip, base};
    data.AddFile("CHR/OBJ1100.GM2", MenusText(blade.Build(false)));
    data.AddFile("CHR/KEL0011.rsl", MenusText(SetMotionListBytes({"KELA10000.ga2", "KELA10001.ga2"})));
    for (const char* part : {"G", "J", "S", "P", "B", "T", "H"}) {
        data.AddFile(std::string("CHR/KEL") + part + "0000.BIN", MenusText(Bytes(64, 0)));
        data.AddFile(std::string("CHR/KEL") + part + "00.GM2", MenusText(MenusSmallModel("PART")));
    }
    data.AddFile(std::string("STG/") + kMenusStage + "/" + kMenusStage + ".BIN", MenusStageList());
    folder.Write("game/data.vfs", data.Build());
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
