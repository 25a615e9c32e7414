/*
 * Runs one stage of the pipe board frame by frame. SetLevel builds the worker and the pieces from
 * a randomly drawn layout; Update then hands each frame of play to UpdateGame, which goes from
 * intro through playing to an ending. StepWater fills one piece after another and passes the water
 * on through FlowInto, while CheckPath searches separately for a joined route, so the path can be
 * won before the water arrives. The two meet in goalReached, leaked and fillLimit, and RunEnding
 * closes the stage with a game over or a result.
 */
#include "game2/jobmission/PipeJob.h"

#include <algorithm>
#include <new>

#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/PipeLayouts.h"
#include "game2/jobmission/PipePiece.h"
#include "game2/jobmission/PipePlayer.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr int32_t kPipeConfirm = 4, kPipePause = 8;
constexpr int32_t kPipeFillSteps[PipeJob::kStages] = {120, 105, 55, 35};
constexpr PipeJob::StageScore kPipeScores[PipeJob::kStages] = {
    {60, 30, 1750, 2000, -5},
    {100, 50, 3500, 4000, -7},
    {200, 100, 8750, 10000, -14},
    {300, 150, 17500, 20000, -12},
};

int32_t PipeStageIndex(int32_t stage)
{
    // Held to 0 to 3 so that both tables can be indexed with any value: -1 reads stage 0, 9 reads
    // stage 3.
    return stage < 0 ? 0 : stage >= PipeJob::kStages ? PipeJob::kStages - 1 : stage;
}

// The board edge a source or goal fitting is drawn at, by the cell's place and code.
uint8_t PipeEdge(int16_t code, int32_t row, int32_t column, int32_t rows, int32_t columns)
{
    // Rows are looked at before columns, and the code matters only in the four corners, where two
    // edges meet. At row 0, column 0 a code of 134 gives the top edge and 132 the left one; a cell
    // inside the board gets none.
    const bool first = column == 0, last = column == columns - 1;
    if (row == 0) {
        if (first)
            return code == 130 || code == 134 ? PipePiece::kEdgeTop : PipePiece::kEdgeLeft;
        if (last)
            return code == 130 || code == 135 ? PipePiece::kEdgeTop : PipePiece::kEdgeRight;
        return PipePiece::kEdgeTop;
    }
    if (row == rows - 1) {
        if (first)
            return code == 130 || code == 132 ? PipePiece::kEdgeBottom : PipePiece::kEdgeLeft;
        if (last)
            return code == 130 || code == 133 ? PipePiece::kEdgeBottom : PipePiece::kEdgeRight;
        return PipePiece::kEdgeBottom;
    }
    return first ? PipePiece::kEdgeLeft : last ? PipePiece::kEdgeRight : PipePiece::kEdgeNone;
}

void PipeNeighbour(const PipePiece& piece, int32_t side, float& x, float& y)
{
    x = piece.x + (side == PipePiece::kLeft ? -16.0f : side == PipePiece::kRight ? 16.0f : 0.0f);
    y = piece.y + (side == PipePiece::kTop ? -16.0f : side == PipePiece::kBottom ? 16.0f : 0.0f);
}

} // namespace

const PipeJob::StageScore& PipeJob::ScoreOf(int32_t value)
{
    return kPipeScores[PipeStageIndex(value)];
}

int32_t PipeJob::FillStep(int32_t value)
{
    return kPipeFillSteps[PipeStageIndex(value)];
}

int32_t PipeJob::Snap(int32_t value, int32_t origin)
{
    // The remainder keeps the sign of origin - value, hence the two branches. With origin 160, 70
    // gives 90 % 16 = 10, over half a cell, so it goes back to 64; 170 gives -10 and goes on to
    // 176; 155 gives 5 and lands on 160.
    const int32_t r = (origin - value) % 16;
    if (r > 8)
        return value + r - 16;
    if (r < -8)
        return value + r + 16;
    return value + r;
}

JobGame* PipeJob::Make()
{
    return new (std::nothrow) PipeJob();
}

void InstallPipeJob()
{
    SetJobMaker(PipeJob::kJobType, &PipeJob::Make);
}

PipeJob::PipeJob()
{
    levelCount = kStages;
}

PipeJob::~PipeJob()
{
    ReleaseLevel();
}

bool PipeJob::Prepare()
{
    Background();
    Water();
    PieceSheet();
    pathComplete = 0;
    elapsed = 0;
    // SetLevel does not touch these flags. A stage begun with goalReached still set would pass
    // CheckPath in its first playing frame.
    goalReached = waterAtGoal = leaked = 0;
    endTimer = splashFrame = 0;
    leakPiece = nullptr;
    blinkStep = 2;
    noPause = 1;
    levelCount = kStages;
    return true;
}

