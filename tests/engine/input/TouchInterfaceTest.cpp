/*
 * Feeds touches into a touch interface by point or by id, then checks the events its listener
 * hears and the records it lists. The fixture resets the id counter and subscribes a log, so
 * events can be compared in the order they came. Time passes by Advance calls alone: on the
 * interface they age the touches, on the tap tracker they run the time since the last release.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputTestDevices.h"
#include "engine/input/TouchInterface.h"
#include "engine/input/TouchTapTracker.h"

using inputtest::TestDevice;

namespace {

struct TouchLog {
    std::vector<TouchEvent> events;
    // The event is copied, so the log does not depend on the pointer after the call returns.
    static void Record(void* target, const TouchEvent* event) { static_cast<TouchLog*>(target)->events.push_back(*event); }
};

class TouchInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter outlives a test. Starting from 1, the first new touch gets id 2.
        TouchIdCounter = 1;
        touch = new TouchInterface(device.Get());
        device->AddInterface(touch);
        ASSERT_EQ(touch->AddTouchListener(InputListener::Of(&log, &TouchLog::Record)), S_OK);
    }

    ComPtr<TestDevice> device{new TestDevice};
    TouchInterface* touch = nullptr;
    TouchLog log;
};

TEST_F(TouchInterfaceTest, TouchesAtAPointGetIdsFromTwoAndCountTapsOnTheSamePoint)
{
    touch->TouchDown(10, 20);
    touch->TouchDown(50, 60);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].id, 2);
    EXPECT_EQ(log.events[1].id, 3);
    EXPECT_EQ(log.events[0].kind, TouchBegan);
    EXPECT_EQ(log.events[0].tapCount, 1);

    touch->ReleaseAt(10, 20, 10, 20);
    EXPECT_EQ(log.events.back().kind, TouchEnded);
    // A touch on the point just released takes up the old record: it keeps id 2 and its tap count
    // rises to 2, where a new touch would have had id 4.
    touch->TouchDown(10, 20);
    EXPECT_EQ(log.events.back().id, 2);
    EXPECT_EQ(log.events.back().tapCount, 2);
    EXPECT_EQ(log.events.back().kind, TouchBegan);
    // The same target and function are already listed, so adding them again is refused.
    EXPECT_EQ(touch->AddTouchListener(InputListener::Of(&log, &TouchLog::Record)), E_INVALIDARG);
}

TEST_F(TouchInterfaceTest, EventKindsFollowReleaseAndAge)
{
    touch->TouchDownById(40, 1, 1);
    EXPECT_EQ(log.events.back().kind, TouchBegan);
    touch->Advance(0.1f);
    touch->MoveById(40, 5, 6);
    TouchEvent moved = log.events.back();
    EXPECT_EQ(moved.kind, TouchMoved);
    EXPECT_EQ(moved.x, 5);
    EXPECT_EQ(moved.previousX, 1);
    // The first point finds the touch where it now is, the second is where it goes.
    touch->MoveFrom(5, 6, 7, 8);
    EXPECT_EQ(log.events.back().x, 7);
    touch->ReleaseById(40, 9, 9);
    EXPECT_EQ(log.events.back().kind, TouchEnded);

    // A released touch stays listed for this long. After 0.25 s it is still there as lingering;
    // another 0.3 s makes 0.55 s and removes it.
    touch->lingerTime = 0.5f;
    touch->Advance(0.25f);
    Array<TouchEvent> listed;
    touch->GetTouches(listed);
    ASSERT_EQ(listed.count, 1u);
    EXPECT_EQ(listed[0].kind, TouchLingering);
    EXPECT_EQ(listed[0].previousX, 9);
    touch->Advance(0.3f);
    // The array is refilled and not appended to, so the entry from the last call is gone.
    touch->GetTouches(listed);
    EXPECT_EQ(listed.count, 0u);
}

TEST_F(TouchInterfaceTest, AdvanceDropsExpiredReleasesAndKeepsTheOthers)
{
    touch->TouchDownById(1, 0, 0);
    touch->TouchDownById(2, 10, 0);
    touch->TouchDownById(3, 20, 0);
    touch->ReleaseById(1, 0, 0);
    // Linger time 0: a released touch goes at the next advance; the last record takes its place.
    touch->Advance(1.0f / 60);
    Array<TouchEvent> listed;
    touch->GetTouches(listed);
    ASSERT_EQ(listed.count, 2u);
    EXPECT_EQ(listed[0].id, 3);
    EXPECT_EQ(listed[1].id, 2);
}

TEST_F(TouchInterfaceTest, TouchesNotReportedThisFrameAreReleased)
{
    touch->TouchDownById(1, 0, 0);
    touch->TouchDownById(2, 10, 0);
    // This starts a new frame's report. The repeated down for id 2 marks that touch again, while
    // id 1 stays unmarked and is released below.
    touch->ClearUpdateMarks();
    touch->TouchDownById(2, 11, 0);
    log.events.clear();
    touch->ReleaseNotUpdated();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].id, 1);
    EXPECT_EQ(log.events[0].kind, TouchEnded);

    // Touch 1 has already ended, so one event is added, for touch 2.
    touch->ReleaseAll();
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1].id, 2);
    touch->Reset();
    Array<TouchEvent> listed;
    touch->GetTouches(listed);
    EXPECT_EQ(listed.count, 0u);
}

TEST_F(TouchInterfaceTest, TapTrackerCountsQuickTapsNearTheLastRelease)
{
    TouchTapTracker tracker;
    ASSERT_TRUE(tracker.SetDevice(device.Get()));
    touch->TouchDown(100, 100);
    EXPECT_EQ(tracker.TapCount(), 0); // nothing ended near here yet
    touch->ReleaseAt(100, 100, 100, 100);
    tracker.Advance(0.1f);
    touch->TouchDown(160, 180); // 100 units away
    // The count is of earlier taps in the row, so the second tap gives 1. 60 across and 80 down
    // make a distance of 100, which still counts; the 101 units tried further down do not.
    EXPECT_EQ(tracker.TapCount(), 1);
    touch->ReleaseAt(160, 180, 160, 180);
    tracker.Advance(0.1f);
    touch->TouchDown(160, 280);
    EXPECT_EQ(tracker.TapCount(), 2);
    touch->ReleaseAt(160, 280, 160, 280);
    tracker.Advance(0.2f); // too late
    touch->TouchDown(160, 280);
    EXPECT_EQ(tracker.TapCount(), 0);
    touch->ReleaseAt(160, 280, 160, 280);
    // No time has passed since the release, so the distance alone breaks the row.
    touch->TouchDown(261, 280); // too far
    EXPECT_EQ(tracker.TapCount(), 0);

    touch->ReleaseAt(261, 280, 261, 280);
    EXPECT_TRUE(tracker.SetDevice(nullptr));
    // Unbound, it no longer hears touches.
    touch->TouchDown(261, 280);
    // This down is on the spot of the last release with no time between, and a bound tracker would
    // have counted 1.
    EXPECT_EQ(tracker.TapCount(), 0);
    ComPtr<TestDevice> keyboard(new TestDevice);
    EXPECT_FALSE(tracker.SetDevice(keyboard.Get()));
}

} // namespace
