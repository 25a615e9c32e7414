#pragma once
// The pizza delivery job, job type 5, "PIZZA WITH" / "A VENGEANCE": a road race seen from behind the rider's
// scooter. After a countdown (an accelerate held at the right moment of "1" gives a start boost) the rider
// accelerates, brakes, shifts between a low and a high gear and steers along a winding road of oncoming
// cars, obstacles, skid hazards and nitro items, and must cover the stage's course before the time runs
// out. The goal plays the rider's run into the distance and his arrival, then the pay screen; the time
// running out (even on the goal's frame) ends in TIME OVER, whose RETRY starts again from stage 0. Four
// stages; the pay is the seconds left, the clear bonus and, without a crash, the perfect bonus.
//
// Time counts in frames. Pictures are cells of the "TEXTURE" table taken by position; a missing entry draws
// nothing. Positions are job coordinates (the 256 x 224 field at (32, 8) of the 320 x 240 job screen)
// unless a fill says screen pixels. Pad inputs: 2 and 3 steer right and left, 4 brakes, 5 accelerates, 6
// (pressed) shifts, 8 pauses (only from "GO" to the goal or the time-out). Main thread only.
#include <cstdint>
#include <vector>

#include "game2/jobmission/JobGame.h"
#include "game2/jobmission/PizzaCourses.h"

struct GameTexture;

// A picture cell: w x h at (x, y) showing the cell at (u, v) of a texture.
struct PizzaSprite {
    float x = 0, y = 0, w = 0, h = 0, u = 0, v = 0;
    int32_t sheet = -1; // texture entry, -1 for none
    uint8_t shown = 0;
};

struct PizzaRoadObject {
    int32_t type = 0;
    float distance = 0;
    int32_t lane = 0;
    uint8_t inView = 0;
    uint8_t alive = 1;
    PizzaSprite sprite;
};

class PizzaJob : public JobGame {
public:
    static constexpr int32_t kJobType = 5;
    static constexpr int32_t kSoundGroup = 76;
    static constexpr int32_t kTextureCount = 14;
    static constexpr int32_t kRoadLines = 112;
    enum RaceState : int32_t { kCountdown = 0, kRacing = 1, kGoalRun = 2, kArrival = 3, kTimeOut = 4, kHandedOver = 5 };
    enum RiderState : int32_t { kRiding = 0, kCrashed = 1, kSkidding = 2, kNitro = 3 };
    enum Gear : int32_t { kLow = 0, kHigh = 1 };
    static constexpr int32_t kCountdownStart = 300;
    // Frames the rider stays down after a crash, skids and rides on nitro.
    static constexpr int32_t kCrashFrames = 158, kSkidFrames = 30, kNitroFrames = 100;
    // Music (category 1) and effects.
    static constexpr int32_t kMusicTitle = 104, kMusicGoal = 107;
    static constexpr int32_t kSoundEngine = 2698, kSoundSkid = 2699, kSoundRumble = 2700;
    static constexpr int32_t kSoundBeep = 2691, kSoundGo = 2692, kSoundGoal = 2689, kSoundTimeOut = 2702;
    static constexpr int32_t kSoundTick = 2504, kSoundHurry = 2694, kSoundHigh = 2695, kSoundLow = 2696;
    static constexpr int32_t kSoundNitro = 2693, kSoundNitroVoice = 2701, kSoundCrash = 2702;
    static constexpr int32_t kSoundArrived = 2706, kSoundTimeOver = 2690;
    static constexpr int32_t kSoundTitleShown = 2686, kSoundTitleStart = 2687, kSoundCard = 2688;

    struct StagePay {
        int32_t perSecond, clear, perfect;
    };

    static JobGame* Make();
    // The representative value of a speed's band: the distance gained per frame is it x 0.0005.
    static float BandValue(float speed);
    // 0 below 80, then 1..5 for the bands from 80, 135, 150, 245 and 300.
    static int32_t BandIndex(float speed);
    static int32_t StageTime(int32_t stage);
    static StagePay Pay(int32_t stage);
    static int32_t MusicOf(int32_t stage) { return stage < 2 ? 105 : 106; }

    PizzaJob();
    ~PizzaJob() override;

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
    void ChangeSubPhase(int32_t n) override;
    void Pause() override;
    void Resume() override;

    void Race();
    void RideScooter();
    void UpdateRoadObjects();
    void BuildRoadObjects();
    void LayRoad();
    void ScrollStripes();
    void PlaceStartBanner();
    void GoalRun();
    void DrawHud();
    // One frame of the running bend: rises over 3 units, holds for 4, falls over 3.
    void StepCurve();

    const PizzaCourse& Course() const { return *course; }
    GameTexture* TextureAt(int32_t n) const { return n >= 0 && n < kTextureCount ? textures[n] : nullptr; }
    int32_t CurveReadPosition() const { return curveRead; }

    int32_t stage = 0;
    int32_t timeLeft = 0;
    int32_t raceState = kCountdown;
    int32_t countdown = kCountdownStart;
    uint8_t countdownShown = 1;
    uint8_t beeped[3] = {};
    uint8_t goPlayed = 0;
    uint8_t startBlown = 0, startBoost = 0;
    float speed = 0, lateral = 0, distance = 0;
    int32_t gear = kLow;
    int32_t riderState = kRiding;
    int32_t stateTimer = 0;
    int32_t bumpCount = 0;
    int32_t steerFrames = 0;
    int32_t steerSide = -1; // -1 none, 2 right, 3 left (the input)
    float steerRow = 0;
    PizzaSprite rider;
    uint8_t curveActive = 0;
    int32_t curveDir = 0, curveStrength = 0;
    float curveProgress = 0, curveValue = 0;
    float bgScroll = 0;
    int32_t bgX = 0;
    float stripePhase = 0;
    int32_t lineX[kRoadLines] = {};
    uint8_t stripeShown[kRoadLines] = {};
    PizzaSprite banner;
    float bannerDistance = 0.25f;
    uint8_t noCrash = 1, noPause = 1;
    // Sound handles, 0 for none.
    uint32_t titleMusic = 0, stageMusic = 0, engine = 0, skid = 0, rumble = 0, goalMusic = 0;
    uint8_t engineStarted = 0;
    // The title: its drop, the rider's lean counter and the start wait.
    int32_t titleDrop = 220;
    int32_t titleFrames = 0;
    int32_t startWait = -1;
    uint8_t titleMusicStarted = 0;
    PizzaSprite titleRider, titleScenery;
    uint8_t cardSoundPlayed = 0;
    // The goal run's step accumulator and wait; the arrival's step, frames and animation counter.
    float goalStep = 0;
    int32_t goalWait = 0;
    int32_t arrivalStep = 0, arrivalFrames = 0, arrivalCounter = 0;
    std::vector<PizzaRoadObject> objects; // list order: the last table entry first

private:
    GameTexture* Bind(int32_t entry);
    void StopRideSounds(bool forget);
    void Countdown();
    void EnterTimeOut();
    void StepTimeOut();
    void StepArrival();
    void Crash();
    void StepTitleRider();
    void DrawSprite(const PizzaSprite& sprite, uint32_t colour = 0xFFFFFFFFu) const;
    void DrawObjects(bool ahead) const;
    void DrawCount() const;

    const PizzaCourse* course = nullptr;
    int32_t curveRead = 0;
    GameTexture* textures[kTextureCount] = {};
};

// Registers the job's maker with the job factory.
void InstallPizzaJob();
