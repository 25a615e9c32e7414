/*
 * Exercises the pipe job from its lookup tables up to whole rounds, on a fake pad, sound device
 * and texture archive. The table tests call the static functions alone, while the others build a
 * job at a chosen stage and drive it frame by frame. Most play tests run in the same order: build
 * the stage, play through the intro, clear the board, then lay only the pieces the case needs. The
 * source and the goal stay where the layout put them, so a path must always join those two. Sounds
 * do not end by themselves here, so wherever the job waits for a jingle the test has to end it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "JobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/PipeJob.h"
#include "game2/jobmission/PipeLayouts.h"
#include "game2/jobmission/PipePiece.h"
#include "game2/jobmission/PipePlayer.h"
#include "game2/system/util/GameRandom.h"

namespace pipe_test {

// Button numbers as the pad reports them. Turn also confirms in the menus.
constexpr int32_t kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kTurn = 4, kLift = 5, kPause = 8;
// Far outside any board. The y value doubles as the mark of a parked piece, which Put finds by
// exact comparison.
constexpr float kAway = -4000.0f;

class PipeJobTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        RslWriter textures;
        for (const char* name : {"SM02_BG.BIN", "SM02_WATER.BIN", "SM02_PIPE.BIN", "SM02_CORBIN_WALK.BIN", "SM02_CORBIN_UP.BIN",
                                 "SM02_CORBIN_CARRY.BIN", "2x_SM_FONT.BIN"})
            textures.Item(name, Gct0Writer().Build());
        AddList("SubMission/SM02/SM02.rsl", RslWriter().Table("TEXTURE", textures).Build(true));
    }
    void TearDown() override
    {
        // The job goes first, while the fakes it was loaded with still exist.
        job.reset();
        JobFixture::TearDown();
    }
    void Build(int32_t stage, uint32_t seed = 7)
    {
        // The seed has to be set before the level, because setting the level draws the layout
        // variant from it.
        GameRandSeed = seed;
        job = std::make_unique<PipeJob>();
        ASSERT_TRUE(LoadJob(*job, 2, false));
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->SetLevel(stage));
        // Jumps straight into play, leaving out the title and the card.
        job->ChangeSubPhase(JobGame::kPlay);
    }
    void Step(std::initializer_list<int32_t> pressed = {}) { Frame(*job, pressed); }
    void HoldStep(std::initializer_list<int32_t> held)
    {
        // A held button is down for this one update only and is cleared afterwards, so walking
        // needs a call for every frame.
        Hold(held);
        job->Update();
        GcPad::ClearButtons();
    }
    // Through the intro's jingle into the play, every figure live.
    void StartPlaying()
    {
        // Ending the sounds after each step lets the intro's jingle run out. The limit of 10 keeps
        // a stuck intro from hanging the test.
        for (int i = 0; i < 10 && job->playSub == PipeJob::kIntro; ++i) {
            Step();
            EndAllSounds();
        }
        ASSERT_EQ(job->playSub, PipeJob::kPlaying);
        // The figures go live in the first frame after the intro, so one more step is needed
        // before the player can be used.
        Step();
        ASSERT_EQ(job->Player()->textureState, PipePiece::kStateLive);
    }
    // Every piece but the source and the goal leaves the board, to be put back where a test wants it.
    void ClearBoard()
    {
        // Parked pieces get places 32 pixels apart, x -4000, -4032, -4064 and so on, so that they
        // never overlap each other. Their y stays the same, as that is how Put knows them.
        float away = kAway;
        for (PipePiece* piece : job->Pieces())
            if (piece->role == PipePiece::kOrdinary) {
                piece->x = away;
                piece->y = kAway;
                away -= 32.0f;
            }
    }
    // Puts a piece from off the board on cell (column, row) as the given kind, unturned and dry.
    PipePiece* Put(int32_t column, int32_t row, int32_t kind, int32_t rotation = 0)
    {
        // Takes the first parked piece, whatever kind it was, and rewrites its kind. Once placed,
        // its y differs from the mark, so the next call picks another one. When none is left the
        // test fails and gets null.
        for (PipePiece* piece : job->Pieces())
            if (piece->role == PipePiece::kOrdinary && piece->y == kAway) {
                piece->x = PipeJob::CellX(job->boardCols, column);
                piece->y = PipeJob::CellY(row);
                piece->pieceKind = kind;
                piece->rotation = uint8_t(rotation);
                return piece;
            }
        ADD_FAILURE() << "no spare piece";
        return nullptr;
    }
    // Stage 0's goal is a vertical straight in row 0 of the last column: the path runs down from the
    // source, along row 1 and up into the goal. The piece at column gap (1..4) is left out.
    void LayStageZeroPath(int32_t gap, bool marked)
    {
        // Kinds 10 to 15 are the marked twins of the movable kinds 0 to 5, so adding 10 lays the
        // same path out of marked pieces.
        const int32_t base = marked ? 10 : 0;
        Put(0, 1, base + 4); // top and right
        // A gap of 0 matches no column here, which lays the whole path.
        for (int32_t column = 1; column <= 4; ++column)
            if (column != gap)
                Put(column, 1, base + 1); // left and right
        Put(5, 1, base + 5); // left and top
    }
    PipePlayer& Worker() { return *job->Player(); }
    // The player standing live at (x, y), facing the way given.
    void Stand(float x, float y, int32_t facing)
    {
        PipePlayer& p = Worker();
        p.x = x;
        p.y = y;
        p.direction = facing;
        // Also breaks off a lift or turn still running from the step before, so every case starts
        // with free hands.
        p.action = PipePlayer::kStanding;
    }
    void GiveHeld(PipePiece* piece)
    {
        PipePlayer& p = Worker();
        // Holding is recorded on both sides, in the player and in the piece, and the three values
        // must agree. Setting them here skips the lift and its sound.
        p.holding = 1;
        p.heldPiece = piece;
        piece->carried = 1;
    }

    std::unique_ptr<PipeJob> job;
};

// Checks the shape and flow tables in full, since the path check, the water and the drawing all
// read their sides from them.
TEST(PipePieceTables, TheOpeningsOfEveryShapeAndTurnAndTheFlowTypes)
{
    // Open sides in the order left, right, top, bottom, for turns 0 to 3.
    const char* kOpen[10][4] = {
        {"TB", "LR", "TB", "LR"},     {"LR", "TB", "LR", "TB"},     {"RB", "LB", "LT", "RT"},     {"LB", "LT", "RT", "RB"},
        {"RT", "RB", "LB", "LT"},     {"LT", "RT", "RB", "LB"},     {"LTB", "LRT", "RTB", "LRB"}, {"LRT", "RTB", "LRB", "LTB"},
        {"RTB", "LRB", "LTB", "LRT"}, {"LRB", "LTB", "LRT", "RTB"},
    };
    const char kSides[] = "LRTB";
    // Each turn moves the openings a quarter clockwise. Shape 2 opens right and bottom, then left
    // and bottom, left and top, and right and top. The position of a letter in kSides is the
    // side's number, so left is 0 and bottom 3.
    for (int32_t shape = 0; shape < 10; ++shape)
        for (int32_t turn = 0; turn < 4; ++turn)
            for (int32_t side = 0; side < 4; ++side)
                EXPECT_EQ(PipePiece::Open(shape, turn, side), std::string(kOpen[shape][turn]).find(kSides[side]) != std::string::npos)
                    << shape << " " << turn << " " << kSides[side];
    // A shape or turn past the end of the table counts as closed instead of reading beyond it.
    EXPECT_FALSE(PipePiece::Open(10, 0, 0));
    EXPECT_FALSE(PipePiece::Open(0, 4, 2));

    // Entry, exit, the water picture's row and turn (in quarter turns), for the twelve types.
    const struct {
        // Entry and exit are side numbers: type 0 goes in at the top (2) and out at the bottom
        // (3), and type 1 is the same way backwards. A pair therefore shares a picture row and
        // differs in its angle, here by two quarters.
        int32_t entry, exit, row;
        float quarters;
    } flows[12] = {{2, 3, 0, 0}, {3, 2, 0, 2},   {0, 1, 0, -1},  {1, 0, 0, 1},   {0, 2, 32, 0}, {2, 0, 16, 1},
                   {1, 2, 16, 2}, {2, 1, 32, 1}, {0, 3, 16, 0}, {3, 0, 32, -1}, {1, 3, 32, 2}, {3, 1, 16, -1}};
    for (int32_t type = 0; type < 12; ++type) {
        // Entry and exit together must lead back to the row's own index, so the lookup and the
        // table cannot drift apart unnoticed.
        EXPECT_EQ(PipePiece::FlowType(flows[type].entry, flows[type].exit), type);
        EXPECT_EQ(PipePiece::ExitSide(type), flows[type].exit);
        EXPECT_EQ(PipePiece::WaterRow(type), flows[type].row) << type;
        EXPECT_NEAR(PipePiece::WaterAngle(type), flows[type].quarters * 1.5707964f, 1e-5f) << type;
    }
    // Water cannot leave by the side it came in, so there is no type for it.
    EXPECT_EQ(PipePiece::FlowType(0, 0), -1);
    // Shape 2, for example, starts with flow 10, which leaves at the bottom, and shape 2 is open
    // to the right and at the bottom.
    const int32_t sourceFlows[6] = {0, 2, 10, 8, 7, 5};
    for (int32_t shape = 0; shape < 6; ++shape) {
        // The source's first exit is one of its open sides.
        EXPECT_EQ(PipePiece::SourceFlow(shape), sourceFlows[shape]);
        EXPECT_TRUE(PipePiece::Open(shape, 0, PipePiece::ExitSide(sourceFlows[shape])));
    }
}

// Every marked piece needs a movable one to match it, so both are counted over all twelve layouts.
TEST(PipeLayoutTable, EveryLayoutHasItsSourcePlayerGoalAndAsManyMarkedAsMovablePieces)
{
    const int32_t pairs[4] = {15, 20, 25, 35};
    for (int32_t stage = 0; stage < 4; ++stage)
        for (int32_t variant = 0; variant < 3; ++variant) {
            const int32_t columns = PipeLayouts::Columns(stage);
            const PipeCell source = PipeLayouts::Cell(stage, variant, 0, 0);
            EXPECT_EQ(source.code, 130);
            EXPECT_EQ(source.role, PipeLayouts::kSource);
            // The cell to the right of the source is where the player starts, so no piece may lie
            // there.
            EXPECT_EQ(PipeLayouts::Cell(stage, variant, 0, 1).code, 0);
            int32_t marked = 0, movable = 0, goals = 0, goalColumn = -1;
            for (int32_t row = 0; row < 10; ++row)
                for (int32_t column = 0; column < columns; ++column) {
                    const PipeCell cell = PipeLayouts::Cell(stage, variant, row, column);
                    const int32_t kind = PipeLayouts::PieceKind(cell.code);
                    // A code less 100 is the piece's kind: the tens tell marked (10 to 15) from
                    // movable (0 to 5), and the source's 130 gives 30 and enters neither count.
                    marked += kind >= 10 && kind <= 15 ? 1 : 0;
                    movable += kind >= 0 && kind <= 5 ? 1 : 0;
                    if (cell.role == PipeLayouts::kGoal) {
                        ++goals;
                        goalColumn = column;
                    }
                }
            EXPECT_EQ(marked, pairs[stage]) << stage << "/" << variant;
            EXPECT_EQ(movable, pairs[stage]) << stage << "/" << variant;
            EXPECT_EQ(goals, 1) << stage << "/" << variant;
            EXPECT_EQ(goalColumn, columns - 1) << stage << "/" << variant;
        }
    // Variant 2 repeats variant 0; the stray code of stage 3 reads as an empty cell.
    EXPECT_EQ(PipeLayouts::Cell(2, 2, 4, 11).code, PipeLayouts::Cell(2, 0, 4, 11).code);
    // Less 100 this would be kind 1004, far past the last one, so it must be rejected like the
    // codes just outside the range, 99 and 136.
    EXPECT_EQ(PipeLayouts::Cell(3, 0, 7, 11).code, 1104);
    EXPECT_EQ(PipeLayouts::PieceKind(1104), -1);
    EXPECT_EQ(PipeLayouts::PieceKind(99), -1);
    EXPECT_EQ(PipeLayouts::PieceKind(135), 35);
    EXPECT_EQ(PipeLayouts::PieceKind(136), -1);
}

TEST_F(PipeJobTest, TheStageSetUpDrawsTheVariantAndBuildsTheBoard)
{
    InstallPipeJob();
    std::unique_ptr<JobGame> made(MakeJob(2));
    SetJobMaker(2, nullptr); // the registry outlives the test
    ASSERT_NE(dynamic_cast<PipeJob*>(made.get()), nullptr);
    EXPECT_EQ(made->GetSoundGroup(), 72);
    made.reset();

    // A goal row of -1 means the row is left unchecked for that stage. The goal's column is still
    // checked, through the board's right edge.
    const struct {
        int32_t stage, columns, fillStep, pairs;
        float left;
        int32_t goalRow;
        uint8_t goalEdge;
    } stages[4] = {
        {0, 6, 120, 15, 112, 0, PipePiece::kEdgeTop},
        {1, 9, 105, 20, 88, 1, PipePiece::kEdgeRight},
        {2, 12, 55, 25, 64, -1, PipePiece::kEdgeRight},
        {3, 15, 35, 35, 40, 9, PipePiece::kEdgeBottom},
    };
    for (const auto& s : stages) {
        for (uint32_t seed : {0u, 3u, 1000u}) {
            // Repeats the generator's step to foretell the variant. The upper 16 bits times 3,
            // divided by 65536, give 0 to 2: seed 0 has 38 there, and 114 / 65536 is variant 0,
            // while seed 1000 has 41479, and 124437 / 65536 is variant 1.
            const uint32_t next = seed * 1566083941u + 2531011u;
            Build(s.stage, seed);
            EXPECT_EQ(job->variant, int32_t(((next >> 16) * 3u) >> 16));
            EXPECT_EQ(job->boardCols, s.columns);
            EXPECT_EQ(job->fillStep, s.fillStep);
            // Half a piece's filling time in frames. Stage 0 has 4 * 120 = 480, so a piece takes
            // 960.
            EXPECT_EQ(job->fillLimit, 4 * s.fillStep);
            // One marked and one movable piece for each pair, plus the source and the goal: 32 for
            // stage 0 and 72 for stage 3.
            EXPECT_EQ(int32_t(job->Pieces().size()), 2 * s.pairs + 2);
            EXPECT_EQ(job->BoardLeft(), s.left);
            // The board is centred on x 160.
            EXPECT_EQ(job->BoardLeft() + job->BoardRight(), 320.0f);
            const PipePiece* source = job->Source();
            ASSERT_NE(source, nullptr);
            EXPECT_EQ(source->x, s.left);
            EXPECT_EQ(source->y, 64.0f);
            EXPECT_EQ(source->filled, 1);
            // Flow 0 runs from top to bottom, so the first piece of any path from this source lies
            // below it, in row 1.
            EXPECT_EQ(source->flowType, 0);
            EXPECT_EQ(source->edgeSide, PipePiece::kEdgeTop);
            // Made first, so last in the list.
            EXPECT_EQ(job->Pieces().back(), source);
            EXPECT_EQ(job->Player()->x, s.left + 16.0f);
            EXPECT_EQ(job->Player()->y, 64.0f);
            EXPECT_EQ(job->Player()->direction, JobSprite::kDown);
            const PipePiece* goal = job->Goal();
            ASSERT_NE(goal, nullptr);
            EXPECT_EQ(goal->x + 16.0f, job->BoardRight());
            if (s.goalRow >= 0) {
                EXPECT_EQ(goal->y, PipeJob::CellY(s.goalRow));
            }
            EXPECT_EQ(goal->edgeSide, s.goalEdge);
            for (const PipePiece* piece : job->Pieces()) {
                if (piece->role == PipePiece::kOrdinary) {
                    EXPECT_EQ(piece->edgeSide, PipePiece::kEdgeNone);
                }
            }
        }
    }
    // Stage 3, variant 0: the stray code leaves row 7, column 11 empty.
    Build(3, 0);
    // The rest depends on this variant, so a change in the generator shows here and not as a
    // puzzling board.
    ASSERT_EQ(job->variant, 0);
    EXPECT_EQ(job->PieceAt(PipeJob::CellX(15, 11), PipeJob::CellY(7)), nullptr);
    // A neighbour that does hold a piece shows that the null above comes from an empty cell and
    // not from a wrong position.
    EXPECT_NE(job->PieceAt(PipeJob::CellX(15, 13), PipeJob::CellY(7)), nullptr);
}

TEST_F(PipeJobTest, TheWaterFillsAPieceInTheStagesTimeAndLeaksAtAnOpenEnd)
{
    // Twice the fill limit of each stage: 2 * 480, 2 * 420, 2 * 220 and 2 * 140.
    const int32_t frames[4] = {960, 840, 440, 280};
    for (int32_t stage = 0; stage < 4; ++stage) {
        Build(stage);
        StartPlaying();
        ClearBoard();
        // The source's exit leads nowhere now.
        int32_t played = job->elapsed;
        // Starts from the frames already played during the set-up, because the water has been
        // running since then.
        while (job->leaked == 0 && played < 2000) {
            Step();
            ++played;
        }
        EXPECT_EQ(job->elapsed, frames[stage]) << stage;
        EXPECT_EQ(job->leakPiece, job->Source());
        EXPECT_EQ(job->playSub, PipeJob::kEnding);
        // The sound log is kept from stage to stage, so each leak adds one to the count.
        EXPECT_EQ(Played(2619), stage + 1);
    }
}

TEST_F(PipeJobTest, ALeakEndsInGameOverNoSoonerThanTwoSecondsAndRetryStartsAtStageZero)
{
    Build(3);
    StartPlaying();
    ClearBoard();
    PipePiece* source = job->Source();
    // One frame short of full, so the next step leaks without playing the whole time.
    source->fillCount = job->fillLimit * 2 - 1;
    Step();
    ASSERT_EQ(job->leaked, 1);
    int32_t frames = 0;
    while (Played(2618) == 0 && frames < 500) {
        Step();
        ++frames;
    }
    // At 60 frames a second these are the two seconds the ending holds before its jingle, even
    // though no other sound delays it.
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(job->subPhase, JobGame::kPlay);
    EXPECT_EQ(job->noPause, 1);
    // The splash is drawn beyond the source's open end while the jingle lasts.
    job->Draw();
    Step();
    EXPECT_EQ(job->splashFrame, 2);
    // Game over waits for the jingle, so it has to be ended before the screen can change.
    EndAllSounds();
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kGameOver);
    EXPECT_EQ(job->playState, PipeJob::kBoardEnded);
    EXPECT_EQ(Played(2624), 1);
    // RETRY: the stage goes back to 0, with its narrow board.
    job->menuCursor = 0;
    Step({kTurn});
    EXPECT_EQ(job->subPhase, JobGame::kCard);
    EXPECT_EQ(job->stage, 0);
    // The board must be rebuilt and not just renumbered: stage 3 had 15 columns, stage 0 has 6.
    EXPECT_EQ(job->boardCols, 6);
    // NEXT STAGE after the third stage's result starts the fourth.
    job->level = 3;
    // The level is set by hand as a result would leave it. Confirming has to carry it over into
    // the stage, which still stands at 0.
    job->ChangeSubPhase(JobGame::kStageClear);
    Step({kTurn});
    EXPECT_EQ(job->stage, 3);
}

TEST_F(PipeJobTest, AJoinedPathFillsEveryPieceInEightFramesAndStopsTheClock)
{
    Build(0);
    StartPlaying();
    ClearBoard();
    LayStageZeroPath(3, false);
    // More than 480 frames, so the water is in the second half of the source but well short of
    // leaking at 960.
    for (int i = 0; i < 500; ++i)
        Step();
    ASSERT_EQ(job->pathComplete, 0);
    // The frame that finds the path complete is still counted, and the clock stands from then on.
    const int32_t stopped = job->elapsed + 1;
    // The last piece joins the path: the half-full source finishes within 8 frames.
    Put(3, 1, 1);
    Step();
    ASSERT_EQ(job->pathComplete, 1);
    EXPECT_EQ(job->goalReached, 1);
    // The limit falls from 480 to 4, so every piece now takes 2 * 4 = 8 frames.
    EXPECT_EQ(job->fillLimit, 4);
    EXPECT_EQ(job->elapsed, stopped);
    EXPECT_EQ(job->noPause, 0);
    Step();
    EXPECT_EQ(job->Source()->passed, 1);
    EXPECT_EQ(Played(2616), 1);
    // Then every piece of the path and the goal take 8 frames each.
    const float cells[7][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 0}};
    for (const auto& cell : cells) {
        PipePiece* piece = job->PieceAt(PipeJob::CellX(6, int32_t(cell[0])), PipeJob::CellY(int32_t(cell[1])));
        ASSERT_NE(piece, nullptr);
        // Filled means that water has entered, passed that it has run through. The next piece is
        // filled in the same frame in which the one before it is passed, so no frame is lost
        // between them and the counts of 7 and 1 hold for each.
        EXPECT_EQ(piece->filled, 1);
        for (int i = 0; i < 7; ++i)
            Step();
        EXPECT_EQ(piece->passed, 0) << cell[0] << "," << cell[1];
        Step();
        EXPECT_EQ(piece->passed, 1) << cell[0] << "," << cell[1];
    }
    EXPECT_EQ(job->leaked, 0);
    EXPECT_EQ(job->waterAtGoal, 1);
    EXPECT_EQ(job->elapsed, stopped);
    // The jingles, then the pay screen.
    for (int i = 0; i < 8 && job->subPhase == JobGame::kPlay; ++i) {
        Step();
        EndAllSounds();
    }
    EXPECT_EQ(job->subPhase, JobGame::kResult);
    EXPECT_EQ(Played(2617), 1);
    EXPECT_EQ(Played(2623), 1);
    EXPECT_EQ(Played(2627), 1);
}

TEST_F(PipeJobTest, APathCheckThroughARingOfTeesEndsWithoutTheGoal)
{
    Build(0);
    StartPlaying();
    ClearBoard();
    // Under the source, four tees whose sides join in a ring: the walk must not go round it for ever.
    Put(0, 1, 8, 0); // right, top, bottom
    // Shape 6 turned three times opens left, right and bottom, which closes the ring's upper right
    // corner and leaves an opening toward column 2 for the second half of the test.
    Put(1, 1, 6, 3); // left, right, bottom
    Put(1, 2, 7, 0); // left, right, top
    Put(0, 2, 8, 0); // right, top, bottom
    // The check is called directly, with no frame played, so only the walk itself is tested.
    EXPECT_FALSE(job->CheckPath());
    EXPECT_EQ(job->goalReached, 0);
    // A way out of the ring to the goal is still found.
    Put(2, 1, 1);
    Put(3, 1, 1);
    Put(4, 1, 1);
    Put(5, 1, 5);
    // The tees in row 2 still have open ends leading nowhere. They do not spoil the path: one way
    // to the goal is enough.
    EXPECT_TRUE(job->CheckPath());
}

// Six pieces make up the path, and the source and the goal are not paid for. The two cases differ
// only in which kind those six are.
TEST_F(PipeJobTest, ThePayCountsTheFilledPiecesAndThePerfectBonusNeedsEveryMarkedPieceFilled)
{
    const struct {
        int32_t stage;
        bool markedPath;
        int32_t markedCount, movableCount, perfect;
    } cases[] = {
        // A path of movable pieces leaves the marked ones dry: no perfect bonus.
        {0, false, 0, 6, 0},
        // A path of marked pieces, and every other marked piece turned movable: the perfect bonus.
        {0, true, 6, 0, 2000},
    };
    for (const auto& c : cases) {
        Build(c.stage);
        StartPlaying();
        ClearBoard();
        // This has to come before the path is laid, or the six marked pieces of the path would be
        // turned movable as well and the bonus would rest on nothing.
        if (c.markedPath)
            for (PipePiece* piece : job->Pieces())
                if (piece->Marked())
                    piece->pieceKind -= 10;
        LayStageZeroPath(0, c.markedPath);
        // The next step raises this to 8579 frames, the last one that still rounds down to 142
        // seconds, and joins the path, which stops the clock. One frame more would pay for 143.
        job->elapsed = 142 * 60 + 59 - 1;
        for (int i = 0; i < 200 && job->subPhase == JobGame::kPlay; ++i) {
            Step();
            EndAllSounds();
        }
        ASSERT_EQ(job->subPhase, JobGame::kResult);
        const JobResult& r = job->result;
        EXPECT_EQ(r.time, 142);
        // The rate is negative, so time spent costs money: 142 seconds at 5 each take off 710.
        EXPECT_EQ(r.timeRate, -5);
        EXPECT_EQ(r.clearPay, 1750);
        EXPECT_EQ(r.perfectPay, c.perfect);
        ASSERT_EQ(r.rowCount, 2);
        EXPECT_EQ(r.rows[0].count, c.markedCount);
        EXPECT_EQ(r.rows[0].unitPay, 60);
        EXPECT_EQ(r.rows[0].iconV, 16);
        EXPECT_EQ(r.rows[1].count, c.movableCount);
        EXPECT_EQ(r.rows[1].unitPay, 30);
    }
    const int32_t perSecond[4] = {-5, -7, -14, -12};
    for (int32_t stage = 0; stage < 4; ++stage)
        EXPECT_EQ(PipeJob::ScoreOf(stage).perSecond, perSecond[stage]);
}

TEST_F(PipeJobTest, LoweringSnapsToTheGridAndTiesGoTowardTheCentreColumnAndUpward)
{
    // Positions 16 pixels apart, counted from the origin. 175 is 7 from 168 and 9 from 184, so it
    // goes to 168. 160 and 144 both lie halfway to a neighbour of 152 and go to 152 itself, so
    // ties fall toward the origin from either side.
    const struct {
        int32_t value, origin, snapped;
    } snaps[] = {
        {160, 152, 152}, {144, 152, 152}, {170, 152, 168}, {175, 152, 168}, {177, 152, 184},
        {72, 64, 64},    {88, 64, 80},    {57, 64, 64},    {96, 64, 96},    {128, 160, 128},
    };
    for (const auto& s : snaps)
        EXPECT_EQ(PipeJob::Snap(s.value, s.origin), s.snapped) << s.value << " " << s.origin;

    Build(0);
    StartPlaying();
    ClearBoard();
    PipePiece* piece = Put(0, 9, 2);
    GiveHeld(piece);
    // One cell ahead of 130.5 is 146.5, nearest to column 2 at 144, and 100 is nearest to row 2 at
    // 96.
    Stand(130.5f, 100.0f, JobSprite::kRight);
    Step({kLift});
    EXPECT_EQ(Played(2612), 1);
    // The piece has its final place in the frame of the press, but the hands stay full until the
    // movement is over, which the steps below wait for.
    EXPECT_EQ(piece->x, 144.0f);
    EXPECT_EQ(piece->y, 96.0f);
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_EQ(piece->carried, 0);
    EXPECT_EQ(Worker().holding, 0);
    EXPECT_EQ(Worker().heldPiece, nullptr);
}

TEST_F(PipeJobTest, LiftingAndLoweringAreRefusedWithTheRefusalSound)
{
    Build(0);
    StartPlaying();
    ClearBoard();
    // Lowering onto an occupied cell or off the board keeps the piece in hand.
    PipePiece* held = Put(0, 9, 2);
    PipePiece* blocker = Put(2, 2, 1);
    GiveHeld(held);
    // The cells asked for are (144, 96), where the blocker lies, x 208, just past the right edge,
    // and y 48, above the top row.
    const struct {
        float x, y;
        int32_t facing;
    } refusals[] = {{128.0f, 96.0f, JobSprite::kRight}, {192.0f, 150.0f, JobSprite::kRight}, {150.0f, 64.0f, JobSprite::kUp}};
    int refused = 0;
    for (const auto& r : refusals) {
        Stand(r.x, r.y, r.facing);
        Step({kLift});
        ++refused;
        EXPECT_EQ(Played(2615), refused);
        EXPECT_EQ(Worker().holding, 1);
        EXPECT_EQ(Worker().heldPiece, held);
        EXPECT_EQ(held->carried, 1);
        // A refusal must not begin the lowering movement, or the player would be stuck in it with
        // the piece still in hand.
        EXPECT_EQ(Worker().action, PipePlayer::kStanding);
    }
    EXPECT_EQ(blocker->x, 144.0f);
    // Put the held piece down out of the way, then lift: a marked or a filled piece refuses, an empty
    // movable one is taken.
    held->carried = 0;
    // Moved off the board so that the lifts below can meet only the blocker.
    held->x = held->y = kAway;
    Worker().holding = 0;
    Worker().heldPiece = nullptr;
    // The same piece is used three times, first as a marked kind, then with water in it, then dry.
    // The one success comes last, as a carried piece could not be tried again.
    const struct {
        int32_t kind;
        uint8_t filled;
        bool taken;
    } lifts[] = {{12, 0, false}, {2, 1, false}, {2, 0, true}};
    for (const auto& l : lifts) {
        blocker->pieceKind = l.kind;
        blocker->filled = l.filled;
        Stand(128.0f, 96.0f, JobSprite::kRight);
        const int before = Played(2615);
        Step({kLift});
        EXPECT_EQ(Worker().heldPiece == blocker, l.taken) << l.kind;
        EXPECT_EQ(blocker->carried, l.taken ? 1 : 0);
        EXPECT_EQ(Played(2615) - before, l.taken ? 0 : 1);
        EXPECT_EQ(Played(2611), l.taken ? 1 : 0);
    }
    // Nothing ahead: the lift just ends.
    Worker().holding = 0;
    Worker().heldPiece = nullptr;
    blocker->carried = 0;
    Stand(160.0f, 200.0f, JobSprite::kDown);
    const int before = Played(2615);
    Step({kLift});
    EXPECT_EQ(Worker().holding, 0);
    // An empty cell is no refusal, so the count must not move.
    EXPECT_EQ(Played(2615), before);
}

// A turn takes effect in the frame of the press, and the 12 frames it lasts are counted from that
// one.
TEST_F(PipeJobTest, ATurnIsImmediateAndBlocksTheNextTurnFor12Frames)
{
    Build(0);
    StartPlaying();
    ClearBoard();
    PipePiece* piece = Put(0, 9, 2);
    GiveHeld(piece);
    Stand(150.0f, 150.0f, JobSprite::kDown);
    Step({kTurn});
    EXPECT_EQ(piece->rotation, 1);
    // Held over his head, raised by 3 while turning.
    EXPECT_EQ(piece->y, 150.0f - 16.0f + 3.0f);
    // Presses 2 to 12 fall within the first turn and are dropped, not saved up. Otherwise the
    // rotation would run on after the button was let go.
    for (int i = 1; i < 12; ++i) {
        Step({kTurn});
        EXPECT_EQ(piece->rotation, 1) << i;
    }
    Step({kTurn});
    EXPECT_EQ(piece->rotation, 2);
    EXPECT_EQ(Played(2613), 2);
    // Four turns bring it round.
    for (int i = 0; i < 3 * 12; ++i)
        Step({kTurn});
    // Turns fall on frames 1, 13, 25, 37 and 49, so the last three go through 3 and 0 back to 1.
    EXPECT_EQ(piece->rotation, 1);
}

// Covers the three ways a walk can be stopped or bent: head-on against a piece, past its corner,
// and at the board's edge.
TEST_F(PipeJobTest, WalkingIntoAPieceStopsFlushAndACornerMetByLessThanTenPixelsIsRounded)
{
    Build(0);
    StartPlaying();
    ClearBoard();
    PipePiece* piece = Put(3, 5, 1);
    const float px = piece->x, py = piece->y;
    Stand(px - 20.0f, py, JobSprite::kDown);
    for (int i = 0; i < 20; ++i)
        HoldStep({kRight});
    // Flush is 15 pixels and not 16, so figures 16 pixels wide may share one pixel column before
    // they count as touching.
    EXPECT_EQ(Worker().x, px - 15.0f);
    EXPECT_EQ(Worker().y, py);
    EXPECT_EQ(Worker().direction, JobSprite::kRight);

    // Eight pixels of overlap from above: he slides up around the corner and walks on past.
    Stand(px - 20.0f, py - 8.0f, JobSprite::kDown);
    bool facedUp = false;
    for (int i = 0; i < 40; ++i) {
        HoldStep({kRight});
        // He faces up only while rounding the corner and turns right again afterwards, so it has
        // to be noted as it happens.
        facedUp = facedUp || Worker().direction == JobSprite::kUp;
        EXPECT_FALSE(JobSprite::Overlaps(Worker(), *piece)) << i;
    }
    EXPECT_TRUE(facedUp);
    EXPECT_GT(Worker().x, px);
    // Passing 15 pixels above is enough, by the same shared pixel as in the head-on case.
    EXPECT_LE(Worker().y, py - 15.0f);
    // He stays on the board.
    Stand(px, py, JobSprite::kDown);
    piece->x = kAway;
    for (int i = 0; i < 200; ++i)
        HoldStep({kRight});
    // The board's right edge is 208, and he is 16 wide.
    EXPECT_EQ(Worker().x, 192.0f);
}

TEST_F(PipeJobTest, PauseWorksOnlyFromTheEndOfTheIntroUntilTheBoardEnds)
{
    Build(0);
    // The intro is still running, so this press must be ignored.
    Step({kPause});
    EXPECT_EQ(job->paused, 0);
    StartPlaying();
    Step({kPause});
    EXPECT_EQ(job->paused, 1);
    EXPECT_EQ(Played(2508), 1);
    const int32_t elapsed = job->elapsed;
    Step();
    // The clock must stand while paused, as its seconds are taken off the pay.
    EXPECT_EQ(job->elapsed, elapsed);
    Step({kPause});
    EXPECT_EQ(job->paused, 0);
    EXPECT_EQ(Played(2509), 1);
}

TEST_F(PipeJobTest, TheTitleDropsTheCardLasts61FramesAndThePlayOpensWithItsJingle)
{
    GameRandSeed = 1;
    // Built by hand, because Build goes past the title and the card, which are what is tested
    // here.
    job = std::make_unique<PipeJob>();
    ASSERT_TRUE(LoadJob(*job, 2, false));
    ASSERT_TRUE(job->Prepare());
    ASSERT_TRUE(job->SetLevel(0));
    Step();
    EXPECT_EQ(sound.CountOf(91), 1);
    EXPECT_EQ(job->titleDrop, 219);
    // The first press only brings the title down at once, from 219 to 0. A second is needed to
    // start, which also stops the title music.
    Step({kTurn});
    EXPECT_EQ(job->titleDrop, 0);
    EXPECT_EQ(Played(2620), 1);
    Step({kTurn});
    EXPECT_EQ(Played(2621), 1);
    EXPECT_EQ(sound.CountOf(91), 0);
    int frames = 0;
    // The limit of 200 lets a screen that never changes fail on the count below instead of looping
    // for ever.
    while (job->subPhase == JobGame::kTitle && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 97);
    ASSERT_EQ(job->subPhase, JobGame::kCard);
    frames = 0;
    while (job->subPhase == JobGame::kCard && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(Played(2622), 1);
    Step();
    EXPECT_EQ(Played(2626), 1);
    // The opening jingle holds the intro. Once it ends, the next frame starts the play and the
    // stage's music.
    EndAllSounds();
    Step();
    EXPECT_EQ(job->playSub, PipeJob::kPlaying);
    EXPECT_EQ(sound.CountOf(92), 1);
}

} // namespace pipe_test
