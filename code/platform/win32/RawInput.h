#pragma once
// The raw-input records that WM_INPUT carries, for the system keyboard and mouse (the window layer makes
// them from SDL events, SdlEventMessages.h) and for HID devices. Device types and the device list are
// those of the HID raw-input layer.
#include "platform/hid/RawInputDevices.h"
#include "platform/win32/WinUser.h"

struct HRAWINPUT__;
using HRAWINPUT = HRAWINPUT__*;

constexpr UINT RID_INPUT = 0x10000003;
constexpr UINT RID_HEADER = 0x10000005;

struct RAWINPUTHEADER {
    DWORD dwType; // RIM_TYPE*
    DWORD dwSize; // of the whole record
    HANDLE hDevice;
    WPARAM wParam;
};

constexpr WORD MOUSE_MOVE_RELATIVE = 0x0000;
// lLastX, lLastY are a position, 0..65535 across the display (the whole desktop with
// MOUSE_VIRTUAL_DESKTOP), not a motion. Touch screens give such records.
constexpr WORD MOUSE_MOVE_ABSOLUTE = 0x0001;
constexpr WORD MOUSE_VIRTUAL_DESKTOP = 0x0002;

constexpr WORD RI_MOUSE_LEFT_BUTTON_DOWN = 0x0001;
constexpr WORD RI_MOUSE_LEFT_BUTTON_UP = 0x0002;
constexpr WORD RI_MOUSE_RIGHT_BUTTON_DOWN = 0x0004;
constexpr WORD RI_MOUSE_RIGHT_BUTTON_UP = 0x0008;
constexpr WORD RI_MOUSE_MIDDLE_BUTTON_DOWN = 0x0010;
constexpr WORD RI_MOUSE_MIDDLE_BUTTON_UP = 0x0020;
constexpr WORD RI_MOUSE_BUTTON_4_DOWN = 0x0040;
constexpr WORD RI_MOUSE_BUTTON_4_UP = 0x0080;
constexpr WORD RI_MOUSE_BUTTON_5_DOWN = 0x0100;
constexpr WORD RI_MOUSE_BUTTON_5_UP = 0x0200;
constexpr WORD RI_MOUSE_WHEEL = 0x0400;
constexpr WORD RI_MOUSE_HWHEEL = 0x0800;
// One notch of a wheel.
constexpr int WHEEL_DELTA = 120;

struct RAWMOUSE {
    WORD usFlags;
    union {
        ULONG ulButtons;
        struct {
            WORD usButtonFlags;
            WORD usButtonData; // wheel movement, signed, in WHEEL_DELTA steps
        };
    };
    ULONG ulRawButtons;
    LONG lLastX;
    LONG lLastY;
    ULONG ulExtraInformation;
};

constexpr WORD RI_KEY_MAKE = 0x0000;
constexpr WORD RI_KEY_BREAK = 0x0001;
constexpr WORD RI_KEY_E0 = 0x0002;
constexpr WORD RI_KEY_E1 = 0x0004;

struct RAWKEYBOARD {
    WORD MakeCode; // set-1 scan code, without the E0 prefix (see Flags)
    WORD Flags;
    WORD Reserved;
    WORD VKey;
    UINT Message; // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    ULONG ExtraInformation;
};

struct RAWHID {
    DWORD dwSizeHid; // bytes of one report
    DWORD dwCount;   // reports that follow
    BYTE bRawData[1];
};

struct RAWINPUT {
    RAWINPUTHEADER header;
    union {
        RAWMOUSE mouse;
        RAWKEYBOARD keyboard;
        RAWHID hid;
    } data;
};

static_assert(sizeof(RAWINPUTHEADER) == 16 && sizeof(RAWMOUSE) == 24 && sizeof(RAWKEYBOARD) == 16);

// A HID record is longer than RAWINPUT when its report is: header, dwSizeHid, dwCount, then the report bytes
// (dwSize counts them all).
constexpr UINT kRawHidReportOffset = UINT(sizeof(RAWINPUTHEADER) + 2 * sizeof(DWORD));

// The device classes a program asks raw input for. Keyboard and mouse records come whatever is
// registered; records of HID pads (usage page 1, usage 4 or 5) come only while such a class is
// registered. Records reach the window that has the focus (hwndTarget is not used).
struct RAWINPUTDEVICE {
    WORD usUsagePage;
    WORD usUsage;
    DWORD dwFlags;
    HWND hwndTarget;
};
constexpr DWORD RIDEV_REMOVE = 0x00000001;
constexpr DWORD RIDEV_INPUTSINK = 0x00000100;
constexpr DWORD RIDEV_DEVNOTIFY = 0x00002000;
// FALSE for a null list, a zero count or a wrong entry size; RIDEV_REMOVE takes a class off the list.
BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* devices, UINT count, UINT entrySize);

// command RID_INPUT copies the whole record, RID_HEADER its header. With data null, *size receives the
// size needed and the result is 0. Otherwise the bytes copied, or (UINT)-1 when *size is too small, the
// header size is wrong or the record is gone: the newest kRawInputKept records stay readable.
constexpr UINT kRawInputKept = 1024;
UINT GetRawInputData(HRAWINPUT input, UINT command, void* data, UINT* size, UINT headerSize);
