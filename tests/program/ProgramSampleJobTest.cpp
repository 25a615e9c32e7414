// The sample's job played as a player plays it, from the program's start on the sample's data set with only
// the pad: NEW GAME on the title and the sword drawn in the battle's area, then the stick walks the player into
// the job's area, where the stage script starts the steak grilling job. On the job's screen the confirm button
// passes the title; for each customer the fry button is held as long as the order asks (rare, medium or well
// done, as the order's bubble shows it) and let go to serve. The result screen's words are read back, confirm
// pays, the stage-clear menu's END ends the job, and once the script has its pad back the stick walks the
// player on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "ProgramJobWords.h"
#include "ProgramPadPress.h"
#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SamplePlayPad.h"
#include "engine/app/AppWindow.h"
#include "game2/jobmission/JobMission.h"
#include "game2/jobmission/SteakJob.h"
#include "game2/player/Player.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/script/ScriptInstance.h"
#include "support/PresentedFrames.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_job {
namespace {

GameHookTable g_jobGame;
std::string g_jobReport;
sample_game::SampleGameDriver g_jobDriver;

// A run that never gets through the job stops here. The program's frame limit only catches a run that never
// reaches play: the start-up's and the stage's loads take frames that a busy host's starved loaders stretch.
constexpr int32_t kJobTickLimit = 8000;
constexpr int kJobFrames = 20000;
// Seconds on the grill of a rare, a medium and a well-done steak at the job's first stage.
constexpr float kOrderSeconds[3] = {1.5f, 5.0f, 10.0f};
// Ticks between presses of confirm on the job's title.
constexpr int32_t kConfirmEvery = 15;
// The ticks the player is walked on once the job has ended.
constexpr int32_t kAfterTicks = 90;

void JobLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_jobReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// What the run has seen so far.
struct JobRun {
    int32_t readyAt = 0;
    bool jobSeen = false, jobGone = false;
    bool frying = false;
    int32_t skipped = 0;
    bool resultRead = false, clearRead = false, paid = false;
    int32_t goneAt = 0;
    Vec3 goneFrom{};
    bool captured = false, resized = false;
};
JobRun g_run;
// A drawn run keeps the first frame presented once play has set the kitchen up, here, and ends; empty for the
// played run. Its window is small and wide (16:9), as a user drags its frame.
std::string g_jobFramePath;
constexpr int kJobWindowWidth = 384, kJobWindowHeight = 216;
// The frames of play before the frame is kept: the kitchen has been set up and drawn for a while.
constexpr int32_t kDrawnPlayFrames = 20;

// The job the stage script started, while it runs.
SteakJob* ScriptSteakJob()
{
    JobMission* task = ScriptJobMission;
    return task != nullptr ? dynamic_cast<SteakJob*>(task->job) : nullptr;
}

// One tick of the job's screen as the player plays it:
//   job N PHASE SUB PLAY ORDER GRILL DELICIOUS/NICE/BAD RESULT TOTAL CURSOR
void PlayJob(SteakJob& job, int32_t since)
{
    JobLine("job " + std::to_string(since) + " " + std::to_string(job.phase) + " " + std::to_string(job.subPhase) + " " +
            std::to_string(job.playState) +
            " " + std::to_string(job.order) + " " + std::to_string(job.grillFrames) + " " +
            std::to_string(job.counts[0]) + "/" + std::to_string(job.counts[1]) + "/" + std::to_string(job.counts[2]) +
            " " + std::to_string(job.result.state) + " " + std::to_string(job.result.total) + " " +
            std::to_string(job.menuCursor));
    if (job.phase != JobGame::kPhaseRunning)
        return;
    if (job.subPhase == JobGame::kTitle && since % kConfirmEvery == 0) {
        program_pad::PressNextTick(kGcPadA);
    } else if (job.subPhase == JobGame::kPlay && !g_jobFramePath.empty()) {
        if (job.jobState != 2 || job.playFrames < kDrawnPlayFrames)
            return;
        if (!g_run.captured) {
            g_run.captured = true;
            presented_frames::CaptureNext(g_jobFramePath);
        } else if (!presented_frames::Pending()) {
            _exit(0);
        }
    } else if (job.subPhase == JobGame::kPlay) {
        // The release tick grills one frame more: let go when that frame makes the order's time.
        const int32_t target = int32_t(std::lround(60.0f * kOrderSeconds[job.order]));
        const bool fry = (job.playState == SteakJob::kReadyToFry || job.playState == SteakJob::kGrilling) &&
                         job.grillFrames + 1 < target;
        if (fry)
            sample_play_pad::HoldNextTick(kGcPadB, !g_run.frying);
        g_run.frying = fry;
    } else if (job.subPhase == JobGame::kResult) {
        // One confirm shows every line at once; once the words are read, the next pays.
        if (job.result.state == JobResult::kLines && g_run.skipped == 0) {
            g_run.skipped = since;
            program_pad::PressNextTick(kGcPadA);
        } else if (job.result.state == JobResult::kWaiting && g_run.resultRead && !g_run.paid) {
            g_run.paid = true;
            program_pad::PressNextTick(kGcPadA);
        }
    } else if (job.subPhase == JobGame::kStageClear && g_run.clearRead && since % kConfirmEvery == 0) {
        program_pad::PressNextTick(job.menuCursor == 1 ? kGcPadA : kGcPadAnyDown);
    }
}

// The words of the job font drawn by this tick, each line reported under name.
bool ReadWordsOfTick(const char* name)
{
    GameDraw2D* backend = GameDraw();
    bool result = false;
    {
        FakeGameDraw2D recording;
        result = g_jobGame.tick();
        const std::vector<FakeGameDraw2D::Quad> frame = recording.quads;
        JobLine(std::string(name) + "-made " + std::to_string(recording.textures.size()));
        for (const std::string& line : program_job_words::ReadLines(frame, program_job_words::FontCells(recording)))
            JobLine(std::string(name) + " " + line);
    }
    SetGameDraw(backend);
    return result;
}

// The game's tick, reading the words of the frames a player reads: the result screen once its total is
// complete, and the stage-clear menu.
bool GameTick()
{
    const SteakJob* job = ScriptSteakJob();
    if (job != nullptr && job->phase == JobGame::kPhaseRunning) {
        if (job->subPhase == JobGame::kResult && job->result.state == JobResult::kWaiting && !g_run.resultRead) {
            g_run.resultRead = true;
            return ReadWordsOfTick("result");
        }
        if (job->subPhase == JobGame::kStageClear && !g_run.clearRead) {
            g_run.clearRead = true;
            return ReadWordsOfTick("clear");
        }
    }
    return g_jobGame.tick();
}

// Each tick once the sword is out:
//   walk N DISTANCE           before the job starts: the distance to the area's centre in tenths
//   start D BIT CONTROL M     as the job starts: the distance, the job's event bit, whether the pad moves the
//                             player, and the player's money
//   job ...                   while the job runs (PlayJob)
//   money-after M             the player's money once the script has polled the job's end
//   after N X Z BIT CONTROL J M  the player's place, the job's event bit, whether the pad moves the player,
//                             whether a job runs (the area starts its job once: the player still stands in it)
//                             and whether the stage's music plays
void JobTick(Player& player, int32_t since)
{
    const Vec3 centre = {sample_game::kJobArea.x, player.position.y, sample_game::kJobArea.z};
    const long distance = std::lround(10.0f * std::hypot(centre.x - player.position.x, centre.z - player.position.z));
    if (!g_run.jobSeen && ScriptJobMission != nullptr) {
        g_run.jobSeen = true;
        JobLine("start " + std::to_string(distance) + " " + std::to_string(int(EventBits::Check(sample_game::kJobDoneBit))) +
                " " + std::to_string(int(player.controlOn)) + " " + std::to_string(player.money));
    }
    if (!g_run.jobSeen) {
        JobLine("walk " + std::to_string(since) + " " + std::to_string(distance));
        sample_play_pad::SteerToward(player, centre);
        return;
    }
    if (!g_run.jobGone && ScriptJobMission == nullptr) {
        g_run.jobGone = true;
        g_run.goneAt = since;
        g_run.goneFrom = player.position;
        JobLine("money-after " + std::to_string(player.money));
    }
    if (!g_run.jobGone) {
        if (SteakJob* job = ScriptSteakJob())
            PlayJob(*job, since);
        return;
    }
    JobLine("after " + std::to_string(since - g_run.goneAt) + " " + std::to_string(std::lround(player.position.x)) +
            " " + std::to_string(std::lround(player.position.z)) + " " +
            std::to_string(int(EventBits::Check(sample_game::kJobDoneBit))) + " " + std::to_string(int(player.controlOn)) +
            " " + std::to_string(int(ScriptJobMission != nullptr)) + " " + std::to_string(int(IsBgmPlaying())));
    if (since - g_run.goneAt >= kAfterTicks)
        _exit(0);
    // Back toward the player's start.
    sample_play_pad::SteerToward(player, {0.0f, player.position.y, 0.0f});
}

bool JobPlayTick()
{
    const bool result = GameTick();
    if (auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance());
        window != nullptr && !g_jobFramePath.empty() && !g_run.resized) {
        SDL_SetWindowSize(reinterpret_cast<SDL_Window*>(window->GetWindowHandle()), kJobWindowWidth, kJobWindowHeight);
        g_run.resized = true;
    }
    Player* player = g_jobDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t tick = g_jobDriver.PlayTicks();
    if (g_run.readyAt == 0 && sample_game::SampleGameDriver::SwordReady(*player))
        g_run.readyAt = tick;
    if (g_run.readyAt != 0)
        JobTick(*player, tick - g_run.readyAt);
    if (tick >= kJobTickLimit)
        _exit(0);
    return result;
}

