/*
 * Checks how DemoKeyEvents::Update turns pad input into a finished input window. DemoEventTracks
 * opens the window and holds its code; Update reads that code, arms the host and shows the prompt,
 * and on a later call looks for the matching input. Once the input is made, the tracks are marked
 * and the scene jumps to a whole frame. The pad state is global, so each test starts and ends with
 * it reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoEventTracks.h"
#include "game2/system/ybdemo/DemoKeyEvents.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeDemoEventTargets.h"
#include "support/game2/FakeDemoEventTimeline.h"
#include "support/game2/FakeDemoKeyEventHost.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

Motion* const kKeyPart = reinterpret_cast<Motion*>(0x1000);

class DemoKeyEventsTest : public testing::Test {
protected:
    DemoKeyEventsTest()
    {
        // Buttons left down by another test would count as a made input here, and the destructor
        // resets them again for the tests that follow.
        GcPad::State() = GcPadState();
        SetGameSoundSlots(&sounds);
    }
    ~DemoKeyEventsTest() override
    {
        SetGameSoundSlots(nullptr);
        GcPad::State() = GcPadState();
    }
    // Opens the window of code on an even frame and leaves the clock at time.
    void OpenWindow(int32_t code, float time)
    {
        timeline.Track("SLS_INPT").Set(6, float(code));
        ASSERT_TRUE(tracks.Bind(kKeyPart, &objects, true));
        // The evaluation steps the clock from 100 to 200, which is frame 2. The window is read on
        // even frames, so an odd one would leave it closed.
        timeline.time = 100.0f;
        tracks.Evaluate();
        ASSERT_EQ(tracks.inputWindowOpen, 1);
        timeline.time = time;
        trace.calls.clear();
    }

    CallTrace trace;
    FakeGameSoundSlots sounds;
    FakeDemoEventTimeline timeline;
    FakeDemoEventServices services{trace};
    FakeDemoEventObjects objects{trace};
    FakeDemoKeyEventHost host{trace};
    DemoEventTracks tracks{timeline, services};
};

TEST_F(DemoKeyEventsTest, AMadeInputJumpsEverythingToTheNextWholeFrameAtFullSpeed)
{
    OpenWindow(20, 1234.0f);
    // The second call, with nothing pressed, shows that an armed prompt is not put up again each
    // frame.
    DemoKeyEvents::Update(tracks, host);
    DemoKeyEvents::Update(tracks, host);
    EXPECT_EQ(trace.calls, std::vector<std::string>{"guide 4"}) << "the prompt once, on arming";
    EXPECT_TRUE(host.armed);
    EXPECT_EQ(host.keyEventCode, 20);
    EXPECT_EQ(tracks.inputDone, 0);

    GcPad::State().buttons[25].hold = 1;
    DemoKeyEvents::Update(tracks, host);
    EXPECT_EQ(tracks.inputDone, 1);
    EXPECT_TRUE(host.seekRequested);
    EXPECT_FLOAT_EQ(host.seekFraction, 0.66f);
    // From 1234 the next multiple of 100 is 1300. The remaining 66 units are the 0.66 of a frame
    // that is requested as the seek.
    EXPECT_EQ(timeline.time, 1300.0f);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"guide 4", "objects-seek 1300"}));
    EXPECT_EQ(host.speed, 1.0f);
}

TEST_F(DemoKeyEventsTest, EachCodeShowsItsPromptAndWaitsForItsInput)
{
    struct Case {
        int32_t code;
        const char* prompt;
        void (*make)(FakeDemoKeyEventHost&);
    } const cases[] = {
        {1, "icon 3", [](FakeDemoKeyEventHost&) { GcPad::State().buttons[16].trigger = 1; }},
        {1, "icon 3",
         [](FakeDemoKeyEventHost& h) {
             // With two presses already counted, button 12 completes code 1, where the case before
             // it needed button 16.
             h.pressCount[0] = 2; // the first record no longer counts
             GcPad::State().buttons[12].trigger = 1;
         }},
        {4, "icon 2", [](FakeDemoKeyEventHost&) { GcPad::State().buttons[9].trigger = 1; }},
        {10, "pad-reset", [](FakeDemoKeyEventHost& h) { h.pressCount[1] = 3; }},
        {23, "guide 7", [](FakeDemoKeyEventHost&) { GcPad::State().buttons[23].hold = 1; }},
        {29, "guide 9",
         [](FakeDemoKeyEventHost&) {
             // Code 29 is tried with four buttons held down together.
             for (int32_t b : {20, 21, 22, 23})
                 GcPad::State().buttons[b].hold = 1;
         }},
        {31, "icon-values 2 2",
         [](FakeDemoKeyEventHost& h) {
             h.gesture[0] = 2;
             h.gesture[1] = 0;
         }},
    };
    for (const Case& c : cases) {
        GcPad::State() = GcPadState();
        // A fresh host starts unarmed, so each case shows its own prompt. The tracks are shared
        // between the cases, which is why inputDone is cleared by hand.
        FakeDemoKeyEventHost caseHost(trace);
        tracks.inputDone = 0;
        OpenWindow(c.code, 400.0f);
        // The first Update arms and shows the prompt; the input is supplied afterwards and picked
        // up by the second.
        DemoKeyEvents::Update(tracks, caseHost);
        EXPECT_EQ(trace.calls.at(0), c.prompt) << c.code;
        EXPECT_EQ(tracks.inputDone, 0) << c.code << ": nothing pressed yet";
        c.make(caseHost);
        DemoKeyEvents::Update(tracks, caseHost);
        EXPECT_EQ(tracks.inputDone, 1) << c.code;
    }

    // A code without a meaning shows nothing and is never made.
    GcPad::State() = GcPadState();
    tracks.inputDone = 0;
    OpenWindow(7, 400.0f);
    // Every button is marked as pressed, so an input that is still not made can only be due to the
    // code.
    for (int32_t b = 0; b < kGcPadButtonCount; ++b)
        GcPad::State().buttons[b] = {1, 0, 1, 1, 0, 0};
    DemoKeyEvents::Update(tracks, host);
    EXPECT_TRUE(trace.calls.empty());
    EXPECT_EQ(tracks.inputDone, 0);
}

TEST_F(DemoKeyEventsTest, WithoutTheMainTaskTheInputIsTheHeldButtonAndNoWindowClearsThePrompts)
{
    host.mainTask = false;
    OpenWindow(3, 250.0f);
    DemoKeyEvents::Update(tracks, host);
    EXPECT_EQ(tracks.inputDone, 0);
    GcPad::State().buttons[20].hold = 1;
    DemoKeyEvents::Update(tracks, host);
    EXPECT_EQ(tracks.inputDone, 1);
    EXPECT_FALSE(host.armed) << "no prompt without the MAIN task";

    // The window closed after its prompt was up: the prompts go, the key guide with them, once.
    tracks.inputWindowOpen = 0;
    host.mainTask = true;
    host.armed = true;
    trace.calls.clear();
    DemoKeyEvents::Update(tracks, host);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"clear-prompts", "guide-close"}));
    EXPECT_FALSE(host.armed);
    // Frames without a window leave a key guide the player's own show puts up alone.
    trace.calls.clear();
    // The host is no longer armed, so the prompts are cleared again but the guide is not closed a
    // second time.
    DemoKeyEvents::Update(tracks, host);
    EXPECT_EQ(trace.calls, std::vector<std::string>{"clear-prompts"});
}

} // namespace
