#include "engine/input/ActionValues.h"

#include <algorithm>
#include <cmath>

#include "engine/app/GameHooks.h"
#include "engine/app/InputBindings.h"
#include "engine/app/Settings.h"
#include "engine/input/FrameInput.h"
#include "engine/input/GameInputSource.h"
#include "engine/input/ReaderValues.h"

namespace {

// Pad codes 0 to 13 in the shared pad button layout; BIG_BUTTON is never bound.
constexpr uint32_t kPadCodeButtons[] = {
    kPadDpadUp,     kPadDpadDown,    kPadDpadLeft,    kPadDpadRight,
    kPadStart,      kPadBack,        kPadLeftThumb,   kPadRightThumb,
    kPadLeftShoulder, kPadRightShoulder, kPadA,       kPadB,
    kPadX,          kPadY,
};
constexpr int32_t kPadButtonCodeCount = int32_t(sizeof(kPadCodeButtons) / sizeof(kPadCodeButtons[0]));

// The half of a stick that an action reads, with x right-positive and y down-positive.
float StickHalf(int32_t action, float x, float y)
{
    switch (action) {
    case kActionMenuUp:
    case kActionAimUp:
        return std::max(0.0f, -y);
    case kActionMenuDown:
    case kActionAimDown:
        return std::max(0.0f, y);
    case kActionMenuLeft:
    case kActionAimLeft:
        return std::max(0.0f, -x);
    case kActionMenuRight:
    case kActionAimRight:
        return std::max(0.0f, x);
    default:
        return y != 0.0f ? std::fabs(y) : std::fabs(x);
    }
}

float DeadZoned(float value, float deadZone)
{
    float range = 1.0f - deadZone;
    if (value < deadZone || !(range > 0.0f))
        return 0.0f;
    return (value - deadZone) / range;
}

float ReadPadAction(const Settings& settings, const FrameInput& input, int32_t action)
{
    if (action < 0 || action >= kPadActionCount)
        return 0.0f;
    int32_t code = settings.PadBindings()[action];
    if (code >= 0 && code < kPadButtonCodeCount)
        return IsButtonDown(input.padButtons, kPadCodeButtons[code]) ? 1.0f : 0.0f;
    switch (code) {
    case kPadCodeL2:
        return AxisValue(input.padAxes, kPadLeftTrigger).second;
    case kPadCodeR2:
        return AxisValue(input.padAxes, kPadRightTrigger).second;
    case kPadCodeLeftStick:
    case kPadCodeRightStick: {
        bool left = code == kPadCodeLeftStick;
        float x = AxisValue(input.padAxes, left ? kPadLeftThumbX : kPadRightThumbX).first;
        float y = AxisValue(input.padAxes, left ? kPadLeftThumbY : kPadRightThumbY).first;
        return DeadZoned(StickHalf(action, x, y), left ? settings.DeadzoneLS() : settings.DeadzoneRS());
    }
    case kPadCodeDpad:
        for (uint32_t button : {kPadDpadUp, kPadDpadDown, kPadDpadLeft, kPadDpadRight}) {
            if (IsButtonDown(input.padButtons, button))
                return 1.0f;
        }
        return 0.0f;
    default:
        return 0.0f;
    }
}

float ReadKeyboardMouseAction(const Settings& settings, const FrameInput& input, int32_t action)
{
    if (action < 0 || action >= kKeyboardActionCount)
        return 0.0f;
    int32_t key = settings.KeyboardBindings()[action];
    if (key >= 0 && IsButtonDown(input.keyboardKeys, uint32_t(key)))
        return 1.0f;
    if (action >= kMouseActionCount)
        return 0.0f;
    int32_t code = settings.MouseBindings()[action];
    float wheel = PointerValue(input.pointer, kPointerLayoutWheel).first;
    if (code >= kMouseCodeFirstButton && code <= kMouseCodeLastButton)
        return IsButtonDown(input.mouseButtons, uint32_t(code - kMouseCodeFirstButton)) ? 1.0f : 0.0f;
    switch (code) {
    case kMouseCodeWheel:
        return std::fabs(wheel);
    case kMouseCodeWheelUp:
        return wheel < 0.0f ? 0.0f : std::min(1.0f, wheel);
    case kMouseCodeWheelDown:
        return -wheel < 0.0f ? 0.0f : std::min(1.0f, -wheel);
    default:
        return 0.0f;
    }
}

float ReadAction(const Settings& settings, const FrameInput& input, int32_t action)
{
    if (settings.PadInUse())
        return ReadPadAction(settings, input, action);
    return ReadKeyboardMouseAction(settings, input, action);
}

// The aim action that backs up a menu direction, or -1.
int32_t AimFallback(int32_t action)
{
    switch (action) {
    case kActionMenuUp:
        return kActionAimUp;
    case kActionMenuDown:
        return kActionAimDown;
    case kActionMenuLeft:
        return kActionAimLeft;
    case kActionMenuRight:
        return kActionAimRight;
    default:
        return -1;
    }
}

// The frame input of the active application, or null.
const FrameInput* ActiveInput()
{
    GameInputSource* source = CurrentGameInputSource();
    if (source == nullptr || !source->IsAppActive())
        return nullptr;
    return source->Input();
}

const Settings* AppSettings()
{
    GameInputSource* source = CurrentGameInputSource();
    return source != nullptr ? source->AppSettings() : nullptr;
}

bool PressedNow(const ButtonsReader& reader, int32_t index)
{
    return index >= 0 && IsButtonDown(reader, uint32_t(index)) && !WasButtonDown(reader, uint32_t(index));
}

bool MouseBindingTriggered(const Settings& settings, const FrameInput& input, int32_t action, bool allowMotion)
{
    if (action >= kMouseActionCount || PointerValue(input.pointer, kPointerLayoutY).second < 0.0f)
        return false;
    const int32_t code = settings.MouseBindings()[action];
    const float wheel = PointerValue(input.pointer, kPointerLayoutWheel).first;
    if (code >= kMouseCodeFirstButton && code <= kMouseCodeLastButton)
        return PressedNow(input.mouseButtons, code - kMouseCodeFirstButton);
    switch (code) {
    case kMouseCodeWheel:
        return wheel != 0.0f;
    case kMouseCodeWheelUp:
        return wheel > 0.0f;
    case kMouseCodeWheelDown:
        return wheel < 0.0f;
    default:
        break;
    }
    if (code > 0 || !allowMotion)
        return false;
    if (action == kActionMenuUp || action == kActionMenuRight)
        return wheel > 0.0f;
    if (action == kActionMenuDown || action == kActionMenuLeft)
        return wheel < 0.0f;
    return false;
}

bool PadBindingTriggered(const Settings& settings, const FrameInput& input, int32_t action)
{
    const int32_t code = settings.PadBindings()[action];
    if (code >= 0 && code < kPadButtonCodeCount)
        return PressedNow(input.padButtons, int32_t(kPadCodeButtons[code]));
    bool flags[4] = {};
    switch (code) {
    case kPadCodeL2:
    case kPadCodeR2: {
        const uint32_t trigger = code == kPadCodeL2 ? kPadLeftTrigger : kPadRightTrigger;
        input.padAxes.GetPressedFlags(trigger, trigger, flags);
        return flags[3];
    }
    case kPadCodeLeftStick:
    case kPadCodeRightStick: {
        const bool left = code == kPadCodeLeftStick;
        input.padAxes.GetPressedFlags(left ? kPadLeftThumbX : kPadRightThumbX, left ? kPadLeftThumbY : kPadRightThumbY,
                                      flags);
        // Flags: up (y negative), down, left (x negative), right.
        switch (action) {
        case kActionMenuUp:
        case kActionAimUp:
            return flags[0];
        case kActionMenuDown:
        case kActionAimDown:
            return flags[1];
        case kActionMenuLeft:
        case kActionAimLeft:
            return flags[2];
        case kActionMenuRight:
        case kActionAimRight:
            return flags[3];
        default:
            return flags[0] || flags[1] || flags[2] || flags[3];
        }
    }
    case kPadCodeDpad:
        for (uint32_t button : {kPadDpadUp, kPadDpadDown, kPadDpadLeft, kPadDpadRight})
            if (PressedNow(input.padButtons, int32_t(button)))
                return true;
        return false;
    default:
        return false;
    }
}

bool ActionTriggered(const Settings& settings, const FrameInput& input, int32_t action, bool allowMotion)
{
    if (action < 0 || action >= kKeyboardActionCount)
        return false;
    if (settings.PadInUse() && action < kPadActionCount)
        return PadBindingTriggered(settings, input, action);
    if (PressedNow(input.keyboardKeys, settings.KeyboardBindings()[action]))
        return true;
    return MouseBindingTriggered(settings, input, action, allowMotion);
}

} // namespace

