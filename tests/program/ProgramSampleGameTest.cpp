// The sample game in the program: the data set tool writes the two archives, and the program's own start-up
// plays them from the boot save check through the title, the logo and the opening into play on the first
// stage, whose script hands the player the pad, starts the music and the ambience and places two grunts and
// the battle's area the player starts in: the player draws the sword (the pad lights the blade), the pushed
// stick moves the player, and slashes wound a grunt. The stage's floor carries the player and its light
// lights it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "ProgramRun.h"
#include "SampleGameDriver.h"
#include "game2/enemy/Zako.h"
#include "game2/actor/ActorList.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageDrawLights.h"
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
sample_game::SampleGameDriver g_sampleDriver;
// The play tick the sword's show ended on (0 before).
int32_t g_drawnAt = 0;
// After the show: ticks before the stick is pushed and how long it is held, the ticks the slash button is
// tapped on (one swing each; a knocked-back grunt may fly out of reach of the later ones), and the end.
constexpr int32_t kStickFrom = 5;
constexpr int32_t kStickTicks = 12;
constexpr int32_t kSlashTaps[] = {30, 50, 70, 90};
constexpr int32_t kDrawnTicksToEnd = 110;
// A run whose show never ends stops here.
constexpr int32_t kPlayTicksLimit = 500;
// Play begins about 230 ticks after the start under the emulator on a quiet machine and later on a busy
// one (the loads run on their own threads while the frames go on), so the frame limit only stops a run that
// never reaches play; the run ends itself once the slashes are done.
constexpr int kSampleFrames = 3000;
// The player's main states: the drawn stance and its moving form.
constexpr int32_t kSampleDrawnStance = 4;
constexpr int32_t kSampleMovingStance = 3;

void SampleLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_sampleReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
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

// A task that runs after the pad layer's read and holds the slash button down for that tick only: the next
// tick's read lets it go, which the player's input takes for a tap.
void TapSlashNextTick()
{
    static TaskLog log;
    auto* tap = new RecordingTask(45, "tap", &log);
    tap->onUpdate = [](RecordingTask& self) {
        GcPadButton& button = GcPad::State().buttons[kGcPadY];
        button.hold = button.trigger = button.repeat = 1;
        self.Kill();
    };
}

// What the stage gives play, once the sword is out:
//   stage GROUND SUN MUSIC AMBIENCE
// whether the player stands on the stage's collision, whether one of the stage's directional lights is on
// in the sample's sun colour, and whether the music and the ambience sound.
void StageLine(const Player& player)
{
    bool sun = false;
    for (int32_t i = 0; i < Lighting::kPerGroup; ++i) {
        const LightEntry& light = StageLights().lights[i];
        sun = sun || (light.enabled != 0 && std::equal(std::begin(sample_game::kSunColour),
                                                       std::end(sample_game::kSunColour), light.colour));
    }
    GameSoundSlots* sound = GetGameSoundSlots();
    std::ostringstream line;
    line << "stage " << int(player.groundObject != nullptr) << " " << int(sun) << " " << int(IsBgmPlaying()) << " "
         << int(sound != nullptr && sound->IsPlayingId(sample_game::kAmbienceSequence));
    SampleLine(line.str());
}

// In play, each tick a line
//   play N X Z MAIN CONTROL DRAWN SLASH [GX,GZ,LIFE]...
// with the player's position (rounded), main state, control byte, whether the sword is out with its show
// ended, whether a slash plays, and every grunt's position and life. Once the sword is out the stick is
// pushed and the slash button tapped.
void PlayTick(Player& player)
{
    const int32_t tick = g_sampleDriver.PlayTicks();
    const bool drawn = sample_game::SampleGameDriver::SwordReady(player);
    if (drawn && g_drawnAt == 0) {
        g_drawnAt = tick;
        StageLine(player);
    }
    const int32_t since = g_drawnAt != 0 ? tick - g_drawnAt : -1;
    if (since >= kStickFrom && since < kStickFrom + kStickTicks)
        PushStickNextTick();
    for (int32_t tap : kSlashTaps)
        if (since == tap)
            TapSlashNextTick();
    std::ostringstream play;
    play << "play " << tick << " " << std::lround(player.position.x) << " " << std::lround(player.position.z)
         << " " << player.mainState << " " << int(player.controlOn) << " " << int(drawn) << " "
         << int(player.IsSlashAttackMotion());
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor))
            play << " " << std::lround(grunt->position.x) << "," << std::lround(grunt->position.z) << ","
                 << grunt->life;
    SampleLine(play.str());
    // Every line is on disk already (each is written and closed on its own).
    if (since >= kDrawnTicksToEnd || tick >= kPlayTicksLimit)
        _exit(0);
}

