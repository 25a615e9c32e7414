// The boss arenas' stage gimmicks in the running program: the start-up registers them with the stage's
// gimmick factory; loading the boombox boss's hall makes the hall, which backs the arena seam the boss
// calls, is updated by the stage every frame (its set-up starts once the stage has loaded and waits for the
// belts the stage data does not place here) and takes the boss's part switches.
#include <cstdio>
#include <string>

#include "ProgramRun.h"
#include "game2/stage/ArenaGadgets.h"
#include "game2/stage/ChandelierHallGimmick.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/main/GameMain.h"
#include "support/CameraTableWriter.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/Gm2Writer.h"
#include "support/RsarWriter.h"
#include "support/ravav/RslWriter.h"

namespace program_arena_gimmicks {
namespace {

GameHookTable g_arenaGame;
std::string g_arenaReport;
constexpr const char* kHallStage = "STG0202";

void ArenaLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_arenaReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Each tick once the hall exists:
//   hall-made S             whether the arena seam is the hall (once)
//   hall-parts E H          after the boss's calls through the seam: part 0's enable and state bytes (once)
//   hall-frame C S U        the hall's frame counter, state and set-up step
bool ArenaTick()
{
    const bool result = g_arenaGame.tick();
    static bool requested = false;
    static bool seen = false;
    if (!requested && StageManager::Instance() != nullptr && MainPortSet.stage != nullptr)
        requested = MainPortSet.stage->RequestStageByName(kHallStage, kStageNoSetUp, 0, 0);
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

std::string ArenaText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string HallStageList()
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "M";
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    model.roots = {ground};
    RslWriter modelTable;
    modelTable.stringTable = false;
    modelTable.Item(std::string(kHallStage) + ".GM2", model.Build(true));
    RslWriter list;
    list.Table("MODEL", modelTable);
    return ArenaText(LzWriter::Compress(list.Build(true), 0xFE));
}

void WriteHallData(TempFolder& folder)
{
    GdPackWriter pack;
    CameraTableWriter::AddEverySituationTables(pack);
    DxWriter global;
    global.root.children = {DxWriter::File("gd_pack.pc", pack.Build())};
    VfsWriter data;
    data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
    AddBaseSoundTables(data);
    RsarWriter archive;
    archive.groups = {{"GROUP_RESIDENT", "", {{0, CountingBytes(96), {}}}}, {"GROUP_ALL", "", {}}};
    archive.files = {{}};
    data.AddFile("SOUND/qe_sound.brsar", ArenaText(archive.Build()));
    data.AddFile(std::string("STG/") + kHallStage + "/" + kHallStage + ".BIN", HallStageList());
    folder.Write("game/data.vfs", data.Build());
}

using ProgramArenaGimmicks = ProgramRun;

TEST_F(ProgramArenaGimmicks, TheHallStageMakesTheHallWhichBacksTheArenaSeamAndRunsEveryFrame)
{
    WriteHallData(folder);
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

} // namespace
} // namespace program_arena_gimmicks
