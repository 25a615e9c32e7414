#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "JobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/SteakJob.h"
#include "platform/crt/CrtRand.h"

namespace steak_test {

constexpr int32_t kFry = 5;

class SteakJobTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        CrtSrand(1);
        RslWriter textures;
        for (int i = 0; i < 9; ++i)
            textures.Item(("SM07_" + std::to_string(i) + ".BIN").c_str(), Gct0Writer().Build());
        textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
        AddList("SubMission/SM07/SM07.rsl", RslWriter().Table("TEXTURE", textures).Build(true));
    }
    void TearDown() override
    {
        job.reset();
        JobFixture::TearDown();
    }
    // The job loaded for the stage, past its title and card, on its first play frame.
    void Build(int32_t stage)
    {
        job = std::make_unique<SteakJob>();
        ASSERT_TRUE(LoadJob(*job, 7, false));
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->SetLevel(stage));
        job->ChangeSubPhase(JobGame::kCard);
        for (int i = 0; i < 61; ++i)
            Step();
        ASSERT_EQ(job->subPhase, JobGame::kPlay);
    }
    // One frame with fry held or not; every sound ends at once so that slots never run out.
    void Step(bool fry = false)
    {
        if (fry)
            Hold({kFry});
        job->Update();
        GcPad::ClearButtons();
        EndAllSounds();
    }
    // Frames until the steak is out and the player may fry, with the order replaced by order.
    void ToReady(int32_t order)
    {
        for (int i = 0; i < 400 && job->playState != SteakJob::kReadyToFry; ++i)
            Step();
        ASSERT_EQ(job->playState, SteakJob::kReadyToFry);
        job->order = job->customer.order = order;
    }
    // Fry held for frames, then released; the steak flies, is eaten and rated.
    void Grill(int32_t frames)
    {
        for (int i = 0; i < frames; ++i)
            Step(true);
        Step();
    }
    // Serves one customer: the steak grilled frames long for order, then on until the customer has left.
    void Serve(int32_t order, int32_t frames)
    {
        ToReady(order);
        Grill(frames);
        for (int i = 0; i < 600 && job->playState != SteakJob::kNext && job->subPhase == JobGame::kPlay; ++i)
            Step();
        Step();
    }
    // Frames that a stage-0 steak of that order is grilled for a rating (0, 1, 2).
    static int32_t FramesFor(int32_t order, int32_t rating)
    {
        static constexpr int32_t kFrames[3][3] = {{90, 126, 210}, {300, 336, 420}, {600, 636, 720}};
        return kFrames[order][rating];
    }
    int32_t PaidTotal()
    {
        Press({4});
        job->Update();
        GcPad::ClearButtons();
        return job->result.total;
    }

    std::unique_ptr<SteakJob> job;
};

TEST_F(SteakJobTest, RatingsFollowTheStagesWindowsWhoseEdgesAreOutside)
{
    InstallSteakJob();
    std::unique_ptr<JobGame> made(MakeJob(7));
    ASSERT_NE(dynamic_cast<SteakJob*>(made.get()), nullptr);
    EXPECT_EQ(made->GetSoundGroup(), 77);
    EXPECT_EQ(made->levelCount, 3);
    SetJobMaker(7, nullptr);

    const struct {
        int32_t stage, order, frames, rating, over;
    } cases[] = {
        {0, SteakJob::kMedium, 300, SteakJob::kDelicious, -1},
        {0, SteakJob::kMedium, 330, SteakJob::kNice, -1},
        {0, SteakJob::kMedium, 360, SteakJob::kBad, 0}, // exactly 6.0 s: on the edge, not past it
        {0, SteakJob::kMedium, 361, SteakJob::kBad, 1},
        {0, SteakJob::kMedium, 240, SteakJob::kBad, 0}, // exactly 4.0 s: the lower edge
        {0, SteakJob::kRare, 0, SteakJob::kBad, 0},
        {0, SteakJob::kWellDone, 615, SteakJob::kDelicious, -1},
        {0, SteakJob::kWellDone, 620, SteakJob::kNice, -1},
        {1, SteakJob::kRare, 60, SteakJob::kDelicious, -1},
        {1, SteakJob::kWellDone, 465, SteakJob::kBad, 0}, // 7.75 s: the "NICE" window's upper edge of stage 1
        {1, SteakJob::kWellDone, 466, SteakJob::kBad, 1},
        {2, SteakJob::kMedium, 150, SteakJob::kDelicious, -1},
        {2, SteakJob::kMedium, 165, SteakJob::kNice, -1},
        {2, SteakJob::kMedium, 181, SteakJob::kBad, 1},
    };
    for (const auto& c : cases) {
        int32_t over = -1;
        EXPECT_EQ(SteakJob::Rate(c.stage, c.order, c.frames, &over), c.rating) << c.stage << " " << c.frames;
        EXPECT_EQ(over, c.over) << c.stage << " " << c.frames;
    }
}

