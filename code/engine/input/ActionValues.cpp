#include "engine/input/ActionValues.h"

#include <algorithm>
#include <cmath>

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

} // namespace

float ReadActionAnalogValue(const Settings& settings, int32_t action)
{
    GameInputSource* source = CurrentGameInputSource();
    if (source == nullptr || !source->IsAppActive() || source->Input() == nullptr)
        return 0.0f;
    const FrameInput& input = *source->Input();
    float value = ReadAction(settings, input, action);
    if (value != 0.0f)
        return value;
    // The aim bindings back up the menu directions.
    switch (action) {
    case kActionMenuUp:
        return ReadAction(settings, input, kActionAimUp);
    case kActionMenuDown:
        return ReadAction(settings, input, kActionAimDown);
    case kActionMenuLeft:
        return ReadAction(settings, input, kActionAimLeft);
    case kActionMenuRight:
        return ReadAction(settings, input, kActionAimRight);
    default:
        return 0.0f;
    }
}
