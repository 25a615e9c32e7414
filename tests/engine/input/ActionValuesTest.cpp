/*
 * Drives a fake game input frame by frame and checks what bound actions read as: a strength from
 * ReadActionAnalogValue, an edge from IsActionPressed. A case sets bindings and device mode,
 * changes raw inputs, calls Step to take them into the frame, and then queries. The active flag
 * works differently: clearing it silences the queries at once, without another Step. The clock
 * source and gameTickActive are globals, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/GameHooks.h"
#include "engine/app/InputBindings.h"
#include "engine/input/ActionValues.h"
#include "engine/input/InputClock.h"
#include "engine/input/ReaderValues.h"
#include "support/engine/FakeGameInput.h"

namespace {

constexpr float kDeadZone = Settings::kDefaultDeadzoneLS;

// Stretches the range above the dead zone to 0..1: with a dead zone of about 0.156, 0.5 becomes
// 0.344 / 0.844 = 0.4074. It does not clamp, so 0.1 would come out negative; the case within the
// dead zone therefore expects a literal 0.
float Scaled(float v) { return (v - kDeadZone) / (1.0f - kDeadZone); }

// SetAxis takes two values, and the cases make them differ to show which one is read: a stick uses
// the first and applies the dead zone itself (-0.5 and 0 give 0.4074), a trigger uses the second
// (0.9 and 0.3 give 0.3). Up is negative on Y, so menu_up ignores a positive Y. Walk has no
// direction and takes the size of the deflection, from X when Y is 0.
TEST(ActionValues, PadBindingsReadTheBoundPad)
{
    FakeGameInput input;
    input.BindPad();
    input.UsePad(true);
    // No line here binds menu_left or menu_right, so their cases can only be answered through
    // aim_left and aim_right.
    input.ReadSettings("[Pad]\nmenu_up=GAMEPAD_LSTICK\nwalk=GAMEPAD_LSTICK\naccept=GAMEPAD_A\n"
                       "decline=GAMEPAD_L2\nskip_scene=GAMEPAD_DPAD\naim_left=GAMEPAD_X\n"
                       "aim_right=GAMEPAD_RSTICK\n");
    const struct {
        const char* what;
        int32_t action;
        // A plain function pointer: the lambdas in the table cannot capture and must work through
        // their argument.
        void (*set)(FakeGameInput&);
        float expected;
    } cases[] = {
        {"stick up on menu_up", kActionMenuUp, [](FakeGameInput& i) { i.SetAxis(kPadLeftThumbY, -0.5f, 0.0f); },
         Scaled(0.5f)},
        {"stick down on menu_up", kActionMenuUp, [](FakeGameInput& i) { i.SetAxis(kPadLeftThumbY, 0.5f, 0.5f); },
         0.0f},
        {"stick within the dead zone", kActionMenuUp,
         [](FakeGameInput& i) { i.SetAxis(kPadLeftThumbY, -0.1f, 0.0f); }, 0.0f},
        {"x when y is exactly 0", kActionWalk, [](FakeGameInput& i) { i.SetAxis(kPadLeftThumbX, -0.6f, 0.0f); },
         Scaled(0.6f)},
        {"A button", kActionAccept, [](FakeGameInput& i) { i.SetPadButton(kPadA, true); }, 1.0f},
        {"BIG_BUTTON is not A", kActionAccept, [](FakeGameInput& i) { i.SetPadButton(kPadBigButton, true); },
         0.0f},
        {"filtered trigger", kActionDecline, [](FakeGameInput& i) { i.SetAxis(kPadLeftTrigger, 0.9f, 0.3f); },
         0.3f},
        {"any d-pad button", kActionSkipScene, [](FakeGameInput& i) { i.SetPadButton(kPadDpadRight, true); },
         1.0f},
        {"aim fallback of menu_left", kActionMenuLeft, [](FakeGameInput& i) { i.SetPadButton(kPadX, true); },
         1.0f},
        {"right stick on aim_right, the fallback of menu_right", kActionMenuRight,
         [](FakeGameInput& i) { i.SetAxis(kPadRightThumbX, 1.0f, 1.0f); }, 1.0f},
        {"no fallback outside the menu directions", kActionWalk,
         [](FakeGameInput& i) { i.SetPadButton(kPadX, true); }, 0.0f},
        {"a switch action has no pad binding", kActionSwitchFirst,
         [](FakeGameInput& i) { i.SetPadButton(kPadA, true); }, 0.0f},
    };
    for (const auto& c : cases) {
        // The pad state outlives a case, so a button left down would leak into the next one.
        input.ClearPad();
        c.set(input);
        input.Step();
        EXPECT_NEAR(ReadActionAnalogValue(input.settings, c.action), c.expected, 1e-6f) << c.what;
    }
    input.ClearPad();
    input.SetAxis(kPadLeftThumbY, -0.5f, 0.0f);
    input.Step();
    // A literal instead of Scaled, so that a changed dead zone constant fails here even though the
    // table would follow it.
    EXPECT_NEAR(ReadActionAnalogValue(input.settings, kActionMenuUp), 0.4074f, 1e-4f);

    input.active = false;
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionMenuUp), 0.0f);
}

TEST(ActionValues, BindingsPastTheBoundPadReadZero)
{
    // Four buttons and two axes put Y, R2 and the right stick past the end of what the pad has.
    // The left stick is pushed and a d-pad button is down to show that such a binding reads 0 and
    // not some neighbouring input.
    FakeGameInput input(4, 2); // d-pad and one stick only
    input.BindPad();
    input.UsePad(true);
    input.ReadSettings("[Pad]\naccept=GAMEPAD_Y\ndecline=GAMEPAD_R2\nmenu_up=GAMEPAD_RSTICK\nskip_scene=GAMEPAD_DPAD\n");
    input.SetPadButton(kPadDpadUp, true);
    input.SetAxis(kPadLeftThumbX, 1.0f, 1.0f);
    input.Step();
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionAccept), 0.0f);
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionDecline), 0.0f);
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionMenuUp), 0.0f);
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionSkipScene), 1.0f);

    FakeGameInput unbound;
    unbound.UsePad(true);
    unbound.ReadSettings("[Pad]\nskip_scene=GAMEPAD_DPAD\n");
    unbound.SetPadButton(kPadDpadUp, true);
    unbound.Step();
    EXPECT_EQ(ReadActionAnalogValue(unbound.settings, kActionSkipScene), 0.0f);
}

TEST(ActionValues, KeyboardThenMouseBindings)
{
    FakeGameInput input;
    // MOUSE_NONE leaves menu_left and aim_left to the keyboard, so the first case can only succeed
    // through the aim key.
    input.ReadSettings("[KeyboardAndMouse]\nmenu_left=KEY_A\naim_left=KEY_J\naccept=KEY_ENTER\n"
                       "[Mouse]\nmenu_left=MOUSE_NONE\naim_left=MOUSE_NONE\naccept=MOUSE_RMB\n"
                       "fire=MOUSE_WHEEL\nreload=MOUSE_WHEEL_UP\nturn=MOUSE_WHEEL_DOWN\n");
    const int32_t keyJ = 9;
    // MOUSE_WHEEL gives the distance turned without its sign, and 2.5 stays 2.5. The one-way
    // bindings give 0 for the wrong direction; 2.5 upwards reads 1.0, while 0.25 downwards keeps
    // its fraction.
    const struct {
        const char* what;
        int32_t action;
        void (*set)(FakeGameInput&);
        float expected;
    } cases[] = {
        {"aim key backs up menu_left", kActionMenuLeft, [](FakeGameInput& i) { i.SetKey(9, true); }, 1.0f},
        {"nothing down", kActionMenuLeft, [](FakeGameInput&) {}, 0.0f},
        {"key", kActionAccept, [](FakeGameInput& i) { i.SetKey(52, true); }, 1.0f},
        {"mouse button after the key", kActionAccept, [](FakeGameInput& i) { i.SetMouseButton(2, true); }, 1.0f},
        {"wheel", kActionFire, [](FakeGameInput& i) { i.SetWheel(2.5f); }, 2.5f},
        {"wheel backwards", kActionFire, [](FakeGameInput& i) { i.SetWheel(-0.5f); }, 0.5f},
        {"wheel up", kActionReload, [](FakeGameInput& i) { i.SetWheel(2.5f); }, 1.0f},
        {"wheel up turned down", kActionReload, [](FakeGameInput& i) { i.SetWheel(-2.5f); }, 0.0f},
        {"wheel down", kActionTurn, [](FakeGameInput& i) { i.SetWheel(-0.25f); }, 0.25f},
        {"wheel down turned up", kActionTurn, [](FakeGameInput& i) { i.SetWheel(0.25f); }, 0.0f},
    };
    for (const auto& c : cases) {
        // Undoes by hand every input the table touches; a case that uses another key or button
        // needs its release added here.
        input.SetKey(keyJ, false);
        input.SetKey(52, false);
        input.SetMouseButton(2, false);
        input.SetWheel(0.0f);
        c.set(input);
        input.Step();
        EXPECT_FLOAT_EQ(ReadActionAnalogValue(input.settings, c.action), c.expected) << c.what;
    }
    // The pad is not read in this mode.
    input.BindPad();
    input.SetWheel(0.0f);
    // Held and bound to skip_scene below, so reading the pad would give 1 instead of 0.
    input.SetPadButton(kPadA, true);
    input.ReadSettings("[Pad]\nskip_scene=GAMEPAD_A\n[Mouse]\nskip_scene=MOUSE_NONE\n");
    input.Step();
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionSkipScene), 0.0f);
}

} // namespace

namespace {

// Time stands still, so no pause longer than the hold time can appear between two frames and keep
// a stick push from counting.
double FrozenClock()
{
    return 100.0;
}

// Bindings for the triggered-action tests: accept on J, the left mouse button and A; decline on the wheel
// and L2; the menu directions without mouse bindings; aim_up on K and the d-pad; fire on the right stick.
constexpr const char* kPressBindings =
    "[KeyboardAndMouse]\naccept=KEY_J\naim_up=KEY_K\nmenu_up=KEY_U\nswitch_to_oren=KEY_1\n"
    "[Mouse]\naccept=MOUSE_LMB\ndecline=MOUSE_WHEEL_DOWN\nmenu_up=MOUSE_NONE\nmenu_down=MOUSE_NONE\n"
    "aim_up=MOUSE_NONE\naim_down=MOUSE_NONE\n"
    "[Pad]\naccept=GAMEPAD_A\ndecline=GAMEPAD_L2\nmenu_up=GAMEPAD_LSTICK\naim_up=GAMEPAD_DPAD\n"
    "fire=GAMEPAD_RSTICK\nmenu_down=GAMEPAD_B\naim_down=GAMEPAD_Y\n";

// Finds a key's code by its name. An unknown name gives 0, which is no key, since codes count from
// 1; a misspelled name thus presses nothing.
uint32_t KeyCode(const char* name)
{
    for (uint32_t i = 0; i < kKeyCodeCount; ++i)
        if (strcmp(kKeyCodeNames[i], name) == 0)
            return i;
    return 0;
}

} // namespace

// Each case holds the inputs down (or moves them) from the second of two frames, so a press is an edge.
TEST(ActionValues, AnActionIsPressedOnTheFrameItsBindingGoesDown)
{
    // Restored at the end of the test. The checks in between are EXPECTs, which do not return
    // early, so a failing case cannot leave the clock frozen for later tests.
    InputClockSource previousClock = SetInputClockSource(FrozenClock);
    struct Case {
        const char* what;
        bool pad;
        int32_t action;
        // Lets menu up and menu down take the wheel as well. Both have MOUSE_NONE as their
        // binding, so in these cases the wheel can reach them only through this flag.
        bool allowMotion;
        void (*set)(FakeGameInput&);
        bool expected;
    } cases[] = {
        {"key down this frame", false, kActionAccept, false, [](FakeGameInput& i) { i.SetKey(KeyCode("KEY_J"), true); },
         true},
        {"mouse button", false, kActionAccept, false, [](FakeGameInput& i) { i.SetMouseButton(0, true); }, true},
        {"mouse button with the pointer above the window", false, kActionAccept, false,
         [](FakeGameInput& i) {
             i.SetMouseButton(0, true);
             // One pixel above the client area; the same button counts in the previous case, where
             // the pointer stays at (100, 100).
             i.SetPointer(10, -1);
         },
         false},
        {"wheel down binding", false, kActionDecline, false, [](FakeGameInput& i) { i.SetWheel(-1); }, true},
        {"wheel down binding, wheel up", false, kActionDecline, false, [](FakeGameInput& i) { i.SetWheel(1); }, false},
        {"menu up takes the wheel up with pointer motion", false, kActionMenuUp, true,
         [](FakeGameInput& i) { i.SetWheel(1); }, true},
        {"menu up and the wheel without pointer motion", false, kActionMenuUp, false,
         [](FakeGameInput& i) { i.SetWheel(1); }, false},
        {"menu down takes the wheel down", false, kActionMenuDown, true, [](FakeGameInput& i) { i.SetWheel(-1); },
         true},
        {"menu up falls back to aim up", false, kActionMenuUp, false,
         [](FakeGameInput& i) { i.SetKey(KeyCode("KEY_K"), true); }, true},
        {"pad button", true, kActionAccept, false, [](FakeGameInput& i) { i.SetPadButton(kPadA, true); }, true},
        {"keys do not count in pad mode", true, kActionAccept, false,
         [](FakeGameInput& i) { i.SetKey(KeyCode("KEY_J"), true); }, false},
        {"switch actions read keys in pad mode", true, kActionSwitchFirst, false,
         [](FakeGameInput& i) { i.SetKey(KeyCode("KEY_1"), true); }, true},
        {"trigger pressed", true, kActionDecline, false, [](FakeGameInput& i) { i.SetAxis(kPadLeftTrigger, 1, 1); },
         true},
        {"stick up on menu up", true, kActionMenuUp, false,
         [](FakeGameInput& i) { i.SetAxis(kPadLeftThumbY, -1, -1); }, true},
        {"stick down on menu up", true, kActionMenuUp, false,
         [](FakeGameInput& i) { i.SetAxis(kPadLeftThumbY, 1, 1); }, false},
        {"any direction for another action", true, kActionFire, false,
         [](FakeGameInput& i) { i.SetAxis(kPadRightThumbX, -1, -1); }, true},
        {"menu up falls back to the d-pad of aim up", true, kActionMenuUp, false,
         [](FakeGameInput& i) { i.SetPadButton(kPadDpadLeft, true); }, true},
        {"menu down has no pad fallback past its aim action", true, kActionMenuDown, false,
         [](FakeGameInput& i) { i.SetPadButton(kPadX, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGameInput input;
        input.BindPad();
        // The order is hold time, release level, press level. The stick and trigger cases push to
        // a full 1 or -1, well past the press level.
        input.frame.padAxes.SetThresholds(FrameInput::kHoldTime, FrameInput::kReleaseThreshold,
                                          FrameInput::kPressThreshold);
        input.ReadSettings(kPressBindings);
        input.UsePad(c.pad);
        input.SetPointer(100, 100);
        // The frame at rest matters to sticks too: a direction already held when the reader first
        // sees it is not reported until it has been let go.
        input.Step();
        c.set(input);
        input.Step();
        EXPECT_EQ(IsActionPressed(input.settings, c.action, c.allowMotion), c.expected);
        input.Step(); // held, or the wheel still turning: a button is no longer new
        if (c.expected && c.action == kActionAccept) {
            // This overload is given no settings, unlike the call above.
            EXPECT_FALSE(IsActionPressed(c.action, c.allowMotion)) << "held";
        }
        input.active = false;
        EXPECT_FALSE(IsActionPressed(c.action, c.allowMotion));
    }
    SetInputClockSource(previousClock);
}

TEST(ActionValues, KeysAndTheWheelReadTheActiveInput)
{
    FakeGameInput input;
    input.Step();
    input.SetKey(5, true);
    input.SetWheel(2);
    input.Step();
    // The tick flag gates the press edge and the wheel but not IsKeyDown. It is looked up at the
    // time of the call: setting it to 1 below reveals the same frame's press without another Step.
    gameTickActive = 0;
    EXPECT_TRUE(IsKeyDown(5));
    EXPECT_FALSE(IsKeyPressed(5)) << "only while the tick runs";
    EXPECT_EQ(GetPointerWheel(), 0.0f);
    gameTickActive = 1;
    EXPECT_TRUE(IsKeyPressed(5));
    EXPECT_EQ(GetPointerWheel(), 2.0f);
    EXPECT_FALSE(IsKeyDown(0)) << "keys count from 1";
    input.Step();
    EXPECT_FALSE(IsKeyPressed(5)) << "held";
    EXPECT_TRUE(IsPointerDevice());
    input.UsePad(true);
    EXPECT_FALSE(IsPointerDevice());
    // The tick flag is still 1 here, so the zeros come from the inactive input alone.
    input.active = false;
    EXPECT_FALSE(IsKeyDown(5));
    EXPECT_EQ(GetPointerWheel(), 0.0f);
    gameTickActive = 0;
}
