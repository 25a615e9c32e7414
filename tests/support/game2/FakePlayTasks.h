#pragma once
// The cut-scene and menu tasks as calls on a trace, with the subtitle switch kept.
#include "game2/system/flow/PlayTasksPort.h"
#include "support/CallTrace.h"

class FakePlayTasks final : public PlayTasksPort {
public:
    explicit FakePlayTasks(CallTrace& trace) : trace(trace) {}
    void Create() override { trace.Add("play-tasks-create"); }
    void Kill() override { trace.Add("play-tasks-kill"); }
    bool Subtitles() override { return subtitles; }
    void SetSubtitles(bool on) override { subtitles = on; }

    CallTrace& trace;
    bool subtitles = false;
};
