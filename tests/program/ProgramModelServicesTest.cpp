// The model services the start-up sets up once the global archive is in: the collider list of five that
// bone chains test against, the break-part table of the data pack that breaking props read, and the model
// switches, all held for the rest of the run.
#include <fstream>

#include "ProgramRun.h"
#include "game2/model/ColliderList.h"
#include "game2/model/ModelServices.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/main/GameMain.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/VfsWriter.h"

namespace {

constexpr int kBreakRecords = 3;

std::string g_servicesReport;
GameHookTable g_servicesGame;
int g_ticksWithPack = 0;

// Each tick once the data pack exists: what the break-part reference holds, the collider list and the
// switches.
bool ServicesTick()
{
    const bool on = g_servicesGame.tick();
    if (GdPackInstance == nullptr)
        return on;
    ++g_ticksWithPack;
    const GameDataRef& table = BreakPartDataRef();
    std::ofstream out(g_servicesReport, std::ios::trunc);
    out << "ticks " << g_ticksWithPack << "\n";
    out << "break-part " << (table.table == GdPackInstance ? "pack" : "none") << " " << table.GetRecordCount()
        << " " << (table.slot != nullptr ? table.slot->references : 0) << "\n";
    out << "colliders " << ColliderList::Capacity() << "\n";
    out << "switches " << int(ModelSwitches::set) << " " << int(ModelSwitches::switches[0])
        << int(ModelSwitches::switches[1]) << int(ModelSwitches::switches[2]) << "\n";
    return on;
}

class ProgramModelServices : public ProgramRun {
protected:
    void WriteGameData()
    {
        GdPackWriter pack;
        pack.Add("breakPartData_quietElm.gd", Bytes(72 * kBreakRecords, 0));
        VfsWriter data;
        AddGameStartDataWithPack(data, pack);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramModelServices, TheStartUpHoldsTheBreakPartTableTheCollidersOfFiveAndTheSwitches)
{
    WriteGameData();
    g_servicesReport = folder.Path("report.txt");
    g_servicesGame = GameMainHooks();
    GameHookTable hooks = g_servicesGame;
    hooks.tick = ServicesTick;
    ASSERT_EQ(Wait(StartWithHooks(12, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    ASSERT_FALSE(ReportValues(report, "ticks").empty()) << "the data pack never came: " << report;
    EXPECT_EQ(ReportOne(report, "break-part"), "pack " + std::to_string(kBreakRecords) + " 1")
        << "one reference to the pack's break-part table, its records counted";
    EXPECT_EQ(ReportOne(report, "colliders"), "5");
    EXPECT_EQ(ReportOne(report, "switches"), "1 111");
}

} // namespace
