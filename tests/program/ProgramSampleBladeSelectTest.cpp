// The blade selector, played from the program's start on the sample's data set with the pad: NEW GAME, the
// sword drawn, a second blade put in the locker by the scripts' command, then the selector's two buttons
// held: the heads-up display's button guide opens on the blade prompts, the stick steps the choice on to the
// other blade, and letting the buttons go closes the guide and starts the switch.
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramSampleRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "SampleGameDriver.h"
#include "game2/player/Player.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/hud/HudElements.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/RecordingTask.h"

namespace program_sample_blade_select {
namespace {

GameHookTable g_selectGame;
std::string g_selectReport;
sample_game::SampleGameDriver g_selectDriver;
int32_t g_selectReadyAt = 0;
bool g_selectHeld = false;
bool g_selectStep = false;

// The selector's buttons: the blade menu's and its modifier; the stick to the right steps the choice on.
constexpr int32_t kMenuButton = kGcPadRemoteRightShoulder;
constexpr int32_t kModifier = kGcPadRightShoulder;
constexpr int32_t kStepOn = kGcPadLeftStickRight;
// The sample's blade in hand, the second blade and the ticks of the run, counted from the sword's readiness.
constexpr int32_t kSampleBlade = 1;
constexpr int32_t kSecondBlade = 0;
constexpr int32_t kHoldFrom = 10, kStepAt = 20, kReleaseAt = 60, kEndAt = 120;
constexpr int kSelectFrames = 6000;

void SelectLine(const std::string& line)
{
    program_stage::ReportLine(g_selectReport, line);
}

// Holds the selector's buttons each tick while asked, and presses the stick once, after the pad layer's read.
void HoldSelector()
{
    static TaskLog log;
    auto* hold = new RecordingTask(45, "select", &log);
    hold->onUpdate = [](RecordingTask&) {
        GcPadState& pad = GcPad::State();
        if (g_selectHeld)
            pad.buttons[kMenuButton].hold = pad.buttons[kModifier].hold = 1;
        if (g_selectStep) {
            pad.buttons[kStepOn].trigger = 1;
            g_selectStep = false;
        }
    };
}

// Each tick once the sword is out:
//   select N HELD GUIDE LAYOUT FLAG CHOICE STATE
// with whether the buttons are held, the button guide's phase and layout, the player's guide flag, its chosen
// blade type and main state.
bool SelectTick()
{
    const bool result = g_selectGame.tick();
    Player* player = g_selectDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t tick = g_selectDriver.PlayTicks();
    if (g_selectReadyAt == 0 && sample_game::SampleGameDriver::SwordReady(*player)) {
        g_selectReadyAt = tick;
        SelectLine("select-locker " + std::to_string(program_script::CallCommand("AddEquipItem2Locker", {kSecondBlade})));
        HoldSelector();
    }
    if (g_selectReadyAt == 0)
        return result;
    const int32_t since = tick - g_selectReadyAt;
    g_selectHeld = since >= kHoldFrom && since < kReleaseAt;
    if (since == kStepAt)
        g_selectStep = true;
    const ButtonGuide& guide = ProgramHudElements().guide;
    std::ostringstream line;
    line << "select " << since << " " << int(g_selectHeld) << " " << guide.phase.state << " " << guide.layout << " "
         << int(player->buttonGuideFlag) << " " << player->lastBladeType << " " << player->mainState;
    SelectLine(line.str());
    if (since >= kEndAt)
        _exit(0);
    return result;
}

class ProgramSampleBladeSelect : public ProgramSampleRun {};

TEST_F(ProgramSampleBladeSelect, HeldButtonsShowTheBladePromptsOnTheGuideAndLettingGoClosesThemAndSwitches)
{
    g_selectReport = folder.Path("report.txt");
    g_selectDriver = sample_game::SampleGameDriver();
    g_selectGame = GameMainHooks();
    GameHookTable hooks = g_selectGame;
    hooks.tick = SelectTick;
    ASSERT_EQ(Wait(StartWithHooks(kSelectFrames, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    ASSERT_EQ(ReportOne(report, "select-locker"), "0") << "the second blade went into the locker\n" << report;

    bool shown = false, closedAfter = false, switched = false;
    for (const std::string& text : ReportValues(report, "select")) {
        int32_t since = 0, held = 0, phase = 0, layout = 0, flag = 0, choice = 0, state = 0;
        std::istringstream(text) >> since >> held >> phase >> layout >> flag >> choice >> state;
        // The guide keeps the layout it opened with (the blade in hand); stepping relabels its prompts.
        if (since > kStepAt && held != 0 && phase == ButtonGuide::kOn && layout == kSampleBlade && flag == 1 &&
            choice == kSecondBlade)
            shown = true;
        if (since < kHoldFrom) {
            EXPECT_EQ(flag, 0) << "no selector before the buttons are held\n" << report;
        }
        if (since > kReleaseAt + 2) {
            closedAfter = closedAfter || (flag == 0 && phase != ButtonGuide::kOn);
            switched = switched || state == 12;
        }
        if (held != 0) {
            EXPECT_NE(state, 12) << "no switch while the selector is held\n" << report;
        }
    }
    EXPECT_TRUE(shown) << "the guide showed the blade prompts on the chosen blade while the buttons were held\n"
                       << report;
    EXPECT_TRUE(closedAfter) << "letting go closed the guide and cleared the player's guide flag\n" << report;
    EXPECT_TRUE(switched) << "and the blade switch began\n" << report;
}

} // namespace
} // namespace program_sample_blade_select
