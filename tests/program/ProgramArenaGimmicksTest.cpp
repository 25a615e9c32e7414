// The boss arenas' stage gimmicks in the running program: the start-up registers them with the stage's
// gimmick factory; loading the boombox boss's hall makes the hall, which backs the arena seam the boss
// calls, is updated by the stage every frame (its set-up starts once the stage has loaded and waits for the
// belts the stage data does not place here) and takes the boss's part switches. Loading the corridor of
// sliding doors makes the doors, which back the door seam the paper-gun boss calls, find their leaves in
// the stage model and slide open when the boss asks through that seam; the stage manager's dawn blend,
// which a boss sets every frame, moves the fog toward morning. Loading the rooftop makes the motorbike
// battle, which starts once the stage has loaded, finds the player on its bike and the boss (made through
// the program's class maker from the stage's character list) and clashes the two bikes.
#include <cmath>
#include <string>

#include "ProgramRun.h"
#include "ProgramActorMaker.h"
#include "ProgramStageVisit.h"
#include "game2/boss/BikeJPYBoss.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/stage/BikePushBattleGimmick.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/ArenaGadgets.h"
#include "game2/stage/ChandelierHallGimmick.h"
#include "game2/stage/SlidingDoorGimmick.h"
#include "game2/stage/StageDoors.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/main/GameMain.h"
#include "support/Gm2Writer.h"
#include "support/game2/BikeTableWriter.h"
#include "support/ravav/RslWriter.h"

