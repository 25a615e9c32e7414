/*
 * Runs a timed round of ball throwing and judges it by the share of balls punched. UpdateGame
 * leads the play state from waiting through the countdown and play to the finish; a frame of play
 * counts the time down, throws what is due, then steps the hero, the partner and the balls. That
 * order matters, because a punch is live for one frame and the balls must see it in that frame.
 * The balls in turn set the hero's pose and the counts, which Judge turns into the outcome.
 * Looping sounds are held as handles, where zero means none.
 */
#include "game2/jobmission/MuscleJob.h"

#include <cstdio>
#include <initializer_list>
#include <new>

#include "game2/jobmission/GymWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/system/util/GameRandom.h"

namespace {

using Throw = MuscleJob::Throw;

// Each list begins with a counted ball, so the share at the end always has something to count.
constexpr Throw kLevel0[] = {
    {28, 0, 0, 0}, {26, 0, 0, 0}, {24, 0, 0, 0}, {22, 0, 1, 0}, {20, 18, 0, 0}, {19, 6, 0, 0},
    {17, 24, 1, 0}, {16, 13, 1, 0}, {15, 1, 1, 0}, {13, 19, 0, 0}, {12, 7, 0, 0}, {10, 25, 1, 0},
    {9, 14, 1, 0}, {8, 2, 0, 0}, {6, 20, 1, 0}, {5, 8, 1, 0}, {3, 27, 0, 0}, {2, 15, 0, 0},
    {0, 0, 0, 0},
};
// ThrowNext looks only at the next record, so the times must fall from record to record; one out
// of order would hold back those behind it.
constexpr Throw kLevel1[] = {
    {29, 0, 1, 0}, {27, 27, 0, 0}, {26, 24, 0, 0}, {25, 20, 1, 0}, {24, 17, 1, 0}, {23, 14, 1, 0},
    {22, 11, 0, 0}, {21, 8, 1, 0}, {20, 5, 1, 0}, {19, 2, 2, 0}, {17, 29, 1, 0}, {16, 25, 1, 0},
    {15, 22, 1, 0}, {14, 19, 0, 0}, {13, 16, 1, 0}, {12, 13, 0, 0}, {11, 10, 1, 0}, {10, 7, 1, 0},
    {9, 4, 1, 0}, {8, 0, 0, 0}, {6, 27, 1, 0}, {5, 24, 1, 0}, {4, 21, 1, 0}, {3, 18, 1, 0},
    {2, 15, 2, 0}, {0, 0, 0, 0},
};
constexpr Throw kLevel2[] = {
    {29, 0, 0, 0}, {28, 9, 1, 0}, {27, 19, 1, 0}, {26, 29, 1, 0}, {26, 8, 2, 0}, {25, 18, 2, 0},
    {24, 27, 0, 0}, {24, 7, 2, 0}, {23, 17, 1, 0}, {22, 26, 1, 0}, {22, 6, 1, 0}, {21, 16, 2, 0},
    {20, 25, 0, 0}, {20, 5, 1, 0}, {19, 14, 2, 0}, {18, 24, 0, 0}, {18, 4, 1, 0}, {17, 13, 1, 0},
    {16, 23, 2, 0}, {16, 2, 1, 0}, {15, 12, 1, 0}, {14, 22, 1, 0}, {14, 1, 1, 0}, {13, 11, 1, 0},
    {12, 21, 0, 0}, {12, 0, 2, 0}, {11, 10, 2, 0}, {10, 19, 0, 0}, {9, 29, 0, 0}, {9, 9, 0, 0},
    {8, 18, 2, 0}, {7, 28, 1, 0}, {7, 7, 0, 0}, {6, 17, 1, 0}, {5, 27, 1, 0}, {5, 6, 2, 0},
    {4, 16, 0, 0}, {3, 26, 2, 0}, {3, 5, 1, 0}, {2, 15, 2, 0}, {0, 0, 0, 0},
};
// Curve balls, kind 3, first appear in this list, and its throws all use speed class 1.
constexpr Throw kLevel3[] = {
    {30, 0, 1, 1}, {29, 0, 3, 1}, {28, 15, 1, 1}, {27, 28, 2, 1}, {27, 11, 3, 1}, {26, 24, 3, 1},
    {26, 7, 2, 1}, {25, 20, 3, 1}, {25, 3, 0, 1}, {24, 16, 3, 1}, {23, 29, 2, 1}, {23, 12, 1, 1},
    {22, 25, 1, 1}, {22, 8, 0, 1}, {21, 21, 1, 1}, {21, 4, 1, 1}, {20, 17, 3, 1}, {20, 0, 3, 1},
    {19, 13, 2, 1}, {18, 26, 2, 1}, {18, 10, 0, 1}, {17, 23, 0, 1}, {17, 6, 1, 1}, {16, 19, 3, 1},
    {16, 2, 0, 1}, {15, 15, 1, 1}, {14, 28, 0, 1}, {14, 11, 1, 1}, {13, 24, 0, 1}, {13, 7, 0, 1},
    {12, 20, 1, 1}, {12, 3, 0, 1}, {11, 16, 1, 1}, {10, 29, 0, 1}, {10, 12, 2, 1}, {9, 25, 0, 1},
    {9, 8, 1, 1}, {8, 21, 0, 1}, {8, 4, 1, 1}, {7, 17, 1, 1}, {7, 0, 1, 1}, {6, 13, 3, 1},
    {5, 26, 3, 1}, {5, 10, 1, 1}, {4, 23, 2, 1}, {4, 6, 0, 1}, {3, 19, 1, 1}, {3, 2, 0, 1},
    {2, 15, 0, 1}, {0, 0, 0, 0},
};
constexpr Throw kLevel4[] = {
    {30, 0, 0, 1}, {29, 12, 0, 1}, {28, 25, 0, 1}, {28, 7, 1, 1}, {27, 20, 3, 1}, {27, 2, 1, 1},
    {26, 14, 0, 1}, {25, 27, 0, 1}, {25, 9, 0, 1}, {24, 22, 3, 1}, {24, 4, 0, 1}, {23, 17, 1, 1},
    {22, 29, 1, 1}, {22, 12, 3, 1}, {21, 24, 0, 1}, {21, 6, 3, 1}, {20, 19, 0, 1}, {20, 1, 0, 1},
    {19, 14, 0, 1}, {18, 26, 0, 1}, {18, 9, 3, 1}, {17, 21, 2, 1}, {17, 4, 1, 1}, {16, 16, 2, 1},
    {15, 28, 0, 1}, {15, 11, 3, 1}, {14, 23, 1, 1}, {14, 6, 1, 1}, {13, 18, 0, 1}, {13, 1, 0, 1},
    {12, 13, 0, 1}, {11, 26, 0, 1}, {11, 8, 3, 1}, {10, 20, 0, 1}, {10, 3, 1, 1}, {9, 15, 1, 1},
    {8, 28, 0, 1}, {8, 10, 0, 1}, {7, 23, 2, 1}, {7, 5, 2, 1}, {6, 18, 1, 1}, {6, 0, 0, 1},
    {5, 13, 0, 1}, {4, 25, 1, 1}, {4, 7, 1, 1}, {3, 20, 0, 1}, {3, 2, 1, 1}, {2, 15, 0, 1},
    {0, 0, 0, 0},
};
constexpr Throw kLevel5[] = {
    {30, 0, 1, 2}, {29, 14, 0, 2}, {28, 27, 2, 2}, {28, 11, 1, 2}, {27, 25, 0, 1}, {27, 9, 3, 2},
    {26, 23, 0, 2}, {26, 7, 3, 2}, {25, 20, 0, 2}, {25, 4, 0, 2}, {24, 18, 1, 2}, {24, 2, 3, 2},
    {23, 16, 0, 2}, {22, 29, 0, 2}, {22, 13, 1, 2}, {21, 27, 3, 1}, {21, 11, 0, 2}, {20, 25, 2, 1},
    {20, 9, 3, 2}, {19, 22, 1, 2}, {19, 6, 1, 2}, {18, 20, 3, 2}, {18, 4, 1, 1}, {17, 18, 2, 2},
    {17, 2, 3, 2}, {16, 15, 0, 2}, {15, 29, 1, 2}, {15, 13, 1, 1}, {14, 27, 2, 2}, {14, 11, 0, 1},
    {13, 24, 1, 2}, {13, 8, 2, 2}, {12, 22, 2, 2}, {12, 6, 2, 2}, {11, 20, 3, 2}, {11, 4, 3, 2},
    {10, 17, 3, 2}, {10, 1, 0, 2}, {9, 15, 2, 2}, {8, 29, 1, 2}, {8, 13, 1, 1}, {7, 27, 2, 2},
    {7, 10, 2, 2}, {6, 24, 0, 2}, {6, 8, 2, 2}, {5, 22, 3, 2}, {5, 6, 1, 2}, {4, 19, 3, 2},
    {4, 3, 2, 2}, {3, 17, 0, 2}, {3, 1, 3, 2}, {2, 15, 2, 2}, {0, 0, 0, 0},
};
constexpr Throw kLevel6[] = {
    {30, 0, 0, 2}, {29, 24, 0, 2}, {29, 16, 1, 2}, {29, 2, 2, 2}, {28, 18, 1, 2}, {28, 4, 1, 2},
    {27, 20, 3, 2}, {27, 6, 3, 2}, {26, 22, 0, 2}, {26, 8, 3, 2}, {25, 24, 3, 2}, {25, 10, 3, 2},
    {24, 26, 2, 2}, {24, 12, 0, 2}, {23, 28, 1, 2}, {23, 14, 1, 2}, {23, 0, 0, 2}, {22, 16, 1, 2},
    {22, 2, 0, 1}, {21, 18, 0, 1}, {21, 4, 0, 2}, {20, 20, 3, 2}, {20, 6, 1, 1}, {19, 22, 0, 2},
    {19, 8, 1, 2}, {18, 24, 0, 2}, {18, 10, 0, 2}, {17, 26, 3, 2}, {17, 12, 2, 2}, {16, 28, 2, 2},
    {16, 14, 3, 2}, {16, 0, 1, 1}, {15, 16, 3, 1}, {15, 2, 2, 2}, {14, 18, 0, 2}, {14, 4, 3, 2},
    {13, 20, 1, 2}, {13, 6, 3, 2}, {12, 22, 0, 2}, {12, 8, 1, 2}, {11, 24, 2, 2}, {11, 10, 0, 2},
    {10, 26, 3, 2}, {10, 12, 2, 2}, {9, 28, 1, 1}, {9, 14, 2, 1}, {9, 1, 0, 2}, {8, 17, 3, 2},
    {8, 3, 0, 2}, {7, 19, 1, 1}, {7, 5, 0, 2}, {6, 21, 1, 2}, {6, 7, 3, 2}, {5, 23, 1, 2},
    {5, 9, 2, 2}, {4, 25, 3, 2}, {4, 11, 2, 2}, {3, 27, 2, 1}, {3, 13, 3, 2}, {2, 29, 1, 2},
    {2, 15, 2, 1}, {0, 0, 0, 0},
};
constexpr const Throw* kThrows[TrainingJob::kLevelCount] = {kLevel0, kLevel1, kLevel2, kLevel3,
                                                           kLevel4, kLevel5, kLevel6};
// Straight balls cover half of this in pixels a frame, curve balls the whole of it: -4 is 2 pixels
// for the one and 4 for the other.
constexpr int32_t kSpeeds[3] = {-2, -3, -4};

// Texture positions in the job's "TEXTURE" table.
enum Texture : int32_t { kHeroSheet, kPartnerSheet, kBubbleSheet, kBallSheet, kGaugeSheet, kBackground, kFloor };

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kCurveTint = 0xC83232FFu; // (200, 50, 50, 255)
constexpr float kSparkU = 112.0f;
constexpr int32_t kSparkFrames = 7;
constexpr int32_t kThrowFrames = 16;
constexpr int32_t kLaughFrames = 32;
constexpr int32_t kPunchFrames = 8, kHitFrames = 6, kStunFrames = 60;
constexpr int32_t kHoldFrames = 60;
constexpr float kHoldLine = 128.0f;
constexpr int32_t kWobbleLow = -5, kWobbleHigh = 6;
constexpr float kTurn = 6.28f;
// Spin per frame (radians) by kind group (0 and 1, then 2): moving, flying away, falling.
constexpr float kSpin[2][3] = {{-0.1744f, -0.3489f, -0.0436f}, {-0.3489f, -0.1744f, -0.0872f}};
// Partner cells (u, v).
constexpr float kPartnerIdle[2] = {0, 0};
constexpr float kPartnerThrow[2][2] = {{32, 0}, {64, 0}};
constexpr float kPartnerLaugh[2][2] = {{0, 48}, {32, 48}};
constexpr float kBubbleLeftU = 0, kBubbleMiddleU = 8, kBubbleRightU = 16, kBubbleTailU = 24;

void PauseSound(uint32_t handle, bool pause)
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->Pause(handle, pause, 0);
}