void PipeJob::DeleteFigures()
{
    for (PipePiece* piece : pieces) {
        piece->Finalize();
        delete piece;
    }
    pieces.clear();
    if (player != nullptr) {
        player->Finalize();
        delete player;
        player = nullptr;
    }
    leakPiece = nullptr;
}

bool PipeJob::ReleaseLevel()
{
    // The final jingle still plays when the job is torn down during the joined path's ending.
    for (uint32_t* handle : {&titleMusic, &stageMusic, &endJingle, &runningWater, &readyJingle, &finalJingle})
        PestSound::Stop(*handle);
    // The pieces and the worker were given sheet pointers, so they go before the sheets do.
    DeleteFigures();
    sheets.Release();
    return true;
}

bool PipeJob::SetLevel(int32_t value)
{
    JobGame::SetLevel(value);
    DeleteFigures();
    stage = PipeStageIndex(value);
    variant = GameRandom::Below(PipeLayouts::kVariants);
    fillStep = FillStep(stage);
    // Stage 0 has 4 x 120 = 480, and StepWater waits for twice that, 960 frames a piece; stage 3
    // needs 280.
    fillLimit = 4 * fillStep;
    boardCols = PipeLayouts::Columns(stage);
    boardRows = kRows;
    // Used when no cell of the layout holds code 0.
    float startX = CellX(boardCols, 1), startY = CellY(0);
    GameTexture* pieceSheet = PieceSheet();
    for (int32_t row = 0; row < boardRows; ++row)
        for (int32_t column = 0; column < boardCols; ++column) {
            const PipeCell cell = PipeLayouts::Cell(stage, variant, row, column);
            const float x = CellX(boardCols, column), y = CellY(row);
            // Code 0 marks where the worker starts and leaves the cell without a piece.
            if (cell.code == 0) {
                startX = x;
                startY = y;
                continue;
            }
            const int32_t kind = PipeLayouts::PieceKind(cell.code);
            if (kind < 0)
                continue;
            const uint8_t edge = cell.role != PipePiece::kOrdinary ? PipeEdge(cell.code, row, column, boardRows, boardCols)
                                                                   : uint8_t(PipePiece::kEdgeNone);
            // Each new figure goes in front of the list, so the walks meet the last made first.
            pieces.insert(pieces.begin(), new PipePiece(x, y, kind, cell.role, edge, pieceSheet));
        }
    player = new PipePlayer(*this, startX, startY, {WalkSheet(), LiftSheet(), CarrySheet()});
    playState = kBoardRunning;
    playSub = kIntro;
    for (uint32_t* handle : {&titleMusic, &stageMusic, &endJingle, &runningWater, &readyJingle, &finalJingle})
        PestSound::Stop(*handle);
    readyPlayed = endJinglePlayed = runningPlayed = 0;
    joinedStep = 0;
    titleDrop = 220;
    titleWait = 0;
    titleMusicStarted = startPressed = 0;
    bounceDirection = bouncePosition = 0;
    bounceDelay = 40;
    toggle = toggleCounter = raise = walkFrame = walkCounter = 0;
    return true;
}

PipePiece* PipeJob::PieceAt(float x, float y, const PipePiece* except) const
{
    // Cell corners are whole numbers, so they compare exactly; a piece standing between cells is
    // not found.
    for (PipePiece* piece : pieces)
        if (piece != except && piece->carried == 0 && piece->x == x && piece->y == y)
            return piece;
    return nullptr;
}

PipePiece* PipeJob::Source() const
{
    for (PipePiece* piece : pieces)
        if (piece->role == PipePiece::kSource)
            return piece;
    return nullptr;
}

PipePiece* PipeJob::Goal() const
{
    for (PipePiece* piece : pieces)
        if (piece->role == PipePiece::kGoal)
            return piece;
    return nullptr;
}

bool PipeJob::FlowInto(PipePiece& from)
{
    const int32_t exit = PipePiece::ExitSide(from.flowType);
    if (exit < 0)
        return false;
    float x = 0.0f, y = 0.0f;
    PipeNeighbour(from, exit, x, y);
    PipePiece* next = nullptr;
    // The source is passed over so that water cannot run back into it, and a carried piece does
    // not count as standing on the board.
    for (PipePiece* piece : pieces)
        if (piece != &from && piece->role != PipePiece::kSource && piece->carried == 0 && piece->x == x && piece->y == y) {
            next = piece;
            break;
        }
    const int32_t entry = PipePiece::Facing(exit);
    if (next == nullptr || !next->OpenAt(entry))
        return false;
    // The first open side other than the entry becomes the only exit, so a tee does not split the
    // water. A piece with no second opening refuses the water, which StepWater takes for a leak
    // unless the path is joined.
    for (int32_t side = PipePiece::kLeft; side <= PipePiece::kBottom; ++side)
        if (side != entry && next->OpenAt(side)) {
            next->flowType = PipePiece::FlowType(entry, side);
            next->filled = 1;
            return true;
        }
    return false;
}

