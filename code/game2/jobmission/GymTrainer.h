#pragma once
// The trainer's talk scenes at the gym: which conversation the trainer starts (by the talk kind, the
// first visit, both stats trained or no training on offer), his motion pairs before and after it, and the
// steps the trainer's talk point runs by its state. The talk point base it is built on (the NPC's state
// machine, its motions, the talk window and the player's hold) is given to it. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

// What the trainer needs of the talk point it is built on.
class GymTalkPoint {
public:
    virtual int32_t State() = 0;
    // The state's timer has run out.
    virtual bool TimerDone() = 0;
    // A state change for the next update, with its timer.
    virtual void RequestState(int32_t state, float duration) = 0;
    virtual void PlayMotionPair(int32_t pair) = 0;
    // Opens the talk window with the label; false when none opened.
    virtual bool StartTalk(const char* label) = 0;
    virtual bool TalkWindowOpen() = 0;
    // The conversation started last has ended.
    virtual bool TalkEnded() = 0;
    // Starts the scene (talk kind 1 starts with the arrival).
    virtual void Activate(int32_t talkKind) = 0;
    virtual void HoldPlayer(const Vec3& at, float blend) = 0;
    // Ends the talk presentation once the NPC's motion plays.
    virtual void EndTalk() = 0;

protected:
    ~GymTalkPoint() = default;
};

class GymTrainer {
public:
    enum TalkKind : int32_t {
        kNoTalk = 0,
        kEnter = 1,
        kExit = 2,
        kStaminaChosen = 3,
        kMuscleChosen = 4,
        kSuccess = 5,
        kFailure = 6,
    };
    static constexpr const char* kModel = "RYZ00";
    // The event bit of the first visit.
    static constexpr int32_t kMetBit = 888;
    static constexpr float kTalkTimer = 60.0f;
    // The trainer's motion pairs {first, second}; pair 2 is not used.
    static constexpr int32_t kPairs[9][2] = {{0, 0}, {1, 3}, {0, 0}, {4, 3}, {5, 3}, {3, 2}, {6, 0}, {3, 3}, {2, 2}};

    explicit GymTrainer(GymTalkPoint& base) : base(base) {}

    // The scenes the gym plays; each sets the talk kind and the two pairs, then activates the talk point.
    void TalkEnter();
    void TalkExit();
    // The training menu's choice: 2 stamina, 3 muscle.
    void TalkChoice(int32_t choice);
    // The training's outcome: 1 success, 2 failure, 3 quit.
    void TalkResult(int32_t outcome);
    void TalkFinal();

    // The conversation of the talk kind; the first arrival also marks the trainer met. Null for no talk.
    const char* TalkKey();

    // The trainer's steps, run by the talk point for its state.
    void Step();

    int32_t talkKind = kEnter;
    int32_t talkPair = 1;
    int32_t afterPair = 8;
    int32_t talkStarted = 0;
    uint8_t allClear = 0;
    uint8_t noOffer = 0;

private:
    void Scene(int32_t kind, int32_t pair, int32_t after);

    GymTalkPoint& base;
    int32_t stepState = -1; // the state whose one-time work is done
};

class GymTraining;
class MenuSelector;

// A menu the gym waits on.
class GymMenu {
public:
    virtual void Update() = 0;
    virtual bool IsRunning() = 0;

protected:
    ~GymMenu() = default;
};

// The conditions the gym's flow waits on, one at a time: -1 while it must keep waiting, else a result.
namespace GymConditions {
// The talk point in state 8: 0 when the context is set, both stats are trained or nothing is offered,
// else 2 (to the menu).
int32_t AfterEnterTalk(GymTalkPoint& talk, const GymTrainer& trainer, bool contextSet);
// Updates the menu; 3 once it no longer runs.
int32_t WhileMenuRuns(GymMenu* menu);
// The talk point in state 7 with its timer run out: 0.
int32_t AfterTimedTalk(GymTalkPoint& talk);
// The talk point in state 9: 1.
int32_t AfterExitTalk(GymTalkPoint& talk);
// The talk point in state 7 with its timer run out: the talk presentation ends, 1.
int32_t AfterFinalTalk(GymTalkPoint& talk);
// Updates the runner; 0 once the fader is idle and the runner waits for the job's outcome or has finished.
int32_t WhileTrainingRuns(GymTraining& runner, const MenuSelector& fader);
// Updates the runner; 0 once it has finished.
int32_t UntilTrainingFinished(GymTraining& runner);
} // namespace GymConditions
