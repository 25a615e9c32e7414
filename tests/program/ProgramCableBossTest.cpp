// The cable-bound beam boss through the program's start-up: once the start-up is done, the class maker the
// program installs builds the boss for its actor kind; loaded, it registers its bank and enters its first
// state under its global state, keeps its cord and charge trails in the program's task system, and runs its
// own states frame by frame (a whole teleport); a blow that takes it below 60 life cuts all four
// cables and their cords at once.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/ASTBoss.h"
#include "game2/chrfx/AstTeleport.h"
#include "game2/chrfx/BKTame.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_cable_boss {
namespace {

GameHookTable g_cableGame;
std::string g_cableReport;
bool g_cableDone = false;

int LiveCords(ASTBoss& boss)
{
    int live = 0;
    for (TaskSlot<BKTame>& trail : boss.m_pCordTrails)
        live += trail.Live() != nullptr ? 1 : 0;
    return live;
}

// Once the start-up is done: "made" with whether the maker built this class for kind 33; "loaded" with the
// global and current state names, the live cord trails and whether the charge trail lives; "ran" with
// whether a teleport's flash was made, the state after the teleport and whether the boss stands at the
// farthest point; "cut" with the cables left and the live cord trails after the blow.
bool CableTick()
{
    const bool result = g_cableGame.tick();
    if (g_cableDone || GameSystem.startUpState != 900)
        return result;
    g_cableDone = true;
    FILE* report = std::fopen(g_cableReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(ASTBoss::kKind);
    auto* boss = dynamic_cast<ASTBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        BossState* global = boss->machine.states[boss->machine.globalIndex];
        std::fprintf(report, "loaded %s %s %d %d\n", global != nullptr ? global->GetName() : "-",
                     boss->machine.GetCurrentStateName(), LiveCords(*boss),
                     int(boss->m_pChargeTrail.Live() != nullptr));
        boss->ChangeState(ASTBoss::kTeleport);
        const bool flashed = boss->astState_TeleportState.fxHere.Live() != nullptr;
        for (int i = 0; i < 400 && boss->machine.currentIndex == ASTBoss::kTeleport; ++i) {
            boss->Think();
            TaskManager::UpdatePass();
        }
        const Vec3 target = ASTBoss::kTeleportPointTable[2];
        std::fprintf(report, "ran %d %s %d\n", int(flashed), boss->machine.GetCurrentStateName(),
                     int(boss->position.x == target.x && boss->position.z == target.z));
        boss->ChangeState(kEnemyRoleHold);
        boss->life = 59.0f;
        boss->Think();
        TaskManager::UpdatePass();
        std::fprintf(report, "cut %d %d\n", boss->m_nCableRest, LiveCords(*boss));
        boss->finished = 1;
        boss->Unload();
    }
    std::fclose(report);
    return result;
}

using ProgramCableBoss = ProgramRun;

TEST_F(ProgramCableBoss, TheInstalledMakerBuildsTheBossWhichLoadsItsPartsRunsItsStatesAndLosesItsCables)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_cableReport = folder.Path("report.txt");
    g_cableGame = GameMainHooks();
    GameHookTable hooks = g_cableGame;
    hooks.tick = CableTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;

    std::string global, current;
    int cords = -1, charge = -1;
    std::istringstream(ReportOne(report, "loaded")) >> global >> current >> cords >> charge;
    EXPECT_EQ(global, "ASTGlobalState") << report;
    // Its idle passes straight on to measuring the distance.
    EXPECT_EQ(current, "ASTMeasureDistState") << report;
    EXPECT_EQ(cords, 26) << report;
    EXPECT_EQ(charge, 1) << report;

    // The teleport flashed, ran its phases with the program's frame steps, moved the boss to the farthest
    // point and went on to its follow-up.
    std::string flashed, after, moved;
    std::istringstream(ReportOne(report, "ran")) >> flashed >> after >> moved;
    EXPECT_EQ(flashed, "1") << report;
    EXPECT_TRUE(after == "ASTAtkState_StoneAtk" || after == "ASTAtkState_SOL_Yellow") << report;
    EXPECT_EQ(moved, "1") << report;
    // Every cord that belongs to a cut goes; cord 0 belongs to none.
    EXPECT_EQ(ReportOne(report, "cut"), "0 1") << report;
}

} // namespace
} // namespace program_cable_boss
