#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "JobFixture.h"
#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/TileJob.h"
#include "game2/jobmission/TilePuzzles.h"
#include "game2/system/util/GameRandom.h"

namespace tile_test {

constexpr int32_t kUp = 0, kDown = 1, kRight = 2, kLeft = 3, kTurn = 4, kSelect = 5, kRemove = 7;

using Shape = std::array<std::array<int32_t, 4>, 4>;

Shape ShapeOf(int32_t puzzle, int32_t tile)
{
    Shape s{};
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            s[size_t(i)][size_t(j)] = TilePuzzles::Cell(puzzle, tile, i, j);
    return s;
}

// A quarter turn clockwise on screen, written out independently of the job.
Shape TurnedClockwise(const Shape& s)
{
    Shape t{};
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            t[size_t(j)][size_t(3 - i)] = s[size_t(i)][size_t(j)];
    return t;
}

// Where a solver puts a tile: its quarter turns from the table and the shape's corner on the floor.
struct Placement {
    int32_t turns = 0, row = 0, column = 0;
};

// A small exact-cover search: fills the first open floor square with some free tile in some turn.
bool Solve(int32_t puzzle, std::array<std::array<int32_t, 5>, 5>& floor, std::array<bool, 6>& used,
           std::array<Placement, 6>& out)
{
    int32_t openRow = -1, openColumn = -1;
    for (int32_t r = 0; r < 5 && openRow < 0; ++r)
        for (int32_t c = 0; c < 5; ++c)
            if (floor[size_t(r)][size_t(c)] < 0) {
                openRow = r;
                openColumn = c;
                break;
            }
    if (openRow < 0)
        return true;
    for (int32_t k = 0; k < 6; ++k) {
        if (used[size_t(k)])
            continue;
        Shape s = ShapeOf(puzzle, k);
        for (int32_t turns = 0; turns < 4; ++turns, s = TurnedClockwise(s))
            for (int32_t row = -3; row <= 4; ++row)
                for (int32_t column = -3; column <= 4; ++column) {
                    bool fits = true, coversOpen = false;
                    for (int32_t i = 0; i < 4 && fits; ++i)
                        for (int32_t j = 0; j < 4 && fits; ++j) {
                            if (s[size_t(i)][size_t(j)] == 0)
                                continue;
                            const int32_t r = row + i, c = column + j;
                            fits = r >= 0 && r < 5 && c >= 0 && c < 5 && floor[size_t(r)][size_t(c)] < 0;
                            coversOpen = coversOpen || (r == openRow && c == openColumn);
                        }
                    if (!fits || !coversOpen)
                        continue;
                    auto mark = [&](int32_t value) {
                        for (int32_t i = 0; i < 4; ++i)
                            for (int32_t j = 0; j < 4; ++j)
                                if (s[size_t(i)][size_t(j)] != 0)
                                    floor[size_t(row + i)][size_t(column + j)] = value;
                    };
                    mark(k);
                    used[size_t(k)] = true;
                    out[size_t(k)] = {turns, row, column};
                    if (Solve(puzzle, floor, used, out))
                        return true;
                    mark(-1);
                    used[size_t(k)] = false;
                }
    }
    return false;
}

std::array<Placement, 6> Solution(int32_t puzzle)
{
    std::array<std::array<int32_t, 5>, 5> floor;
    for (auto& line : floor)
        line.fill(-1);
    std::array<bool, 6> used{};
    std::array<Placement, 6> out{};
    EXPECT_TRUE(Solve(puzzle, floor, used, out)) << "puzzle " << puzzle;
    return out;
}

class TileJobTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        RslWriter textures;
        for (const char* name : {"SM06_BLOCK.BIN", "SM06_BG.BIN", "SM06_INFO.BIN", "SM06_BG01.BIN", "2x_SM_FONT.BIN"})
            textures.Item(name, Gct0Writer().Build());
        AddList("SubMission/SM06/SM06.rsl", RslWriter().Table("TEXTURE", textures).Build(true));
    }
    void TearDown() override
    {
        job.reset();
        JobFixture::TearDown();
    }
    // The job loaded, prepared and on the floor, with the generator seeded first.
    void Build(uint32_t seed = 5)
    {
        GameRandSeed = seed;
        job = std::make_unique<TileJob>();
        ASSERT_TRUE(LoadJob(*job, 6, false));
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->SetLevel(0));
        job->ChangeSubPhase(JobGame::kPlay);
    }
    void Step(std::initializer_list<int32_t> pressed = {}) { Frame(*job, pressed); }
    // Takes tile k from the tray, turns it and moves it until its corner is at (row, column); not yet laid.
    void Carry(int32_t k, int32_t turns, int32_t row, int32_t column)
    {
        while (job->cursor != k)
            Step({kRight});
        Step({kSelect});
        ASSERT_EQ(job->holding, 1);
        for (int32_t n = 0; n < turns; ++n)
            Step({kTurn});
        TileJobTile& tile = job->tiles[k];
        for (int guard = 0; guard < 20 && (tile.row != row || tile.column != column); ++guard)
            Step({tile.row < row ? kDown : tile.row > row ? kUp : tile.column < column ? kRight : kLeft});
        ASSERT_EQ(tile.row, row);
        ASSERT_EQ(tile.column, column);
    }
    void Lay(int32_t k, const Placement& p)
    {
        Carry(k, p.turns, p.row, p.column);
        Step({kSelect});
    }
    // Frames until the job leaves play, every sound ending as soon as it starts; false past limit.
    bool RunOut(int limit)
    {
        for (int i = 0; i < limit && job->subPhase == JobGame::kPlay; ++i) {
            EndAllSounds();
            Step();
        }
        return job->subPhase != JobGame::kPlay;
    }

    std::unique_ptr<TileJob> job;
};