// Stops the sound but keeps the handle: a held handle says the sound is to run again on resume.
void SilenceHeld(uint32_t handle)
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && handle != 0)
        slots->Stop(handle, 0);
}

void Spin(MuscleJob::Ball& ball, int32_t motion)
{
    ball.angle += kSpin[ball.kind == MuscleJob::kBouncingBall ? 1 : 0][motion];
    // The rates are all negative, so the angle is lifted by a turn once it is no longer positive:
    // 0.1 - 0.1744 is -0.0744 and becomes 6.2056.
    if (ball.angle <= 0.0f)
        ball.angle += kTurn;
}

} // namespace

const MuscleJob::Throw* MuscleJob::Throws(int32_t level)
{
    return kThrows[ClampLevel(level)];
}

int32_t MuscleJob::Threshold(int32_t language, int32_t gameLevel)
{
    const int32_t threshold = language == 0 ? 80 : 85;
    // Language 0 on the easiest level thus needs 75 percent.
    return gameLevel == 0 ? threshold - 5 : threshold;
}

JobGame* MuscleJob::Make()
{
    return new (std::nothrow) MuscleJob();
}

// Points at a table from the start, so that ThrowNext has a list to read even before SetLevel has
// run.
MuscleJob::MuscleJob()
{
    throws = kThrows[0];
}

