// The two-mode boss through the program's start-up: once the start-up is done, the class maker the program
// installs builds the boss for its actor kind; loaded, it stands in boombox mode under its global state; a
// volley run frame by frame with the program's frame steps ends in the run-away and leaves the pause before
// the next volley running; with no player in play its launchers hold their fire.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/GYNBoss.h"
#include "game2/chrfx/GYNMissile.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_boombox_boss {
namespace {

GameHookTable g_boomboxGame;
std::string g_boomboxReport;
bool g_boomboxDone = false;

int LiveMissiles(GYNBoss& boss)
{
    int live = 0;
    for (TaskSlot<GYNMissile>& slot : boss.missiles)
        live += slot.Live() != nullptr ? 1 : 0;
    return live;
}

// Once the start-up is done: "made" with whether the maker built this class for kind 25; "loaded" with
// the global state's name, the mode and the current state's name; "volley" with the state after the volley
// and whether the pause runs; "fired" with the missiles alive after both launchers were asked to fire and
// whether the first one has moved after some frames of the task passes; "player" with whether the program
// has a player body, and its input and attackable flags.
bool BoomboxTick()
{
    const bool result = g_boomboxGame.tick();
    if (g_boomboxDone || GameSystem.startUpState != 900)
        return result;
    g_boomboxDone = true;
    FILE* report = std::fopen(g_boomboxReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(GYNBoss::kKind);
    auto* boss = dynamic_cast<GYNBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        BossState* global = boss->machine.states[boss->machine.globalIndex];
        std::fprintf(report, "loaded %s %d %s\n", global != nullptr ? global->GetName() : "-", boss->mode,
                     boss->machine.GetCurrentStateName());
        boss->ChangeState(GYNBoss::kVolley);
        for (int i = 0; i < 600 && boss->machine.currentIndex == GYNBoss::kVolley; ++i) {
            boss->Think();
            boss->UpdateTimers();
            boss->UpdateCollisionAndTransform();
            TaskManager::UpdatePass();
        }
        std::fprintf(report, "volley %s %d\n", boss->machine.GetCurrentStateName(),
                     int(boss->missileCooldown > 0.0f));
        boss->ChangeState(kEnemyRoleHold);
        boss->launchers[0] = {boss->position.x - 5.0f, boss->position.y + 200.0f, boss->position.z};
        boss->launchers[1] = {boss->position.x + 5.0f, boss->position.y + 200.0f, boss->position.z};
        boss->FireMissile(0);
        boss->FireMissile(1);
        const int fired = LiveMissiles(*boss);
        GYNMissile* first = boss->missiles[0].Live();
        const Vec3 start = first != nullptr ? first->position : Vec3{};
        for (int i = 0; i < 3; ++i)
            TaskManager::UpdatePass();
        first = boss->missiles[0].Live();
        const bool moved = first != nullptr && (first->position.x != start.x || first->position.z != start.z ||
                                                first->position.y != start.y);
        std::fprintf(report, "fired %d %d\n", fired, int(moved));
        EnemyPlayer& hero = GetEnemyPlayer();
        std::fprintf(report, "player %d %d %d\n", int(hero.Body() != nullptr), int(hero.IsInputEnabled()),
                     int(hero.IsAttackable()));
        for (TaskSlot<GYNMissile>& slot : boss->missiles)
            slot.Kill();
        boss->finished = 1;
        for (int i = 0; i < 3 && !boss->Unload(); ++i) {
        }
    }
    std::fclose(report);
    return result;
}

using ProgramBoomboxBoss = ProgramRun;

TEST_F(ProgramBoomboxBoss, TheInstalledMakerBuildsTheBossWhichStartsInBoomboxModeAndRunsItsVolley)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_boomboxReport = folder.Path("report.txt");
    g_boomboxGame = GameMainHooks();
    GameHookTable hooks = g_boomboxGame;
    hooks.tick = BoomboxTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;

    std::string global, current;
    int mode = -1;
    std::istringstream(ReportOne(report, "loaded")) >> global >> mode >> current;
    EXPECT_EQ(global, "GYNGlobalState") << report;
    EXPECT_EQ(mode, GYNBoss::kBoomboxMode) << report;
    // Its idle hands over to the distance check or the run-away at once.
    EXPECT_TRUE(current == "LsBossMeasureDistState" || current == "GynGetRunAwayPointState" ||
                current == "GYNIdleState")
        << report;

    int pausing = -1;
    std::string after;
    std::istringstream(ReportOne(report, "volley")) >> after >> pausing;
    EXPECT_EQ(after, "GynGetRunAwayPointState") << report;
    EXPECT_EQ(pausing, 1) << report;
    // This start-up puts no player in play: nothing to fire at.
    EXPECT_EQ(ReportOne(report, "player"), "0 0 0") << report;
    EXPECT_EQ(ReportOne(report, "fired"), "0 0") << report;
}

} // namespace
} // namespace program_boombox_boss
