// The sample's first stage walked by the keyboard as a person holds its keys, with no game pad: NEW GAME
// chosen on the title, Escape to light the blade, then the stick's keys held for seconds at a time.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SampleKeyHolds.h"
#include "SampleSeedCases.h"
#include "engine/app/FramePacing.h"
#include "game2/actor/ActorList.h"
#include "game2/camera/GameCamera.h"
#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/widgets/UiWidget.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/engine/LeadingEngineClock.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_stage_walk {
namespace {

GameHookTable g_walkGame;
std::string g_walkReport;
sample_game::KeyHolds* g_walkKeys = nullptr;
int32_t g_walkTicks = 0, g_walkTitleTicks = 0, g_walkPlayTicks = 0, g_walkReadyAt = 0, g_walkAwayTicks = 0;
constexpr int32_t kWalkAwayLimit = 120;
// Set by a run that ends as soon as a grunt is down.
bool g_walkUntilGruntDown = false;
// The 60 Hz frames each tick of a run stands for, with the engine's clock held and moved on by that many
// frames at every tick (2 plays it at 30 frames a second, as fast as the host runs); 0 for the host's own
// pacing.
int32_t g_walkFramesPerTick = 0;
std::optional<LeadingEngineClock> g_walkClock;
constexpr int kWalkFrames = 20000;

void WalkLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_walkReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// The clip code (GcProjection.h) of a point of the player's figure this high above its feet, in the view the
// tick drew: 0 while the point is in the picture.
uint32_t FigureClip(const Player& player, float height)
{
    return GcClipCode(player.position.x, player.position.y + height, player.position.z);
}

// The figure's head and the middle of its trunk, above its feet.
constexpr float kHeadHeight = sample_game::kBodyHeight - 1.5f;
constexpr float kTrunkHeight = 0.65f * sample_game::kBodyHeight;

// In play: Escape tapped until the blade is lit, then the holds; a line each tick once they run
//   at HOLD X Z Y EYEX EYEZ LIFE ARENA EYEY HEAD TRUNK FRAMES DRAWN LIT SHOW PROMPT MOTION GRUNTS
//      [GLIFE GDIST GMOTION]...
// with the hold under way, the player's place and the camera's eye in tenths, its life in hundredths,
// whether the boss's arena is the stage loaded, the eye's height in tenths, the clip codes of the figure's
// head and trunk, the frames the tick stood for, the sword drawn, lit and its show running, the heads-up
// input prompt's state, the player's motion and, for each grunt, its life in hundredths, its distance from the player in tenths and its
// motion.
void WalkPlay(Player& player)
{
    ++g_walkPlayTicks;
    const bool ready = sample_game::SampleGameDriver::SwordReady(player);
    // Only the first stage's show is the run's own: a later one (the arena's) waits for the holds' keys.
    if (g_walkReadyAt == 0 && player.bladeDrawn != 0 && player.bladeLit == 0 && !ready && g_walkPlayTicks % 4 == 0)
        sample_game::PushWindowKey(SDL_SCANCODE_ESCAPE, true);
    else if (g_walkReadyAt == 0 && g_walkPlayTicks % 4 == 1)
        sample_game::PushWindowKey(SDL_SCANCODE_ESCAPE, false);
    if (ready && g_walkReadyAt == 0)
        g_walkReadyAt = g_walkPlayTicks;
    if (g_walkReadyAt == 0 || g_walkPlayTicks - g_walkReadyAt < 10)
        return;
    const bool more = g_walkKeys->Step();
    const GameCamera& camera = GameCamera::Instance();
    std::ostringstream line;
    line << "at " << g_walkKeys->Current() << " " << std::lround(10 * player.position.x) << " "
         << std::lround(10 * player.position.z) << " " << std::lround(10 * player.position.y) << " "
         << std::lround(10 * camera.eye.x) << " " << std::lround(10 * camera.eye.z) << " "
         << std::lround(100 * player.life) << " " << int(std::strcmp(sample_game::LoadedStageName(), sample_game::kBossStage) == 0)
         << " " << std::lround(10 * camera.eye.y) << " " << FigureClip(player, kHeadHeight) << " "
         << FigureClip(player, kTrunkHeight) << " " << GameFrame.frames << " " << int(player.bladeDrawn) << " "
         << int(player.bladeLit) << " " << int(player.igniteSequenceActive) << " "
         << ProgramHudElements().prompt.phase.state << " " << player.motionId;
    std::ostringstream grunts;
    int32_t count = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor)) {
            ++count;
            grunts << " " << std::lround(100 * grunt->life) << " "
                   << std::lround(10 * std::hypot(grunt->position.x - player.position.x,
                                                  grunt->position.z - player.position.z))
                   << " " << grunt->motionId;
        }
    line << " " << count << grunts.str();
    bool gruntDown = false;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor))
            gruntDown = gruntDown || grunt->life <= 0.0f;
    WalkLine(line.str());
    if (!more || (g_walkUntilGruntDown && gruntDown))
        _exit(0);
}