MuscleJob::~MuscleJob()
{
    ReleaseLevel();
}

// Puts the round back to its start. The outcome is kNotPrepared on entry and turns to kRunning
// only at the end, so DrawGame draws nothing until the sprites are set up. The choice of table is
// left to SetLevel; only the position in it goes back.
bool MuscleJob::Prepare()
{
    outcome = kNotPrepared;
    BindTextures();
    hero.Setup(kHeroX, kHeroY, kHeroWidth, 48, 0, 0, textures[kHeroSheet], kWhite);
    spark.Setup(0, 0, 32, 32, kSparkU, 0, textures[kHeroSheet], kWhite);
    partner.Setup(kPartnerX, kPartnerY, 32, 48, kPartnerIdle[0], kPartnerIdle[1], textures[kPartnerSheet], kWhite);
    bubble.Setup(0, 0, 8, 16, kBubbleLeftU, 0, textures[kBubbleSheet], kWhite);
    bubbleTail.Setup(0, 0, 8, 16, kBubbleTailU, 0, textures[kBubbleSheet], kWhite);
    gauge.Setup(74, 18, 8, 8, 0, 0, textures[kGaugeSheet], kWhite);
    background.Setup(0, 32, 256, 192, 0, 0, textures[kBackground], kWhite);
    floor.Setup(0, 80, 48, 144, 0, 0, textures[kFloor], kWhite);
    DeleteBalls();
    pose = kStand, punchActive = 0, actionTimer = 0, heroX = kHeroX;
    sparkShown = 0, sparkTimer = 0;
    throwMode = 0, throwTimer = 0;
    bubbleShown = 0, bubbleWord = 0;
    nextThrow = 0;
    timeLeft = kTimeLimit;
    countdown = kWaitFrames;
    waiting = true;
    std::snprintf(timeText, sizeof timeText, "000000");
    hits = misses = 0;
    frameCounter = 0;
    finishTimer = 0;
    // The music and stun handles are dropped without a stop, so ReleaseLevel must have ended
    // whatever they held before the job is prepared again.
    music = holdLoop = stunLoop = 0;
    for (uint32_t& loop : curveLoops)
        loop = 0;
    pauseLocked = 1;
    playState = kWait;
    outcome = kRunning;
    return true;
}

