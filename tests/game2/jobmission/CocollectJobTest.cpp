#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "JobFixture.h"
#include "game2/jobmission/CocoPlayer.h"
#include "game2/jobmission/CocoSprite.h"
#include "game2/jobmission/CocollectJob.h"
#include "game2/jobmission/JobFactory.h"
#include "support/game2/FakeGameLinks.h"

namespace cocollect_test {

constexpr int32_t kRight = 2, kLeft = 3, kJump = 5, kKick = 7;

// A stage of one bare tree far to the right: the player has the strip to himself.
const char* const kEmptyStage = "STAGE_BEGIN\n#SPACE 2000\nTREE_BEGIN\n#HEIGHT 3\n#TYPE 0\nTREE_END\n#SPACE 100\nSTAGE_END\nEOF";

class CocollectJobTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        texts.fill(kEmptyStage);
    }
    void TearDown() override
    {
        job.reset();
        JobFixture::TearDown();
    }
    // The job list: eight sheets, the font and the four stage texts, all names in the list's one string table.
    void WriteList()
    {
        RslWriter textures, stages;
        textures.stringTable = stages.stringTable = false;
        for (int i = 0; i < 8; ++i)
            textures.Item("SM03_" + std::to_string(i) + ".BIN", Gct0Writer().Build());
        textures.Item("2x_SM_FONT.BIN", Gct0Writer().Build());
        for (int i = 0; i < 4; ++i)
            stages.Item("STG0" + std::to_string(i + 1), Bytes(texts[size_t(i)].begin(), texts[size_t(i)].end()));
        archive->Add("SubMission/SM03/SM03.rsl", RslWriter().Table("TEXTURE", textures).Table("STAGE", stages).Build(true));
    }
    // The job loaded at the stage and in play (sub-phase 3), the stage not yet set up.
    void Build(int32_t stage)
    {
        job.reset();
        WriteList();
        job = std::make_unique<CocollectJob>();
        ASSERT_TRUE(LoadJob(*job, 3, false));
        collect.resources = job->Resources();
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->SetLevel(stage));
        job->ChangeSubPhase(JobGame::kPlay);
    }
    // Build, then the set-up frame and the start frame: playing.
    void Play(int32_t stage)
    {
        Build(stage);
        Step();
        Step();
        ASSERT_EQ(job->playState, CocollectJob::kPlaying);
        ASSERT_NE(job->player, nullptr);
    }
    void Step(std::initializer_list<int32_t> held = {}, std::initializer_list<int32_t> pressed = {})
    {
        Hold(held);
        Press(pressed);
        job->Update();
        GcPad::ClearButtons();
    }
    template <typename T>
    static std::vector<T*> All()
    {
        std::vector<T*> found;
        ForEachCoco<T>([&](T& figure) { found.push_back(&figure); });
        return found;
    }
    // The figures of a kind, oldest first.
    template <typename T>
    static std::vector<T*> Oldest()
    {
        std::vector<T*> found = All<T>();
        return {found.rbegin(), found.rend()};
    }
    int PlayedIn(int32_t id, int32_t category) const
    {
        int n = 0;
        for (const std::string& call : sound.calls)
            n += call == "play " + std::to_string(id) + " category " + std::to_string(category) ? 1 : 0;
        return n;
    }

    std::array<std::string, 4> texts;
    FakeCollectGame collect;
    std::unique_ptr<CocollectJob> job;
};

