#pragma once
// The gym's stamina training, job type 8: the runner stands on a treadmill whose belt keeps changing its
// direction and speed, and must stay on it for 30 seconds by facing against the belt and running with two
// alternating buttons. Falling off fails; lasting the time succeeds and raises the player's stamina value
// by 5. The gym's training runner creates it with the level 0..6 and reads its outcome.
#include <cstdint>

#include "game2/jobmission/TrainingJob.h"

class StaminaJob final : public TrainingJob {
public:
    static constexpr int32_t kJobType = 8;
    static constexpr int32_t kTrainingList = 1;
    enum PlayState : int32_t { kWait = 0, kCountdown = 1, kRun = 2, kFinished = 3, kFalling = 4, kFallen = 5 };
    // Belt directions.
    static constexpr int32_t kPushLeft = 0, kPushRight = 1;
    // An event record's random choices.
    static constexpr int32_t kKeep = -1, kRandomDirection = 2, kRandomSpeed = 7;
    static constexpr int32_t kSpeedLevels = 7;
    // The runner falls off past these x; the edge alarm runs past the inner ones.
    static constexpr int32_t kFallLeft = 53, kFallRight = 171;
    static constexpr int32_t kAlarmLeft = 69, kAlarmRight = 155;
    static constexpr int32_t kStartX = 112, kStartY = 112, kFallenY = 136;
    static constexpr int32_t kRunEndFrames = 58;
    static constexpr float kPushPerStep = 4.0f;
    static constexpr float kStaminaGain = 5.0f;
    // The two run buttons: pad-layer records.
    static constexpr int32_t kRunButtonA = 18, kRunButtonB = 17;
    static constexpr int32_t kMusic = 68;
    static constexpr int32_t kSoundEvent = 2488, kSoundBelt = 2489, kSoundBeltFast = 2490;
    static constexpr int32_t kSoundStepA = 2491, kSoundStepB = 2492;
    static constexpr int32_t kSoundAlarm = 2493, kSoundSlip = 2494, kSoundFall = 2495;
    static constexpr int32_t kSoundFailA = 2496, kSoundFailB = 2497;

    struct Event {
        int32_t seconds; // 0 ends a list
        int32_t direction;
        int32_t speed;
    };
    // The events of a level (0..6), ended by a record of 0 seconds.
    static const Event* Events(int32_t level);
    static float DriftPerFrame(int32_t speed);
    static int32_t StepInterval(int32_t speed);

    static JobGame* Make();

    StaminaJob();
    ~StaminaJob() override;

    bool Prepare() override;
    bool ReleaseLevel() override;
    // Levels outside 0..6 are held to them.
    bool SetLevel(int32_t value) override;
    void UpdateGame() override;
    void DrawGame() override;
    void Pause() override;
    void Resume() override;

    int32_t playState = kWait;
    int32_t runnerX = kStartX;
    int32_t runnerY = kStartY;
    int32_t runFrame = 0;  // the run cell's u: 0 to 96
    int32_t facingRow = 0; // 0 left, 48 right, 96 and 144 fallen
    uint8_t latchA = 0, latchB = 0;
    uint8_t facing = 0; // 0 left, 1 right
    float pendingPush = 0.0f;
    int32_t runTimer = 0;
    int32_t fallTimer = 40;
    uint8_t alarm = 0;
    int32_t alarmCounter = 0;
    uint8_t markShown = 0;
    float drift = 0.0f;
    int32_t beltSpeed = 0;
    int32_t beltDirection = kPushLeft;
    int32_t stepInterval = 14;
    int32_t stepCounter = 14;
    int32_t beltPhase = 0; // the belt cells' step, 0..3
    int32_t arrowOffset = 0;
    const Event* events = nullptr;
    int32_t nextEvent = 0;
    int64_t timeLeft = kTimeLimit;
    uint8_t eventPending = 0;
    int32_t eventCounter = 0;
    int32_t eventDirection = 0;
    int32_t eventSpeed = 0;
    int32_t stateTimer = 0; // frames in the finishing, falling and fallen states
    uint32_t beltLoop = 0;

private:
    void StepRun();
    void StepFinished();
    void StepFalling();
    void StepFallen();
    void TakeEvent();
    void StepEvent();
    void StepButtons();
    void StepBelt();
    void StepDrift();
    void TestEdges();
    void StartBeltLoop();
    void ShowTrainer(float u, float v);
    void DrawBubble();
    void DrawBelt();

    bool waiting = true;
    SpriteAnim runner, sweat, trainer, bubble, bubbleTail, mark, beltTop, beltBottom, roller, arrow, post,
        background, gauge;
};
