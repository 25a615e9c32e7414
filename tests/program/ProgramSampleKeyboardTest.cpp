// The sample game played from the desktop's keyboard with no game pad: the keys reach the game's pad layer
// as a pad's buttons and stick would. W then Space choose NEW GAME on the title, Escape lights the blade
// while the sword's show waits for it, and W held walks the player. Play begins under the cover of the
// stage's load with no cut-scene showing, so the flow itself reveals the screen. The sample's story is past
// the combat lesson: no lesson window opens over its play.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

#include "ProgramRun.h"
#include "SampleGameDriver.h"
#include "SampleKeyHolds.h"
#include "engine/app/AppWindow.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "support/SdlEvents.h"
#include "support/Zlib.h"
#include "support/game2/SaveFileWriter.h"

namespace program_sample_keyboard {
namespace {

GameHookTable g_keyGame;
std::string g_keyReport;
int32_t g_keyTicks = 0;
int32_t g_menuTicks = 0;
int32_t g_keyPlayTicks = 0;
int32_t g_keyReadyAt = 0;
// Ticks after the sword is out: W pressed, then let go.
constexpr int32_t kWalkFrom = 5;
constexpr int32_t kWalkTicks = 15;
constexpr int32_t kKeyTicksToEnd = kWalkFrom + kWalkTicks + 10;
constexpr int32_t kKeyPlayLimit = 500;
constexpr int kKeyFrames = 3000;

void KeyLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_keyReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

void TitleKeys()
{
    const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
    if (title == nullptr)
        return;
    if (title->GetResult() == BwTitle::kResultNewGame)
        KeyLine("new-game");
    sample_game::ChooseNewGameByKeys(g_menuTicks);
}

// In play: Escape tapped while the show waits for the blade, then W held; a line each tick
//   play SINCE X Z MAIN LIT COVER LESSON
// with the ticks since the sword's show ended (-1 before), the position in tenths, the main state, whether
// the blade is lit, the black plane's cover in hundredths (-1 without one) and whether a lesson window is
// made.
void PlayKeys(Player& player)
{
    ++g_keyPlayTicks;
    const bool ready = sample_game::SampleGameDriver::SwordReady(player);
    // A tap: pressed for one tick, let go the next (a held B would be taken for the next action's input).
    if (player.bladeDrawn != 0 && player.bladeLit == 0 && !ready && g_keyPlayTicks % 4 == 0)
        sample_game::PushWindowKey(SDL_SCANCODE_ESCAPE, true);
    else if (g_keyPlayTicks % 4 == 1)
        sample_game::PushWindowKey(SDL_SCANCODE_ESCAPE, false);
    if (ready && g_keyReadyAt == 0)
        g_keyReadyAt = g_keyPlayTicks;
    const int32_t since = g_keyReadyAt != 0 ? g_keyPlayTicks - g_keyReadyAt : -1;
    if (since == kWalkFrom)
        sample_game::PushWindowKey(SDL_SCANCODE_W, true);
    if (since == kWalkFrom + kWalkTicks)
        sample_game::PushWindowKey(SDL_SCANCODE_W, false);
    std::ostringstream line;
    line << "play " << since << " " << std::lround(10 * player.position.x) << " "
         << std::lround(10 * player.position.z) << " " << player.mainState << " " << int(player.bladeLit) << " "
         << (GameBlackPlane() != nullptr ? std::lround(100 * GameBlackPlane()->Level()) : -1) << " "
         << int(TutorialWindowFlags::windowExists);
    KeyLine(line.str());
    if (since >= kKeyTicksToEnd || g_keyPlayTicks >= kKeyPlayLimit)
        _exit(0);
}

bool KeyTick()
{
    const bool result = g_keyGame.tick();
    if (++g_keyTicks == 1)
        sample_game::FocusWindow();
    TitleKeys();
    const YbGameTask* main = MainTask::current;
    ActorManager* actors = ActorManager::Instance();
    Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    if (main != nullptr && main->mode == YbGameTask::kModePlay && main->step == sample_game::kPlayStep &&
        player != nullptr)
        PlayKeys(*player);
    return result;
}

class ProgramSampleKeyboard : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        ASSERT_EQ(CopySampleDataSet(), "");
    }

