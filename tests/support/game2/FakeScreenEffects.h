#pragma once
// The screen effects, recording into a trace: "noise-draw", "icon-load", "icon-step", "icon-draw".
#include "game2/system/main/ScreenEffectsPort.h"
#include "support/CallTrace.h"

class FakeScreenEffects final : public ScreenEffectsPort {
public:
    explicit FakeScreenEffects(CallTrace& trace) : trace(trace) {}

    void DrawFilmNoise() override { trace.Add("noise-draw"); }
    void LoadLoadingIcon() override { trace.Add("icon-load"); }
    void StepLoadingIcon() override { trace.Add("icon-step"); }
    void DrawLoadingIcon() override { trace.Add("icon-draw"); }

    CallTrace& trace;
};
