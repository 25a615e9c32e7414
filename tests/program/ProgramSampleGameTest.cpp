// The sample game in the program: the data set tool writes the two archives, and the program's own start-up
// plays them from the boot save check through the title, the logo and the opening into play on the first
// stage, whose script hands the player the pad, starts the music and the ambience and places two grunts and
// the battle's area the player starts in: the player draws the sword (the pad lights the blade), the pushed
// stick moves the player, and slashes wound a grunt. The stage's floor carries the player and its light
// lights it. Drawn on GL, the frames presented to a small window in play show the sky, the ground, the
// walls, a grunt and the player's body with its lit sword, which moves across the frame when the player does
// and whose sword arm swings when it slashes; a fight there of walks all the way round and slashes presents
// the frame of every tick. The legs swing on every walk, also on one that sets out from the stance whose
// layers the player laid when it stopped.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "ProgramRun.h"
#include "engine/app/AppWindow.h"
#include "SampleGameDriver.h"
#include "SamplePlayPad.h"
#include "game2/enemy/Zako.h"
#include "game2/actor/ActorList.h"
#include "game2/frontend/BwTitle.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/player/Player.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameStep.h"
#include "game2/system/task/TaskManager.h"
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxPipelineSelection.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "platform/d3d11/PresentSink.h"
#include "support/PresentedFrames.h"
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
// After the show: ticks before the stick is pushed and how long it is held (up on the walks, back on the run
// that slashes: the player turns about, then walks to a little way off the grunt ahead), the ticks the slash
// button is tapped on (one swing each; a knocked-back grunt may fly out of reach of the later ones), and the
// end.
constexpr int32_t kStickFrom = 5;
constexpr int32_t kStickTicks = 12;
constexpr int32_t kBackTicks = 24;
constexpr int32_t kSlashTaps[] = {40, 60, 80, 100};
constexpr int32_t kDrawnTicksToEnd = 120;
// The run that walks twice: the second walk starts from the stance the player settled into after the first
// (its three layers laid), and the run ends after it without slashing.
bool g_walkTwice = false;
constexpr int32_t kSecondStickFrom = 35;
constexpr int32_t kWalkTwiceTicksToEnd = kSecondStickFrom + kStickTicks + 3;
// A run whose show never ends stops here.
constexpr int32_t kPlayTicksLimit = 500;
// Play begins about 230 ticks after the start under the emulator on a quiet machine and later on a busy
// one (the loads run on their own threads while the frames go on), so the frame limit only stops a run that
// never reaches play; the run ends itself once the slashes are done.
constexpr int kSampleFrames = 3000;
// The player's main states: the drawn stance and its moving form.
constexpr int32_t kSampleDrawnStance = 4;
constexpr int32_t kSampleMovingStance = 3;
// How far a standing player's printed position may stray, tenths of a unit: the printing rounds, so a
// position lying on a half tenth may print either way. Nothing else moves a player who stands: one walking
// frame is 2.5 tenths, and the drift a standing motion with root movement would give passes this in a
// few ticks.
constexpr long kStillTenths = 1;

void SampleLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_sampleReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// A task that runs after the pad layer's read each tick and pushes the left stick fully up (fully down with
// back).
void PushStickNextTick(bool back = false)
{
    static TaskLog log;
    static bool s_back = false;
    s_back = back;
    auto* push = new RecordingTask(45, "stick", &log);
    push->onUpdate = [](RecordingTask& self) {
        GcPadState& pad = GcPad::State();
        pad.leftY = s_back ? -127.0f : 127.0f;
        GcPadButton& button = pad.buttons[s_back ? kGcPadLeftStickDown : kGcPadLeftStickUp];
        button.trigger = button.repeat = 1;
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
// with the player's position (in tenths of a unit, rounded), main state, control byte, whether the sword is
// out with its show ended, whether a slash plays, and every grunt's position and life. Once the sword is out
// the stick is pushed and the slash button tapped. The nearer grunt stands 14 ahead, where the button would
// pull it into the counter step: this run's stick walks the player back, to a little way off it, from where
// the button opens the plain combo. The run that walks twice pushes the stick up.
void PlayTick(Player& player)
{
    const int32_t tick = g_sampleDriver.PlayTicks();
    const bool drawn = sample_game::SampleGameDriver::SwordReady(player);
    if (drawn && g_drawnAt == 0) {
        g_drawnAt = tick;
        StageLine(player);
    }
    const int32_t since = g_drawnAt != 0 ? tick - g_drawnAt : -1;
    if (since >= kStickFrom && since < kStickFrom + (g_walkTwice ? kStickTicks : kBackTicks))
        PushStickNextTick(!g_walkTwice);
    if (g_walkTwice) {
        if (since >= kSecondStickFrom && since < kSecondStickFrom + kStickTicks)
            PushStickNextTick();
        // The left leg's swing (the sine of its turn about X, in thousandths) and whether the body holds a
        // layer on slot 1.
        const ModelNode* leg = player.model != nullptr ? player.model->FindNodeByName("LEG_L") : nullptr;
        const MotionSlot* layer = player.model != nullptr ? &player.model->slots[1] : nullptr;
        std::ostringstream limb;
        limb << "limb " << since << " " << player.mainState << " "
             << (leg != nullptr ? std::lround(1000 * leg->local.m[2][1]) : 0) << " "
             << int(layer != nullptr && (layer->active[0] != 0 || layer->active[1] != 0));
        SampleLine(limb.str());
        if (since >= kWalkTwiceTicksToEnd || tick >= kPlayTicksLimit)
            _exit(0);
        return;
    }
    for (int32_t tap : kSlashTaps)
        if (since == tap)
            program_pad::TapNextTick(kGcPadY);
    std::ostringstream play;
    play << "play " << tick << " " << std::lround(10 * player.position.x) << " " << std::lround(10 * player.position.z)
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
        ASSERT_EQ(CopySampleDataSet(), "");
    }

    std::string Run(bool (*tick)(), int frames, bool walkTwice = false)
    {
        g_sampleReport = folder.Path("report.txt");
        g_sampleTick = g_drawnAt = 0;
        g_walkTwice = walkTwice;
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

    // Still before the stick; in the moving stance and moved while it is pushed; still again once it is let
    // go, until the first slash. A tick may run more than one frame (a slow machine): the walk a tick is then
    // no shorter, and a standing player stays where it is however many frames pass.
    auto strayed = [&plays](size_t from, size_t to) {
        long most = 0;
        for (size_t i = from; i <= to; ++i)
            most = std::max({most, std::labs(plays[i].x - plays[from].x), std::labs(plays[i].z - plays[from].z)});
        return most;
    };
    const size_t pushed = drawn + kStickFrom, released = pushed + kBackTicks + 1;
    bool moving = false;
    for (size_t i = pushed + 1; i < released; ++i)
        moving = moving || plays[i].mainState == kSampleMovingStance;
    EXPECT_LE(strayed(drawn, pushed), kStillTenths) << "the player stood before the stick\n" << report;
    EXPECT_TRUE(moving) << "the pushed stick put the player in the moving stance\n" << report;
    // At least half the walking pace over the ticks the stick was held, at one frame a tick.
    const double walked = std::hypot(double(plays[released].x - plays[pushed].x),
                                     double(plays[released].z - plays[pushed].z));
    EXPECT_GE(walked, 0.5 * kBackTicks * 10.0 * sample_game::kWalkPerFrame) << "and moved it\n" << report;
    EXPECT_LE(strayed(released + 1, drawn + kSlashTaps[0]), kStillTenths)
        << "the player stood once the stick was let go\n" << report;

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

    // Every seam the sample's way reaches runs its real owner. The player's and the bike's parts are installed
    // with some entries still on their defaults, each with its reason listed; any other seam on its default is
    // a seam the sample may reach, and fails here.
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");
    const std::vector<std::string> census = ReportValues(log, "census:");
    ASSERT_FALSE(census.empty()) << log;
    const auto listedEntry = [](const std::string& line) {
        for (const char* owner : {"PlayerThinkParts.", "PlayerHitWorld.", "PlayerCombatParts.", "BikeParts."})
            if (line.rfind(owner, 0) == 0)
                return line.find(" default, with no reason listed") == std::string::npos;
        return false;
    };
    std::string onDefault;
    for (size_t i = 1; i < census.size(); ++i) // the first line counts them
        if (census[i].find(" default") != std::string::npos && !listedEntry(census[i]))
            onDefault += census[i] + '\n';
    EXPECT_TRUE(onDefault.empty()) << onDefault;

    // The sample holds every file that its way into play and the fight ask for: none is reported missing.
    for (const char* missing : {"missing '", "not found"})
        EXPECT_EQ(log.find(missing), std::string::npos) << log;
}

TEST_F(ProgramSampleGame, TheDrawnPlayersLegsSwingOnEveryWalkAlsoOneThatSetsOutFromTheSettledStance)
{
    const std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
    folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
    const std::string report = Run(SampleTick, kSampleFrames, true);
    // Per walk, the left leg's readings on the ticks the player is in the moving stance.
    std::vector<long> walks[2];
    bool layeredBeforeSecond = false;
    for (const std::string& text : ReportValues(report, "limb")) {
        long since = 0, state = 0, leg = 0, layered = 0;
        std::istringstream(text) >> since >> state >> leg >> layered;
        if (since == kSecondStickFrom)
            layeredBeforeSecond = layered != 0;
        if (state != kSampleMovingStance)
            continue;
        if (since > kStickFrom && since <= kStickFrom + kStickTicks)
            walks[0].push_back(leg);
        else if (since > kSecondStickFrom && since <= kSecondStickFrom + kStickTicks)
            walks[1].push_back(leg);
    }
    EXPECT_TRUE(layeredBeforeSecond) << "the second walk sets out from the stance's layers\n" << report;
    for (int walk = 0; walk < 2; ++walk) {
        ASSERT_GE(walks[walk].size(), size_t(kStickTicks / 2)) << "walk " << walk << "\n" << report;
        const auto [low, high] = std::minmax_element(walks[walk].begin(), walks[walk].end());
        // The stride turns the leg 0.8 each way over 60 frames: within a few ticks it turns by a tenth.
        EXPECT_GE(*high - *low, 100) << "the leg swings on walk " << walk << "\n" << report;
    }
}

// The drawn sample as a player sees it: the frames presented to a small window (320 x 240, so that the
// software rasterizer draws them quickly enough under the emulator too) read back and kept as images: one
// in play once the sword is out and the camera has come round behind the player, then, with the player set
// down beside where it stood, across the camera's view, each frame presented over the next few ticks; then
// the player standing and slashing.
GameHookTable g_drawnGame;
sample_game::SampleGameDriver g_drawnDriver;
std::string g_drawnFolder;
int32_t g_drawnReady = 0;
bool g_drawnResized = false;
// Ticks after the sword is out when the first frame in play is read.
constexpr int32_t kFirstFrame = 60;
// The play tick the player was moved on (0 before), and how many frames are read after it: the frame a
// tick arms comes a tick or two later, and by then the camera has begun to follow the player.
int32_t g_movedAt = 0;
int32_t g_framesAfter = 0;
constexpr int32_t kFramesAfterMove = 6;
// How far the player is moved, to the camera's right: three times the body's width.
constexpr float kSideStep = 6.0f * sample_game::kBodyHalfWidth;
constexpr int kDrawnWidth = 320;
constexpr int kDrawnHeight = 240;

std::string DrawnFrameName(int32_t index) { return g_drawnFolder + "/frame" + std::to_string(index) + ".ppm"; }

// The window starts at the desktop's size; the player makes it small (kDrawnWidth x kDrawnHeight) once, as a
// user drags its frame.
void ShrinkWindowOnce(bool& shrunk)
{
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance()); window != nullptr && !shrunk) {
        SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kDrawnWidth, kDrawnHeight);
        shrunk = true;
    }
}