TEST_F(CocollectJobTest, TheStageTextPlacesTreesCoconutsAndBeesFromTheCursor)
{
    texts[1] = "TREE_BEGIN and #SPACE 999 before the start are ignored\n"
               "STAGE_BEGIN\n"
               "#SPACE 48\n"
               "// #SPACE 1000 in a comment\n"
               "/* a block\n#SPACE 1000\n*/\n"
               "#SPACE 48\n"
               "TREE_BEGIN\n"
               "// a comment before the height\n"
               "#HEIGHT 5\n"
               "#TYPE 1\n"
               "NUT_BEGIN\n"
               "1, 0\n"
               "\"0\",\"1\"\n"
               "NUT_END\n"
               "TREE_END\n"
               "#SPACE 64\n"
               "TREE_BEGIN\n"
               "#HEIGHT 2\n"
               "NUT_BEGIN\n"
               "// 1 1\n"
               "0 0\n"
               "NUT_END\n"
               "TREE_END\n"
               "#SPACE 160\n"
               "ENEMY_BEGIN\n"
               "#TYPE 0\n"
               "#START_POS 4 2\n"
               "#MOVE 1 0\n"
               "#MOVE -1 0\n"
               "#TYPE 1\n"
               "#START_POS 0 0\n"
               "#ENM_BEE_END\n"
               "STAGE_END\n"
               "EOF";
    Build(1);
    ASSERT_TRUE(job->ReadStage());
    EXPECT_EQ(job->stageLength, 320);
    const std::vector<CocoTree*> trees = Oldest<CocoTree>();
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[0]->x, 96.0f);
    EXPECT_EQ(trees[0]->y, 208.0f);
    EXPECT_EQ(trees[0]->treeHeight, 5);
    EXPECT_EQ(trees[0]->type, 1);
    EXPECT_EQ(trees[0]->box.w, 24);
    // Coconuts in places 0 and 3: the upper left and the lower right.
    ASSERT_NE(trees[0]->nuts[0], nullptr);
    ASSERT_NE(trees[0]->nuts[3], nullptr);
    EXPECT_EQ(trees[0]->nuts[1], nullptr);
    EXPECT_EQ(trees[0]->nuts[2], nullptr);
    EXPECT_EQ(trees[0]->nuts[0]->x, 90.0f);
    EXPECT_EQ(trees[0]->nuts[0]->y, 119.0f);
    EXPECT_EQ(trees[0]->nuts[0]->side, 0);
    EXPECT_EQ(trees[0]->nuts[3]->x, 102.0f);
    EXPECT_EQ(trees[0]->nuts[3]->y, 137.0f);
    EXPECT_EQ(trees[0]->nuts[3]->side, 1);
    EXPECT_EQ(trees[0]->nuts[0]->hitPoints, 1.0f);
    // The second tree: no type line leaves -1, and the comment after NUT_BEGIN is read as the first nut line.
    EXPECT_EQ(trees[1]->x, 160.0f);
    EXPECT_EQ(trees[1]->type, -1);
    EXPECT_EQ(trees[1]->nuts[0], nullptr);
    ASSERT_NE(trees[1]->nuts[1], nullptr);
    EXPECT_EQ(trees[1]->nuts[1]->y, 208.0f - 32.0f - 9.0f + 6.0f);
    const std::vector<CocoBee*> bees = Oldest<CocoBee>();
    ASSERT_EQ(bees.size(), 2u);
    EXPECT_EQ(bees[0]->kind, CocoSprite::kBeeZero);
    EXPECT_EQ(bees[0]->x, 384.0f);
    EXPECT_EQ(bees[0]->y, 176.0f);
    EXPECT_EQ(bees[0]->moveCount, 2);
    EXPECT_EQ(bees[0]->activity, 0);
    EXPECT_EQ(bees[1]->kind, CocoSprite::kBeeOne);
    EXPECT_EQ(bees[1]->y, 208.0f);
    EXPECT_EQ(bees[1]->moveCount, 0);
}