sample_game::SampleGameDriver g_walkDraws;

bool WalkTick()
{
    const bool result = g_walkGame.tick();
    if (g_walkFramesPerTick > 0) {
        if (!g_walkClock) {
            g_walkClock.emplace(LeadingEngineClock::HostTime::Held);
            SetFramePacingLongestStep(float(g_walkFramesPerTick) / 60.0f);
        }
        LeadingEngineClock::AddFrames(g_walkFramesPerTick);
    }
    if (++g_walkTicks == 1)
        sample_game::FocusWindow();
    sample_game::ChooseNewGameByKeys(g_walkTitleTicks);
    const YbGameTask* main = MainTask::current;
    ActorManager* actors = ActorManager::Instance();
    Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    const bool inPlay =
        main != nullptr && main->mode == YbGameTask::kModePlay && main->step == sample_game::kPlayStep && player != nullptr;
    // The game's own draws from the driver's seed.
    g_walkDraws.SeedOnce();
    if (inPlay) {
        WalkPlay(*player);
        g_walkAwayTicks = 0;
    } else if (g_walkReadyAt != 0 && ++g_walkAwayTicks > kWalkAwayLimit) {
        // Play gave way to a screen of its own (the job's): the walk ends where it was.
        _exit(0);
    }
    return result;
}

struct WalkGrunt {
    long life = 0, distance = 0;
    int32_t motion = 0;
};

struct WalkAt {
    std::vector<WalkGrunt> grunts;
    size_t hold = 0;
    long x = 0, z = 0, y = 0, eyeX = 0, eyeZ = 0, life = 0, eyeY = 0;
    int arena = 0;
    uint32_t headClip = 0, trunkClip = 0;
    int32_t frames = 0, drawn = 0, lit = 0, show = 0, prompt = 0, motion = 0;
};

class ProgramSampleStageWalk : public ProgramSampleRun {
protected:
    std::vector<WalkAt> Walk(const std::vector<sample_game::KeyHold>& holds, bool untilGruntDown = false,
                             int32_t framesPerTick = 0, uint32_t seed = 1)
    {
        g_walkUntilGruntDown = untilGruntDown;
        g_walkFramesPerTick = framesPerTick;
        g_walkReport = folder.Path("report.txt");
        std::remove(g_walkReport.c_str());
        g_walkTicks = g_walkTitleTicks = g_walkPlayTicks = g_walkReadyAt = g_walkAwayTicks = 0;
        sample_game::KeyHolds keys(holds);
        g_walkKeys = &keys;
        g_walkGame = GameMainHooks();
        g_walkDraws = sample_game::SampleGameDriver(seed);
        GameHookTable hooks = g_walkGame;
        hooks.tick = WalkTick;
        EXPECT_EQ(Wait(StartWithHooks(kWalkFrames, hooks)), 0) << folder.Read("errors.txt");
        report = folder.Read("report.txt");
        std::vector<WalkAt> walk;
        for (const std::string& text : ReportValues(report, "at")) {
            WalkAt at;
            std::istringstream words(text);
            words >> at.hold >> at.x >> at.z >> at.y >> at.eyeX >> at.eyeZ >> at.life >> at.arena >> at.eyeY >>
                at.headClip >> at.trunkClip >> at.frames >> at.drawn >> at.lit >> at.show >> at.prompt >> at.motion;
            size_t count = 0;
            words >> count;
            at.grunts.resize(std::min<size_t>(count, 8));
            for (WalkGrunt& grunt : at.grunts)
                words >> grunt.life >> grunt.distance >> grunt.motion;
            walk.push_back(at);
        }
        return walk;
    }

