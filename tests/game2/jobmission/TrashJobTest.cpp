/*
 * Drives a TrashJob with scripted buttons and checks its stage set-up, debris, booster bursts,
 * deliveries, burning and lives. Build makes a fresh job and takes it to the play sub-phase; Float
 * then overwrites the player's state, so a test can begin from a chosen place instead of the
 * docked start. From there a test calls Step for a whole update, or ReadPad, Collide or StepPlayer
 * alone to look at one part of a frame. Sounds are counted through Played.
 */
#include <gtest/gtest.h>

#include <memory>

#include "JobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/TrashJob.h"
#include "game2/system/util/GameRandom.h"

namespace trash_test {

constexpr int32_t kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kFire = 5;

class TrashJobTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        // A fixed seed gives the same random draws on each run. Build does not set it again, so a
        // second Build goes on with the sequence.
        GameRandSeed = 11;
        RslWriter textures;
        for (const char* name : {"SM04_BG.BIN", "SM04_INFO.BIN", "SM04_CORBIN_WALK.BIN", "2x_SM_FONT.BIN"})
            textures.Item(name, Gct0Writer().Build());
        AddList("SubMission/SM04/SM04.rsl", RslWriter().Table("TEXTURE", textures).Build(true));
    }
    void TearDown() override
    {
        // The job goes before the base fixture is torn down, so its destructor still runs with the
        // fixture in place.
        job.reset();
        JobFixture::TearDown();
    }
    // A failed ASSERT here leaves Build but not the calling test, which then goes on with a
    // half-made job. A second Build replaces the job, so player, pieces and debris start afresh.
    void Build(int32_t stage)
    {
        job = std::make_unique<TrashJob>();
        ASSERT_TRUE(LoadJob(*job, 4, false));
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->SetLevel(stage));
        job->ChangeSubPhase(JobGame::kPlay);
    }
    // The player floating at (x, y), at rest, with full air.
    void Float(float x, float y)
    {
        // Air, thrust and the carried piece are left alone; straight after Build the air is the
        // 150 of a new job.
        TrashPlayer& p = job->player;
        p.state = TrashPlayer::kFloating;
        p.x = x;
        p.y = y;
        p.vx = p.vy = 0.0f;
    }
    // One whole frame. The buttons are cleared after the update, so a press lasts for one call and
    // has to be passed again to repeat.
    void Step(std::initializer_list<int32_t> held = {}, std::initializer_list<int32_t> pressed = {})
    {
        Hold(held);
        Press(pressed);
        job->Update();
        GcPad::ClearButtons();
    }
    int AliveDebris() const
    {
        int n = 0;
        for (const TrashDebris& d : job->debris)
            n += d.alive;
        return n;
    }

    std::unique_ptr<TrashJob> job;
};

TEST_F(TrashJobTest, TheStageSetUpPlacesTheGridsPiecesAndTheStagesPoolAndTime)
{
    InstallTrashJob();
    std::unique_ptr<JobGame> made(MakeJob(4));
    SetJobMaker(4, nullptr); // the registry outlives the test
    ASSERT_NE(dynamic_cast<TrashJob*>(made.get()), nullptr);
    EXPECT_EQ(made->GetSoundGroup(), 74);

    const struct {
        int32_t pieces, debris, time;
    } stages[4] = {{3, 0, 540000}, {5, 2, 720000}, {7, 10, 900000}, {10, 30, 1080000}};
    for (int32_t stage = 0; stage < 4; ++stage) {
        Build(stage);
        EXPECT_EQ(job->Total(), stages[stage].pieces);
        EXPECT_EQ(int32_t(job->debris.size()), stages[stage].debris);
        EXPECT_EQ(job->timeLeft, stages[stage].time);
        EXPECT_EQ(job->lives, 3);
    }
    Build(0);
    const float cells[3][2] = {{64, 112}, {176, 144}, {96, 176}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(job->pieces[size_t(i)].x, cells[i][0]);
        EXPECT_EQ(job->pieces[size_t(i)].y, cells[i][1]);
        EXPECT_LT(job->pieces[size_t(i)].phase, 6.29f);
    }
    EXPECT_EQ(job->player.state, TrashPlayer::kDocked);
    EXPECT_EQ(job->player.air, 150);
}

