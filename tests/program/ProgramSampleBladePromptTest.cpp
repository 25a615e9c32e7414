// The prompt to light the blade, played from the program's start on the sample's data set with only the pad:
// NEW GAME, then the battle's area draws the sword, whose show stops to wait for the blade. The heads-up
// display puts up the four-picture input prompt (type 8), which stays up, pulsing as its shown variant
// (type 9), while the player waits; the press that lights the blade closes it. Meanwhile the game's sound
// follows the screen: its master volume fades with the black plane's cover, and its screen sounds pan by the
// blade's tip.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramSampleRun.h"
#include "ProgramStageVisit.h"
#include "SampleGameDriver.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSound.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/InputPrompt.h"

namespace program_blade_prompt {
namespace {

GameHookTable g_promptGame;
std::string g_promptReport;
sample_game::SampleGameDriver g_promptDriver;
// Ticks the prompt has been shown so far, and ticks since the blade was lit.
int32_t g_promptShown = 0;
int32_t g_promptLit = 0;

// The player waits this long with the prompt up before pressing.
constexpr int32_t kWaitWithPromptUp = 20;
// Ticks watched once the blade is lit.
constexpr int32_t kWatchAfterLight = 40;
// A run that never gets to the lit blade stops here.
constexpr int32_t kPromptTickLimit = 4000;
constexpr int kPromptFrames = 9000;

void PromptLine(const std::string& line)
{
    program_stage::ReportLine(g_promptReport, line);
}

// Each play tick:
//   prompt STATE TYPE LIT
// with the input prompt's widget state and type and whether the blade is lit;
//   sound MASTER COVER TIP
// with the sound layer's master volume and the black plane's cover in hundredths, and whether the point the
// screen sounds pan by is the blade's tip (1) or not (0); and on each change of where
// the run stands (SampleGameDriver::Where and the step of the sword's show):
//   where WORDS
bool PromptTick()
{
    const bool result = g_promptGame.tick();
    Player* player = g_promptDriver.Step();
    if (player == nullptr)
        return result;
    const InputPrompt& prompt = ProgramHudElements().prompt;
    static std::string lastWhere;
    const std::string where = g_promptDriver.Where() + " show " + std::to_string(player->weaponSequenceStep);
    if (where != lastWhere) {
        PromptLine("where " + where);
        lastWhere = where;
    }
    PromptLine("prompt " + std::to_string(prompt.phase.state) + " " + std::to_string(prompt.type) + " " +
               std::to_string(int(player->bladeLit)));
    if (const auto* sound = dynamic_cast<const GameSound*>(GamePortSet.sound)) {
        const BlackPlane* plane = GameBlackPlane();
        const Vec3& point = sound->ScreenSoundPoint();
        const bool tip = point.x == g_playerBladeTip.x && point.y == g_playerBladeTip.y && point.z == g_playerBladeTip.z &&
                         (point.x != 0.0f || point.y != 0.0f || point.z != 0.0f);
        PromptLine("sound " + std::to_string(std::lround(sound->MasterVolume() * 100.0f)) + " " +
                   std::to_string(plane != nullptr ? std::lround(plane->Level() * 100.0f) : -1) + " " +
                   std::to_string(int(tip)));
    }
    if (player->bladeLit == 0 && prompt.phase.state == UiWidget::kShown && ++g_promptShown >= kWaitWithPromptUp)
        g_promptDriver.HoldBladePress(false);
    if ((player->bladeLit != 0 && ++g_promptLit > kWatchAfterLight) || g_promptDriver.PlayTicks() > kPromptTickLimit)
        _exit(0);
    return result;
}

struct PromptTickLine {
    int32_t state = -1, type = -1;
    bool lit = false;
};

std::vector<PromptTickLine> ReadPromptTicks(const std::string& report)
{
    std::vector<PromptTickLine> ticks;
    for (const std::string& text : ReportValues(report, "prompt")) {
        std::istringstream words(text);
        PromptTickLine t;
        int32_t lit = 0;
        words >> t.state >> t.type >> lit;
        t.lit = lit != 0;
        ticks.push_back(t);
    }
    return ticks;
}

class ProgramSampleBladePrompt : public ProgramSampleRun {};

TEST_F(ProgramSampleBladePrompt, TheBladesShowPutsUpTheFourPicturePromptUntilThePressThatLightsTheBlade)
{
    g_promptReport = folder.Path("report.txt");
    g_promptDriver = sample_game::SampleGameDriver();
    g_promptDriver.HoldBladePress(true);
    g_promptGame = GameMainHooks();
    GameHookTable hooks = g_promptGame;
    hooks.tick = PromptTick;
    ASSERT_EQ(Wait(StartWithHooks(kPromptFrames, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    const std::vector<PromptTickLine> ticks = ReadPromptTicks(report);

    size_t opened = ticks.size(), lit = ticks.size();
    for (size_t i = 0; i < ticks.size(); ++i) {
        if (opened == ticks.size() && ticks[i].state == UiWidget::kOpening)
            opened = i;
        if (lit == ticks.size() && ticks[i].lit)
            lit = i;
    }
    ASSERT_LT(opened, ticks.size()) << "the prompt never opened\n" << report;
    ASSERT_LT(lit, ticks.size()) << "the blade was never lit\n" << report;
    ASSERT_LT(opened, lit) << report;
    for (size_t i = 0; i < opened; ++i)
        EXPECT_EQ(ticks[i].state, UiWidget::kIdle) << "tick " << i << ": nothing before the show asks";
    EXPECT_EQ(ticks[opened].type, 8) << "the four-picture prompt\n" << report;

    // Shown, as its shown variant, for as long as the player waits.
    int32_t shown = 0;
    for (size_t i = opened; i < lit; ++i) {
        EXPECT_FALSE(ticks[i].state == UiWidget::kClosing || ticks[i].state == UiWidget::kClosed)
            << "tick " << i << ": closed before the press\n" << report;
        if (ticks[i].state == UiWidget::kShown) {
            ++shown;
            EXPECT_EQ(ticks[i].type, 9) << "tick " << i;
        }
    }
    EXPECT_GE(shown, kWaitWithPromptUp) << report;

    // The press closes it (from the tick after the one it came in), and it stays closed.
    bool closed = false;
    for (size_t i = lit + 1; i < ticks.size(); ++i) {
        EXPECT_NE(ticks[i].state, UiWidget::kShown) << "tick " << i << ": still up after the press\n" << report;
        closed = closed || ticks[i].state == UiWidget::kClosed;
    }
    EXPECT_TRUE(closed) << report;
    EXPECT_EQ(ticks.back().state, UiWidget::kClosed) << report;

    // The sound's master volume is 1 less the cover on every tick, through the reveal of play; once the
    // blade is out, the screen sounds pan by its tip.
    const std::vector<std::string> sound = ReportValues(report, "sound");
    ASSERT_EQ(sound.size(), ticks.size()) << report;
    bool covered = false, clear = false;
    for (size_t i = 0; i < sound.size(); ++i) {
        std::istringstream words(sound[i]);
        int32_t master = -1, cover = -1, tip = -1;
        words >> master >> cover >> tip;
        EXPECT_NEAR(master, 100 - cover, 1) << "tick " << i << "\n" << report;
        covered = covered || cover > 0;
        clear = clear || cover == 0;
        if (i >= opened) {
            EXPECT_EQ(tip, 1) << "tick " << i << "\n" << report;
        }
    }
    EXPECT_TRUE(covered) << "play began under the cover of its stage's load\n" << report;
    EXPECT_TRUE(clear) << report;
}

} // namespace
} // namespace program_blade_prompt