TEST_F(CocollectJobTest, AMalformedStageTextIsRefusedOrHasItsBadStatementsSkipped)
{
    const struct {
        const char* text;
        bool read;
        int32_t bees, moves;
    } cases[] = {
        {"STAGE_BEGIN\n#SPACE 10\nEOF", false, 0, 0},
        {"no start at all\nEOF", false, 0, 0},
        {"STAGE_BEGIN\nTREE_BEGIN\n#HEIGHT 3\nSTAGE_END\nEOF", false, 0, 0},
        {"STAGE_BEGIN\nTREE_BEGIN\nNUT_BEGIN\n1 1\n1 1\nTREE_END\nSTAGE_END\nEOF", false, 0, 0},
        {"STAGE_BEGIN\nENEMY_BEGIN\n#TYPE 0\nSTAGE_END\nEOF", false, 1, 0},
        // A position or step before any bee, and the lines of an unknown bee type, belong to no bee.
        {"STAGE_BEGIN\nENEMY_BEGIN\n#START_POS 1 1\n#MOVE 1 1\n#TYPE 7\n#MOVE 1 0\n#ENM_BEE_END\nSTAGE_END\nEOF", true, 0, 0},
        // Ten steps at most, and a step without length is dropped.
        {"STAGE_BEGIN\nENEMY_BEGIN\n#TYPE 1\n#MOVE 0 0\n#MOVE 1 0\n#MOVE 1 0\n#MOVE 1 0\n#MOVE 1 0\n#MOVE 1 0\n#MOVE 1 0\n"
         "#MOVE 1 0\n#MOVE 1 0\n#MOVE 1 0\n#MOVE 1 0\n#MOVE 9 9\n#ENM_BEE_END\nSTAGE_END\nEOF",
         true, 1, 10},
        // Values far out of range are held, never overflowing.
        {"STAGE_BEGIN\n#SPACE 99999999999\n#SPACE 2147483647\nENEMY_BEGIN\n#TYPE 0\n#START_POS 2147483647 -2147483647\n"
         "#ENM_BEE_END\nTREE_BEGIN\n#HEIGHT 2147483647\nNUT_BEGIN\n1 1\n1 1\nNUT_END\nTREE_END\nSTAGE_END\nEOF",
         true, 1, 0},
    };
    for (const auto& c : cases) {
        texts[0] = c.text;
        Build(0);
        EXPECT_EQ(job->ReadStage(), c.read) << c.text;
        const std::vector<CocoBee*> bees = All<CocoBee>();
        EXPECT_EQ(int32_t(bees.size()), c.bees) << c.text;
        if (!bees.empty()) {
            EXPECT_EQ(bees[0]->moveCount, c.moves) << c.text;
        }
        CocollectJob::DeleteSprites();
    }
    // A refused text ends the job rather than playing a strip without a goal.
    texts[0] = cases[0].text;
    Build(0);
    Step();
    EXPECT_EQ(job->phase, JobGame::kPhaseFinished);
    EXPECT_TRUE(All<CocoSprite>().empty());
}

TEST_F(CocollectJobTest, KicksWorkOnTheHighestHangingPlaceFirstAndATypeOneCoconutOnlyShakes)
{
    // A type-0 coconut falls at the first kick; a type-1 one loses half its hit points and shakes, so the
    // next kick goes on to the next place still hanging.
    for (int32_t type = 0; type < 2; ++type) {
        texts[0] = "STAGE_BEGIN\n#SPACE 400\nTREE_BEGIN\n#HEIGHT 4\n#TYPE " + std::to_string(type) +
                   "\nNUT_BEGIN\n1 1\n1 1\nNUT_END\nTREE_END\n#SPACE 400\nSTAGE_END\nEOF";
        Play(0);
        CocoTree& tree = *All<CocoTree>()[0];
        for (int32_t place = 3; place >= 0; --place) {
            tree.Kick(2.0f);
            EXPECT_EQ(tree.swaying, 1);
            // Left places sway and fly to the left, right places to the right.
            EXPECT_EQ(tree.amplitude, (type == 0 ? 13.0f : 7.0f) * (place % 2 == 0 ? -1.0f : 1.0f));
            CocoNut& nut = *tree.nuts[place];
            if (type == 0) {
                EXPECT_EQ(nut.nutState, CocoNut::kFalling) << place;
                const float speed = 0.894427191f * 2.0f + 0.175f * 4.0f;
                EXPECT_FLOAT_EQ(nut.vx, place % 2 == 0 ? -speed : speed);
            } else {
                EXPECT_EQ(nut.nutState, CocoNut::kShaking) << place;
                EXPECT_FLOAT_EQ(nut.hitPoints, 0.5f);
                EXPECT_FLOAT_EQ(nut.angle, 0.5236f);
            }
            for (int32_t other = 0; other < place; ++other)
                EXPECT_EQ(tree.nuts[other]->nutState, CocoNut::kHanging);
        }
        // With nothing left hanging the kick still sways the tree with its sound.
        const int kicked = Played(CocoTree::kSoundKicked);
        tree.Kick(1.0f);
        EXPECT_EQ(Played(CocoTree::kSoundKicked), kicked + 1);
    }
    // A shaking coconut falls on its own 90 frames later, straight down.
    texts[0] = "STAGE_BEGIN\n#SPACE 400\nTREE_BEGIN\n#HEIGHT 4\n#TYPE 1\nNUT_BEGIN\n0 0\n0 1\nNUT_END\nTREE_END\n#SPACE 400\n"
               "STAGE_END\nEOF";
    Play(0);
    CocoTree& tree = *All<CocoTree>()[0];
    tree.Kick(0.0f);
    CocoNut& nut = *tree.nuts[3];
    for (int i = 0; i < 90; ++i)
        Step();
    EXPECT_EQ(nut.nutState, CocoNut::kShaking);
    Step();
    EXPECT_EQ(nut.nutState, CocoNut::kFalling);
    EXPECT_EQ(nut.vx, 0.0f);
}

