// The giant versus boss through the program's start-up: the class maker the program installs builds the
// fighter and the giant for their actor kinds; the giant, loaded after the fighter, links the two; with the
// program's frames it keeps to its lane at z 400, measures the fighter rather than the player, holds its x
// while the two are far apart, and a full gauge opens its special scene from its attack choice.
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/VersusFighter.h"
#include "game2/boss/SDPBoss.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_versus_giant {
namespace {

GameHookTable g_giantGame;
std::string g_giantReport;
bool g_giantDone = false;

// One frame as the actor manager runs it, the reference point kept above the giant.
void GiantFrame(SDPBoss& giant)
{
    giant.navelPosition = {giant.position.x, giant.position.y + 10.0f, giant.position.z};
    giant.Think();
    giant.UpdateTimers();
    giant.Move();
    giant.UpdateCollisionAndTransform();
    TaskManager::UpdatePass();
}

// "made" with whether the maker built each class; "linked" with the
// two links and the giant's first state; "lane" with its z after frames from z 650 and the distance it
// measured to the fighter; "hold" with its x after a push toward lower x while far apart; "special" with
// the pending special, the display's start flag and the fighter's camera zoom speed after a full gauge.
void ReportGiant(FILE* report)
{
    std::unique_ptr<ManagedActor> madeFighter = program_actors::MakeThroughProgram(VersusFighter::kKind);
    auto* fighter = dynamic_cast<VersusFighter*>(madeFighter.get());
    std::unique_ptr<ManagedActor> madeGiant = program_actors::MakeThroughProgram(SDPBoss::kKind);
    auto* giant = dynamic_cast<SDPBoss*>(madeGiant.get());
    std::fprintf(report, "made %d %d\n", int(fighter != nullptr), int(giant != nullptr));
    if (fighter == nullptr || giant == nullptr)
        return;
    fighter->maxLife = fighter->life = 200.0f;
    fighter->position = {900.0f, 0.0f, 400.0f};
    fighter->navelPosition = {900.0f, 10.0f, 400.0f};
    fighter->LoadResources();
    giant->LoadResources();
    std::fprintf(report, "linked %d %d %s\n", int(fighter->opponent == giant), int(giant->opponent == fighter),
                 giant->machine.GetCurrentStateName());

    giant->position = {0.0f, 0.0f, 650.0f};
    giant->lastPos = giant->position;
    for (int i = 0; i < 5; ++i)
        GiantFrame(*giant);
    std::fprintf(report, "lane %.1f %.0f\n", double(giant->position.z), double(giant->distToPlayer));

    fighter->camera.distance = 2400.0f;
    const float x = giant->position.x;
    giant->lastPos = giant->position;
    giant->position.x = x - 100.0f;
    giant->Move();
    std::fprintf(report, "hold %d\n", int(giant->position.x == x));

    // The fighter's own versus display, made by its load, carries the announcement.
    RoboInter* hud = fighter->Display();
    if (hud != nullptr)
        hud->Show(true);
    giant->specialGauge = 1.0f;
    giant->StartAttack();
    std::fprintf(report, "special %d %d %.1f\n", int(giant->specialPending), hud != nullptr ? int(hud->startFlag) : -1,
                 double(fighter->camera.dollySpeed));
    GiantFrame(*giant);
    const MiniDemo* demo = MiniDemo::Current();
    std::fprintf(report, "scene %d %d %.1f\n", demo != nullptr ? demo->soundBase : -1, fighter->specialPhase,
                 double(giant->specialGauge));
    if (MiniDemo* running = MiniDemo::Current())
        running->Stop();

    giant->ChangeState(kEnemyRoleHold);
    giant->finished = 1;
    for (int i = 0; i < 3 && !giant->Unload(); ++i) {
    }
    fighter->finished = 1;
    for (int i = 0; i < 3 && !fighter->Unload(); ++i) {
    }
}

bool GiantTick()
{
    const bool result = g_giantGame.tick();
    const YbGameTask* main = MainTask::current;
    if (g_giantDone || GameSystem.startUpState != 900 || main == nullptr || main->progress == nullptr)
        return result;
    g_giantDone = true;
    FILE* report = std::fopen(g_giantReport.c_str(), "a");
    if (report == nullptr)
        return result;
    ReportGiant(report);
    std::fclose(report);
    return result;
}

using ProgramVersusGiant = ProgramRun;

TEST_F(ProgramVersusGiant, TheInstalledMakerBuildsTheDuelWhoseGiantKeepsItsLaneAndOpensItsSpecial)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    folder.Write("game/data.vfs", data.Build());
    g_giantReport = folder.Path("report.txt");
    g_giantGame = GameMainHooks();
    GameHookTable hooks = g_giantGame;
    hooks.tick = GiantTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportValues(report, "made"), (std::vector<std::string>{"1 1"})) << report;
    EXPECT_EQ(ReportValues(report, "linked"), (std::vector<std::string>{"1 1 Idle"})) << report;
    EXPECT_EQ(ReportValues(report, "lane"), (std::vector<std::string>{"400.0 900"})) << report;
    EXPECT_EQ(ReportValues(report, "hold"), (std::vector<std::string>{"1"})) << report;
    EXPECT_EQ(ReportValues(report, "special"), (std::vector<std::string>{"1 1 2.5"})) << report;
    EXPECT_EQ(ReportValues(report, "scene"), (std::vector<std::string>{"373 2 0.0"})) << report;
}

} // namespace
} // namespace program_versus_giant