TEST_F(TrashJobTest, OneDebrisSpawnsEvery40FramesWhileASlotIsFreeAndStageZeroHasNone)
{
    Build(1);
    for (int i = 0; i < 39; ++i)
        Step();
    EXPECT_EQ(AliveDebris(), 0);
    Step();
    EXPECT_EQ(AliveDebris(), 1);
    const TrashDebris& first = job->debris[0];
    // Made at x -15 or 255 and flown once on the same frame.
    EXPECT_TRUE(first.x == -14.25f || first.x == 254.25f) << first.x;
    EXPECT_GE(first.y, 63.0f);
    EXPECT_LE(first.y, 225.0f);
    // These 80 frames hold two spawn times, 80 and 120. The first debris has by then flown 81 x
    // 0.75 = 60.75 pixels, too few to cross the field and free its slot.
    for (int i = 0; i < 80; ++i)
        Step();
    // The pool of two is full: the third spawn is skipped.
    EXPECT_EQ(AliveDebris(), 2);
    // Across the field at 0.75 pixels a frame.
    const float x = job->debris[0].x;
    job->debris[0].dy = 0.0f;
    Step();
    EXPECT_FLOAT_EQ(std::fabs(job->debris[0].x - x), 0.75f);

    Build(0);
    for (int i = 0; i < 200; ++i)
        Step();
    EXPECT_TRUE(job->debris.empty());
}

TEST_F(TrashJobTest, ABurstPushesOppositeTheBoosterAndCostsAir)
{
    // The puff sits where the booster fires and the thrust points the other way: Left with Up puts
    // the puff at (84, 84) and pushes by (0.5, 0.5). Two directions share the thrust, one gets it
    // whole. Left wins over Right, and no direction counts as Down.
    const struct {
        std::initializer_list<int32_t> held;
        float puffX, puffY, puffV, thrustX, thrustY;
        int32_t facing;
    } cases[] = {
        {{kLeft, kUp}, -16, -16, 128, 0.5f, 0.5f, 1},  {{kLeft, kDown}, -16, 16, 160, 0.5f, -0.5f, 1},
        {{kRight, kUp}, 16, -16, 144, -0.5f, 0.5f, 0}, {{kRight, kDown}, 16, 16, 176, -0.5f, -0.5f, 0},
        {{kLeft}, -16, 0, 112, 1, 0, 1},               {{kRight}, 16, 0, 96, -1, 0, 0},
        {{kLeft, kRight}, -16, 0, 112, 1, 0, 1},       {{kUp}, 0, -16, 48, 0, 1, 0},
        {{kDown}, 0, 16, 64, 0, -1, 0},                {{}, 0, 16, 64, 0, -1, 0},
    };
    for (const auto& c : cases) {
        Build(0);
        Float(100.0f, 100.0f);
        Hold(c.held);
        Press({kFire});
        // ReadPad alone fires the burst without moving the player, so the puff can be checked
        // against exactly 100.
        job->ReadPad();
        GcPad::ClearButtons();
        const TrashPlayer& p = job->player;
        const TrashPuff& puff = p.puffs[0];
        SCOPED_TRACE(testing::Message() << c.puffX << " " << c.puffY << " " << c.held.size());
        EXPECT_EQ(puff.shown, 1);
        EXPECT_EQ(puff.x, 100.0f + c.puffX);
        EXPECT_EQ(puff.y, 100.0f + c.puffY);
        EXPECT_EQ(puff.v, c.puffV);
        EXPECT_EQ(p.thrustX, c.thrustX);
        EXPECT_EQ(p.thrustY, c.thrustY);
        EXPECT_EQ(p.facing, c.facing);
        EXPECT_EQ(p.air, 149);
    }
    // Up-left moves the player right and down once the thrust builds.
    Build(0);
    Float(100.0f, 100.0f);
    Step({kLeft, kUp}, {kFire});
    Step();
    EXPECT_GT(job->player.x, 100.0f);
    EXPECT_GT(job->player.y, 100.0f);
}

