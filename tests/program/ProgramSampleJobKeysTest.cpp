// The sample's steak job played from the desktop's keyboard as a person plays it, by what the screen shows:
// from a first run's start Escape lights the blade and the walking keys walk the player onto the job's pad;
// Space passes the job's title, which shows the three orders' pictures beside their words. For each customer
// the run reads the order from the picture in the customer's bubble on the frames the program presents, holds
// Escape, watches the steak on the grill turn from one picture to the next and lets go once it has shown the
// order's picture; on the result screen Space shows the total and Space again pays it, and END (S, then
// Space) on the stage-clear menu gives play back, where the walking keys walk the player on. Taken at 60 frames
// a second and at 30 (each tick two frames), each with its own draws of the orders.
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "PresentedFrameBoxes.h"
#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SampleKeyHolds.h"
#include "engine/app/AppWindow.h"
#include "engine/app/FramePacing.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/SteakJob.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/ui/hud/MiniMap.h"
#include "game2/ui/hud/MiniMapInstall.h"
#include "platform/crt/CrtRand.h"
#include "support/PresentedFrames.h"
#include "support/engine/LeadingEngineClock.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_job_keys {
namespace {

// The window, made small as a user drags its frame.
constexpr int kJobKeysWidth = 320, kJobKeysHeight = 240;
// A run that never gets through the job stops here (ticks).
constexpr int32_t kJobKeysTickLimit = 9000;
constexpr int kJobKeysFrames = 20000;
// The run's hang limit. At 60 frames a second the job draws every one of its frames with GL's software
// rasterizer, twice the frames of the run at 30; under the emulator, on the two processors ctest gives it,
// that outlasts a program run's limit (ProgramRun::kTimeLimit, 1500 s) where natively it takes under two
// minutes. ctest's own limit for these runs (tests/CMakeLists.txt) stays above it.
constexpr auto kJobKeysTimeLimit = std::chrono::seconds(3600);
// A tap of a key, and the pause between taps, in frames (a person's seventh of a second and a half second).
constexpr int32_t kTapFrames = 9, kTapEvery = 30;
// The ticks the title stands still before the run reads it.
constexpr int32_t kTitleStillTicks = 5;
// The frames of play the walking keys walk the player on once the job has given play back.
constexpr int32_t kWalkOnFrames = 60;

// The places of the job's screen the run looks at, in the job's coordinates (its 256 x 224 field, within the
// job's 320 x 240 screen at 32, 8): the middle of the order's picture in the customer's bubble, the left of the
// steak's middle on the grill (the cook stands to its right) and the middles of the three orders' pictures on
// the title.
struct FieldBox {
    int left, top, right, bottom;
};
constexpr FieldBox kOrderBox = {120, 97, 136, 103};
constexpr FieldBox kGrillBox = {146, 135, 158, 141};
constexpr FieldBox kTitleBoxes[3] = {{34, 61, 50, 67}, {34, 85, 50, 91}, {34, 109, 50, 115}};

// A box of the job's field in the window's pixels: the job's screen is shown at (80, 0)-(559, 480) of the
// 640 x 480 screen, which spans the window.
frame_boxes::WindowBox InWindow(const FieldBox& box)
{
    const auto x = [](int job) {
        return int(std::lround((80.0 + (job + 32) * 479.0 / 320.0) * kJobKeysWidth / 640.0));
    };
    const auto y = [](int job) { return int(std::lround((job + 8) * 2.0 * kJobKeysHeight / 480.0)); };
    return {x(box.left), y(box.top), x(box.right), y(box.bottom)};
}

using Colour = std::array<int, 3>;

// The mean colour of a box of the job's field in the frame.
Colour MeanColour(const presented_frames::Frame& frame, const FieldBox& field)
{
    const frame_boxes::WindowBox box = InWindow(field);
    Colour sum{};
    int n = 0;
    for (int y = box.top; y < box.bottom && y < frame.height; ++y)
        for (int x = box.left; x < box.right && x < frame.width; ++x, ++n)
            for (int c = 0; c < 3; ++c)
                sum[size_t(c)] += frame.At(x, y)[c];
    for (int& channel : sum)
        channel = n > 0 ? channel / n : 0;
    return sum;
}

// The largest difference of one channel.
int Distance(const Colour& colour, const uint8_t (&rgb)[3])
{
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(colour[size_t(c)] - rgb[c]));
    return d;
}