    std::string report;
};

constexpr int32_t kSecond = 60;

// How far inside its walls the stage holds the player's place (its body's radius) and the camera's eye.
constexpr long kPlayerReach = 10 * long(sample_game::kFloorHalfWidth - 4.0f);
constexpr long kEyeReach = 10 * long(sample_game::kFloorHalfWidth);
// Farther than the follow camera's distance behind the player (about 45).
constexpr double kEyeFromPlayer = 70.0;

// Right to the wall there, then the keys held along the walls round the stage, each hold long enough to walk
// the whole side and push into the corner for seconds, and let go for two seconds: the player stays on the
// floor inside all the while, and the camera's eye inside the walls too.
TEST_F(ProgramSampleStageWalk, HeldIntoEveryWallAndCornerThePlayerAndTheCameraStayInside)
{
    const std::vector<std::vector<SDL_Scancode>> keys = {{SDL_SCANCODE_D}, {SDL_SCANCODE_W},
                                                         {SDL_SCANCODE_W, SDL_SCANCODE_D}, {SDL_SCANCODE_A},
                                                         {SDL_SCANCODE_W, SDL_SCANCODE_A}, {SDL_SCANCODE_S},
                                                         {SDL_SCANCODE_D}, {SDL_SCANCODE_S, SDL_SCANCODE_D}};
    std::vector<sample_game::KeyHold> holds;
    for (const std::vector<SDL_Scancode>& held : keys) {
        holds.push_back({held, 14 * kSecond});
        holds.push_back({{}, 2 * kSecond});
    }
    const std::vector<WalkAt> walk = Walk(holds);
    ASSERT_FALSE(walk.empty()) << report;
    ASSERT_EQ(walk.back().hold, holds.size()) << "every hold was played\n" << report;
    long least[2] = {0, 0}, most[2] = {0, 0};
    for (size_t i = 0; i < walk.size(); ++i) {
        const WalkAt& at = walk[i];
        ASSERT_LE(std::max(std::labs(at.x), std::labs(at.z)), kPlayerReach) << "tick " << i << "\n" << report;
        ASSERT_EQ(at.y, 0) << "tick " << i << "\n" << report;
        ASSERT_LE(std::max(std::labs(at.eyeX), std::labs(at.eyeZ)), kEyeReach) << "tick " << i << "\n" << report;
        least[0] = std::min(least[0], at.x);
        least[1] = std::min(least[1], at.z);
        most[0] = std::max(most[0], at.x);
        most[1] = std::max(most[1], at.z);
    }
    // Each wall was reached.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_LT(least[axis], -kPlayerReach + 20) << axis << "\n" << report;
        EXPECT_GT(most[axis], kPlayerReach - 20) << axis << "\n" << report;
    }
}

// Back into the fight's area, which sets the grunts on the player, then round the wound's area behind it to
// the wall at the back of the stage, whose far side the camera behind the player would look from, and no key
// for most of a minute among the grunts: on every seed of the game's draws, at 60 frames a second as at 30 (the
// same ticks, each standing for one frame or two), the player stays inside the walls, and the camera's eye
// inside the stage and near the player, all the while, whatever the grunts' press, their blows into a corner
// and the idle player's motions do.
class ProgramSampleStandingCamera : public ProgramSampleStageWalk,
                                    public ::testing::WithParamInterface<sample_game::SeedCase> {};