TEST_F(TrashJobTest, WhileCarryingABurstCostsTwoAndWaitsForTheShorterAnimation)
{
    Build(0);
    Float(100.0f, 100.0f);
    // This is the index of a piece, so 0 names the first one; that piece's own held flag is set to
    // match.
    job->player.carried = 0;
    job->player.facing = 2;
    job->pieces[0].held = 1;
    int bursts = 0;
    for (int frame = 0; frame < 24; ++frame) {
        const int32_t air = job->player.air;
        // Put back before each step, so the bursts cannot push the player to an edge or into the
        // burning band.
        job->player.vx = job->player.vy = 0.0f;
        job->player.x = job->player.y = 100.0f;
        Step({}, {kFire});
        if (job->player.air < air) {
            EXPECT_EQ(air - job->player.air, 2) << frame;
            ++bursts;
        }
    }
    // Twelve frames an animation while carrying: frames 0 and 12 fire.
    EXPECT_EQ(bursts, 2);
    // The facing stays on the carried piece's side.
    EXPECT_EQ(job->player.facing, 2);
}

// Debris 8 pixels to the right throws the player left at 2.5 and is itself sent right. The second
// Collide shows that no pause follows a hit: the air goes 150, 147, 144, with the sound both
// times.
TEST_F(TrashJobTest, TouchingDebrisDrainsThreeAirEveryFrameAndKnocksThePlayerAway)
{
    Build(2);
    Float(100.0f, 100.0f);
    job->debris[0] = TrashDebris{};
    job->debris[0].alive = 1;
    job->debris[0].x = 108.0f;
    job->debris[0].y = 100.0f;
    job->Collide();
    EXPECT_EQ(job->player.air, 147);
    EXPECT_FLOAT_EQ(job->player.vx, -2.5f);
    EXPECT_FLOAT_EQ(job->debris[0].dx, 1.0f);
    job->player.vx = 0.0f;
    job->Collide();
    EXPECT_EQ(job->player.air, 144);
    EXPECT_EQ(Played(TrashJob::kSoundDebris), 2);
    // Overlapping debris part in opposite directions.
    job->debris[1] = job->debris[0];
    // The copy starts with dx 1, so the -1 found below comes from the contact. The player is moved
    // out of reach before the call.
    job->debris[1].x = 100.0f;
    job->player.x = 10.0f;
    job->Collide();
    EXPECT_FLOAT_EQ(job->debris[1].dx, -1.0f);
    EXPECT_FLOAT_EQ(job->debris[0].dx, 1.0f);
}

