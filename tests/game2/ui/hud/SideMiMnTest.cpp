// The side-mission countdown: the start hold, the start countdown through the display's mission result,
// the clock's sounds, its stand while the world is held, and the time-up once.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game2/system/task/TaskManager.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/hud/SideMiMn.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeHudWorld.h"
#include "support/game2/FakeResultListFile.h"
#include "support/game2/FakeSideMissionPlay.h"

namespace {

// Runs the countdown task against a real display, while the mission, the world and the sounds are
// fakes that record what the task asks of them.
class SideMissionCountdown : public testing::Test {
protected:
    SideMissionCountdown()
    {
        TaskManager::Init();
        SetGameSoundSlots(&sounds);
        SetResultListFileMaker(MakeFakeResultListFile);
        GameFrameStep = 1;
        hud = ScreenStatus::Create(&elements);
        task = SideMiMn::Create(nullptr);
        // The maker is a member and so is ready before Create asks it for the mission; what it
        // handed out is kept here for the tests to steer.
        mission = maker.made;
        task->hud = hud;
    }
    ~SideMissionCountdown() override
    {
        // The task works on the display, so it is killed first, and both are flushed before the
        // file maker and the sound slots go.
        TaskHandle(task).Kill();
        TaskHandle(hud).Kill();
        TaskManager::Flush();
        SetResultListFileMaker(nullptr);
        SetGameSoundSlots(nullptr);
    }

    // One frame of the countdown task and of the display's result.
    void Frame()
    {
        // The task goes first, so a result that it starts gets its first update in the same frame.
        // The display's own Update is never called here.
        task->Update();
        if (MissionResult* result = hud->HeldMissionResult())
            result->Update();
    }

    FakeHudWorld world;
    FakeGameSoundSlots sounds;
    HudElements elements;
    ScreenStatus* hud = nullptr;
    FakeSideMissionPlayMaker maker;
    FakeSideMissionPlay* mission = nullptr;
    SideMiMn* task = nullptr;
};

TEST_F(SideMissionCountdown, IsMadeOverTheMissionCodesTimedMissionOnlyWhenThereIsOne)
{
    ASSERT_NE(mission, nullptr) << "made by the mission code's maker";
    SetSideMissionPlayMaker(nullptr);
    EXPECT_EQ(SideMiMn::Create(nullptr), nullptr) << "no countdown without a mission";
    // Only the pointer was cleared; the maker itself still exists and is put back for the rest of
    // the fixture.
    SetSideMissionPlayMaker(&maker);
}

TEST_F(SideMissionCountdown, StartsOnlyWhenReadyAndNotHeld)
{
    // Creating the task has already cleared event bit 873, before any frame has run.
    EXPECT_EQ(world.cleared, std::vector<int32_t>({873}));
    // Bit 874 is the hold: the mission is ready during these ten frames, yet neither its state nor
    // a result moves until the bit is gone.
    world.setEventBit = 874;
    mission->ready = true;
    for (int32_t i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(mission->state, 0) << "the start hold keeps the mission waiting";
    EXPECT_EQ(hud->GetMissionResultPhase(), 0);

    world.setEventBit = -1;
    Frame();
    EXPECT_EQ(mission->state, 1);
    ASSERT_TRUE(hud->IsMissionResultRunning());
    EXPECT_EQ(hud->HeldMissionResult()->type, 4) << "the start countdown";
    int32_t frames = 0;
    // The mission stays in state 1 while the start countdown plays, and the task moves it to 2 and
    // ends the result by itself.
    while (mission->state == 1 && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(mission->state, 2);
    EXPECT_TRUE(world.battleMode);
    EXPECT_FALSE(hud->IsMissionResultRunning()) << "the countdown was ended";
}

TEST_F(SideMissionCountdown, ClockCallsTheLastMinuteAndSecondsAndStopsAtZero)
{
    mission->state = SideMissionPlay::kRunning;
    char clock[16];
    SideMiMn::FormatClock(task->timeLeft, clock, sizeof clock);
    EXPECT_STREQ(clock, "02:00:00");
    // The clock counts 6000 to the second and shows minutes, seconds and hundredths: 61 seconds
    // give 01:01, and the remaining 3050 / 60 = 50.8 is cut to 50.
    SideMiMn::FormatClock(61 * 6000 + 3050, clock, sizeof clock);
    EXPECT_STREQ(clock, "01:01:50");

    world.worldHeld = true;
    for (int32_t i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(task->timeLeft, 720000) << "a held world stops the clock";
    world.worldHeld = false;

    int32_t frames = 0;
    while (mission->state == SideMissionPlay::kRunning && frames < 8000) {
        Frame();
        ++frames;
    }
    // A frame takes 100 off the clock, so 720000 lasts 7200 frames, or two minutes at 60 frames a
    // second.
    EXPECT_EQ(frames, 7200);
    EXPECT_EQ(task->timeLeft, 0);
    // One minute is 360000, which the clock passes halfway through the run.
    EXPECT_EQ(world.CountOf(2723), 1) << "once, as the clock passes one minute";
    std::vector<int32_t> lastSeconds;
    for (int32_t sound : world.sounds)
        if (sound >= 2712 && sound <= 2722)
            lastSeconds.push_back(sound);
    EXPECT_EQ(lastSeconds, std::vector<int32_t>({2712, 2713, 2714, 2715, 2716, 2717, 2718, 2719, 2720, 2721, 2722}));
    EXPECT_EQ(mission->states, std::vector<int32_t>({SideMissionPlay::kTimeUp})) << "time up once";
    EXPECT_EQ(mission->runningUpdates, 7200);
}

TEST_F(SideMissionCountdown, AResultFinishedHandsOverToTheFinishing)
{
    // The state is set by hand, so the result started next is taken for the won mission's own.
    mission->state = SideMissionPlay::kWon;
    ASSERT_TRUE(hud->StartMissionResult(0, -1, -1, -1, 0, 6, -1, -1));
    int32_t frames = 0;
    while (mission->state == SideMissionPlay::kWon && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(mission->state, SideMissionPlay::kFinishing);
    // The result was seen in its one finishing update (phase 8), when it still refuses to end: the display
    // keeps it until the next ending it is asked for (the screen's fade-in, the next stage load).
    EXPECT_TRUE(hud->IsMissionResultRunning());
    EXPECT_EQ(hud->GetMissionResultPhase(), 7);
    // Unlike during its finishing update, the result now agrees to end.
    EXPECT_TRUE(hud->EndMissionResult());
    Frame();
    // The frame that handed over did not count as a finishing update; the first comes with the
    // frame after it.
    EXPECT_EQ(mission->finishingUpdates, 1);
}

} // namespace