void PipeJob::StepWater()
{
    PipePiece* piece = nullptr;
    // The piece at work is filled but not yet passed. FlowInto marks the next piece filled before
    // this one is marked passed, so the water moves on by one piece.
    for (PipePiece* candidate : pieces)
        if (candidate->filled != 0 && candidate->passed == 0) {
            piece = candidate;
            break;
        }
    if (piece == nullptr)
        return;
    ++piece->fillCount;
    if (piece->fillCount < fillLimit * 2)
        return;
    // Once the path is joined, having nowhere to flow is no leak: the goal itself can be marked
    // passed this way, and RunEnding waits for that mark.
    if (FlowInto(*piece) || goalReached != 0) {
        piece->passed = 1;
        return;
    }
    leaked = 1;
    leakPiece = piece;
    PestSound::Play(kSoundLeak);
    PestSound::Stop(stageMusic);
    playSub = kEnding;
    endTimer = 0;
}

bool PipeJob::TracePath(PipePiece& piece, int32_t entry, std::vector<const PipePiece*>& visited)
{
    // Marks keep a ring of tees from being walked for ever.
    visited.push_back(&piece);
    // Every open side but the entry is tried, unlike the water, which takes one. The walk goes on
    // after the goal is found, which does no harm because goalReached is never taken back here.
    for (int32_t side = PipePiece::kLeft; side <= PipePiece::kBottom; ++side) {
        if (side == entry || !piece.OpenAt(side))
            continue;
        float x = 0.0f, y = 0.0f;
        PipeNeighbour(piece, side, x, y);
        PipePiece* next = PieceAt(x, y);
        if (next == nullptr || !next->OpenAt(PipePiece::Facing(side)) ||
            std::find(visited.begin(), visited.end(), next) != visited.end())
            continue;
        if (next->role == PipePiece::kGoal)
            goalReached = 1;
        else
            TracePath(*next, PipePiece::Facing(side), visited);
    }
    return goalReached != 0;
}

bool PipeJob::CheckPath()
{
    PipePiece* source = Source();
    if (source == nullptr)
        return goalReached != 0;
    std::vector<const PipePiece*> visited;
    // The source has no side it was entered by.
    TracePath(*source, -1, visited);
    return goalReached != 0;
}

void PipeJob::RunEnding()
{
    // The first call starts the jingle and later calls wait for it; GAME OVER comes only when it
    // has ended.
    if (leaked != 0) {
        if (endJinglePlayed == 0) {
            endJinglePlayed = 1;
            endJingle = PestSound::Play(kSoundLeakEnd);
        } else if (!PestSound::Alive(endJingle)) {
            endJingle = 0;
            ChangeSubPhase(kGameOver);
            playState = kBoardEnded;
            PestSound::Play(kSoundGameOver);
        }
        splashFrame = splashFrame >= 8 ? 0 : splashFrame + 1;
        return;
    }
    if (waterAtGoal == 0) {
        if (runningPlayed == 0) {
            runningPlayed = 1;
            runningWater = PestSound::Play(kSoundRunning);
        }
        // The water still has to reach the goal. With fillLimit now 4 a piece takes 8 frames, and
        // one that had already counted past 8 is full on the next step.
        StepWater();
        if (PipePiece* goal = Goal(); goal != nullptr && goal->passed != 0)
            waterAtGoal = 1;
        return;
    }
    // The jingles one after another, each waiting for the last to end.
    switch (joinedStep) {
    case 0:
        PestSound::Stop(runningWater);
        finalJingle = PestSound::Play(kSoundJoined);
        joinedStep = 1;
        break;
    case 1:
        if (!PestSound::Alive(finalJingle)) {
            finalJingle = PestSound::Play(kSoundClear);
            joinedStep = 2;
        }
        break;
    case 2:
        if (!PestSound::Alive(finalJingle)) {
            finalJingle = PestSound::Play(kSoundFinal);
            joinedStep = 3;
        }
        break;
    case 3:
        if (!PestSound::Alive(finalJingle)) {
            finalJingle = 0;
            ChangeSubPhase(kResult);
            playState = kBoardEnded;
        }
        break;
    default:
        break;
    }
}

