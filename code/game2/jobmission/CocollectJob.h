#pragma once
// The coconut grabber job, job type 3, "COCONUT" / "GRABBER": the player walks right along a scrolling strip
// of palm trees, kicks trees so that coconuts fall, catches them in the basket on his back, avoids coconuts
// on the head and bee stings, and must pass the goal line before the stage clock runs out. Up to four stages
// from the job's level, each laid out by its stage text (CocollectStage.cpp); pay grows with the stage.
//
// The clock ticks on the job's own frame counter, which runs from the job's construction across stages and
// retries, so an attempt's first tick comes 1 to 60 frames after play starts. World coordinates and the
// figures are in CocoSprite.h and CocoPlayer.h. Pad input 4 confirms on the title. Main thread only.
#include <cstdint>

#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/JobTextureSet.h"

class AdjParamText;
class CocoPlayer;

class CocollectJob final : public JobGame {
public:
    static constexpr int32_t kJobType = 3;
    static constexpr int32_t kSoundGroup = 73;
    static constexpr int32_t kStages = 4;
    static constexpr int32_t kTextureCount = 8;
    static constexpr int32_t kLoaded = 6;
    enum PlayState : int32_t { kNotLoaded = -1, kSetUp = 0, kStarting = 1, kPlaying = 2 };
    enum MusicState : int32_t { kNoMusic = -1, kNormalMusic = 0, kAlarm = 1, kHurryMusic = 2 };
    static constexpr int32_t kMusicTitle = 96;
    static constexpr int32_t kSoundTitleShown = 2628, kSoundStart = 2629, kSoundCard = 2630, kSoundGoal = 2631;
    static constexpr int32_t kSoundBeep = 2506, kSoundTimeUp = 2507;
    static constexpr float kGroundY = 208.0f;
    // The camera keeps the player between these screen x of the play field once he has passed kScrollStart.
    static constexpr int32_t kWindowLeft = 60, kWindowRight = 136, kScrollStart = 100;
    // Cells of the background rows after the sky, all submitted every frame in one batch.
    static constexpr int32_t kRowCells = 1600, kBackgroundRows = 7, kSkyCells = 160;

    struct Stage {
        int32_t seconds, perNut, clearPay, perfectPay;
        float timeFactor;
        int32_t music, hurryMusic;
    };
    static const Stage& StageOf(int32_t stage);
    // The stage text's name, "Lisk/AdjParam/Cocollect_STG01.txt" for stage 0 to "..._STG04.txt" for 3.
    static const char* StageTextName(int32_t stage);

    // The job while one exists, else null.
    static CocollectJob* Current();
    static JobGame* Make();

    CocollectJob();
    ~CocollectJob() override;

    int32_t GetSoundGroup() override { return kSoundGroup; }
    bool Prepare() override;
    bool ReleaseLevel() override;
    void UpdateTitle() override;
    void DrawTitle() override;
    void UpdateCard() override;
    void UpdateGame() override;
    void DrawGame() override;
    void SetupResult() override;
    void ChangeSubPhase(int32_t n) override;
    void Pause() override;
    void Resume() override;

    // Reads the current stage's text and makes its trees, coconuts and bees; false for a text that cannot be
    // read or is malformed (an end keyword missing, a nut block without "NUT_END"). The figures made from a
    // refused text are removed again.
    bool ReadStage();
    // Deletes every figure of the job.
    static void DeleteSprites();
    // The coconuts placed before the goal line.
    int32_t CountPlaced() const;
    void DrawBackground();
    void DrawSign(float worldX, int32_t firstCell);
    void DrawHud();
    int32_t CurrentStage() const { return level < 0 ? 0 : level >= kStages ? kStages - 1 : level; }
    GameTexture* Texture(int32_t n) const { return textures.Get(n); }

    int32_t loadState = 1;
    JobTextureSet textures{kTextureCount};
    int32_t cameraOffset = 0;
    CocoPlayer* player = nullptr; // in the sprite list
    int32_t caught = 0;
    int32_t timeLeft = 0;
    int32_t frameCounter = 0;
    int32_t stageLength = 0;
    int32_t playState = kNotLoaded;
    int32_t placed = 0;
    uint32_t music = 0;
    AdjParamText* reader = nullptr;
    uint8_t drawEnabled = 0;
    int32_t titleCounter = 0, titleBob = 0;
    uint8_t bobRising = 0;
    uint8_t goalReached = 0;
    uint32_t titleMusic = 0, goalSound = 0, startSound = 0;
    uint8_t titleStarted = 0, startPressed = 0;
    int32_t startDelay = 0, startCounter = 0;
    int32_t musicState = kNoMusic;

private:
    // The music, the goal jingle, the stun sound and the coconuts' fall sounds held or let go together.
    void PauseSounds(bool pause);
    void StepMusic();
    void SetUpStage();
    void StepCamera();
};

// Registers the job's maker with the job factory.
void InstallCocollectJob();
