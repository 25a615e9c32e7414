#pragma once
// The XInput 1.4 calls the pad code makes, over the pads of an XInput pad source (XInputPadSource.h; game
// controllers through SDL by default).
//
// User indices: a pad takes the lowest free index 0 to 3 when it is first seen and keeps it until it is
// unplugged; a fifth pad waits until an index frees. The packet number of an index rises by one each time
// a read finds the pad's state changed (the guide button included), so equal numbers mean equal states.
#include "platform/win32/LastError.h"

using SHORT = int16_t;

constexpr DWORD XUSER_MAX_COUNT = 4;

constexpr DWORD ERROR_BAD_ARGUMENTS = 160;
constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;

constexpr WORD XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr WORD XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr WORD XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr WORD XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr WORD XINPUT_GAMEPAD_START = 0x0010;
constexpr WORD XINPUT_GAMEPAD_BACK = 0x0020;
constexpr WORD XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr WORD XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr WORD XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr WORD XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
// The guide button: only the extended state query reports it.
constexpr WORD XINPUT_GAMEPAD_GUIDE = 0x0400;
constexpr WORD XINPUT_GAMEPAD_A = 0x1000;
constexpr WORD XINPUT_GAMEPAD_B = 0x2000;
constexpr WORD XINPUT_GAMEPAD_X = 0x4000;
constexpr WORD XINPUT_GAMEPAD_Y = 0x8000;

constexpr DWORD XINPUT_FLAG_GAMEPAD = 0x00000001;

constexpr BYTE XINPUT_DEVTYPE_GAMEPAD = 0x01;
constexpr BYTE XINPUT_DEVSUBTYPE_GAMEPAD = 0x01;

constexpr WORD XINPUT_CAPS_FFB_SUPPORTED = 0x0001;
constexpr WORD XINPUT_CAPS_WIRELESS = 0x0002;
constexpr WORD XINPUT_CAPS_VOICE_SUPPORTED = 0x0004;

struct XINPUT_GAMEPAD {
    WORD wButtons;
    BYTE bLeftTrigger;
    BYTE bRightTrigger;
    SHORT sThumbLX;
    SHORT sThumbLY; // up is positive
    SHORT sThumbRX;
    SHORT sThumbRY;
};

struct XINPUT_STATE {
    DWORD dwPacketNumber;
    XINPUT_GAMEPAD Gamepad;
};

struct XINPUT_VIBRATION {
    WORD wLeftMotorSpeed;  // the low-frequency motor
    WORD wRightMotorSpeed; // the high-frequency motor
};

struct XINPUT_CAPABILITIES {
    BYTE Type;
    BYTE SubType;
    WORD Flags;
    XINPUT_GAMEPAD Gamepad;     // the controls the pad has: a set bit or a non-zero value for each
    XINPUT_VIBRATION Vibration; // non-zero for the motors the pad has
};

static_assert(sizeof(XINPUT_GAMEPAD) == 12 && sizeof(XINPUT_STATE) == 16 && sizeof(XINPUT_CAPABILITIES) == 20);

// ERROR_SUCCESS with the state, ERROR_DEVICE_NOT_CONNECTED when no pad has the index, ERROR_BAD_ARGUMENTS
// for an index of 4 or more or a null state. The guide button bit is always clear.
DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state);
// The extended state query: as XInputGetState, with the guide button.
DWORD XInputGetStateEx(DWORD userIndex, XINPUT_STATE* state);
// Sets the two motor speeds; a pad without motors accepts them and stays still.
DWORD XInputSetState(DWORD userIndex, XINPUT_VIBRATION* vibration);
// Type gamepad, subtype gamepad; flags XINPUT_FLAG_GAMEPAD or 0.
DWORD XInputGetCapabilities(DWORD userIndex, DWORD flags, XINPUT_CAPABILITIES* capabilities);

// Whether a pad of these USB ids is one the XInput calls serve now; the HID layer leaves such pads out of
// its list (SetXInputServedQuery), which the first use of this layer arranges.
bool XInputServesPad(uint16_t vendorId, uint16_t productId);

// Arranges, once, that the HID layer asks XInputServesPad. Loading the XInput module and every call
// above do it; the pad code may call it first thing to be sure no pad is listed by both layers.
void XInputStartUp();
