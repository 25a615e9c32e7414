/*
 * Runs the treadmill minigame, in which the player alternates two buttons to stay on a belt whose
 * speed and direction change by a timed table. Prepare resets everything, SetLevel picks the
 * table, and UpdateGame then steps one state per frame: wait, countdown, run, and from there
 * either finished or falling and fallen. During the run, button steps and belt drift are gathered
 * in pendingPush and move the runner once at the end of the frame. The outcome stays kRunning
 * through the closing animations and turns to success or failure only when they are over. DrawGame
 * shows the state the update left.
 */
#include "game2/jobmission/StaminaJob.h"

#include <cstdio>
#include <initializer_list>
#include <new>

#include "game2/jobmission/GymWorld.h"
#include "game2/jobmission/JobFont.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "game2/system/minigame/PadQueries.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

using Event = StaminaJob::Event;
constexpr int32_t R = StaminaJob::kRandomDirection;

// Rows are seconds left, direction and speed. They must descend in seconds because TakeEvent looks
// only at the next row, and the closing row with 0 seconds is what stops it from reading past the
// table.
constexpr Event kStaminaLevel0[] = {{30, 0, 0}, {25, 1, 0}, {15, 0, 0}, {10, 0, 1}, {5, 1, 1}, {0, 0, 0}};
constexpr Event kStaminaLevel1[] = {{30, 0, 0}, {25, 1, 1}, {20, 0, 1}, {18, 1, 2}, {15, 0, 1},
                             {10, 1, 2}, {5, 0, 3},  {0, 0, 0}};
constexpr Event kStaminaLevel2[] = {{30, R, 1}, {27, R, 2}, {24, R, 3}, {20, R, 1}, {15, R, 3},
                             {12, R, 4}, {10, R, 2}, {6, R, 3},  {2, R, 5},  {0, 0, 0}};
constexpr Event kStaminaLevel3[] = {{30, 1, 1}, {27, 0, 2}, {23, 0, 3}, {20, 0, 5}, {16, 1, 3},
                             {12, 1, 5}, {8, 1, 6},  {7, 0, 5},  {4, 1, 5},  {0, 0, 0}};
constexpr Event kStaminaLevel4[] = {{30, 1, 1}, {28, 0, 2}, {26, 1, 3}, {22, 0, 5}, {19, 1, 3}, {15, 1, 5},
                             {12, 0, 2}, {9, 0, 5},  {7, 1, 4},  {5, 0, 5},  {4, 1, 6},  {0, 0, 0}};
constexpr Event kStaminaLevel5[] = {{30, 0, 4}, {28, 0, 0}, {26, 1, 5}, {24, 1, 3}, {22, 0, 2},
                             {20, 0, 6}, {16, 1, 4}, {13, 0, 5}, {10, 1, 5}, {8, 0, 4},
                             {7, 1, 5},  {6, 0, 3},  {4, 0, 6},  {2, 1, 4},  {0, 0, 0}};
constexpr Event kStaminaLevel6[] = {{30, 1, 5}, {29, 0, 5}, {28, 1, 1}, {25, 1, 6}, {23, 0, 5}, {22, 1, 5}, {20, 0, 5},
                             {19, 1, 5}, {18, 0, 6}, {15, 1, 6}, {13, 0, 6}, {10, 1, 6}, {9, 1, 5},  {8, 0, 5},
                             {6, 1, 5},  {5, 1, 6},  {4, 0, 6},  {3, 1, 6},  {2, 0, 6},  {1, 1, 6},  {0, 0, 0}};
constexpr const Event* kEvents[StaminaJob::kSpeedLevels] = {kStaminaLevel0, kStaminaLevel1, kStaminaLevel2, kStaminaLevel3,
                                                            kStaminaLevel4, kStaminaLevel5, kStaminaLevel6};

// Calls of StepBelt between two steps of the belt picture, by speed. This sets only how fast the
// belt looks; the push on the runner comes from kDrifts.
constexpr int32_t kIntervals[StaminaJob::kSpeedLevels] = {14, 12, 10, 8, 6, 4, 2};
// Pixels of drift gathered per frame, by speed. StepDrift hands them on once they add up to at
// least 1.
constexpr float kDrifts[StaminaJob::kSpeedLevels] = {0.3f, 0.45f, 0.5f, 0.55f, 0.575f, 0.6f, 0.625f};

// StaminaTexture positions in the job's "TEXTURE" table.
enum StaminaTexture : int32_t { kRunnerSheet, kTrainerSheet, kTreadmill, kStaminaGaugeSheet, kStaminaBackground, kStaminaBubbleSheet, kSweat };

