// The cat's play activities in the running program: the start-up installs their maker in the motel room's
// cat care. Loading the motel's stage makes the room; an exercise chosen in the care (as its menu does) is
// made by that maker, plays on the real player (held while it plays, its clock counting down), counts the
// confirm presses, and the end button hands the care its result at once.
#include <cstdio>
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "game2/jobmission/CatActivities.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "support/CameraTableWriter.h"
#include "support/GameStartData.h"
#include "support/GdPackWriter.h"
#include "support/Gm2Writer.h"
#include "support/RsarWriter.h"
#include "support/ravav/CharacterListWriter.h"

namespace program_cat_play {
namespace {

GameHookTable g_catPlayGame;
std::string g_catPlayReport;
constexpr const char* kCatPlayStage = "STG3001";

void CatPlayLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_catPlayReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

Player* CatPlayPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Each tick once the motel's room exists and the player is ready:
//   cat-made L              once the care idles, the lap game is chosen: whether the maker made it (once)
//   cat-play T C            while it plays: its time left and the player's control
//   cat-presses N           the full tickles so far, when the end button is pressed (once)
//   cat-result C L T        once the care holds a result: its count, its loss and the time left (once)
bool CatPlayTick()
{
    const bool result = g_catPlayGame.tick();
    static bool entered = false;
    static bool requested = false;
    static bool chosen = false;
    static bool ended = false;
    static bool resulted = false;
    static int32_t playTicks = 0;
    YbGameTask* playing = MainTask::current;
    if (!entered && playing != nullptr && playing->mode == YbGameTask::kModePlay) {
        playing->step = 48;
        entered = true;
    }
    if (!requested && StageManager::Instance() != nullptr && MainPortSet.stage != nullptr)
        requested = MainPortSet.stage->RequestStageByName(kCatPlayStage, kStageNoSetUp, 0, 0);
    auto* room = dynamic_cast<MotelRoomGimmick*>(CurrentStageGimmick);
    if (room == nullptr || MainPortSet.player == nullptr || !MainPortSet.player->IsReady())
        return result;
    CatCare& care = room->care;
    if (!chosen && care.state == CatCare::kIdle) {
        chosen = true;
        care.StartActivity(2);
        CatPlayLine("cat-made " + std::to_string(dynamic_cast<CatLapPlay*>(care.activity) != nullptr));
    }
    auto* lap = dynamic_cast<CatLapPlay*>(care.activity);
    if (lap == nullptr || care.playStep != 3)
        return result;
    Player* player = CatPlayPlayer();
    CatPlayLine("cat-play " + std::to_string(lap->timeLeft) + " " +
                std::to_string(player != nullptr ? player->controlOn : -1));
    ++playTicks;
    // Confirm every other tick for a while, then the end button.
    if (playTicks < 20 && playTicks % 2 == 0)
        program_pad::PressNextTick(kGcPadA);
    if (playTicks == 24 && !ended) {
        ended = true;
        CatPlayLine("cat-presses " + std::to_string(lap->tickles));
        program_pad::PressNextTick(CatTimedActivity::kEndButton);
    }
    if (!resulted && care.result != nullptr) {
        resulted = true;
        CatPlayLine("cat-result " + std::to_string(care.result->count) + " " + std::to_string(care.result->loss) +
                    " " + std::to_string(lap->timeLeft));
    }
    return result;
}

std::string CatPlayText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes CatPlaySmallModel(const char* node)
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "PIX0000";
    Gm2Writer::Node root;
    root.name = node;
    model.roots = {root};
    return model.Build(false);
}

// The motel's stage: its model.
std::string CatPlayStageList()
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "M";
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    model.roots = {ground};
    RslWriter modelTable;
    modelTable.stringTable = false;
    modelTable.Item(std::string(kCatPlayStage) + ".GM2", model.Build(true));

    RslWriter list;
    list.Table("MODEL", modelTable);
    return CatPlayText(LzWriter::Compress(list.Build(true), 0xFE));
}

void WriteCatPlayData(TempFolder& folder)
{
    GdPackWriter pack;
    CameraTableWriter::AddEverySituationTables(pack);
    DxWriter global;
    global.root.children = {DxWriter::File("gd_pack.pc", pack.Build())};
    VfsWriter data;
    data.AddFile("Global/Global.bin", PackedGlobalArchive(global));
    AddBaseSoundTables(data);
    AddResidentSoundArchive(data);
    // The first character with its default equipment, each part a small model.
    data.AddFile("CHR/KEL001.rsl", CatPlayText(CharacterList({"KEL_IDLE.ga2"})));
    Gm2Writer blade;
    Gm2Writer::Node tip;
    tip.name = "LASERT";
    Gm2Writer::Node base;
    base.name = "LASERB";
    blade.roots = {tip, base};
    data.AddFile("CHR/OBJ1100.GM2", CatPlayText(blade.Build(false)));
    data.AddFile("CHR/KEL0011.rsl", CatPlayText(SetMotionListBytes({"KELA10000.ga2", "KELA10001.ga2"})));
    for (const char* part : {"G", "J", "S", "P", "B", "T", "H"}) {
        data.AddFile(std::string("CHR/KEL") + part + "0000.BIN", CatPlayText(Bytes(64, 0)));
        data.AddFile(std::string("CHR/KEL") + part + "00.GM2", CatPlayText(CatPlaySmallModel("PART")));
    }
    data.AddFile(std::string("STG/") + kCatPlayStage + "/" + kCatPlayStage + ".BIN", CatPlayStageList());
    folder.Write("game/data.vfs", data.Build());
}

using ProgramCatPlay = ProgramRun;

TEST_F(ProgramCatPlay, TheCareMakesItsExerciseThroughTheInstalledMakerAndTheEndButtonHandsOverTheResult)
{
    WriteCatPlayData(folder);
    g_catPlayReport = folder.Path("report.txt");
    g_catPlayGame = GameMainHooks();
    GameHookTable hooks = g_catPlayGame;
    hooks.tick = CatPlayTick;
    ASSERT_EQ(Wait(StartWithHooks(400, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "cat-made"), "1") << report;
    const std::vector<std::string> play = ReportValues(report, "cat-play");
    ASSERT_GE(play.size(), 24u) << report;
    // The clock runs down from 30 seconds, one frame a tick, the player held all along.
    EXPECT_EQ(play.front(), "1800 0") << report;
    EXPECT_EQ(play[10], "1790 0") << report;
    // Five presses two ticks apart fill one tickle, whatever the cat's weight and mood; it then cools down.
    EXPECT_EQ(ReportOne(report, "cat-presses"), "1") << report;
    // The end button ends the time at once: one tickle, 23.1 points truncated.
    EXPECT_EQ(ReportOne(report, "cat-result"), "1 23 0") << report;
}

} // namespace
} // namespace program_cat_play
