// The twin bosses in the running program: once the start-up is done, the actor class maker the program
// installs (the one the actor manager builds its actors with) makes the close-range twin for actor type 21
// and the beam twin for type 20; loaded, the beam twin's own fight runs in the program's ticks, its first
// decision a flight.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/system/actors/ActorClassMaker.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_twin_bosses {
namespace {

GameHookTable g_twinGame;
std::string g_twinReport;
DSLBoss* g_beamTwin = nullptr;
DSRBoss* g_closeTwin = nullptr;
int g_twinTick = -1;

// The twin the installed class maker builds for kind, or null.
template <class B>
B* MakeTwin(int32_t kind)
{
    if (ActorPortSet.maker == nullptr)
        return nullptr;
    ActorOrder order;
    order.actorClass = ActorClass::kEnemyOfKind;
    order.kind = kind;
    return dynamic_cast<B*>(ActorPortSet.maker->Make(order));
}

const char* TwinStateName(EnemyBase& boss, int32_t index)
{
    BossState* state = index >= 0 && index < StateMachine::kStateCount ? boss.machine.states[index] : nullptr;
    return state != nullptr && state->GetName() != nullptr ? state->GetName() : "-";
}

// Once the start-up is done: "made" with whether each class was built and the beam twin's bank
// entries; each tick after: "twin" with the beam twin's current state name and its first-flight flag.
bool TwinTick()
{
    const bool result = g_twinGame.tick();
    FILE* report = std::fopen(g_twinReport.c_str(), "a");
    if (report == nullptr)
        return result;
    if (g_twinTick < 0 && GameSystem.startUpState == 900) {
        g_twinTick = 0;
        g_closeTwin = MakeTwin<DSRBoss>(DSRBoss::kKind);
        g_beamTwin = MakeTwin<DSLBoss>(DSLBoss::kKind);
        if (g_closeTwin != nullptr)
            g_closeTwin->LoadResources();
        if (g_beamTwin != nullptr)
            g_beamTwin->LoadResources();
        std::fprintf(report, "made %d %d", int(g_closeTwin != nullptr), int(g_beamTwin != nullptr));
        if (g_beamTwin != nullptr)
            for (const int32_t index : {1, 11, 14, 17, 19, 20})
                std::fprintf(report, " %s", TwinStateName(*g_beamTwin, index));
        std::fprintf(report, "\n");
    } else if (g_twinTick >= 0 && g_beamTwin != nullptr) {
        ++g_twinTick;
        g_beamTwin->Think();
        std::fprintf(report, "twin %s %d\n", TwinStateName(*g_beamTwin, g_beamTwin->machine.currentIndex),
                     int(g_beamTwin->firstFlightPending));
    }
    std::fclose(report);
    return result;
}

using ProgramTwinBosses = ProgramRun;

TEST_F(ProgramTwinBosses, TheInstalledMakerBuildsBothTwinsAndTheBeamTwinsFightRunsItsFirstFlight)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_twinReport = folder.Path("report.txt");
    g_twinGame = GameMainHooks();
    GameHookTable hooks = g_twinGame;
    hooks.tick = TwinTick;
    ASSERT_EQ(Wait(StartWithHooks(260, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1 1 CmIdle DSLBeam DSLBuster DSLRestore DSLAirMove DSLAtkPosMove") << report;
    const std::vector<std::string> ticks = ReportValues(report, "twin");
    ASSERT_GE(ticks.size(), size_t(2)) << report;
    // It idles for its idle time (12000, 100 a frame at the normal frame step), then flies: its first
    // decision.
    EXPECT_EQ(ticks.front(), "CmIdle 1") << report;
    EXPECT_EQ(ticks.back(), "DSLAirMove 0") << report;
    std::string last;
    int changes = 0;
    for (const std::string& tick : ticks) {
        changes += !last.empty() && tick != last ? 1 : 0;
        last = tick;
    }
    EXPECT_EQ(changes, 1) << "from the idle straight into the flight\n" << report;
}

} // namespace
} // namespace program_twin_bosses