// Cells of the sheets (u, v), the pictures' own layout.
constexpr float kTrainerIdle[2] = {0, 0}, kTrainerWarning[2] = {32, 0};
constexpr float kTrainerCheer[2][2] = {{64, 0}, {96, 0}};
constexpr float kTrainerFail[2][2] = {{0, 48}, {32, 48}};
constexpr float kPostIdleU = 0, kPostWarningU = 16, kPostV = 64;
constexpr float kBeltTopV = 0, kBeltBottomV = 16, kBeltCapV = 32, kRollerV = 48, kArrowV = 56;
constexpr float kStaminaBubbleLeftU = 0, kStaminaBubbleMiddleU = 8, kStaminaBubbleRightU = 16, kStaminaBubbleTailU = 24, kMarkU = 32;
constexpr int32_t kBeltPhases = 4;
constexpr int32_t kArrowTravel = 8;

constexpr int32_t kFallFrames = 40;
constexpr int32_t kFallenFrames = 180;
constexpr int32_t kCheerFrames = 240;
// Counted in StepEvent calls from the frame the row is taken: the belt changes on the 10th, and
// the event ends on the 30th.
constexpr int32_t kEventApplyFrame = 10, kEventEndFrame = 30;

int32_t StaminaLanguage()
{
    return GameSystem.gameLanguage;
}

} // namespace

// Clamps an out-of-range level, so the answer is a real table ending in its 0-second row.
const StaminaJob::Event* StaminaJob::Events(int32_t level)
{
    return kEvents[ClampLevel(level)];
}

// Answers 0 for a speed outside the table, while StepInterval falls back to the slowest interval,
// 14. The steps of the run index the tables directly instead, so beltSpeed itself must stay in
// range.
float StaminaJob::DriftPerFrame(int32_t speed)
{
    return speed >= 0 && speed < kSpeedLevels ? kDrifts[speed] : 0.0f;
}

int32_t StaminaJob::StepInterval(int32_t speed)
{
    return speed >= 0 && speed < kSpeedLevels ? kIntervals[speed] : kIntervals[0];
}

// Null when memory runs out. Otherwise the caller owns the job.
JobGame* StaminaJob::Make()
{
    return new (std::nothrow) StaminaJob();
}

StaminaJob::StaminaJob()
{
    // A job that is never given a level still has a table to read.
    events = kEvents[0];
}

StaminaJob::~StaminaJob()
{
    StopSound(beltLoop);
    StopSound(music);
}

bool StaminaJob::Prepare()
{
    // Set until the last line, so DrawGame draws nothing from a half-prepared job.
    outcome = kNotPrepared;
    // Must come before the Setup calls, which are handed the texture entries it fills.
    BindTextures();
    runner.Setup(kStartX, kStartY, 32, 48, 0, 0, textures[kRunnerSheet], 0xFFFFFFFFu);
    sweat.Setup(0, 0, 16, 16, 0, 0, textures[kSweat], 0xFFFFFFFFu);
    trainer.Setup(188, 110, 32, 48, kTrainerIdle[0], kTrainerIdle[1], textures[kTrainerSheet], 0xFFFFFFFFu);
    bubble.Setup(0, 0, 8, 16, kStaminaBubbleLeftU, 0, textures[kStaminaBubbleSheet], 0xFFFFFFFFu);
    bubbleTail.Setup(0, 0, 8, 16, kStaminaBubbleTailU, 0, textures[kStaminaBubbleSheet], 0xFFFFFFFFu);
    mark.Setup(211, 92, 16, 16, kMarkU, 0, textures[kStaminaBubbleSheet], 0xFFFFFFFFu);
    beltTop.Setup(0, 152, 16, 16, 0, kBeltTopV, textures[kTreadmill], 0xFFFFFFFFu);
    beltBottom.Setup(0, 168, 16, 16, 0, kBeltBottomV, textures[kTreadmill], 0xFFFFFFFFu);
    roller.Setup(0, 172, 8, 8, 0, kRollerV, textures[kTreadmill], 0xFFFFFFFFu);
    arrow.Setup(0, 157, 16, 8, 0, kArrowV, textures[kTreadmill], 0xFFFFFFFFu);
    post.Setup(176, 126, 16, 32, kPostIdleU, kPostV, textures[kTreadmill], 0xFFFFFFFFu);
    background.Setup(0, 32, 256, 192, 0, 0, textures[kStaminaBackground], 0xFFFFFFFFu);
    gauge.Setup(74, 18, 8, 8, 0, 0, textures[kStaminaGaugeSheet], 0xFFFFFFFFu);

    runnerX = kStartX, runnerY = kStartY;
    runFrame = 0, facingRow = 0, facing = 0;
    latchA = latchB = 0;
    pendingPush = 0.0f;
    runTimer = 0;
    fallTimer = kFallFrames;
    alarm = 0, alarmCounter = 0;
    bubbleShown = 0, bubbleWord = 0, markShown = 0;
    beltSpeed = 0, beltDirection = kPushLeft;
    stepInterval = stepCounter = kIntervals[0];
    drift = 0.0f;
    beltPhase = 0, arrowOffset = 0;
    nextEvent = 0;
    timeLeft = kTimeLimit;
    countdown = kWaitFrames;
    waiting = true;
    std::snprintf(timeText, sizeof timeText, "000000");
    eventPending = 0, eventCounter = 0;
    stateTimer = 0;
    // Forgets the handles without stopping their sounds, so sounds of an earlier round must have
    // been stopped before, as ReleaseLevel does.
    music = beltLoop = 0;
    pauseLocked = 1;
    playState = kWait;
    outcome = kRunning;
    return true;
}