// The player set down kSideStep to the camera's right, on the ground; the camera is not snapped behind it.
void MovePlayerAside(Player& player)
{
    const Mtx34& view = GcRender.view;
    const float right[2] = {view.m[0][0], view.m[0][2]};
    const float length = std::hypot(right[0], right[1]);
    Vec3 at = player.position;
    at.x += kSideStep * right[0] / length;
    at.z += kSideStep * right[1] / length;
    player.SetPositionOnGround(at, 0);
}

// After the move's frames: once the camera has settled again, two frames of the player standing; then the
// slash button tapped and the frames of the swing, each presented one after another.
constexpr int32_t kSettleTicks = 40;
constexpr int32_t kStillFrames = 2;
constexpr int32_t kSlashFrames = 10;
constexpr int32_t kFirstStill = kFramesAfterMove + 1;
constexpr int32_t kFirstSlash = kFirstStill + kStillFrames;
constexpr int32_t kLastFrame = kFirstSlash + kSlashFrames - 1;
// A run whose frames never all come stops here.
constexpr int32_t kDrawnTicksLimit = 800;
// The tick the move's frames ended on (0 before).
int32_t g_settleFrom = 0;

// Frame 0 read once the sword is out and the camera settled; once it is on disk, the player moved aside and
// frames 1 to kFramesAfterMove read one after another; then the still and the swing's frames; the run ends
// once the last is on disk.
bool DrawnTick()
{
    const bool result = g_drawnGame.tick();
    ShrinkWindowOnce(g_drawnResized);
    Player* player = g_drawnDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t tick = g_drawnDriver.PlayTicks();
    if (tick >= kDrawnTicksLimit)
        _exit(0);
    if (g_drawnReady == 0 && sample_game::SampleGameDriver::SwordReady(*player))
        g_drawnReady = tick;
    if (g_drawnReady != 0 && tick - g_drawnReady == kFirstFrame)
        presented_frames::CaptureNext(DrawnFrameName(0));
    if (g_drawnReady == 0 || tick - g_drawnReady <= kFirstFrame || presented_frames::Pending())
        return result;
    if (g_movedAt == 0) {
        MovePlayerAside(*player);
        g_movedAt = tick;
    }
    if (g_framesAfter == kLastFrame)
        _exit(0);
    if (g_framesAfter == kFramesAfterMove) {
        if (g_settleFrom == 0)
            g_settleFrom = tick;
        if (tick - g_settleFrom < kSettleTicks)
            return result;
    }
    if (g_framesAfter + 1 == kFirstSlash)
        program_pad::TapNextTick(kGcPadY);
    presented_frames::CaptureNext(DrawnFrameName(++g_framesAfter));
    return result;
}

