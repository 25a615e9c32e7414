// The two-mode boss's scenes through the program's start-up: the boss the installed maker builds starts
// its bind counter as the program's current mini-demo with the program's camera keeping off the walls'
// avoidance, and ends it when the scene is gone, the marks taken off again; a gadget scene it enters takes
// the program camera's wall avoidance off, and with no player in play its abort check at once returns the
// boss to idle and the avoidance on.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/GYNBoss.h"
#include "game2/camera/GameCamera.h"
#include "game2/demo/MiniDemo.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_boombox_scenes {
namespace {

GameHookTable g_scenesGame;
std::string g_scenesReport;
bool g_scenesDone = false;

// Once the start-up is done: "counter" with the boss's motion, whether a mini-demo runs and its number,
// the camera's wall avoidance and the boss's no-collision mark after the bind counter starts; "counterEnd"
// with the waited scene, the state's name, the avoidance and the mark a frame after the scene is gone;
// "scene" with the avoidance once the gun scene is entered, then the state's name and the avoidance after
// one frame.
bool ScenesTick()
{
    const bool result = g_scenesGame.tick();
    if (g_scenesDone || GameSystem.startUpState != 900)
        return result;
    g_scenesDone = true;
    FILE* report = std::fopen(g_scenesReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(GYNBoss::kKind);
    auto* boss = dynamic_cast<GYNBoss*>(made.get());
    if (boss != nullptr) {
        GameCamera& camera = GameCamera::Instance();
        boss->LoadResources();
        boss->ChangeState(kEnemyRoleHold);
        camera.motionCollision = 1;
        boss->HookB();
        const MiniDemo* demo = MiniDemo::Current();
        std::fprintf(report, "counter %d %d %d %d %d\n", boss->motionId, int(demo != nullptr),
                     demo != nullptr ? demo->motionIndex : -1, int(camera.motionCollision),
                     int((boss->flags & kActorNoGroundSnap) != 0));
        MiniDemo::Discard();
        boss->Think();
        std::fprintf(report, "counterEnd %d %s %d %d\n", boss->demoKind, boss->machine.GetCurrentStateName(),
                     int(camera.motionCollision), int((boss->flags & kActorNoGroundSnap) != 0));

        boss->ChangeState(kEnemyRoleHold);
        boss->gadgetGun = GYNBoss::kGadgetAvailable;
        boss->ChangeState(GYNBoss::kGunScene);
        const int during = camera.motionCollision;
        boss->Think();
        std::fprintf(report, "scene %d %s %d\n", during, boss->machine.GetCurrentStateName(),
                     int(camera.motionCollision));
        boss->finished = 1;
        for (int i = 0; i < 3 && !boss->Unload(); ++i) {
        }
    }
    std::fclose(report);
    return result;
}

using ProgramBoomboxBossScenes = ProgramRun;

TEST_F(ProgramBoomboxBossScenes, TheBindCounterAndAGadgetSceneRunOnTheProgramsMiniDemoAndCamera)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_scenesReport = folder.Path("report.txt");
    g_scenesGame = GameMainHooks();
    GameHookTable hooks = g_scenesGame;
    hooks.tick = ScenesTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    int motion = -1, running = -1, number = -1, avoidance = -1, mark = -1;
    std::istringstream(ReportOne(report, "counter")) >> motion >> running >> number >> avoidance >> mark;
    EXPECT_EQ(running, 1) << report;
    EXPECT_EQ(number, 4) << report;
    EXPECT_EQ(avoidance, 0) << report;
    EXPECT_EQ(mark, 1) << report;

    int waited = 0;
    std::string state;
    std::istringstream(ReportOne(report, "counterEnd")) >> waited >> state >> avoidance >> mark;
    EXPECT_EQ(waited, -1) << report;
    EXPECT_NE(state, "CmDebug") << report;
    EXPECT_EQ(avoidance, 1) << report;
    EXPECT_EQ(mark, 0) << report;

    int during = -1;
    std::istringstream(ReportOne(report, "scene")) >> during >> state >> avoidance;
    EXPECT_EQ(during, 0) << report;
    // No player is in play: the scene aborts to its idle at once.
    EXPECT_NE(state, "GYNAtkState_RadCtrl_Gun") << report;
    EXPECT_EQ(avoidance, 1) << report;
}

} // namespace
} // namespace program_boombox_scenes
