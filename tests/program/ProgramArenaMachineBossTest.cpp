// The arena machine through the program's start-up: once the start-up is done, the class maker the program
// installs builds the boss for its actor kind; loaded, it idles; sent gliding with no back point far from
// the player it glides to the world origin with the program's frame steps, raising its engine ramp on the
// way, and chooses its next attack on arrival; wound down in the middle of a quake, its arena goes back to
// rest.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/LEZBoss.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_arena_machine {
namespace {

GameHookTable g_arenaGame;
std::string g_arenaReport;
bool g_arenaDone = false;

void RunFrame(LEZBoss& boss)
{
    boss.Think();
    boss.UpdateTimers();
    boss.UpdateCollisionAndTransform();
    TaskManager::UpdatePass();
}

// Once the start-up is done: "made" with whether the maker built this class for kind 28; "loaded" with the current state's name; "glide" with the most the ramp rose, the state
// after the glide and the squared distance left to the origin; "rest" with the stage motion index after a
// flinch in the quake's shaking.
bool ArenaTick()
{
    const bool result = g_arenaGame.tick();
    if (g_arenaDone || GameSystem.startUpState != 900)
        return result;
    g_arenaDone = true;
    FILE* report = std::fopen(g_arenaReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(LEZBoss::kKind);
    auto* boss = dynamic_cast<LEZBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        std::fprintf(report, "loaded %s\n", boss->machine.GetCurrentStateName());

        boss->SetPosition({0.0f, 0.0f, 200.0f}, 1, 0.0f);
        boss->ChangeState(LEZBoss::kMove);
        float highest = boss->rampPitch;
        for (int i = 0; i < 60 && boss->machine.currentIndex == LEZBoss::kMove; ++i) {
            RunFrame(*boss);
            highest = boss->rampPitch > highest ? boss->rampPitch : highest;
        }
        const Vec3& at = boss->position;
        std::fprintf(report, "glide %.2f %s %.2f\n", double(highest), boss->machine.GetCurrentStateName(),
                     double(at.x * at.x + at.z * at.z));

        boss->ChangeState(LEZBoss::kQuake);
        boss->stageMotionIndex = 0;
        boss->OnFlinch();
        std::fprintf(report, "rest %d\n", boss->stageMotionIndex);
        boss->ChangeState(kEnemyRoleHold);
        boss->finished = 1;
        for (int i = 0; i < 3 && !boss->Unload(); ++i) {
        }
    }
    std::fclose(report);
    return result;
}

using ProgramArenaMachineBoss = ProgramRun;

TEST_F(ProgramArenaMachineBoss, TheInstalledMakerBuildsTheMachineWhichGlidesWithTheProgramsFramesAndWindsItsArenaDown)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_arenaReport = folder.Path("report.txt");
    g_arenaGame = GameMainHooks();
    GameHookTable hooks = g_arenaGame;
    hooks.tick = ArenaTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;
    EXPECT_EQ(ReportOne(report, "loaded"), "LEZIdel") << report;

    float highest = 0.0f, left = -1.0f;
    std::string after;
    std::istringstream(ReportOne(report, "glide")) >> highest >> after >> left;
    EXPECT_FLOAT_EQ(highest, 1.5f) << report;
    EXPECT_NE(after, "LEZMove") << report;
    EXPECT_NEAR(left, 0.0f, 0.01f) << "no back point: it glides to the origin\n" << report;

    EXPECT_EQ(ReportOne(report, "rest"), "-1") << report;
}

} // namespace
} // namespace program_arena_machine