TEST(TilePuzzleTable, EveryPuzzleHasSixTilesOf25BlocksThatCoverTheFloorExactly)
{
    for (int32_t puzzle = 0; puzzle < TilePuzzles::kPuzzles; ++puzzle) {
        int32_t blocks = 0;
        for (int32_t k = 0; k < 6; ++k)
            for (int32_t i = 0; i < 4; ++i)
                for (int32_t j = 0; j < 4; ++j)
                    blocks += TilePuzzles::Cell(puzzle, k, i, j);
        EXPECT_EQ(blocks, 25) << "puzzle " << puzzle;
        Solution(puzzle);
    }
    // Puzzle 0, tile 0 row by row, and nothing outside the tables.
    const Shape first = ShapeOf(0, 0);
    const Shape expected = {{{0, 0, 0, 0}, {0, 1, 1, 1}, {0, 0, 1, 0}, {0, 0, 1, 0}}};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(TilePuzzles::Cell(10, 0, 1, 1), 0);
    EXPECT_EQ(TilePuzzles::Cell(0, 6, 1, 1), 0);
    EXPECT_EQ(TilePuzzles::Cell(0, 0, 1, 4), 0);
}

TEST_F(TileJobTest, TheFactoryMakesTheJobAndTheFirstSetUpDrawsThePuzzleWhichARetryKeeps)
{
    InstallTileJob();
    std::unique_ptr<JobGame> made(MakeJob(6));
    SetJobMaker(6, nullptr); // the registry outlives the test
    ASSERT_NE(dynamic_cast<TileJob*>(made.get()), nullptr);
    EXPECT_EQ(made->GetSoundGroup(), 75);
    made.reset();

    for (uint32_t seed : {0u, 5u, 77u, 123456u}) {
        uint32_t s = seed * 1566083941u + 2531011u;
        const int32_t expected = int32_t(((s >> 16) * 10u) >> 16);
        Build(seed);
        EXPECT_EQ(job->puzzle, expected) << seed;
        EXPECT_EQ(job->levelCount, 1);
        EXPECT_EQ(job->timeLeft, 1800000);
        EXPECT_EQ(job->tiles[3].shape[0][0], TilePuzzles::Cell(expected, 3, 0, 0));
        // A retry keeps the puzzle and lays every tile back in the tray.
        job->tiles[2].laid = 1;
        GameRandSeed = seed + 1;
        job->ReleaseLevel();
        job->Prepare();
        job->SetLevel(0);
        EXPECT_EQ(job->puzzle, expected);
        EXPECT_EQ(job->tiles[2].laid, 0);
    }
}

TEST_F(TileJobTest, ATurnMapsEachCellFromThreeMinusColumnAndRow)
{
    Build();
    TileJobTile& tile = job->tiles[0];
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            tile.shape[i][j] = i * 4 + j + 1;
    tile.Turn();
    // (i, j) <- (3 - j, i): the left column, read upward, becomes the top row.
    const int32_t expected[4][4] = {{13, 9, 5, 1}, {14, 10, 6, 2}, {15, 11, 7, 3}, {16, 12, 8, 4}};
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            EXPECT_EQ(tile.shape[i][j], expected[i][j]) << i << "," << j;
}

