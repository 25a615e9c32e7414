#include <gtest/gtest.h>

#include "engine/input/ActionValues.h"
#include "engine/input/ReaderValues.h"
#include "support/FakeGameInput.h"

namespace {

constexpr float kDeadZone = Settings::kDefaultDeadzoneLS;

float Scaled(float v) { return (v - kDeadZone) / (1.0f - kDeadZone); }

TEST(ActionValues, PadBindingsReadTheBoundPad)
{
    FakeGameInput input;
    input.BindPad();
    input.UsePad(true);
    input.ReadSettings("[Pad]\nmenu_up=GAMEPAD_LSTICK\nwalk=GAMEPAD_LSTICK\naccept=GAMEPAD_A\n"
                       "decline=GAMEPAD_L2\nskip_scene=GAMEPAD_DPAD\naim_left=GAMEPAD_X\n"
                       "aim_right=GAMEPAD_RSTICK\n");
    const struct {
        const char* what;
        int32_t action;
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
        input.ClearPad();
        c.set(input);
        input.Step();
        EXPECT_NEAR(ReadActionAnalogValue(input.settings, c.action), c.expected, 1e-6f) << c.what;
    }
    input.ClearPad();
    input.SetAxis(kPadLeftThumbY, -0.5f, 0.0f);
    input.Step();
    EXPECT_NEAR(ReadActionAnalogValue(input.settings, kActionMenuUp), 0.4074f, 1e-4f);

    input.active = false;
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionMenuUp), 0.0f);
}

TEST(ActionValues, BindingsPastTheBoundPadReadZero)
{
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
    input.ReadSettings("[KeyboardAndMouse]\nmenu_left=KEY_A\naim_left=KEY_J\naccept=KEY_ENTER\n"
                       "[Mouse]\nmenu_left=MOUSE_NONE\naim_left=MOUSE_NONE\naccept=MOUSE_RMB\n"
                       "fire=MOUSE_WHEEL\nreload=MOUSE_WHEEL_UP\nturn=MOUSE_WHEEL_DOWN\n");
    const int32_t keyJ = 9;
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
    input.SetPadButton(kPadA, true);
    input.ReadSettings("[Pad]\nskip_scene=GAMEPAD_A\n[Mouse]\nskip_scene=MOUSE_NONE\n");
    input.Step();
    EXPECT_EQ(ReadActionAnalogValue(input.settings, kActionSkipScene), 0.0f);
}

} // namespace
