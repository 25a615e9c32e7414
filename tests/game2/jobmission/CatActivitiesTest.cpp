// The motel cat's play activities against a recorded world: the timed games' clock, score, end and
// abandon buttons; each game's rules from its own inputs; feeding's mood and its window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game2/jobmission/CatActivities.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeCatPlayWorld.h"

namespace {

// Exercises the cat's activities on a live CatCare, with FakeCatPlayWorld supplying the input and
// recording the effects. SetUp prepares a care in its playing state, Start builds one activity on
// that care and loads it, and Run or Press then ticks its Update. Tests steer by writing fields of
// the world or of the activity, and read the outcome from three places: the activity's own fields,
// the care (result, prompt, banner, playStep) and the calls the world has recorded. The care has
// to exist before an activity is started and must outlive it, so replacing the care ends the
// running activity.
class CatActivities : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes draws from the CRT generator repeat from run to run, so a failure can
        // be reproduced.
        CrtSrand(7);
        NewCare(11000, 0);
    }
    // A care playing an activity, with the cat's values.
    void NewCare(int32_t weight, int32_t mood)
    {
        // The activity works on *owner, so it has to go before the care is replaced; the other
        // order would destroy it against a dead care.
        activity.reset();
        owner = std::make_unique<CatCare>();
        owner->catWeight = weight;
        owner->catMood = mood;
        owner->state = CatCare::kPlaying;
        // Step 3 is where an activity runs. Leaving it moves the care to 4, which is what the
        // tests look for.
        owner->playStep = 3;
    }
    // Constructs the activity on the current care, destroys the previous one and then runs the
    // entry through Load. The fixture owns the object, so the returned reference is good until the
    // next Start or NewCare.
    template <typename Activity, typename... Args>
    Activity& Start(Args... args)
    {
        auto* made = new Activity(*owner, args...);
        activity.reset(made);
        made->Load();
        return *made;
    }
    // Counts updates, not frames: an update passes world.frames frames, so the two agree while
    // that is 1.
    void Run(int32_t updates)
    {
        for (int32_t i = 0; i < updates; ++i)
            activity->Update();
    }
    // One update with a button pressed for that frame only.
    void Press(int32_t record)
    {
        // Fills the pressed list, which is separate from world.held; clearing it afterwards keeps
        // the next Run from seeing a second press.
        world.pressed = {record};
        activity->Update();
        world.pressed.clear();
    }

    // Members are destroyed in reverse order: first the activity, then the care it works on, and
    // the world last.
    FakeCatPlayWorld world;
    std::unique_ptr<CatCare> owner;
    std::unique_ptr<CatPlayActivity> activity;
};

