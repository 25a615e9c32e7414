#pragma once
// The pest extermination job, job type 1, "BUG OUT": the hero clears the four rooms of a house of pests
// with a vacuum cleaner against the clock. Each level is one built-in room peopled with the hero, its pests
// and floor items; the hero has three lives a level, sets insecticide traps that stick the pests in their
// cloud, and is paid by the pests caught, the time left and the clear and perfect bonuses. A run is the
// instruction screen, then levels 1 to 4, each cleared level ending in its pay screen; after a failed
// level the job is retried from level 1 or ended.
//
// Time counts in units of 1/6000 s, 100 a frame. Pad inputs: 4 the trap ("USE INSECTICIDE"), 8 pause; the
// hero reads the others. Main thread only.
#include <cstdint>

#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/PestJobPest.h"
#include "game2/jobmission/PestRoom.h"

class PestJobHero;
class PestJobItem;

// One insecticide trap: the can stands 2 s, sprays 60 frames, the cloud grows to 80 x 80 in three frames,
// holds 2 s and shrinks in four.
struct PestTrap {
    enum State : int32_t { kSet = 0, kRunning = 1, kFinished = 2 };
    uint8_t active = 0;
    uint8_t retracting = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;
    int32_t state = kSet;
    int32_t clock = 0;
    int16_t sizeStage = 0;
    int16_t animationCounter = 0;
    int16_t animationFrame = 0;
    int16_t animationLoop = 0;

    PestBox Box() const { return {float(x), float(y), float(width), float(height)}; }
};

class PestJob : public JobGame {
public:
    static constexpr int32_t kJobType = 1;
    static constexpr int32_t kSoundGroup = 71;
    static constexpr int32_t kLevels = 4;
    static constexpr int32_t kLives = 3;
    static constexpr int32_t kMaxPests = 100;
    static constexpr int32_t kMaxItems = 30;
    static constexpr int32_t kTraps = 3;
    static constexpr int32_t kSpecies = 5;
    enum PlayState : int32_t { kPlaying = 1, kEnded = 2 };
    enum Stage : int32_t { kOpening = 0, kMusicStart = 1, kStagePlaying = 2, kEnding = 3 };
    // Sounds: music in category 1, the rest effects.
    static constexpr int32_t kMusicTitle = 84, kMusicGameOver = 83, kMusicPoisoned = 89, kMusicLastPest = 90;
    static constexpr int32_t kMusicLevel[kLevels] = {85, 86, 87, 88};
    static constexpr int32_t kSoundOpening = 80, kSoundReady = 2609, kSoundTimeUp = 2589, kSoundHeroDown = 2600;
    static constexpr int32_t kSoundBeep = 2588;
    static constexpr int32_t kSoundTrapSet = 2595, kSoundSpray = 2596, kSoundCloud = 2603;
    static constexpr int32_t kSoundTitleShown = 2606, kSoundTitleStart = 2607;
    static constexpr int32_t kStartFrames = 97;
    static constexpr float kLastPestSpeedUp = 1.7f;

    struct Spawn {
        int16_t x = 0, y = 0, what = 0;
    };

    static JobGame* Make();
    // Time a level gives, in time units: 120 s on the narrow rooms, 180 s on the wide ones.
    static float LevelTime(int32_t level);
    static int32_t ClearBonus(int32_t level);
    static int32_t PerfectBonus(int32_t level);
    static int32_t PointsPerKill(int32_t species);

    PestJob();
    ~PestJob() override;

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

    void StopAllSounds();
    void UpdateTrap(int32_t n);
    // Once the hero's cheering or death has played out: the kill counts, the result and the pay screen.
    bool EnterResult();

    PestJobHero* Hero() const { return hero; }
    const PestRoom& Room() const { return room; }
    PestRoom& Room() { return room; }

    int32_t playState = kPlaying;
    int32_t playStage = kOpening;
    GameTexture* background = nullptr;
    GameTexture* info = nullptr;
    GameTexture* items = nullptr;
    GameTexture* map = nullptr;
    GameTexture* poison = nullptr;
    GameTexture* resultIcons = nullptr;
    int16_t pestCount = 0;
    int16_t itemCount = 0;
    float timeLeft = 0.0f;
    float stageClock = 0.0f;
    uint8_t cleared = 0;
    int16_t heroStartX = 0, heroStartY = 0;
    Spawn pestSpawns[kMaxPests] = {};
    Spawn itemSpawns[kMaxItems] = {};
    PestTrap traps[kTraps] = {};
    int16_t insecticide = 0;
    int16_t trapBlinkCounter = 0;
    int16_t trapBlinkPhase = 0;
    int16_t finalKills[kSpecies] = {};
    JobResult::Row resultRows[kSpecies] = {};
    uint32_t titleMusic = 0;
    uint8_t titleMusicStarted = 0;
    uint32_t levelMusic = 0, poisonedMusic = 0, lastPestMusic = 0, trapSound = 0, jingle = 0, gameOverMusic = 0;
    int32_t beepCounter = 11;
    uint8_t heroDown = 0;
    uint8_t lastPestMode = 0;
    uint8_t actorsFrozen = 0;
    uint8_t pauseDisabled = 1;
    int16_t lives = kLives;
    uint8_t perfect = 1;
    uint8_t heroInGas = 0;
    GameTexture* titleAttack = nullptr;
    GameTexture* titleHolding = nullptr;
    GameTexture* titleWalk = nullptr;
    // The instruction screen: the page's scroll, the start count and the animation counters.
    int32_t titleScroll = 220;
    int32_t startCounter = 0;
    int32_t poseCounter = 0, beamCounter = 0;
    uint8_t beamShown = 0;
    int32_t itemStep = 0;
    int32_t itemCounters[4] = {};
    int32_t walkCounter = 0, walkRow = 0;

protected:
    // Makes a floor item; null when memory runs out.
    virtual PestJobItem* NewItem(const Spawn& spawn);

private:
    void Reset();
    void DeleteFigures();
    bool MakeItems(bool restart);
    void StepOpening();
    void StepMusicStart();
    void StepPlaying();
    void StepEnding();
    void StepHeroAfterUpdate();
    void StepTraps();
    void StepInteractions();
    void TrySetTrap();
    void RestartLevel();
    void StepTitleAnimation();
    void DrawRoom();
    void DrawTraps();
    void DrawHud();
    void DrawOpeningCard();
    // The time left as minutes, ":", tens and seconds at x, x + 8, x + 16 and x + 24 (one more after the
    // minutes on the opening card).
    void DrawTime(float x, float y, bool card) const;
    PestJobPest::Sheets PestSheetsOf(int32_t species);

    PestRoom room;
    PestSheets sheets{*this};
    PestJobHero* hero = nullptr;
};

// Registers the job's maker with the job factory.
void InstallPestJob();