TEST_F(TileJobTest, AMoveIsClampedAtTheFloorsEdgeWithoutSoundAndATurnedLongTileIsPushedBack)
{
    Build(5);
    // A four-block line standing in column 3 of its grid.
    TileJobTile& tile = job->tiles[0];
    Shape line{};
    for (int32_t i = 0; i < 4; ++i)
        line[size_t(i)][2] = 1;
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            tile.shape[i][j] = line[size_t(i)][size_t(j)];
    Step({kSelect});
    ASSERT_EQ(tile.controlled, 1);
    EXPECT_EQ(tile.row, 0);
    EXPECT_EQ(tile.column, 0);
    const int before = Played(2681);
    Step({kUp});
    EXPECT_EQ(tile.row, 0);
    EXPECT_EQ(Played(2681), before);
    Step({kRight});
    Step({kRight});
    EXPECT_EQ(tile.column, 2);
    EXPECT_EQ(Played(2681), before + 2);
    // Block column 2 + 2 = 4 is the last square: a further move right is stopped, silently.
    Step({kRight});
    EXPECT_EQ(tile.column, 2);
    EXPECT_EQ(Played(2681), before + 2);
    // Turned, the line lies along row 2 of its grid, columns 0..3 from column 2: pushed back to column 1.
    Step({kTurn});
    EXPECT_EQ(Played(2680), 1);
    EXPECT_EQ(tile.shape[2][0], 1);
    EXPECT_EQ(tile.shape[2][3], 1);
    EXPECT_EQ(tile.column, 1);
    EXPECT_EQ(tile.row, 0);
    // Every block stays on the floor, and the moving blocks sit on their squares.
    EXPECT_EQ(tile.cells[2 * 4 + 0].movingBlock.x, 88.0f + 16.0f);
    EXPECT_EQ(tile.cells[2 * 4 + 0].movingBlock.y, 56.0f + 32.0f);
    // Held down, the move repeats every 10 frames only.
    Step({kDown});
    EXPECT_EQ(tile.row, 1);
    for (int i = 1; i < 10; ++i) {
        InputButton(kDown).hold = 1;
        InputButton(kDown).frames = uint32_t(i);
        job->Update();
        GcPad::ClearButtons();
    }
    EXPECT_EQ(tile.row, 1);
    InputButton(kDown).hold = 1;
    InputButton(kDown).frames = 10;
    job->Update();
    GcPad::ClearButtons();
    EXPECT_EQ(tile.row, 2);
}

TEST_F(TileJobTest, LayingOnALaidTileReturnsItToTheTrayAndALaidTileIsTakenUpWhereItLies)
{
    Build(5);
    const std::array<Placement, 6> solution = Solution(job->puzzle);
    Lay(0, solution[0]);
    TileJobTile& first = job->tiles[0];
    ASSERT_EQ(first.laid, 1);
    EXPECT_EQ(Played(2682), 1);
    EXPECT_EQ(job->holding, 0);

    // Tile 1 laid right over tile 0's place overlaps it: back to the tray with 2684; tile 0 stays.
    const Placement& p0 = solution[0];
    Shape s1 = ShapeOf(job->puzzle, 1);
    int32_t found = -1;
    for (int32_t turns = 0; turns < 4 && found < 0; ++turns, s1 = TurnedClockwise(s1))
        for (int32_t row = -3; row <= 4 && found < 0; ++row)
            for (int32_t column = -3; column <= 4 && found < 0; ++column) {
                bool onFloor = true, overlaps = false;
                for (int32_t i = 0; i < 4; ++i)
                    for (int32_t j = 0; j < 4; ++j)
                        if (s1[size_t(i)][size_t(j)] != 0) {
                            onFloor = onFloor && row + i >= 0 && row + i < 5 && column + j >= 0 && column + j < 5;
                            overlaps = overlaps || (onFloor && first.Covers(column + j, row + i));
                        }
                if (onFloor && overlaps) {
                    found = turns;
                    Lay(1, {turns, row, column});
                }
            }
    ASSERT_GE(found, 0);
    EXPECT_EQ(job->tiles[1].laid, 0);
    EXPECT_EQ(job->tiles[1].controlled, 0);
    EXPECT_EQ(Played(2684), 1);
    EXPECT_EQ(first.laid, 1);

    // Select on tile 0 in the tray takes it up from the floor at the same corner; cancel sends it home.
    while (job->cursor != 0)
        Step({kLeft});
    Step({kSelect});
    EXPECT_EQ(first.controlled, 1);
    EXPECT_EQ(first.laid, 0);
    EXPECT_EQ(first.row, p0.row);
    EXPECT_EQ(first.column, p0.column);
    Step({kRemove});
    EXPECT_EQ(first.controlled, 0);
    EXPECT_EQ(first.laid, 0);
    EXPECT_EQ(job->holding, 0);
    EXPECT_EQ(Played(2684), 2);
    // Remove on a laid tile under the cursor takes it off the floor.
    Lay(0, p0);
    ASSERT_EQ(first.laid, 1);
    Step({kRemove});
    EXPECT_EQ(first.laid, 0);
    EXPECT_EQ(Played(2684), 3);
}

