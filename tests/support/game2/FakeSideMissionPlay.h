#pragma once
// A side mission's state object whose readiness the test sets; records its state changes and counts its
// updates.
#include <vector>

#include "game2/ui/hud/SideMiMn.h"

class FakeSideMissionPlay final : public SideMissionPlay {
public:
    bool Ready() override { return ready; }
    void UpdateRunning() override { ++runningUpdates; }
    void Draw() override { ++draws; }
    void UpdateFinishing() override { ++finishingUpdates; }
    void DrawFinishing() override { ++finishingDraws; }
    int32_t State() const override { return state; }
    void SetState(int32_t value) override
    {
        state = value;
        states.push_back(value);
    }

    bool ready = false;
    int32_t state = 0;
    int32_t runningUpdates = 0;
    int32_t finishingUpdates = 0;
    int32_t draws = 0;
    int32_t finishingDraws = 0;
    std::vector<int32_t> states;
};

// Makes the fake as the mission code's timed mission; installs itself while it lives.
class FakeSideMissionPlayMaker final : public SideMissionPlayMaker {
public:
    FakeSideMissionPlayMaker() { SetSideMissionPlayMaker(this); }
    ~FakeSideMissionPlayMaker() { SetSideMissionPlayMaker(nullptr); }
    SideMissionPlay* MakeTimedMission() override
    {
        made = new FakeSideMissionPlay();
        return made;
    }
    FakeSideMissionPlay* made = nullptr;
};
