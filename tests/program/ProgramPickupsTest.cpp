// Battle items and the developer test task through the program's start-up: once the start-up is done a
// defeated character's item dropped through the installed drops is a real battle item lying where it fell,
// and the registry's create function of the developer test task makes the task, which starts the staff roll
// and, run by the program's task passes, takes the roll down once the roll reports its end.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/effect/BattleItem.h"
#include "game2/effect/BrennTest.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/GameStartData.h"
#include "support/game2/FakeFrontScreen.h"

namespace program_pickups {
namespace {

GameHookTable g_pickGame;
std::string g_pickReport;
int g_pickTick = -1;
TaskHandle g_pickTest;
TaskHandle g_pickRoll;
constexpr int kRollEndsAt = 10;

// Once the start-up is done, the drop and the test task; then each tick "pick" with the tick, the first
// battle item's kind and height (-1 without one), whether the test task and the staff roll live, and the
// test task's class.
bool PickTick()
{
    const bool result = g_pickGame.tick();
    if (g_pickTick < 0 && GameSystem.startUpState == 900) {
        g_pickTick = 0;
        GetBattleItemDrops().DropBattleItem(BattleItem::kBattery, {3.0f, 20.0f, -4.0f});
        // The staff roll's own screen needs its credits file: a screen of the test stands in for it.
        SetFrontScreenCreator(FrontScreen::StaffRoll, MakeFakeFrontScreen);
        if (TaskCreate create = TaskRegistry[BrennTest::kClassIndex].create) {
            g_pickTest = TaskHandle(create());
            g_pickRoll = TaskHandle(FakeFrontScreen::last);
        }
        return result;
    }
    if (g_pickTick < 0)
        return result;
    ++g_pickTick;
    if (g_pickTick == kRollEndsAt && g_pickRoll.IsValid())
        static_cast<FakeFrontScreen*>(g_pickRoll.task)->result = BrennTest::kStaffRollFinished;
    const BattleItem* item = BattleItem::First();
    if (FILE* report = std::fopen(g_pickReport.c_str(), "a")) {
        std::fprintf(report, "pick %d %d %.2f %d %d %d\n", g_pickTick, item != nullptr ? item->kind : -1,
                     item != nullptr ? item->position.y : -1.0f, int(g_pickTest.IsValid()),
                     int(g_pickRoll.IsValid()), g_pickTest.IsValid() ? g_pickTest.task->classIndex : -1);
        std::fclose(report);
    }
    return result;
}

class ProgramPickups : public ProgramRun {};

TEST_F(ProgramPickups, ADroppedItemLiesWhereItFellAndTheTestTaskTakesTheStaffRollDownAtItsEnd)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_pickReport = folder.Path("report.txt");
    g_pickGame = GameMainHooks();
    GameHookTable hooks = g_pickGame;
    hooks.tick = PickTick;
    ASSERT_EQ(Wait(StartWithHooks(kRollEndsAt + 30, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> ticks = ReportValues(report, "pick");
    ASSERT_GE(ticks.size(), size_t(kRollEndsAt + 2)) << report;
    int tick = 0, kind = 0, testAlive = 0, rollAlive = 0, testClass = 0;
    float height = 0.0f;
    std::istringstream(ticks.front()) >> tick >> kind >> height >> testAlive >> rollAlive >> testClass;
    EXPECT_EQ(kind, BattleItem::kBattery) << report;
    EXPECT_FLOAT_EQ(height, 20.5f) << "half a unit above where it fell" << report;
    EXPECT_EQ(testAlive, 1) << report;
    EXPECT_EQ(rollAlive, 1) << "the test task started the staff roll" << report;
    EXPECT_EQ(testClass, BrennTest::kClassIndex) << report;
    std::istringstream(ticks[kRollEndsAt - 1]) >> tick >> kind >> height >> testAlive >> rollAlive;
    EXPECT_EQ(rollAlive, 1) << "running until it reports its end" << report;
    std::istringstream(ticks.back()) >> tick >> kind >> height >> testAlive >> rollAlive;
    EXPECT_EQ(rollAlive, 0) << "taken down by the test task" << report;
    EXPECT_EQ(testAlive, 1) << "the test task itself stays" << report;
    EXPECT_EQ(kind, BattleItem::kBattery) << "no player here to take it" << report;
}

} // namespace
} // namespace program_pickups
