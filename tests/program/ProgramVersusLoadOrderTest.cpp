// The side-view duel through the program's start-up with the giant loaded before the fighter: the fighter's
// load links the two both ways, so the giant measures the fighter and the fighter's frames run; a special
// of the giant opened while the fighter's own scene is still the current mini-demo waits for that scene to
// go and then starts, leaving the fighter's own scene phase alone meanwhile.
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/SDPBoss.h"
#include "game2/boss/VersusFighter.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/GameStartData.h"

namespace program_versus_load_order {
namespace {

GameHookTable g_orderGame;
std::string g_orderReport;
bool g_orderDone = false;

// One frame of the giant as the actor manager runs it, its reference point kept above it.
void OrderGiantFrame(SDPBoss& giant)
{
    giant.navelPosition = {giant.position.x, giant.position.y + 10.0f, giant.position.z};
    giant.Think();
    giant.UpdateTimers();
    giant.Move();
    giant.UpdateCollisionAndTransform();
    TaskManager::UpdatePass();
}

// One frame of the fighter with one button held (or none).
void OrderFighterFrame(VersusFighter& fighter, int32_t held)
{
    GcPadState& pad = GcPad::State();
    for (GcPadButton& button : pad.buttons)
        button = GcPadButton{};
    if (held >= 0)
        pad.buttons[held].hold = 1;
    fighter.navelPosition = {fighter.position.x, fighter.position.y + 10.0f, fighter.position.z};
    fighter.Think();
    for (GcPadButton& button : pad.buttons)
        button = GcPadButton{};
    TaskManager::UpdatePass();
}

// "linked" with the two links after the giant and then the fighter loaded; "measure" with whether the
// fighter's frame ran and the distance the giant measured; "own" with the fighter's scene and phase;
// "wait" with the giant's pending special, the fighter's phase and the current scene while the fighter's
// scene holds the place; "giant" with the scene and the fighter's phase once that scene is gone.
void ReportOrder(FILE* report)
{
    // The fighter is made only after the giant's load: the giant finds no fighter then.
    std::unique_ptr<ManagedActor> madeGiant = program_actors::MakeThroughProgram(SDPBoss::kKind);
    auto* giant = dynamic_cast<SDPBoss*>(madeGiant.get());
    if (giant == nullptr) {
        std::fprintf(report, "linked no-giant\n");
        return;
    }
    giant->position = giant->lastPos = {0.0f, 0.0f, 400.0f};
    giant->LoadResources();
    const int32_t alone = int(giant->Fighter() != nullptr);
    std::unique_ptr<ManagedActor> madeFighter = program_actors::MakeThroughProgram(VersusFighter::kKind);
    auto* fighter = dynamic_cast<VersusFighter*>(madeFighter.get());
    if (fighter == nullptr) {
        std::fprintf(report, "linked no-fighter\n");
        return;
    }
    fighter->maxLife = fighter->life = 200.0f;
    fighter->position = fighter->prevPos = {1200.0f, 0.0f, 400.0f};
    fighter->LoadResources();
    std::fprintf(report, "linked %d %d %d\n", alone, int(giant->Fighter() == fighter),
                 int(fighter->Opponent() == giant));

    giant->ChangeState(kEnemyRoleHold);
    OrderGiantFrame(*giant);
    fighter->navelPosition = {fighter->position.x, 10.0f, fighter->position.z};
    const bool ran = fighter->Think();
    OrderGiantFrame(*giant);
    std::fprintf(report, "measure %d %.0f\n", int(ran), double(giant->distToPlayer));

    fighter->AddGauge(1.0f);
    OrderFighterFrame(*fighter, VersusFighter::kButtonSpecial);
    const MiniDemo* own = MiniDemo::Current();
    std::fprintf(report, "own %d %d\n", own != nullptr ? own->soundBase : -1, fighter->specialPhase);

    giant->specialGauge = 1.0f;
    giant->StartAttack();
    OrderGiantFrame(*giant);
    const MiniDemo* held = MiniDemo::Current();
    std::fprintf(report, "wait %d %d %d\n", int(giant->specialPending), fighter->specialPhase,
                 held != nullptr ? held->soundBase : -1);

    // The fighter's scene has no parts in this data: it is ended as a stage going away ends it.
    MiniDemo::Discard();
    OrderFighterFrame(*fighter, -1);
    OrderGiantFrame(*giant);
    const MiniDemo* next = MiniDemo::Current();
    std::fprintf(report, "giant %d %d\n", next != nullptr ? next->soundBase : -1, fighter->specialPhase);
    MiniDemo::Discard();

    giant->ChangeState(kEnemyRoleHold);
    giant->finished = 1;
    for (int i = 0; i < 3 && !giant->Unload(); ++i) {
    }
    fighter->finished = 1;
    for (int i = 0; i < 3 && !fighter->Unload(); ++i) {
    }
    TaskManager::UpdatePass();
}

bool OrderTick()
{
    const bool result = g_orderGame.tick();
    const YbGameTask* main = MainTask::current;
    if (g_orderDone || GameSystem.startUpState != 900 || main == nullptr || main->progress == nullptr)
        return result;
    g_orderDone = true;
    FILE* report = std::fopen(g_orderReport.c_str(), "a");
    if (report == nullptr)
        return result;
    ReportOrder(report);
    std::fclose(report);
    return result;
}

using ProgramVersusLoadOrder = ProgramRun;

TEST_F(ProgramVersusLoadOrder, AGiantLoadedFirstIsLinkedByTheFighterAndItsSpecialWaitsForTheFightersScene)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    folder.Write("game/data.vfs", data.Build());
    g_orderReport = folder.Path("report.txt");
    g_orderGame = GameMainHooks();
    GameHookTable hooks = g_orderGame;
    hooks.tick = OrderTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportValues(report, "linked"), (std::vector<std::string>{"0 1 1"})) << report;
    EXPECT_EQ(ReportValues(report, "measure"), (std::vector<std::string>{"1 1200"})) << report;
    EXPECT_EQ(ReportValues(report, "own"), (std::vector<std::string>{"371 0"})) << report;
    EXPECT_EQ(ReportValues(report, "wait"), (std::vector<std::string>{"1 0 371"})) << report;
    EXPECT_EQ(ReportValues(report, "giant"), (std::vector<std::string>{"373 2"})) << report;
}

} // namespace
} // namespace program_versus_load_order