// Each tick a line
//   tick N MODE STEP TITLE RESULT STAGE NAME READY [X Z MAIN CONTROL]
// with the MAIN task's mode and step, the title's state and result (-1 -9 without one), the stage manager's
// state and current stage ("-" without one), whether the player's equipment is ready (-1 without a player)
// and, with a player, its position (rounded), main state and control byte. The sample's player drives the
// title and the sword's show.
bool SampleTick()
{
    const bool result = g_sampleGame.tick();
    const YbGameTask* main = MainTask::current;
    const auto* title = static_cast<const BwTitle*>(LiveFrontScreen(FrontScreen::Title));
    const StageManager* stage = StageManager::Instance();
    ActorManager* actors = ActorManager::Instance();
    Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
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
    if (Player* playing = g_sampleDriver.Step())
        PlayTick(*playing);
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
        g_sampleTick = g_drawnAt = 0;
        g_sampleDriver = sample_game::SampleGameDriver();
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

// One play tick's line, read back.
struct SamplePlayLine {
    int32_t tick = 0, mainState = -1, control = -1, drawn = 0, slash = 0;
    long x = 0, z = 0;
    std::vector<float> gruntLives;
};

std::vector<SamplePlayLine> SamplePlays(const std::string& report)
{
    std::vector<SamplePlayLine> plays;
    for (const std::string& text : ReportValues(report, "play")) {
        std::istringstream words(text);
        SamplePlayLine line;
        words >> line.tick >> line.x >> line.z >> line.mainState >> line.control >> line.drawn >> line.slash;
        for (std::string grunt; words >> grunt;)
            line.gruntLives.push_back(std::stof(grunt.substr(grunt.rfind(',') + 1)));
        plays.push_back(line);
    }
    return plays;
}

TEST_F(ProgramSampleGame, TheFlowPlaysTheSampleIntoPlayWhereTheSwordIsDrawnTheStickMovesThePlayerAndSlashesWoundAGrunt)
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
    EXPECT_EQ(last.step, sample_game::kPlayStep) << report;
    EXPECT_EQ(last.stage, kStageRunning) << report;
    EXPECT_EQ(last.stageName, sample_game::kStage) << report;
    EXPECT_EQ(last.ready, 1) << report;

    // The stage's script gave the player the pad and placed its two grunts; standing in the battle's area,
    // the player drew the sword, whose show waited for the pad to light the blade.
    const std::vector<SamplePlayLine> plays = SamplePlays(report);
    ASSERT_FALSE(plays.empty()) << report;
    EXPECT_EQ(plays.back().control, 1) << report;
    EXPECT_EQ(plays.back().gruntLives.size(), 2u) << report;
    size_t drawn = 0;
    while (drawn < plays.size() && plays[drawn].drawn == 0)
        ++drawn;
    ASSERT_LT(drawn + kDrawnTicksToEnd, plays.size()) << "the sword's show ended and the run went on\n" << report;
    EXPECT_EQ(plays[drawn].mainState, kSampleDrawnStance) << report;

    // The stage's floor carries the player, its light is the stage's first light, and its script started
    // the music (a stream) and the ambience (a sequence).
    EXPECT_EQ(ReportOne(report, "stage"), "1 1 1 1") << report;

    // Still before the stick; in the moving stance and moved while it is pushed.
    const SamplePlayLine& start = plays[drawn];
    bool movedBefore = false, moving = false;
    for (size_t i = drawn; i < drawn + kStickFrom; ++i)
        movedBefore = movedBefore || plays[i].x != start.x || plays[i].z != start.z;
    for (size_t i = drawn + kStickFrom + 1; i <= drawn + kStickFrom + kStickTicks; ++i)
        moving = moving || plays[i].mainState == kSampleMovingStance;
    const SamplePlayLine& walked = plays[drawn + kSlashTaps[0]];
    EXPECT_FALSE(movedBefore) << report;
    EXPECT_TRUE(moving) << "the pushed stick put the player in the moving stance\n" << report;
    EXPECT_TRUE(walked.x != start.x || walked.z != start.z) << "and moved it\n" << report;

    // No slash and every grunt unhurt before the taps; after them the player slashed and a grunt's life
    // dropped.
    ASSERT_FALSE(plays[drawn].gruntLives.empty()) << report;
    const float full = plays[drawn].gruntLives[0];
    bool slashedEarly = false, hurtEarly = false, slashed = false;
    float lowest = full;
    for (size_t i = drawn; i < plays.size(); ++i) {
        const bool afterTap = i > drawn + kSlashTaps[0];
        slashedEarly = slashedEarly || (!afterTap && plays[i].slash != 0);
        slashed = slashed || (afterTap && plays[i].slash != 0);
        for (float life : plays[i].gruntLives) {
            hurtEarly = hurtEarly || (!afterTap && life != full);
            lowest = std::fmin(lowest, life);
        }
    }
    EXPECT_FALSE(slashedEarly) << report;
    EXPECT_FALSE(hurtEarly) << report;
    EXPECT_TRUE(slashed) << report;
    EXPECT_LT(lowest, full) << "a slash wounded a grunt\n" << report;
}

} // namespace
} // namespace program_sample_game
