/*
 * Turns each screen effect request into one trace line and draws nothing. It does not install
 * itself, so a test has to pass it to the code that uses the port.
 */
#pragma once
// The screen effects, recording into a trace: "noise-draw", "icon-load", "icon-step", "icon-draw",
// "icon-show", "icon-fade", "icon-dim 1".
#include "game2/system/main/ScreenEffectsPort.h"
#include "support/CallTrace.h"

class FakeScreenEffects final : public ScreenEffectsPort {
public:
    explicit FakeScreenEffects(CallTrace& trace) : trace(trace) {}

    void DrawFilmNoise() override { trace.Add("noise-draw"); }
    void LoadLoadingIcon() override { trace.Add("icon-load"); }
    void StepLoadingIcon() override { trace.Add("icon-step"); }
    void DrawLoadingIcon() override { trace.Add("icon-draw"); }
    void ShowLoadingIcon() override { trace.Add("icon-show"); }
    void FadeOutLoadingIcon() override { trace.Add("icon-fade"); }
    // Both states are traced, so clearing the dimming shows up as "icon-dim 0".
    void SetLoadingIconDimmed(bool dimmed) override { trace.Add(dimmed ? "icon-dim 1" : "icon-dim 0"); }

    CallTrace& trace;
};