// The doneness picture a colour shows (0 raw, 1 rare, 2 medium, 3 well done, 4 burnt): the nearest, when
// it lies within near of it; -1 otherwise.
int DonenessShown(const Colour& colour, int near)
{
    int best = -1, bestDistance = near + 1;
    for (int d = 0; d < 5; ++d) {
        const int distance = Distance(colour, sample_game::kSteakDonenessColours[d]);
        if (distance < bestDistance) {
            best = d;
            bestDistance = distance;
        }
    }
    return best;
}

// How near an order's picture must come to be read as one, and how near the grilling steak must come to the
// order's picture before the run waits for it to turn away again.
constexpr int kPictureNear = 10;
constexpr int kCloseToOrder = 12;

GameHookTable g_jobKeysGame;
std::string g_jobKeysReport;
int32_t g_jobKeysFramesPerTick = 1;
uint32_t g_jobKeysSeed = 0;
std::optional<LeadingEngineClock> g_jobKeysClock;

void JobKeysLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_jobKeysReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// What the run does next, and what it has seen.
enum class Step { Start, Sword, Walk, Job, WalkOn };
enum class Serving { WaitOrder, Frying, Served };
struct JobKeysRun {
    int32_t tick = 0, frames = 0;
    Step step = Step::Start;
    int32_t where = -1;
    bool windowSet = false;
    // Taps: the key held, the frames it is held for and the frames left until the next tap.
    SDL_Scancode tapKey = SDL_SCANCODE_UNKNOWN;
    int32_t tapLeft = 0, tapWait = 0;
    sample_game::HeldKeys walk;
    // The job as the run meets it.
    int32_t moneyBefore = -1, resultTotal = -1;
    bool titleRead = false;
    int32_t titleStill = 0;
    Serving serving = Serving::WaitOrder;
    int32_t orderRead = -1;
    int32_t bestDistance = 1000;
    std::vector<int32_t> shownOnGrill;
    int32_t servedCounts[3] = {};
    // Play given back: the frames walked on and the place the walk started from.
    int32_t walkedFrames = 0;
    Vec3 walkFrom{};
};
JobKeysRun g_jobKeys;

uint32_t JobKeysWindowId()
{
    auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance());
    return window != nullptr ? sdlevents::WindowId(window->GetWindowHandle()) : 0;
}

void SetUpJobKeysWindow()
{
    auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance());
    if (window == nullptr || g_jobKeys.windowSet)
        return;
    SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kJobKeysWidth, kJobKeysHeight);
    sdlevents::Push(sdlevents::Window(JobKeysWindowId(), SDL_WINDOWEVENT_FOCUS_GAINED));
    g_jobKeys.windowSet = true;
}

void Key(SDL_Scancode key, bool down)
{
    sample_game::PushWindowKey(key, down);
}

// Ticks that last at least the frames at the run's frames per tick.
int32_t TicksOf(int32_t frames)
{
    return (frames + g_jobKeysFramesPerTick - 1) / g_jobKeysFramesPerTick;
}

// Taps the key now and then, a person's tap at a person's pace, while called each tick.
void TapNowAndThen(SDL_Scancode key)
{
    if (g_jobKeys.tapLeft > 0) {
        if (--g_jobKeys.tapLeft == 0)
            Key(g_jobKeys.tapKey, false);
        return;
    }
    if (g_jobKeys.tapWait > 0) {
        --g_jobKeys.tapWait;
        return;
    }
    g_jobKeys.tapKey = key;
    g_jobKeys.tapLeft = TicksOf(kTapFrames);
    g_jobKeys.tapWait = TicksOf(kTapEvery);
    Key(key, true);
}

SteakJob* RunningSteakJob()
{
    JobMission* task = ScriptJobMission;
    return task != nullptr ? dynamic_cast<SteakJob*>(task->job) : nullptr;
}

