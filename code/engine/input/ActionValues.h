#pragma once
// The user's configurable actions and the keys and pointer of the active input, as game-facing code reads
// them: an action's current strength and whether it was triggered this frame, from the pad binding while
// the pad is in use, otherwise from the key binding and then the mouse binding; keys down and pressed, the
// wheel and the kind of the active input. The frame input step uses the strength to notice keyboard
// navigation. Everything reads as released while the application is inactive. Main thread only.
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
// The same for the application's settings.
float ActionValue(int32_t action);

// Whether the action was triggered in this frame through its bindings: pressed this frame, or for the
// wheel bindings a wheel value of the bound sign. Keyboard and mouse bindings count while the pad is not in
// use and (keys only) for the switch actions 26 on; the pad binding counts while it is in use: buttons and
// triggers pressed this frame, and a stick or d-pad that entered a direction this frame (the menu and aim
// directions need their own direction). With allowPointerMotion, an action without a mouse binding takes
// the wheel: up for menu up and right, down for menu down and left. Mouse bindings count only while the
// pointer's y is not negative. A menu direction (3 to 6) that did not count is tried again as its aim
// action (17, 16, 15, 18).
bool IsActionPressed(const Settings& settings, int32_t action, bool allowPointerMotion);
bool IsActionPressed(int32_t action, bool allowPointerMotion);

// The pointer wheel value of the frame while the game's tick runs, else 0.
float GetPointerWheel();
// Keys from 1: down now; pressed (down now, up in the previous frame, during the game's tick).
bool IsKeyDown(int32_t key);
bool IsKeyPressed(int32_t key);
// Whether the active input is the keyboard and mouse (the pad is not in use).
bool IsPointerDevice();