// Sprites and balls were set up with the textures, so they go before the textures are released.
// The destructor runs this once more, so it has to work on a job that is already emptied.
bool MuscleJob::ReleaseLevel()
{
    StopSound(music);
    StopSound(holdLoop);
    for (uint32_t& loop : curveLoops)
        StopSound(loop);
    StopSound(stunLoop);
    for (SpriteAnim* sprite : {&hero, &spark, &partner, &bubble, &bubbleTail, &gauge, &background, &floor})
        sprite->Reset();
    balls.clear();
    ReleaseTextures();
    return true;
}

bool MuscleJob::SetLevel(int32_t value)
{
    // A level past the tables would leave the job without throws: the gym never asks for one, but the
    // job does not rely on that.
    level = ClampLevel(value);
    throws = kThrows[level];
    nextThrow = 0;
    return true;
}

void MuscleJob::Pause()
{
    PauseSound(music, true);
    SilenceHeld(holdLoop);
    for (uint32_t loop : curveLoops)
        SilenceHeld(loop);
    SilenceHeld(stunLoop);
}

// The music goes on from its pause, but the loops were stopped, so each one still held is started
// anew. The new handle must replace the old one, or a later StopSound would miss the running loop.
void MuscleJob::Resume()
{
    PauseSound(music, false);
    if (holdLoop != 0)
        holdLoop = PlayLoop(kSoundHold);
    for (uint32_t& loop : curveLoops)
        if (loop != 0)
            loop = PlayLoop(kSoundCurve);
    if (stunLoop != 0)
        stunLoop = PlayLoop(kSoundStun);
}