bool StaminaJob::ReleaseLevel()
{
    StopSound(music);
    StopSound(beltLoop);
    for (SpriteAnim* sprite : {&runner, &sweat, &trainer, &bubble, &bubbleTail, &mark, &beltTop, &beltBottom, &roller,
                               &arrow, &post, &background, &gauge})
        sprite->Reset();
    ReleaseTextures();
    return true;
}

bool StaminaJob::SetLevel(int32_t value)
{
    // A level past the tables would leave the job without events: the gym never asks for one, but the
    // job does not rely on that.
    level = ClampLevel(value);
    events = kEvents[level];
    // The index belongs to the table just replaced. Kept, it could point past the end of a shorter
    // one: row 15 of level 6 does not exist among level 0's six rows.
    nextEvent = 0;
    return true;
}

// The music is only paused and keeps its place, whereas the belt loop is stopped and started
// afresh by Resume under a new handle.
void StaminaJob::Pause()
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && music != 0)
        slots->Pause(music, true, 0);
    // The handle stays held: it says the loop is to run again on resume.
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && beltLoop != 0)
        slots->Stop(beltLoop, 0);
}

void StaminaJob::Resume()
{
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && music != 0)
        slots->Pause(music, false, 0);
    if (beltLoop != 0)
        beltLoop = PlayLoop(beltSpeed > 3 ? kSoundBeltFast : kSoundBelt);
}

void StaminaJob::StartBeltLoop()
{
    StopSound(beltLoop);
    beltLoop = PlayLoop(beltSpeed > 3 ? kSoundBeltFast : kSoundBelt);
}

void StaminaJob::ShowTrainer(float u, float v)
{
    trainer.u = u, trainer.v = v;
}

void StaminaJob::UpdateGame()
{
    switch (playState) {
    case kWait:
    case kCountdown:
        // Both states share this step. When it answers true the run begins and pausing is allowed;
        // until then, the state moves to kCountdown once waiting is false.
        if (StepCountdown(waiting, kMusic)) {
            ShowTrainer(kTrainerIdle[0], kTrainerIdle[1]);
            post.u = kPostIdleU;
            playState = kRun;
            pauseLocked = 0;
            if (beltLoop == 0)
                beltLoop = PlayLoop(kSoundBelt);
        } else if (!waiting) {
            playState = kCountdown;
        }
        break;
    case kRun:
        StepRun();
        break;
    case kFinished:
        StepFinished();
        break;
    case kFalling:
        StepFalling();
        break;
    case kFallen:
        StepFallen();
        break;
    default:
        break;
    }
}

