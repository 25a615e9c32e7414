/*
 * Feeds keyed event tracks through a fake timeline to DemoEventTracks and checks which calls reach
 * the fake services, objects and sound slots. Bind ties a part to an object list in cutscene or
 * mini-demo mode. Each Evaluate then steps the clock by one frame and acts on the tracks it finds.
 * Some tracks depend on whether the frame number is odd or even, so the tests place the clock with
 * care. The input window also carries state between frames: its code, its two running sounds and
 * the mark that the input was made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoEventTracks.h"
#include "support/game2/FakeDemoEventTargets.h"
#include "support/game2/FakeDemoEventTimeline.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Any non-null part: the fake timeline decides whether it carries "KEYEVENT".
Motion* const kPart = reinterpret_cast<Motion*>(0x1000);

class DemoEventTracksTest : public testing::Test {
protected:
    // The slots are a global pointer to a member of this fixture, so the destructor has to clear
    // it before the member goes.
    DemoEventTracksTest() { SetGameSoundSlots(&sounds); }
    ~DemoEventTracksTest() override { SetGameSoundSlots(nullptr); }

    // Binds in the mode and places the clock so that the next evaluation lands on frame.
    void BindAt(int32_t frame, bool cutsceneMode = true)
    {
        // A failed assertion here returns from the helper alone; the test that called it goes on.
        ASSERT_TRUE(tracks.Bind(kPart, &objects, cutsceneMode));
        // Evaluate advances the clock by 100 before it reads the tracks. For frame 5 the time is
        // set to 400, and the evaluation then runs at 500.
        timeline.time = float(frame - 1) * 100.0f;
        trace.calls.clear();
    }
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // Finding the prefix at position 0 means the call starts with it.
        for (const std::string& call : trace.calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }

    CallTrace trace;
    FakeGameSoundSlots sounds;
    FakeDemoEventTimeline timeline;
    FakeDemoEventServices services{trace};
    FakeDemoEventObjects objects{trace};
    // The tracks use the timeline and the services, which is why both are declared earlier.
    DemoEventTracks tracks{timeline, services};
};

TEST_F(DemoEventTracksTest, APartWithoutKeyEventsBindsNothingAndNoTrackActs)
{
    timeline.hasKeyEvent = false;
    timeline.Track("SPD_RATE").Set(6, 0.5f);
    timeline.Track("SLS_INPT").Set(6, 20.0f);
    objects.Add("BOX");
    EXPECT_FALSE(tracks.Bind(kPart, &objects, true));
    EXPECT_FALSE(tracks.Bind(nullptr, &objects, true));
    timeline.hasKeyEvent = true;
    EXPECT_FALSE(tracks.Bind(kPart, nullptr, true)) << "no object list";
    // A refused Bind must not have built the timeline at all.
    EXPECT_EQ(timeline.builds, 0);

    services.speed = 0.8f;
    tracks.Evaluate();
    // Unbound, the speed is left at 0.8. A bound part without a speed track would have set it to
    // 1.0, as the next test shows.
    EXPECT_EQ(services.speed, 0.8f);
    EXPECT_EQ(tracks.inputWindowOpen, 0);
    EXPECT_TRUE(sounds.calls.empty());
}

TEST_F(DemoEventTracksTest, TheSpeedTrackSlowsDownFromFullSpeedOnlyOnOddFrames)
{
    struct Case {
        float speedBefore;
        float keyed;
        int32_t frame;
        float speedAfter;
    } const cases[] = {
        {1.0f, 0.3f, 4, 1.0f}, // even: full speed holds for this frame
        {1.0f, 0.3f, 5, 0.3f},
        {0.5f, 0.3f, 4, 0.3f}, // already slowed: at once
        {0.5f, 1.0f, 4, 1.0f},
        {0.3f, 2.0f, 6, 2.0f},
    };
    // Only the step down from 1.0 waits for an odd frame. A change from 0.5 to 0.3, or any change
    // upwards, takes effect on an even frame too.
    for (const Case& c : cases) {
        timeline.Track("SPD_RATE").Set(6, c.keyed);
        BindAt(c.frame);
        services.speed = c.speedBefore;
        tracks.Evaluate();
        EXPECT_EQ(services.speed, c.speedAfter) << c.speedBefore << " -> " << c.keyed << " on frame " << c.frame;
    }

    // Stepping 1.0 -> 0.3 on an even frame takes effect one frame later.
    timeline.Track("SPD_RATE").Set(6, 0.3f);
    // Frame 8 is even and keeps 1.0; the second evaluation is frame 9 and applies 0.3.
    BindAt(8);
    services.speed = 1.0f;
    tracks.Evaluate();
    EXPECT_EQ(services.speed, 1.0f);
    tracks.Evaluate();
    EXPECT_EQ(services.speed, 0.3f);

    // Without the track, full speed; once the input is made, channel 7 speaks.
    timeline.tracks.clear();
    tracks.Evaluate();
    EXPECT_EQ(services.speed, 1.0f);
    // The track is keyed on both channels, so 1.5 rather than 0.3 shows that the made input
    // switches the reading from channel 6 to channel 7.
    timeline.Track("SPD_RATE").Set(6, 0.3f).Set(7, 1.5f);
    tracks.MarkInputDone();
    tracks.Evaluate();
    EXPECT_EQ(services.speed, 1.5f);
}

TEST_F(DemoEventTracksTest, TheInputWindowOpensOnEvenFramesWithItsSoundsAndClosesWithTheMadeSoundOnce)
{
    FakeDemoEventTrack& input = timeline.Track("SLS_INPT");
    input.Set(6, 21.0f);
    BindAt(3);
    tracks.Evaluate();
    EXPECT_EQ(tracks.inputWindowOpen, 0) << "odd frames do not read the window";
    tracks.Evaluate();
    EXPECT_EQ(tracks.inputWindowOpen, 1);
    EXPECT_EQ(tracks.inputCode, 21);
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"play 483 category 0", "play 484 category 0"}));
    // The sound handles are turned into text now, because closing the window sets chargeSound back
    // to 0.
    const std::string stops[2] = {"stop " + std::to_string(tracks.chargeSound) + " fade 0",
                                  "stop " + std::to_string(tracks.riseSound) + " fade 0"};
    tracks.Evaluate();
    tracks.Evaluate();
    EXPECT_EQ(sounds.calls.size(), 2u) << "an open window keeps its sounds";

    // The input is made; the track is keyed 0 again: sound 485 once, both window sounds stopped.
    tracks.MarkInputDone();
    input.Set(6, 0.0f);
    sounds.calls.clear();
    // The clock stands at frame 6, so the first evaluation is odd and ignores the key, and the
    // second, frame 8, closes the window. Closing also clears the input mark, ready for the next
    // window.
    tracks.Evaluate();
    tracks.Evaluate();
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"play 485 category 0", stops[0], stops[1]}));
    EXPECT_EQ(tracks.inputWindowOpen, 0);
    EXPECT_EQ(tracks.inputDone, 0);
    EXPECT_EQ(tracks.chargeSound, 0u);

    // A window closing without a made input plays nothing.
    input.Set(6, 21.0f);
    BindAt(2);
    tracks.Evaluate();
    // Here the channel is removed rather than keyed to 0, and both ways close the window.
    input.Clear(6);
    sounds.calls.clear();
    tracks.Evaluate();
    tracks.Evaluate();
    EXPECT_TRUE(std::find(sounds.calls.begin(), sounds.calls.end(), "play 485 category 0") == sounds.calls.end());
    EXPECT_EQ(tracks.inputWindowOpen, 0);
}

TEST_F(DemoEventTracksTest, TheChargeSoundsBendTheirPitchOverTheFirstSeconds)
{
    timeline.Track("SLS_INPT").Set(6, 1.0f);
    BindAt(0);
    // The timer grows by 100 with each evaluation, including the one that opens the window, so 150
    // of them give 15000. The bend starts at 6000, which leaves 9000. The charge pitch is then 1 -
    // 0.6 * 0.75 = 0.55 and the rise pitch 1 + 0.075 * 3 = 1.225.
    for (int i = 0; i < 60 + 90; ++i) // 2.5 s after the window opened
        tracks.Evaluate();
    const float since = float(tracks.chargeTimer - 6000);
    EXPECT_EQ(tracks.chargeTimer, 15000);
    EXPECT_FLOAT_EQ(sounds.SlotPitch(tracks.chargeSound), 1.0f - since / 15000.0f * 0.75f);
    EXPECT_FLOAT_EQ(sounds.SlotPitch(tracks.riseSound), 1.0f + since / 120000.0f * 3.0f);
}

TEST_F(DemoEventTracksTest, TheOneShotScreensFireOncePerBinding)
{
    timeline.Track("TITLE").Set(9, 1.0f);
    timeline.Track("SELECT").Set(9, 0.0f);
    timeline.Track("ENDROLL").Set(9, 1.0f);
    BindAt(1);
    for (int i = 0; i < 5; ++i)
        tracks.Evaluate();
    EXPECT_EQ(trace.Count("title"), 1);
    EXPECT_EQ(trace.Count("staff-roll"), 1);
    EXPECT_EQ(trace.Count("difficulty"), 0) << "keyed off";

    // Binding again arms the one-shot tracks anew. BindAt has emptied the trace, so the count of 1
    // belongs to this binding.
    BindAt(1); // the next part
    tracks.Evaluate();
    EXPECT_EQ(trace.Count("title"), 1);
}

TEST_F(DemoEventTracksTest, ObjectTracksAddressTheirNamedChildrenOrEveryObject)
{
    objects.Add("KEL", 2);
    objects.Add("BOX", 3);
    objects.Add("CARD", 3, false);

    // MIRROR without children mirrors everything as soon as channel 9 exists, even keyed 0.
    timeline.Track("MIRROR").Set(9, 0.0f);
    BindAt(2);
    tracks.Evaluate();
    EXPECT_EQ(Calls("KEL mirror"), std::vector<std::string>{"KEL mirror 1"});
    // Object 2 is CARD, which was added without a model, so mirroring everything includes such
    // objects as well.
    EXPECT_TRUE(objects.objects[2]->mirrored);

    timeline.tracks.clear();
    FakeDemoEventTrack& mirror = timeline.Track("MIRROR");
    mirror.AddChild("BOX").Set(9, 0.0f);
    // No object is called GONE, and the track must pass over it without a call.
    mirror.AddChild("GONE").Set(9, 1.0f);
    mirror.AddChild("KEL"); // no channel 9: untouched
    FakeDemoEventTrack& shake = timeline.Track("SHAKE0");
    FakeDemoEventTrack& kel = shake.AddChild("KEL").Set(9, 1.0f);
    kel.AddChild("HAIR");
    kel.AddChild("CLOAK");
    kel.AddChild("TAIL");
    // This child has no children of its own, so the switch goes to all bones, written as -1, while
    // KEL's three children each address one kind.
    shake.AddChild("BOX").Set(9, 0.0f);
    timeline.Track("WARP0").Set(9, 1.0f);
    timeline.Track("SHADOW").Set(9, 0.0f);
    BindAt(2);
    tracks.Evaluate();
    // The calls come in the evaluator's own order, with MIRROR last even though it was added
    // first. CARD is absent because it has no model. SHADOW keyed 0 still produces shadow 1
    // together with culling 0.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{
                               "KEL bone-reset", "BOX bone-reset",                   // WARP0, models only
                               "KEL bones 13 on", "KEL bones 33 on", "KEL bones 0 on", // named kinds
                               "BOX bones -1 off",                                    // all of BOX's
                               "KEL shadow 1", "KEL culling 0", "BOX shadow 1", "BOX culling 0",
                               "BOX mirror 0",
                           }));
}

TEST_F(DemoEventTracksTest, WeaponRackAndFogReachTheObjectsInCutsceneModeOnly)
{
    objects.Add("KEL", 2);
    timeline.Track("KEL_WPN").Set(6, 3.7f);
    // Type 2.95 is read as 3, whereas the rack value 3.7 above is cut down to 3. Red 10 is 0A;
    // green 300 keeps 300 - 256 = 44, which is 2C; blue 1.0 becomes 57, which is 39. The distances
    // 2.0 and 1.0 become 114.592 and 57.2958.
    timeline.Track("FOG").Set(0, 2.95f).Set(1, 10.0f).Set(2, 300.0f).Set(3, 1.0f).Set(4, 2.0f).Set(5, 1.0f);
    BindAt(3);
    tracks.Evaluate();
    EXPECT_EQ(Calls("KEL rack"), std::vector<std::string>{}) << "odd frame";
    tracks.Evaluate();
    EXPECT_EQ(Calls("KEL rack"), std::vector<std::string>{"KEL rack 3"});
    // Type 3 -> graphics fog 5; blue and the distances come from rotation channels (x 57.295776); each
    // colour byte keeps the low byte of its value.
    EXPECT_EQ(Calls("KEL fog").back(), "KEL fog 5 0A2C39FF 114.592 57.2958");

    services.hasOwner = false;
    trace.calls.clear();
    tracks.Evaluate();
    EXPECT_TRUE(Calls("KEL fog").empty()) << "no task, no fog";

    services.hasOwner = true;
    // Frame 2 is even and the owner is back, so the mode is the one thing left that can hold the
    // calls off.
    BindAt(2, false);
    tracks.Evaluate();
    EXPECT_TRUE(Calls("KEL rack").empty());
    EXPECT_TRUE(Calls("KEL fog").empty());
}

TEST_F(DemoEventTracksTest, BloomsFilterAndSkipReadTheirChannels)
{
    timeline.Track("THREBLOM").Set(9, 1.0f);
    timeline.Track("FARBLOM").Set(9, 0.0f).Set(0, 16.0f).Set(6, 128.0f);
    timeline.Track("NOISEFLT").Set(9, 2.0f).Set(0, 1.9f).Set(3, 1.0f).Set(6, -7.5f);
    timeline.Track("SKIPDIS").Set(9, 0.0f);
    timeline.Track("SLW_RATE").Set(6, 0.25f);
    BindAt(1);
    tracks.Evaluate();
    // A colour channel that is not keyed counts as FF, and so the far bloom is 10FFFF80 from 16
    // and 128 alone; its colour is passed even when it is off. For the noise filter a missing
    // channel counts as 0, fractions are cut toward zero (1.9 to 1, -7.5 to -7), and channel 3 is
    // scaled from 1.0 to 57.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"threshold-bloom on FFFFFFFF", "far-bloom off 10FFFF80",
                                                     "noise on 1 0 0 57 0 0 -7", "skip-disabled 0"}));
    EXPECT_EQ(services.slowRate, 0.25f);

    BindAt(1, false); // a mini-demo's skip is disabled whatever the value
    tracks.Evaluate();
    EXPECT_EQ(trace.Count("skip-disabled 1"), 1);
}

TEST_F(DemoEventTracksTest, DamageInfoHitsBreakablesOnceForEveryModelElementOfAMiniDemo)
{
    objects.Add("E0", 0);
    objects.Add("E1", 0);
    objects.Add("E2", 0, false);
    objects.Add("E3", 1);
    timeline.Track("DMG_INFO").Set(0, 1.95f).Set(2, 3.9f);
    BindAt(1, false);
    tracks.Evaluate();
    // Two of the four objects lead to a hit, each with 3.9 cut down to 3. The same part bound in
    // cutscene mode below causes none.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"damage 3", "damage 3"}));
    BindAt(1, true);
    tracks.Evaluate();
    EXPECT_TRUE(trace.calls.empty());
}

TEST_F(DemoEventTracksTest, DestroyStopsTheWindowSoundsAndTheEndRaisesTheNoiseFlag)
{
    timeline.Track("SLS_INPT").Set(6, 5.0f);
    {
        // A local instance is used so that its destructor runs inside the test. The fixture's own
        // tracks are still alive at the final check, so the one noise flag comes from this
        // instance.
        DemoEventTracks local{timeline, services};
        ASSERT_TRUE(local.Bind(kPart, &objects, true));
        local.Evaluate(); // frame 1: odd, nothing
        local.Evaluate();
        ASSERT_NE(local.chargeSound, 0u);
        // The handles are saved before Destroy, so that the check does not depend on what it
        // leaves in them.
        const std::vector<std::string> stops{"stop " + std::to_string(local.chargeSound) + " fade 0",
                                             "stop " + std::to_string(local.riseSound) + " fade 0"};
        sounds.calls.clear();
        local.Destroy();
        EXPECT_EQ(sounds.calls, stops);
        EXPECT_FALSE(timeline.built);
    }
    EXPECT_EQ(trace.Count("noise-flag"), 1);
}

} // namespace
