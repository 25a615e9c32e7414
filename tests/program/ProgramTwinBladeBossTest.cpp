// The twin-blade boss through the program's start-up: once the start-up is done, the class maker the program
// installs builds the boss for its actor kind; loaded, it registers its bank and enters its idle state; its
// weapon gets the program's own lasers and trails for both blades; its bubble records follow a soap bubble of
// the program's task system while it lives and let it go once it has gone.
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/MGNBoss.h"
#include "game2/chrfx/SoapBubble.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SwordLaser.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_twin_blade_boss {
namespace {

GameHookTable g_bladeGame;
std::string g_bladeReport;
bool g_bladeDone = false;

// The boss's weapon: both blades' node pairs.
Model* MakeBladeWeapon(std::unique_ptr<Gm2Image>& image)
{
    Gm2Writer writer;
    writer.roots.push_back(Gm2Node("ROOT"));
    const struct {
        const char* name;
        float y;
    } nodes[] = {{"LASERT", 20.0f}, {"LASERB", 5.0f}, {"LASER2T", 20.0f}, {"LASER2B", 5.0f}};
    for (const auto& node : nodes) {
        Gm2Writer::Node made = Gm2Node(node.name);
        made.translation[1] = node.y;
        writer.roots.push_back(made);
    }
    image = std::make_unique<Gm2Image>(writer.Build(false));
    Model* weapon = Model::CreateFromImage(image->data(), image->size(), 3, true, false, nullptr, 0);
    if (weapon != nullptr)
        weapon->UpdateMatrices(nullptr, true);
    return weapon;
}

// Once the start-up is done: "made" with whether the maker built this class for kind 26;
// "loaded" with the current state's name; "blades" with, per blade, whether its laser is the
// program's beam effect (and its kept value) and whether its trail is the program's trail; "bubble" with
// whether a bubble was made, whether its record held it while it lived, and the record once it had gone.
bool BladeTick()
{
    const bool result = g_bladeGame.tick();
    if (g_bladeDone || GameSystem.startUpState != 900)
        return result;
    g_bladeDone = true;
    FILE* report = std::fopen(g_bladeReport.c_str(), "a");
    if (report == nullptr)
        return result;
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(MGNBoss::kKind);
    auto* boss = dynamic_cast<MGNBoss*>(made.get());
    std::fprintf(report, "made %d\n", int(boss != nullptr));
    if (boss != nullptr) {
        boss->LoadResources();
        std::fprintf(report, "loaded %s\n", boss->machine.GetCurrentStateName());

        std::unique_ptr<Gm2Image> image;
        Model* weapon = MakeBladeWeapon(image);
        boss->weaponModel1 = weapon;
        boss->AttachWeapon(weapon, 3, nullptr);
        for (int i = 0; i < 2; ++i) {
            auto* laser = dynamic_cast<SwordLaser*>(boss->bladeTrails[i]);
            auto* trail = dynamic_cast<SlhTrack*>(boss->bladeTracks[i]);
            std::fprintf(report, "blades %d %d %d %d\n", i, int(laser != nullptr),
                         laser != nullptr ? laser->userValue : 0, int(trail != nullptr));
        }

        boss->ChangeState(kEnemyRoleHold);
        SoapBubble* bubble = SoapBubble::Create({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        boss->bubbles[0].bubble.Hold(bubble);
        boss->bubbles[0].active = 1;
        for (int i = 0; i < 3; ++i) {
            boss->Think();
            TaskManager::UpdatePass();
        }
        const bool heldWhileAlive = boss->bubbles[0].bubble.Live() == bubble && boss->bubbles[0].active != 0;
        if (bubble != nullptr)
            bubble->Kill();
        TaskManager::Flush();
        boss->Think();
        std::fprintf(report, "bubble %d %d %d %d\n", int(bubble != nullptr), int(heldWhileAlive),
                     int(boss->bubbles[0].bubble.InUse()), int(boss->bubbles[0].active));
        boss->weaponModel1 = nullptr;
        boss->finished = 1;
        boss->Unload();
        if (weapon != nullptr)
            Model::Release(weapon);
    }
    std::fclose(report);
    return result;
}

using ProgramTwinBladeBoss = ProgramRun;

TEST_F(ProgramTwinBladeBoss, TheInstalledMakerBuildsTheBossWhoseBladesAndBubblesAreTheProgramsOwn)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_bladeReport = folder.Path("report.txt");
    g_bladeGame = GameMainHooks();
    GameHookTable hooks = g_bladeGame;
    hooks.tick = BladeTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "made"), "1") << report;
    EXPECT_EQ(ReportOne(report, "loaded"), "CmIdle") << report;
    EXPECT_NE(report.find("blades 0 1 -192 1\n"), std::string::npos) << report;
    EXPECT_NE(report.find("blades 1 1 -192 1\n"), std::string::npos) << report;

    // The bubble is a task of the program's task system: its record follows it while it lives and is
    // emptied once it has gone.
    EXPECT_EQ(ReportOne(report, "bubble"), "1 1 0 0") << report;
}

} // namespace
} // namespace program_twin_blade_boss
