#pragma once
// The task that frames a timed side mission: it waits until the mission may start, shows the start
// countdown, counts two minutes down on the screen (sound 2723 at one minute, 2712..2722 over the last ten
// seconds) and hands over to the result once the mission is won or the time runs out. The mission's own
// play is its state object; this task only sequences, times and draws the clock. The clock stands while
// the player holds the world still. Main thread only.
//
//   0 waiting -(ready, event bit 874 clear)-> 1 starting -(countdown finished)-> 2 running
//   -(time up: 4 / won: 3, set by the mission)-> result finished -> 5 finishing -> 6 finished (mission)
#include <cstdint>

#include "game2/system/task/Task.h"

class ScreenStatus;

// A side mission's state object as the countdown task drives it; the task owns it and destroys it when it
// is killed.
class SideMissionPlay {
public:
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kStarting = 1;
    static constexpr int32_t kRunning = 2;
    static constexpr int32_t kWon = 3;
    static constexpr int32_t kTimeUp = 4;
    static constexpr int32_t kFinishing = 5;
    static constexpr int32_t kFinished = 6;

    virtual ~SideMissionPlay() = default;
    virtual bool Ready() = 0;
    virtual void UpdateRunning() = 0;
    virtual void Draw() = 0;
    virtual void UpdateFinishing() = 0;
    virtual void DrawFinishing() = 0;
    virtual int32_t State() const = 0;
    virtual void SetState(int32_t state) = 0;
};

// The mission code's timed mission, made when the countdown is started without a play object; until its
// owner installs a maker none is made, and no countdown starts without one.
class SideMissionPlayMaker {
public:
    virtual SideMissionPlay* MakeTimedMission() = 0;

protected:
    ~SideMissionPlayMaker() = default;
};
void SetSideMissionPlayMaker(SideMissionPlayMaker* maker);

class SideMiMn final : public Task {
public:
    static constexpr int32_t kClassIndex = 140;
    static constexpr int32_t kTimeLimit = 720000; // two minutes in 1/6000 s
    static constexpr int32_t kStartHoldBit = 874;
    static constexpr int32_t kStartClearedBit = 873;
    static constexpr int32_t kMinuteSound = 2723;
    static constexpr int32_t kLastSecondSound = 2722; // at 0; 2712 at ten seconds left
    static constexpr uint32_t kRed = 0xC4121EFFu;

    // The task over play (the maker's timed mission when null): time limit and countdown, both texts -1,
    // the player's battle mode and event bit 873 cleared. Null without a play object or memory.
    static SideMiMn* Create(SideMissionPlay* play, int32_t timeLimit = kTimeLimit);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // "%02d:%02d:%02d" of minutes, seconds and hundredths of time left (1/6000 s).
    static void FormatClock(int32_t timeLeft, char* out, uint32_t size);

    int32_t iconHandle = -1;
    int32_t timeHandle = -1;
    SideMissionPlay* mission = nullptr;
    int32_t timeLeft = kTimeLimit;
    int32_t lastSecond = 0;
    // The heads-up display whose mission result the task starts and ends; the actor manager's when null.
    ScreenStatus* hud = nullptr;

private:
    explicit SideMiMn(SideMissionPlay* play, int32_t timeLimit);
    ScreenStatus* Hud() const;
    bool ResultFinished() const;
    void StepClock();
};