TEST_P(ProgramSampleStandingCamera, StandingStillAmongTheGruntsTheCameraStaysOnThePlayer)
{
    const std::vector<WalkAt> walk =
        Walk({{{SDL_SCANCODE_S}, 2 * kSecond}, {{SDL_SCANCODE_D}, 3 * kSecond / 2}, {{SDL_SCANCODE_S}, 5 * kSecond},
              {{}, 50 * kSecond}},
             false, GetParam().framesPerTick, GetParam().seed);
    ASSERT_FALSE(walk.empty()) << report;
    ASSERT_EQ(walk.back().hold, 4u) << "the player stood the whole time\n" << report;
    // The eye behind the player walking back stays in front of the wall from the first tick on.
    for (size_t i = 0; i < walk.size(); ++i) {
        const WalkAt& at = walk[i];
        ASSERT_EQ(at.frames, GetParam().framesPerTick) << "tick " << i << "\n" << report;
        EXPECT_LE(std::max(std::labs(at.x), std::labs(at.z)), kPlayerReach) << "tick " << i << "\n" << report;
        EXPECT_LE(std::max(std::labs(at.eyeX), std::labs(at.eyeZ)), kEyeReach) << "tick " << i << "\n" << report;
        EXPECT_LE(std::hypot(double(at.eyeX - at.x), double(at.eyeZ - at.z)), 10 * kEyeFromPlayer)
            << "tick " << i << "\n" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleStandingCamera, ::testing::ValuesIn(sample_game::SeedCases()),
                         sample_game::SeedCaseName);

Player* WalkingPlayer()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
}

// A hold that walks the player to the point by the keys the camera's view calls for.
sample_game::KeyHold WalkTo(const sample_game::Point& point, int32_t ticks)
{
    return {{}, ticks, [point](std::vector<SDL_Scancode>& keys) {
                const Player* player = WalkingPlayer();
                keys = player != nullptr ? sample_game::WalkKeysToward(*player, point.x, point.z, 5.0f) : keys;
                return !keys.empty();
            }};
}

// A hold of the right arrow until the camera looks, along the ground, within a little of the way from the
// wall whose outward direction is (x, z): the wall is then behind the camera and the keys' back (S) leads to it.
sample_game::KeyHold TurnAwayFromTheWall(float x, float z, int32_t ticks)
{
    return {{}, ticks, [x, z](std::vector<SDL_Scancode>& keys) {
                const GameCamera& camera = GameCamera::Instance();
                const float fx = camera.target.x - camera.eye.x, fz = camera.target.z - camera.eye.z;
                const float off = std::fabs(std::atan2(fx * -z - fz * -x, fx * -x + fz * -z));
                keys = {SDL_SCANCODE_RIGHT};
                return off > 0.35f;
            }};
}