// The order matters. TakeEvent comes before StepEvent so that a new row counts this frame,
// StepButtons and StepDrift fill pendingPush, and TestEdges runs after StepButtons because it
// overrides the runner's picture on a fall. The push is applied last, so a runner pushed over the
// edge is noticed on the next frame.
void StaminaJob::StepRun()
{
    const int64_t before = timeLeft--;
    // True for counts from 0 up to the 32-bit limit. A negative count has its upper half set, so
    // below zero neither the warning sounds nor the time-up branch can trigger.
    const bool lowWordOnly = (uint64_t(timeLeft) >> 32) == 0;
    // Compares the count before the decrement. The values lie 60 frames apart, which gives five
    // warnings, the last at 119.
    if (lowWordOnly && (before == 359 || before == 299 || before == 239 || before == 179 || before == 119))
        PlayEffect(kSoundLastSeconds);
    bool takeEvents = true;
    if (lowWordOnly && timeLeft <= kRunEndFrames) {
        StopSound(beltLoop);
        PlayEffect(kSoundTimeUp);
        PlayEffect(kSoundTimeUpVoice);
        // The rest of the frame still runs, and TestEdges may replace this state with kFalling. A
        // runner already over the edge on the last frame therefore falls instead of finishing.
        playState = kFinished;
        pauseLocked = 1;
        stateTimer = 0;
        takeEvents = false;
    }
    if (takeEvents)
        TakeEvent();
    StepEvent();
    StepButtons();
    StepBelt();
    StepDrift();
    TestEdges();
    // The cast drops the fraction of the whole sum, toward zero: a push of 1.2 moves one pixel,
    // and so does -1.2 the other way.
    runnerX += int32_t(pendingPush);
    pendingPush = 0.0f;
    runner.x = float(runnerX);
}

// Takes at most one row per call, once the seconds left are down to the row's. Random entries are
// rolled here, so the choice is fixed before the warning shows. Taking a row restarts the counter
// and overwrites an event still pending, which is why rows need to be more than kEventApplyFrame
// frames apart to have an effect.
void StaminaJob::TakeEvent()
{
    const Event& event = events[nextEvent];
    if (event.seconds <= 0 || timeLeft / kFrameRate > event.seconds)
        return;
    eventDirection = event.direction == kRandomDirection ? GameRandom::Below(2) : event.direction;
    eventSpeed = event.speed == kRandomSpeed ? GameRandom::Below(kSpeedLevels) : event.speed;
    ++nextEvent;
    eventPending = 1;
    eventCounter = 0;
}

void StaminaJob::StepEvent()
{
    if (eventPending == 0) {
        ShowTrainer(kTrainerIdle[0], kTrainerIdle[1]);
        post.u = kPostIdleU;
        return;
    }
    ++eventCounter;
    // Tests for equality, so the change happens once per event. kKeep leaves the direction or
    // speed as it was.
    if (eventCounter == kEventApplyFrame) {
        if (eventDirection != kKeep)
            beltDirection = eventDirection;
        if (eventSpeed != kKeep)
            beltSpeed = eventSpeed;
        // StepBelt picks the new interval up when its counter next runs out, so the step under way
        // keeps its old length.
        stepInterval = kIntervals[beltSpeed];
        ShowTrainer(kTrainerWarning[0], kTrainerWarning[1]);
        post.u = kPostWarningU;
        PlayEffect(kSoundEvent);
        StartBeltLoop();
    }
    if (eventCounter >= kEventEndFrame)
        eventPending = 0;
}

// A press counts only if the other button was the last to count, so hammering one button does
// nothing. Both latches start at 0, so either button may begin. Pressing both in one frame can
// pass both tests, yet pushed is a single flag and gives one push.
void StaminaJob::StepButtons()
{
    const GcPadButton* buttons = GcPad::State().buttons;
    bool pushed = false;
    if (buttons[kRunButtonA].trigger != 0 && latchA == 0) {
        latchA = 1, latchB = 0;
        PlayEffect(kSoundStepA);
        pushed = true;
    }
    if (buttons[kRunButtonB].trigger != 0 && latchB == 0) {
        latchB = 1, latchA = 0;
        // The four running pictures lie 32 apart, 0, 32, 64, 96 and back to 0. Only button B
        // advances them, so a full cycle takes eight alternating presses.
        runFrame = runFrame + 32 >= 128 ? 0 : runFrame + 32;
        PlayEffect(kSoundStepB);
        pushed = true;
    }
    if (pushed) {
        pendingPush += facing != 0 ? kPushPerStep : -kPushPerStep;
        // After a step the picture holds for ten frames without another; on the eleventh the timer
        // goes below 0 and the standing picture returns.
        runTimer = 10;
    } else if (--runTimer < 0) {
        runFrame = 0;
    }
    // Read after the push, so a turn affects steps from the next frame on. Input 3 wins when both
    // are held.
    if (PadHeld(3))
        facing = 0, facingRow = 0;
    else if (PadHeld(2))
        facing = 1, facingRow = 48;
    runner.u = float(runFrame), runner.v = float(facingRow);
}