TEST_F(TrashJobTest, ADockedPieceCountsTwentyFramesLaterAndTheLastEndsTheStageWithoutALaunch)
{
    Build(0);
    TrashPlayer& p = job->player;
    // The value is both the count so far and the index of the carried piece. With 2, the delivery
    // is the third of stage 0's three; piece 1 is never carried, so it is the count that ends the
    // stage.
    for (int32_t delivered : {0, 2}) {
        p.delivered = delivered;
        p.state = TrashPlayer::kRising;
        p.y = 16.5f;
        p.x = 126.0f;
        p.carried = delivered;
        p.facing = 2;
        job->pieces[size_t(delivered)].held = 1;
        job->StepPlayer();
        ASSERT_EQ(p.state, TrashPlayer::kDocked);
        for (int i = 0; i < 19; ++i)
            job->StepPlayer();
        EXPECT_EQ(p.delivered, delivered);
        job->StepPlayer();
        EXPECT_EQ(p.delivered, delivered + 1);
        EXPECT_EQ(job->pieces[size_t(delivered)].alive, 0);
        EXPECT_EQ(p.facing, 0);
    }
    // The first delivery launched the player again with full air; the last leaves him in the ship.
    EXPECT_EQ(p.state, TrashPlayer::kDocked);
    EXPECT_EQ(Played(TrashJob::kSoundLaunch), 1);
    int frames = 0;
    // Ending the sounds each frame keeps the job from waiting on one, and the frame limit keeps a
    // stage that does not end from hanging the test.
    while (job->subPhase == JobGame::kPlay && frames++ < 100) {
        Step();
        EndAllSounds();
    }
    EXPECT_EQ(job->subPhase, JobGame::kResult);
    EXPECT_EQ(Played(TrashJob::kSoundClear), 1);
    EXPECT_EQ(job->result.rowCount, 1);
    EXPECT_EQ(job->result.rows[0].count, 3);
    EXPECT_EQ(job->result.rows[0].unitPay, 500);
    EXPECT_EQ(job->result.perfectPay, 2000);
    EXPECT_EQ(job->result.timeRate, 10);
}

TEST_F(TrashJobTest, TheBottomBandBurnsAfterFiveSecondsAndTheEdgesWrap)
{
    Build(0);
    Float(100.0f, 190.0f);
    for (int i = 0; i < 300; ++i) {
        job->StepPlayer();
        ASSERT_EQ(job->player.state, TrashPlayer::kFloating) << i;
        ASSERT_EQ(job->player.fireShown, 1);
    }
    job->StepPlayer();
    EXPECT_EQ(job->player.state, TrashPlayer::kBurned);
    EXPECT_EQ(Played(TrashJob::kSoundBurn), 1);

    Build(0);
    // From -15.8 a step left passes -16 and comes out at exactly 256; a step right from there
    // gives -16. The overshoot is dropped.
    Float(-15.8f, 100.0f);
    job->player.vx = -1.0f;
    job->StepPlayer();
    EXPECT_EQ(job->player.x, 256.0f);
    job->player.vx = 1.0f;
    job->StepPlayer();
    EXPECT_EQ(job->player.x, -16.0f);
}

TEST_F(TrashJobTest, TimeRunningOutDrainsTheAirCostsALifeAndRestartsWithTheDeliveredKept)
{
    Build(1);
    Float(100.0f, 100.0f);
    job->player.delivered = 2;
    job->pieces[0].alive = job->pieces[1].alive = 0;
    job->timeLeft = 100;
    int frames = 0;
    // The clock runs out early; the remaining frames are for the air to drain, which is what costs
    // the life.
    while (job->subPhase == JobGame::kPlay && frames++ < 400)
        Step();
    ASSERT_EQ(job->subPhase, JobGame::kCard);
    EXPECT_EQ(job->lives, 2);
    EXPECT_EQ(job->timeLeft, 720000);
    EXPECT_EQ(job->player.delivered, 2);
    EXPECT_EQ(job->pieces[0].alive, 0);
    EXPECT_EQ(job->player.state, TrashPlayer::kDocked);
    EXPECT_EQ(Played(TrashJob::kSoundOutOfAir), 1);
    // Without lives left the time running out ends in TIME OVER.
    job->ChangeSubPhase(JobGame::kPlay);
    // The count includes the life being played, so 1 is the last and losing it leads to kTimeOver
    // instead of kCard.
    job->lives = 1;
    Float(100.0f, 100.0f);
    job->timeLeft = 100;
    frames = 0;
    while (job->subPhase == JobGame::kPlay && frames++ < 400)
        Step();
    EXPECT_EQ(job->subPhase, JobGame::kTimeOver);
    EXPECT_EQ(Played(TrashJob::kSoundTimeOver), 1);
}

} // namespace trash_test