TEST_F(TileJobTest, TheCursorWrapsAroundTheTrayAndItsSpritesFollow)
{
    Build();
    Step({kLeft});
    EXPECT_EQ(job->cursor, 5);
    EXPECT_EQ(job->cursorSprites[0].x, 37.0f * 5 + 18.0f);
    Step({kRight});
    EXPECT_EQ(job->cursor, 0);
    EXPECT_EQ(Played(2676), 2);
}

TEST_F(TileJobTest, ACoveredFloorLightsTheSpiralThenPlaysTheJinglesAndPays20ASecondAnd5000)
{
    Build(9);
    const std::array<Placement, 6> solution = Solution(job->puzzle);
    for (int32_t k = 0; k < 6; ++k) {
        ASSERT_EQ(job->completed, 0);
        Lay(k, solution[size_t(k)]);
    }
    ASSERT_EQ(job->completed, 1);
    // 142 s left at the moment of completion; the clock stops there.
    job->timeLeft = 142 * 6000;
    int32_t frames = 1;
    while (Played(2685) == 0 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(job->timeLeft, 142 * 6000);
    // Every fourth frame a square lights, inward clockwise from the top-left corner.
    const int8_t expectedOrder[25][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4},
                                         {3, 4}, {2, 4}, {1, 4}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1},
                                         {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {2, 2}};
    auto lit = [&](int32_t c, int32_t r) {
        for (const TileJobTile& tile : job->tiles)
            for (const TileJobTile::Cell& cell : tile.cells)
                if (cell.active != 0 && cell.floorColumn == c && cell.floorRow == r)
                    return cell.laidBlock.u == 0.0f && cell.laidBlock.v == 0.0f;
        return false;
    };
    for (const auto& square : expectedOrder) {
        for (int i = 0; i < 3; ++i)
            Step();
        EXPECT_FALSE(lit(square[0], square[1])) << int(square[0]) << "," << int(square[1]);
        Step();
        EXPECT_TRUE(lit(square[0], square[1])) << int(square[0]) << "," << int(square[1]);
    }
    // Four quiet ticks, then 2683; the success jingle follows it, then the pay screen.
    for (int i = 0; i < 4 * 5 - 1; ++i)
        Step();
    EXPECT_EQ(Played(2683), 0);
    Step();
    EXPECT_EQ(Played(2683), 1);
    ASSERT_TRUE(RunOut(40));
    EXPECT_EQ(Played(2673), 1);
    EXPECT_EQ(job->subPhase, JobGame::kResult);
    EXPECT_EQ(job->result.time, 142);
    EXPECT_EQ(job->result.timeRate, 20);
    EXPECT_EQ(job->result.clearPay, 5000);
    EXPECT_EQ(job->result.perfectPay, 0);
    EXPECT_EQ(job->result.stage, job->puzzle);
    EXPECT_EQ(job->result.LineCount(), 2);
    EXPECT_EQ(int64_t(job->result.time) * job->result.timeRate + job->result.clearPay, 7840);
}

TEST_F(TileJobTest, CoveringTheLastSquareAsTheTimeRunsOutIsATimeOut)
{
    Build(3);
    const std::array<Placement, 6> solution = Solution(job->puzzle);
    for (int32_t k = 0; k < 5; ++k)
        Lay(k, solution[size_t(k)]);
    Carry(5, solution[5].turns, solution[5].row, solution[5].column);
    // The lay comes on the frame that takes the last 100 units.
    job->timeLeft = 100;
    Step({kSelect});
    EXPECT_EQ(job->tiles[5].laid, 1);
    EXPECT_TRUE(job->FloorCovered());
    EXPECT_EQ(job->timeLeft, 0);
    EXPECT_EQ(job->completed, 0);
    EXPECT_EQ(Played(2675), 1);
    ASSERT_TRUE(RunOut(10));
    EXPECT_EQ(Played(2674), 1);
    EXPECT_EQ(job->subPhase, JobGame::kTimeOver);
    // RETRY from TIME OVER skips the card and keeps the puzzle, with every tile back in the tray.
    const int32_t puzzle = job->puzzle;
    job->menuCursor = 0;
    Step({kTurn});
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kPlay);
    EXPECT_EQ(job->puzzle, puzzle);
    EXPECT_EQ(job->timeLeft, 1800000);
    EXPECT_EQ(job->tiles[5].laid, 0);
}

