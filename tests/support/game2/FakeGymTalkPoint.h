#pragma once
// The talk point under the gym's trainer: a settable state, timer and talk window, with a trace of what
// the trainer asks: "pair <n>", "talk <label>", "state <n> <duration>", "activate <kind>", "hold", "end-talk".
#include <string>
#include <vector>

#include "game2/jobmission/GymTrainer.h"

class FakeGymTalkPoint final : public GymTalkPoint {
public:
    int32_t State() override { return state; }
    bool TimerDone() override { return timerDone; }
    void RequestState(int32_t n, float duration) override
    {
        calls.push_back("state " + std::to_string(n) + " " + std::to_string(int(duration)));
    }
    void PlayMotionPair(int32_t pair) override { calls.push_back("pair " + std::to_string(pair)); }
    bool StartTalk(const char* label) override
    {
        calls.push_back(std::string("talk ") + label);
        windowOpen = opens;
        return opens;
    }
    bool TalkWindowOpen() override { return windowOpen; }
    bool TalkEnded() override { return talkEnded; }
    void Activate(int32_t kind) override { calls.push_back("activate " + std::to_string(kind)); }
    void HoldPlayer(const Vec3&, float) override { calls.push_back("hold"); }
    void EndTalk() override { calls.push_back("end-talk"); }

    int32_t state = 0;
    bool timerDone = false;
    bool windowOpen = false;
    bool opens = true;
    bool talkEnded = false;
    std::vector<std::string> calls;
};