float ReadActionAnalogValue(const Settings& settings, int32_t action)
{
    const FrameInput* input = ActiveInput();
    if (input == nullptr)
        return 0.0f;
    float value = ReadAction(settings, *input, action);
    if (value != 0.0f)
        return value;
    const int32_t fallback = AimFallback(action);
    return fallback >= 0 ? ReadAction(settings, *input, fallback) : 0.0f;
}

float ActionValue(int32_t action)
{
    const Settings* settings = AppSettings();
    return settings != nullptr ? ReadActionAnalogValue(*settings, action) : 0.0f;
}

bool IsActionPressed(const Settings& settings, int32_t action, bool allowPointerMotion)
{
    const FrameInput* input = ActiveInput();
    if (input == nullptr)
        return false;
    if (ActionTriggered(settings, *input, action, allowPointerMotion))
        return true;
    const int32_t fallback = AimFallback(action);
    return fallback >= 0 && ActionTriggered(settings, *input, fallback, allowPointerMotion);
}

bool IsActionPressed(int32_t action, bool allowPointerMotion)
{
    const Settings* settings = AppSettings();
    return settings != nullptr && IsActionPressed(*settings, action, allowPointerMotion);
}

float GetPointerWheel()
{
    const FrameInput* input = ActiveInput();
    if (input == nullptr || gameTickActive == 0)
        return 0.0f;
    return PointerValue(input->pointer, kPointerLayoutWheel).first;
}

bool IsKeyDown(int32_t key)
{
    const FrameInput* input = ActiveInput();
    return input != nullptr && key >= 1 && IsButtonDown(input->keyboardKeys, uint32_t(key));
}

bool IsKeyPressed(int32_t key)
{
    const FrameInput* input = ActiveInput();
    return input != nullptr && key >= 1 && gameTickActive != 0 && PressedNow(input->keyboardKeys, key);
}

bool IsPointerDevice()
{
    const Settings* settings = AppSettings();
    return settings != nullptr && !settings->PadInUse();
}