TEST_F(CocollectJobTest, ThePlayersKickReachesTheTreeOnItsTwelfthFrame)
{
    texts[0] = "STAGE_BEGIN\n#SPACE 108\nTREE_BEGIN\n#HEIGHT 4\n#TYPE 0\nNUT_BEGIN\n0 0\n0 1\nNUT_END\nTREE_END\n#SPACE 400\n"
               "STAGE_END\nEOF";
    Play(0);
    CocoNut& nut = *All<CocoNut>()[0];
    Step({}, {kKick});
    EXPECT_EQ(job->player->action, CocoPlayer::kKick);
    for (int i = 0; i < 11; ++i)
        Step();
    EXPECT_EQ(nut.nutState, CocoNut::kHanging);
    Step();
    EXPECT_EQ(nut.nutState, CocoNut::kFalling);
    EXPECT_EQ(Played(CocoPlayer::kSoundKickHit), 1);
    Step();
    EXPECT_EQ(job->player->action, CocoPlayer::kGround);
}

TEST_F(CocollectJobTest, TheClockTicksOnTheJobsFrameCounterWithAlarmAndHurryMusic)
{
    Build(0);
    // The counter has run before this attempt: the first tick comes when it next reaches a multiple of 60.
    job->frameCounter = 100;
    Step();
    Step();
    EXPECT_EQ(job->timeLeft, 90);
    EXPECT_EQ(PlayedIn(97, 1), 1);
    int frames = 0;
    while (job->timeLeft == 90 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(job->frameCounter % 60, 0);
    // With 60 seconds left the normal music plays on; at 59 the alarm plays once, then the hurry music.
    job->timeLeft = 61;
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(job->timeLeft, 60);
    EXPECT_EQ(job->musicState, CocollectJob::kNormalMusic);
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(job->timeLeft, 59);
    Step();
    EXPECT_EQ(job->musicState, CocollectJob::kAlarm);
    EXPECT_EQ(Played(CocollectJob::kSoundBeep), 1);
    EXPECT_EQ(PlayedIn(99, 1), 0);
    EndAllSounds();
    Step();
    EXPECT_EQ(job->musicState, CocollectJob::kHurryMusic);
    EXPECT_EQ(PlayedIn(99, 1), 1);
    // The last ten seconds beep, and at none left the job goes to its game-over menu.
    job->timeLeft = 2;
    for (int i = 0; i < 120 && job->subPhase == JobGame::kPlay; ++i)
        Step();
    EXPECT_EQ(job->subPhase, JobGame::kGameOver);
    EXPECT_EQ(job->timeLeft, 0);
    EXPECT_EQ(Played(CocollectJob::kSoundTimeUp), 1);
}

TEST_F(CocollectJobTest, TheCameraKeepsThePlayerInItsWindowAndStopsAtTheGoalWithTheClock)
{
    texts[0] = "STAGE_BEGIN\n#SPACE 600\nSTAGE_END\nEOF";
    Play(0);
    CocoPlayer& player = *job->player;
    // Walking left from x 100 the camera stays.
    for (int i = 0; i < 30; ++i)
        Step({kLeft});
    EXPECT_LT(player.x, 100.0f);
    EXPECT_EQ(job->cameraOffset, 0);
    // Walking right, the player's screen x is held at 136 once he has passed it.
    for (int i = 0; i < 300; ++i)
        Step({kRight});
    EXPECT_GT(player.x, 300.0f);
    EXPECT_EQ(int32_t(player.x) + job->cameraOffset, 136);
    // Back left: the left edge of the window is 60.
    for (int i = 0; i < 120; ++i)
        Step({kLeft});
    EXPECT_EQ(int32_t(player.x) + job->cameraOffset, 60);
    // Past the goal the camera and the clock stop, the music ends and the player walks on by himself.
    for (int i = 0; i < 400 && job->goalReached == 0; ++i)
        Step({kRight});
    ASSERT_EQ(job->goalReached, 1);
    EXPECT_EQ(Played(CocollectJob::kSoundGoal), 1);
    const int32_t camera = job->cameraOffset, seconds = job->timeLeft;
    for (int i = 0; i < 70; ++i)
        Step();
    EXPECT_EQ(job->cameraOffset, camera);
    EXPECT_EQ(job->timeLeft, seconds);
    EXPECT_EQ(player.autoWalk, 1);
    // Off the field on the right, the stage ends once the goal sound has finished.
    for (int i = 0; i < 200 && player.x + float(job->cameraOffset) <= 256.0f; ++i)
        Step();
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kPlay);
    EndAllSounds();
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kResult);
    EXPECT_EQ(job->timeLeft, seconds);
}