bool DrawnInit()
{
    presented_frames::Install();
    return g_drawnGame.init == nullptr || g_drawnGame.init();
}

// Whether a pixel is the player's body's: lit or in shade, its red keeps at least twice the other two channels.
// The top left corner is the heads-up life gauge's, whose full cells are red too (and beat).
bool BodyPixel(const presented_frames::Frame& frame, int x, int y)
{
    if (x < frame.width / 5 && y < frame.height * 3 / 10)
        return false;
    const uint8_t* p = frame.At(x, y);
    return p[0] >= 24 && p[0] >= 2 * p[1] && p[0] >= 2 * p[2];
}

// What a frame shows, counted over every pixel: the sky (blue leads) in the top quarter, with the mean of
// its red and green over its top sixteenth and over the rest of the quarter; the lit ground (green leads) in
// the bottom quarter; the player's body with its pixels' mean column; the grunts' bodies (red and green high
// and close, blue far below both: not the crates' orange), the walls (bright, blue lowest) and the lit blade's
// beam: its glow adds up to white (every channel 250 or more) along a line a few pixels wide at this size,
// where the snow is bluish, the walls cream, and nothing else that white is as narrow.
struct FrameCounts {
    int64_t sky = 0, ground = 0, body = 0, bodyX = 0, grunt = 0, wall = 0, beam = 0;
    double skyTop = 0, skyLow = 0;
};