using ProgramSampleJob = ProgramSampleRun;

TEST_F(ProgramSampleJob, WalkingIntoTheJobsAreaStartsTheJobWhichThePadPlaysToItsPaidResultAndPlayGoesOn)
{
    g_jobReport = folder.Path("report.txt");
    g_jobDriver = sample_game::SampleGameDriver();
    g_run = JobRun();
    g_jobFramePath.clear();
    g_jobGame = GameMainHooks();
    GameHookTable hooks = g_jobGame;
    hooks.tick = JobPlayTick;
    ASSERT_EQ(Wait(StartWithHooks(kJobFrames, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");

    // The stick walked the player into the area, whose entry started the job and took the pad.
    const std::vector<std::string> walked = ReportValues(report, "walk");
    ASSERT_FALSE(walked.empty()) << "the sword came out\n" << folder.Read("errors.txt");
    long startDistance = 0;
    int32_t bitAtStart = -1, controlAtStart = -1, moneyAtStart = -1;
    std::istringstream(ReportOne(report, "start")) >> startDistance >> bitAtStart >> controlAtStart >> moneyAtStart;
    ASSERT_GE(moneyAtStart, 0) << "the job started\n" << report;
    EXPECT_LE(startDistance, std::lround(10.0f * sample_game::kJobAreaRadius)) << report;
    EXPECT_GT(std::stol(walked.front().substr(walked.front().find(' ') + 1)), startDistance) << report;
    EXPECT_EQ(bitAtStart, 0) << report;
    EXPECT_EQ(controlAtStart, 0) << report;

    // The job went through its title, its stage card, play, the result and the stage-clear menu, and each
    // steak grilled as long as its order asked came back "DELICIOUS!".
    const std::vector<std::string> ticks = ReportValues(report, "job");
    ASSERT_FALSE(ticks.empty()) << report;
    std::vector<int32_t> subPhases;
    std::string counts;
    int32_t phase = 0;
    for (const std::string& tick : ticks) {
        std::istringstream words(tick);
        int32_t since = 0, sub = 0;
        words >> since >> phase >> sub;
        if (phase == JobGame::kPhaseRunning && (subPhases.empty() || subPhases.back() != sub))
            subPhases.push_back(sub);
        std::string play, order, grill;
        words >> play >> order >> grill >> counts;
    }
    EXPECT_EQ(phase, JobGame::kPhaseFinished) << report;
    EXPECT_EQ(subPhases, (std::vector<int32_t>{JobGame::kTitle, JobGame::kCard, JobGame::kPlay, JobGame::kResult,
                                               JobGame::kStageClear}))
        << report;
    EXPECT_EQ(counts, "6/0/0") << report;

    // The result screen, its total complete: six "DELICIOUS!" at 800, none of the others, the clear and the
    // perfect bonus drained into the total. The stage-clear menu offers the next stage or the end.
    constexpr int32_t kSteaks = 6, kDeliciousPay = 800, kClearPay = 1000, kPerfectPay = 2000;
    constexpr int32_t kTotal = kSteaks * kDeliciousPay + kClearPay + kPerfectPay;
    const std::vector<std::string> result = ReportValues(report, "result");
    for (const std::string& line : {std::string("STAGE 1"), std::string("800 * 6 = 0"), std::string("400 * 0 = 0"),
                                    std::string("0 * 0 = 0"), std::string("CLEAR BONUS = 0"),
                                    std::string("PERFECT BONUS = 0"), "TOTAL LB$ " + std::to_string(kTotal),
                                    std::string("PRESS")})
        EXPECT_EQ(std::count(result.begin(), result.end(), line), 1) << line << "\n" << report;
    EXPECT_EQ(std::count_if(result.begin(), result.end(), [](const std::string& line) { return line.rfind("CLEAR TIME ", 0) == 0; }), 1)
        << report;
    EXPECT_EQ(ReportValues(report, "clear"), (std::vector<std::string>{"STAGE CLEAR", ">NEXT STAGE", "END"})) << report;
    EXPECT_EQ(ReportOne(report, "result-made"), "0") << report;
    EXPECT_EQ(ReportOne(report, "clear-made"), "0") << report;

    // Confirm paid the total; the script polled the job's end, marked it and gave the pad back, and the stick
    // walks the player on.
    EXPECT_EQ(std::stoi(ReportOne(report, "money-after")) - moneyAtStart, kTotal) << report;
    const std::vector<std::string> after = ReportValues(report, "after");
    ASSERT_GT(after.size(), size_t(kAfterTicks)) << report;
    float walkedOn = 0.0f;
    long firstX = 0, firstZ = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        std::istringstream words(after[i]);
        long since = 0, x = 0, z = 0;
        int32_t bit = 0, control = 0, job = 1, music = 0;
        words >> since >> x >> z >> bit >> control >> job >> music;
        EXPECT_EQ(bit, 1) << after[i];
        EXPECT_EQ(control, 1) << after[i];
        EXPECT_EQ(job, 0) << after[i];
        EXPECT_EQ(music, 1) << after[i];
        if (i == 0) {
            firstX = x;
            firstZ = z;
        }
        walkedOn = std::fmax(walkedOn, float(std::hypot(double(x - firstX), double(z - firstZ))));
    }
    EXPECT_GT(walkedOn, 5.0f) << report;
}

bool JobDrawnInit()
{
    presented_frames::Install();
    return g_jobGame.init == nullptr || g_jobGame.init();
}

// What a presented frame of the job's play shows, in its pixels: the job's 4:3 picture in the middle of the
// wide window at its full height, and black beside it.
struct JobFrameCounts {
    int64_t sides = 0, sidesBlack = 0, field = 0, kitchen = 0;
};

JobFrameCounts CountJobFrame(const presented_frames::Frame& frame)
{
    // The picture's columns, and its play field inside the job screen's black bands: 32 of its 320 units at
    // the left and right, 8 of its 240 at the top and bottom (a unit's margin kept off every edge).
    const int pictureWidth = frame.height * 4 / 3, left = (frame.width - pictureWidth) / 2;
    const double unitX = pictureWidth / 320.0, unitY = frame.height / 240.0;
    JobFrameCounts counts;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.At(x, y);
            if (x < left - 1 || x > left + pictureWidth) {
                ++counts.sides;
                counts.sidesBlack += p[0] + p[1] + p[2] < 24;
            }
            if (x > left + 33 * unitX && x < left + 287 * unitX && y > 9 * unitY && y < 231 * unitY) {
                ++counts.field;
                counts.kitchen += std::abs(p[0] - sample_game::kJobKitchenColour[0]) < 10 &&
                                  std::abs(p[1] - sample_game::kJobKitchenColour[1]) < 10 &&
                                  std::abs(p[2] - sample_game::kJobKitchenColour[2]) < 10;
            }
        }
    return counts;
}

class ProgramSampleJobDrawn : public ProgramSampleRun {
protected:
    ProgramSampleJobDrawn() { DrawWithGl(); }
};

TEST_F(ProgramSampleJobDrawn, TheJobsPlayFillsTheMiddleOfAWideWindowAtFullHeightWithBlackBesideIt)
{
    folder.Write("saved/KVZ2/kvz2.ini", "[Graphics]\nEnableFullScreen=0\n");
    g_jobReport = folder.Path("report.txt");
    g_jobDriver = sample_game::SampleGameDriver();
    g_run = JobRun();
    g_jobFramePath = folder.Path("job.ppm");
    g_jobGame = GameMainHooks();
    GameHookTable hooks = g_jobGame;
    hooks.init = JobDrawnInit;
    hooks.tick = JobPlayTick;
    ASSERT_EQ(Wait(StartWithHooks(kJobFrames, hooks)), 0) << folder.Read("errors.txt");
    const presented_frames::Frame frame = presented_frames::ReadPresentedFrame(g_jobFramePath);
    ASSERT_EQ(frame.width, kJobWindowWidth) << folder.Read("report.txt") << folder.Read("errors.txt");
    ASSERT_EQ(frame.height, kJobWindowHeight);
    const JobFrameCounts counts = CountJobFrame(frame);
    ASSERT_GT(counts.sides, 0);
    EXPECT_EQ(counts.sidesBlack, counts.sides) << "nothing of the stage shows beside the job's picture";
    // The customer, the order's bubble, the cook and the gauge stand over parts of the kitchen.
    EXPECT_GT(counts.kitchen, counts.field / 4) << counts.kitchen << " of " << counts.field;
}

} // namespace
} // namespace program_sample_job
