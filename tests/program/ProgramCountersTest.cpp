// The weapon lab and the gym in the running program: the start-up installs the counters' views of play,
// registers both rooms with the stage's gimmick factory and makes the menu opener's task; loading a
// counter's stage makes its room, the script's "CallShop" (1 the lab, 2 the gym) starts the keeper's
// scene, whose greeting comes from the stage's talk messages, and once it has played the room makes its
// menu from the stage's item records, which slides open.
#include <string>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/menu/CounterWorld.h"
#include "game2/menu/GymGimmick.h"
#include "game2/menu/GymTrainerTalkPoint.h"
#include "game2/menu/MotelScreenWorld.h"
#include "game2/menu/TalkRoomGimmick.h"
#include "game2/menu/WmMenuManagerGym.h"
#include "game2/menu/WmMenuManagerLab.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/messages/Talk.h"
#include "game2/ui/screens/MenuTask.h"
#include "support/game2/MessageResourceWriter.h"
#include "support/game2/ShopDataWriter.h"

namespace program_counters {
namespace {

GameHookTable g_countersGame;
std::string g_countersReport;
const char* g_countersStage = "";
int32_t g_countersKind = 0;

void CountersLine(const std::string& line)
{
    program_stage::ReportLine(g_countersReport, line);
}

// The room's visit as the test reads it: the keeper's talk point, the open menu, whether a visit runs.
struct CountersVisit {
    int32_t talkState = -1;
    WmMenuManager* menu = nullptr;
    bool found = false;
};

CountersVisit CountersRoom()
{
    CountersVisit visit;
    if (auto* lab = dynamic_cast<TalkRoomGimmick*>(CurrentStageGimmick)) {
        visit = {lab->counter.talkPoint.State(), lab->Menu(), true};
    } else if (auto* gym = dynamic_cast<GymGimmick*>(CurrentStageGimmick)) {
        visit = {gym->gym.trainer->NpcTalkPoint::State(), gym->Menu(), true};
    }
    return visit;
}

// Each tick once the room exists:
//   counters-room W S T      the counters' and television's views installed, the opener's task (1 1 1)
//   counters-call R O        "CallShop"'s answer and "IsOpenShop" after it (once)
//   counters-visit S M       the keeper's talk point state, whether the menu exists
//   counters-menu K N T      the menu's kind, its rows and its state
//   counters-rows TEXT...    the rows' names (once)
bool CountersTick()
{
    const bool result = g_countersGame.tick();
    static program_stage::VisitSteps steps;
    static bool called = false;
    static bool rowsShown = false;
    steps.Advance(g_countersStage, false);
    const CountersVisit visit = CountersRoom();
    if (!visit.found)
        return result;
    if (!called) {
        called = true;
        CountersLine("counters-room " + std::to_string(&GetCounterWorld() == &CounterWorldOfPlay()) + " " +
                     std::to_string(&GetMotelScreenWorld() == &MotelScreenWorldOfPlay()) + " " +
                     std::to_string(MenuTask::Instance() != nullptr));
        const int32_t answer = program_script::CallCommand("CallShop", {g_countersKind});
        CountersLine("counters-call " + std::to_string(answer) + " " +
                     std::to_string(program_script::CallCommand("IsOpenShop", {})));
    }
    // The player reads the keeper's lines to their end.
    if (Talk::Instance() != nullptr)
        RequestTalkEnd();
    CountersLine("counters-visit " + std::to_string(visit.talkState) + " " + std::to_string(visit.menu != nullptr));
    if (WmMenuManager* menu = visit.menu) {
        CountersLine("counters-menu " + std::to_string(menu->kind) + " " + std::to_string(menu->itemRowCount[0]) + " " +
                     std::to_string(menu->timer.state));
        if (!rowsShown) {
            rowsShown = true;
            std::string names = "counters-rows";
            for (int32_t i = 0; i < menu->itemRowCount[0]; ++i)
                names += std::string(" ") + menu->itemRows[0][i].text;
            CountersLine(names);
        }
    }
    return result;
}

// A counter's stage: its model, the keeper's conversations and the item records (the blades, or the gym's
// trainings at level 0).
std::string CountersStageList(const char* stage, const std::vector<const char*>& labels)
{

    MessageText lines;
    for (const char* label : labels)
        lines.groups.push_back({label, {{0, 0, {u"HELLO"}, {}}}});
    RslWriter talkList = MessageText::Nested();
    for (const char* code : {"JP", "US", "GR", "FR", "SP", "IT", "CS", "CT"})
        talkList.Table(std::string("MESSAGE_") + code, lines.Item());
    RslWriter sys = MessageText::Nested();
    sys.Table("TALK", talkList);

    Bytes items(WmMenuManagerGym::kRecordOffset + 14 * 32, 0);
    ShopDataWriter::PutRecord(items, 0, {"BEAM BLADE", 0, 1000, 99});
    ShopDataWriter::PutRecord(items, 32, {"LONG BLADE", 2, 5000, 99});
    for (int32_t i = 0; i < 14; ++i)
        ShopDataWriter::PutRecord(items, WmMenuManagerGym::kRecordOffset + 32 * i,
                                  {i % 2 == 0 ? "STAMINA" : "MUSCLE", 24176u + uint32_t(i), 100, 99});

    RslWriter list;
    list.Table("SYS_MESSAGE", sys);
    list.Table("SHOP_DATA", ShopDataWriter::MenuShopTable(items));
    return program_stage::StageList(stage, list);
}

void WriteCountersData(TempFolder& folder, const char* stage, const std::vector<const char*>& labels)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::WriteVisit(folder, data, stage, CountersStageList(stage, labels));
}

class ProgramCounters : public ProgramRun {
protected:
    std::string Run(const char* stage, int32_t kind, const std::vector<const char*>& labels)
    {
        WriteCountersData(folder, stage, labels);
        g_countersReport = folder.Path("report.txt");
        g_countersStage = stage;
        g_countersKind = kind;
        g_countersGame = GameMainHooks();
        GameHookTable hooks = g_countersGame;
        hooks.tick = CountersTick;
        EXPECT_EQ(Wait(StartWithHooks(600, hooks)), 0);
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramCounters, TheLabsStageMakesItsRoomWhoseScriptedVisitGreetsAndOpensTheBladeMenu)
{
    const std::string report = Run("STG3003", 1, {"ENTER_04", "FIRST_ENTER_01", "ENTER_01", "ENTER_03", "ENTER_05"});
    EXPECT_EQ(ReportOne(report, "counters-room"), "1 1 1") << report;
    EXPECT_EQ(ReportOne(report, "counters-call"), "0 1") << "the visit runs once called\n" << report;
    const std::vector<std::string> menu = ReportValues(report, "counters-menu");
    ASSERT_FALSE(menu.empty()) << "the greeting ends and the lab's menu is made\n" << report;
    EXPECT_EQ(menu.back(), "7 2 3") << "two blades, browsing\n" << report;
    EXPECT_EQ(ReportOne(report, "counters-rows"), "BEAM BLADE LONG BLADE") << report;
    EXPECT_EQ(ReportValues(report, "counters-visit").back(), "8 1") << report;
}

TEST_F(ProgramCounters, TheGymsStageMakesItsRoomWhoseScriptedVisitGreetsAndOpensTheTrainingMenu)
{
    const std::string report = Run("STG3004", 2, {"ENTER_FIRST", "ENTER", "ENTER_01", "EXIT"});
    EXPECT_EQ(ReportOne(report, "counters-room"), "1 1 1") << report;
    EXPECT_EQ(ReportOne(report, "counters-call"), "0 1") << report;
    const std::vector<std::string> menu = ReportValues(report, "counters-menu");
    ASSERT_FALSE(menu.empty()) << "the greeting ends and the gym's menu is made\n" << report;
    EXPECT_EQ(menu.back(), "8 2 3") << "both level-0 trainings, browsing\n" << report;
    EXPECT_EQ(ReportOne(report, "counters-rows"), "STAMINA MUSCLE") << report;
}

} // namespace
} // namespace program_counters