FrameCounts CountFrame(const presented_frames::Frame& frame)
{
    FrameCounts counts;
    int64_t top = 0, low = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.At(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (y < frame.height / 4 && b > r + 40 && b > g + 20) {
                ++counts.sky;
                // A snowflake falling past the camera lays a light halo over the sky: the sky's own shade is
                // read where none lies.
                if (r < 120) {
                    (y < frame.height / 16 ? counts.skyTop : counts.skyLow) += r + g;
                    ++(y < frame.height / 16 ? top : low);
                }
            }
            if (y >= frame.height * 3 / 4 && g > r + 20 && g > b + 10)
                ++counts.ground;
            if (BodyPixel(frame, x, y)) {
                ++counts.body;
                counts.bodyX += x;
            }
            if (r > 120 && 4 * g > 3 * r && b * 2 < g && b * 2 < r)
                ++counts.grunt;
            if (y >= frame.height / 4 && r > 180 && g > 180 && b > 150 && b < r && b < g && r - b < 60)
                ++counts.wall;
        }
    // The beam's rows: runs of white pixels, each at most kBeamWidest wide, between pixels of another colour.
    constexpr int kBeamWidest = 4;
    const auto white = [&frame](int x, int y) {
        const uint8_t* p = frame.At(x, y);
        return p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
    };
    for (int y = 0; y < frame.height; ++y)
        for (int x = 1; x < frame.width;) {
            if (!white(x, y) || white(x - 1, y)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < frame.width && white(x, y))
                ++x;
            if (x < frame.width && x - from <= kBeamWidest)
                counts.beam += x - from;
        }
    if (counts.body != 0)
        counts.bodyX /= counts.body;
    counts.skyTop = top != 0 ? counts.skyTop / double(top) : 0.0;
    counts.skyLow = low != 0 ? counts.skyLow / double(low) : 0.0;
    return counts;
}

// The player's body's pixels in a frame, with their bounding box.
struct BodyShape {
    std::vector<bool> pixels;
    int width = 0, left = 0, top = 0, right = -1, bottom = -1;
    int64_t meanX = 0;
};

BodyShape ShapeOf(const presented_frames::Frame& frame)
{
    BodyShape shape;
    shape.width = frame.width;
    shape.pixels.assign(size_t(frame.width) * size_t(frame.height), false);
    shape.left = frame.width;
    shape.top = frame.height;
    int64_t count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (BodyPixel(frame, x, y)) {
                shape.pixels[size_t(y) * size_t(frame.width) + size_t(x)] = true;
                shape.left = std::min(shape.left, x);
                shape.top = std::min(shape.top, y);
                shape.right = std::max(shape.right, x);
                shape.bottom = std::max(shape.bottom, y);
                shape.meanX += x;
                ++count;
            }
    if (count != 0)
        shape.meanX /= count;
    return shape;
}

bool ShapeAt(const BodyShape& shape, int x, int y)
{
    x += shape.left;
    y += shape.top;
    return x <= shape.right && y <= shape.bottom && shape.pixels[size_t(y) * size_t(shape.width) + size_t(x)];
}

// The pixels in one shape and not in the other, each laid from its own bounding box's corner: how much the
// body's outline changed, wherever on the frame each stands. A body that moves or turns whole changes little.
int64_t ShapeDifference(const BodyShape& a, const BodyShape& b)
{
    const int width = std::max(a.right - a.left, b.right - b.left) + 1;
    const int height = std::max(a.bottom - a.top, b.bottom - b.top) + 1;
    int64_t differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differ += ShapeAt(a, x, y) != ShapeAt(b, x, y) ? 1 : 0;
    return differ;
}

