#pragma once
// The stage draw's world passes and the job mini-game, recorded into a shared trace ("actors", "shadow",
// "lists"; "job-tiles", "job-grid"). Each installs itself while it lives.
#include "game2/stage/StageDrawPasses.h"
#include "support/CallTrace.h"

class FakeStageDrawPasses final : public StageDrawPasses {
public:
    explicit FakeStageDrawPasses(CallTrace& trace) : trace(trace) { SetStagePasses(this); }
    ~FakeStageDrawPasses() { SetStagePasses(nullptr); }
    FakeStageDrawPasses(const FakeStageDrawPasses&) = delete;
    FakeStageDrawPasses& operator=(const FakeStageDrawPasses&) = delete;

    void DrawActors() override { trace.Add("actors"); }
    void ShadowPass() override { trace.Add("shadow"); }
    void FlushModelLists() override { trace.Add("lists"); }

    CallTrace& trace;
};

class FakeStageJobGame final : public StageJobGame {
public:
    explicit FakeStageJobGame(CallTrace& trace) : trace(trace) { SetStageJob(this); }
    ~FakeStageJobGame() { SetStageJob(nullptr); }
    FakeStageJobGame(const FakeStageJobGame&) = delete;
    FakeStageJobGame& operator=(const FakeStageJobGame&) = delete;

    bool FieldShown() override { return shown; }
    void DrawTiles() override { trace.Add("job-tiles"); }
    void DrawGrid() override { trace.Add("job-grid"); }

    CallTrace& trace;
    bool shown = true;
};