void MuscleJob::UpdateGame()
{
    // Moves by one a frame, since MoveStraight and the bouncing ball's drift tell odd frames from
    // even ones by it.
    ++frameCounter;
    switch (playState) {
    case kWait:
    case kCountdown:
        if (StepCountdown(waiting, kMusic)) {
            playState = kPlay;
            pauseLocked = 0;
        } else if (!waiting) {
            playState = kCountdown;
        }
        break;
    case kPlay:
        StepPlay();
        break;
    case kFinished:
        // Balls still in flight when the time ran out vanish uncounted on the first finished
        // frame; the later calls find nothing left.
        DeleteBalls();
        if (finishTimer > 0) {
            --finishTimer;
            break;
        }
        Judge();
        break;
    default:
        break;
    }
}

void MuscleJob::StepPlay()
{
    const int32_t before = timeLeft--;
    // The cues come as the time has just dropped below 6, 5, 4, 3 and 2 seconds: 359 is one frame
    // less than 6 * 60.
    if (before == 359 || before == 299 || before == 239 || before == 179 || before == 119)
        PlayEffect(kSoundLastSeconds);
    // Time up changes the state but does not cut this frame off: the steps below still run, so a
    // punch on the last frame counts.
    if (timeLeft <= 0) {
        PlayEffect(kSoundTimeUp);
        PlayEffect(kSoundTimeUpVoice);
        bubbleShown = 1;
        bubbleWord = kWordFinish;
        finishTimer = kFinishFrames;
        playState = kFinished;
        pauseLocked = 1;
    }
    ThrowNext();
    StepHero();
    StepPartner();
    StepBalls();
    // The frame of the hit already takes one off, so a timer of 7 keeps the spark up for six
    // frames.
    if (sparkShown != 0 && --sparkTimer <= 0)
        sparkShown = 0;
}

// Makes at most one ball a frame, once the time left has come down to the record's: {26, 8, 2, 0}
// waits for 60 * 26 + 2 * 8 = 1576 frames. The test is an upper bound, so a record that comes due
// late is thrown on the next frame. The closing record of 0 seconds stops the walk, and nextThrow
// does not pass it.
void MuscleJob::ThrowNext()
{
    const Throw& record = throws[nextThrow];
    if (record.seconds <= 0 || timeLeft > 60 * record.seconds + 2 * record.thirtieths)
        return;
    ++nextThrow;
    auto ball = std::make_unique<Ball>();
    ball->kind = record.kind;
    ball->speed = kSpeeds[record.speedClass >= 0 && record.speedClass < 3 ? record.speedClass : 0];
    const float px = float(kPartnerX), py = float(kPartnerY);
    switch (record.kind) {
    case kHighBall:
        ball->Setup(px, py + 7, 16, 16, 0, 0, textures[kBallSheet], kWhite);
        break;
    case kLowBall:
        ball->Setup(px, py + 27, 16, 16, 0, 0, textures[kBallSheet], kWhite);
        break;
    case kBouncingBall:
        ball->Setup(px, py + 13, 24, 24, 0, 32, textures[kBallSheet], kWhite);
        // Overrides the table's speed class: bouncing balls all come at 2 pixels a frame.
        ball->speed = -4;
        ball->holdTime = kHoldFrames;
        // The direction is drawn at the throw but shows only after the hold. It also decides which
        // punch will strike the ball.
        ball->step = GameRandom::Below(2) == 0 ? -1 : 1;
        break;
    default:
        // A kind outside the list is flown as a curve ball; writing the kind back keeps the tests
        // on it in StepBall true.
        ball->kind = kCurveBall;
        ball->Setup(px, py - 8, 16, 16, 0, 16, textures[kBallSheet], kCurveTint);
        ball->wobble = 0;
        ball->wobbleDown = 0;
        // With all five loops busy the ball flies silently.
        for (uint32_t& loop : curveLoops) {
            if (loop == 0) {
                loop = PlayLoop(kSoundCurve);
                break;
            }
        }
        break;
    }
    if (ball->kind != kCurveBall)
        PlayEffect(kSoundThrow);
    throwMode = ball->kind == kLowBall ? 1 : 0;
    throwTimer = kThrowFrames;
    ShowPartnerCell();
    balls.push_back(std::move(ball));
}