// On GL's software rasterizer, where the host runs the program itself, the run takes about 11 s. Under the
// user-mode emulator it took 40 s on an 8-core machine under a load of 8 and up to 5 minutes beside a whole
// test run under a load of 20 to 60, four fifths of it the rasterizer's threads drawing (a cold or a warm
// shader cache made no difference), inside a run's hang limit (ProgramRun::kTimeLimit); the small window,
// drawn at its size, keeps the pixel work down.
class ProgramSampleGameDrawn : public ProgramSampleGame {
protected:
    ProgramSampleGameDrawn() { DrawWithGl(); }
};

TEST_F(ProgramSampleGameDrawn, ThePresentedFramesShowTheSkyTheLitStageAndThePlayerWithItsLitSwordWhoseArmSwingsAsItSlashes)
{
    const std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
    folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
    // The read-back looks at the picture as the game drew it; the anti-aliasing pass, which blends every edge
    // it finds with what lies beside it, is shown by its own run.
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\nEnableAA=0\n");
    g_drawnFolder = folder.Path();
    g_drawnGame = GameMainHooks();
    g_drawnDriver = sample_game::SampleGameDriver();
    g_drawnReady = g_movedAt = g_framesAfter = g_settleFrom = 0;
    g_drawnResized = false;
    GameHookTable hooks = g_drawnGame;
    hooks.init = DrawnInit;
    hooks.tick = DrawnTick;
    EXPECT_EQ(Wait(StartWithHooks(kSampleFrames, hooks)), 0) << folder.Read("errors.txt");

    std::vector<FrameCounts> frames;
    std::vector<BodyShape> shapes;
    for (int32_t i = 0; i <= kLastFrame; ++i) {
        const presented_frames::Frame frame = presented_frames::ReadPresentedFrame(DrawnFrameName(i));
        ASSERT_EQ(frame.width, kDrawnWidth) << "frame " << i << "\n" << folder.Read("errors.txt");
        ASSERT_EQ(frame.height, kDrawnHeight) << "frame " << i;
        frames.push_back(CountFrame(frame));
        shapes.push_back(ShapeOf(frame));
    }
    // Every frame: the sky model above, darker overhead than towards the horizon, and the lit ground below,
    // each over most of its quarter of the whole window (nothing drawn at another size, nothing left
    // covered), and the player's body.
    const int64_t quarter = int64_t(kDrawnWidth) * kDrawnHeight / 4;
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GT(frames[i].sky, quarter / 2) << "frame " << i;
        EXPECT_LT(frames[i].skyTop + 10.0, frames[i].skyLow) << "frame " << i;
        EXPECT_GT(frames[i].ground, quarter / 2) << "frame " << i;
        EXPECT_GT(frames[i].body, 100) << "frame " << i;
    }
    // Behind the player the stage's far wall and ahead of it a grunt.
    EXPECT_GT(frames[0].wall, quarter / 8);
    EXPECT_GT(frames[0].grunt, 30);
    // The body stood in the middle; once the player moved aside, its pixels went across the frame with it.
    EXPECT_LT(std::abs(frames[0].bodyX - kDrawnWidth / 2), kDrawnWidth / 10);
    int64_t farthest = 0;
    for (int32_t i = 1; i <= kFramesAfterMove; ++i)
        farthest = std::max(farthest, std::abs(frames[size_t(i)].bodyX - frames[0].bodyX));
    EXPECT_GT(farthest, kDrawnWidth / 10);

    // Standing, the sword's lit beam rises from the player's hand: a line two or three pixels wide and a few
    // dozen high at this size. (Swinging, the blade passes in front of the body, which hides it from the
    // camera behind.)
    for (int32_t i = kFirstStill; i < kFirstSlash; ++i)
        EXPECT_GT(frames[size_t(i)].beam, 20) << "frame " << i;
    // Standing, the body keeps its outline from one frame to the next (the snow passing before it is all
    // that changes).
    const BodyShape& still = shapes[kFirstStill + 1];
    const int64_t stillChange = ShapeDifference(shapes[kFirstStill], still);
    // The swing raises the sword arm over the head: the outline changes many times more than standing does.
    int64_t swing = 0;
    for (int32_t i = kFirstSlash; i <= kLastFrame; ++i)
        swing = std::max(swing, ShapeDifference(still, shapes[size_t(i)]));
    EXPECT_GT(swing, std::max<int64_t>(700, 5 * stillChange)) << "standing " << stillChange;
}