// Sets the raw counter through the concrete type and calls ComputeScore directly, with no Load and
// no play, so just the conversion is tested.
TEST_F(CatActivities, EachTimedKindTurnsItsCountIntoTruncatedPoints)
{
    struct Case {
        int32_t kind;
        float counted;
        int32_t count;
        int32_t points;
    };
    // Fractions are dropped, not rounded: 3 x 69.3 = 207.9 gives 207, and 5 x 69.3 = 346.5 gives
    // 346. For the string, a height of 12.34 becomes 123 units and 123 x 0.38 = 46.74 gives 46,
    // while 0.05 is half a unit and counts as 0.
    const Case cases[] = {
        {0, 3, 3, 207},     {0, 5, 5, 346},       // 69.3 a pounce
        {1, 12.34f, 123, 46}, {1, 0.05f, 0, 0},   // string: total height x 10, 0.38 a unit
        {2, 4, 4, 92},      {3, 7, 7, 100},       // 23.1 a tickle, 14.36 a round
        {2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CatActivity> made(MakeCatActivity(*owner, c.kind, 0));
        auto* timed = dynamic_cast<CatTimedActivity*>(made.get());
        ASSERT_NE(timed, nullptr) << c.kind;
        if (auto* foxtail = dynamic_cast<CatFoxtailPlay*>(timed))
            foxtail->pounces = int32_t(c.counted);
        else if (auto* string = dynamic_cast<CatStringPlay*>(timed))
            string->totalHeight = c.counted;
        else if (auto* lap = dynamic_cast<CatLapPlay*>(timed))
            lap->tickles = int32_t(c.counted);
        else if (auto* stroke = dynamic_cast<CatStrokePlay*>(timed))
            stroke->successes = int32_t(c.counted);
        timed->ComputeScore();
        EXPECT_EQ(timed->count, c.count) << c.kind << " " << c.counted;
        EXPECT_EQ(timed->points, c.points) << c.kind << " " << c.counted;
    }
    // An unknown kind yields null instead of a default activity, and so does a portion past the
    // last one, so the caller has to check.
    EXPECT_EQ(MakeCatActivity(*owner, 5, 0), nullptr);
    EXPECT_EQ(MakeCatActivity(*owner, 4, 3), nullptr) << "only three portions";
}

TEST_F(CatActivities, TheResultIsHandedOverOnceWhenThirtySecondsHavePassed)
{
    auto& lap = Start<CatLapPlay>();
    EXPECT_EQ(lap.timeLeft, CatTimedActivity::kTimeLimit);
    EXPECT_TRUE(world.playerHeld);
    // One frame short of the limit there must be no result yet; the update that brings the clock
    // to 0 delivers it.
    Run(CatTimedActivity::kTimeLimit - 1);
    EXPECT_EQ(owner->result, nullptr);
    Run(1);
    ASSERT_NE(owner->result, nullptr);
    EXPECT_EQ(owner->result->count, 0);
    EXPECT_EQ(owner->result->loss, 0);
    EXPECT_EQ(owner->prompt.visible, 0) << "the marker goes with the result";
    CatActivityResult* first = owner->result;
    Run(5);
    EXPECT_EQ(owner->result, first) << "one result";

    // Frames that jump past the end stop at 0.
    NewCare(11000, 0);
    auto& stroke = Start<CatStrokePlay>();
    // One update longer than the whole limit: the clock must be held at 0 instead of going
    // negative, and the result must still come.
    world.frames = 2000;
    Run(1);
    EXPECT_EQ(stroke.timeLeft, 0);
    EXPECT_NE(owner->result, nullptr);
}

TEST_F(CatActivities, TheEndButtonScoresAtOnceAndTheAbandonButtonLeavesWithoutScore)
{
    auto& foxtail = Start<CatFoxtailPlay>();
    foxtail.pounces = 3;
    Press(CatTimedActivity::kEndButton);
    EXPECT_EQ(owner->result, nullptr) << "the result follows at the next update";
    Run(1);
    ASSERT_NE(owner->result, nullptr);
    // Three pounces at 69.3 are 207.9, truncated to 207, and the points arrive in the result as
    // the loss.
    EXPECT_EQ(owner->result->loss, 207);
    // With the result on screen the buttons are not read.
    Press(CatTimedActivity::kAbandonButton);
    EXPECT_EQ(owner->playStep, 3);

    NewCare(9000, 30);
    auto& lap = Start<CatLapPlay>();
    // Four tickles would be worth 92 points, so the missing result and the unchanged weight and
    // mood show that abandoning drops a real score.
    lap.tickles = 4;
    Press(CatTimedActivity::kAbandonButton);
    EXPECT_EQ(owner->playStep, 4) << "the care leaves the activity";
    EXPECT_EQ(owner->result, nullptr);
    EXPECT_EQ(owner->catWeight, 9000);
    EXPECT_EQ(owner->catMood, 30);
}

TEST_F(CatActivities, FoxtailSwingsOnlyOnASideChangeAndRewardsAWellTimedHold)
{
    auto& foxtail = Start<CatFoxtailPlay>();
    // Entry swings left once: mood 0, no hold.
    EXPECT_EQ(foxtail.side, 0);
    EXPECT_FLOAT_EQ(foxtail.excitement, 0.4f);
    EXPECT_EQ(world.playerMotions, std::vector<int32_t>({20}));
    EXPECT_EQ(world.toyMotions, std::vector<int32_t>({23}));
    EXPECT_EQ(world.toy, 0);
    EXPECT_EQ(world.watched, &foxtail.tip);

    Run(1); // sub-state 0 -> 1
    world.stickX = 127.0f;
    Run(1);
    EXPECT_EQ(foxtail.side, 0) << "the swing to the left still plays";
    // The test ends the player's motion by hand. Until then a stick movement starts no swing, as
    // the ignored push to the right has just shown.
    world.playerMotionPlaying = false;
    world.stickX = -127.0f;
    Run(1);
    EXPECT_EQ(world.playerMotions.size(), 1u) << "left again is no swing";

    struct Case {
        int32_t holdFrames;
        float gain;
        bool timingSound;
    };
    // The hold counts from the first update without a forced motion.
    const Case cases[] = {{20, 0.4f + 1.8f * 20 / 60.0f, false},
                          {45, 0.4f + 1.8f * 45 / 60.0f, true},
                          {60, 0.4f, false},
                          {90, 0.4f, false}};
    int32_t nextSide = 1;
    for (const Case& c : cases) {
        world.playerMotionPlaying = false;
        world.stickX = 0.0f;
        // Clears what earlier updates have added, so the hold is exactly this case's frames.
        foxtail.holdTime = 0;
        Run(c.holdFrames);
        ASSERT_EQ(foxtail.holdTime, c.holdFrames);
        const float before = foxtail.excitement;
        // The world's sound counts run on through the whole test, so each case compares against
        // the count before its swing.
        const int32_t timing = world.Played(2809);
        world.stickX = nextSide == 1 ? 127.0f : -127.0f;
        Run(1);
        ASSERT_EQ(foxtail.side, nextSide) << c.holdFrames;
        EXPECT_NEAR(foxtail.excitement - before, c.gain, 1e-4f) << c.holdFrames;
        EXPECT_EQ(world.Played(2809) - timing, c.timingSound ? 1 : 0) << c.holdFrames;
        EXPECT_EQ(owner->prompt.kind, nextSide == 1 ? 4 : 5);
        EXPECT_FLOAT_EQ(owner->prompt.x, 160.0f);
        nextSide = 1 - nextSide;
        // The swings add up to 0.4 + 1.0 + 1.75 + 0.4 + 0.4 = 3.95 with the entry's, far from a
        // pounce, so all the cases run; a pounce would change the sub-state and void the rest.
        if (foxtail.subState != 1)
            break;
    }
}

TEST_F(CatActivities, FoxtailPouncesPastTenExcitementAndSwingsBackAfterThePlayersAnswer)
{
    owner->catMood = 50; // 2.0 a swing before the timing
    auto& foxtail = Start<CatFoxtailPlay>();
    Run(1);
    int32_t side = 1;
    // Alternating sides makes every pass a real swing. At 2.0 or more each, ten is passed long
    // before twenty swings; the cap just keeps a missing pounce from looping forever.
    for (int32_t swings = 0; foxtail.subState == 1 && swings < 20; ++swings) {
        world.playerMotionPlaying = false;
        world.stickX = side == 1 ? 127.0f : -127.0f;
        Run(1);
        side = 1 - side;
    }
    EXPECT_EQ(foxtail.pounces, 1);
    EXPECT_EQ(foxtail.excitement, 0.0f);
    EXPECT_EQ(world.catMotions.back(), 3);
    EXPECT_EQ(world.Played(2808), 1);

    // The answer at frame 16 of the pounce, then back to the loop once it has played.
    world.playerMotionPlaying = false;
    // The cat's frame is given in hundredths: 1500 is frame 15, one too early, and 1600 is frame
    // 16.
    world.catFrame = 1500.0f;
    Run(1);
    EXPECT_EQ(foxtail.subState, 2) << "waits for the answer";
    world.catFrame = 1600.0f;
    Run(1);
    EXPECT_EQ(world.playerMotions.back(), 22);
    Run(1);
    EXPECT_EQ(foxtail.subState, 2);
    world.playerMotionPlaying = false;
    Run(1);
    EXPECT_EQ(foxtail.subState, 1);
    EXPECT_EQ(world.catMotions.back(), 2);
    EXPECT_EQ(world.Played(2852), 1);

    foxtail.Leave();
    EXPECT_EQ(world.toy, -1);
    // The watched point was the activity's own tip, so it must be cleared on leaving or the world
    // would keep a pointer into a destroyed object.
    EXPECT_EQ(world.watched, nullptr);
    EXPECT_EQ(owner->prompt.kind, -1);
}

TEST_F(CatActivities, FoxtailAnswersAPounceWhoseAnswerFrameATickSteppedOver)
{
    owner->catMood = 50;
    auto& foxtail = Start<CatFoxtailPlay>();
    Run(1);
    int32_t side = 1;
    for (int32_t swings = 0; foxtail.subState == 1 && swings < 20; ++swings) {
        world.playerMotionPlaying = false;
        world.stickX = side == 1 ? 127.0f : -127.0f;
        Run(1);
        side = 1 - side;
    }
    ASSERT_EQ(foxtail.subState, 2);
    world.playerMotionPlaying = false;
    world.catFrame = 1500.0f;
    Run(1);
    // The frame goes from 15 to 17 without ever being 16. A test for equality would miss the
    // answer and leave the game waiting in sub-state 2, so reaching or passing the frame has to
    // count.
    world.catFrame = 1700.0f; // frame 16 fell inside one tick
    Run(1);
    EXPECT_EQ(world.playerMotions.back(), 22) << "the answer still plays";
    world.playerMotionPlaying = false;
    Run(1);
    EXPECT_EQ(foxtail.subState, 1) << "and the game goes on";
    foxtail.Leave();
}

TEST_F(CatActivities, StringJumpsByItselfWhenPulledAllTheWayAndNotWhenLetGoHigh)
{
    auto& string = Start<CatStringPlay>();
    EXPECT_FALSE(world.weaponsShown);
    EXPECT_TRUE(world.stringGiven);
    Run(1); // button up: sub-state 1
    ASSERT_EQ(string.subState, 1);

    // A short pull let go above 0.7: the tension comes back and the cat stays idle.
    world.held = {CatTimedActivity::kConfirmButton};
    Run(10);
    // Each held frame takes 0.0135, so ten leave 0.865, still above the 0.7 below which a release
    // makes the cat jump.
    EXPECT_NEAR(string.tension, 1.0f - 10 * 0.0135f, 1e-4f);
    world.held.clear();
    Run(1);
    EXPECT_EQ(string.subState, 2);
    Run(3);
    EXPECT_TRUE(world.jumps.empty());
    EXPECT_EQ(string.tension, 1.0f);
    EXPECT_NE(string.subState, 2) << "back to idle";

    // Held to 0: the cat crouches and jumps by itself with strength 1.6.
    Run(2);
    world.held = {CatTimedActivity::kConfirmButton};
    int32_t frames = 0;
    // Emptying the tension takes 75 frames at 0.0135 each, well inside the cap of 200.
    while (string.subState != 3 && frames++ < 200)
        Run(1);
    ASSERT_EQ(string.subState, 3);
    EXPECT_EQ(world.Played(2816), 1) << "the low-tension sound once";
    EXPECT_EQ(world.catMotions.back(), 6);
    world.catMotionEnded = true;
    Run(1);
    ASSERT_EQ(world.jumps.size(), 1u);
    // This strength is fixed for the self-jump: the sum for a released string, 2 x power + 1,
    // would already give 3.0 at zero tension.
    EXPECT_FLOAT_EQ(world.jumps[0], 1.6f);
    EXPECT_EQ(world.catMotions.back(), 7);
    world.jumpTop = true;
    world.neckY = 100.0f;
    Run(1);
    // The height counted is the neck's position less 3, here 100 - 3 = 97, which scores as 970
    // units.
    EXPECT_FLOAT_EQ(string.totalHeight, 97.0f);
    EXPECT_TRUE(world.hanging);
    EXPECT_EQ(world.Played(2857), 1) << "a height from 90 to 140";
    string.ComputeScore();
    EXPECT_EQ(string.count, 970);
    // GetCount stays at -1 although count holds 970, so the two are not interchangeable for the
    // string.
    EXPECT_EQ(string.GetCount(), -1);

    string.Leave();
    EXPECT_FALSE(world.hanging);
    EXPECT_TRUE(world.weaponsShown);
    EXPECT_FALSE(world.stringGiven);
}

TEST_F(CatActivities, StringSelfJumpRecoveryWaitsForTheStringToComeBack)
{
    auto& string = Start<CatStringPlay>();
    // Puts the game straight into the recovery with the string half back, skipping the pull and
    // the jump.
    string.subState = 3;
    string.tension = 0.5f;
    world.PlayCatMotion(owner->catActor, 9, false); // recovering after the jump
    world.catMotionEnded = true;
    Run(1);
    EXPECT_EQ(string.subState, 3) << "an ended recovery still waits for the string";
    EXPECT_NEAR(string.tension, 0.54f, 1e-4f);
    // Starts at 1 for the update already run. From 0.5 the string needs 0.5 / 0.04 = 12.5 frames,
    // so the thirteenth brings it to 1, where it is clamped.
    int32_t frames = 1;
    while (string.subState == 3 && frames++ < 100)
        Run(1);
    EXPECT_EQ(frames, 13) << "0.04 a frame up to 1";
    EXPECT_EQ(string.tension, 1.0f);
    EXPECT_NE(string.subState, 3) << "back to idle";
    EXPECT_EQ(world.catMotions.back(), 4);
}

TEST_F(CatActivities, StringReleasedLowJumpsWithItsPowerAndMood)
{
    owner->catMood = 25;
    auto& string = Start<CatStringPlay>();
    Run(1);
    world.held = {CatTimedActivity::kConfirmButton};
    // Stops at the first tension below 0.35, which is 1 - 49 x 0.0135 = 0.3385.
    for (int32_t frame = 0; string.tension >= 0.35f && frame < 100; ++frame)
        Run(1);
    ASSERT_EQ(string.subState, 1);
    const float tension = string.tension;
    world.held.clear();
    Run(1);
    EXPECT_EQ(world.catMotions.back(), 6) << "crouch";
    const float power = std::pow(1.0f - tension / 0.7f, 4.0f);
    EXPECT_NEAR(string.jumpPower, power, 1e-5f);
    world.catMotionEnded = true;
    Run(1);
    ASSERT_EQ(world.jumps.size(), 1u);
    // With tension 0.3385 the power is (1 - 0.3385 / 0.7)^4, about 0.071, so the strength is 0.142
    // + 1 + 0.5, about 1.64. The last 0.5 is the share of mood 25.
    EXPECT_NEAR(world.jumps[0], 2.0f * power + 1.0f + 0.5f, 1e-5f);
    EXPECT_EQ(world.Played(2814), 1) << "a strength from 1.5 to 2.5";
}

TEST_F(CatActivities, LapGainFollowsWeightAndMoodAndCountsOnlyAFullTickle)
{
    struct Case {
        int32_t weight;
        int32_t mood;
        float gain;
    };
    // The rows fit (11000 - weight) / 60000 + 0.0026 x mood + 0.09. At weight 20000 and mood 0
    // that is -0.15 + 0.09 = -0.06, a negative gain.
    const Case cases[] = {
        {11000, 0, 0.09f}, {5000, 50, 0.1f + 0.13f + 0.09f}, {20000, 0, -0.15f + 0.09f}, {8000, 25, 0.05f + 0.065f + 0.09f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CatLapPlay::PressGain(c.weight, c.mood), c.gain, 1e-5f) << c.weight << " " << c.mood;

    // A heavy, sulky cat gains nothing from its presses.
    NewCare(20000, 0);
    auto& heavy = Start<CatLapPlay>();
    for (int32_t i = 0; i < 20; ++i)
        Press(CatTimedActivity::kConfirmButton);
    // Twenty presses at -0.06 would reach -1.2, so progress has to be held at 0.
    EXPECT_EQ(heavy.progress, 0.0f);

    // A light, happy cat: 0.32 a press, so the fourth press goes past full and is clamped to it.
    NewCare(5000, 50);
    auto& lap = Start<CatLapPlay>();
    for (int32_t i = 0; i < 4; ++i)
        Press(CatTimedActivity::kConfirmButton);
    // The presses give 0.32, 0.64, 0.96 and then 1.28 held at 1. Half is passed at the second, and
    // the later ones must not repeat the sound.
    EXPECT_EQ(world.Played(2842), 1) << "half way once";
    EXPECT_EQ(lap.progress, 1.0f);
    EXPECT_EQ(owner->prompt.kind, 6);
    // A press on the full tickle goes past 1 again: no count in that frame; the next quiet frame counts.
    Press(CatTimedActivity::kConfirmButton);
    EXPECT_EQ(lap.tickles, 0);
    Run(1);
    EXPECT_EQ(lap.tickles, 1);
    EXPECT_EQ(lap.subState, 1);
    EXPECT_EQ(world.Played(2843), 1);
    // Cooling down: presses are not read until drained.
    Press(CatTimedActivity::kConfirmButton);
    int32_t frames = 0;
    while (lap.subState == 1 && frames++ < 200)
        Run(1);
    EXPECT_EQ(lap.subState, 0);
    EXPECT_EQ(world.Played(598), 1);
    // The half-way mark is cleared with the drain, so the next tickle can sound it again.
    EXPECT_EQ(lap.halfWay, 0);
    EXPECT_FLOAT_EQ(world.lapWeights[0], 1.0f);
}

TEST_F(CatActivities, StrokesAlwaysChangeDirectionAndTargetsHalveAfterTenRounds)
{
    auto& stroke = Start<CatStrokePlay>();
    EXPECT_FLOAT_EQ(world.motionSpeed, 0.001f);
    // A round takes two updates: one picks the direction and target, the next sees the strokes
    // done and counts the success.
    for (int32_t round = 0; round < 30; ++round) {
        Run(1); // chooses
        ASSERT_EQ(stroke.subState, 1);
        EXPECT_NE(stroke.direction, stroke.previousDirection) << round;
        EXPECT_EQ(owner->prompt.kind, stroke.direction);
        // Round equals the successes so far, so the target is still full after ten and is reduced
        // from the eleventh success on.
        if (round <= 10)
            EXPECT_GE(stroke.target, 10) << round;
        else
            EXPECT_LE(stroke.target, 7) << round;
        // Writes the stroke counter directly, one past the target, instead of moving the stick.
        stroke.stroke.strokes = stroke.target + 1;
        Run(1);
        ASSERT_EQ(stroke.successes, round + 1);
    }
    EXPECT_EQ(stroke.hard, 1);
    EXPECT_EQ(world.Played(2808), 30);
    stroke.Leave();
    EXPECT_FLOAT_EQ(world.motionSpeed, 1.0f);
}

TEST_F(CatActivities, FeedingRaisesTheMoodUpToItsTopAndEndsWithTheWindow)
{
    struct Case {
        int32_t portion;
        int32_t mood;
        int32_t moodAfter20;
        int32_t moodAtEnd;
    };
    // Mood rises one point per two frames, so 20 frames give 10. The smallest portion is used up
    // by then and stays at 30, the largest carries on to 50, and from 45 the rise stops at the top
    // of 50.
    const Case cases[] = {{0, 20, 30, 30}, {2, 20, 30, 50}, {1, 45, 50, 50}};
    for (const Case& c : cases) {
        NewCare(11000, c.mood);
        auto& feeding = Start<CatFeeding>(c.portion);
        Run(21); // the first update places the cat; then 20 frames of feeding
        EXPECT_EQ(owner->catMood, c.moodAfter20) << c.portion;
        // Brings the total to exactly kFeedFrames updates, where feeding still runs; the window
        // opens with the one after.
        Run(CatFeeding::kFeedFrames - 21);
        EXPECT_EQ(feeding.subState, 2);
        Run(1);
        EXPECT_EQ(owner->catMood, c.moodAtEnd) << c.portion;
        EXPECT_EQ(world.catMood, c.moodAtEnd);
        EXPECT_EQ(feeding.subState, 3);
        EXPECT_EQ(owner->banner.kind, CatBanner::kMoodUp);
        Run(1);
        EXPECT_EQ(owner->playStep, 3) << "waits for the window";
        // The window is closed by hand here. Until it reports finished the activity stays in step
        // 3, and then it clears the banner and moves on.
        owner->banner.state = CatBanner::kFinished;
        Run(1);
        EXPECT_EQ(owner->playStep, 4);
        EXPECT_EQ(owner->banner.kind, CatBanner::kNone);
    }
    EXPECT_FLOAT_EQ(world.catAt.z, 30.0f);
}

TEST_F(CatActivities, FeedingEatsThePaidPortionWhateverTheFrameStepsAreLike)
{
    // (frames of the first tick, frames of every later tick): the largest portion from mood 0 reaches 50,
    // the window waiting until the bowl is empty, also when every later tick passes two frames from an odd
    // count.
    const std::pair<int32_t, int32_t> steps[] = {{1, 1}, {1, 2}, {2, 2}, {1, 3}};
    for (const auto& [first, later] : steps) {
        NewCare(11000, 0);
        auto& feeding = Start<CatFeeding>(2);
        // The first tick is set apart to choose the parity: 1 and then steps of 2 gives 1, 3, 5
        // and so on, so a rule tied to even counts would never feed the cat.
        world.frames = first;
        Run(1);
        world.frames = later;
        int32_t ticks = 0;
        while (feeding.subState == 2 && ticks++ < 200)
            Run(1);
        EXPECT_EQ(feeding.subState, 3) << first << " " << later;
        EXPECT_EQ(owner->catMood, 50) << first << " " << later;
        EXPECT_EQ(feeding.portionLeft, 0);
        EXPECT_GT(feeding.frameCounter, CatFeeding::kFeedFrames);
    }
    world.frames = 1;
}

TEST_F(CatActivities, AnActivityIsLeftOnceAndOnlyAfterItsEntry)
{
    {
        // Built but never loaded, so Unload has nothing to undo and must stay silent.
        CatFoxtailPlay never(*owner);
        never.Unload();
        EXPECT_EQ(world.Played(2852), 0) << "no leave without the entry";
    }
    Start<CatFoxtailPlay>();
    const int32_t swingBacks = world.Played(2852);
    activity->Unload();
    // The second Unload must do nothing, which the single extra sound below confirms.
    activity->Unload();
    EXPECT_EQ(world.Played(2852), swingBacks + 1);
    EXPECT_FALSE(world.playerHeld);
}

} // namespace
