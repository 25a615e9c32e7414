#pragma once
// The gym's muscle training, job type 9: for 30 seconds a sparring partner on the right throws balls along
// the floor at the hero on the left, who punches each one high or low at the right moment and ducks under
// the red curve balls. At the end the share of punched balls decides: success sets the player's muscle
// factor by the level. The gym's training runner creates it with the level 0..6 and reads its outcome.
#include <cstdint>
#include <memory>
#include <vector>

#include "game2/jobmission/TrainingJob.h"

class MuscleJob final : public TrainingJob {
public:
    static constexpr int32_t kJobType = 9;
    static constexpr int32_t kTrainingList = 2;
    enum PlayState : int32_t { kWait = 0, kCountdown = 1, kPlay = 2, kFinished = 3 };
    enum Pose : int32_t { kStand = 0, kHighPunch = 1, kLowPunch = 2, kDuck = 3, kHit = 4, kStunned = 5 };
    enum BallKind : int32_t { kHighBall = 0, kLowBall = 1, kBouncingBall = 2, kCurveBall = 3 };
    static constexpr int32_t kHeroX = 25, kHeroY = 112, kHeroWidth = 56;
    static constexpr int32_t kPartnerX = 187, kPartnerY = 112;
    static constexpr int32_t kReach = 16;
    static constexpr int32_t kCurveSlots = 5;
    static constexpr int32_t kFinishFrames = 120;
    static constexpr int32_t kMusic = 67;
    static constexpr int32_t kSoundPunchHigh = 2477, kSoundPunchLow = 2478, kSoundDuck = 2479;
    static constexpr int32_t kSoundHit = 2480, kSoundAway = 2476, kSoundMiss = 2481;
    static constexpr int32_t kSoundStun = 2482, kSoundThrow = 2484, kSoundCurve = 2485;
    static constexpr int32_t kSoundHold = 2486, kSoundHoldEnd = 2487;

    struct Throw {
        int32_t seconds; // 0 ends a list
        int32_t thirtieths;
        int32_t kind;
        int32_t speedClass; // 0 -> -2, 1 -> -3, 2 -> -4 half-units a frame
    };
    // The throws of a level (0..6), ended by a record of 0 seconds.
    static const Throw* Throws(int32_t level);
    // The share of punched balls, in whole percent, that succeeds: 85, 80 in language 0, both 5 lower on
    // the easiest game level.
    static int32_t Threshold(int32_t language, int32_t gameLevel);

    struct Ball : SpriteAnim {
        int32_t kind = 0;
        int32_t speed = -2;
        int32_t holdTime = 0;
        int32_t step = 0; // -1 goes up, 1 goes down
        int32_t wobble = 0;
        uint8_t wobbleDown = 0;
        uint8_t falling = 0;     // missed: drops out of the field
        uint8_t flyingAway = 0;  // punched away, or a curve ball dodged
        uint8_t holdDone = 0;
    };

    static JobGame* Make();

    MuscleJob();
    ~MuscleJob() override;

    bool Prepare() override;
    bool ReleaseLevel() override;
    // Levels outside 0..6 are held to them.
    bool SetLevel(int32_t value) override;
    void UpdateGame() override;
    void DrawGame() override;
    void Pause() override;
    void Resume() override;

    int32_t playState = kWait;
    int32_t pose = kStand;
    uint8_t punchActive = 0;
    int32_t actionTimer = 0;
    int32_t heroX = kHeroX;
    uint8_t sparkShown = 0;
    int32_t sparkTimer = 0;
    int32_t throwMode = 0;
    int32_t throwTimer = 0;
    std::vector<std::unique_ptr<Ball>> balls; // in throw order
    const Throw* throws = nullptr;
    int32_t nextThrow = 0;
    int32_t timeLeft = kTimeLimit;
    int32_t hits = 0, misses = 0;
    int32_t frameCounter = 0;
    int32_t finishTimer = 0;
    uint32_t holdLoop = 0;
    uint32_t curveLoops[kCurveSlots] = {};
    uint32_t stunLoop = 0;

private:
    void StepPlay();
    void ThrowNext();
    void StepHero();
    void StepPartner();
    void StepBalls();
    // True once the ball is done with.
    bool StepBall(Ball& ball);
    bool StepCurveBall(Ball& ball, int32_t distance);
    void MoveStraight(Ball& ball);
    void Hit(Ball& ball, int32_t count);
    void Miss(Ball& ball, int32_t count);
    void StopOneCurveLoop();
    void DeleteBalls();
    void Judge();
    void DrawBubble();
    void ShowPartnerCell();

    bool waiting = true;
    SpriteAnim hero, spark, partner, bubble, bubbleTail, gauge, background, floor;
};