// One tick of the job's play as a person plays it, by the frame last presented:
//   order READ JOB    an order read from the bubble (0 rare, 1 medium, 2 well done), and the job's own
//   grill PICTURE     the steak on the grill shows another of the doneness pictures (0 raw to 4 burnt)
//   let-go FRAMES     Escape let go, with the frames the steak has grilled
void PlaySteaks(SteakJob& job, const presented_frames::Frame& frame)
{
    JobKeysRun& run = g_jobKeys;
    switch (run.serving) {
    case Serving::WaitOrder: {
        const int order = DonenessShown(MeanColour(frame, kOrderBox), kPictureNear);
        if (order < 1 || order > 3)
            return;
        run.orderRead = order - 1;
        run.bestDistance = 1000;
        run.shownOnGrill.clear();
        JobKeysLine("order " + std::to_string(run.orderRead) + " " + std::to_string(job.order));
        Key(SDL_SCANCODE_ESCAPE, true);
        run.serving = Serving::Frying;
        return;
    }
    case Serving::Frying: {
        const Colour grill = MeanColour(frame, kGrillBox);
        const int shown = DonenessShown(grill, 2 * kPictureNear);
        if (shown >= 0 && (run.shownOnGrill.empty() || run.shownOnGrill.back() != shown)) {
            run.shownOnGrill.push_back(shown);
            JobKeysLine("grill " + std::to_string(shown));
        }
        // The steak comes to the order's picture and, once past its time, turns toward the next: let go as
        // it turns away.
        const int distance = Distance(grill, sample_game::kSteakDonenessColours[run.orderRead + 1]);
        if (run.bestDistance <= kCloseToOrder && distance >= run.bestDistance + 3) {
            Key(SDL_SCANCODE_ESCAPE, false);
            JobKeysLine("let-go " + std::to_string(job.grillFrames));
            run.serving = Serving::Served;
        }
        run.bestDistance = std::min(run.bestDistance, distance);
        return;
    }
    case Serving::Served:
        // The customer eats: the bubble has gone, and the next order may show.
        if (DonenessShown(MeanColour(frame, kOrderBox), kPictureNear) < 0)
            run.serving = Serving::WaitOrder;
        return;
    }
}

// "rated RATING FRAMES" for each rating the job gives (0 "DELICIOUS!", 1 "NICE", 2 "BAD").
void NoteRatings(const SteakJob& job)
{
    for (int r = 0; r < 3; ++r)
        if (job.counts[r] > g_jobKeys.servedCounts[r]) {
            g_jobKeys.servedCounts[r] = job.counts[r];
            std::ostringstream line;
            line << "rated " << r << " " << job.grillFrames;
            JobKeysLine(line.str());
        }
}

void PlayJob(SteakJob& job)
{
    JobKeysRun& run = g_jobKeys;
    presented_frames::Frame frame;
    presented_frames::CopyLatest(frame);
    if (frame.width != kJobKeysWidth || frame.height != kJobKeysHeight || job.phase != JobGame::kPhaseRunning)
        return;
    NoteRatings(job);
    switch (job.subPhase) {
    case JobGame::kTitle:
        // The title read once it has stood still a few frames (a frame presented lags the tick that drew it).
        run.titleStill = job.titleOffset == 0 ? run.titleStill + 1 : 0;
        if (run.titleStill == kTitleStillTicks && !run.titleRead) {
            run.titleRead = true;
            std::string pictures;
            for (const FieldBox& box : kTitleBoxes)
                pictures += " " + std::to_string(DonenessShown(MeanColour(frame, box), kPictureNear));
            JobKeysLine("title" + pictures);
        }
        TapNowAndThen(SDL_SCANCODE_SPACE);
        break;
    case JobGame::kPlay:
        PlaySteaks(job, frame);
        break;
    case JobGame::kResult:
        // Space shows the whole total at once; once it shows, Space pays it.
        if (job.result.state == JobResult::kWaiting && run.resultTotal < 0) {
            run.resultTotal = job.result.total;
            JobKeysLine("total " + std::to_string(run.resultTotal));
        }
        if (job.result.state != JobResult::kPaid)
            TapNowAndThen(SDL_SCANCODE_SPACE);
        break;
    case JobGame::kStageClear:
        // END is the menu's second line: S, then Space.
        TapNowAndThen(job.menuCursor == 1 ? SDL_SCANCODE_SPACE : SDL_SCANCODE_S);
        break;
    default:
        break;
    }
}

// In play with the sword's show waiting for the blade: Escape tapped until the blade is lit and the show has
// ended; true then.
bool SwordOut(Player& player)
{
    if (player.bladeDrawn != 0 && player.igniteSequenceActive == 0) {
        if (g_jobKeys.tapLeft > 0)
            Key(g_jobKeys.tapKey, false);
        g_jobKeys.tapLeft = g_jobKeys.tapWait = 0;
        return true;
    }
    if (player.bladeDrawn != 0)
        TapNowAndThen(SDL_SCANCODE_ESCAPE);
    return false;
}

