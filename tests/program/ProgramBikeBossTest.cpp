// The motorbike boss through the program's start-up: once the start-up is done, the class maker the program
// installs builds the boss for its actor kind; loaded, it registers its bank and starts riding under its
// global state, keeps its drift mark, smoke and eight exhaust flames in the program's task system while it
// rides frame by frame, and gives them all back when it is unloaded.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/BikeJPYBoss.h"
#include "game2/effect/DriftMark.h"
#include "game2/effect/FixFire.h"
#include "game2/effect/KeepSmoke.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_bike_boss {
namespace {

GameHookTable g_bikeGame;
std::string g_bikeReport;
bool g_bikeDone = false;

int LiveParts(BikeJPYBoss& boss)
{
    int live = int(boss.driftMark.Live() != nullptr) + int(boss.smoke.Live() != nullptr);
    for (TaskSlot<FixFire>& fire : boss.exhaustFires)
        live += fire.Live() != nullptr ? 1 : 0;
    return live;
}

// Once the start-up is done: "made" with whether the maker built this class for kind 37; "loaded" with the global and current state names and its live effect parts; "rode" with
// the state and the live parts after ten frames; "gone" with the live parts after the unload.
bool BikeTick()
{
    const bool result = g_bikeGame.tick();
    if (g_bikeDone || GameSystem.startUpState != 900)
        return result;
    g_bikeDone = true;
    FILE* report = std::fopen(g_bikeReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(BikeJPYBoss::kKind);
    auto* boss = dynamic_cast<BikeJPYBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        BossState* global = boss->machine.states[boss->machine.globalIndex];
        std::fprintf(report, "loaded %s %s %d\n", global != nullptr ? global->GetName() : "-",
                     boss->machine.GetCurrentStateName(), LiveParts(*boss));
        for (int i = 0; i < 10; ++i) {
            boss->Think();
            TaskManager::UpdatePass();
            TaskManager::Flush();
        }
        std::fprintf(report, "rode %s %d\n", boss->machine.GetCurrentStateName(), LiveParts(*boss));
        boss->finished = 1;
        boss->Unload();
        TaskManager::Flush();
        std::fprintf(report, "gone %d\n", LiveParts(*boss));
    }
    std::fclose(report);
    return result;
}

using ProgramBikeBoss = ProgramRun;

TEST_F(ProgramBikeBoss, TheInstalledMakerBuildsTheRiderWhoseBikeEffectsLiveInTheProgramsTaskPasses)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_bikeReport = folder.Path("report.txt");
    g_bikeGame = GameMainHooks();
    GameHookTable hooks = g_bikeGame;
    hooks.tick = BikeTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;
    EXPECT_EQ(ReportOne(report, "loaded"), "BikeJPYGlobalState BikeJPYHangOnState 10") << report;
    EXPECT_EQ(ReportOne(report, "rode"), "BikeJPYHangOnState 10") << report;
    EXPECT_EQ(ReportOne(report, "gone"), "0") << report;
}

} // namespace
} // namespace program_bike_boss