// The walk a person took on the way to the back wall (S with A for 16 s, S for 6 s, W for a second and a
// half); then for each other wall of the stage in turn: to a place in the open whose way to that wall crosses
// none of the stage's areas, the camera turned with the right stick (the right arrow) until that wall is behind
// it, backward (S) into the wall, along it into the corner (S with A), and let go. On every tick, at 60 frames
// a second as at 30 (the same ticks, each standing for one frame or two), the camera's eye stays inside the stage's
// walls and the figure's head and trunk stay in the picture, however close behind the player the wall holds
// the eye; each wall and each corner is reached.
class ProgramSampleStageWalkBackward : public ProgramSampleStageWalk, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ProgramSampleStageWalkBackward, IntoEachWallAndCornerTheCameraStaysInsideWithThePlayerInView)
{
    const int32_t framesPerTick = GetParam();
    std::vector<sample_game::KeyHold> holds = {{{SDL_SCANCODE_S, SDL_SCANCODE_A}, 16 * kSecond},
                                               {{SDL_SCANCODE_S}, 6 * kSecond},
                                               {{SDL_SCANCODE_W}, 3 * kSecond / 2}};
    // Each wall by its outward direction, and the place the walk back to it starts from.
    const struct {
        sample_game::Point outward, from;
    } walls[3] = {{{1.0f, 0.0f}, {40.0f, 35.0f}}, {{0.0f, 1.0f}, {-20.0f, 30.0f}}, {{-1.0f, 0.0f}, {-25.0f, -25.0f}}};
    for (const auto& wall : walls) {
        holds.push_back(WalkTo(wall.from, 15 * kSecond));
        holds.push_back(TurnAwayFromTheWall(wall.outward.x, wall.outward.z, 5 * kSecond));
        holds.push_back({{}, kSecond / 2});
        holds.push_back({{SDL_SCANCODE_S}, 8 * kSecond});
        holds.push_back({{SDL_SCANCODE_S, SDL_SCANCODE_A}, 9 * kSecond});
        holds.push_back({{}, 3 * kSecond / 2});
    }
    const std::vector<WalkAt> walk = Walk(holds, false, framesPerTick);
    ASSERT_FALSE(walk.empty()) << report;
    ASSERT_EQ(walk.back().hold, holds.size()) << "every hold was played\n" << report;
    // The walls by axis and sign, and the corners by the signs of x and z, reached.
    bool reached[2][2] = {}, corners[2][2] = {};
    for (size_t i = 0; i < walk.size(); ++i) {
        const WalkAt& at = walk[i];
        ASSERT_EQ(at.frames, framesPerTick) << "tick " << i << "\n" << report;
        ASSERT_EQ(at.arena, 0) << "tick " << i << ": the walk kept off the exit\n" << report;
        ASSERT_LE(std::max(std::labs(at.eyeX), std::labs(at.eyeZ)), kEyeReach) << "tick " << i << "\n" << report;
        ASSERT_EQ(at.headClip, 0u) << "tick " << i << ": the head in the picture\n" << report;
        ASSERT_EQ(at.trunkClip, 0u) << "tick " << i << ": the trunk in the picture\n" << report;
        const bool atX = std::labs(at.x) > kPlayerReach - 20, atZ = std::labs(at.z) > kPlayerReach - 20;
        reached[0][at.x > 0] = reached[0][at.x > 0] || atX;
        reached[1][at.z > 0] = reached[1][at.z > 0] || atZ;
        corners[at.x > 0][at.z > 0] = corners[at.x > 0][at.z > 0] || (atX && atZ);
    }
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            EXPECT_TRUE(reached[a][b]) << "wall " << a << " " << b << "\n" << report;
            EXPECT_TRUE(corners[a][b]) << "corner " << a << " " << b << "\n" << report;
        }
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleStageWalkBackward, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == 1 ? std::string("At60FramesASecond") : std::string("At30FramesASecond");
                         });

// The walks the README gives from the start (15 units a second): each comes into its area.
bool Reaches(const std::vector<WalkAt>& walk, const sample_game::Point& area, float radius)
{
    for (const WalkAt& at : walk)
        if (std::hypot(at.x - 10.0 * area.x, at.z - 10.0 * area.z) < 10.0 * radius)
            return true;
    return false;
}

TEST_F(ProgramSampleStageWalk, RightThreeSecondsThenBackTwoAndAHalfWalksIntoTheJobsArea)
{
    const std::vector<WalkAt> walk =
        Walk({{{SDL_SCANCODE_D}, 3 * kSecond}, {{SDL_SCANCODE_S}, 5 * kSecond / 2}, {{}, kSecond}});
    EXPECT_TRUE(Reaches(walk, sample_game::kJobArea, sample_game::kJobAreaRadius)) << report;
}