// Each tick of the job that changes its sub-phase or its play state: "at TICK FRAMES SUB PLAY", the frames so
// far, and the job's sub-phase and play state.
bool JobKeysTick()
{
    const bool result = g_jobKeysGame.tick();
    JobKeysRun& run = g_jobKeys;
    ++run.tick;
    run.frames += GameFrame.frames;
    LeadingEngineClock::AddFrames(g_jobKeysFramesPerTick);
    SetUpJobKeysWindow();
    Player* player = sample_game::PlayerInPlay();
    switch (run.step) {
    case Step::Start:
        if (player != nullptr)
            run.step = Step::Sword;
        break;
    case Step::Sword:
        if (player != nullptr && SwordOut(*player))
            run.step = Step::Walk;
        break;
    case Step::Walk:
        if (player != nullptr && ScriptJobMission == nullptr) {
            run.walk.Hold(
                sample_game::WalkKeysToward(*player, sample_game::kJobArea.x, sample_game::kJobArea.z, 0.0f));
            break;
        }
        run.walk.LetGo();
        run.moneyBefore = sample_game::StagePlayer() != nullptr ? sample_game::StagePlayer()->money : -1;
        // The job's orders and customers draw from the C runtime's generator, which each run starts from its
        // own seed here; the game's other draws in between still vary the orders from run to run.
        CrtSrand(g_jobKeysSeed);
        JobKeysLine("job-start " + std::to_string(run.moneyBefore));
        run.step = Step::Job;
        break;
    case Step::Job:
        if (SteakJob* job = RunningSteakJob()) {
            PlayJob(*job);
            const int32_t where = job->subPhase * 100 + job->playState;
            if (where != run.where)
                JobKeysLine("at " + std::to_string(run.tick) + " " + std::to_string(run.frames) + " " +
                            std::to_string(job->subPhase) + " " + std::to_string(job->playState));
            run.where = where;
        } else if (ScriptJobMission == nullptr && player != nullptr && player->controlOn != 0) {
            JobKeysLine("play-back " + std::to_string(player->money) + " " +
                        std::to_string(int(EventBits::Check(sample_game::kJobDoneBit))));
            run.walkFrom = player->position;
            run.step = Step::WalkOn;
        }
        break;
    case Step::WalkOn:
        if (player == nullptr)
            break;
        run.walk.Hold(
            sample_game::WalkKeysToward(*player, sample_game::kPlayerStart.x, sample_game::kPlayerStart.z, 0.0f));
        run.walkedFrames += GameFrame.frames;
        if (run.walkedFrames >= kWalkOnFrames) {
            run.walk.LetGo();
            const MiniMap* map = ProgramMiniMap();
            JobKeysLine("walked-on " + std::to_string(std::lround(std::hypot(player->position.x - run.walkFrom.x,
                                                                              player->position.z - run.walkFrom.z))) +
                        " " + std::to_string(map != nullptr ? map->state * 10 + int32_t(map->mode) : -1));
            _exit(0);
        }
        break;
    }
    if (run.tick >= kJobKeysTickLimit)
        _exit(0);
    return result;
}

bool JobKeysInit()
{
    presented_frames::Install();
    presented_frames::KeepLatest();
    // Every tick stands for the run's frames (two on a host that presents 30 frames a second), whatever the
    // host's speed: the clock runs that far ahead at each tick, so the run need not wait for real frames.
    SetFramePacingLongestStep(float(g_jobKeysFramesPerTick) / 60.0f);
    g_jobKeysClock.emplace();
    return g_jobKeysGame.init == nullptr || g_jobKeysGame.init();
}

// The frames each tick stands for, and the seed of the job's draws.
struct JobKeysPace {
    int32_t framesPerTick;
    uint32_t seed;
};

void PrintTo(const JobKeysPace& pace, std::ostream* out)
{
    *out << 60 / pace.framesPerTick << " frames a second, seed " << pace.seed;
}

class ProgramSampleJobKeys : public ProgramSampleRun, public ::testing::WithParamInterface<JobKeysPace> {
protected:
    ProgramSampleJobKeys() : ProgramSampleRun(SampleStart::FirstRun) { DrawWithGl(); }
};

std::vector<int32_t> Values(const std::string& line)
{
    std::istringstream words(line);
    std::vector<int32_t> values;
    for (int32_t v = 0; words >> v;)
        values.push_back(v);
    return values;
}