namespace program_arena_gimmicks {
namespace {

GameHookTable g_arenaGame;
std::string g_arenaReport;
constexpr const char* kHallStage = "STG0202";
constexpr const char* kDoorStage = "STG0803";
constexpr const char* kRoofStage = "STG1001";
const char* g_arenaStage = kHallStage;

void ArenaLine(const std::string& line)
{
    program_stage::ReportLine(g_arenaReport, line);
}

// Each tick once the hall exists:
//   hall-made S             whether the arena seam is the hall (once)
//   hall-parts E H          after the boss's calls through the seam: part 0's enable and state bytes (once)
//   hall-frame C S U        the hall's frame counter, state and set-up step
bool ArenaTick()
{
    const bool result = g_arenaGame.tick();
    static program_stage::VisitSteps steps;
    static bool seen = false;
    steps.Advance(g_arenaStage, false);
    auto* hall = dynamic_cast<ChandelierHallGimmick*>(CurrentStageGimmick);
    if (hall == nullptr)
        return result;
    if (!seen) {
        seen = true;
        ArenaGadgets* gadgets = CurrentArenaGadgets();
        ArenaLine("hall-made " + std::to_string(gadgets == static_cast<ArenaGadgets*>(hall)));
        if (gadgets != nullptr) {
            gadgets->Enable(ArenaGadgets::kGuns);
            gadgets->SetHoldAll(1);
        }
        ArenaLine("hall-parts " + std::to_string(hall->partEnabled[0]) + " " + std::to_string(hall->partState[0]) +
                  std::to_string(hall->partState[1]) + std::to_string(hall->partState[2]));
    }
    ArenaLine("hall-frame " + std::to_string(hall->frameCounterA) + " " + std::to_string(hall->state) + " " +
              std::to_string(hall->setUpStep));
    return result;
}

// Each tick once the doors run:
//   doors-seam S            whether the boss's door seam is these doors (once)
//   door-open F L           door 0's open fraction (hundredths) and its left leaf's z (tenths)
//   dawn-fog S E            the fog's start and end after a blend halfway to morning (once)
bool DoorTick()
{
    const bool result = g_arenaGame.tick();
    static program_stage::VisitSteps steps;
    static bool asked = false;
    steps.Advance(g_arenaStage, false);
    auto* doors = dynamic_cast<SlidingDoorGimmick*>(CurrentStageGimmick);
    if (doors == nullptr || doors->state != SlidingDoorGimmick::kRunning)
        return result;
    if (!asked) {
        asked = true;
        StageDoors* seam = CurrentStageDoors();
        ArenaLine("doors-seam " + std::to_string(seam == static_cast<StageDoors*>(doors)));
        if (seam != nullptr)
            seam->SetOpen(1, 0);
        DaRidiziVude::stageManager->SetDawnBlend(0.5f);
        float start = 0.0f, end = 0.0f;
        GcGetFog(nullptr, &start, &end, nullptr);
        ArenaLine("dawn-fog " + std::to_string(int(start)) + " " + std::to_string(int(end)));
        return result;
    }
    const SlidingDoorGimmick::Door& door = doors->doors[0];
    ArenaLine("door-open " + std::to_string(std::lround(door.open * 100.0f)) + " " +
              std::to_string(door.left != nullptr ? std::lround(door.left->translation[2] * 10.0f) : 999));
    return result;
}

// Each tick once the battle exists:
//   roof-battle S U B       its state and sub-state, and whether the player has its bike
// Once the battle waits for the boss with the player on its bike, the boss is made through the program's
// class maker and loaded from the stage's character list, 10 ahead of the bike; then, each frame of the
// fight (the boss is let go after eight):
//   roof-fight U C F B      the sub-state, whether the bikes have clashed, the player-fallen flag and the
//                           bike's state
bool RoofTick()
{
    const bool result = g_arenaGame.tick();
    static program_stage::VisitSteps steps;
    static std::unique_ptr<ManagedActor> made;
    static int fightFrames = 0;
    steps.Advance(g_arenaStage, true);
    auto* battle = dynamic_cast<BikePushBattleGimmick*>(CurrentStageGimmick);
    if (battle == nullptr)
        return result;
    const ActorManager* actors = ActorManager::Instance();
    Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    ArenaLine("roof-battle " + std::to_string(battle->state) + " " + std::to_string(battle->subState) + " " +
              std::to_string(player != nullptr && player->bike != nullptr));
    if (player == nullptr || player->bike == nullptr)
        return result;
    if (made == nullptr && fightFrames == 0 && battle->subState == BikePushBattleGimmick::kWaitingForEnemy) {
        made = program_actors::MakeThroughProgram(BikeJPYBoss::kKind);
        if (auto* boss = dynamic_cast<BikeJPYBoss*>(made.get())) {
            boss->kind = BikeJPYBoss::kKind;
            boss->typeId = BikeJPYBoss::kKind;
            boss->LoadResources();
            const Vec3 at = player->bike->position;
            boss->position = {at.x, at.y, at.z + 10.0f};
        }
        return result;
    }
    auto* boss = dynamic_cast<BikeJPYBoss*>(made.get());
    if (boss == nullptr || battle->subState < BikePushBattleGimmick::kFighting)
        return result;
    static bool clashed = false;
    clashed = clashed || battle->enemyKnock.speed > 0.0f || battle->playerKnock.speed > 0.0f;
    ArenaLine("roof-fight " + std::to_string(battle->subState) + " " + std::to_string(clashed) + " " +
              std::to_string(battle->playerFallen) + " " + std::to_string(player->bike->state));
    if (++fightFrames >= 8) {
        boss->finished = 1;
        boss->Unload();
        made.reset();
    }
    return result;
}

// The stage's list: its model (a ground, and door 0's frame with its two leaves) and nothing else.
std::string ArenaStageList(const char* stageName)
{
    Gm2Writer::Node frame;
    frame.name = "a_dr00";
    Gm2Writer::Node left;
    left.name = "dr_L00";
    left.translation[2] = 5.0f;
    Gm2Writer::Node right;
    right.name = "dr_R00";
    right.translation[2] = -5.0f;
    frame.children = {left, right};
    return program_stage::StageList(stageName, RslWriter(), {frame});
}

void WriteArenaData(TempFolder& folder, const char* stageName)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::WriteVisit(folder, data, stageName, ArenaStageList(stageName));
}

// The rooftop's list: the stage model, the player's bike ("BIKE" under "OBJECTS") and the boss's own
// resource list among the stage's character lists (item 37, by its kind, of the "NPCRSL" table of the
// definitions that the stage list's "NPCRSL" holds first: no model, no motions).
void WriteRoofData(TempFolder& folder)
{
    RslWriter objects;
    objects.stringTable = false;
    objects.Table("BIKE", BikeTable({FullBikeMotionNames()}));
    RslWriter bossList;
    bossList.stringTable = false;
    bossList.Item("INFO", Bytes(16, 0));
    RslWriter characters;
    characters.stringTable = false;
    for (int32_t n = 0; n < BikeJPYBoss::kKind; ++n)
        characters.Item("NPC" + std::to_string(n), Bytes(8, 0));
    characters.Item("NPC37", bossList.Build(true));
    RslWriter definitions;
    definitions.Table("NPCRSL", characters);
    RslWriter definitionList;
    definitionList.stringTable = false;
    definitionList.Item("NPCDEF", definitions.Build(true));
    RslWriter tables;
    tables.Table("OBJECTS", objects);
    tables.Table("NPCRSL", definitionList);
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    program_stage::WriteVisit(folder, data, kRoofStage, program_stage::StageList(kRoofStage, tables));
}

using ProgramArenaGimmicks = ProgramRun;

TEST_F(ProgramArenaGimmicks, TheHallStageMakesTheHallWhichBacksTheArenaSeamAndRunsEveryFrame)
{
    WriteArenaData(folder, kHallStage);
    g_arenaStage = kHallStage;
    g_arenaReport = folder.Path("report.txt");
    g_arenaGame = GameMainHooks();
    GameHookTable hooks = g_arenaGame;
    hooks.tick = ArenaTick;
    ASSERT_EQ(Wait(StartWithHooks(200, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "hall-made"), "1") << report;
    EXPECT_EQ(ReportOne(report, "hall-parts"), "1 100") << "only the enabled part holds\n" << report;
    const std::vector<std::string> frames = ReportValues(report, "hall-frame");
    ASSERT_GE(frames.size(), 3u) << report;
    // The stage updates the hall every frame once loaded; the set-up has woken the bombs and waits for the
    // belts.
    EXPECT_GE(std::stoi(frames.back()) - std::stoi(frames.front()), 10) << report;
    EXPECT_EQ(frames.back().substr(frames.back().find(' ') + 1), "0 1") << report;
}

TEST_F(ProgramArenaGimmicks, TheDoorStageMakesTheDoorsWhichSlideOpenThroughTheBossSeamAndTheDawnBlendMovesTheFog)
{
    WriteArenaData(folder, kDoorStage);
    g_arenaStage = kDoorStage;
    g_arenaReport = folder.Path("report.txt");
    g_arenaGame = GameMainHooks();
    GameHookTable hooks = g_arenaGame;
    hooks.tick = DoorTick;
    ASSERT_EQ(Wait(StartWithHooks(200, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "doors-seam"), "1") << report;
    EXPECT_EQ(ReportOne(report, "dawn-fog"), "-150 1300") << report;
    const std::vector<std::string> doors = ReportValues(report, "door-open");
    ASSERT_GE(doors.size(), 2u) << report;
    // The door opens step by step (0.02 a frame step) and the left leaf slides 10 units with it.
    int previous = 0;
    for (const std::string& line : doors) {
        const int open = std::stoi(line);
        const int z = std::stoi(line.substr(line.find(' ') + 1));
        EXPECT_GE(open, previous) << report;
        EXPECT_EQ(z, 50 - open) << line;
        previous = open;
    }
    EXPECT_GT(std::stoi(doors.front()), 0) << report;
    EXPECT_LT(std::stoi(doors.front()), 100) << report;
    EXPECT_EQ(doors.back(), "100 -50") << report;
}

TEST_F(ProgramArenaGimmicks, TheRoofStageMakesTheBikeBattleWhichClashesThePlayersBikeWithTheBoss)
{
    WriteRoofData(folder);
    g_arenaStage = kRoofStage;
    g_arenaReport = folder.Path("report.txt");
    g_arenaGame = GameMainHooks();
    GameHookTable hooks = g_arenaGame;
    hooks.tick = RoofTick;
    ASSERT_EQ(Wait(StartWithHooks(500, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    const std::vector<std::string> frames = ReportValues(report, "roof-battle");
    ASSERT_GE(frames.size(), 2u) << report;
    EXPECT_EQ(frames.front().substr(0, 1), "0") << "waits for the stage's load\n" << report;
    const std::vector<std::string> fight = ReportValues(report, "roof-fight");
    ASSERT_GE(fight.size(), 2u) << "the battle never found the boss\n" << report;
    EXPECT_EQ(fight.front().substr(0, 1), "2") << "found the boss\n" << report;
    // The boss stood within reach of the bike: they clash; this roof has no floor, so the player's bike goes
    // over its edge at once and drops (bike state 17) while the battle waits for the fall to play out.
    EXPECT_EQ(fight.back(), "3 1 1 17") << report;
}

} // namespace
} // namespace program_arena_gimmicks
