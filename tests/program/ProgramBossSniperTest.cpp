// The scythe-and-rifle boss through the program's start-up: once the start-up is done, the class maker the
// program installs builds the boss of kind 22 for a factory order; loaded, its first frames put it on the
// perch of the current stage in its sniping state with the rifle alone shown and its laser sight (a task of
// the program's task system) switched on, and it keeps repeating that opening while the stage has no perch.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/GSRBoss.h"
#include "game2/chrfx/LaserSight.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_boss_sniper {
namespace {

GameHookTable g_sniperGame;
std::string g_sniperReport;
bool g_sniperDone = false;
constexpr int kSniperFrames = 4;

// Once the start-up is done: "sniper" with whether the maker built the class of kind 22, its first state
// after loading, then per frame "sniper-frame" with its state's name, its x and z, its weapon mode, whether
// its laser lives and is on, and whether its set-up found the perch.
bool SniperTick()
{
    const bool result = g_sniperGame.tick();
    if (g_sniperDone || GameSystem.startUpState != 900 || ActorPortSet.maker == nullptr)
        return result;
    g_sniperDone = true;
    FILE* report = std::fopen(g_sniperReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(GSRBoss::kKind);
    auto* boss = dynamic_cast<GSRBoss*>(made.get());
    std::fprintf(report, "sniper %d\n", boss != nullptr ? 1 : 0);
    if (boss != nullptr) {
        boss->LoadResources();
        for (int frame = 0; frame < kSniperFrames; ++frame) {
            boss->Think();
            const char* name = boss->machine.GetCurrentStateName();
            LaserSight* laser = boss->Laser();
            std::fprintf(report, "sniper-frame %s %.1f %.1f %d %d %d %d\n", name[0] != '\0' ? name : "-",
                         double(boss->position.x), double(boss->position.z), boss->weaponMode, laser != nullptr ? 1 : 0,
                         laser != nullptr ? int(laser->on) : -1, int(boss->setUpDone));
        }
        boss->Unload();
    }
    std::fclose(report);
    made.reset();
    return result;
}

using ProgramBossSniper = ProgramRun;

TEST_F(ProgramBossSniper, TheProgramsMakerBuildsTheSniperWhichOpensOnItsPerchWithItsLaserOn)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_sniperReport = folder.Path("report.txt");
    g_sniperGame = GameMainHooks();
    GameHookTable hooks = g_sniperGame;
    hooks.tick = SniperTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> made = ReportValues(report, "sniper");
    ASSERT_EQ(made.size(), 1u) << report;
    EXPECT_EQ(made[0], "1") << "the program's boss maker builds the class of kind 22\n" << report;
    const std::vector<std::string> frames = ReportValues(report, "sniper-frame");
    ASSERT_EQ(frames.size(), size_t(kSniperFrames)) << report;
    for (const std::string& line : frames) {
        std::string state;
        float x = 0.0f, z = 0.0f;
        int mode = -1, laser = -1, on = -1, setUp = -1;
        std::istringstream(line) >> state >> x >> z >> mode >> laser >> on >> setUp;
        EXPECT_EQ(state, "GSRSnipingState") << report;
        // No stage 45 at the title: the other stages' perch.
        EXPECT_NEAR(x, -942.6f, 0.05f) << report;
        EXPECT_NEAR(z, -193.3f, 0.05f) << report;
        EXPECT_EQ(mode, GSRBoss::kSniper) << report;
        EXPECT_EQ(laser, 1) << "its laser sight lives in the program's task system\n" << report;
        EXPECT_EQ(on, 1) << report;
        EXPECT_EQ(setUp, 0) << "no perch object: the opening repeats\n" << report;
    }
}

} // namespace
} // namespace program_boss_sniper
