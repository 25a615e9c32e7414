// The close-range twin in the running program: once the start-up is done, the actor class maker the program
// installs makes the close-range twin for actor type 21 and the beam twin for type 20, and the close-range
// twin's own fight runs in the program's ticks: it idles for its idle time, then its deciding step sends it
// on to one of its own states. (The start data holds no resource lists for the twins, so the beam twin's
// load finds no listed twin to link: the close one fights alone here.)
#include <cstdio>
#include <set>
#include <string>

#include "ProgramRun.h"
#include "game2/boss/DSLBoss.h"
#include "game2/boss/DSRBoss.h"
#include "game2/system/actors/ActorClassMaker.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_close_twin {
namespace {

GameHookTable g_closeGame;
std::string g_closeReport;
DSLBoss* g_beam = nullptr;
DSRBoss* g_close = nullptr;
int g_closeTick = -1;

template <class B>
B* MakeCloseTwinKind(int32_t kind)
{
    if (ActorPortSet.maker == nullptr)
        return nullptr;
    ActorOrder order;
    order.actorClass = ActorClass::kEnemyOfKind;
    order.kind = kind;
    return dynamic_cast<B*>(ActorPortSet.maker->Make(order));
}

const char* CloseStateName(EnemyBase& boss, int32_t index)
{
    BossState* state = index >= 0 && index < StateMachine::kStateCount ? boss.machine.states[index] : nullptr;
    return state != nullptr && state->GetName() != nullptr ? state->GetName() : "-";
}

// Once the start-up is done: "made" with whether each twin was built and the close twin's bank entries; each tick after: "close" with its current state's name (both twins think).
bool CloseTick()
{
    const bool result = g_closeGame.tick();
    FILE* report = std::fopen(g_closeReport.c_str(), "a");
    if (report == nullptr)
        return result;
    if (g_closeTick < 0 && GameSystem.startUpState == 900) {
        g_closeTick = 0;
        g_close = MakeCloseTwinKind<DSRBoss>(DSRBoss::kKind);
        g_beam = MakeCloseTwinKind<DSLBoss>(DSLBoss::kKind);
        if (g_close != nullptr)
            g_close->LoadResources();
        if (g_beam != nullptr)
            g_beam->LoadResources();
        std::fprintf(report, "made %d %d", int(g_close != nullptr), int(g_beam != nullptr));
        if (g_close != nullptr)
            for (const int32_t index : {1, 2, 7, 11, 13, 17, 19})
                std::fprintf(report, " %s", CloseStateName(*g_close, index));
        std::fprintf(report, "\n");
    } else if (g_closeTick >= 0 && g_close != nullptr && g_beam != nullptr) {
        ++g_closeTick;
        g_beam->Think();
        g_close->Think();
        std::fprintf(report, "close %s\n", CloseStateName(*g_close, g_close->machine.currentIndex));
    }
    std::fclose(report);
    return result;
}

using ProgramCloseTwin = ProgramRun;

TEST_F(ProgramCloseTwin, TheInstalledMakerBuildsBothTwinsAndTheCloseTwinsFightDecidesAfterItsIdle)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_closeReport = folder.Path("report.txt");
    g_closeGame = GameMainHooks();
    GameHookTable hooks = g_closeGame;
    hooks.tick = CloseTick;
    ASSERT_EQ(Wait(StartWithHooks(260, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1 1 CmIdle CmPursuit DSRGuard DSRCombo DSRSpark DSRRestore DSLAirMove")
        << report;
    const std::vector<std::string> ticks = ReportValues(report, "close");
    ASSERT_GE(ticks.size(), size_t(2)) << report;
    // It idles for its idle time (12000 units, however many ticks the program's frame step makes of it),
    // then decides.
    EXPECT_EQ(ticks.front(), "CmIdle") << report;
    const std::set<std::string> own = {"CmPursuit", "CmMeasureDist", "CmSideMove", "DSRCombo",  "DSRSpark",
                                       "DSRBeam",   "DSRFlightAtk",  "DSRGuard",   "DSLAirMove", "DSRAvoid"};
    std::string decided;
    for (const std::string& tick : ticks)
        if (tick != "CmIdle" && decided.empty())
            decided = tick;
    EXPECT_TRUE(own.count(decided) != 0) << "its deciding step took it to '" << decided << "'\n" << report;
}

} // namespace
} // namespace program_close_twin