TEST_F(SteakJobTest, TheOverdoneWarningSoundsOnceOnTheFirstFramePastTheWindowAndTheReleaseRatesTheSteak)
{
    const struct {
        int32_t held, rating, warnings, pay;
    } cases[] = {
        {300, SteakJob::kDelicious, 0, 800},
        {330, SteakJob::kNice, 0, 400},
        {360, SteakJob::kBad, 0, 0},
        {361, SteakJob::kBad, 1, 0},
        {500, SteakJob::kBad, 1, 0},
    };
    for (const auto& c : cases) {
        Build(0);
        ToReady(SteakJob::kMedium);
        const int before = Played(2557);
        Grill(c.held);
        EXPECT_EQ(job->grillFrames, c.held);
        EXPECT_EQ(Played(2557) - before, c.warnings) << c.held;
        EXPECT_EQ(job->playState, SteakJob::kServed);
        EXPECT_EQ(job->steakState, SteakJob::kSteakFlying);
        // The steak flies to the plate, the customer eats it in four bites and then rates it.
        for (int i = 0; i < 200 && job->playState != SteakJob::kReacting; ++i)
            Step();
        EXPECT_EQ(job->lastRating, c.rating) << c.held;
        EXPECT_EQ(job->counts[c.rating], 1);
        EXPECT_EQ(job->customer.bites, 4);
        EXPECT_EQ(job->served, 1);
        EXPECT_EQ(job->steaksLeft, 6);
    }
    EXPECT_GT(Played(2560), 0);
    EXPECT_GT(Played(2561), 0);
}

TEST_F(SteakJobTest, ASteakHeldOnTheGrillPast900FramesBurnsAndTheCustomerLeavesAngryWithoutABite)
{
    Build(0);
    ToReady(SteakJob::kRare);
    // The first held frame puts the steak on the grill; the count passes 900 on the 902nd.
    for (int i = 0; i < 901; ++i)
        Step(true);
    EXPECT_EQ(job->playState, SteakJob::kGrilling);
    EXPECT_EQ(job->grillFrames, 900);
    Step(true);
    EXPECT_EQ(job->playState, SteakJob::kReacting);
    EXPECT_EQ(job->counts[SteakJob::kBad], 1);
    EXPECT_EQ(job->customer.state, SteakCustomer::kAngry);
    EXPECT_EQ(job->served, 0);
    // The rare warning came once, long before.
    EXPECT_EQ(Played(2556), 1);
    for (int i = 0; i < 300 && job->playState != SteakJob::kNext; ++i)
        Step(true);
    EXPECT_EQ(job->playState, SteakJob::kNext);
    EXPECT_EQ(Played(2560), 0);
    EXPECT_EQ(Played(2562), 0);
    // The plate hit the cook.
    EXPECT_EQ(Played(2568), 1);
    EXPECT_EQ(Played(2569), 1);
    EXPECT_EQ(job->steaksLeft, 5);
    Step();
    // The next customer's steak gets its own warning.
    ToReady(SteakJob::kRare);
    Grill(FramesFor(SteakJob::kRare, SteakJob::kBad));
    EXPECT_EQ(Played(2556), 2);
}

TEST_F(SteakJobTest, ABurntSteakPutsTheGrillOutWithItsSizzle)
{
    Build(0);
    ToReady(SteakJob::kWellDone);
    // The first held frame puts the steak on the grill; the count passes 900 on the 902nd.
    for (int i = 0; i < 902; ++i)
        Step(true);
    ASSERT_EQ(job->playState, SteakJob::kReacting);
    EXPECT_EQ(job->grilling, 0);
    EXPECT_FALSE(PestSound::Alive(job->sizzle));
    Step(true);
    for (const SpriteAnim& flame : job->flames)
        EXPECT_FALSE(flame.active) << "no flames once it burnt, though fry is still held";
}

TEST_F(SteakJobTest, AFullGaugeAfterTheLastCustomerPaysTheRatingsAndTheClearBonus)
{
    const struct {
        int32_t ratings[6];
        int32_t subPhase, total;
    } cases[] = {
        // Six "NICE": 6 >= 5 fills the gauge, and no "BAD" earns the perfect bonus.
        {{1, 1, 1, 1, 1, 1}, JobGame::kResult, 6 * 400 + 1000 + 2000},
        // 3 "DELICIOUS!", 2 "NICE", 1 "BAD": 2 x 3 + 2 = 8, cleared without the perfect bonus.
        {{0, 2, 1, 0, 1, 0}, JobGame::kResult, 4200},
        // Two "NICE" and four "BAD": 2 of 5.
        {{1, 2, 2, 1, 2, 2}, JobGame::kGameOver, -1},
    };
    for (const auto& c : cases) {
        Build(0);
        for (int32_t n = 0; n < 6; ++n) {
            const int32_t order = n % 3;
            Serve(order, FramesFor(order, c.ratings[n]));
        }
        for (int i = 0; i < 5 && job->subPhase == JobGame::kPlay; ++i)
            Step();
        ASSERT_EQ(job->subPhase, c.subPhase);
        EXPECT_EQ(job->steaksLeft, 0);
        if (c.subPhase != JobGame::kResult)
            continue;
        EXPECT_EQ(job->result.rowCount, 3);
        EXPECT_EQ(job->result.timeRate, 0);
        EXPECT_EQ(job->result.time, job->playFrames / 60);
        EXPECT_EQ(PaidTotal(), c.total);
    }
    EXPECT_EQ(Played(2567), 2);
    EXPECT_EQ(Played(2566), 1);
}

