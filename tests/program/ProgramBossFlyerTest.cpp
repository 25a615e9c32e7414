// The flying six-blade boss through the program's start-up: once the start-up is done, the class maker the
// program installs builds the boss of kind 34 for a factory order; loaded, it starts lifted in its air idle
// with its six blades' lasers and trails made in the program's task system and lit, and its first frames
// keep it there with the beams aimed above the player.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/RKTBoss.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SwordLaser.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_boss_flyer {
namespace {

GameHookTable g_flyerGame;
std::string g_flyerReport;
bool g_flyerDone = false;
constexpr int kFlyerFrames = 4;

// Once the start-up is done: "flyer" with whether the maker built the class of kind 34, then per frame
// "flyer-frame" with its state's name, whether it is lifted, how many blades have a live laser that is lit
// and how many a live trail.
bool FlyerTick()
{
    const bool result = g_flyerGame.tick();
    if (g_flyerDone || GameSystem.startUpState != 900 || ActorPortSet.maker == nullptr)
        return result;
    g_flyerDone = true;
    FILE* report = std::fopen(g_flyerReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(RKTBoss::kKind);
    auto* boss = dynamic_cast<RKTBoss*>(made.get());
    std::fprintf(report, "flyer %d\n", boss != nullptr ? 1 : 0);
    if (boss != nullptr) {
        boss->LoadResources();
        // No attack draw during the frames, so that the opening is what the report shows.
        boss->attackChance = -1;
        for (int frame = 0; frame < kFlyerFrames; ++frame) {
            boss->Think();
            int lit = 0, trails = 0;
            for (RKTBoss::Blade& blade : boss->blades) {
                SwordLaser* laser = blade.laser.Live();
                lit += laser != nullptr && laser->on != 0 && blade.on != 0 ? 1 : 0;
                trails += blade.trail.Live() != nullptr ? 1 : 0;
            }
            const char* name = boss->machine.GetCurrentStateName();
            std::fprintf(report, "flyer-frame %s %d %d %d\n", name[0] != '\0' ? name : "-", int(boss->lifted), lit,
                         trails);
        }
        boss->Unload();
    }
    std::fclose(report);
    made.reset();
    return result;
}

using ProgramBossFlyer = ProgramRun;

TEST_F(ProgramBossFlyer, TheProgramsMakerBuildsTheFlyerWhichStartsInTheAirWithItsSixBladesLit)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_flyerReport = folder.Path("report.txt");
    g_flyerGame = GameMainHooks();
    GameHookTable hooks = g_flyerGame;
    hooks.tick = FlyerTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> made = ReportValues(report, "flyer");
    ASSERT_EQ(made.size(), 1u) << report;
    EXPECT_EQ(made[0], "1") << "the program's boss maker builds the class of kind 34\n" << report;
    const std::vector<std::string> frames = ReportValues(report, "flyer-frame");
    ASSERT_EQ(frames.size(), size_t(kFlyerFrames)) << report;
    for (const std::string& line : frames) {
        std::string state;
        int lifted = -1, lit = -1, trails = -1;
        std::istringstream(line) >> state >> lifted >> lit >> trails;
        EXPECT_EQ(state, "RKTIdleState") << report;
        EXPECT_EQ(lifted, 1) << report;
        EXPECT_EQ(lit, RKTBoss::kBlades) << "its lasers live in the program's task system\n" << report;
        EXPECT_EQ(trails, RKTBoss::kBlades) << report;
    }
}

} // namespace
} // namespace program_boss_flyer
