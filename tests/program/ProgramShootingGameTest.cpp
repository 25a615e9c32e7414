// The shooting mini-game in the running program: the start-up installs the game's task class, the motel
// room's video menu makes it when the game is chosen, the task reads "BJ/BJ.RSL" from the data archive onto
// the title with the save header's ranking, and leaving from the title writes the ranking back into the
// save header, ends the task and hands the room back to the menu.
#include <cstring>
#include <string>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/jobmission/berry/ZidirorUdave.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/WmMenuManagerMotelVideo.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/BerryListWriter.h"
#include "support/game2/ShopDataWriter.h"

namespace program_shooting {
namespace {

GameHookTable g_shootingGame;
std::string g_shootingReport;
constexpr const char* kShootingStage = "STG3001";
constexpr int32_t kVideoMenuKind = 5; // room menu 2 through the opener
constexpr uint32_t kGameEntryCode = 11443;
constexpr int32_t kLeftScore = 4242;

TaskCreate g_realCreate = nullptr;
TaskHandle g_made;

void ShootingLine(const std::string& line)
{
    program_stage::ReportLine(g_shootingReport, line);
}

// The registry's entry as installed, noting the task it makes.
Task* NotingCreate()
{
    Task* task = g_realCreate();
    g_made = TaskHandle(task);
    ShootingLine("shoot-made " + std::to_string(task != nullptr ? task->classIndex : -1));
    return task;
}

// Each tick once the motel room exists and the player is ready:
//   shoot-install K            the registry's create entry is the game's (once)
//   shoot-made C               the task class the video menu made
//   shoot-title S H            once the game's title takes input: its sub-state and high score
//   shoot-back W               once the task has ended: the save header's first score
//   shoot-menu S               then, once the video menu has left its waiting state: that state
bool ShootingTick()
{
    const bool result = g_shootingGame.tick();
    static program_stage::VisitSteps steps;
    static bool opened = false, chosen = false, left = false, back = false, returned = false;
    steps.Advance(kShootingStage, true);
    auto* room = dynamic_cast<MotelRoomGimmick*>(CurrentStageGimmick);
    if (room == nullptr || MainPortSet.player == nullptr || !MainPortSet.player->IsReady() || returned)
        return result;
    if (!opened) {
        opened = true;
        g_realCreate = TaskRegistry[ZidirorUdave::kClassIndex].create;
        ShootingLine("shoot-install " + std::to_string(g_realCreate == &ZidirorUdave::Create));
        if (g_realCreate != nullptr)
            TaskRegistry[ZidirorUdave::kClassIndex].create = NotingCreate;
        program_script::CallCommand("CallShop", {kVideoMenuKind});
    }
    auto* tv = dynamic_cast<WmMenuManagerMotelVideo*>(room->Menu());
    if (tv == nullptr)
        return result;
    if (back) {
        if (tv->timer.state != WmMenuManagerMotelVideo::kGamePlaying) {
            returned = true;
            ShootingLine("shoot-menu " + std::to_string(tv->timer.state));
        }
        return result;
    }
    if (!chosen && tv->timer.state == WmMenuManagerMotelVideo::kBrowsing) {
        for (int32_t i = 0; i < tv->itemRowCount[0]; ++i) {
            if (tv->itemRows[0][i].code == kGameEntryCode) {
                chosen = true;
                tv->OnDecide(0, i);
            }
        }
    }
    auto* game = g_made.IsValid() ? static_cast<ZidirorUdave*>(g_made.task) : nullptr;
    if (!left && game != nullptr && game->game != nullptr && game->game->mode == BerryGame::kTitle &&
        game->game->subState == 4) {
        left = true;
        ShootingLine("shoot-title " + std::to_string(game->game->subState) + " " +
                     std::to_string(game->game->highScore));
        game->game->ranking.Insert(0, 2, kLeftScore, "PRG");
        game->game->subState = 12;
    }
    if (left && !g_made.IsValid() && MainTask::current != nullptr && MainTask::current->saveHeader != nullptr) {
        back = true;
        int32_t first = 0;
        std::memcpy(&first, MainTask::current->saveHeader + RankingTable::kHeaderOffset + 4, 4);
        ShootingLine("shoot-back " + std::to_string(first));
    }
    return result;
}

// The motel's stage with the item records the video menu lists (the game's entry among them).
std::string ShootingStageList()
{
    constexpr uint32_t kItemBytes = 22000;
    Bytes items(kItemBytes, 0);
    for (uint32_t at = 0; at + 32 <= kItemBytes; at += 32)
        ShopDataWriter::PutRecord(items, at, {"", 0, 0, -1});
    ShopDataWriter::PutRecord(items, 179 * 32, {"GAME", kGameEntryCode, 0, 99});
    RslWriter list;
    list.Table("SHOP_DATA", ShopDataWriter::MenuShopTable(items));
    return program_stage::StageList(kShootingStage, list);
}

void WriteShootingData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    data.AddFile("BJ/BJ.RSL", program_stage::Text(BerryListWriter().Build()));
    program_stage::WriteVisit(folder, data, kShootingStage, ShootingStageList());
}

using ProgramShootingGame = ProgramRun;

TEST_F(ProgramShootingGame, TheVideoMenuMakesTheGameWhichLoadsItsListAndWritesTheRankingBackWhenLeft)
{
    WriteShootingData(folder);
    g_shootingReport = folder.Path("report.txt");
    g_shootingGame = GameMainHooks();
    GameHookTable hooks = g_shootingGame;
    hooks.tick = ShootingTick;
    ASSERT_EQ(Wait(StartWithHooks(500, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "shoot-install"), "1") << report;
    EXPECT_EQ(ReportOne(report, "shoot-made"), std::to_string(ZidirorUdave::kClassIndex)) << report;
    EXPECT_EQ(ReportOne(report, "shoot-title"), "4 5100") << "the fresh header's ranking\n" << report;
    EXPECT_EQ(ReportOne(report, "shoot-back"), std::to_string(kLeftScore)) << report;
    const std::string menu = ReportOne(report, "shoot-menu");
    EXPECT_TRUE(menu == std::to_string(WmMenuManagerMotelVideo::kGameBack) ||
                menu == std::to_string(WmMenuManagerMotelVideo::kReward) ||
                menu == std::to_string(WmMenuManagerMotelVideo::kReturned))
        << "the room is handed back\n" << report;
}

} // namespace
} // namespace program_shooting
