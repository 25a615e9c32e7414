#pragma once
// The screen effects, recording into a trace: "noise-setup", "noise-step", "noise-capture", "noise-draw",
// "icon-load", "icon-step", "icon-draw". The filter reports loaded once set up.
#include "game2/system/main/ScreenEffectsPort.h"
#include "support/CallTrace.h"

class FakeScreenEffects final : public ScreenEffectsPort {
public:
    explicit FakeScreenEffects(CallTrace& trace) : trace(trace) {}

    void SetupFilmNoise() override
    {
        trace.Add("noise-setup");
        loaded = true;
    }
    bool FilmNoiseLoaded() override { return loaded; }
    void StepFilmNoise() override { trace.Add("noise-step"); }
    void CaptureFilmNoise() override { trace.Add("noise-capture"); }
    void DrawFilmNoise() override { trace.Add("noise-draw"); }
    void LoadLoadingIcon() override { trace.Add("icon-load"); }
    void StepLoadingIcon() override { trace.Add("icon-step"); }
    void DrawLoadingIcon() override { trace.Add("icon-draw"); }

    CallTrace& trace;
    bool loaded = false;
};
