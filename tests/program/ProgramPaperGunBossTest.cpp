// The paper-gun boss and the aim body through the program's start-up: once the start-up is done, the class
// maker the program installs builds the boss for its actor kind; loaded, it idles under its global state
// with an empty gun; its reload fills the gun and hands back to the idle; with the gun empty and its floor
// wait run out its attack choice sends it for the doors. The body dynamics the program installs make the aim
// body for its table type.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/CEWBoss.h"
#include "game2/dynamics/DynAimBody.h"
#include "game2/dynamics/DynamicsFactory.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_paper_gun_boss {
namespace {

GameHookTable g_paperGunGame;
std::string g_paperGunReport;
bool g_paperGunDone = false;

void PaperGunFrame(CEWBoss& boss)
{
    boss.Think();
    boss.UpdateTimers();
    boss.UpdateCollisionAndTransform();
    TaskManager::UpdatePass();
}

// Once the start-up is done: "aim" with the kind the installed dynamics make for table type 6 and whether it
// is a body; "made" with whether the maker built this class for kind 29; "loaded" with the global state's
// name, the current state's name and the paper in the gun; "reload" with the paper after the reload and the
// state it hands over to; "doors" with the state the attack choice enters with the gun empty.
bool PaperGunTick()
{
    const bool result = g_paperGunGame.tick();
    if (g_paperGunDone || GameSystem.startUpState != 900)
        return result;
    g_paperGunDone = true;
    FILE* report = std::fopen(g_paperGunReport.c_str(), "a");
    if (report == nullptr)
        return result;
    DynObject* aim = ProgramBodyDynamics().MakeController(DynAimBody::kKind);
    std::fprintf(report, "aim %d %d\n", aim != nullptr ? int(aim->GetKind()) : -1,
                 int(aim != nullptr && aim->AsBody() != nullptr));
    delete aim;

    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(CEWBoss::kKind);
    auto* boss = dynamic_cast<CEWBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        BossState* global = boss->machine.states[boss->machine.globalIndex];
        std::fprintf(report, "loaded %s %s %d\n", global != nullptr ? global->GetName() : "-",
                     boss->machine.GetCurrentStateName(), boss->PPBulletNum);
        boss->ChangeState(CEWBoss::kReload);
        const int32_t loaded = boss->PPBulletNum;
        for (int i = 0; i < 600 && boss->machine.currentIndex == CEWBoss::kReload; ++i)
            PaperGunFrame(*boss);
        std::fprintf(report, "reload %d %s\n", loaded, boss->machine.GetCurrentStateName());
        boss->PPBulletNum = 0;
        boss->m_GoOtherFloorWaitCnt = -1;
        boss->StartAttack();
        std::fprintf(report, "doors %s\n", boss->machine.GetCurrentStateName());
        boss->ChangeState(kEnemyRoleHold);
        boss->finished = 1;
        for (int i = 0; i < 3 && !boss->Unload(); ++i) {
        }
    }
    std::fclose(report);
    return result;
}

using ProgramPaperGunBoss = ProgramRun;

TEST_F(ProgramPaperGunBoss, TheInstalledMakersBuildTheAimBodyAndTheBossWhichReloadsAndHeadsForTheDoors)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_paperGunReport = folder.Path("report.txt");
    g_paperGunGame = GameMainHooks();
    GameHookTable hooks = g_paperGunGame;
    hooks.tick = PaperGunTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "aim"), "6 1") << report;
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;

    std::string global, current;
    int paper = -1;
    std::istringstream(ReportOne(report, "loaded")) >> global >> current >> paper;
    EXPECT_EQ(global, "CEWGlobalState") << report;
    EXPECT_EQ(current, "CEWIdleState") << report;
    EXPECT_EQ(paper, 0) << "the gun starts empty";

    EXPECT_EQ(ReportOne(report, "reload"), "45 CEWIdleState") << report;
    EXPECT_EQ(ReportOne(report, "doors"), "CEWState_GoOtherFloor") << report;
}

} // namespace
} // namespace program_paper_gun_boss
