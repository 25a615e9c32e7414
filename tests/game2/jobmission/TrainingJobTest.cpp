// The gym's two trainings: the treadmill runner's drift, fall and finish, the run buttons, the belt's
// events; the punching partner's balls, the curve balls and the judgement; and the wait, countdown and
// pause rules both share.
#include <cmath>

#include "JobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/MuscleJob.h"
#include "game2/jobmission/StaminaJob.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/util/GameRandom.h"
#include "support/game2/FakeGymWorld.h"

namespace {

// The fixture both trainings share: a fake gym world receives the stamina or muscle a finished job
// awards, while the sound log and the job's own fields show how it got there. A test calls Start
// to load a level and pass the title, then ToPlay to sit through the wait and countdown, and from
// there advances the job one Frame at a time. Many tests write positions, timers or pad records
// between frames to reach a rare state without playing up to it.
class TrainingJobTest : public JobFixtureOver<MainTaskFixtureOver<testing::Test>> {
protected:
    void SetUp() override
    {
        JobFixtureOver::SetUp();
        // Hands out the address of a fixture member, so TearDown has to withdraw it before the
        // fixture dies.
        SetGymWorld(&world);
        // Seven placeholder pictures, then the font.
        RslWriter textures;
        for (int i = 0; i < 7; ++i)
            textures.Item("PIC" + std::to_string(i) + ".BIN", Gct0Writer().Build());
        textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
        // The same bytes serve under both paths, so tests of either training can load their
        // textures.
        const Bytes list = RslWriter().Table("TEXTURE", textures).Build(true);
        AddList("SubMission/SMT01/SMT01.rsl", list);
        AddList("SubMission/SMT02/SMT02.rsl", list);
    }

    // Loaded, prepared for the level and through the title: the wait before the countdown.
    void Start(TrainingJob& job, int32_t list, int32_t level)
    {
        // ASSERT_TRUE returns from Start alone. The calling test still runs on, with the failure
        // recorded.
        ASSERT_TRUE(LoadJob(job, list, true));
        job.Prepare();
        job.SetLevel(level);
        // One frame is enough to take the job from the title into kPlay, where the wait before the
        // countdown begins.
        Frame(job);
        ASSERT_EQ(job.subPhase, JobGame::kPlay);
    }
    // Frames until the play starts (the 80-frame wait and the 240-frame countdown).
    template <typename Job>
    void ToPlay(Job& job)
    {
        // The wait and countdown need 80 + 240 = 320 frames. The bound of 400 makes a job that
        // never starts fail the check below instead of hanging the run. The state after kCountdown
        // is written as a sum because each job type names its own play state.
        for (int i = 0; i < 400 && job.playState < Job::kCountdown + 1; ++i)
            Frame(job);
        ASSERT_EQ(job.playState, Job::kCountdown + 1);
    }
    int PlayedIn(int32_t id, int32_t category) const
    {
        int n = 0;
        // Compares the whole logged text, for example "play 12 category 1", so an id that merely
        // begins with the same digits is not counted.
        for (const std::string& call : sound.calls)
            n += call == "play " + std::to_string(id) + " category " + std::to_string(category) ? 1 : 0;
        return n;
    }

    void TearDown() override
    {
        SetGymWorld(nullptr);
        JobFixtureOver::TearDown();
    }

