// The cat's record, what a result does to the cat, when the goal scene starts, and the massage strokes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game2/menu/CatCareRules.h"
#include "game2/menu/CatSaveRecord.h"
#include "game2/menu/CatStrokeInput.h"

namespace {

// Checks the cat care's rules on plain values, without a menu or a world. The record, the result
// and the goal rule answer from their arguments or fields alone, so tables of cases at the edges
// of each range are enough. CatStrokeInput is different: it remembers the last stick position, the
// running sums and the strokes between calls to Step. Its tests therefore depend on the order of
// their steps, and often make one step just to set the position the next is measured from.
TEST(CatSaveRecord, ValuesOutsideTheirRangeAreClampedOnlyWhenLoadedIntoTheCat)
{
    struct Case {
        int32_t weight, mood, loadedWeight, loadedMood;
    };
    // Weight loads into 1000..99999 and mood into 0..50. The rows take both ends, the values one
    // beyond them, and the integer limits.
    for (const Case& c : {Case{0, -5, 1000, 0}, Case{999, 0, 1000, 0}, Case{1000, 50, 1000, 50},
                          Case{99999, 51, 99999, 50}, Case{100000, INT32_MAX, 99999, 50},
                          Case{INT32_MIN, INT32_MIN, 1000, 0}, Case{5000, 25, 5000, 25}}) {
        CatSaveRecord record{};
        record.weight = c.weight;
        record.mood = c.mood;
        EXPECT_EQ(record.LoadedWeight(), c.loadedWeight) << c.weight;
        EXPECT_EQ(record.LoadedMood(), c.loadedMood) << c.mood;
        EXPECT_EQ(record.weight, c.weight) << "the stored value itself is kept";
    }
}

TEST(CatSaveRecord, DoneFlagsAnswerOnlyForTheFiveActions)
{
    CatSaveRecord record{};
    EXPECT_FALSE(record.AllDone());
    // Flags 0 to 3 are set and 4 is left open, so one missing action must be enough to keep
    // AllDone false.
    for (int32_t kind = 0; kind < 4; ++kind)
        record.doneFlags[kind] = 1;
    EXPECT_FALSE(record.AllDone()) << "feeding is still open";
    EXPECT_TRUE(record.IsDone(3));
    EXPECT_FALSE(record.IsDone(4));
    record.doneFlags[4] = 1;
    EXPECT_TRUE(record.AllDone());
    // All five flags are set at this point, so a false answer can only come from the kind being
    // outside 0..4.
    for (int32_t kind : {-1, 5, 6, INT32_MAX, INT32_MIN})
        EXPECT_FALSE(record.IsDone(kind)) << kind;
    record.ClearDone();
    EXPECT_FALSE(record.IsDone(0));
    EXPECT_FALSE(record.AllDone());
}

TEST(CatCareRules, AResultCostsMoodAndItsSoundsTellTheLossAndTheMood)
{
    struct Case {
        int32_t weight, mood, loss;
        int32_t newWeight, newMood, lossSound, moodSound;
    };
    // A result takes 10 mood, never below 0, and a loss of 300 or more changes the loss sound from
    // 71 to 72. Moods 10 and 5 both end at 0 yet give 2839 and 2838, so the mood sound can't be
    // chosen from the new mood; the old one, or the difference before the clamp, decides. From 21
    // up there is none, given as -1.
    for (const Case& c : {Case{6000, 50, 299, 5701, 40, 71, -1}, Case{6000, 50, 300, 5700, 40, 72, -1},
                          Case{6000, 5, 0, 6000, 0, 71, 2838}, Case{6000, 20, 10, 5990, 10, 71, 2839},
                          Case{6000, 10, 1000, 5000, 0, 72, 2839}, Case{6000, 0, 500, 5500, 0, 72, 2838},
                          Case{6000, 21, 50, 5950, 11, 71, -1}, Case{1200, 50, 700, 500, 40, 72, -1},
                          Case{100, 50, 346, -246, 40, 72, -1}}) {
        CatCareRules::Outcome outcome = CatCareRules::ResultOutcome(c.weight, c.mood, c.loss);
        SCOPED_TRACE(testing::Message() << c.mood << " " << c.loss);
        EXPECT_EQ(outcome.weight, c.newWeight);
        EXPECT_EQ(outcome.mood, c.newMood);
        EXPECT_EQ(outcome.lossSound, c.lossSound);
        EXPECT_EQ(outcome.moodSound, c.moodSound);
    }
    // Below the loaded range the weight still falls by the loss, but it never wraps.
    EXPECT_EQ(CatCareRules::ResultOutcome(-5, 50, INT32_MAX).weight, INT32_MIN) << "a huge loss never wraps";
    // A negative loss adds weight: 5 + 2147483648 is beyond the type and is held at its maximum.
    EXPECT_EQ(CatCareRules::ResultOutcome(5, 50, INT32_MIN).weight, INT32_MAX);
}

TEST(CatCareRules, TheGoalSceneStartsAtOrBelow4999GramsAndOnlyOnce)
{
    // The first argument tells whether the goal was reached before; when it is true, a low enough
    // weight no longer counts.
    EXPECT_TRUE(CatCareRules::GoalScene(false, 4999));
    EXPECT_TRUE(CatCareRules::GoalScene(false, 1000));
    EXPECT_FALSE(CatCareRules::GoalScene(false, 5000));
    EXPECT_FALSE(CatCareRules::GoalScene(true, 4999)) << "the goal bit is set: it played already";
}

TEST(CatStrokeInput, AlongAnAxisTheStickSetsTheFrameUnclamped)
{
    struct Case {
        int32_t mode;
        float x, y, frame;
    };
    // Mode 2 follows x as 6500 + 4500 * x / 127, mode 3 follows y as 6000 - 3600 * y / 127. A
    // stick at 254 gives 6500 + 9000 = 15500, since nothing limits the deflection. Mode 2 ignores
    // y.
    for (const Case& c : {Case{2, 0, 0, 6500}, Case{3, 0, 0, 6000}, Case{2, 127, 0, 11000}, Case{2, -127, 0, 2000},
                          Case{3, 0, 127, 2400}, Case{3, 0, -127, 9600}, Case{2, 0, 127, 6500},
                          Case{2, 254, 0, 15500}}) {
        CatStrokeInput input;
        float frame = -1.0f;
        // Along an axis Step reports a frame even with the stick at rest, unlike the turning
        // modes.
        ASSERT_TRUE(input.Step(c.mode, c.x, c.y, false, &frame));
        EXPECT_FLOAT_EQ(frame, c.frame) << c.mode << " " << c.x << " " << c.y;
    }
}

TEST(CatStrokeInput, ASweepAddsTwoAndTheNextMoveCountsTheStroke)
{
    CatStrokeInput input;
    float frame = 0.0f;
    input.Step(2, -127.0f, 0.0f, false, &frame);
    // The move from rest to the left edge adds to the sum as well; clearing it leaves the sweep
    // alone to be measured.
    input.linearSum = 0.0f;
    // From -127 to 127 is 254 / 127 = 2, exactly the limit, which has to be exceeded.
    input.Step(2, 127.0f, 80.0f, false, &frame);
    EXPECT_FLOAT_EQ(input.linearSum, 2.0f) << "the other axis adds nothing";
    EXPECT_EQ(input.strokes, 0) << "2 is not above 2";
    // One unit back adds 1 / 127, enough to pass 2. The sum then restarts at 0 and the small
    // surplus is dropped.
    input.Step(2, 126.0f, 0.0f, false, &frame);
    EXPECT_EQ(input.strokes, 1);
    EXPECT_EQ(input.linearSum, 0.0f);

    // A tiny wobble below the stick's zero is no movement.
    input.Step(3, 0.0f, 0.005f, false, &frame);
    // The frame must be exactly the resting one: a raw -0.005 would shift it by about 0.14, so
    // such small values have to be read as 0.
    input.Step(3, 0.0f, -0.005f, false, &frame);
    EXPECT_EQ(input.linearSum, 0.0f);
    EXPECT_FLOAT_EQ(frame, 6000.0f);

    // While the result is on screen nothing moves or counts.
    input.linearSum = 1.5f;
    frame = -1.0f;
    // The true argument stands for the result being shown. The frame keeps its -1 because a
    // refused step may not write it.
    EXPECT_FALSE(input.Step(3, 0.0f, 127.0f, true, &frame));
    EXPECT_EQ(frame, -1.0f);
    EXPECT_EQ(input.linearSum, 1.5f);

    // A bout's end clears the count, not the sum: it carries into the next bout.
    input.strokes = 4;
    input.EndBout();
    EXPECT_EQ(input.strokes, 0);
    EXPECT_EQ(input.linearSum, 1.5f);
    // This also needs the refused step not to have stored its y of 127. Had it done so, the stick
    // would not have moved here, the sum would stay at 1.5 and no stroke would count.
    input.Step(3, 0.0f, 127.0f, false, &frame);
    EXPECT_EQ(input.strokes, 1) << "1.5 + 1 passes 2";
}

// The stick at an angle measured from +y toward -x (counter-clockwise), full deflection.
void StickAt(float angle, float* x, float* y)
{
    *x = -127.0f * std::sin(angle);
    *y = 127.0f * std::cos(angle);
}

TEST(CatStrokeInput, ATurnCountsOnlyTheBoutsWayAndAStrokeIsMoreThanHalfATurn)
{
    // Pi lies between 12 steps (3.0) and 13 steps (3.25), so the stroke falls on a known step.
    const float step = 0.25f;
    float x = 0.0f, y = 0.0f, frame = 0.0f;

    // Mode 1 turns counter-clockwise: each step adds its angle.
    CatStrokeInput turn;
    StickAt(0.0f, &x, &y);
    EXPECT_FALSE(turn.Step(1, x, y, false, &frame)) << "from rest there is no turn yet";
    int32_t steps = 0;
    // The bound of 40 ends the loop if a stroke never comes.
    while (turn.strokes == 0 && steps < 40) {
        ++steps;
        StickAt(step * static_cast<float>(steps), &x, &y);
        EXPECT_TRUE(turn.Step(1, x, y, false, &frame)) << steps;
    }
    EXPECT_EQ(steps, 13) << "12 x 0.25 = 3.0 is not yet above pi";
    // The surplus of 3.25 over pi is not carried into the next stroke.
    EXPECT_EQ(turn.circularSum, 0.0f);

    // Holding still or turning back leaves the sum and the motion's frame alone.
    turn.circularSum = 1.0f;
    EXPECT_FALSE(turn.Step(1, x, y, false, &frame));
    // One step less is an angle of 3.0, reached from 3.25, so this turns back.
    StickAt(step * static_cast<float>(steps - 1), &x, &y);
    float kept = 1234.0f;
    frame = kept;
    EXPECT_FALSE(turn.Step(1, x, y, false, &frame));
    EXPECT_EQ(frame, kept);
    EXPECT_EQ(turn.circularSum, 1.0f);

    // Mode 0 counts the other way, clockwise, and only that way.
    CatStrokeInput clockwise;
    StickAt(0.0f, &x, &y);
    clockwise.Step(0, x, y, false, &frame);
    StickAt(0.5f, &x, &y);
    // The wrong way adds nothing but still stores the stick's position. Otherwise the return to 0
    // would be no turn at all, and the sum below could not be 0.5.
    EXPECT_FALSE(clockwise.Step(0, x, y, false, &frame));
    StickAt(0.0f, &x, &y);
    EXPECT_TRUE(clockwise.Step(0, x, y, false, &frame));
    EXPECT_NEAR(clockwise.circularSum, 0.5f, 1e-4f);
}

TEST(CatStrokeInput, TheTurnFrameFollowsTheStickAngle)
{
    struct Case {
        int32_t mode;
        float from, to; // stick angles, counter-clockwise from +y
        float frame;
    };
    const float pi = 3.14159265f;
    // a is the stick's angle from +y, negative toward +x. Mode 0: (pi - a) / 2pi; mode 1: 1 - (-a / 2pi),
    // brought into [0, 1) before the flip.
    for (const Case& c : {Case{1, 0.0f, pi / 2, 3000.0f}, Case{1, pi / 2, pi - 0.001f, 5998.1f},
                          Case{0, pi / 2, 0.0f, 6000.0f}, Case{0, 0.0f, -pi / 2, 9000.0f}}) {
        CatStrokeInput input;
        float x = 0.0f, y = 0.0f, frame = -1.0f;
        StickAt(c.from, &x, &y);
        // The first step only sets the starting angle, and its result is not checked. Each row
        // then turns the way its mode accepts, or the second step would give no frame.
        input.Step(c.mode, x, y, false, &frame);
        StickAt(c.to, &x, &y);
        ASSERT_TRUE(input.Step(c.mode, x, y, false, &frame)) << c.mode << " " << c.to;
        EXPECT_NEAR(frame, c.frame, 1.0f) << c.mode << " " << c.to;
    }
}

TEST(CatStrokeInput, ABoutAsksForFewerStrokesLateAndFromAHappyCat)
{
    struct Case {
        int32_t random, boutsDone, mood, strokes;
    };
    // The numbers fit 10 + random modulo 6, less mood percent, halved after more than ten bouts,
    // with fractions dropped. Random 5 gives 15; mood 50 makes it 7, and eleven bouts on top make
    // it 3. The largest random leaves a remainder of 1, so 11.
    for (const Case& c : {Case{0, 0, 0, 10}, Case{5, 0, 0, 15}, Case{11, 10, 0, 15}, Case{5, 11, 0, 7},
                          Case{5, 0, 50, 7}, Case{5, 11, 50, 3}, Case{0, 0, 25, 7}, Case{INT32_MAX, 0, 0, 11}}) {
        EXPECT_EQ(CatBoutStrokes(c.random, c.boutsDone, c.mood), c.strokes)
            << c.random << " " << c.boutsDone << " " << c.mood;
    }
}

} // namespace