// A fight on the GL device, in the small window: once the sword is out the player walks to the grunts, slashes
// every kPipelineSlashEvery ticks for kPipelineFightTicks ticks and, from kCircleFrom, walks two full circles
// while the slashes go on, so that its body turns every way to the camera and shows each face nearly
// edge-on at some tick, the footprint of a texture filter's pixel then stretched across thousands of texels.
// Every tick of the fight presents its frame (a frame waits until the previous one is shown), and with the
// shipped pipeline cache beside the program every pipeline the fight draws with is found there, so none is
// compiled during play (where a compile is a hitch of the frame that meets it).
constexpr int32_t kPipelineFightTicks = 600;
constexpr int32_t kPipelineSlashEvery = 20;
constexpr int32_t kCircleFrom = 200;
constexpr int32_t kCircleTicks = 240;
std::vector<std::string> g_pipelinesBeforePlay;
std::vector<std::string> g_pipelinesInPlay;
float g_gruntLifeAtDraw = 0;
bool g_fightResized = false;
// Frames presented so far (counted on the presenting thread), and the count when the sword's show ended.
std::atomic<int32_t> g_fightPresented{0};
int32_t g_presentedAtDraw = 0;
// The player's facing over the circles, unwound (radians turned since the circles began): the last facing
// read, the turn so far and its least and greatest.
float g_fightLastYaw = 0, g_fightTurn = 0, g_fightTurnLow = 0, g_fightTurnHigh = 0;
constexpr float kFightPi = std::numbers::pi_v<float>;

void CountNewPipeline(const GxPipelineKey& key)
{
    uint8_t bytes[kGxKeyFileBytes];
    GxWriteKeyBytes(key, bytes);
    std::string text;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const uint8_t byte : bytes)
        text += {kDigits[byte >> 4], kDigits[byte & 15]};
    (g_sampleDriver.PlayTicks() == 0 ? g_pipelinesBeforePlay : g_pipelinesInPlay).push_back(text);
}

void CountFightPresent(const uint8_t*, int, int, void*) { ++g_fightPresented; }

float GruntLifeLeft()
{
    float life = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor))
            life += grunt->life;
    return life;
}

bool PipelinesInit()
{
    GxSetNewPipelineHook(CountNewPipeline);
    SetPresentSink(CountFightPresent, nullptr);
    return g_sampleGame.init == nullptr || g_sampleGame.init();
}

