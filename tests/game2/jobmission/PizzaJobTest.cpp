/*
 * Checks the pizza delivery job from its course tables and speed bands up to whole races, by
 * driving a real PizzaJob and reading its fields after each step. The fixture registers a small
 * made-up texture list, and Build then loads the job, prepares it, sets the stage and puts it into
 * play. From there a test either runs whole frames through Step or Frame, or calls one stage of
 * the update directly (RideScooter, UpdateRoadObjects, StepCurve, Race) after writing the state it
 * needs. The direct route skips the countdown, so those tests set raceState, noPause or the music
 * by hand where it matters. Sounds are checked through the fixture's sound object: CountOf falls
 * again when a sound stops, while Played keeps adding up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>

#include "JobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/PizzaCourses.h"
#include "game2/jobmission/PizzaJob.h"
#include "game2/system/util/GameRandom.h"

namespace pizza_test {

constexpr int32_t kRight = 2, kLeft = 3, kBrake = 4, kAccelerate = 5;

// Holds one job per test, though a test may call Build repeatedly to get a fresh job for each row
// of its table. The texture list is registered before a job is loaded; a test that wants another
// list has to add it before calling Build.
class PizzaJobTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        // A fixed seed gives each test the same starting point for random draws, whatever ran
        // before it.
        GameRandSeed = 7;
        AddList("SubMission/SM05/SM05.rsl", List(14));
    }
    void TearDown() override
    {
        // The job has to go first, while what the base fixture set up is still there for its
        // destructor.
        job.reset();
        JobFixture::TearDown();
    }

    // The job's list: the first count pictures by position, then the font.
    static Bytes List(int32_t count)
    {
        RslWriter textures;
        // Position decides which picture an entry gets, so the font lands at index count: List(14)
        // puts it at 14, List(3) at 3.
        for (int32_t i = 0; i < count; ++i)
            textures.Item(("PIZZA" + std::to_string(i) + ".BIN").c_str(), Gct0Writer().Build());
        textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
        return RslWriter().Table("TEXTURE", textures).Build(true);
    }
    // The job loaded and set up for the stage, in play at the start of the countdown.
    void Build(int32_t stage)
    {
        // Fields changed for an earlier case vanish with the old job, which is destroyed only
        // after the new one has been constructed. The ASSERT lines below leave just this helper
        // when they fail; the calling test carries on.
        job = std::make_unique<PizzaJob>();
        ASSERT_TRUE(LoadJob(*job, 5, false));
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->SetLevel(stage));
        job->ChangeSubPhase(JobGame::kPlay);
    }
    // One frame of the job with the inputs held.
    void Step(std::initializer_list<int32_t> held = {})
    {
        // Inputs are held for exactly one update and then cleared, so a test that wants a button
        // kept down must pass it again on each call.
        Hold(held);
        job->Update();
        GcPad::ClearButtons();
    }
    // One riding step with the inputs held.
    void Ride(std::initializer_list<int32_t> held = {})
    {
        Hold(held);
        // Only the riding part runs here: no countdown, no contact with road objects and no goal
        // check, so a speed or position written just before is what this step starts from.
        job->RideScooter();
        GcPad::ClearButtons();
    }
    // A single road object at the given distance ahead, its last placed centre gap pixels right of the rider.
    void OnlyObject(int32_t type, float ahead, int32_t lane = 0, float gap = 0.0f)
    {
        PizzaRoadObject object;
        object.type = type;
        // Object distances are measured along the course, not from the rider, so job->distance
        // must be set before this helper is called. With the rider at 10 and ahead at 0.2 the
        // object stands at 10.2.
        object.distance = job->distance + ahead;
        object.lane = lane;
        // Contact is judged on this sprite position, so gap alone decides a hit once the object is
        // near enough. A gap of 100 keeps the object clear of the rider in tests that are not
        // about contact.
        object.sprite = {120.0f + gap, 100.0f, 16.0f, 16.0f, 0.0f, 0.0f, 2, 0};
        job->objects = {object};
    }

    std::unique_ptr<PizzaJob> job;
};

TEST(PizzaCourses, EachCourseHasItsLengthCountsAndClosingEntriesBeyondItsGoal)
{
    struct Case {
        float length;
        int32_t curves, objects;
    };
    const Case cases[kPizzaStages] = {{200, 7, 35}, {250, 15, 45}, {300, 12, 64}, {400, 19, 114}};
    for (int32_t stage = 0; stage < kPizzaStages; ++stage) {
        const PizzaCourse& course = PizzaCourseOf(stage);
        SCOPED_TRACE(stage);
        EXPECT_EQ(course.length, cases[stage].length);
        ASSERT_EQ(course.curveCount, cases[stage].curves);
        ASSERT_EQ(course.objectCount, cases[stage].objects);
        // The entry just past the count is a real closing entry. Its start of 1000 lies far beyond
        // the longest course of 400, so a reader stepping through the table finds a bend that is
        // never due.
        EXPECT_EQ(course.curves[course.curveCount].start, 1000.0f);
        EXPECT_EQ(course.objects[course.objectCount].type, PizzaCourse::kClosingType);
        // Bends are read in table order, one a frame, so their starts must strictly rise.
        for (int32_t i = 1; i < course.curveCount; ++i)
            EXPECT_LT(course.curves[i - 1].start, course.curves[i].start);
        for (int32_t i = 0; i < course.objectCount; ++i) {
            EXPECT_GE(course.objects[i].type, 0);
            EXPECT_LT(course.objects[i].type, PizzaCourse::kClosingType);
            EXPECT_GE(course.objects[i].lane, 0);
            EXPECT_LT(course.objects[i].lane, 4);
        }
    }
    // The last stage lines both outer lanes with obstacles from 390 to 414, past its goal.
    const PizzaCourse& last = PizzaCourseOf(3);
    int32_t outer = 0;
    for (int32_t i = 0; i < last.objectCount; ++i)
        if (last.objects[i].type == 6 && last.objects[i].distance >= 390.0f && last.objects[i].lane >= 2)
            ++outer;
    EXPECT_EQ(outer, 18);
    // A stage number past the table gives the last course; the addresses are compared to show it
    // is the same object and not a copy.
    EXPECT_EQ(&PizzaCourseOf(9), &PizzaCourseOf(3));
}

TEST(PizzaBands, SpeedsFallIntoTheirBandsWithTheirValues)
{
    // The rows sit on both sides of most band edges. Below 80 the value is the speed itself; from
    // there each band has one fixed value, so 79.5 gives 79.5 while 80 jumps to 94.5. The lower
    // edge belongs to the higher band.
    const struct {
        float speed, value;
        int32_t index;
    } cases[] = {{0, 0, 0},        {79.5f, 79.5f, 0},  {80, 94.5f, 1},  {134.9f, 94.5f, 1}, {135, 105, 2},
                 {149.9f, 105, 2}, {150, 171.5f, 3},   {245, 210, 4},   {299.9f, 210, 4},   {300, 291.19998f, 5},
                 {416, 291.19998f, 5}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PizzaJob::BandValue(c.speed), c.value) << c.speed;
        EXPECT_EQ(PizzaJob::BandIndex(c.speed), c.index) << c.speed;
    }
    // Top speed covers 0.1456 distance units a frame.
    EXPECT_NEAR(PizzaJob::BandValue(416) * 0.0005f, 0.1456f, 1e-6f);
}

TEST_F(PizzaJobTest, TheFactoryMakesThePizzaJobAndItsStageSetUpBuildsTheListFromTheLastEntry)
{
    InstallPizzaJob();
    std::unique_ptr<JobGame> made(MakeJob(5));
    SetJobMaker(5, nullptr); // the registry outlives the test
    ASSERT_NE(dynamic_cast<PizzaJob*>(made.get()), nullptr);
    EXPECT_EQ(made->GetSoundGroup(), 76);

    Build(1);
    const PizzaCourse& course = PizzaCourseOf(1);
    ASSERT_EQ(int32_t(job->objects.size()), course.objectCount);
    // The job's list runs opposite to the course table: its front is the table's last entry and
    // its back the first. Code that takes entries from one end must keep to this order.
    EXPECT_EQ(job->objects.front().distance, course.objects[course.objectCount - 1].distance);
    EXPECT_EQ(job->objects.back().distance, course.objects[0].distance);
    EXPECT_EQ(job->timeLeft, 6300);
    EXPECT_EQ(job->levelCount, 4);
    for (int32_t entry : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13})
        EXPECT_NE(job->TextureAt(entry), nullptr) << entry;
    // The second road set is left for stages 2 and 3.
    EXPECT_EQ(job->TextureAt(8), nullptr);
}

TEST_F(PizzaJobTest, MissingPicturesLeaveTheirTexturesUnboundAndTheRaceRunsOn)
{
    // Only entries 0 to 2 are pictures now, and the font moves up to position 3, so higher entries
    // have nothing to bind.
    AddList("SubMission/SM05/SM05.rsl", List(3));
    Build(2);
    EXPECT_NE(job->TextureAt(2), nullptr);
    // Entry 3 holds the font here.
    for (int32_t entry : {4, 8, 9, 12, 13})
        EXPECT_EQ(job->TextureAt(entry), nullptr) << entry;
    // 300 frames last through the countdown and into the race, so drawing with unbound textures is
    // tried in both states.
    for (int i = 0; i < 300; ++i) {
        Step({kAccelerate});
        job->Draw();
    }
    EXPECT_EQ(job->raceState, PizzaJob::kRacing);
    EXPECT_GT(job->distance, 0.0f);
}

TEST_F(PizzaJobTest, AccelerateHeldFirstInTheBoostWindowOfOneGivesSpeed100AtGo)
{
    // The countdown value at which accelerate is first held (and kept held until "GO").
    const struct {
        // Only a first press at 89 down to 85 earns the boost. Holding from 90 or earlier fails
        // even though the button is still down during the window, and 84 is too late.
        int32_t heldFrom;
        bool boost;
    } cases[] = {{239, false}, {150, false}, {119, false}, {90, false}, {89, true}, {85, true}, {84, false}, {59, false}};
    for (const auto& c : cases) {
        Build(0);
        SCOPED_TRACE(c.heldFrom);
        while (job->raceState == PizzaJob::kCountdown) {
            // The coming frame counts down by one before it matters, so the comparison uses that
            // next value: for heldFrom 89 the button goes down on the step that takes the count
            // from 90 to 89.
            if (job->countdown - 1 <= c.heldFrom)
                Step({kAccelerate});
            else
                Step();
        }
        EXPECT_EQ(job->countdown, 59);
        EXPECT_EQ(job->startBoost != 0, c.boost);
        // The first racing frame started from 100 with the boost, from 0 without.
        EXPECT_EQ(job->speed >= 100.0f, c.boost) << job->speed;
        EXPECT_EQ(job->noPause, 0);
        // One piece of music is playing after each case, however many races came before. The beeps
        // below are a running total instead: 3 for each of 8 cases, 24 in all.
        EXPECT_EQ(sound.CountOf(PizzaJob::MusicOf(0)), 1);
    }
    // The three numbers beeped once each countdown.
    EXPECT_EQ(Played(PizzaJob::kSoundBeep), 3 * int(std::size(cases)));
}

TEST_F(PizzaJobTest, GearsNitroAndTheRoadEdgeLimitTheSpeed)
{
    // Each row is one riding step from the given state. Speeds above a cap come down a little each
    // frame and do not snap to it: 310 in HIGH becomes 309.4, not 300, and 420 with nitro becomes
    // 419, not 416. Off the road the pull is toward 45 from either side, so 100 falls while 40
    // rises. Both signs of lateral are tried because the road has an edge on each side.
    const struct {
        int32_t stage, gear, riderState;
        float lateral, speed;
        bool accelerate, brake;
        float expected;
    } cases[] = {
        {0, PizzaJob::kLow, 0, 0, 149, true, false, 149.1f},   // LOW gains 0.2 below 150
        {0, PizzaJob::kLow, 0, 0, 150, true, false, 150.0f},   // and nothing from 150
        {0, PizzaJob::kLow, 0, 0, 160, true, false, 159.25f},  // above its cap it loses 0.75
        {0, PizzaJob::kHigh, 0, 0, 50, true, false, 50.05f},   // HIGH is slow below 80
        {0, PizzaJob::kHigh, 0, 0, 310, true, false, 309.4f},  // and capped at 300
        {0, PizzaJob::kHigh, 3, 0, 300, true, false, 301.25f}, // nitro pulls past 300
        {0, PizzaJob::kHigh, 3, 0, 420, false, false, 419.0f}, // and is capped at 416
        {0, PizzaJob::kLow, 0, 120, 100, true, false, 99.1f},  // off the road: 2.4 times, toward 45
        {1, PizzaJob::kLow, 0, -115, 40, true, false, 40.84f},
        {2, PizzaJob::kLow, 0, 120, 100, true, false, 100.25f}, // the later roads have no edge
        {0, PizzaJob::kLow, 0, 0, 100, false, true, 99.0f},     // braking
        {0, PizzaJob::kLow, 0, 0, 0.5f, false, true, 0.0f},     // never below 0
    };
    for (const auto& c : cases) {
        Build(c.stage);
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.speed << " " << c.lateral);
        job->gear = c.gear;
        job->riderState = c.riderState;
        job->lateral = c.lateral;
        job->speed = c.speed;
        if (c.accelerate && c.brake)
            Ride({kAccelerate, kBrake});
        else if (c.accelerate)
            Ride({kAccelerate});
        else if (c.brake)
            Ride({kBrake});
        else
            Ride();
        EXPECT_NEAR(job->speed, c.expected, 1e-3f);
    }
}

TEST_F(PizzaJobTest, SteeringMovesTheRoadUnderTheRiderByHisSpeedAndOffRoadHeShakes)
{
    Build(0);
    job->speed = 100.0f;
    Ride({kLeft});
    // Steering left raises lateral, since it is the road's shift under the rider and not his own
    // position.
    EXPECT_FLOAT_EQ(job->lateral, 6.0f);
    EXPECT_EQ(job->rider.u, 48.0f);
    EXPECT_EQ(job->rider.v, 48.0f);
    for (int i = 0; i < 11; ++i)
        Ride({kLeft});
    // After twelve frames to the left the picture has moved on from u 48 to the deeper lean at 96.
    // Changing direction starts again at 48, with v telling the sides apart: 48 for left, 0 for
    // right.
    EXPECT_EQ(job->rider.u, 96.0f);
    Ride({kRight});
    EXPECT_EQ(job->rider.u, 48.0f);
    EXPECT_EQ(job->rider.v, 0.0f);
    // Two short of the limit, so a full steering step would overshoot and the exact 210 shows the
    // clamp.
    job->lateral = 208.0f;
    Ride({kLeft});
    EXPECT_EQ(job->lateral, 210.0f);
    // Off the road the rumble runs and the rider shakes; back on it the rumble stops.
    bool shook = false;
    for (int i = 0; i < 20; ++i) {
        // The speed is written again each frame so that slowing down cannot end the shaking early.
        job->speed = 100.0f;
        Ride();
        shook = shook || job->rider.y == 168.0f || job->rider.y == 169.0f || job->rider.y == 172.0f;
    }
    EXPECT_TRUE(shook);
    // Still a single rumble after twenty frames: it is started once on leaving the road, not once
    // a frame.
    EXPECT_EQ(sound.CountOf(PizzaJob::kSoundRumble), 1);
    job->lateral = 0.0f;
    Ride();
    EXPECT_EQ(sound.CountOf(PizzaJob::kSoundRumble), 0);
}

TEST_F(PizzaJobTest, ObjectsHitWithinTheirHalfWidthsAndActByType)
{
    // The rows pair the widest gap that still touches with the next pixel that does not. For type
    // 0 the sprite at 152, a gap of 32, crashes the rider, and at 153 it passes. A touched object
    // dies whatever its type, but only a crash clears noCrash; skidding and nitro leave it set.
    const struct {
        int32_t type;
        float gap;
        int32_t riderState; // -1: no contact
    } cases[] = {
        {0, 32, PizzaJob::kCrashed}, {0, 33, -1},  {1, 26, PizzaJob::kCrashed}, {1, 27, -1},
        {3, 23, PizzaJob::kSkidding}, {3, 24, -1}, {5, 18, PizzaJob::kCrashed}, {5, 19, -1},
        {6, 28, PizzaJob::kCrashed}, {7, 21, PizzaJob::kNitro}, {7, 22, -1},
    };
    for (const auto& c : cases) {
        Build(0);
        SCOPED_TRACE(testing::Message() << c.type << " " << c.gap);
        job->distance = 10.0f;
        OnlyObject(c.type, 0.2f, 0, c.gap);
        job->UpdateRoadObjects();
        EXPECT_EQ(job->riderState, c.riderState < 0 ? int32_t(PizzaJob::kRiding) : c.riderState);
        EXPECT_EQ(job->objects[0].alive, c.riderState < 0 ? 1 : 0);
        EXPECT_EQ(job->noCrash, c.riderState == PizzaJob::kCrashed ? 0 : 1);
    }
    // Not yet within a quarter unit: no contact.
    Build(0);
    job->distance = 10.0f;
    OnlyObject(4, 0.3f);
    job->UpdateRoadObjects();
    EXPECT_EQ(job->riderState, PizzaJob::kRiding);
}

TEST_F(PizzaJobTest, ACrashStopsTheRider158FramesAndCostsThePerfectBonus)
{
    Build(2);
    Step(); // the engine starts with the countdown
    ASSERT_EQ(sound.CountOf(PizzaJob::kSoundEngine), 1);
    job->distance = 10.0f;
    job->speed = 200.0f;
    OnlyObject(4, 0.1f);
    job->UpdateRoadObjects();
    ASSERT_EQ(job->riderState, PizzaJob::kCrashed);
    EXPECT_EQ(sound.CountOf(PizzaJob::kSoundEngine), 0);
    EXPECT_EQ(Played(PizzaJob::kSoundCrash), 1);
    EXPECT_EQ(job->rider.sheet, 1);
    // Accelerate and left are held throughout to show that neither has an effect. The last of the
    // frames already returns the state to riding, yet speed is still 0 in it; the rider first
    // gains speed on the following step.
    for (int frame = 1; frame <= PizzaJob::kCrashFrames; ++frame) {
        Ride({kAccelerate, kLeft});
        ASSERT_EQ(job->speed, 0.0f) << frame;
        ASSERT_EQ(job->lateral, 0.0f) << frame;
        ASSERT_EQ(job->riderState, frame < PizzaJob::kCrashFrames ? PizzaJob::kCrashed : PizzaJob::kRiding) << frame;
    }
    EXPECT_EQ(job->rider.sheet, 0);
    EXPECT_EQ(sound.CountOf(PizzaJob::kSoundEngine), 1);
    Ride({kAccelerate});
    EXPECT_GT(job->speed, 0.0f);

    // Time left is in frames, 60 to the second, so 600 is paid as 10 seconds. The clear pay is
    // kept after a crash and only the perfect bonus is lost.
    job->timeLeft = 600;
    job->SetupResult();
    EXPECT_EQ(job->result.stage, 2);
    EXPECT_EQ(job->result.time, 10);
    EXPECT_EQ(job->result.timeRate, 300);
    EXPECT_EQ(job->result.clearPay, 4000);
    EXPECT_EQ(job->result.perfectPay, 0);
    EXPECT_EQ(job->result.rowCount, 0);
}

TEST_F(PizzaJobTest, ScoringPaysEachStagesRatesAndThePerfectBonusWithoutACrash)
{
    const int32_t pays[kPizzaStages][3] = {{50, 1000, 1000}, {100, 2000, 3000}, {300, 4000, 6000}, {500, 8000, 10000}};
    for (int32_t stage = 0; stage < kPizzaStages; ++stage) {
        Build(stage);
        // Only whole seconds are paid: 1259 / 60 is 20.98, which is cut to 20.
        job->timeLeft = 1259;
        job->SetupResult();
        EXPECT_EQ(job->result.time, 20);
        EXPECT_EQ(job->result.timeRate, pays[stage][0]);
        EXPECT_EQ(job->result.clearPay, pays[stage][1]);
        EXPECT_EQ(job->result.perfectPay, pays[stage][2]);
    }
}

TEST_F(PizzaJobTest, RoadObjectsProjectByTheirDistanceBand)
{
    // Size and picture row change together in steps as the object nears: 16 pixels with v 0, then
    // 32 with v 32, then 48 with v 64. The column, u 320, stays the same for this type.
    const struct {
        float diff;
        int32_t lane;
        float lateral;
        float x, y, size, v;
    } cases[] = {
        {10.0f, 0, 0.0f, 111, 127, 16, 0},
        {2.2f, 3, 0.0f, 172, 132, 32, 32},
        {0.5f, 1, 19.0f, 135, 133, 48, 64},
    };
    for (const auto& c : cases) {
        Build(2);
        SCOPED_TRACE(c.diff);
        job->lateral = c.lateral;
        OnlyObject(4, c.diff, c.lane, 100.0f);
        job->UpdateRoadObjects();
        const PizzaSprite& sprite = job->objects[0].sprite;
        EXPECT_EQ(job->objects[0].inView, 1);
        EXPECT_EQ(sprite.x, c.x);
        EXPECT_EQ(sprite.y, c.y);
        EXPECT_EQ(sprite.w, c.size);
        EXPECT_EQ(sprite.v, c.v);
        EXPECT_EQ(sprite.u, 320.0f);
    }
    // Cars come toward the rider; an object left behind dies, a car with the passing sound.
    Build(2);
    OnlyObject(1, 5.0f, 0, 100.0f);
    job->UpdateRoadObjects();
    EXPECT_FLOAT_EQ(job->objects[0].distance, 4.875f);
    OnlyObject(2, -1.6f, 0, 100.0f);
    job->UpdateRoadObjects();
    // Removal takes two updates: the first marks the object dead and leaves it in the list, the
    // second takes it out. An entry in the list is therefore not necessarily alive.
    EXPECT_EQ(job->objects[0].alive, 0);
    EXPECT_EQ(Played(2703), 1);
    job->UpdateRoadObjects();
    EXPECT_TRUE(job->objects.empty());
}

TEST_F(PizzaJobTest, BendsRiseHoldAndFallOverTenUnitsAndFollowOneAnother)
{
    Build(1);
    // Below 80 the band value equals the speed, so a frame covers 20 * 0.0005 = 0.01.
    job->speed = 20.0f; // 0.01 units of bend a frame
    job->curveActive = 1;
    job->curveStrength = 20;
    // With strength 20 the bend stands at half, 10, when progress is 1.5, at full in the middle
    // and at half again at 8.5, which is 1.5 before the end. Direction 1 gives the same shape with
    // the sign turned.
    const struct {
        int32_t dir;
        float progress, value;
    } cases[] = {{0, 1.5f, 10.0f}, {0, 5.0f, 20.0f}, {0, 8.5f, 10.0f}, {1, 5.0f, -20.0f}, {1, 1.5f, -10.0f}};
    for (const auto& c : cases) {
        job->curveDir = c.dir;
        // Set one step short, because StepCurve advances the progress before the value is
        // compared.
        job->curveProgress = c.progress - 0.01f;
        job->StepCurve();
        EXPECT_NEAR(job->curveValue, c.value, 1e-3f) << c.progress;
    }
    // One step leads to 10.005, past the end at 10, which must switch the bend off and leave no
    // remainder in the value.
    job->curveProgress = 9.995f;
    job->StepCurve();
    EXPECT_EQ(job->curveActive, 0);
    EXPECT_EQ(job->curveValue, 0.0f);

    // Racing onto the bends at 110, 120 and 130: each starts from 0 in turn.
    job->raceState = PizzaJob::kRacing;
    job->countdownShown = 0;
    job->distance = 110.0f;
    // One entry is read a frame: the entries from 20 to 110 start in turn.
    for (int i = 0; i < 7; ++i)
        job->Race();
    EXPECT_EQ(job->curveActive, 1);
    EXPECT_EQ(job->curveDir, 1);
    EXPECT_EQ(job->curveStrength, 10);
    // Seven entries have been taken, and the bend in force is the latest one, since each new start
    // replaces the one before.
    EXPECT_EQ(job->CurveReadPosition(), 7);
    job->distance = 120.0f;
    job->curveValue = 7.0f;
    job->Race();
    EXPECT_EQ(job->CurveReadPosition(), 8);
    EXPECT_LT(job->curveProgress, 0.2f);
}

TEST_F(PizzaJobTest, TheTimeRunningOutOnTheGoalFrameEndsInTimeOverAndRetryStartsStageZero)
{
    Build(3);
    job->raceState = PizzaJob::kRacing;
    job->noPause = 0;
    // The countdown, which leads to the stage music, is skipped here, so the test plays it and
    // stores the handle for the job to stop.
    job->stageMusic = sound.Play(106, 1);
    job->distance = 400.0f;
    // The rider stands exactly at the goal with less than one whole second left. Both endings are
    // due in this frame, and running out of time must win.
    job->timeLeft = 59;
    job->Race();
    EXPECT_EQ(job->raceState, PizzaJob::kTimeOut);
    EXPECT_EQ(job->noPause, 1);
    EXPECT_EQ(sound.CountOf(106), 0);
    // The time-out lasts as long as a crash. The loop runs one frame fewer, so play must still be
    // on after it and end with the single step that follows.
    for (int i = 1; i < PizzaJob::kCrashFrames; ++i)
        Step();
    EXPECT_EQ(job->subPhase, JobGame::kPlay);
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kTimeOver);
    EXPECT_EQ(Played(PizzaJob::kSoundTimeOver), 1);
    // RETRY starts the run again from the first stage.
    Frame(*job, {4});
    EXPECT_EQ(job->subPhase, JobGame::kCard);
    EXPECT_EQ(job->stage, 0);
    // 5400 frames are 90 seconds, the first stage's own time, so nothing is carried over from the
    // stage that was lost.
    EXPECT_EQ(job->timeLeft, 5400);
    EXPECT_EQ(int32_t(job->objects.size()), PizzaCourseOf(0).objectCount);
}

TEST_F(PizzaJobTest, TheGoalRunsTheRiderIntoTheDistanceThenArrivesAtThePayScreen)
{
    Build(0);
    job->raceState = PizzaJob::kRacing;
    job->noPause = 0;
    job->countdownShown = 0;
    job->distance = 200.0f;
    job->timeLeft = 3000;
    job->Race();
    ASSERT_EQ(job->raceState, PizzaJob::kGoalRun);
    EXPECT_EQ(Played(PizzaJob::kSoundGoal), 1);
    // The pause input does nothing from the goal on.
    Frame(*job, {8});
    EXPECT_EQ(job->paused, 0);
    int frames = 0;
    // The frame limits, here and in the next loop, turn a sequence that never ends into a failed
    // check instead of a hanging test.
    while (job->raceState == PizzaJob::kGoalRun && frames < 2000) {
        Step();
        ++frames;
        // While he rides away, the rider's lower edge must not climb above y 128.
        ASSERT_GE(job->rider.y + job->rider.h, 128.0f);
    }
    EXPECT_EQ(job->raceState, PizzaJob::kArrival);
    EXPECT_EQ(sound.CountOf(PizzaJob::kMusicGoal), 1);
    while (job->subPhase == JobGame::kPlay && frames < 4000) {
        Step();
        ++frames;
    }
    EXPECT_EQ(job->raceState, PizzaJob::kHandedOver) << frames << " " << job->arrivalStep << " " << job->rider.x << " " << job->rider.y;
    EXPECT_EQ(job->subPhase, JobGame::kResult);
    // 3000 frames would be 50 seconds. The goal frame takes the clock just below that, giving 49,
    // and the long ride afterwards must not cost more time.
    EXPECT_EQ(job->result.time, 49);
    EXPECT_EQ(job->result.perfectPay, 1000);
}

TEST_F(PizzaJobTest, PauseKeepsTheRideSoundHandlesAndResumeRestartsThem)
{
    Build(0);
    // Enough idle frames to pass the countdown, so the music and engine were started by the job
    // itself.
    for (int i = 0; i < 245; ++i)
        Step();
    ASSERT_EQ(job->raceState, PizzaJob::kRacing);
    const uint32_t music = job->stageMusic;
    ASSERT_NE(job->engine, 0u);
    Frame(*job, {8});
    EXPECT_EQ(job->paused, 1);
    // The two sounds are treated differently: the music stays in its slot, marked as paused, while
    // the engine is no longer counted as playing. The engine handle remains non-zero all the same,
    // so a non-zero handle does not mean the engine can be heard.
    EXPECT_TRUE(sound.slots.at(music).paused);
    EXPECT_EQ(sound.CountOf(PizzaJob::kSoundEngine), 0);
    EXPECT_NE(job->engine, 0u);
    Frame(*job, {8});
    EXPECT_EQ(job->paused, 0);
    EXPECT_FALSE(sound.slots.at(music).paused);
    // Exactly one engine sound after resuming: it has come back and has not been doubled.
    EXPECT_EQ(sound.CountOf(PizzaJob::kSoundEngine), 1);
}

} // namespace pizza_test
