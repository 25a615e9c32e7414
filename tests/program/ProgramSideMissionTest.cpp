// The timed side mission in the running program: the start-up installs its maker, so starting a side
// mission (as the script command and the stage's gimmick do) makes the countdown task over the mission,
// which loads its models and motions from the stage list, registers its creatures and cure spots (made by
// the actor factory), creates its score board and starts the start banner. A stage without the mission's
// data ends the mission at once and the main task takes the countdown away.
#include <string>

#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/enemy/simple/WildCreature.h"
#include "game2/jobmission/ScorpInter.h"
#include "game2/jobmission/SideMissionGame.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageReady.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "support/Ga2Writer.h"

namespace program_side_mission {
namespace {

GameHookTable g_sideGame;
std::string g_sideReport;
constexpr const char* kSideStage = "STG0401";

void SideLine(const std::string& line)
{
    program_stage::ReportLine(g_sideReport, line);
}

// Each tick once the player is ready and the stage loaded:
//   side-start R M           the side mission is started, once: whether it was, and whether the countdown's
//                            mission object is the timed mission
//   side-tick S L C A B H T  while the countdown runs: the mission's state, loaded, creature entries whose
//                            actor is a creature, all actors resolved, whether the board lives, whether a
//                            result banner runs, the countdown's time left
//   side-gone T              the countdown was taken away after T ticks (once)
bool SideTick()
{
    const bool result = g_sideGame.tick();
    static program_stage::VisitSteps steps;
    static bool started = false;
    static bool gone = false;
    static int32_t ticks = 0;
    steps.Advance(kSideStage, true);
    YbGameTask* main = MainTask::current;
    ActorManager* manager = ActorManager::Instance();
    if (main == nullptr || manager == nullptr || MainPortSet.player == nullptr || !MainPortSet.player->IsReady())
        return result;
    // Started, as the script and the gimmick start it, on the loaded stage.
    StageManager* stage = StageManager::Instance();
    if (!started && (stage == nullptr || stage->FindResourceEntry("MODEL") == nullptr || !IsCurrentStageReady()))
        return result;
    if (!started) {
        started = true;
        const bool start = StartSideMissionTask(nullptr);
        const auto* made = static_cast<SideMiMn*>(main->sideMissionTask);
        SideLine("side-start " + std::to_string(start) + " " +
                 std::to_string(made != nullptr && dynamic_cast<SideMissionGame*>(made->mission) != nullptr));
        return result;
    }
    ++ticks;
    auto* countdown = static_cast<SideMiMn*>(main->sideMissionTask);
    if (countdown == nullptr) {
        if (!gone) {
            gone = true;
            SideLine("side-gone " + std::to_string(ticks));
        }
        return result;
    }
    auto* mission = dynamic_cast<SideMissionGame*>(countdown->mission);
    if (mission == nullptr)
        return result;
    int32_t creatures = 0;
    for (int32_t entry : mission->creatureEntries)
        creatures += dynamic_cast<WildCreature*>(manager->GetCmnObjActor(entry)) != nullptr ? 1 : 0;
    const auto* hud = dynamic_cast<ScreenStatus*>(manager->hud);
    SideLine("side-tick " + std::to_string(mission->State()) + " " + std::to_string(mission->loaded) + " " +
             std::to_string(creatures) + " " + std::to_string(mission->actorsResolved) + " " +
             std::to_string(mission->board.IsValid()) + " " +
             std::to_string(hud != nullptr && hud->IsMissionResultRunning()) + " " + std::to_string(countdown->timeLeft));
    return result;
}

// The mission's list: the back, hand (with its "Trash" node) and spot-marker models and six motions.
RslWriter SideMissionTables()
{
    RslWriter models;
    models.stringTable = false;
    models.Item("SM_BACK.GM2", program_stage::SmallModel("BACK"));
    models.Item("SM_HAND.GM2", program_stage::SmallModel("Trash"));
    models.Item("SM_SPOT.GM2", program_stage::SmallModel("SPOT"));
    RslWriter motions;
    motions.stringTable = false;
    for (const char* name : {"SM_STUNG", "SM_REACH", "SM_CATCH", "SM_MISS", "SM_SPARE", "SM_CURE"}) {
        Ga2Writer motion;
        Ga2Writer::Track root;
        root.name = "body";
        motion.roots = {root};
        motions.Item(std::string(name) + ".ga2", motion.Build(false));
    }
    RslWriter side;
    side.Table("MODEL", models);
    side.Table("MOTION", motions);
    RslWriter list;
    list.Table("SideMission", side);
    return list;
}

void WriteSideData(TempFolder& folder, bool withMission)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    // The start banner's picture list (none: the countdown shows without pictures).
    data.AddFile("OSKA/RANKINGUP/SM_STARTEE.rsl", program_stage::Text(RslWriter().Build(true)));
    program_stage::WriteVisit(folder, data, kSideStage,
                              program_stage::StageList(kSideStage, withMission ? SideMissionTables() : RslWriter()));
}

using ProgramSideMission = ProgramRun;

TEST_F(ProgramSideMission, StartingMakesTheTimedMissionWhichLoadsShowsTheStartBannerAndThenRuns)
{
    WriteSideData(folder, true);
    g_sideReport = folder.Path("report.txt");
    g_sideGame = GameMainHooks();
    GameHookTable hooks = g_sideGame;
    hooks.tick = SideTick;
    ASSERT_EQ(Wait(StartWithHooks(420, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "side-start"), "1 1") << report;
    const std::vector<std::string> ticks = ReportValues(report, "side-tick");
    ASSERT_GE(ticks.size(), 3u) << report;
    // Loaded on the first tick, with its board, the start banner up and the clock at two minutes (the
    // creatures come out of the table as the actor manager spawns its entries).
    EXPECT_EQ(ticks.front().substr(0, 4), "1 1 ") << report;
    EXPECT_EQ(ticks.front().substr(ticks.front().size() - 13), " 0 1 1 720000") << report;
    // The factory makes the creatures of the registered entries; the banner's countdown then hands over to
    // the running mission, which finds all its actors and whose clock runs down.
    int32_t running = 0;
    int32_t previousTime = 720000;
    for (const std::string& tick : ticks) {
        // The tick that turns to running has not yet run the mission's own update.
        if (tick.rfind("2 ", 0) != 0 || ++running == 1)
            continue;
        EXPECT_EQ(tick.substr(0, 13), "2 1 21 1 1 0 ") << report;
        const int32_t time = std::stoi(tick.substr(tick.rfind(' ') + 1));
        EXPECT_LT(time, previousTime) << report;
        previousTime = time;
    }
    EXPECT_GT(running, 10) << report;
    EXPECT_TRUE(ReportValues(report, "side-gone").empty()) << report;
}

TEST_F(ProgramSideMission, AStageWithoutTheMissionsDataEndsItAtOnce)
{
    WriteSideData(folder, false);
    g_sideReport = folder.Path("report.txt");
    g_sideGame = GameMainHooks();
    GameHookTable hooks = g_sideGame;
    hooks.tick = SideTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "side-start"), "1 1") << report;
    // Finished on its first update, before any banner, creature or board; the main task takes it away.
    for (const std::string& tick : ReportValues(report, "side-tick"))
        EXPECT_EQ(tick, "6 0 0 0 0 0 720000") << report;
    const std::string gone = ReportOne(report, "side-gone");
    ASSERT_FALSE(gone.empty()) << report;
    EXPECT_LE(std::stoi(gone), 2) << report;
}

} // namespace
} // namespace program_side_mission