// The report: "at TICK WHERE presented P" every 100 play ticks; at the end "before-play KEY" per pipeline built
// before play and "in-play KEY" per pipeline built in it, then "life-lost L" (the grunts' life the slashes
// took), "fight T" (play ticks the fight ran), "presented P" (frames presented over them) and "turned LOW HIGH"
// (the least and greatest of the player's unwound turn over the circles).
bool PipelinesTick()
{
    const bool result = g_sampleGame.tick();
    ShrinkWindowOnce(g_fightResized);
    Player* player = g_sampleDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t tick = g_sampleDriver.PlayTicks();
    // Where the run stands now and then, for a run that outlives its time limit.
    if (tick % 100 == 0)
        SampleLine("at " + std::to_string(tick) + " " + g_sampleDriver.Where() + " presented " +
                   std::to_string(g_fightPresented));
    if (g_drawnAt == 0 && sample_game::SampleGameDriver::SwordReady(*player)) {
        g_drawnAt = tick;
        g_gruntLifeAtDraw = GruntLifeLeft();
        g_presentedAtDraw = g_fightPresented;
    }
    const int32_t since = g_drawnAt != 0 ? tick - g_drawnAt : -1;
    if (since >= kStickFrom && since < kStickFrom + kStickTicks)
        PushStickNextTick();
    if (since >= kCircleFrom && since < kCircleFrom + kCircleTicks) {
        const float stick = 4.0f * kFightPi * float(since - kCircleFrom) / float(kCircleTicks);
        sample_play_pad::SteerNextTick(127.0f * std::sin(stick), 127.0f * std::cos(stick));
        if (since == kCircleFrom)
            g_fightTurn = g_fightTurnLow = g_fightTurnHigh = 0;
        else
            g_fightTurn += std::remainder(player->rotation.y - g_fightLastYaw, 2.0f * kFightPi);
        g_fightLastYaw = player->rotation.y;
        g_fightTurnLow = std::min(g_fightTurnLow, g_fightTurn);
        g_fightTurnHigh = std::max(g_fightTurnHigh, g_fightTurn);
    }
    if (since > 0 && since % kPipelineSlashEvery == 0)
        program_pad::TapNextTick(kGcPadY);
    if (since == kPipelineFightTicks || tick >= kPlayTicksLimit + kPipelineFightTicks) {
        for (const std::string& key : g_pipelinesBeforePlay)
            SampleLine("before-play " + key);
        for (const std::string& key : g_pipelinesInPlay)
            SampleLine("in-play " + key);
        SampleLine("life-lost " + std::to_string(g_gruntLifeAtDraw - GruntLifeLeft()));
        SampleLine("fight " + std::to_string(std::max(since, 0)));
        SampleLine("presented " + std::to_string(g_fightPresented - g_presentedAtDraw));
        SampleLine("turned " + std::to_string(g_fightTurnLow) + " " + std::to_string(g_fightTurnHigh));
        _exit(0);
    }
    return result;
}

TEST_F(ProgramSampleGameDrawn, AFightOfWalksAndSlashesPresentsEveryFrameAndCompilesNoPipelineWithTheShippedCache)
{
    const std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
    folder.Write("saved/KVZ2/saves/savedata.bin", ZlibCompress(std::string(file.begin(), file.end())));
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\n");
    // The hooked run's program is this test's, beside which no cache is built: the game folder's copy of the
    // shipped file is read first.
    std::filesystem::create_directories(folder.Path("game/Shaders"));
    std::filesystem::copy_file(
        std::filesystem::path(program_paths::kProgram).parent_path() / "Shaders" / "pipeline.win32.cache",
        folder.Path("game/Shaders/pipeline.win32.cache"));
    g_pipelinesBeforePlay.clear();
    g_pipelinesInPlay.clear();
    g_sampleReport = folder.Path("report.txt");
    g_sampleDriver = sample_game::SampleGameDriver();
    g_drawnAt = 0;
    g_fightResized = false;
    g_sampleGame = GameMainHooks();
    GameHookTable hooks = g_sampleGame;
    hooks.init = PipelinesInit;
    hooks.tick = PipelinesTick;
    EXPECT_EQ(Wait(StartWithHooks(kSampleFrames, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    const std::string log = folder.Read("saved/KVZ2/kvz2.log");

    ASSERT_NE(ReportOne(log, "graphics:").find(" pipelines from "), std::string::npos) << "the cache was read\n"
                                                                                        << log;
    ASSERT_EQ(ReportOne(report, "fight"), std::to_string(kPipelineFightTicks)) << report;
    EXPECT_GT(std::stof(ReportOne(report, "life-lost")), 0.0f) << "the slashes landed: the fight drew its hits";
    // The frame of each tick but the last (which may still be in flight) was shown.
    EXPECT_GE(std::stoi(ReportOne(report, "presented")), kPipelineFightTicks - 1) << report;
    // The circles turned the player all the way round, and more.
    float low = 0, high = 0;
    std::istringstream(ReportOne(report, "turned")) >> low >> high;
    EXPECT_GT(high - low, 2.0f * kFightPi) << report;
    EXPECT_EQ(ReportValues(report, "in-play"), std::vector<std::string>()) << "compiled in play";
    EXPECT_EQ(ReportValues(report, "before-play"), std::vector<std::string>()) << "compiled before play";
}

} // namespace
} // namespace program_sample_game