TEST_F(SteakJobTest, TheOrderBubbleStaysInStageZeroAndGoesAfter120FramesInStageTwo)
{
    const struct {
        int32_t stage, frames;
        bool shown;
    } cases[] = {{0, 600, true}, {2, 119, true}, {2, 120, false}};
    for (const auto& c : cases) {
        Build(c.stage);
        for (int i = 0; i < 200 && job->customer.state != SteakCustomer::kOrdered; ++i)
            Step();
        ASSERT_EQ(job->customer.state, SteakCustomer::kOrdered);
        EXPECT_NE(job->Texture(SteakJob::kTextureCount - 1), nullptr);
        for (int i = 0; i < c.frames; ++i)
            Step();
        EXPECT_EQ(job->customer.bubbleTime > 0, c.shown) << c.stage << " " << c.frames;
    }
}

// The quads the frame draws on a texture of the job.
std::vector<FakeGameDraw2D::Quad> QuadsOn(const FakeGameDraw2D& draw, const GameTexture* texture)
{
    std::vector<FakeGameDraw2D::Quad> found;
    for (const FakeGameDraw2D::Quad& quad : draw.quads)
        if (quad.texture == texture)
            found.push_back(quad);
    return found;
}

// While it grills the steak shows the picture of its interval with the next laid over it as the interval
// passes: raw nearly alone at first, rare with medium half over it halfway to medium, medium alone at its time.
// Nothing behind it shows through.
TEST_F(SteakJobTest, TheGrillingSteakShowsItsPictureWithTheNextLaidOverItAsItsIntervalPasses)
{
    const struct {
        int32_t frames;
        float u, nextU, nextAlpha;
    } cases[] = {{1, 0, 48, 3}, {195, 48, 96, 127}, {300, 96, 144, 0}};
    for (const auto& c : cases) {
        Build(0);
        ToReady(SteakJob::kMedium);
        // The first held frame puts the steak on the grill; each further one grills it.
        for (int i = 0; i <= c.frames; ++i)
            Step(true);
        ASSERT_EQ(job->grillFrames, c.frames);
        draw.quads.clear();
        job->DrawGame();
        std::vector<FakeGameDraw2D::Quad> steak;
        for (const FakeGameDraw2D::Quad& quad : QuadsOn(draw, job->Texture(4)))
            if (std::fabs(quad.corners[0][0] - (SteakJob::kGrillX + 32.0f)) < 0.5f && quad.uv[1] > 0.2f)
                steak.push_back(quad);
        ASSERT_EQ(steak.size(), 2u) << c.frames;
        const float width = float(job->Texture(4)->width);
        EXPECT_FLOAT_EQ(steak[0].uv[0] * width, c.u) << c.frames;
        EXPECT_EQ(steak[0].colour, 0xFFFFFFFFu) << c.frames;
        EXPECT_FLOAT_EQ(steak[1].uv[0] * width, c.nextU) << c.frames;
        EXPECT_NEAR(float(steak[1].colour & 0xFFu), c.nextAlpha, 1.0f) << c.frames;
    }
}

// A quarter-size icon for each steak left, side by side from (8, 212) on the counter, above the screen's
// bottom band (which starts 224 down the field).
TEST_F(SteakJobTest, EachSteakLeftShowsAsASmallIconOnTheCounterAboveTheBottomBand)
{
    Build(0);
    for (int i = 0; i < 3; ++i)
        Step();
    draw.quads.clear();
    job->DrawGame();
    std::vector<FakeGameDraw2D::Quad> icons;
    for (const FakeGameDraw2D::Quad& quad : QuadsOn(draw, job->Texture(6)))
        if (quad.corners[1][0] - quad.corners[0][0] < 10.0f)
            icons.push_back(quad);
    ASSERT_EQ(icons.size(), size_t(job->steaksLeft));
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_NEAR(icons[i].corners[0][0], 32.0f + 8.0f + 12.0f * float(i), 0.01f) << i;
        EXPECT_NEAR(icons[i].corners[0][1], 8.0f + 212.0f, 0.01f) << i;
        EXPECT_LT(icons[i].corners[2][1], 8.0f + 224.0f) << i;
    }
}

} // namespace steak_test
