#pragma once
// The tile job, job type 6, "TILE IN STYLE": the player lays the six tiles of a puzzle, each a shape of
// blocks, into a 5 x 5 floor so that every square is covered, within five minutes. Tiles are taken from a
// tray, moved and turned on the floor, laid where they overlap no laid tile and may be taken up again. The
// puzzle is one of ten, drawn from the game generator on the job's first stage set-up; a retry keeps it.
// A covered floor plays a spiral of lit squares and the jingles, then the pay screen (20 a second left and
// 5000); the time running out ends in TIME OVER.
//
// Time counts in units of 1/6000 s, 100 a frame. Positions are job coordinates (the 256 x 224 field at
// (32, 8) of the 320 x 240 job screen). Pad inputs: 0 to 3 (repeating every 10 frames) move the tray
// cursor or the tile, 4 turns, 5 selects or lays, 7 removes or cancels, 8 pauses. Main thread only.
#include <cstdint>

#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/PestRoom.h"
#include "game2/jobmission/TileJobTile.h"
#include "game2/system/minigame/SpriteAnim.h"

class TileJob : public JobGame {
public:
    static constexpr int32_t kJobType = 6;
    static constexpr int32_t kSoundGroup = 75;
    static constexpr int32_t kTiles = 6;
    static constexpr int32_t kSquares = 25;
    static constexpr int32_t kFullTime = 1800000; // 300 s
    static constexpr int32_t kHurryTime = 60000; // 10 s
    static constexpr int32_t kRepeat = 10;
    // Music (category 1).
    static constexpr int32_t kMusicTitle = 108, kMusicFirst = 109, kMusicHurry = 112;
    // Effects.
    static constexpr int32_t kSoundTitleShown = 2670, kSoundTitleStart = 2671, kSoundStart = 2672;
    static constexpr int32_t kSoundSuccess = 2673, kSoundFailure = 2674, kSoundTimeUp = 2675;
    static constexpr int32_t kSoundCursor = 2676, kSoundTake = 2677, kSoundLit = 2683, kSoundFinish = 2685;
    static constexpr int32_t kSoundHurry = 2506, kSoundTick = 2504;
    // The finish: frames before the spiral, frames between its ticks, and the tick that ends it.
    static constexpr int32_t kFinishWait = 6000, kTickFrames = 4, kLastTick = 29;

    // The spiral order of the finish, as floor (column, row).
    static const int8_t kSpiral[kSquares][2];

    static JobGame* Make();

    TileJob();
    ~TileJob() override;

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
    void Pause() override;
    void Resume() override;

    // Every floor square lies under a laid block.
    bool FloorCovered() const;
    // Another laid tile than the given one covers floor square (c, r).
    bool CoveredByOther(const TileJobTile& tile, int32_t c, int32_t r) const;
    GameTexture* Blocks() { return sheets.Get("SM06_BLOCK.BIN"); }
    GameTexture* Floor() { return sheets.Get("SM06_BG.BIN"); }
    GameTexture* Info() { return sheets.Get("SM06_INFO.BIN"); }
    GameTexture* Picture() { return sheets.Get("SM06_BG01.BIN"); }

    int32_t puzzle = 0;
    uint8_t puzzleChosen = 0;
    TileJobTile tiles[kTiles];
    int32_t timeLeft = kFullTime;
    int32_t totalSeconds = 300, shownSeconds = 300;
    int32_t lastTens = 0, lastUnits = 0;
    uint8_t holding = 0;
    int32_t cursor = 0;
    uint8_t completed = 0;
    // The finish: its timer in time units, the frames since its first sound and the spiral's tick.
    int32_t finishTimer = 0, finishFrames = 0, finishTick = 0;
    int32_t titleCounter = 0, titleFrames = 0;
    // Sound handles, 0 for none; the flags mark what was started, as a sound that does not start leaves
    // its handle at none and a wait for it treats it as ended.
    uint32_t music = 0, startSound = 0, startJingle = 0, finishSound = 0, litSound = 0, successJingle = 0;
    uint32_t timeUpSound = 0, failureJingle = 0;
    uint8_t titleMusicStarted = 0, startPressed = 0, hurry = 0, startJinglePlayed = 0, finishPlayed = 0;
    uint8_t litStarted = 0, successStarted = 0, timeUpStarted = 0, failureStarted = 0;

    // The pictures: the background, the floor's frame and squares, the tray, the heads-up display and the
    // tray cursor.
    SpriteAnim background;
    SpriteAnim frame[20];
    SpriteAnim squares[kSquares];
    SpriteAnim tray[48];
    SpriteAnim band, clockFrame, barBack;
    SpriteAnim barSegments[88];
    SpriteAnim cursorSprites[3];

private:
    void SetupPictures();
    void StepMusic();
    void StepClock();
    void StepControls();
    void StepFinish();
    void StepTimeUp();
    void PlaceCursor();
    void DrawClock();
    void StopAll();

    PestSheets sheets{*this};
};

// Registers the job's maker with the job factory.
void InstallTileJob();