void PipeJob::UpdateGame()
{
    if (playState != kBoardRunning)
        return;
    switch (playSub) {
    case kIntro:
        if (readyPlayed == 0) {
            readyPlayed = 1;
            readyJingle = PestSound::Play(kSoundReady);
        } else if (!PestSound::Alive(readyJingle)) {
            readyJingle = 0;
            noPause = 0;
            playSub = kPlaying;
            elapsed = 0;
            stageMusic = PestSound::Play(kMusicStage + stage, 1);
        }
        // Figures are updated here only until their textures are live, then they stand still until
        // play begins.
        if (player != nullptr && player->textureState != PipePiece::kStateLive)
            player->Update();
        for (PipePiece* piece : pieces)
            if (piece->textureState != PipePiece::kStateLive)
                piece->Update();
        break;
    case kPlaying:
        ++elapsed;
        StepWater();
        // A leak ends the frame before the path is looked at, so joining the pipes in that same
        // frame comes too late.
        if (leaked != 0)
            break;
        if (player != nullptr)
            player->Update();
        for (PipePiece* piece : pieces)
            piece->Update();
        if (player != nullptr)
            player->Collide(true);
        // Checked after the figures have been updated, so a piece set down in this frame counts at
        // once.
        if (CheckPath()) {
            playSub = kEnding;
            pathComplete = 1;
            PestSound::Stop(stageMusic);
            fillLimit = kJoinedFillLimit;
        }
        break;
    case kEnding:
        noPause = 1;
        if (pathComplete != 0) {
            RunEnding();
            break;
        }
        // 100 a frame against 6000 a second: the 120th frame brings 12000, and the splash and
        // jingle start there.
        endTimer += 100;
        // Nothing for the first two seconds after the leak.
        if (endTimer / 6000 % 30 < 2)
            break;
        RunEnding();
        break;
    default:
        break;
    }
}

void PipeJob::Update()
{
    if (phase != kPhaseRunning)
        return;
    if (subPhase != kPlay) {
        // RETRY after GAME OVER starts again at the first stage.
        if (subPhase == kGameOver || subPhase == kTimeOver)
            level = 0;
        JobGame::Update();
        return;
    }
    if (PadPressed(kPipePause) && noPause == 0) {
        if (paused == 0) {
            PestSound::Play(kSoundPauseOpen);
            Pause();
        } else {
            PestSound::Play(kSoundPauseClose);
            Resume();
        }
        paused = paused == 0 ? 1 : 0;
    }
    // While paused UpdateGame is not called, so water, clock and figures stand still and noPause
    // stays 0, which lets the same button close the menu.
    if (paused == 0) {
        UpdateGame();
        return;
    }
    StepCursor();
    if (PadPressed(kPipeConfirm))
        DecidePauseMenu();
}

void PipeJob::SetupResult()
{
    const StageScore& score = ScoreOf(stage);
    int32_t marked = 0, movable = 0, markedTotal = 0;
    for (const PipePiece* piece : pieces) {
        // Marked is asked first, so a piece that is both counts only in the marked row. Unfilled
        // marked pieces still raise markedTotal.
        if (piece->Marked()) {
            ++markedTotal;
            marked += piece->filled != 0 ? 1 : 0;
        } else if (piece->Movable()) {
            movable += piece->filled != 0 ? 1 : 0;
        }
    }
    JobResult::Row rows[2];
    for (JobResult::Row& row : rows) {
        row.icon = PieceSheet();
        row.iconWidth = row.iconHeight = 16;
        row.iconU = 0;
    }
    rows[0].iconV = 16;
    rows[0].count = marked;
    rows[0].unitPay = score.marked;
    rows[1].iconV = 0;
    rows[1].count = movable;
    rows[1].unitPay = score.movable;
    result.SetStage(stage);
    // Whole seconds: 3659 frames give 60. The count stopped when the path was joined, so the fast
    // run of the water costs nothing.
    result.SetTime(elapsed / 60);
    result.SetTimeRate(score.perSecond);
    result.SetClearPay(score.clear);
    // Paid only when no marked piece is left unfilled: 4 of 4 at stage 0 gives 2000, 3 of 4 gives
    // 0. A board with no marked pieces also gets it.
    result.SetPerfectPay(marked == markedTotal ? score.perfect : 0);
    result.RecordClear();
    result.SetRows(rows, 2);
}

void PipeJob::Pause()
{
    PestSound::Pause(stageMusic, true);
}

void PipeJob::Resume()
{
    PestSound::Pause(stageMusic, false);
}
