#pragma once
// The gym trainer at his counter: a talk point over the character "RYZ00" whose scenes are the trainer's
// (GymTrainer: which conversation, which motion pairs before and after it, the player held at the counter).
// The trainer counts the talk point's states from the arrival as his step 0 (arrival 0, greeting 1,
// conversation 2, reaction 3, waiting for the conversation to close 4, farewell 5); the gym's step
// handlers read the talk point's own states (7 played, 8 after an arrival, 9 after a leaving scene).
// Main thread only.
#include <cstdint>

#include "game2/jobmission/GymTrainer.h"
#include "game2/menu/NpcTalkPoint.h"

class Gym;

class GymTrainerTalkPoint final : public NpcTalkPoint, public GymTalkPoint {
public:
    // The owning gym, reached by the gym's step handlers.
    explicit GymTrainerTalkPoint(Gym* owner);

    // GymTalkPoint: the talk point's state, or the trainer's step while one of its steps runs.
    int32_t State() override;
    bool TimerDone() override { return timer.Finished(); }
    void RequestState(int32_t state, float duration) override;
    void PlayMotionPair(int32_t pair) override { NpcTalkPoint::PlayMotionPair(pair); }
    bool StartTalk(const char* label) override;
    bool TalkWindowOpen() override;
    bool TalkEnded() override;
    void Activate(int32_t talkKind) override;
    void HoldPlayer(const Vec3& at, float blend) override;
    void EndTalk() override { ReleaseTalkCamera(); }

    Gym* owner;
    GymTrainer trainer;

protected:
    void StateArrive() override { RunTrainerStep(0); }
    void StateGreet() override { RunTrainerStep(1); }
    // A scene without conversation (the closing one) moves on as the base's does.
    void StateTalk() override;
    void StateReact() override { RunTrainerStep(3); }
    void StateWaitTalkEnd() override;
    void StateFarewell() override { RunTrainerStep(5); }
    void StateEnd() override { RunTrainerStep(6); }

private:
    void RunTrainerStep(int32_t step);

    // The trainer's step while it runs, -1 otherwise.
    int32_t runningStep = -1;
};
