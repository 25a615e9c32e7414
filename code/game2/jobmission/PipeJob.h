#pragma once
// The pipe-laying job, job type 2, "LAY THE PIPE": on a board of pipe pieces the worker lifts movable
// pieces, turns them and sets them down again to join a fixed source to a fixed goal. Water runs out of the
// source from the start and fills one piece after another at the stage's speed; joining the source to the
// goal wins the stage (the rest of the water then runs fast), the water reaching an open end first ends in
// GAME OVER, whose RETRY starts again at stage 0. Four stages of growing width and water speed; the pay
// counts the filled marked and movable pieces, the clear time (a cost per second) and two bonuses.
//
// Time counts in frames. Figures and board pictures are placed in job-screen pixels (the board is centred
// on x 160 and starts at y 64); texts in job coordinates. Pad inputs: 0 to 3 walk, 4 turns, 5 lifts and
// lowers, 8 pauses (only from the end of the intro until the path is joined or the water leaks). Main
// thread only.
#include <cstdint>
#include <vector>

#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/PestRoom.h"

class PipePiece;
class PipePlayer;

class PipeJob : public JobGame {
public:
    static constexpr int32_t kJobType = 2;
    static constexpr int32_t kSoundGroup = 72;
    static constexpr int32_t kStages = 4;
    static constexpr int32_t kRows = 10;
    enum PlayState : int32_t { kBoardRunning = 6, kBoardEnded = 7 };
    enum PlaySub : int32_t { kIntro = 0, kPlaying = 1, kEnding = 3 };
    // Music (category 1): the title's and the stages' (92 + stage).
    static constexpr int32_t kMusicTitle = 91, kMusicStage = 92;
    static constexpr int32_t kSoundRunning = 2616, kSoundJoined = 2617, kSoundLeakEnd = 2618, kSoundLeak = 2619;
    static constexpr int32_t kSoundTitleShown = 2620, kSoundTitleStart = 2621, kSoundCard = 2622;
    static constexpr int32_t kSoundClear = 2623, kSoundGameOver = 2624, kSoundReady = 2626, kSoundFinal = 2627;
    // Frames of water a piece takes once the path is joined: fillLimit x 2.
    static constexpr int32_t kJoinedFillLimit = 4;

    struct StageScore {
        int32_t marked, movable, clear, perfect, perSecond;
    };
    static const StageScore& ScoreOf(int32_t stage);
    // Frames of the water's time unit: 120, 105, 55, 35.
    static int32_t FillStep(int32_t stage);
    // The column origin of a board of n columns: the centre column's x.
    static int32_t ColumnOrigin(int32_t columns) { return 160 - Odd(columns); }
    static int32_t Odd(int32_t columns) { return columns % 2 != 0 ? 8 : 0; }
    // The top-left corner of cell (column, row) of a board of n columns.
    static float CellX(int32_t columns, int32_t column) { return float((column - columns / 2 + 10) * 16 - Odd(columns)); }
    static float CellY(int32_t row) { return float((row + 4) * 16); }
    // Snaps a position to the grid through origin: a remainder of 8 either way moves toward the origin.
    static int32_t Snap(int32_t value, int32_t origin);

    static JobGame* Make();

    PipeJob();
    ~PipeJob() override;

    int32_t GetSoundGroup() override { return kSoundGroup; }
    bool Prepare() override;
    bool ReleaseLevel() override;
    bool SetLevel(int32_t value) override;
    void UpdateTitle() override;
    void DrawTitle() override;
    void UpdateCard() override;
    void DrawCard() override;
    void UpdateGame() override;
    void DrawGame() override;
    void SetupResult() override;
    void Update() override;
    void Pause() override;
    void Resume() override;

    // One frame of water: the piece being filled fills on, and once full sends the water on or leaks.
    void StepWater();
    // Sends the water on from a full piece into the piece beyond its exit; false when none takes it.
    bool FlowInto(PipePiece& from);
    // The source is joined to the goal through open sides facing each other (sets goalReached).
    bool CheckPath();
    void RunEnding();

    // The piece (not carried, not except) whose corner is exactly at (x, y), first in list order; or null.
    PipePiece* PieceAt(float x, float y, const PipePiece* except = nullptr) const;
    // The pieces in list order: the last made first.
    const std::vector<PipePiece*>& Pieces() const { return pieces; }
    PipePlayer* Player() const { return player; }
    PipePiece* Source() const;
    PipePiece* Goal() const;
    // The board's first column x and right edge.
    float BoardLeft() const { return CellX(boardCols, 0); }
    float BoardRight() const { return CellX(boardCols, boardCols - 1) + 16.0f; }

    GameTexture* Background() { return sheets.Get("SM02_BG.BIN"); }
    GameTexture* Water() { return sheets.Get("SM02_WATER.BIN"); }
    GameTexture* PieceSheet() { return sheets.Get("SM02_PIPE.BIN"); }
    GameTexture* WalkSheet() { return sheets.Get("SM02_CORBIN_WALK.BIN"); }
    GameTexture* LiftSheet() { return sheets.Get("SM02_CORBIN_UP.BIN"); }
    GameTexture* CarrySheet() { return sheets.Get("SM02_CORBIN_CARRY.BIN"); }

    int32_t stage = 0;
    int32_t variant = 0;
    int32_t fillStep = 120;
    int32_t fillLimit = 480;
    int32_t blinkStep = 2;
    uint8_t pathComplete = 0;
    int32_t elapsed = 0;
    int32_t boardCols = 6, boardRows = kRows;
    uint8_t goalReached = 0, waterAtGoal = 0, leaked = 0;
    // Sound handles, 0 for none.
    uint32_t titleMusic = 0, stageMusic = 0, endJingle = 0, runningWater = 0, readyJingle = 0, finalJingle = 0;
    uint8_t noPause = 1;
    int32_t playState = kBoardRunning;
    int32_t playSub = kIntro;
    int32_t endTimer = 0;
    int32_t splashFrame = 0;
    PipePiece* leakPiece = nullptr;
    // The ending's progress: which sounds were started (a sound that does not start counts as ended).
    uint8_t readyPlayed = 0, endJinglePlayed = 0, runningPlayed = 0;
    int32_t joinedStep = 0;
    // The title scene.
    int32_t titleDrop = 220, titleWait = 0;
    uint8_t titleMusicStarted = 0, startPressed = 0;
    int32_t bounceDirection = 0, bouncePosition = 0, bounceDelay = 40;
    int32_t toggle = 0, toggleCounter = 0, raise = 0;
    int32_t walkFrame = 0, walkCounter = 0;

private:
    void DeleteFigures();
    bool TracePath(PipePiece& piece, int32_t entry, std::vector<const PipePiece*>& visited);
    void StepTitleScene();
    void DrawBoard();
    void DrawSplash();
    void DrawHud();

    std::vector<PipePiece*> pieces;
    PipePlayer* player = nullptr;
    PestSheets sheets{*this};
};

// Registers the job's maker with the job factory.
void InstallPipeJob();
