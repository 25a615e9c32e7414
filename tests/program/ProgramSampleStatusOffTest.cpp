// A stage whose set-up turns the player's status display off keeps it off in play: on a new user's first run
// into the sample's first stage, the set-up's "SetDispStatusDisEnable" 1 (made through the script machine's
// command table as the stage's "StageSetUp" starts, while the stage loads) outlasts the way into play, and the
// sword's draw, whose show ends by putting up the player's status, opens no gauge.
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramSampleRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "SampleGameDriver.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace program_sample_status_off {
namespace {

constexpr int32_t kStatusTickLimit = 4000;
// The ticks watched once the sword's show has ended.
constexpr int32_t kWatchAfterSword = 120;

GameHookTable g_statusGame;
sample_game::SampleGameDriver g_statusDriver;
std::string g_statusReport;
bool g_turnedOff = false;
int32_t g_swordAt = 0;
int32_t g_statusTick = 0;

void StatusLine(const std::string& line)
{
    program_stage::ReportLine(g_statusReport, line);
}

// Each tick:
//   off ANSWER            once, on the tick the stage's set-up starts: the command's answer
//   play SHOWN DISPLAY    each tick of play once the sword is out: whether the display shows any element and
//                         the player's display-enable byte
bool StatusTick()
{
    const bool result = g_statusGame.tick();
    ++g_statusTick;
    const StageManager* stages = StageManager::Instance();
    if (!g_turnedOff && stages != nullptr && stages->SetUpScriptRunning()) {
        g_turnedOff = true;
        StatusLine("off " + std::to_string(program_script::CallCommand("SetDispStatusDisEnable", {1})));
    }
    const Player* player = g_statusDriver.Step();
    if (player != nullptr && sample_game::SampleGameDriver::SwordReady(*player)) {
        if (g_swordAt == 0)
            g_swordAt = g_statusTick;
        const ScreenStatus* hud = StageScreenStatus();
        bool shown = false;
        for (int32_t element = 0; element < ScreenStatus::kElements && hud != nullptr; ++element)
            shown = shown || hud->IsElementShown(element);
        std::ostringstream line;
        line << "play " << shown << " " << int(player->DisplayEnable());
        StatusLine(line.str());
    }
    if ((g_swordAt != 0 && g_statusTick >= g_swordAt + kWatchAfterSword) || g_statusTick >= kStatusTickLimit)
        _exit(0);
    return result;
}

class ProgramSampleStatusOff : public ProgramSampleRun {
protected:
    ProgramSampleStatusOff() : ProgramSampleRun(SampleStart::FirstRun) {}
};

TEST_F(ProgramSampleStatusOff, AStageSetUpThatTurnsTheStatusDisplayOffKeepsItOffThroughTheWayIntoPlayAndTheSwordsDraw)
{
    g_statusGame = GameMainHooks();
    g_statusDriver = sample_game::SampleGameDriver();
    g_statusReport = folder.Path("report.txt");
    g_turnedOff = false;
    g_swordAt = g_statusTick = 0;
    GameHookTable hooks = g_statusGame;
    hooks.tick = StatusTick;
    EXPECT_EQ(Wait(StartWithHooks(kStatusTickLimit + 1000, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportOne(report, "off"), "0") << "the command ran during the stage's load\n" << report;
    const std::vector<std::string> play = ReportValues(report, "play");
    ASSERT_GE(play.size(), size_t(kWatchAfterSword)) << "the sword came out and its show ended\n" << report;
    for (size_t i = 0; i < play.size(); ++i)
        EXPECT_EQ(play[i], "0 0") << "play tick " << i << " after the sword's show: the display shows, or is enabled";
}

} // namespace
} // namespace program_sample_status_off