TEST_F(CocollectJobTest, ThePayCountsCoconutsTimeLeftAndTheClearAndPerfectBonuses)
{
    const struct {
        int32_t stage, caught, placed, seconds, rate, perfect, total;
    } cases[] = {
        {1, 7, 7, 35, 39, 5000, 8915}, // 7 x 5.6 = 39.2
        {1, 6, 7, 35, 33, 0, 6 * 150 + 35 * 33 + 1500},
        {0, 0, 3, 50, 0, 0, 1000},
        {0, 1, 9, 10, 1, 0, 50 + 10 + 1000}, // 1.8 truncates to 1
        {3, 2, 2, 0, 25, 20000, 2000 + 4000 + 20000},
        {0, 0, 0, 50, 0, 0, 1000}, // a strip without coconuts earns no perfect bonus
    };
    for (const auto& c : cases) {
        Play(c.stage);
        job->caught = c.caught;
        job->placed = c.placed;
        job->timeLeft = c.seconds;
        job->ChangeSubPhase(JobGame::kResult);
        EXPECT_EQ(job->result.timeRate, c.rate);
        EXPECT_EQ(job->result.perfectPay, c.perfect);
        EXPECT_EQ(job->result.rows[0].count, c.caught);
        Step({}, {4});
        EXPECT_EQ(job->result.total, c.total) << c.stage << " " << c.caught;
    }
}

TEST_F(CocollectJobTest, ACoconutAtTheGoalLineIsNotPlacedAndEveryStageFollowsUntilTheFourth)
{
    texts[2] = "STAGE_BEGIN\n#SPACE 106\nTREE_BEGIN\n#HEIGHT 3\n#TYPE 0\nNUT_BEGIN\n1 1\n0 0\nNUT_END\nTREE_END\nSTAGE_END\nEOF";
    Play(2);
    EXPECT_EQ(job->stageLength, 106);
    EXPECT_EQ(All<CocoNut>().size(), 2u);
    EXPECT_EQ(job->placed, 1);

    InstallCocollectJob();
    std::unique_ptr<JobGame> made(MakeJob(3));
    ASSERT_NE(dynamic_cast<CocollectJob*>(made.get()), nullptr);
    EXPECT_EQ(made->GetSoundGroup(), 73);
    made.reset();
    SetJobMaker(3, nullptr);
    // A job from stage 3 ends after it; one from stage 0 offers the next stage.
    for (int32_t stage : {3, 0}) {
        Play(stage);
        job->ChangeSubPhase(JobGame::kResult);
        for (int i = 0; i < 3 && job->subPhase == JobGame::kResult && job->phase == JobGame::kPhaseRunning; ++i)
            Step({}, {4});
        if (stage == 3) {
            EXPECT_EQ(job->phase, JobGame::kPhaseFinished);
        } else {
            EXPECT_EQ(job->subPhase, JobGame::kStageClear);
            EXPECT_EQ(job->level, 1);
        }
    }
}