    FakeGymWorld world;
};

using StaminaTraining = TrainingJobTest;
using MuscleTraining = TrainingJobTest;

TEST_F(StaminaTraining, TheProgramFactoryBuildsBothTrainingsForTheirTypes)
{
    // The makers are registered by hand and cleared again at the end, because the registry
    // outlives this test.
    SetJobMaker(8, &StaminaJob::Make);
    SetJobMaker(9, &MuscleJob::Make);
    std::unique_ptr<JobGame> stamina(MakeJob(8)), muscle(MakeJob(9));
    EXPECT_NE(dynamic_cast<StaminaJob*>(stamina.get()), nullptr);
    EXPECT_NE(dynamic_cast<MuscleJob*>(muscle.get()), nullptr);
    // A job fresh from its maker, with nothing loaded, must report kNotPrepared and not a failure.
    EXPECT_EQ(static_cast<TrainingJob*>(stamina.get())->Outcome(), TrainingJob::kNotPrepared);
    SetJobMaker(8, nullptr);
    SetJobMaker(9, nullptr);
}

TEST_F(StaminaTraining, TheWaitAndCountdownBeepShowTheCountAndKeepThePauseMenuShut)
{
    StaminaJob job;
    Start(job, 1, 0);
    std::vector<int32_t> words;
    // 320 frames cover the 80-frame wait and the 240-frame countdown exactly, so the last pass is
    // the one that enters the run.
    for (int i = 0; i < 320; ++i) {
        Frame(job, {8}); // pause pressed every frame: locked until the run
        EXPECT_EQ(job.paused, 0) << "frame " << i;
        // Records the bubble only when it changes. The expected list then reads as no bubble (-1),
        // the counts 3, 2, 1, the go word (0), and no bubble again.
        if (words.empty() || words.back() != job.BubbleShown())
            words.push_back(job.BubbleShown());
    }
    EXPECT_EQ(words, (std::vector<int32_t>{-1, 3, 2, 1, 0, -1}));
    EXPECT_EQ(job.playState, StaminaJob::kRun);
    EXPECT_EQ(Played(TrainingJob::kSoundCount), 3);
    EXPECT_EQ(Played(TrainingJob::kSoundGo), 1);
    EXPECT_EQ(Played(TrainingJob::kSoundGoVoice), 1);
    EXPECT_EQ(PlayedIn(StaminaJob::kMusic, 1), 1);
    EXPECT_EQ(Played(StaminaJob::kSoundBelt), 1);
    EXPECT_FALSE(job.PauseLocked());
    // The same button that was ignored for 320 frames has to work on the first frame after the
    // lock opens.
    Frame(job, {8});
    EXPECT_EQ(job.paused, 1) << "the run can be paused";
}

TEST_F(StaminaTraining, ARunnerLeftAloneDriftsWithTheBeltFallsOffAndFails)
{
    StaminaJob job;
    Start(job, 1, 0);
    ToPlay(job);
    // Speed 0 drifts 0.3 a frame; the runner moves by whole units only.
    for (int i = 0; i < 40; ++i)
        Frame(job);
    // 40 frames of 0.3 add up to 12, yet the runner moves 10. The drift passes one unit on every
    // fourth frame (0.3, 0.6, 0.9, 1.2), moves the runner by 1 and drops the remaining 0.2, so 40
    // / 4 = 10.
    EXPECT_EQ(job.runnerX, 112 - 10);
    int frames = 40;
    while (job.playState == StaminaJob::kRun && frames < 400) {
        Frame(job);
        ++frames;
    }
    EXPECT_EQ(job.playState, StaminaJob::kFalling);
    // The count includes the 40 frames above. At one unit per four frames, 200 to 260 frames mean
    // the runner has drifted about 50 to 65 units from 112.
    EXPECT_GE(frames, 200);
    EXPECT_LE(frames, 260);
    EXPECT_LT(job.runnerX, StaminaJob::kFallLeft);
    EXPECT_EQ(job.facingRow, 96);
    EXPECT_TRUE(job.PauseLocked());
    EXPECT_EQ(Played(StaminaJob::kSoundSlip), 1);
    EXPECT_GE(Played(StaminaJob::kSoundAlarm), 1) << "the edge alarm sounded on the way";
    // The slide off the belt lasts 41 frames and ends at a fixed spot, wherever the fall began.
    for (int i = 0; i < 41; ++i)
        Frame(job);
    EXPECT_EQ(job.playState, StaminaJob::kFallen);
    EXPECT_EQ(job.runnerX, 20);
    EXPECT_EQ(job.runnerY, 136);
    EXPECT_EQ(Played(StaminaJob::kSoundFall), 1);
    // Checks the boundary: the outcome is still open after 180 frames on the floor and turns to
    // failure on the next one.
    for (int i = 0; i < 180; ++i)
        Frame(job);
    EXPECT_EQ(job.Outcome(), TrainingJob::kRunning);
    Frame(job);
    EXPECT_EQ(job.Outcome(), TrainingJob::kFailure);
    EXPECT_EQ(world.stamina, 10.0f) << "no stamina for a fall";
}

TEST_F(StaminaTraining, LastingTheTimeBeepsAtSixToTwoSecondsEndsAt58FramesAndGainsFiveStamina)
{
    StaminaJob job;
    Start(job, 1, 0);
    ToPlay(job);
    int frames = 0;
    while (job.playState == StaminaJob::kRun && frames < 2000) {
        // Without this reset the drift would throw the runner off after some 200 to 260 frames,
        // long before the clock runs down.
        job.runnerX = 112; // kept on the belt
        Frame(job);
        ++frames;
    }
    EXPECT_EQ(job.playState, StaminaJob::kFinished);
    // The run ends at 58 and not at 0. With 60 frames to a second, the clock text already reads
    // 0:00 from 59 down.
    EXPECT_EQ(job.timeLeft, 58);
    EXPECT_EQ(Played(TrainingJob::kSoundLastSeconds), 5);
    EXPECT_EQ(Played(TrainingJob::kSoundTimeUp), 1);
    EXPECT_TRUE(job.PauseLocked());
    for (int i = 0; i < 240; ++i)
        Frame(job);
    EXPECT_EQ(job.BubbleShown(), TrainingJob::kWordFinish);
    EXPECT_EQ(job.Outcome(), TrainingJob::kRunning);
    Frame(job);
    Frame(job);
    EXPECT_EQ(job.Outcome(), TrainingJob::kSuccess);
    // The fake world starts at 10, so a gain paid on two frames would show here as 20.
    EXPECT_EQ(world.stamina, 15.0f) << "+5, once";
}

TEST_F(StaminaTraining, AFallInTheFrameTheTimeRunsOutBeatsTheFinish)
{
    StaminaJob job;
    Start(job, 1, 0);
    ToPlay(job);
    // One frame takes the clock from 59 to 58, the value that ends the run, while position 52
    // makes the runner fall in that same frame. The time-up sound still plays, but the state must
    // end as kFalling, so no stamina is paid.
    job.timeLeft = 59;
    job.runnerX = 52;
    Frame(job);
    EXPECT_EQ(job.timeLeft, 58);
    EXPECT_EQ(job.playState, StaminaJob::kFalling);
    EXPECT_EQ(Played(TrainingJob::kSoundTimeUp), 1);
    // The slide and the time on the floor take about 220 frames, so 300 leaves room without
    // risking an endless loop.
    for (int i = 0; i < 300 && job.Outcome() == TrainingJob::kRunning; ++i)
        Frame(job);
    EXPECT_EQ(job.Outcome(), TrainingJob::kFailure);
    EXPECT_EQ(world.stamina, 10.0f);
}

TEST_F(StaminaTraining, RunButtonsAlternateThroughTheirLatchesAndPushOnceAFrame)
{
    StaminaJob job;
    Start(job, 1, 0);
    ToPlay(job);
    // Sets the run buttons straight in the pad records and passes other inputs through Frame, then
    // returns how far the runner moved. A push is 4 units, negative to the left and positive to
    // the right.
    auto press = [&](std::initializer_list<int32_t> records, std::initializer_list<int32_t> inputs = {}) {
        for (int32_t record : records)
            GcPad::State().buttons[record].trigger = GcPad::State().buttons[record].hold = 1;
        const int32_t before = job.runnerX;
        job.drift = 0.0f; // the belt adds nothing this frame
        Frame(job, inputs);
        return job.runnerX - before;
    };
    // Both at once with the first latch clear: both sounds, one push, the second latch left set.
    EXPECT_EQ(press({18, 17}), -4);
    EXPECT_EQ(Played(StaminaJob::kSoundStepA), 1);
    EXPECT_EQ(Played(StaminaJob::kSoundStepB), 1);
    EXPECT_EQ(job.latchA, 0);
    EXPECT_EQ(job.latchB, 1);
    EXPECT_EQ(job.runFrame, 32);
    // Record 17's latch is still set from the double press, so it cannot push again until record
    // 18 has taken its turn.
    EXPECT_EQ(press({17}), 0) << "the same button again does not run";
    EXPECT_EQ(press({}, {2}), 0) << "turning alone does not move";
    EXPECT_EQ(job.facingRow, 48);
    EXPECT_EQ(press({18}), 4) << "turned right, the runner runs right";
    EXPECT_EQ(press({17}), 4);
    EXPECT_EQ(job.runFrame, 64);
}

TEST_F(StaminaTraining, BeltEventsTakeEffectOnTheirTenthFrameAndLevelsAreHeldToTheTables)
{
    StaminaJob job;
    Start(job, 1, 2);
    ToPlay(job);
    // Level 2 opens with a random direction at speed 1.
    Frame(job);
    ASSERT_EQ(job.eventPending, 1);
    EXPECT_EQ(job.eventSpeed, 1);
    EXPECT_TRUE(job.eventDirection == 0 || job.eventDirection == 1);
    // The frame that opened the event counts as the first, so these eight bring it to nine and the
    // next frame is the tenth.
    for (int i = 0; i < 8; ++i)
        Frame(job);
    EXPECT_EQ(job.beltSpeed, 0) << "not before the tenth frame";
    Frame(job);
    EXPECT_EQ(job.beltSpeed, 1);
    EXPECT_EQ(job.beltDirection, job.eventDirection);
    EXPECT_EQ(Played(StaminaJob::kSoundEvent), 1);

    // Levels run from 0 to 6: 9 is held to 6 and -3 to 0, and the event table has to follow the
    // held level, not the one asked for.
    for (const auto& [asked, held] : {std::pair{9, 6}, std::pair{-3, 0}, std::pair{4, 4}}) {
        job.SetLevel(asked);
        EXPECT_EQ(job.level, held);
        EXPECT_EQ(job.events, StaminaJob::Events(held));
    }
    EXPECT_EQ(StaminaJob::Events(6)[0].seconds, 30);
    EXPECT_FLOAT_EQ(StaminaJob::DriftPerFrame(0), 0.3f);
    EXPECT_EQ(StaminaJob::StepInterval(6), 2);
}

TEST_F(StaminaTraining, TimeTextShowsOneMinuteDigit)
{
    char text[8];
    // Frames are cut down to whole seconds: 3661 / 60 gives 61, shown as 1:01, and 59 frames still
    // show 0:00.
    for (const auto& [frames, expected] : {std::pair<int64_t, const char*>{1800, "0:30"}, {59, "0:00"},
                                           {3600 + 61, "1:01"}, {0, "0:00"}}) {
        TrainingJob::FormatTime(frames, text);
        EXPECT_STREQ(text, expected) << frames;
    }
}

TEST_F(MuscleTraining, TheShareOfPunchedBallsDecidesAndSetsTheMuscleFactorByLevel)
{
    struct Case {
        int32_t hits, misses, language, gameLevel;
        bool success;
    };
    // With language and game level both 1, 17 of 20 (85%) passes and 16 of 20 (80%) fails. Setting
    // either one to 0 lets 80% pass; with both at 0, 75% passes and 70% fails. No balls at all is
    // a failure, whatever share an empty count might suggest.
    for (const Case c : {Case{17, 3, 1, 1, true}, Case{16, 4, 1, 1, false}, Case{16, 4, 0, 1, true},
                         Case{16, 4, 1, 0, true}, Case{15, 5, 0, 0, true}, Case{14, 6, 0, 0, false},
                         Case{0, 0, 1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.hits) + "/" + std::to_string(c.misses) + " language " +
                     std::to_string(c.language) + " game level " + std::to_string(c.gameLevel));
        GameSystem.gameLanguage = c.language;
        ProgressOptions::SetGameLevel(c.gameLevel);
        // The world outlives each case, so a gain from the case before must be wiped.
        world.muscle = 0.0f;
        MuscleJob job;
        Start(job, 2, 3);
        // Jumps straight to the end of play. The first frame uses up the timer of 1, and the
        // judgement comes on the second.
        job.playState = MuscleJob::kFinished;
        job.finishTimer = 1;
        job.hits = c.hits, job.misses = c.misses;
        Frame(job);
        EXPECT_EQ(job.Outcome(), TrainingJob::kRunning) << "after the finish timer only";
        Frame(job);
        EXPECT_EQ(job.Outcome(), c.success ? TrainingJob::kSuccess : TrainingJob::kFailure);
        EXPECT_FLOAT_EQ(world.muscle, c.success ? 0.4f : 0.0f);
    }
}

TEST_F(MuscleTraining, APunchCountsOnlyOnItsFrameForBallsInReachAndMatchingItsHeight)
{
    MuscleJob job;
    Start(job, 2, 0);
    ToPlay(job);
    // The first throw of level 0 is a high ball at 28 seconds.
    while (job.balls.empty())
        Frame(job);
    EXPECT_EQ(Played(MuscleJob::kSoundThrow), 1);
    // Each ball is held by its own pointer, so this reference survives growth of the list and ends
    // only when the ball itself is removed.
    MuscleJob::Ball& ball = *job.balls.front();
    EXPECT_EQ(ball.kind, MuscleJob::kHighBall);
    // The gap between the ball and the hero's reach: a punch at 20 misses, while one at 13 or less
    // connects.
    auto distance = [&] { return int32_t(ball.x) - MuscleJob::kHeroWidth / 2 - job.heroX; };
    while (distance() > 20)
        Frame(job);
    Frame(job, {5}); // too early: out of reach
    EXPECT_EQ(job.hits, 0);
    EXPECT_EQ(job.pose, MuscleJob::kHighPunch);
    // The button stays pressed while the ball comes into reach. If the first punch's action could
    // be restarted or reused, a hit would be counted here.
    while (distance() > 13)
        Frame(job, {5}); // pressed during the punch's own action: no new punch
    EXPECT_EQ(job.hits, 0);
    while (job.actionTimer > 0)
        Frame(job);
    Frame(job, {5});
    EXPECT_EQ(job.hits, 1);
    EXPECT_EQ(ball.flyingAway, 1);
    EXPECT_EQ(job.sparkShown, 1);
    EXPECT_EQ(Played(MuscleJob::kSoundHit), 1);
    // The ball flies off the field and is gone.
    const MuscleJob::Ball* const first = &ball;
    for (int i = 0; i < 60; ++i)
        Frame(job);
    ASSERT_FALSE(job.balls.empty()) << "the next throw is on its way";
    EXPECT_NE(job.balls.front().get(), first);

    // A low punch does not stop a high ball: it reaches the hero.
    MuscleJob::Ball& second = *job.balls.front();
    ASSERT_EQ(second.kind, MuscleJob::kHighBall);
    // Lets the ball come close first, so the low punch fails because of its height and not its
    // distance.
    while (int32_t(second.x) - 28 - job.heroX > 8)
        Frame(job);
    Frame(job, {4});
    EXPECT_EQ(job.hits, 1);
    for (int i = 0; i < 20 && job.misses == 0; ++i)
        Frame(job);
    EXPECT_EQ(job.misses, 1);
    EXPECT_EQ(job.pose, MuscleJob::kHit);
    EXPECT_EQ(Played(MuscleJob::kSoundMiss), 1);
}

TEST_F(MuscleTraining, TwoBallsInReachAreEachJudgedAgainstTheSamePunch)
{
    MuscleJob job;
    Start(job, 2, 0);
    ToPlay(job);
    job.nextThrow = 0;
    job.timeLeft = 1000; // the first throws wait
    for (const auto& [kind, x] : {std::pair{MuscleJob::kHighBall, 62}, std::pair{MuscleJob::kLowBall, 64}}) {
        auto ball = std::make_unique<MuscleJob::Ball>();
        ball->kind = kind;
        ball->x = float(x);
        job.balls.push_back(std::move(ball));
    }
    // Level 0 has 18 throws, so index 18 is the closing record and the two balls placed by hand
    // stay the only ones.
    job.throws = MuscleJob::Throws(0) + 18; // the end record: no further throws
    Frame(job, {5});
    EXPECT_EQ(job.hits, 1) << "the high ball only";
    EXPECT_EQ(job.balls[0]->flyingAway, 1);
    EXPECT_EQ(job.balls[1]->flyingAway, 0);
}

TEST_F(MuscleTraining, CurveBallsPassADuckingHeroAndStunAStandingOne)
{
    for (const bool duck : {true, false}) {
        SCOPED_TRACE(duck ? "ducking" : "standing");
        MuscleJob job;
        Start(job, 2, 0);
        ToPlay(job);
        job.throws = MuscleJob::Throws(0) + 18;
        auto ball = std::make_unique<MuscleJob::Ball>();
        ball->kind = MuscleJob::kCurveBall;
        ball->speed = -2;
        ball->x = 60.0f;
        job.balls.push_back(std::move(ball));
        // Starts the loop by hand, as the ball was placed without a throw. When the ball goes, the
        // job must stop the loop and set the handle back to 0.
        job.curveLoops[0] = sound.Play(MuscleJob::kSoundCurve, 0);
        int frames = 0;
        while (!job.balls.empty() && frames++ < 100) {
            // Ducking lasts only while down is held, so the record is set before each frame.
            if (duck)
                GcPad::State().buttons[kGcPadAnyDown].hold = 1;
            if (!duck)
                Frame(job, {5}); // punches cannot stop it
            else
                Frame(job);
        }
        EXPECT_TRUE(job.balls.empty());
        EXPECT_EQ(job.hits + job.misses, 0) << "curve balls never count";
        EXPECT_EQ(job.curveLoops[0], 0u) << "its loop stops";
        if (duck) {
            EXPECT_EQ(Played(MuscleJob::kSoundAway), 1);
            EXPECT_EQ(job.pose, MuscleJob::kDuck);
        } else {
            EXPECT_EQ(job.pose, MuscleJob::kStunned);
            EXPECT_EQ(job.throwMode, 2);
            EXPECT_NE(job.stunLoop, 0u);
        }
        // The log belongs to the fixture, so it is emptied to keep one pass's sounds out of the
        // next pass's counts.
        sound.calls.clear();
    }
}

TEST_F(MuscleTraining, TheTimeRunsOutAtZeroAndEveryListStartsWithACountedBall)
{
    MuscleJob job;
    Start(job, 2, 6);
    ToPlay(job);
    // This clock ends at 0, unlike the treadmill's, which stops at 58.
    job.timeLeft = 1;
    Frame(job);
    EXPECT_EQ(job.playState, MuscleJob::kFinished);
    EXPECT_EQ(job.BubbleShown(), TrainingJob::kWordFinish);
    EXPECT_TRUE(job.PauseLocked());
    EXPECT_EQ(job.finishTimer, MuscleJob::kFinishFrames);

    const int counts[7] = {18, 25, 40, 49, 48, 52, 61};
    for (int level = 0; level < 7; ++level) {
        const MuscleJob::Throw* list = MuscleJob::Throws(level);
        int n = 0;
        int32_t previousDue = 1 << 30;
        // A record with 0 seconds closes each list, so no real throw may use that value.
        for (; list[n].seconds != 0; ++n) {
            // The due time in frames left on the clock: 28 seconds and 15 thirtieths give 1680 +
            // 30 = 1710. As the clock counts down, due times must never rise from one record to
            // the next; equal ones are allowed.
            const int32_t due = 60 * list[n].seconds + 2 * list[n].thirtieths;
            EXPECT_LE(due, previousDue) << "level " << level << " record " << n;
            previousDue = due;
        }
        EXPECT_EQ(n, counts[level]) << "level " << level;
        // Relies on the order of the kinds: those up to kBouncingBall count as hits or misses, and
        // curve balls do not.
        EXPECT_LE(list[0].kind, MuscleJob::kBouncingBall) << "level " << level;
    }
}

} // namespace