    // The run from a save with one slot in use (so that the boot check goes on to the title) to the end of
    // the walk: its report.
    std::string PlayWithKeys()
    {
        const std::vector<uint8_t> file =
            SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
        folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
        g_keyReport = folder.Path("report.txt");
        g_keyTicks = g_menuTicks = g_keyPlayTicks = g_keyReadyAt = 0;
        g_keyGame = GameMainHooks();
        GameHookTable hooks = g_keyGame;
        hooks.tick = KeyTick;
        EXPECT_EQ(Wait(StartWithHooks(kKeyFrames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

struct KeyPlayLine {
    int32_t since = 0, mainState = 0, lit = 0;
    long x = 0, z = 0, cover = -1;
    int32_t lesson = 0;
};

std::vector<KeyPlayLine> KeyPlays(const std::string& report)
{
    std::vector<KeyPlayLine> plays;
    for (const std::string& text : ReportValues(report, "play")) {
        KeyPlayLine line;
        std::istringstream(text) >> line.since >> line.x >> line.z >> line.mainState >> line.lit >> line.cover >> line.lesson;
        plays.push_back(line);
    }
    return plays;
}

TEST_F(ProgramSampleKeyboard, KeysWithoutAPadChooseNewGameLightTheBladeAndWalkThePlayer)
{
    const std::string report = PlayWithKeys();

    EXPECT_NE(report.find("new-game\n"), std::string::npos) << "W and Space chose NEW GAME\n" << report;
    const std::vector<KeyPlayLine> plays = KeyPlays(report);
    ASSERT_FALSE(plays.empty()) << "play was reached\n" << report;
    EXPECT_EQ(plays.back().lit, 1) << "Escape lit the blade\n" << report;
    ASSERT_GE(plays.back().since, kKeyTicksToEnd) << "the sword's show ended\n" << report;

    // Still until W, then walking while it is held: the distance walked is many times a standing player's
    // rounding.
    const KeyPlayLine* before = nullptr;
    const KeyPlayLine* after = nullptr;
    for (const KeyPlayLine& line : plays) {
        if (line.since == kWalkFrom)
            before = &line;
        if (line.since == kWalkFrom + kWalkTicks)
            after = &line;
    }
    ASSERT_NE(before, nullptr) << report;
    ASSERT_NE(after, nullptr) << report;
    EXPECT_GT(std::hypot(double(after->x - before->x), double(after->z - before->z)), 20.0) << report;
}

// The plane that covered the stage's load still lies over the screen when play begins; a second and a half
// later the screen is clear, and stays so.
TEST_F(ProgramSampleKeyboard, PlayWithoutACutSceneIsRevealed)
{
    const std::string report = PlayWithKeys();
    const std::vector<KeyPlayLine> plays = KeyPlays(report);
    ASSERT_GT(plays.size(), 90u) << report;
    EXPECT_GT(plays.front().cover, 0) << "play began covered\n" << report;
    for (size_t i = 90; i < plays.size(); ++i)
        EXPECT_EQ(plays[i].cover, 0) << "play tick " << i + 1 << "\n" << report;
}

// The first stage opens its combat lesson's hint once ready play passes its time, unless the lesson has
// ended; the sample's script says it has, so over a play longer than that time no lesson window is made
// (the sample holds no lesson list for one to load) and the player walks where the keys send it.
TEST_F(ProgramSampleKeyboard, NoLessonWindowOpensOverTheSamplesPlay)
{
    const std::string report = PlayWithKeys();
    const std::vector<KeyPlayLine> plays = KeyPlays(report);
    ASSERT_GE(plays.size(), 120u) << "play lasted past the lesson hint's time\n" << report;
    for (size_t i = 0; i < plays.size(); ++i)
        EXPECT_EQ(plays[i].lesson, 0) << "play tick " << i + 1 << "\n" << report;
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");
    EXPECT_EQ(log.find("QeTutorial"), std::string::npos) << log;
}

} // namespace
} // namespace program_sample_keyboard