TEST_F(CocollectJobTest, StingsAndHeadHitsStunOnlyAnUnprotectedPlayerAndTheBasketStillCatches)
{
    texts[0] = "STAGE_BEGIN\nENEMY_BEGIN\n#TYPE 0\n#START_POS 40 5\n#ENM_BEE_END\n#SPACE 2000\nSTAGE_END\nEOF";
    Play(0);
    CocoPlayer& player = *job->player;
    CocoBee& bee = *All<CocoBee>()[0];
    auto onHead = [&] {
        bee.x = float(player.boxes[CocoPlayer::kHead].x);
        bee.y = float(player.boxes[CocoPlayer::kHead].y) + 8.0f;
    };
    onHead();
    Step();
    onHead();
    Step();
    EXPECT_EQ(player.action, CocoPlayer::kStunned);
    EXPECT_EQ(Played(CocoPlayer::kSoundStunned), 1);
    EXPECT_EQ(All<CocoStars>().size(), 1u);
    // Stunned, he is not stunned again.
    onHead();
    Step();
    EXPECT_EQ(Played(CocoPlayer::kSoundStunned), 1);
    // A coconut falling into the basket while he is stunned is caught.
    auto* nut = new CocoNut(float(player.boxes[CocoPlayer::kBasket].x), float(player.boxes[CocoPlayer::kBasket].y), 0);
    nut->nutState = CocoNut::kFalling;
    nut->vy = 0.0f;
    bee.x = 2000.0f;
    Step();
    EXPECT_EQ(nut->nutState, CocoNut::kGone);
    EXPECT_EQ(job->caught, 1);
    // After 91 frames he stands again, invincible for 180 more: the bee does not sting.
    for (int i = 0; i < 95 && player.action == CocoPlayer::kStunned; ++i)
        Step();
    EXPECT_EQ(player.action, CocoPlayer::kGround);
    EXPECT_EQ(player.invincible, 1);
    EXPECT_TRUE(All<CocoStars>().empty());
    onHead();
    Step();
    EXPECT_EQ(player.action, CocoPlayer::kGround);
    bee.x = 2000.0f;
    for (int i = 0; i < 181; ++i)
        Step();
    EXPECT_EQ(player.invincible, 0);
    // A coconut on the head of a player standing unprotected stuns him and stays falling, handled.
    auto* head = new CocoNut(float(player.boxes[CocoPlayer::kHead].x), float(player.boxes[CocoPlayer::kHead].y), 1);
    head->nutState = CocoNut::kFalling;
    head->vy = 0.0f;
    Step();
    EXPECT_EQ(player.action, CocoPlayer::kStunned);
    EXPECT_EQ(head->handled, 1);
    EXPECT_EQ(head->nutState, CocoNut::kFalling);
    EXPECT_EQ(job->caught, 1);
}

TEST_F(CocollectJobTest, AJumpRisesHigherTheLongerTheButtonIsHeld)
{
    float tops[2] = {};
    const int holds[2] = {3, 30};
    for (int n = 0; n < 2; ++n) {
        Play(0);
        CocoPlayer& player = *job->player;
        float top = player.y;
        for (int i = 0; i < 120; ++i) {
            if (i < holds[n])
                Step({kJump});
            else
                Step();
            top = std::min(top, player.y);
        }
        EXPECT_EQ(player.y, 208.0f);
        EXPECT_EQ(player.action, CocoPlayer::kGround);
        tops[n] = top;
    }
    EXPECT_LT(tops[1], tops[0]);
    // Held long, the upward speed is kept until the player is above y 170.
    EXPECT_LT(tops[1], 170.0f);
    EXPECT_EQ(Played(CocoPlayer::kSoundLand), 2);
}

TEST_F(CocollectJobTest, ABeeWakesNearThePlayerAndFliesItsStepsOrHoversWithoutAny)
{
    texts[0] = "STAGE_BEGIN\nENEMY_BEGIN\n#TYPE 1\n#START_POS 20 6\n#MOVE 2 0\n#MOVE -2 0\n#TYPE 0\n#START_POS 24 6\n"
               "#ENM_BEE_END\n#SPACE 2000\nSTAGE_END\nEOF";
    Play(0);
    const std::vector<CocoBee*> bees = Oldest<CocoBee>();
    ASSERT_EQ(bees.size(), 2u);
    CocoBee& patrol = *bees[0];
    CocoBee& hover = *bees[1];
    // 320 - 100 = 220 < 300: awake after the first frame.
    EXPECT_EQ(patrol.activity, 1);
    // Out to 32 pixels right at 0.5 a frame, then back.
    for (int i = 0; i < 66; ++i)
        Step();
    EXPECT_EQ(patrol.x, 352.0f);
    EXPECT_GT(patrol.cell, 3);
    for (int i = 0; i < 66; ++i)
        Step();
    EXPECT_EQ(patrol.x, 320.0f);
    EXPECT_EQ(hover.moveState, CocoBee::kNoSteps);
    EXPECT_EQ(hover.x, 384.0f);
    EXPECT_EQ(hover.y, 112.0f);
}

