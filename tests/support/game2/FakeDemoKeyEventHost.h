/*
 * Splits what key event code does into two kinds of evidence. Settings of the task land in fields,
 * where the last value wins, and prompts and seeks of objects land in the shared trace, where
 * their order against calls from other fakes can be checked. Input runs the other way: the test
 * fills the press counts and gesture states before stepping the code.
 */
#pragma once
// The cut-scene task and prompts around the key events: task fields the test reads back, prompts and
// seeks as lines in the shared trace, pad counters the test sets.
#include <string>

#include "game2/system/ybdemo/DemoKeyEvents.h"
#include "support/CallTrace.h"

class FakeDemoKeyEventHost final : public DemoKeyEventHost {
public:
    // Keeps a reference, so the trace must outlive this host.
    explicit FakeDemoKeyEventHost(CallTrace& trace) : trace(trace) {}
    void SetKeyEventCode(int32_t code) override { keyEventCode = code; }
    bool KeyEventArmed() override { return armed; }
    void SetKeyEventArmed(bool value) override { armed = value; }
    // Only notes the request; seekRequested stays set until the test clears it, so clear it before
    // checking for a second request.
    void RequestSeek(float fraction) override
    {
        seekRequested = true;
        seekFraction = fraction;
    }
    // The time is cut to a whole number in the trace: 12.9 is written as 12.
    void SeekObjects(float time) override { trace.Add("objects-seek " + std::to_string(int(time))); }
    void SetSpeed(float value) override { speed = value; }
    bool HasMainTask() override { return mainTask; }
    bool HasPlayer() override { return player; }
    void ClearPrompts() override { trace.Add("clear-prompts"); }
    void ShowBattleIcon(int32_t kind) override { trace.Add("icon " + std::to_string(kind)); }
    void ShowBattleIconValues(int32_t first, int32_t second) override
    {
        trace.Add("icon-values " + std::to_string(first) + " " + std::to_string(second));
    }
    void HideBattleIcon() override { trace.Add("icon-hide"); }
    void ShowKeyGuide(int32_t guide) override { trace.Add("guide " + std::to_string(guide)); }
    void CloseKeyGuide() override { trace.Add("guide-close"); }
    void ResetPadInput() override { trace.Add("pad-reset"); }
    // The mask keeps the index inside the two counters, so 2 reads the same counter as 0.
    int32_t PressCount(int32_t which) override { return pressCount[which & 1]; }
    void SetShakeGain(float gain) override { shakeGain = gain; }
    int32_t GestureState(int32_t stick) override { return gesture[stick & 1]; }

    CallTrace& trace;
    int32_t keyEventCode = 0;
    bool armed = false;
    bool seekRequested = false;
    float seekFraction = 0.0f;
    float speed = 0.5f;
    bool mainTask = true;
    bool player = true;
    int32_t pressCount[2] = {};
    float shakeGain = 0.0f;
    int32_t gesture[2] = {7, 7};
};
