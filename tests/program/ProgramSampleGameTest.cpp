// The sample game in the program: the data set tool writes the two archives, and the program's own start-up
// plays them from the boot save check through the title, the logo and the opening into play on the first
// stage, whose script hands the player the pad, starts the music and the ambience and places two grunts and
// the battle's area the player starts in: the player draws the sword (the pad lights the blade), the pushed
// stick moves the player, and slashes wound a grunt. The stage's floor carries the player and its light
// lights it. Drawn on GL, frames in play show the sky, the ground and the player's body, which moves across
// the frame when the player does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "ProgramRun.h"
#include "SampleGameDriver.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxTextureDecode.h"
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
#include "game2/system/main/GameStep.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcRenderState.h"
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
// with the player's position (in tenths of a unit, rounded), main state, control byte, whether the sword is
// out with its show ended, whether a slash plays, and every grunt's position and life. Once the sword is out
// the stick is pushed and the slash button tapped.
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

    // Still before the stick; in the moving stance and moved while it is pushed; still again once it is let
    // go, until the first slash. A tick may run more than one frame (a slow machine): the walk a tick is then
    // no shorter, and a standing player stays where it is however many frames pass.
    auto strayed = [&plays](size_t from, size_t to) {
        long most = 0;
        for (size_t i = from; i <= to; ++i)
            most = std::max({most, std::labs(plays[i].x - plays[from].x), std::labs(plays[i].z - plays[from].z)});
        return most;
    };
    const size_t pushed = drawn + kStickFrom, released = pushed + kStickTicks + 1;
    bool moving = false;
    for (size_t i = pushed + 1; i < released; ++i)
        moving = moving || plays[i].mainState == kSampleMovingStance;
    EXPECT_LE(strayed(drawn, pushed), kStillTenths) << "the player stood before the stick\n" << report;
    EXPECT_TRUE(moving) << "the pushed stick put the player in the moving stance\n" << report;
    // At least half the walking pace over the ticks the stick was held, at one frame a tick.
    const double walked = std::hypot(double(plays[released].x - plays[pushed].x),
                                     double(plays[released].z - plays[pushed].z));
    EXPECT_GE(walked, 0.5 * kStickTicks * 10.0 * sample_game::kWalkPerFrame) << "and moved it\n" << report;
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
    // with some entries still waiting for their owners, each listed as awaited; any other seam on its default is
    // a seam the sample may reach, and fails here.
    const std::string errors = folder.Read("errors.txt");
    const std::vector<std::string> census = ReportValues(errors, "census:");
    ASSERT_FALSE(census.empty()) << errors;
    const auto awaitedEntry = [](const std::string& line) {
        for (const char* owner : {"PlayerThinkParts.", "PlayerHitWorld.", "PlayerCombatParts.", "BikeParts."})
            if (line.rfind(owner, 0) == 0)
                return line.find(" default, awaited from [") != std::string::npos;
        return false;
    };
    std::string onDefault;
    for (size_t i = 0; i + 1 < census.size(); ++i) // the last line counts them
        if (census[i].find(" default") != std::string::npos && !awaitedEntry(census[i]))
            onDefault += census[i] + '\n';
    EXPECT_TRUE(onDefault.empty()) << onDefault;
}

// The drawn sample: two frames in play read back from GL, the second just after the player was set down
// beside where it stood, across the camera's view. Each capture writes a line
//   frame N W H COLOURS SKY GROUND BODY BODYX BODYY X Z
// N the play tick, W x H the frame, the distinct colours of a grid of its pixels, how many of them show the
// stage's back colour in the top quarter, the ground (green leads) in the bottom quarter and the player's body
// (red leads) anywhere, the body pixels' centre, and the player's position (rounded).
GameHookTable g_drawnGame;
std::string g_drawnReport;
sample_game::SampleGameDriver g_drawnDriver;
int32_t g_drawnReady = 0;
Player* g_drawnPlayer = nullptr;
// Ticks after the sword is out, once the camera has come round behind the player: the first frame read, the
// player moved, and the second frame read one tick later.
constexpr int32_t kFirstFrame = 60;
constexpr int32_t kMoveTick = 61;
constexpr int32_t kSecondFrame = kMoveTick + 1;
// How far the player is moved, to the camera's right: three times the body's width.
constexpr float kSideStep = 6.0f * sample_game::kBodyHalfWidth;
constexpr uint32_t kGridStep = 4;

void DrawnLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_drawnReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// The frame as drawn so far, copied whole: a draw callback queued after the scene's draws.
void CaptureDrawnFrame(void*)
{
    const GxScreenMetrics& screen = GxGetScreenMetrics();
    const uint32_t width = screen.windowWidth, height = screen.windowHeight;
    RefPtr<GxTexObject> copy(new GxTexObject());
    if (!copy->CreateFromConsoleData(nullptr, 0, width, height, kGxTexRGBA8, 0, 0, false, true, 0)) {
        DrawnLine("frame-failed texture");
        return;
    }
    GxSetTexCopySrc(0, 0, width, height);
    GxSetTexCopyDst(width, height, kGxTexRGBA8, false);
    GxCopyTex(copy.Get(), false, 100);
    uint32_t rowPitch = 0;
    const auto* pixels = static_cast<const uint8_t*>(copy->LockForCpu(&rowPitch));
    if (pixels == nullptr) {
        DrawnLine("frame-failed lock");
        return;
    }
    std::set<uint32_t> colours;
    int64_t sky = 0, ground = 0, body = 0, bodyX = 0, bodyY = 0;
    for (uint32_t y = 0; y < height; y += kGridStep)
        for (uint32_t x = 0; x < width; x += kGridStep) {
            const uint8_t* p = pixels + size_t(y) * rowPitch + 4 * x;
            const int r = p[0], g = p[1], b = p[2];
            colours.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
            if (y < height / 4 && r == sample_game::kBackColour[0] && g == sample_game::kBackColour[1] &&
                b == sample_game::kBackColour[2])
                ++sky;
            if (y >= height * 3 / 4 && g > r + 20 && g > b + 10)
                ++ground;
            // Lit or in shade, the body's red keeps at least twice the other two channels.
            if (r >= 24 && r >= 2 * g && r >= 2 * b) {
                ++body;
                bodyX += x;
                bodyY += y;
            }
        }
    std::ostringstream line;
    line << "frame " << g_drawnDriver.PlayTicks() << " " << width << " " << height << " " << colours.size() << " "
         << sky << " " << ground << " " << body << " " << (body != 0 ? bodyX / body : -1) << " "
         << (body != 0 ? bodyY / body : -1);
    if (g_drawnPlayer != nullptr)
        line << " " << std::lround(g_drawnPlayer->position.x) << " " << std::lround(g_drawnPlayer->position.z);
    DrawnLine(line.str());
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

// Once the sword is out and the camera settled: a frame read, the player moved aside, another frame read,
// and the run ends. A tick draws before it updates, so a capture queued after a tick's update reads the
// next tick's draws, which show that update: the second one shows the player at its new place, as one
// update after the move has placed it and the camera.
bool DrawnTick()
{
    const bool result = g_drawnGame.tick();
    g_drawnPlayer = g_drawnDriver.Step();
    if (g_drawnPlayer == nullptr)
        return result;
    if (g_drawnReady == 0 && sample_game::SampleGameDriver::SwordReady(*g_drawnPlayer))
        g_drawnReady = g_drawnDriver.PlayTicks();
    const int32_t since = g_drawnReady != 0 ? g_drawnDriver.PlayTicks() - g_drawnReady : -1;
    if (since == kMoveTick)
        MovePlayerAside(*g_drawnPlayer);
    // Read among the frame's draws, before its last screen effect.
    if (since == kFirstFrame || since == kSecondFrame)
        TaskManager::QueueDrawCallback(kFilmNoiseCapturePriority - 1, CaptureDrawnFrame, nullptr);
    if (since > kSecondFrame || g_drawnDriver.PlayTicks() >= kPlayTicksLimit)
        _exit(0);
    return result;
}

// On GL's software rasterizer a run takes about 8 s from the start to its end after the second frame where the
// host runs the program itself; the run's hang limit (ProgramRun::kTimeLimit, 600 s) is far above that. Under
// the user-mode emulator the same run took 507 s on an otherwise idle two-core machine (every pipeline of the
// boot, the title and the stage is compiled by the rasterizer's code generator, itself emulated): so near the
// limit that it would fail on a busy one, so it runs only where the host runs the program itself.
class ProgramSampleGameDrawn : public ProgramSampleGame {
protected:
    ProgramSampleGameDrawn() { DrawWithGl(); }
    void SetUp() override
    {
        if (std::string(program_paths::kRunner).size() != 0)
            GTEST_SKIP() << "the GL run of the sample's whole flow runs only where the host runs the program itself";
        ProgramSampleGame::SetUp();
    }
};

TEST_F(ProgramSampleGameDrawn, TheStageAndThePlayerAreDrawnAndThePlayersPixelsMoveWhenThePlayerMoves)
{
    g_drawnReport = folder.Path("frames.txt");
    g_drawnGame = GameMainHooks();
    g_drawnDriver = sample_game::SampleGameDriver();
    g_drawnReady = 0;
    GameHookTable hooks = g_drawnGame;
    hooks.tick = DrawnTick;
    EXPECT_EQ(Wait(StartWithHooks(kSampleFrames, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("frames.txt");
    const std::vector<std::string> frames = ReportValues(report, "frame");
    ASSERT_EQ(frames.size(), 2u) << report;
    struct Frame {
        int64_t tick = 0, width = 0, height = 0, colours = 0, sky = 0, ground = 0, body = 0, x = 0, y = 0;
        int64_t playerX = 0, playerZ = 0;
    } before, after;
    for (auto [text, frame] : {std::pair<const std::string&, Frame&>{frames[0], before}, {frames[1], after}})
        std::istringstream(text) >> frame.tick >> frame.width >> frame.height >> frame.colours >> frame.sky >>
            frame.ground >> frame.body >> frame.x >> frame.y >> frame.playerX >> frame.playerZ;
    // Grid points per quarter of the frame.
    const int64_t quarter = (before.width / kGridStep) * (before.height / 4 / kGridStep);
    for (const Frame& frame : {before, after}) {
        EXPECT_GE(frame.colours, 3) << report;
        // The sky's clear colour above, the stage's ground below: each covers most of its quarter.
        EXPECT_GT(frame.sky, quarter / 2) << report;
        EXPECT_GT(frame.ground, quarter / 2) << report;
        EXPECT_GT(frame.body, 0) << report;
    }
    // The player moved, and its body's pixels went across the frame with it: the camera, one tick behind,
    // has not turned after it yet.
    EXPECT_GE(std::hypot(double(after.playerX - before.playerX), double(after.playerZ - before.playerZ)),
              kSideStep - 2)
        << report;
    EXPECT_GT(std::abs(after.x - before.x), before.width / 10) << report;
}

} // namespace
} // namespace program_sample_game
