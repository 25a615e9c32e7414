// The rocket-fist robot through the program's start-up: once the start-up is done, the class maker the
// program installs builds the boss for its actor kind; loaded, it runs its global state beside its spacing
// walk; its cannon beams are tasks of the program's task system that end themselves once stopped, its
// volleys wait for a player, and its fist, launched, homes frame by frame through the boss's think.
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/MOEBoss.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/chrfx/MoeMissile.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_rocket_fist_boss {
namespace {

GameHookTable g_fistGame;
std::string g_fistReport;
bool g_fistDone = false;

// A body with the boss's muzzles and beam nodes.
Model* MakeRobotBody(std::unique_ptr<Gm2Image>& image)
{
    Gm2Writer writer;
    writer.roots.push_back(Gm2Node("ROOT"));
    for (const char* name : {"MISS_LA", "MISS_LB", "MISS_LC", "MISS_LD", "BEAM_L", "BEAM_R"}) {
        Gm2Writer::Node made = Gm2Node(name);
        made.translation[1] = 10.0f;
        writer.roots.push_back(made);
    }
    image = std::make_unique<Gm2Image>(writer.Build(false));
    Model* body = Model::CreateFromImage(image->data(), image->size(), 3, true, false, nullptr, 0);
    if (body != nullptr)
        body->UpdateMatrices(nullptr, true);
    return body;
}

// Once the start-up is done: "made" with whether the maker built this class for kind 27;
// "loaded" with its global and current state names; "volley" with the live missiles of a left
// volley (none without a player to aim at); "beams" with the live beams once started and after the stop's fade; "fist" with the fist's flight
// state and whether it has gathered speed after five thinks.
bool FistTick()
{
    const bool result = g_fistGame.tick();
    if (g_fistDone || GameSystem.startUpState != 900)
        return result;
    g_fistDone = true;
    FILE* report = std::fopen(g_fistReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(MOEBoss::kKind);
    auto* boss = dynamic_cast<MOEBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        BossState* global = boss->machine.states[boss->machine.globalIndex];
        std::fprintf(report, "loaded %s %s\n", global != nullptr ? global->GetName() : "-",
                     boss->machine.GetCurrentStateName());

        std::unique_ptr<Gm2Image> image;
        Model* body = MakeRobotBody(image);
        Model* own = boss->model;
        boss->model = body;
        // No player stands in the scene: a volley fires nothing.
        boss->FireMissiles(0);
        int live = 0;
        for (TaskSlot<MoeMissile>& slot : boss->missiles)
            live += slot.Live() != nullptr ? 1 : 0;
        std::fprintf(report, "volley %d\n", live);

        boss->BeamsStart();
        const int started = int(boss->beams[0].Live() != nullptr) + int(boss->beams[1].Live() != nullptr);
        boss->BeamsStop();
        for (int i = 0; i < 40; ++i) {
            TaskManager::UpdatePass();
            TaskManager::Flush();
        }
        const int left = int(boss->beams[0].Live() != nullptr) + int(boss->beams[1].Live() != nullptr);
        std::fprintf(report, "beams %d %d\n", started, left);

        boss->ChangeState(kEnemyRoleHold);
        boss->fist.state = 1;
        for (int i = 0; i < 5; ++i) {
            boss->Think();
            TaskManager::UpdatePass();
        }
        std::fprintf(report, "fist %d %d\n", boss->fist.state, int(boss->fist.speed > 0.0f));
        boss->model = own;
        if (body != nullptr)
            Model::Release(body);
        boss->finished = 1;
        boss->Unload();
    }
    std::fclose(report);
    return result;
}

using ProgramRocketFistBoss = ProgramRun;

TEST_F(ProgramRocketFistBoss, TheInstalledMakerBuildsTheBossWhoseMissilesBeamsAndFistRunInTheProgram)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_fistReport = folder.Path("report.txt");
    g_fistGame = GameMainHooks();
    GameHookTable hooks = g_fistGame;
    hooks.tick = FistTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;
    // Its idle passes straight on to the spacing walk.
    EXPECT_EQ(ReportOne(report, "loaded"), "MOEGlobalState MOEMeasureDistState") << report;
    EXPECT_EQ(ReportOne(report, "volley"), "0") << "no player, no missiles: " << report;
    // Both beams made; once stopped they fade and end themselves.
    EXPECT_EQ(ReportOne(report, "beams"), "2 0") << report;
    // Without a player in the scene the fist keeps homing, faster each frame.
    EXPECT_EQ(ReportOne(report, "fist"), "2 1") << report;
}

} // namespace
} // namespace program_rocket_fist_boss