TEST_F(CocollectJobTest, AStageTextsTreeHeightIsHeldBetweenNoneAndThePlayFieldsTop)
{
    const struct {
        const char* height;
        int32_t held;
    } cases[] = {{"5", 5}, {"16", 16}, {"17", 16}, {"100000", 16}, {"-1", -1}, {"-40", -1}};
    for (const auto& c : cases) {
        texts[0] = std::string("STAGE_BEGIN\n#SPACE 400\nTREE_BEGIN\n#HEIGHT ") + c.height +
                   "\nNUT_BEGIN\n1 0\n0 0\nNUT_END\nTREE_END\n#SPACE 400\nSTAGE_END\nEOF";
        Build(0);
        ASSERT_TRUE(job->ReadStage()) << c.height;
        const std::vector<CocoTree*> trees = All<CocoTree>();
        ASSERT_EQ(trees.size(), 1u);
        EXPECT_EQ(trees[0]->treeHeight, c.held) << c.height;
        ASSERT_NE(trees[0]->nuts[0], nullptr);
        EXPECT_EQ(trees[0]->nuts[0]->y, float(208 - 16 * c.held - 9)) << "the coconut hangs on the held crown";
        CocollectJob::DeleteSprites();
    }
}

TEST_F(CocollectJobTest, ACoconutHeldOnTheBasketRimSoundsOnlyTheBouncesThatTakeEffect)
{
    Play(0);
    const CocoSprite::Box rim = job->player->boxes[CocoPlayer::kRimSide];
    auto* nut = new CocoNut(float(rim.x), float(rim.y), 0);
    nut->Fall(0.0f, CocoNut::kSoundFall);
    // It stays on the rim: every frame bounces it, but only two bounces take effect, 20 frames apart.
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_EQ(nut->bounceCount, 2);
    EXPECT_EQ(Played(CocoNut::kSoundBounce), 2);
}

TEST_F(CocollectJobTest, AWalkStartedAtTheEndOfAKickDoesNotStrikeTheTreeAgain)
{
    texts[0] = "STAGE_BEGIN\n#SPACE 108\nTREE_BEGIN\n#HEIGHT 4\n#TYPE 1\nNUT_BEGIN\n1 1\n1 1\nNUT_END\nTREE_END\n"
               "#SPACE 400\nSTAGE_END\nEOF";
    Play(0);
    Step({}, {kKick});
    for (int i = 0; i < 12; ++i)
        Step();
    ASSERT_EQ(Played(CocoPlayer::kSoundKickHit), 1);
    ASSERT_EQ(job->player->action, CocoPlayer::kKick) << "its last frame";
    // The walk starts in the frame the kick would end.
    for (int i = 0; i < 14; ++i)
        Step({kRight});
    EXPECT_EQ(job->player->action, CocoPlayer::kGround);
    EXPECT_EQ(Played(CocoPlayer::kSoundKickHit), 1) << "one kick, one strike";
    EXPECT_EQ(Played(CocoTree::kSoundKicked), 1);
}

TEST_F(CocollectJobTest, ThePauseHoldsAndTheTimeUpStopsTheFallingCoconutsSounds)
{
    Play(0);
    auto* nut = new CocoNut(2000.0f, 40.0f, 0);
    nut->Fall(0.0f, CocoNut::kSoundFall);
    Step();
    const uint32_t fall = nut->fallSound;
    ASSERT_NE(fall, 0u);
    constexpr int32_t kPause = 8;
    Step({}, {kPause});
    ASSERT_EQ(job->paused, 1);
    EXPECT_TRUE(sound.slots.at(fall).paused);
    EXPECT_TRUE(sound.slots.at(job->music).paused);
    Step({}, {kPause});
    ASSERT_EQ(job->paused, 0);
    EXPECT_FALSE(sound.slots.at(fall).paused);

    job->timeLeft = 0;
    Step();
    ASSERT_EQ(job->subPhase, JobGame::kGameOver);
    EXPECT_EQ(nut->fallSound, 0u);
    EXPECT_EQ(sound.slots.count(fall), 0u) << "stopped under the game-over menu";
}

} // namespace cocollect_test