// Back and left together stops on the save point's pad.
TEST_F(ProgramSampleStageWalk, BackAndLeftTogetherForThreeAndAHalfSecondsEndsOnTheSavePointsPad)
{
    const std::vector<WalkAt> walk = Walk({{{SDL_SCANCODE_S, SDL_SCANCODE_A}, 7 * kSecond / 2}, {{}, kSecond}});
    ASSERT_FALSE(walk.empty()) << report;
    const WalkAt& last = walk.back();
    EXPECT_LE(std::max(std::labs(last.x - std::lround(10 * sample_game::kSavePoint.x)),
                       std::labs(last.z - std::lround(10 * sample_game::kSavePoint.z))),
              std::lround(10 * sample_game::kSavePadHalfWidth))
        << report;
}

TEST_F(ProgramSampleStageWalk, LeftFiveSecondsWalksIntoTheExitToTheBossArena)
{
    const std::vector<WalkAt> walk = Walk({{{SDL_SCANCODE_A}, 5 * kSecond}, {{}, 3 * kSecond}});
    ASSERT_FALSE(walk.empty()) << report;
    EXPECT_EQ(walk.back().arena, 1) << report;
}

TEST_F(ProgramSampleStageWalk, BackTwoSecondsIsTheFightsAreaAndThreeTheWoundsArea)
{
    const std::vector<WalkAt> fight = Walk({{{SDL_SCANCODE_S}, 2 * kSecond}, {{}, kSecond / 2}});
    EXPECT_TRUE(Reaches(fight, sample_game::kFightArea, sample_game::kFightAreaRadius)) << report;
    const std::vector<WalkAt> wound = Walk({{{SDL_SCANCODE_S}, 3 * kSecond}, {{}, kSecond / 2}});
    EXPECT_TRUE(Reaches(wound, sample_game::kWoundArea, sample_game::kWoundAreaRadius)) << report;
    ASSERT_FALSE(wound.empty()) << report;
    EXPECT_LE(wound.back().life, std::lround(100 * sample_game::kWoundedLife)) << report;
}

// A hold that lasts until the arena's own show of the sword waits for the blade to be lit: the sword drawn
// and its show running for half a second in a row. On a slow host (two processors, sanitized) a single such
// tick had ended the hold before the wait, and the sword then read as not drawn for ten ticks.
sample_game::KeyHold UntilTheArenasShowWaits(int32_t ticks)
{
    return {{}, ticks, [waiting = 0](std::vector<SDL_Scancode>&) mutable {
                const Player* player = WalkingPlayer();
                const bool shows = std::strcmp(sample_game::LoadedStageName(), sample_game::kBossStage) == 0 &&
                                   player != nullptr && player->igniteSequenceActive != 0 && player->bladeDrawn != 0;
                waiting = shows ? waiting + 1 : 0;
                return waiting < kSecond / 2;
            }};
}

