// The cat's play activities in the running program: the start-up installs their maker in the motel room's
// cat care. Loading the motel's stage makes the room; an exercise chosen in the care (as its menu does) is
// made by that maker, plays on the real player (held while it plays, its clock counting down), counts the
// confirm presses, and the end button hands the care its result at once.
#include <string>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "ProgramStageVisit.h"
#include "game2/jobmission/CatActivities.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/main/GameMain.h"

namespace program_cat_play {
namespace {

GameHookTable g_catPlayGame;
std::string g_catPlayReport;
constexpr const char* kCatPlayStage = "STG3001";

void CatPlayLine(const std::string& line)
{
    program_stage::ReportLine(g_catPlayReport, line);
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
    static program_stage::VisitSteps steps;
    static bool chosen = false;
    static bool ended = false;
    static bool resulted = false;
    static int32_t playTicks = 0;
    steps.Advance(kCatPlayStage, true);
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

void WriteCatPlayData(TempFolder& folder)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    program_stage::WriteVisit(folder, data, kCatPlayStage, program_stage::StageList(kCatPlayStage));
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
    // The clock runs down from 30 seconds by the frames each tick stands for, the player held all along.
    EXPECT_EQ(play.front(), "1800 0") << report;
    int32_t previous = 1800;
    for (const std::string& line : play) {
        const int32_t left = std::stoi(line.substr(0, line.find(' ')));
        EXPECT_LE(left, previous) << report;
        EXPECT_EQ(line.substr(line.find(' ') + 1), "0") << report;
        previous = left;
    }
    EXPECT_LT(std::stoi(play[10].substr(0, play[10].find(' '))), 1800) << report;
    // Five presses two ticks apart fill one tickle, whatever the cat's weight and mood; it then cools down.
    EXPECT_EQ(ReportOne(report, "cat-presses"), "1") << report;
    // The end button ends the time at once: one tickle, 23.1 points truncated.
    EXPECT_EQ(ReportOne(report, "cat-result"), "1 23 0") << report;
}

} // namespace
} // namespace program_cat_play