TEST_F(TileJobTest, TheClockSwitchesToTheHurryMusicAtTenSecondsAndTicksOncePerSecondToZero)
{
    Build();
    Step();
    EXPECT_EQ(Played(2672), 1);
    EXPECT_EQ(Played(2504), 0);
    job->timeLeft = 60100;
    Step();
    EXPECT_EQ(sound.CountOf(112), 0);
    Step();
    EXPECT_EQ(job->hurry, 1);
    EXPECT_EQ(sound.CountOf(112), 1);
    EXPECT_EQ(Played(2506), 1);
    // 9 s shown onward: one tick each time the shown second changes, down to 0.
    job->timeLeft = 9 * 6000 + 100;
    Step();
    EXPECT_EQ(job->shownSeconds, 9);
    const int before = Played(2504);
    for (int i = 0; i < 9 * 60; ++i)
        Step();
    EXPECT_EQ(job->shownSeconds, 0);
    EXPECT_EQ(Played(2504) - before, 9);
}

TEST_F(TileJobTest, TheMovedTileReadsAsOneOutlinedShapeByItsNeighbours)
{
    Build();
    TileJobTile& tile = job->tiles[0];
    const struct {
        const char* rows[4];
        int32_t i, j, column;
    } cases[] = {
        {{"#...", "#...", "....", "...."}, 0, 0, 16},   // only down
        {{"#...", "#...", "....", "...."}, 1, 0, 0},    // only up
        {{"##..", "....", "....", "...."}, 0, 0, 32},   // only right
        {{"##..", "....", "....", "...."}, 0, 1, 48},   // only left
        {{"#...", "#...", "#...", "...."}, 1, 0, 448},  // up and down
        {{"###.", "....", "....", "...."}, 0, 1, 464},  // left and right
        {{"#...", "##..", "....", "...."}, 1, 0, 64},   // up and right, no corner
        {{"##..", "##..", "....", "...."}, 1, 0, 128},  // up and right with the corner
        {{"##..", "##..", "....", "...."}, 0, 1, 160},  // down and left with the corner
        {{"#...", "##..", "#...", "...."}, 1, 0, 192},  // up, down and right
        {{"##..", "##..", "#...", "...."}, 1, 0, 384},  // with the upper right corner only
        {{".#..", "##..", ".#..", "...."}, 1, 1, 224},  // up, down and left
        {{"###.", ".#..", "....", "...."}, 0, 1, 208},  // down, left and right
        {{"###.", "###.", "....", "...."}, 0, 1, 272},  // both lower corners
        {{".#..", "###.", "....", "...."}, 1, 1, 240},  // up, left and right
        {{".#..", "###.", ".#..", "...."}, 1, 1, 0},    // all four
        {{"#...", "....", "....", "...."}, 0, 0, 0},    // none
    };
    for (const auto& c : cases) {
        for (int32_t i = 0; i < 4; ++i)
            for (int32_t j = 0; j < 4; ++j)
                tile.shape[i][j] = c.rows[i][j] == '#' ? 1 : 0;
        EXPECT_EQ(tile.OutlineColumn(c.i, c.j), c.column) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
}

TEST_F(TileJobTest, TheTitleDropsInThenConfirmWaitsForItsSoundAndGoesStraightToTheFloor)
{
    GameRandSeed = 1;
    job = std::make_unique<TileJob>();
    ASSERT_TRUE(LoadJob(*job, 6, false));
    ASSERT_TRUE(job->Prepare());
    ASSERT_TRUE(job->SetLevel(0));
    ASSERT_EQ(job->subPhase, JobGame::kTitle);
    Step();
    EXPECT_EQ(sound.CountOf(108), 1);
    EXPECT_EQ(job->titleOffset, 223);
    // Confirm during the drop ends it with the drop sound, once.
    Step({kTurn});
    EXPECT_EQ(job->titleOffset, 0);
    EXPECT_EQ(Played(2670), 1);
    Step();
    EXPECT_EQ(Played(2670), 1);
    Step({kTurn});
    EXPECT_EQ(Played(2671), 1);
    EXPECT_EQ(sound.CountOf(108), 0);
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kTitle);
    EndAllSounds();
    Step();
    EXPECT_EQ(job->subPhase, JobGame::kPlay);
}

} // namespace tile_test
