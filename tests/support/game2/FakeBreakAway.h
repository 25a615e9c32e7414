/*
 * Acts as both the finder and the effect it finds, so a lookup returns this same object and later
 * calls land in its fields. Sound settings and starts share one ordered log, which lets a test
 * check that sounds were set before the start.
 */
#pragma once
// A break-away effect, handed out for one model while it lives (as the finder), that records its sound
// settings and its start; the test sets its state.
#include <string>
#include <vector>

#include "game2/actor/BreakAway.h"

class FakeBreakAway final : public BreakAway, public BreakAwayFinder {
public:
    explicit FakeBreakAway(Model* owner = nullptr) : owner(owner) { SetBreakAwayFinder(this); }
    ~FakeBreakAway() { SetBreakAwayFinder(nullptr); }
    FakeBreakAway(const FakeBreakAway&) = delete;
    FakeBreakAway& operator=(const FakeBreakAway&) = delete;

    // With a null owner every model matches; otherwise other models get null.
    BreakAway* Find(Model* model) override { return owner == nullptr || model == owner ? this : nullptr; }
    int32_t State() const override { return state; }
    void SetSound(int32_t sound, float value) override
    {
        calls.push_back("sound " + std::to_string(sound) + " " + std::to_string(int(value)));
    }
    bool SetPartSound(const char* name, int32_t sound, float value) override
    {
        // The cast drops the fraction, so 0.75 is logged as 0 and 2.9 as 2.
        calls.push_back(std::string("part ") + name + " " + std::to_string(sound) + " " + std::to_string(int(value)));
        return true;
    }
    void Start(float power, const Vec4& direction, bool exploded, const int32_t offsets[3], float value,
               float spin) override
    {
        calls.push_back("start");
        startPower = power;
        startDirection = direction;
        startExploded = exploded;
        startValue = value;
        startSpin = spin;
        // State leaves kNotStarted only here or when the test writes it.
        state = 1;
    }

    Model* owner;
    int32_t state = kNotStarted;
    std::vector<std::string> calls;
    float startPower = 0, startValue = 0, startSpin = 0;
    Vec4 startDirection{};
    bool startExploded = false;
};
