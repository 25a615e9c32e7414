#pragma once
// The emulated console pad status and pointing-remote status. Once per game tick the game library's pad
// layer calls EmulateRemoteStatus and then EmulatePadStatus, which build both records from what the frame
// input step holds for the game (the bound pad's buttons and axes, the keys, the mouse buttons and the
// pointer) and from the settings (stick dead zones, padInUse), then copies them out. Nothing else writes
// them. Main thread only; the records are plain global data whose widths and field order are the
// console's.
#include <cstdint>

// Button bits of PadStatus::button.
enum PadButtonBit : uint16_t {
    kPadButtonLeft = 0x0001,
    kPadButtonRight = 0x0002,
    kPadButtonDown = 0x0004,
    kPadButtonUp = 0x0008,
    kPadButtonZ = 0x0010,
    kPadButtonR = 0x0020,
    kPadButtonL = 0x0040,
    kPadButtonA = 0x0100,
    kPadButtonB = 0x0200,
    kPadButtonX = 0x0400,
    kPadButtonY = 0x0800,
    kPadButtonStart = 0x1000,
};

struct PadStatus {
    uint16_t button;
    int8_t stickX;    // right positive
    int8_t stickY;    // up positive
    int8_t substickX;
    int8_t substickY;
    uint8_t triggerL; // 0..255
    uint8_t triggerR;
    uint8_t analogA;  // 255 while A is down
    uint8_t analogB;
    int8_t err;       // always 0
    uint8_t pad;
};
static_assert(sizeof(PadStatus) == 12);

// Bits of RemoteStatus::remoteButtons.
enum RemoteButtonBit : uint32_t {
    kRemoteLeft = 0x0001,
    kRemoteRight = 0x0002,
    kRemoteDown = 0x0004,
    kRemoteUp = 0x0008,
    kRemotePlus = 0x0010,
    kRemoteTwo = 0x0100,
    kRemoteOne = 0x0200,
    kRemoteB = 0x0400,
    kRemoteA = 0x0800,
    kRemoteMinus = 0x1000,
    kRemoteZ = 0x2000,
    kRemoteC = 0x4000,
    kRemoteLeftStick = 0x10000,
    kRemoteRightStick = 0x20000,
};

// Bits of RemoteStatus::extButtons, the classic-controller layout.
enum ExtButtonBit : uint32_t {
    kExtUp = 0x0001,
    kExtLeft = 0x0002,
    kExtZR = 0x0004,
    kExtX = 0x0008,
    kExtA = 0x0010,
    kExtY = 0x0020,
    kExtB = 0x0040,
    kExtZL = 0x0080,
    kExtR = 0x0200,
    kExtPlus = 0x0400,
    kExtHome = 0x0800,
    kExtMinus = 0x1000,
    kExtL = 0x2000,
    kExtDown = 0x4000,
    kExtRight = 0x8000,
    kExtLeftStick = 0x10000,
    kExtRightStick = 0x20000,
};

// Device type of a remote with the classic-controller extension attached.
constexpr uint8_t kRemoteDeviceClassic = 2;

struct RemoteStatus {
    uint32_t remoteButtons;
    uint8_t reserved0[28];
    uint8_t deviceType;
    uint8_t reserved1[3];
    float stickX; // copy of the extension's left stick
    float stickY;
    uint8_t reserved2[20];
    uint32_t extButtons;
    uint8_t reserved3[8];
    float leftStickX; // -1..1, right and up positive
    float leftStickY;
    float rightStickX;
    float rightStickY;
    float leftTrigger; // 0..255
    float rightTrigger;
};
static_assert(sizeof(RemoteStatus) == 100);
static_assert(__builtin_offsetof(RemoteStatus, deviceType) == 32);
static_assert(__builtin_offsetof(RemoteStatus, stickX) == 36);
static_assert(__builtin_offsetof(RemoteStatus, extButtons) == 64);
static_assert(__builtin_offsetof(RemoteStatus, leftStickX) == 76);

extern PadStatus gPadStatus;
extern RemoteStatus gRemoteStatus;

// Zeroes PadStatus; then, while the application is active, fills it from the pad (padInUse) or from the
// keyboard and mouse.
void EmulatePadStatus();
// 0, with RemoteStatus left as it was, while the application is not active; else rebuilds RemoteStatus
// and returns 1. The bound pad fills it whatever padInUse says; without one it starts neutral (no
// buttons, centred sticks, zero triggers). While the keyboard and mouse are the active input (padInUse
// clear) they press the pad's buttons on top, so that a player without a pad drives the game; a pad that
// is used takes over once the frame input step makes it the active input:
//   W A S D: left stick fully up, left, down, right; arrow keys: right stick;
//   Space or the left mouse button: A; Escape or the right mouse button: B; E: X; Tab: Y;
//   Enter: START; Backspace: BACK; left Shift: left trigger; left Ctrl: right trigger.
// A pressed stick key replaces the pad's value of its axis; mouse buttons count over the output area.
int32_t EmulateRemoteStatus();

// The stick dead zone: 0 within d of the centre, beyond it rescaled so that the remaining range reaches 1.
float ApplyStickDeadZone(float value, float deadZone);