// Takes new input only when the last action has run out. punchActive is cleared first and set on
// the frame of the press alone, so a punch can connect in that one frame, while its pose stays for
// 8 more and input is read again on the ninth. Ducking is tested first and has no timer, so it
// lasts as long as the button is held and keeps punches out.
void MuscleJob::StepHero()
{
    punchActive = 0;
    if (actionTimer < 1) {
        heroX = kHeroX;
        // Ends the loop of a stun on the first frame the hero is free again.
        StopSound(stunLoop);
        if (PadHeld(1)) {
            if (pose != kDuck)
                PlayEffect(kSoundDuck);
            pose = kDuck;
        } else if (PadPressed(5)) {
            pose = kHighPunch, punchActive = 1, actionTimer = kPunchFrames;
            PlayEffect(kSoundPunchHigh);
        } else if (PadPressed(4)) {
            pose = kLowPunch, punchActive = 1, actionTimer = kPunchFrames;
            PlayEffect(kSoundPunchLow);
        } else {
            pose = kStand;
        }
    } else {
        --actionTimer;
        // Shakes the stunned hero 0 to 2 pixels to the left. StepBall measures from heroX, so the
        // shake moves the reach with it.
        if (pose == kStunned)
            heroX = kHeroX - (actionTimer / 2) % 3;
    }
    hero.x = float(heroX);
    // Poses are numbered by their cell, two to a row: kDuck, 3, is the right cell of the second
    // row, at (56, 48).
    hero.u = float(kHeroWidth * (pose % 2));
    hero.v = float(48 * (pose / 2));
}

// A laugh of 32 frames shows its first cell while the timer is above 16 and its second cell after
// that. With no time on the timer the idle cell stands, whatever the mode.
void MuscleJob::ShowPartnerCell()
{
    const float* cell = kPartnerIdle;
    if (throwTimer > 0)
        cell = throwMode == 2 ? kPartnerLaugh[throwTimer > 16 ? 0 : 1] : kPartnerThrow[throwMode == 1 ? 1 : 0];
    partner.u = cell[0], partner.v = cell[1];
}

void MuscleJob::StepPartner()
{
    if (throwTimer > 0 && --throwTimer == 0)
        throwMode = 0;
    ShowPartnerCell();
}