void StaminaJob::StepBelt()
{
    if (--stepCounter > 0)
        return;
    stepCounter = stepInterval;
    const bool right = beltDirection == kPushRight;
    // Going left adds 3 instead of subtracting 1, which keeps the remainder from going negative:
    // phase 0 becomes (0 + 3) % 4 = 3.
    beltPhase = (beltPhase + (right ? 1 : kBeltPhases - 1)) % kBeltPhases;
    // Runs 2, 4, 6 and then back to 0 to the right, and the mirror image to the left.
    arrowOffset += right ? 2 : -2;
    if (arrowOffset >= kArrowTravel || arrowOffset <= -kArrowTravel)
        arrowOffset = 0;
}

void StaminaJob::StepDrift()
{
    // At speed 0 the sum goes 0.3, 0.6, 0.9, 1.2, so every fourth call pushes 1.2 and starts again
    // from 0. At speed 6 it reaches 1.25 on every second call.
    drift += kDrifts[beltSpeed];
    if (drift < 1.0f)
        return;
    pendingPush += beltDirection == kPushRight ? drift : -drift;
    drift = 0.0f;
}

// Looks at the position before this frame's push. Past the outer limits the fall begins, with a
// row of the sheet chosen by facing. Between the alarm and fall limits the sweat blinks, and
// inside them the alarm is cleared so that it starts switched on next time.
void StaminaJob::TestEdges()
{
    if (runnerX < kFallLeft || runnerX > kFallRight) {
        runFrame = 0;
        facingRow = facing != 0 ? 144 : 96;
        runner.u = 0.0f, runner.v = float(facingRow);
        playState = kFalling;
        pauseLocked = 1;
        stateTimer = 0;
        PlayEffect(kSoundSlip);
        return;
    }
    if (runnerX < kAlarmLeft || runnerX > kAlarmRight) {
        if (alarmCounter == 0) {
            alarm = alarm != 0 ? 0 : 1;
            if (alarm != 0)
                PlayEffect(kSoundAlarm);
        }
        // The counter goes round 0, 1, 2, so the alarm flips every third frame and its sound plays
        // every sixth.
        alarmCounter = (alarmCounter + 1) % 3;
    } else {
        alarm = 0;
        alarmCounter = 0;
    }
}

void StaminaJob::StepFinished()
{
    bubbleShown = 1;
    bubbleWord = kWordFinish;
    markShown = 1;
    if (stateTimer < kCheerFrames) {
        const int32_t cell = (stateTimer / 30) % 2;
        ShowTrainer(kTrainerCheer[cell][0], kTrainerCheer[cell][1]);
        ++stateTimer;
        return;
    }
    // The state keeps being stepped after the cheer. This test makes sure the stamina gain is
    // added only once.
    if (outcome != kRunning)
        return;
    outcome = kSuccess;
    GymWorld& world = GetGymWorld();
    if (world.HasPlayer())
        world.SetStaminaValue(world.StaminaValue() + kStaminaGain);
}

void StaminaJob::StepFalling()
{
    StepBelt();
    StepDrift();
    // The belt and the drift go on for show, but their push is thrown away: during the fall the
    // position is set below.
    pendingPush = 0.0f;
    // The side is worked out again from the position on each call. The shaking stays within one
    // pixel of the fall limit, so the answer does not change midway.
    const bool left = runnerX < kStartX;
    if (stateTimer < kFallFrames) {
        // Moves one pixel out and back, two frames at each place.
        const bool out = (stateTimer / 2) % 2 != 0;
        runnerX = left ? (out ? kFallLeft - 1 : kFallLeft) : (out ? kFallRight + 1 : kFallRight);
        if (stateTimer % 11 == 0) {
            alarm = alarm != 0 ? 0 : 1;
            if (alarm != 0)
                PlayEffect(kSoundAlarm);
        }
        ++stateTimer;
        --fallTimer;
        runner.x = float(runnerX);
        return;
    }
    runnerX = left ? 20 : 191;
    runnerY = kFallenY;
    runner.x = float(runnerX), runner.y = float(runnerY);
    alarm = 0;
    PlayEffect(kSoundFall);
    StopSound(music);
    StopSound(beltLoop);
    playState = kFallen;
    stateTimer = 0;
}