// Left for five seconds into the exit; in the boss's arena the player comes in with the sword away and the
// arena's battle area draws it: the show stops with the sword drawn and unlit, the heads-up input prompt
// shown, and waits there, W held and Tab tapped for five seconds moving nothing, until Escape lights the
// blade; then W walks and Tab slashes.
TEST_F(ProgramSampleStageWalk, InTheArenaTheSwordsShowWaitsWithItsPromptUpUntilEscapeLightsTheBlade)
{
    std::vector<sample_game::KeyHold> holds = {{{SDL_SCANCODE_A}, 5 * kSecond}, UntilTheArenasShowWaits(30 * kSecond)};
    constexpr size_t kWaiting = 2;
    for (int32_t i = 0; i < 5; ++i) {
        holds.push_back({{SDL_SCANCODE_W, SDL_SCANCODE_TAB}, 6});
        holds.push_back({{SDL_SCANCODE_W}, kSecond - 6});
    }
    const size_t lightAt = holds.size();
    holds.push_back({{SDL_SCANCODE_ESCAPE}, 8});
    holds.push_back({{}, 2 * kSecond});
    const size_t walkAt = holds.size();
    holds.push_back({{SDL_SCANCODE_W}, kSecond});
    holds.push_back({{}, kSecond / 2});
    const size_t slashAt = holds.size();
    holds.push_back({{SDL_SCANCODE_TAB}, 6});
    holds.push_back({{}, kSecond});
    const std::vector<WalkAt> walk = Walk(holds);
    ASSERT_FALSE(walk.empty()) << report;
    ASSERT_EQ(walk.back().hold, holds.size()) << "every hold was played\n" << report;
    const WalkAt* waitStart = nullptr;
    const WalkAt* walkStart = nullptr;
    const WalkAt* slashStart = nullptr;
    bool promptUp = false, litBeforeEscape = false, slashed = false;
    for (const WalkAt& at : walk) {
        if (at.hold >= kWaiting && at.hold < lightAt) {
            ASSERT_EQ(at.arena, 1) << report;
            waitStart = waitStart != nullptr ? waitStart : &at;
            EXPECT_EQ(at.x, waitStart->x) << "the held W walks nowhere while the show waits";
            EXPECT_EQ(at.z, waitStart->z);
            EXPECT_EQ(at.drawn, 1);
            EXPECT_EQ(at.show, 1);
            litBeforeEscape = litBeforeEscape || at.lit != 0;
            promptUp = promptUp || at.prompt == UiWidget::kShown;
        }
        if (at.hold == walkAt)
            walkStart = walkStart != nullptr ? walkStart : &at;
        if (at.hold == slashAt)
            slashStart = slashStart != nullptr ? slashStart : &at;
        if (slashStart != nullptr && at.motion != slashStart->motion)
            slashed = true;
    }
    ASSERT_NE(waitStart, nullptr) << "the arena's show waited for the blade\n" << report;
    EXPECT_FALSE(litBeforeEscape) << "Tab lights nothing";
    EXPECT_TRUE(promptUp) << "the prompt says which button lights the blade";
    ASSERT_NE(walkStart, nullptr);
    ASSERT_NE(slashStart, nullptr);
    EXPECT_EQ(walkStart->lit, 1) << "Escape lit the blade\n" << report;
    EXPECT_EQ(walkStart->show, 0) << "and the show ended";
    EXPECT_GT(std::hypot(double(slashStart->x - walkStart->x), double(slashStart->z - walkStart->z)), 50.0)
        << "then W walks\n" << report;
    EXPECT_TRUE(slashed) << "and Tab slashes\n" << report;
}

// A step back from the start puts the first grunt a little way off, beyond the counter step's reach; then the
// slash key tapped as a person taps it, about three times a second, with the stick let go: the opening slashes
// land from there and the grunt reels and loses life at each, though every landed slash knocks it back out of
// reach, and in time the grunt is down (the run ends there; the grunts' answers vary from run to run, and on a
// loaded host a run took more than 80 taps).
TEST_F(ProgramSampleStageWalk, SlashesTappedFromALittleWayOffBringAGruntDown)
{
    std::vector<sample_game::KeyHold> holds = {{{SDL_SCANCODE_S}, kSecond / 3}, {{}, kSecond / 2}};
    constexpr int32_t kTaps = 300;
    for (int32_t i = 0; i < kTaps; ++i) {
        holds.push_back({{SDL_SCANCODE_TAB}, 4});
        holds.push_back({{}, 18});
    }
    const std::vector<WalkAt> walk = Walk(holds, true);
    ASSERT_FALSE(walk.empty()) << report;
    // A slash lands from a little way off: a grunt's life drops while it stands farther off than the counter
    // step's reach.
    constexpr long kLittleWayOff = 160;
    bool landedFromAfar = false, down = false;
    for (size_t i = 1; i < walk.size(); ++i)
        for (size_t g = 0; g < walk[i].grunts.size() && g < walk[i - 1].grunts.size(); ++g) {
            const WalkGrunt& before = walk[i - 1].grunts[g];
            const WalkGrunt& now = walk[i].grunts[g];
            landedFromAfar = landedFromAfar || (now.life < before.life && now.life > 0 && before.distance > kLittleWayOff);
            down = down || now.life <= 0;
        }
    EXPECT_TRUE(landedFromAfar) << report;
    EXPECT_TRUE(down) << report;
}

} // namespace
} // namespace program_sample_stage_walk