TEST_P(ProgramSampleJobKeys, EachOrderReadFromTheBubbleAndGrilledUntilTheSteakShowsItIsDeliciousAndThePayGivesPlayBack)
{
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\nEnableAA=0\n");
    g_jobKeysReport = folder.Path("report.txt");
    g_jobKeysFramesPerTick = GetParam().framesPerTick;
    g_jobKeysSeed = GetParam().seed;
    g_jobKeys = JobKeysRun();
    g_jobKeysGame = GameMainHooks();
    GameHookTable hooks = g_jobKeysGame;
    hooks.init = JobKeysInit;
    hooks.tick = JobKeysTick;
    ASSERT_EQ(Wait(StartWithHooks(kJobKeysFrames, hooks), kJobKeysTimeLimit), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");

    // The title shows the rare, medium and well-done pictures beside their words.
    EXPECT_EQ(ReportOne(report, "title"), "1 2 3") << report;

    // Each order read from the bubble is the customer's; the steak on the grill showed raw, then each picture
    // up to the order's, and was let go as it turned past it.
    const std::vector<std::string> orders = ReportValues(report, "order");
    constexpr size_t kCustomers = 6;
    ASSERT_EQ(orders.size(), kCustomers) << report;
    size_t grillAt = 0;
    const std::vector<std::string> lines = [&report] {
        std::vector<std::string> all;
        std::istringstream in(report);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("order ", 0) == 0 || line.rfind("grill ", 0) == 0 || line.rfind("let-go ", 0) == 0)
                all.push_back(line);
        return all;
    }();
    for (const std::string& order : orders) {
        const std::vector<int32_t> read = Values(order);
        ASSERT_EQ(read.size(), 2u) << order;
        EXPECT_EQ(read[0], read[1]) << "the bubble's picture shows the customer's order\n" << report;
        while (grillAt < lines.size() && lines[grillAt] != "order " + order)
            ++grillAt;
        std::vector<int32_t> shown;
        for (++grillAt; grillAt < lines.size() && lines[grillAt].rfind("grill ", 0) == 0; ++grillAt)
            shown.push_back(Values(lines[grillAt].substr(6))[0]);
        std::vector<int32_t> expected;
        for (int32_t d = 0; d <= read[1] + 1; ++d)
            expected.push_back(d);
        // The steak may be let go a frame or two into the next picture's turn.
        if (shown.size() == expected.size() + 1)
            shown.pop_back();
        EXPECT_EQ(shown, expected) << "order " << order << "\n" << report;
        ASSERT_LT(grillAt, lines.size()) << report;
        EXPECT_EQ(lines[grillAt].rfind("let-go ", 0), 0u) << report;
    }
    // Every steak came back "DELICIOUS!".
    EXPECT_EQ(ReportValues(report, "rated").size(), kCustomers) << report;
    for (const std::string& rating : ReportValues(report, "rated"))
        EXPECT_EQ(Values(rating)[0], SteakJob::kDelicious) << rating << "\n" << report;

    // The result's total (six "DELICIOUS!" at 800, the clear and the perfect bonus) was paid; END gave the
    // pad back with the job marked done, and the walking keys walked the player on with the heads-up map
    // shown again.
    constexpr int32_t kTotal = 6 * 800 + 1000 + 2000;
    EXPECT_EQ(ReportOne(report, "total"), std::to_string(kTotal)) << report;
    const std::vector<int32_t> start = Values(ReportOne(report, "job-start"));
    const std::vector<int32_t> back = Values(ReportOne(report, "play-back"));
    ASSERT_EQ(start.size(), 1u) << report;
    ASSERT_EQ(back.size(), 2u) << report;
    EXPECT_EQ(back[0] - start[0], kTotal);
    EXPECT_EQ(back[1], 1);
    const std::vector<int32_t> walked = Values(ReportOne(report, "walked-on"));
    ASSERT_EQ(walked.size(), 2u) << report;
    EXPECT_GE(walked[0], 4) << report;
    EXPECT_EQ(walked[1], MiniMap::kShown * 10 + int32_t(MiniMap::kHudMode)) << report;
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleJobKeys, ::testing::Values(JobKeysPace{1, 11}, JobKeysPace{2, 29}),
                         [](const ::testing::TestParamInfo<JobKeysPace>& info) {
                             return std::to_string(60 / info.param.framesPerTick) + "FramesASecond";
                         });

} // namespace
} // namespace program_sample_job_keys
