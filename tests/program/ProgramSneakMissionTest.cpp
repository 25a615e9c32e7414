// The sneak mission in the running program: the start-up registers it with the stage's gimmick factory
// and installs the guards' roster over it; loading its stage makes the mission, which reads the stage
// list's tuning texts, builds its guards through the program's actor factory (real patrol guards walking
// their routes) and its searchlights, and runs quiet while nobody has seen the player.
#include <string>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/effect/SearchLight.h"
#include "game2/enemy/simple/GuardRoster.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/stage/SneakMissionGimmick.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/main/GameMain.h"
#include "support/ByteImage.h"
#include "support/ravav/RslWriter.h"

namespace program_sneak_mission {
namespace {

GameHookTable g_sneakGame;
std::string g_sneakReport;
constexpr const char* kSneakStage = "STG0601";
constexpr const char* kSneakLights = "#DEFLGT_RADIUS 24\n#DEFLGT_SPEED 5\n"
                                     "#LIGHT_INIT_BEGIN\n#GOPOINT 2000 0 2000\n#GOPOINT 2100 0 2000\n#LIGHT_INIT_END\n"
                                     "EOF";
constexpr const char* kSneakPatrol = "#DEF_SIGHT_RANGE_FAR 10\n"
                                     "#PTRLINIT_BEGIN\n#INI_POSROT 1500 0 1500 0\n#GOPOINT 1500 0 1500 20\n"
                                     "#GOPOINT 1600 0 1500 20\n#PTRLINIT_END\n"
                                     "#PTRLINIT_BEGIN\n#GOPOINT 1800 0 1500 20\n#PTRLINIT_END\n"
                                     "EOF";

void SneakLine(const std::string& line)
{
    program_stage::ReportLine(g_sneakReport, line);
}

// Each tick once the mission exists:
//   sneak-roster R          whether the guards' roster is the mission's (once)
//   sneak-state S G L P X   the state, the roster's guards, the lights, the guards that are patrolling
//                           patrol guards and the second guard's x
bool SneakTick()
{
    const bool result = g_sneakGame.tick();
    static program_stage::VisitSteps steps;
    static bool seen = false;
    steps.Advance(kSneakStage, false);
    auto* mission = dynamic_cast<SneakMissionGimmick*>(CurrentStageGimmick);
    if (mission == nullptr)
        return result;
    if (!seen) {
        seen = true;
        SneakLine("sneak-roster " + std::to_string(&GetGuardRoster() == &SneakGuardRosterOfPlay()));
    }
    GuardRoster& roster = GetGuardRoster();
    int32_t patrolling = 0;
    for (int32_t i = 0; i < roster.GuardCount(); ++i)
        if (PatrolGuard* guard = roster.Guard(i); guard != nullptr && guard->state == PatrolGuard::kPatrol)
            ++patrolling;
    PatrolGuard* second = roster.Guard(1);
    SneakLine("sneak-state " + std::to_string(mission->state) + " " + std::to_string(roster.GuardCount()) + " " +
              std::to_string(mission->lightCount) + " " + std::to_string(patrolling) + " " +
              std::to_string(second != nullptr ? int(second->position.x) : -1));
    return result;
}

std::string SneakStageList()
{
    RslWriter texts;
    texts.Item("LIGHT", BytesOf(kSneakLights));
    for (const char* name : {"PATROL0", "PATROL1", "PATROL2"})
        texts.Item(name, BytesOf(kSneakPatrol));
    RslWriter list;
    list.Table("SNEAKTEXT", texts);
    return program_stage::StageList(kSneakStage, list);
}

void WriteSneakData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::WriteVisit(folder, data, kSneakStage, SneakStageList());
}

using ProgramSneakMission = ProgramRun;

TEST_F(ProgramSneakMission, TheSneakStageMakesTheMissionWhichBuildsItsGuardsAndLightsFromTheStagesTexts)
{
    WriteSneakData(folder);
    g_sneakReport = folder.Path("report.txt");
    g_sneakGame = GameMainHooks();
    GameHookTable hooks = g_sneakGame;
    hooks.tick = SneakTick;
    ASSERT_EQ(Wait(StartWithHooks(200, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "sneak-roster"), "1") << report;
    const std::vector<std::string> states = ReportValues(report, "sneak-state");
    ASSERT_FALSE(states.empty()) << report;
    // Quiet, two guards on their routes (the second placed at its first point), one searchlight.
    EXPECT_EQ(states.back(), "4 2 1 2 1800") << report;
}

} // namespace
} // namespace program_sneak_mission
