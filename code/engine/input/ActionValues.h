#pragma once
// The current strength of one of the user's configurable actions, read from whichever input is active:
// the pad binding while the pad is in use, otherwise the key binding and then the mouse binding. The
// frame input step uses it to notice keyboard navigation. Main thread only.
#include <cstdint>

class Settings;

// Pad binding codes.
enum PadBindingCode : int32_t {
    kPadCodeL2 = 14,
    kPadCodeR2 = 15,
    kPadCodeLeftStick = 16,
    kPadCodeRightStick = 17,
    kPadCodeDpad = 18,
};

// Mouse binding codes.
enum MouseBindingCode : int32_t {
    kMouseCodeFirstButton = 1, // 1 to 5: LEFT, MIDDLE, RIGHT, THUMB1, THUMB2
    kMouseCodeLastButton = 5,
    kMouseCodeWheel = 6,
    kMouseCodeWheelUp = 7,
    kMouseCodeWheelDown = 8,
};

// 0 to 1 (the wheel codes can give more); 0 while the application is not active, for an action without a
// binding in the active mode, and for a binding that names a button or axis the bound pad does not have.
// A menu direction (3 to 6) that reads 0 is read again through its aim action (17, 16, 15, 18).
float ReadActionAnalogValue(const Settings& settings, int32_t action);