void StaminaJob::StepFallen()
{
    if (stateTimer < kFallenFrames) {
        const int32_t cell = (stateTimer / 8) % 2;
        ShowTrainer(kTrainerFail[cell][0], kTrainerFail[cell][1]);
        runner.u = float(32 * cell);
        // The picture changes every 8 frames, and the sound plays on the first frame of each,
        // alternating between the two.
        if (stateTimer % 8 == 0)
            PlayEffect(cell == 0 ? kSoundFailA : kSoundFailB);
        ++stateTimer;
        return;
    }
    // Failure is reported only after the 180 frames of the fallen animation, and a result already
    // set is left alone.
    if (outcome == kRunning)
        outcome = kFailure;
}

// Builds the box from a left cell, some middle cells and a right cell, each 8 wide, with the same
// sprite moved and drawn again. The finish word with 6 middles starts at 136, has its right cell
// at 136 + 56 = 192 and so ends at 200. Start, text position and middles depend on the word and
// language and must be changed together. The text comes last, to lie on top.
void StaminaJob::DrawBubble()
{
    const int32_t language = StaminaLanguage();
    float boxX = 168.0f, wordX = 180.0f;
    int32_t middles = 2;
    if (bubbleWord == kWordGo) {
        wordX = 176.0f;
        middles = language == 3 ? 5 : language == 5 ? 3 : 2;
    } else if (bubbleWord == kWordFinish) {
        boxX = 136.0f, wordX = 144.0f, middles = 6;
        if (language == 2 || language == 5)
            boxX = 156.0f, wordX = 164.0f, middles = 4;
        else if (language == 3 || language == 4)
            boxX = 166.0f, wordX = 174.0f, middles = 3;
    }
    bubble.y = 86.0f;
    bubble.x = boxX;
    bubble.u = kStaminaBubbleLeftU;
    bubble.Draw();
    bubble.u = kStaminaBubbleMiddleU;
    for (int32_t i = 0; i < middles; ++i) {
        bubble.x = boxX + 8.0f * float(i + 1);
        bubble.Draw();
    }
    bubble.x = boxX + 8.0f * float(middles + 1);
    bubble.u = kStaminaBubbleRightU;
    bubble.Draw();
    bubbleTail.x = trainer.x;
    bubbleTail.y = 101.0f;
    bubbleTail.Draw();
    DrawBubbleText(wordX, 91.0f, BubbleText(bubbleWord));
}

void StaminaJob::DrawBelt()
{
    const float phaseU = 16.0f * float(beltPhase);
    // Each row is a cap at 64, six moving middles from 80 to 160 and a cap at 176. The caps share
    // one sheet row, so u and v are set again for each part.
    for (SpriteAnim* row : {&beltTop, &beltBottom}) {
        const float middleV = row == &beltTop ? kBeltTopV : kBeltBottomV;
        row->x = 64.0f, row->u = 0.0f, row->v = kBeltCapV;
        row->Draw();
        row->u = phaseU, row->v = middleV;
        for (int32_t x = 80; x <= 160; x += 16) {
            row->x = float(x);
            row->Draw();
        }
        row->x = 176.0f, row->u = 16.0f, row->v = kBeltCapV;
        row->Draw();
    }
    // Rollers have two pictures, so they repeat twice in the belt's four phases.
    roller.u = 8.0f * float(beltPhase % 2);
    for (int32_t x = 83; x <= 163; x += 16) {
        roller.x = float(x);
        roller.Draw();
    }
    arrow.u = beltDirection == kPushRight ? 16.0f : 0.0f;
    for (float x : {72.0f, 168.0f}) {
        arrow.x = x + float(arrowOffset);
        arrow.Draw();
    }
}

void StaminaJob::DrawGame()
{
    if (outcome == kNotPrepared)
        return;
    // What is drawn later lies on top: the belt covers the post's foot where they overlap, and the
    // runner and his sweat cover the belt.
    MiniGameScreen::Instance().FillRect(0.0f, 0.0f, 320.0f, 240.0f, kBlack);
    background.Draw();
    trainer.Draw();
    if (markShown != 0)
        mark.Draw();
    if (bubbleShown != 0)
        DrawBubble();
    post.Draw();
    DrawBelt();
    runner.x = float(runnerX), runner.y = float(runnerY);
    runner.Draw();
    if (alarm != 0) {
        // Puts the sweat behind the runner, on the side he faces away from: 8 pixels out to the
        // left when facing right, otherwise at 24 so that it sticks out 8 beyond his width of 32.
        sweat.x = float(facing != 0 ? runnerX - 8 : runnerX + 24);
        sweat.y = float(runnerY);
        sweat.Draw();
    }
    DrawHeader(331, timeLeft, gauge);
}
