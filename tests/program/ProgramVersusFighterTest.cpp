// The versus fighter through the program's start-up: the class maker the program installs builds the
// fighter and the giant for their actor kinds; the fighter's load takes the game camera into its fixed mode
// and makes the versus display as one of the program's tasks; the pad layer's record
// steers it (a held direction walks, a press jumps), it keeps its lane beyond the giant, a full gauge and a
// held special button start its first special scene at once, the scene's end puts both in their places and
// hurts the giant, and its unload ends the display and gives the player camera back.
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/SDPBoss.h"
#include "game2/boss/VersusFighter.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/GameStartData.h"

namespace program_versus_fighter {
namespace {

GameHookTable g_fighterGame;
std::string g_fighterReport;
bool g_fighterDone = false;

// One frame of the fighter with the pad record as given (the program's own sampling has run before it).
void FighterFrame(VersusFighter& fighter, int32_t held, int32_t pressed)
{
    GcPadState& pad = GcPad::State();
    for (GcPadButton& button : pad.buttons)
        button = GcPadButton{};
    if (held >= 0)
        pad.buttons[held].hold = 1;
    if (pressed >= 0)
        pad.buttons[pressed].hold = pad.buttons[pressed].trigger = 1;
    fighter.Think();
    for (GcPadButton& button : pad.buttons)
        button = GcPadButton{};
    TaskManager::UpdatePass();
}

// "made" with whether the maker built each class; "setup" with the
// display's registry entry (-1 without one) and the game camera's mode; "steer"
// with the state after a held walk and after a jump press; "lane" with x and z after a step from x 100,
// z 650; "special" with the scene, the phase and the gauge after a held special button at a full gauge;
// "end" with both x and the giant's life after the scene; "unload" with whether the display lives and the
// game camera's mode.
void ReportFighter(FILE* report)
{
    std::unique_ptr<ManagedActor> madeFighter = program_actors::MakeThroughProgram(VersusFighter::kKind);
    auto* fighter = dynamic_cast<VersusFighter*>(madeFighter.get());
    std::unique_ptr<ManagedActor> madeGiant = program_actors::MakeThroughProgram(SDPBoss::kKind);
    auto* giant = dynamic_cast<SDPBoss*>(madeGiant.get());
    std::fprintf(report, "made %d %d\n", int(fighter != nullptr), int(giant != nullptr));
    if (fighter == nullptr || giant == nullptr)
        return;
    fighter->LoadResources();
    giant->LoadResources();
    giant->position = giant->lastPos = {0.0f, 0.0f, 400.0f};
    giant->navelPosition = {0.0f, 10.0f, 400.0f};
    giant->ChangeState(kEnemyRoleHold);
    const RoboInter* display = fighter->Display();
    std::fprintf(report, "setup %d %d\n", display != nullptr ? display->classIndex : -1, GameCamera::Instance().mode);

    fighter->position = {1000.0f, 0.0f, 400.0f};
    FighterFrame(*fighter, VersusFighter::kButtonWalkOn, -1);
    const int32_t walking = fighter->GetCurrentState();
    FighterFrame(*fighter, -1, -1);
    FighterFrame(*fighter, -1, VersusFighter::kButtonJump);
    std::fprintf(report, "steer %d %d\n", walking, fighter->GetCurrentState());

    fighter->ChangeState(VersusFighter::kIdle);
    fighter->position = {100.0f, 0.0f, 650.0f};
    FighterFrame(*fighter, -1, -1);
    std::fprintf(report, "lane %.1f %.1f\n", double(fighter->position.x), double(fighter->position.z));

    fighter->AddGauge(1.0f);
    FighterFrame(*fighter, VersusFighter::kButtonSpecial, -1);
    const MiniDemo* demo = MiniDemo::Current();
    std::fprintf(report, "special %d %d %.1f\n", demo != nullptr ? demo->soundBase : -1, fighter->specialPhase,
                 double(fighter->gauge));
    // The scene has no parts in this data: it is ended as a stage going away ends it.
    FighterFrame(*fighter, -1, -1);
    MiniDemo::Discard();
    FighterFrame(*fighter, -1, -1);
    std::fprintf(report, "end %.1f %.1f %.1f\n", double(fighter->position.x), double(giant->position.x),
                 double(giant->life));

    giant->finished = 1;
    for (int i = 0; i < 3 && !giant->Unload(); ++i) {
    }
    fighter->finished = 1;
    for (int i = 0; i < 3 && !fighter->Unload(); ++i) {
    }
    TaskManager::UpdatePass();
    std::fprintf(report, "unload %d %d\n", int(fighter->Display() != nullptr), GameCamera::Instance().mode);
}

bool FighterTick()
{
    const bool result = g_fighterGame.tick();
    const YbGameTask* main = MainTask::current;
    if (g_fighterDone || GameSystem.startUpState != 900 || main == nullptr || main->progress == nullptr)
        return result;
    g_fighterDone = true;
    FILE* report = std::fopen(g_fighterReport.c_str(), "a");
    if (report == nullptr)
        return result;
    ReportFighter(report);
    std::fclose(report);
    return result;
}

using ProgramVersusFighter = ProgramRun;

TEST_F(ProgramVersusFighter, TheInstalledMakerBuildsTheFighterWhoseDisplayPadAndSpecialRunInTheProgram)
{
    VfsWriter data;
    AddGameStartData(data);
    AddResidentSoundArchive(data);
    folder.Write("game/data.vfs", data.Build());
    g_fighterReport = folder.Path("report.txt");
    g_fighterGame = GameMainHooks();
    GameHookTable hooks = g_fighterGame;
    hooks.tick = FighterTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportValues(report, "made"), (std::vector<std::string>{"1 1"})) << report;
    EXPECT_EQ(ReportValues(report, "setup"), (std::vector<std::string>{"129 3"})) << report;
    EXPECT_EQ(ReportValues(report, "steer"), (std::vector<std::string>{"1 2"})) << report;
    EXPECT_EQ(ReportValues(report, "lane"), (std::vector<std::string>{"490.0 400.0"})) << report;
    EXPECT_EQ(ReportValues(report, "special"), (std::vector<std::string>{"371 0 0.0"})) << report;
    EXPECT_EQ(ReportValues(report, "end"), (std::vector<std::string>{"1000.0 -1000.0 280.0"})) << report;
    EXPECT_EQ(ReportValues(report, "unload"), (std::vector<std::string>{"0 1"})) << report;
}

} // namespace
} // namespace program_versus_fighter
