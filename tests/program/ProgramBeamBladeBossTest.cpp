// The beam-blade boss on foot through the program's start-up: once the start-up is done, the class maker the
// program installs builds the boss for its actor kind; loaded, it registers its bank and enters its first
// state under its global state, keeps its bolt effect in the program's task system, and its beam attack
// charges the blade with a charge effect that lives in the program's task passes until the state ends.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/JPYBoss.h"
#include "game2/chrfx/BKTame.h"
#include "game2/effect/MetalElect.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_beam_blade_boss {
namespace {

GameHookTable g_bladeGame;
std::string g_bladeReport;
bool g_bladeDone = false;

// Once the start-up is done: "made" with whether the maker built this class for kind 24; "loaded" with the global and current state names and whether the bolts live; "charged"
// with the state and motion after a few frames of the beam attack and whether its charge lives; "left"
// with whether the charge lives once the boss is sent back to idle.
bool BladeTick()
{
    const bool result = g_bladeGame.tick();
    if (g_bladeDone || GameSystem.startUpState != 900)
        return result;
    g_bladeDone = true;
    FILE* report = std::fopen(g_bladeReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(JPYBoss::kKind);
    auto* boss = dynamic_cast<JPYBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        BossState* global = boss->machine.states[boss->machine.globalIndex];
        std::fprintf(report, "loaded %s %s %d\n", global != nullptr ? global->GetName() : "-",
                     boss->machine.GetCurrentStateName(), int(boss->boltEffect.Live() != nullptr));
        boss->ChangeState(JPYBoss::kBeam);
        for (int i = 0; i < 5; ++i) {
            boss->Think();
            TaskManager::UpdatePass();
            TaskManager::Flush();
        }
        std::fprintf(report, "charged %s %d\n", boss->machine.GetCurrentStateName(),
                     int(boss->chargeEffect.Live() != nullptr));
        boss->ChangeState(kEnemyRoleHold);
        TaskManager::Flush();
        std::fprintf(report, "left %d\n", int(boss->chargeEffect.Live() != nullptr));
        boss->finished = 1;
        boss->Unload();
    }
    std::fclose(report);
    return result;
}

using ProgramBeamBladeBoss = ProgramRun;

TEST_F(ProgramBeamBladeBoss, TheInstalledMakerBuildsTheBossWhoseBeamChargesInTheProgramsTaskPasses)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_bladeReport = folder.Path("report.txt");
    g_bladeGame = GameMainHooks();
    GameHookTable hooks = g_bladeGame;
    hooks.tick = BladeTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;

    std::string global, current, bolts;
    std::istringstream(ReportOne(report, "loaded")) >> global >> current >> bolts;
    EXPECT_EQ(global, "JPYGlobalState") << report;
    // Its idle passes straight on to measuring the distance.
    EXPECT_EQ(current, "LsBossMeasureDistState") << report;
    EXPECT_EQ(bolts, "1") << report;
    EXPECT_EQ(ReportOne(report, "charged"), "JPYAtkState_BeamDragon 1") << report;
    EXPECT_EQ(ReportOne(report, "left"), "0") << "the beam's end kills its charge\n" << report;
}

} // namespace
} // namespace program_beam_blade_boss
