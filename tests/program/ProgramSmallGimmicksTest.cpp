// The small stage gimmicks in the running program: the start-up registers them with the stage's gimmick
// factory. Loading the time-attack floor makes its count-down, which keeps the stage's fog once the stage
// has loaded and counts down when the script's switch turns it on; loading the hall of the "SUZI" nodes
// shows only the listed numbers of them; loading the snowy town stage lets snow fall while it runs; the
// factory's conveyor floor corrects its model once loaded; the boss hall keeps its normal look once loaded;
// the gym opens its lesson window; the first snowy stage lets its snow fall.
#include <string>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/actor/Actor.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageManager.h"
#include "game2/effect/Snow.h"
#include "game2/stage/SmallStageGimmicks.h"
#include "game2/stage/LightModeGimmick.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/TimeAttackAlertGimmick.h"
#include "game2/stage/TutorialStageGimmicks.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/BwTutorialMes.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameMain.h"
#include "support/Gm2Writer.h"
#include "support/ravav/RslWriter.h"

namespace program_small_gimmicks {
namespace {

GameHookTable g_smallGame;
std::string g_smallReport;
constexpr const char* kAttackStage = "STG0602";
constexpr const char* kSuziStage = "STG0901";
constexpr const char* kSnowStage = "STG3100";
constexpr const char* kConveyorStage = "STG1500";
constexpr const char* kLightStage = "STG1000";
constexpr const char* kGymStage = "STG0200";
constexpr const char* kFirstStage = "STG0101";
const char* g_smallStage = kAttackStage;

void SmallLine(const std::string& line)
{
    program_stage::ReportLine(g_smallReport, line);
}

// Each tick once the count-down exists:
//   attack S C        its state and count-down; once it idles after the stage's load the test switches it
//                     on as the stage script does
bool AttackTick()
{
    const bool result = g_smallGame.tick();
    static program_stage::VisitSteps steps;
    steps.Advance(g_smallStage, false);
    auto* attack = dynamic_cast<TimeAttackAlertGimmick*>(CurrentStageGimmick);
    if (attack == nullptr)
        return result;
    SmallLine("attack " + std::to_string(attack->state) + " " + std::to_string(attack->countDown));
    if (attack->state == TimeAttackAlertGimmick::kIdle)
        attack->SetTimeAttack(1);
    return result;
}

// Once the stage's model stands with a gimmick made:
//   suzi A B          the visible flags of "SUZI_007" and "SUZI_009"
bool SuziTick()
{
    const bool result = g_smallGame.tick();
    static program_stage::VisitSteps steps;
    static bool reported = false;
    steps.Advance(g_smallStage, false);
    StageManagerLink* stage = DaRidiziVude::stageManager;
    Model* model = stage != nullptr ? stage->StageModel() : nullptr;
    if (reported || CurrentStageGimmick == nullptr || model == nullptr)
        return result;
    ModelNode* shown = ModelNode::FindByKey(model->firstRoot, PackNodeName("SUZI_007"), true);
    ModelNode* hidden = ModelNode::FindByKey(model->firstRoot, PackNodeName("SUZI_009"), true);
    if (shown == nullptr || hidden == nullptr)
        return result;
    reported = true;
    SmallLine("suzi " + std::to_string(shown->visible) + " " + std::to_string(hidden->visible));
    return result;
}

// Each tick once the snowy stage's gimmick exists:
//   snow L            whether its snow task lives
bool SnowTick()
{
    const bool result = g_smallGame.tick();
    static program_stage::VisitSteps steps;
    steps.Advance(g_smallStage, false);
    if (auto* snowy = dynamic_cast<SnowGimmick*>(CurrentStageGimmick))
        SmallLine("snow " + std::to_string(snowy->snow.IsValid() && dynamic_cast<Snow*>(snowy->snow.task) != nullptr));
    return result;
}

// Each tick once the stage's model stands with a gimmick made:
//   belt K            the draw order of the conveyor stage's "V_AR110" node
bool ConveyorTick()
{
    const bool result = g_smallGame.tick();
    static program_stage::VisitSteps steps;
    steps.Advance(g_smallStage, false);
    StageManagerLink* stage = DaRidiziVude::stageManager;
    Model* model = stage != nullptr ? stage->StageModel() : nullptr;
    ModelNode* belt = model != nullptr ? ModelNode::FindByKey(model->firstRoot, PackNodeName("V_AR110"), true) : nullptr;
    if (dynamic_cast<ConveyorGimmick*>(CurrentStageGimmick) != nullptr && belt != nullptr)
        SmallLine("belt " + std::to_string(belt->sortKey));
    return result;
}

// Each tick once the boss hall's gimmick exists:
//   light S M         its state and mode
bool LightTick()
{
    const bool result = g_smallGame.tick();
    static program_stage::VisitSteps steps;
    steps.Advance(g_smallStage, false);
    if (auto* hall = dynamic_cast<LightModeGimmick*>(CurrentStageGimmick))
        SmallLine("light " + std::to_string(hall->state) + " " + std::to_string(hall->mode));
    return result;
}

// Each tick once a teaching stage's gimmick exists:
//   gym W K L         whether the gym's gimmick opened its window, the kind of the window that shows, and
//                     whether the player has the snowy look (-1 without a player)
//   first S L         whether the first stage's snow lives, and whether the player has the snowy look (-1
//                     without a player)
bool TeachingTick()
{
    const bool result = g_smallGame.tick();
    static program_stage::VisitSteps steps;
    steps.Advance(g_smallStage, false);
    ActorManager* manager = ActorManager::Instance();
    const auto* player = manager != nullptr ? dynamic_cast<const Actor*>(manager->player) : nullptr;
    const std::string lit = std::to_string(player != nullptr ? int((player->flags2 & kActor2ModelLit) != 0) : -1);
    if (auto* gym = dynamic_cast<TutorialGimmick*>(CurrentStageGimmick)) {
        BwTutorialMes* window = BwTutorialMes::Instance();
        SmallLine("gym " + std::to_string(gym->windowOpened) + " " + std::to_string(window != nullptr ? window->kind : -1) +
                  " " + lit);
    }
    if (auto* first = dynamic_cast<SnowDualWeaponGimmick*>(CurrentStageGimmick))
        SmallLine("first " + std::to_string(first->snow.IsValid() && dynamic_cast<Snow*>(first->snow.task) != nullptr) +
                  " " + lit);
    return result;
}

void WriteSmallData(TempFolder& folder, const char* stageName)
{
    Gm2Writer::Node hall;
    hall.name = "SZ_HALL";
    Gm2Writer::Node seven;
    seven.name = "SUZI_007";
    Gm2Writer::Node nine;
    nine.name = "SUZI_009";
    hall.children = {seven, nine};
    Gm2Writer::Node belt;
    belt.name = "V_AR110";
    hall.children.push_back(belt);
    VfsWriter data = program_stage::VisitData();
    program_stage::WriteVisit(folder, data, stageName, program_stage::StageList(stageName, RslWriter(), {hall}));
}

class ProgramSmallGimmicks : public ProgramRun {
protected:
    // Runs the program for frames frames on the stage, whose gimmick tick reports into the folder's report,
    // and answers the report; empty when the run did not end by itself.
    std::string RunStage(const char* stage, bool (*tick)(), int frames)
    {
        WriteSmallData(folder, stage);
        g_smallStage = stage;
        g_smallReport = folder.Path("report.txt");
        g_smallGame = GameMainHooks();
        GameHookTable hooks = g_smallGame;
        hooks.tick = tick;
        const int exit = Wait(StartWithHooks(frames, hooks));
        EXPECT_EQ(exit, 0) << "the run on " << stage;
        return exit == 0 ? folder.Read("report.txt") : std::string();
    }
};

TEST_F(ProgramSmallGimmicks, TheTimeAttackFloorMakesItsCountDownWhichRunsOnceTheScriptSwitchesItOn)
{
    const std::string report = RunStage(kAttackStage, AttackTick, 200);
    ASSERT_FALSE(report.empty());

    const std::vector<std::string> frames = ReportValues(report, "attack");
    ASSERT_GE(frames.size(), 3u) << report;
    EXPECT_EQ(frames.front().substr(0, 1), "0") << "waits for the stage's load\n" << report;
    const std::string last = frames.back();
    EXPECT_EQ(last.substr(0, 1), "2") << report;
    const int left = std::stoi(last.substr(2));
    EXPECT_LT(left, TimeAttackAlertGimmick::kCountDownFrames - 1) << report;
    EXPECT_GT(left, TimeAttackAlertGimmick::kCountDownFrames - 200) << report;
}

TEST_F(ProgramSmallGimmicks, TheSuziHallShowsOnlyTheListedNodes)
{
    const std::string report = RunStage(kSuziStage, SuziTick, 120);
    ASSERT_FALSE(report.empty());

    EXPECT_EQ(ReportOne(report, "suzi"), "1 0") << report;
}

TEST_F(ProgramSmallGimmicks, TheSnowyTownStageLetsSnowFallWhileItRuns)
{
    const std::string report = RunStage(kSnowStage, SnowTick, 120);
    ASSERT_FALSE(report.empty());

    const std::vector<std::string> frames = ReportValues(report, "snow");
    ASSERT_GE(frames.size(), 2u) << report;
    EXPECT_EQ(frames.front(), "1") << report;
    EXPECT_EQ(frames.back(), "1") << report;
}

TEST_F(ProgramSmallGimmicks, TheConveyorFloorCorrectsItsModelOnceTheStageHasLoaded)
{
    const std::string report = RunStage(kConveyorStage, ConveyorTick, 150);
    ASSERT_FALSE(report.empty());

    const std::vector<std::string> frames = ReportValues(report, "belt");
    ASSERT_GE(frames.size(), 2u) << report;
    EXPECT_EQ(frames.back(), "64") << report;
}

TEST_F(ProgramSmallGimmicks, TheBossHallKeepsItsLookOnceLoadedAndShowsItWhileNoBossCharges)
{
    const std::string report = RunStage(kLightStage, LightTick, 150);
    ASSERT_FALSE(report.empty());

    const std::vector<std::string> frames = ReportValues(report, "light");
    ASSERT_GE(frames.size(), 2u) << report;
    EXPECT_EQ(frames.front(), "0 0") << "waits for the stage's load\n" << report;
    EXPECT_EQ(frames.back(), "1 0") << report;
}

TEST_F(ProgramSmallGimmicks, TheGymOpensTheGymLessonsWindow)
{
    const std::string report = RunStage(kGymStage, TeachingTick, 120);
    ASSERT_FALSE(report.empty());

    const std::vector<std::string> frames = ReportValues(report, "gym");
    ASSERT_GE(frames.size(), 2u) << report;
    EXPECT_EQ(frames.front(), "1 1 0") << "the gym is not snowy\n" << report;
}

TEST_F(ProgramSmallGimmicks, TheFirstSnowyStageLetsSnowFallAndGivesThePlayerItsLookWhileItRuns)
{
    const std::string report = RunStage(kFirstStage, TeachingTick, 120);
    ASSERT_FALSE(report.empty());

    const std::vector<std::string> frames = ReportValues(report, "first");
    ASSERT_GE(frames.size(), 2u) << report;
    EXPECT_EQ(frames.front(), "1 1") << report;
    EXPECT_EQ(frames.back(), "1 1") << report;
}

} // namespace
} // namespace program_small_gimmicks