void MuscleJob::StepBalls()
{
    // After an erase the next ball has moved into place i, so i must stay, or that ball would miss
    // its step.
    for (size_t i = 0; i < balls.size();) {
        if (StepBall(*balls[i]))
            balls.erase(balls.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void MuscleJob::MoveStraight(Ball& ball)
{
    // Half the speed a frame; odd speeds take the half-unit on odd frames.
    int32_t step = ball.speed / 2;
    // For a speed of -3 the division gives -1 and the odd frame adds another -1: steps of 1 and 2
    // pixels, 1.5 on average.
    if (ball.speed % 2 != 0 && frameCounter % 2 != 0)
        step += ball.speed < 0 ? -1 : 1;
    ball.x += float(step);
}

// The spark's height is read from the pose, so this must run while the punch pose is still set.
// The punch is not used up: another ball in reach that wants the same height is struck in the same
// frame.
void MuscleJob::Hit(Ball& ball, int32_t count)
{
    hits += count;
    ball.flyingAway = 1;
    sparkShown = 1;
    sparkTimer = kSparkFrames;
    spark.x = 60.0f;
    spark.y = pose == kHighPunch ? 113.0f : 126.0f;
    PlayEffect(kSoundHit);
    PlayEffect(kSoundAway);
}

// Replaces whatever the hero was doing, a punch or a stun included, by a hit of six frames. Balls
// later in the list then find no punch pose in this frame.
void MuscleJob::Miss(Ball& ball, int32_t count)
{
    misses += count;
    ball.falling = 1;
    pose = kHit;
    actionTimer = kHitFrames;
    PlayEffect(kSoundMiss);
}

// Distance counts from heroX plus half the hero's width, 25 + 28 = 53 while he is not shaking. A
// ball thrown at 187 starts 134 away, can be punched from 16 down to 1 and is missed at 0. Balls
// already punched or missed return early through their flags, so that none is counted twice.
bool MuscleJob::StepBall(Ball& ball)
{
    if (ball.kind == kCurveBall)
        return StepCurveBall(ball, int32_t(ball.x) - kHeroWidth / 2 - heroX);
    if (ball.flyingAway != 0) {
        ball.x += 4.0f, ball.y -= 2.0f;
        Spin(ball, 1);
        return ball.x > 256.0f;
    }
    if (ball.falling != 0) {
        ball.x -= 1.0f, ball.y += 3.0f;
        Spin(ball, 2);
        return ball.y > 224.0f;
    }
    const int32_t distance = int32_t(ball.x) - kHeroWidth / 2 - heroX;
    const bool bouncing = ball.kind == kBouncingBall;
    // A bouncing ball weighs three times in the share, whether it is punched or missed.
    const int32_t count = bouncing ? 3 : 1;
    if (distance <= 0) {
        Miss(ball, count);
        return false;
    }
    if (distance <= kReach && punchActive != 0) {
        // A bouncing ball that will rise wants the high punch and one that will sink the low
        // punch; the others go by their kind.
        const int32_t wanted = bouncing ? (ball.step < 0 ? kHighPunch : kLowPunch)
                                        : (ball.kind == kHighBall ? kHighPunch : kLowPunch);
        if (pose == wanted) {
            Hit(ball, count);
            return false;
        }
    }
    // For a ball 24 wide the hold begins once x is below 116: from 187 at 2 pixels a frame that is
    // 115, after 36 frames. It then stays for 60 frames without moving or turning, and holdDone
    // keeps it from stopping a second time.
    if (bouncing && distance > kReach && ball.holdDone == 0 && ball.x + ball.w / 2.0f < kHoldLine) {
        // The ball stands still in the air before its last stretch.
        if (holdLoop == 0)
            holdLoop = PlayLoop(kSoundHold);
        if (--ball.holdTime <= 0) {
            ball.holdDone = 1;
            StopSound(holdLoop);
            PlayEffect(kSoundHoldEnd);
        }
        return false;
    }
    MoveStraight(ball);
    // After the hold the ball drifts one pixel up or down every second frame.
    if (bouncing && ball.holdDone != 0 && frameCounter % 2 != 0)
        ball.y += float(ball.step);
    Spin(ball, 0);
    return false;
}

// A curve ball cannot be punched and counts neither as a hit nor as a miss. From distance 0 to -5
// the hero must be ducking or he is stunned; beyond that the ball is dodged and flies on until x
// is negative. At 3 pixels a frame it stands at -1 and then -4, so two frames need the duck; at 4
// pixels it stands at -2 alone.
bool MuscleJob::StepCurveBall(Ball& ball, int32_t distance)
{
    if (ball.flyingAway != 0) {
        if (ball.x < 0.0f) {
            StopOneCurveLoop();
            return true;
        }
    } else if (distance < -5) {
        ball.flyingAway = 1;
        PlayEffect(kSoundAway);
    } else if (distance <= 0 && pose != kDuck) {
        pose = kStunned;
        actionTimer = kStunFrames;
        throwMode = 2;
        throwTimer = kLaughFrames;
        ShowPartnerCell();
        StopOneCurveLoop();
        // A loop may still run from an earlier stun, and storing the new handle over it would
        // leave it with nothing to stop it by.
        StopSound(stunLoop);
        stunLoop = PlayLoop(kSoundStun);
        return true;
    }
    ball.x += float(ball.speed);
    // The wobble swings from 6 to -5, and a quarter of it is cut toward zero. That adds 1 on five
    // frames and takes 1 off on three, so the ball sinks by 2 pixels in each swing of 22 frames.
    ball.y += float(ball.wobble / 4);
    ball.wobble += ball.wobbleDown != 0 ? -1 : 1;
    if (ball.wobble >= kWobbleHigh)
        ball.wobbleDown = 1;
    else if (ball.wobble <= kWobbleLow)
        ball.wobbleDown = 0;
    return false;
}

// The handles are not tied to single balls. All play the same sound, so ending the first one held
// serves for whichever ball is leaving.
void MuscleJob::StopOneCurveLoop()
{
    for (uint32_t& loop : curveLoops) {
        if (loop != 0) {
            StopSound(loop);
            return;
        }
    }
}

void MuscleJob::DeleteBalls()
{
    balls.clear();
    // Their loops go with them.
    StopSound(holdLoop);
    for (uint32_t& loop : curveLoops)
        StopSound(loop);
}

// Decides once: UpdateGame goes on calling it, but the outcome is then no longer kRunning. The
// share is cut to whole percent, so 16 of 19, or 84.2, is 84 and passes at 80 but not at 85.
void MuscleJob::Judge()
{
    if (outcome != kRunning)
        return;
    const int32_t counted = hits + misses;
    // Every list starts with a counted ball; an empty count still fails rather than divides by zero.
    const int32_t share = counted > 0 ? hits * 100 / counted : 0;
    if (share < Threshold(GameSystem.gameLanguage, ProgressOptions::GameLevel())) {
        outcome = kFailure;
        return;
    }
    outcome = kSuccess;
    GymWorld& world = GetGymWorld();
    // Without a player in the world the training still succeeds and only the factor is left alone.
    // It runs from 0.1 at level 0 to 0.7 at level 6.
    if (world.HasPlayer())
        world.SetMuscleFactor(0.1f * float(level + 1));
}

// One sprite is moved from cell to cell: a left end, the middles and a right end, 8 pixels each,
// so two middles give a box of 32 pixels. The number of middles and the offsets go by the word
// and, for some words, the language. The text is drawn last, over the box.
void MuscleJob::DrawBubble()
{
    const int32_t language = GameSystem.gameLanguage;
    const float px = partner.x, py = partner.y;
    int32_t middles = 2;
    float wordX = px - 8.0f, boxX = px - 20.0f;
    if (bubbleWord == kWordGo) {
        wordX = px - 12.0f;
        middles = language == 3 ? 5 : language == 5 ? 3 : 2;
    } else if (bubbleWord == kWordFinish) {
        wordX = px - 14.0f, boxX = px - 22.0f;
        middles = language == 2 || language == 5 ? 4 : language == 3 ? 3 : 6;
    }
    bubble.y = py - 24.0f;
    bubble.x = boxX, bubble.u = kBubbleLeftU;
    bubble.Draw();
    bubble.u = kBubbleMiddleU;
    for (int32_t i = 0; i < middles; ++i) {
        bubble.x = boxX + 8.0f * float(i + 1);
        bubble.Draw();
    }
    bubble.x = boxX + 8.0f * float(middles + 1), bubble.u = kBubbleRightU;
    bubble.Draw();
    bubbleTail.x = px, bubbleTail.y = py - 9.0f;
    bubbleTail.Draw();
    DrawBubbleText(wordX, py - 19.0f, BubbleText(bubbleWord));
}

// Later draws cover earlier ones, so the balls pass in front of the hero and the spark lies over
// both.
void MuscleJob::DrawGame()
{
    if (outcome == kNotPrepared)
        return;
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, kBlack);
    background.Draw();
    floor.y = 80.0f;
    floor.x = 0.0f, floor.w = 48.0f, floor.u = 0.0f;
    floor.Draw();
    floor.w = 16.0f, floor.u = 48.0f;
    // Ten tiles of 16 pixels fill the stretch from 48 to 208 between two end pieces of 48. They
    // share one sprite, so w and u are set again before each kind of piece.
    for (int32_t x = 48; x <= 192; x += 16) {
        floor.x = float(x);
        floor.Draw();
    }
    floor.x = 208.0f, floor.w = 48.0f, floor.u = 64.0f;
    floor.Draw();
    partner.Draw();
    if (bubbleShown != 0)
        DrawBubble();
    hero.Draw();
    for (const std::unique_ptr<Ball>& ball : balls)
        ball->Draw();
    if (sparkShown != 0)
        spark.Draw();
    DrawHeader(332, timeLeft, gauge);
}
