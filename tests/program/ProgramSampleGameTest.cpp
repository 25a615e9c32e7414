// The sample game in the program: the data set tool writes the two archives, and the program's own start-up
// plays them from the boot save check through the title, the logo and the opening into play on the first
// stage, whose script hands the player the pad and places two grunts; the pushed stick moves the player.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "game2/enemy/Zako.h"
#include "game2/actor/ActorList.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/Zlib.h"
#include "support/game2/SampleGameNames.h"
#include "support/game2/SaveFileWriter.h"

namespace program_sample_game {
namespace {

GameHookTable g_sampleGame;
std::string g_sampleReport;
int32_t g_sampleTick = 0;
int32_t g_titleMenuTicks = 0;
int32_t g_playTicks = 0;
// Play ticks before the stick is pushed, and how long it is held.
constexpr int32_t kStickFrom = 5;
constexpr int32_t kStickTicks = 12;
// The player's main state while the stick moves it.
constexpr int32_t kSampleWalkState = 2;
// The run ends itself a few play ticks after the stick is let go. Play begins about 230 ticks after the start
// under the emulator on a quiet machine and later on a busy one (the loads run on their own threads while the
// frames go on), so the frame limit only stops a run that never reaches play.
constexpr int kSampleFrames = 3000;
constexpr int32_t kPlayTicksToEnd = kStickFrom + kStickTicks + 8;

void SampleLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_sampleReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

Player* SamplePlayer()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
}

// A task that runs after the pad layer's read each tick and pushes the left stick fully up.
void PushStickNextTick()
{
    static TaskLog log;
    auto* push = new RecordingTask(45, "stick", &log);
    push->onUpdate = [](RecordingTask& self) {
        GcPadState& pad = GcPad::State();
        pad.leftY = 127.0f;
        pad.buttons[kGcPadLeftStickUp].trigger = pad.buttons[kGcPadLeftStickUp].repeat = 1;
        self.Kill();
    };
}

// Each tick a line
//   tick N MODE STEP TITLE RESULT STAGE NAME READY [X Z MAIN CONTROL]
// with the MAIN task's mode and step, the title's state and result (-1 -9 without one), the stage manager's
// state and current stage ("-" without one), whether the player's equipment is ready (-1 without a player)
// and, with a player, its position (rounded), main state and control byte.
// Once the title shows its menu the test moves up from LOAD GAME to NEW GAME and decides; once in play
// it pushes the stick up for a while.
bool SampleTick()
{
    const bool result = g_sampleGame.tick();
    const YbGameTask* main = MainTask::current;
    const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
    const StageManager* stage = StageManager::Instance();
    Player* player = SamplePlayer();
    std::ostringstream line;
    line << "tick " << ++g_sampleTick << " " << (main != nullptr ? main->mode : -1) << " "
         << (main != nullptr ? main->step : -1) << " " << (title != nullptr ? title->state : -1) << " "
         << (title != nullptr ? title->GetResult() : -9) << " " << (stage != nullptr ? stage->state : -1) << " "
         << (stage != nullptr && stage->currentName[0] != 0 ? stage->currentName : "-") << " "
         << (player != nullptr ? int(player->IsEquipmentReady()) : -1);
    if (player != nullptr)
        line << " " << std::lround(player->position.x) << " " << std::lround(player->position.z) << " "
             << player->mainState << " " << int(player->controlOn);
    SampleLine(line.str());
    if (title != nullptr && title->state == BwTitle::kMenu) {
        ++g_titleMenuTicks;
        if (g_titleMenuTicks == 3)
            program_pad::PressNextTick(kGcPadAnyUp);
        else if (g_titleMenuTicks == 6)
            program_pad::PressNextTick(kGcPadA);
    }
    if (main != nullptr && main->mode == YbGameTask::kModePlay && main->step == 48 && player != nullptr) {
        ++g_playTicks;
        if (g_playTicks >= kStickFrom && g_playTicks < kStickFrom + kStickTicks)
            PushStickNextTick();
        std::ostringstream play;
        play << "play " << g_playTicks << " " << std::lround(player->position.x) << " "
             << std::lround(player->position.z) << " " << player->mainState << " " << int(player->controlOn);
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
            if (const Zako* grunt = AsZako(actor))
                play << " " << std::lround(grunt->position.x) << "," << std::lround(grunt->position.z) << ","
                     << grunt->life;
        SampleLine(play.str());
        // Every line is on disk already (each is written and closed on its own).
        if (g_playTicks >= kPlayTicksToEnd)
            _exit(0);
    }
    return result;
}

class ProgramSampleGame : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        ASSERT_EQ(Wait(StartTool({program_paths::kSampleDataTool, folder.Path("game")})), 0)
            << folder.Read("errors.txt");
    }

    std::string Run(bool (*tick)(), int frames)
    {
        g_sampleReport = folder.Path("report.txt");
        g_sampleTick = g_titleMenuTicks = g_playTicks = 0;
        g_sampleGame = GameMainHooks();
        GameHookTable hooks = g_sampleGame;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

// One tick's line, read back.
struct SampleTickLine {
    int32_t tick = 0, mode = -1, step = -1, titleState = -1, titleResult = -9, stage = -1, ready = -1;
    std::string stageName;
};

std::vector<SampleTickLine> SampleTicks(const std::string& report)
{
    std::vector<SampleTickLine> ticks;
    for (const std::string& text : ReportValues(report, "tick")) {
        SampleTickLine line;
        std::istringstream(text) >> line.tick >> line.mode >> line.step >> line.titleState >> line.titleResult >>
            line.stage >> line.stageName >> line.ready;
        ticks.push_back(line);
    }
    return ticks;
}

TEST_F(ProgramSampleGame, TheFlowPlaysTheSampleFromTheBootCheckThroughTheTitleIntoPlayWhereTheStickMovesThePlayer)
{
    // A save with one slot in use, so that the boot check goes on to the title rather than the logos.
    const std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
    folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
    const std::string report = Run(SampleTick, kSampleFrames);
    const std::vector<SampleTickLine> ticks = SampleTicks(report);
    ASSERT_FALSE(ticks.empty()) << report;

    // The flow's way, each step once in order: the boot check, the title (NEW GAME resets the player and
    // checks again), the logo, the opening, the check after it, the play sound group, the opening
    // cut-scene while the stage loads, and play.
    std::vector<std::pair<int32_t, int32_t>> way;
    for (const SampleTickLine& line : ticks)
        if (line.mode != -1 && (way.empty() || way.back() != std::make_pair(line.mode, line.step)))
            way.emplace_back(line.mode, line.step);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {6, 3}, {6, 30}, {6, 31}, {6, 6}, {6, 7}, {6, 5}, {6, 8}, {6, 20}, {1, 104}, {1, 105}, {1, 106},
        {1, 109}, {1, 22}, {2, 15}, {2, 17}, {6, 25}, {6, 26}, {6, 39}, {6, 40}, {6, 38}, {6, 42}, {6, 46},
        {6, 47}, {6, 48}};
    size_t at = 0;
    for (const auto& step : way)
        if (at < expected.size() && step == expected[at])
            ++at;
    EXPECT_EQ(at, expected.size()) << "missing mode " << (at < expected.size() ? expected[at].first : 0)
                                   << " step " << (at < expected.size() ? expected[at].second : 0) << "\n"
                                   << report;

    bool newGame = false;
    for (const SampleTickLine& line : ticks)
        newGame = newGame || line.titleResult == BwTitle::kResultNewGame;
    EXPECT_TRUE(newGame) << "the title's NEW GAME was chosen by the pad\n" << report;

    // In play the first stage runs and the player stands ready.
    const SampleTickLine& last = ticks.back();
    EXPECT_EQ(last.mode, YbGameTask::kModePlay) << report;
    EXPECT_EQ(last.step, 48) << report;
    EXPECT_EQ(last.stage, kStageRunning) << report;
    EXPECT_EQ(last.stageName, sample_game::kStage) << report;
    EXPECT_EQ(last.ready, 1) << report;

    // The stage's script gave the player the pad and placed its two grunts; the pushed stick moves the
    // player, which stood still before.
    //   play N X Z MAIN CONTROL [GX,GZ,LIFE]...   each play tick: the player and every grunt
    std::vector<std::string> plays = ReportValues(report, "play");
    ASSERT_GT(plays.size(), size_t(kStickFrom + kStickTicks)) << report;
    bool movedBefore = false, moving = false;
    int32_t grunts = 0, control = 0;
    long startX = 0, startZ = 0, endX = 0, endZ = 0;
    for (const std::string& text : plays) {
        std::istringstream words(text);
        int32_t n = 0, mainState = -1;
        long x = 0, z = 0;
        words >> n >> x >> z >> mainState >> control;
        grunts = 0;
        for (std::string grunt; words >> grunt;)
            ++grunts;
        if (n == 1)
            startX = x, startZ = z;
        if (n < kStickFrom + 1)
            movedBefore = movedBefore || mainState != 0 || x != startX || z != startZ;
        else if (n <= kStickFrom + kStickTicks)
            moving = moving || mainState == kSampleWalkState;
        endX = x;
        endZ = z;
    }
    EXPECT_EQ(control, 1) << report;
    EXPECT_EQ(grunts, 2) << report;
    EXPECT_FALSE(movedBefore) << report;
    EXPECT_TRUE(moving) << "the pushed stick put the player in its moving state\n" << report;
    EXPECT_TRUE(endX != startX || endZ != startZ) << "and moved it\n" << report;
}

} // namespace
} // namespace program_sample_game
