// The poison boss in the running program: once the start-up is done, the actor class maker the program
// installs makes the poison boss for actor type 23; loaded, it holds its cloud and its claw trails as tasks
// of the program, and its fight runs in the program's ticks (however large the program's frame step): the
// wind's timer runs down and the boss leaves its first idle by its own choice.
#include <cstdio>
#include <set>
#include <string>

#include "ProgramRun.h"
#include "game2/boss/POPBoss.h"
#include "game2/chrfx/PoisonFog.h"
#include "game2/system/actors/ActorClassMaker.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_poison_boss {
namespace {

GameHookTable g_poisonGame;
std::string g_poisonReport;
POPBoss* g_poisonBoss = nullptr;
int g_poisonTick = -1;

const char* PoisonStateName(EnemyBase& boss, int32_t index)
{
    BossState* state = index >= 0 && index < StateMachine::kStateCount ? boss.machine.states[index] : nullptr;
    return state != nullptr && state->GetName() != nullptr ? state->GetName() : "-";
}

// Once the start-up is done: "made" with whether the boss was built, whether its cloud and trails live, and
// its bank entries; each tick after: "poison" with its state's name and the wind's timer.
bool PoisonTick()
{
    const bool result = g_poisonGame.tick();
    FILE* report = std::fopen(g_poisonReport.c_str(), "a");
    if (report == nullptr)
        return result;
    if (g_poisonTick < 0 && GameSystem.startUpState == 900) {
        g_poisonTick = 0;
        if (ActorPortSet.maker != nullptr) {
            ActorOrder order;
            order.actorClass = ActorClass::kEnemyOfKind;
            order.kind = POPBoss::kKind;
            g_poisonBoss = dynamic_cast<POPBoss*>(ActorPortSet.maker->Make(order));
        }
        if (g_poisonBoss != nullptr)
            g_poisonBoss->LoadResources();
        const bool parts = g_poisonBoss != nullptr && g_poisonBoss->poisonFog.Live() != nullptr &&
                           g_poisonBoss->nailTrails[5].Live() != nullptr;
        std::fprintf(report, "made %d %d", int(g_poisonBoss != nullptr), int(parts));
        if (g_poisonBoss != nullptr)
            for (const int32_t index : {1, 5, 7, 11, 13, 17})
                std::fprintf(report, " %s", PoisonStateName(*g_poisonBoss, index));
        std::fprintf(report, "\n");
    } else if (g_poisonTick >= 0 && g_poisonBoss != nullptr) {
        ++g_poisonTick;
        g_poisonBoss->Think();
        std::fprintf(report, "poison %s %d\n", PoisonStateName(*g_poisonBoss, g_poisonBoss->machine.currentIndex),
                     int(g_poisonBoss->windTimer));
    }
    std::fclose(report);
    return result;
}

using ProgramPoisonBoss = ProgramRun;

TEST_F(ProgramPoisonBoss, TheInstalledMakerBuildsItWithItsCloudAndItsFightRunsInTheTicks)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_poisonReport = folder.Path("report.txt");
    g_poisonGame = GameMainHooks();
    GameHookTable hooks = g_poisonGame;
    hooks.tick = PoisonTick;
    ASSERT_EQ(Wait(StartWithHooks(260, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1 1 CmIdle POPDamage - POPCombo POPFingerPoison POPAirMove") << report;
    const std::vector<std::string> ticks = ReportValues(report, "poison");
    ASSERT_GE(ticks.size(), size_t(2)) << report;
    // The wind's timer starts at 30000 and runs down with the ticks.
    const auto windTimer = [](const std::string& tick) { return std::stoi(tick.substr(tick.find(' ') + 1)); };
    EXPECT_LT(windTimer(ticks[0]), 30000) << report;
    EXPECT_LT(windTimer(ticks[1]), windTimer(ticks[0])) << report;
    std::string decided;
    for (const std::string& tick : ticks)
        if (const std::string state = tick.substr(0, tick.find(' ')); decided.empty() && state != "CmIdle")
            decided = state;
    const std::set<std::string> choices = {"CmPursuit", "CmMeasureDist", "CmSideMove",   "POPCombo",
                                           "POPRoar",   "POPFingerPoison", "POPPoisonEye", "POPAvoid"};
    EXPECT_TRUE(choices.count(decided) != 0) << "it left its idle for '" << decided << "'\n" << report;
}

} // namespace
} // namespace program_poison_boss
