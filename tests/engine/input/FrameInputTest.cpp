/*
 * Runs FrameInput one frame at a time against fake settings and a fake host, and checks the switch
 * between pad and mouse mode, the choice of pad, the cursor, the hot keys and the tick. Tests post
 * raw input or write a pad's state directly; the manager then updates its devices, and Step reads
 * them and calls the settings and the host. The fakes record those calls, and the tests compare
 * the records. Mode, countdown and cursor state carry over from frame to frame, so the order of
 * the frames within a test matters.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "RawInputTestSupport.h"
#include "engine/app/Settings.h"
#include "engine/input/FrameInput.h"
#include "engine/input/KeyStates.h"

using namespace inputtest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Step both reads and sets the mode through padInUse, so a test can put the code into either mode
// by writing the field before a frame.
class FakeSettings : public FrameInputSettings {
public:
    bool IsHeld() override { return held; }
    bool PadInUse() override { return padInUse; }
    void SetPadInUse(bool on) override { padInUse = on; }
    void HandleHotKeys(const KeyStates& keys) override
    {
        std::string pressed;
        // These are indices into the key states, not virtual-key codes. Subtracting 79 gives the
        // number of the function key: 88 - 79 = 9 for F9.
        for (int32_t code : {88, 89, 90})
            if (keys.WasPressed(code))
                pressed += "F" + std::to_string(code - 79) + " ";
        // Added even when empty, so the size of the list counts the calls: an empty list means the
        // handler did not run, an empty string that it ran and saw no new press.
        hotKeys.push_back(pressed);
    }

    bool held = false;
    bool padInUse = false;
    std::vector<std::string> hotKeys;
};

// The counters tell one call from repeated ones, while hidden only keeps the latest result. Tests
// need both to see that the cursor is not hidden again in each frame.
class FakeHost : public FrameInputHost {
public:
    bool IsAppActive() override { return active; }
    void HideCursor() override
    {
        ++hides;
        hidden = true;
    }
    void ShowCursor() override
    {
        ++shows;
        hidden = false;
    }
    // The odd sizes make the halving round down: 100 + 641 / 2 = 420 and 50 + 481 / 2 = 290.
    bool GetClientArea(int32_t* l, int32_t* t, int32_t* w, int32_t* h) override
    {
        *l = 100;
        *t = 50;
        *w = 641;
        *h = 481;
        return true;
    }
    void MoveCursor(int32_t x, int32_t y) override { moves.push_back({x, y}); }
    // An action outside the array reads as 0, so Step may ask for one that no test sets.
    float ReadActionValue(int32_t action) override { return action >= 0 && action < 8 ? actions[action] : 0.0f; }
    void RunTick() override { ++ticks; }

    bool active = true;
    bool hidden = false;
    int hides = 0;
    int shows = 0;
    int ticks = 0;
    float actions[8] = {};
    std::vector<std::pair<int32_t, int32_t>> moves;
};


class FrameInputTest : public RawInputFixture {
protected:
    void SetUp() override
    {
        RawInputFixture::SetUp();
        Build();
        // Bind needs the manager, so it has to follow Build. It already attaches the readers to a
        // pad, before any frame has run.
        frame.Bind(manager.Get());
    }

    // One main-loop pass and one frame.
    void Frame()
    {
        // Step reads the state of the devices, so the manager has to bring them up to date first.
        manager->Update(kFrame);
        frame.Step(manager.Get(), settings, host);
    }

    TestPad* Pad(int index) { return xinputPads[index].Get(); }

    FrameInput frame;
    FakeSettings settings;
    FakeHost host;
};

// Each row is one frame, given with the state expected after it. Activity in the device of the
// current mode restarts the countdown, idle frames run it down, and the other device can take over
// only once it has reached 0.
TEST_F(FrameInputTest, ModeSwitchesAfterFiveIdleFramesAndKeysNeverSwitch)
{
    Pad(0)->present = true;
    enum Input { Idle, MouseMove, MouseButton, PadButton, PadStick, Key };
    const struct {
        Input input;
        bool padInUse;
        bool cursorHidden;
    } frames[] = {
        {MouseMove, false, false},  // the mouse is busy: countdown 4
        {PadButton, false, false},  // 3
        {PadButton, false, false},  // 2
        {PadStick, false, false},   // 1
        {PadButton, false, false},  // 0
        {PadButton, true, true},    // the mouse idle for five frames: the pad takes over
        {Key, true, true},          // keys alone never switch back
        {Key, true, true},          {Key, true, true}, {Key, true, true}, {Key, true, true},
        {Key, true, true},          {Idle, true, true},
        {MouseButton, false, false}, // the pad idle for five frames: the mouse takes over, cursor back
        {Idle, false, false},
        {PadButton, true, true},    // a switch leaves the countdown run out: the pad takes over at once
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        Pad(0)->buttons->buttons[0] = frames[i].input == PadButton;
        // The negative value shows that the size of the deflection counts and not its direction.
        Pad(0)->axes->values[1].second = frames[i].input == PadStick ? -0.8f : 0.0f;
        // Flag 0 means key down. The other rows post a key up, so that the key does not stay held
        // beyond its own rows.
        uint16_t keyFlags = frames[i].input == Key ? 0 : RI_KEY_BREAK;
        PostKey(0x57, 0x11, keyFlags);
        if (frames[i].input == MouseMove)
            PostMouse(MOUSE_MOVE_RELATIVE, 0, 0, 2, 0);
        // The button state is sent in every row. Without the up report the left button would stay
        // down after its row and the mouse would never be idle again.
        PostMouse(MOUSE_MOVE_RELATIVE,
                  frames[i].input == MouseButton ? RI_MOUSE_LEFT_BUTTON_DOWN : RI_MOUSE_LEFT_BUTTON_UP, 0, 0, 0);
        Frame();
        EXPECT_EQ(settings.padInUse, frames[i].padInUse);
        EXPECT_EQ(host.hidden, frames[i].cursorHidden);
        EXPECT_EQ(frame.cursorHidden, frames[i].cursorHidden);
    }
    // The two hides are the two rows in which the pad takes over, the show is the one in which the
    // mouse does. Frames that stay in a mode make no further call.
    EXPECT_EQ(host.hides, 2);
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.ticks, int(std::size(frames)));
}

TEST_F(FrameInputTest, PadActivityNeedsAStickOrTriggerAtThePressThresholdOrAButton)
{
    // The threshold itself counts: 0.59 does nothing, 0.6 switches.
    const struct {
        float stick;
        bool button;
        bool switches;
    } cases[] = {{0.59f, false, false}, {0.6f, false, true}, {-0.75f, false, true}, {0.0f, true, true},
                 {0.0f, false, false}};
    Pad(0)->present = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stick);
        settings.padInUse = false;
        // With the countdown run out, the result depends on the pad's activity in this frame
        // alone.
        frame.switchCountdown = 0;
        Pad(0)->axes->values[2].second = c.stick;
        Pad(0)->buttons->buttons[3] = c.button;
        Frame();
        EXPECT_EQ(settings.padInUse, c.switches);
    }
}

TEST_F(FrameInputTest, ThePadModeEndsWhenThePadReadersLoseTheirDevice)
{
    Pad(0)->present = true;
    Pad(0)->buttons->buttons[0] = 1;
    Frame();
    ASSERT_TRUE(settings.padInUse);
    Pad(0)->buttons->buttons[0] = 0;
    // Unplugged: the readers keep the device, whose state is at rest; the mode stays until the mouse moves.
    Pad(0)->present = false;
    // Eight frames are more than the five idle ones a switch needs, so a run-out countdown alone
    // does not end the pad mode.
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_TRUE(settings.padInUse);
    // Unbinding the button reader is enough to end the mode. Only the state after the fifth frame
    // is checked, not the frame in which the switch happens.
    frame.padButtons.SetDevice(nullptr);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(settings.padInUse) << "no bound pad readers: the pad mode cannot stay";
}

TEST_F(FrameInputTest, TheFirstPresentConnectedPadIsBoundAndTheNextTakesOverWhenItGoes)
{
    // No frame has run and no pad is present yet; this binding comes from Bind in SetUp.
    EXPECT_EQ(frame.padAxes.Device(), Pad(0)) << "start-up binds the first registered pad";
    Pad(0)->present = true;
    Pad(2)->present = true;
    Frame();
    // Both connected in one update, the later registered first: the higher user index wins.
    EXPECT_EQ(frame.padAxes.Device(), Pad(2));
    EXPECT_EQ(frame.padButtons.Device(), Pad(2));
    EXPECT_EQ(frame.rumble.Device(), Pad(2));
    EXPECT_FALSE(frame.padMotion.IsBound()) << "no device here has motion sensors";

    Pad(2)->present = false;
    Frame();
    EXPECT_EQ(frame.padAxes.Device(), Pad(0));
    Pad(0)->present = false;
    Frame();
    EXPECT_EQ(frame.padAxes.Device(), Pad(0)) << "with no pad connected the readers keep their device";
}

TEST_F(FrameInputTest, HoldFlagSkipsReadersAndTickAndAnInactiveWindowSkipsShortcutsAndMode)
{
    Pad(1)->present = true;
    settings.held = true;
    PostKey(0x78, 0x43, 0); // F9 down
    // The button stays down to the end of the test. The mode therefore stays off because of the
    // hold flag, and later the inactive window, not for want of pad activity.
    Pad(1)->buttons->buttons[0] = 1;
    Frame();
    EXPECT_EQ(frame.padAxes.Device(), Pad(1)) << "the active pad is still chosen";
    EXPECT_EQ(host.ticks, 0);
    EXPECT_EQ(frame.keyboardKeys.current[88], 0) << "the readers were not updated";
    EXPECT_TRUE(settings.hotKeys.empty());
    EXPECT_FALSE(settings.padInUse);
    EXPECT_EQ(manager->GetKeyboard()->keys->buttons[88], 1) << "the manager updates its devices all the same";

    settings.held = false;
    host.active = false;
    Frame();
    EXPECT_EQ(host.ticks, 1);
    // The reader catches up with the F9 press made during the hold. Its edge falls in a frame with
    // an inactive window, so no shortcut comes of it.
    EXPECT_EQ(frame.keyboardKeys.current[88], 1);
    EXPECT_TRUE(settings.hotKeys.empty());
    EXPECT_FALSE(settings.padInUse);

    host.active = true;
    // F9 is still down, so it has to come up for a frame before a new press can give an edge. That
    // frame is the first, empty entry below; the last one shows that held keys are not reported
    // again.
    PostKey(0x78, 0x43, RI_KEY_BREAK);
    Frame();
    PostKey(0x78, 0x43, 0);
    PostKey(0x79, 0x44, 0);
    Frame();
    Frame();
    std::vector<std::string> expected = {"", "F9 F10 ", ""};
    EXPECT_EQ(settings.hotKeys, expected);
    EXPECT_TRUE(settings.padInUse);
}

TEST_F(FrameInputTest, HotKeysReachTheSettingsOneAtATimeInOrderOfPrecedence)
{
    Settings real;
    SettingsFrameInput view(real);
    // The starting values are saved and compared against, so the test does not depend on the
    // defaults.
    bool force43 = real.Force43();
    int32_t antiAliasing = real.AntiAliasing();
    PostKey(0x78, 0x43, 0); // F9
    PostKey(0x79, 0x44, 0); // F10
    // Written out instead of calling Frame(), which would pass the fake settings.
    manager->Update(kFrame);
    frame.Step(manager.Get(), view, host);
    EXPECT_NE(real.Force43(), force43);
    EXPECT_EQ(real.AntiAliasing(), antiAliasing);
    manager->Update(kFrame);
    frame.Step(manager.Get(), view, host);
    EXPECT_NE(real.Force43(), force43) << "held keys act once";

    // Both keys are released and F10 pressed alone, which shows that it was only F9 going first
    // that held it back before.
    PostKey(0x78, 0x43, RI_KEY_BREAK);
    PostKey(0x79, 0x44, RI_KEY_BREAK);
    manager->Update(kFrame);
    frame.Step(manager.Get(), view, host);
    PostKey(0x79, 0x44, 0); // F10
    manager->Update(kFrame);
    frame.Step(manager.Get(), view, host);
    EXPECT_NE(real.AntiAliasing(), antiAliasing);
    EXPECT_FALSE(real.IsToolRunning());
}

TEST_F(FrameInputTest, CursorFollowsTheModeUnlessForcedAndReCentresInKeyboardMode)
{
    frame.SetCursorMode(true, true);
    Frame();
    EXPECT_TRUE(host.hidden);
    std::vector<std::pair<int32_t, int32_t>> centre = {{420, 290}};
    EXPECT_EQ(host.moves, centre) << "x = left + width/2, y = top + height/2, halves rounded down";

    Pad(0)->present = true;
    Pad(0)->buttons->buttons[0] = 1;
    Frame();
    ASSERT_TRUE(settings.padInUse);
    EXPECT_EQ(host.moves.size(), 1u) << "no re-centring in pad mode";
    Pad(0)->buttons->buttons[0] = 0;
    // These idle pad frames run the countdown down, so that the mouse move after them can switch
    // the mode at once.
    for (int i = 0; i < 5; ++i)
        Frame();
    PostMouse(MOUSE_MOVE_RELATIVE, 0, 0, 0, 3);
    Frame();
    ASSERT_FALSE(settings.padInUse);
    EXPECT_TRUE(host.hidden) << "forced hidden";
    EXPECT_EQ(host.shows, 0);

    // With the forcing gone the cursor follows the mode again. The mode is already keyboard and
    // mouse, so it appears without another switch.
    frame.SetCursorMode(false, false);
    Frame();
    EXPECT_FALSE(host.hidden);
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.moves.size(), 2u);
}

TEST_F(FrameInputTest, KeyboardNavigationIsSeenWithAnIdleMouseAndClearedByTheMouse)
{
    host.actions[4] = 1.0f; // menu_down
    Frame();
    EXPECT_TRUE(frame.keyboardNavigationSeen);
    host.actions[4] = 0.0f;
    Frame();
    EXPECT_TRUE(frame.keyboardNavigationSeen) << "only the mouse or the pad clears it";
    PostMouse(MOUSE_MOVE_RELATIVE, 0, 0, 1, 1);
    Frame();
    EXPECT_TRUE(frame.mouseActive);
    EXPECT_FALSE(frame.keyboardNavigationSeen);
    // No motion is posted for this frame, so the mouse counts as idle again, and a half-pressed
    // action is enough to set the flag.
    host.actions[6] = 0.5f;
    Frame();
    EXPECT_FALSE(frame.mouseActive);
    EXPECT_TRUE(frame.keyboardNavigationSeen);
}

} // namespace
