#pragma once
// The input manager of the desktop platform. It owns the keyboard, the mouse, the four XInput pad slots
// and the HID pads found through raw input, registered in that order, and the message ring that the
// window procedure fills with raw input, characters, device changes and focus loss. Its update drains the
// ring on the main thread once per main-loop pass.
//
// Pads come through the pad hooks (XInput pads per user index, HID pad rescans and reports): the system
// pads (XInputPad, HidPad and the controller database's named pads) unless a test puts others in place.
#include "engine/app/PlatformInput.h"
#include "engine/input/ControllerDatabase.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputMessageRing.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "platform/win32/RawInput.h"

class RawInputManager;

struct RawInputPadHooks {
    // The XInput pad of user index 0 to 3, or empty.
    ComPtr<InputDevice> (*createXInputPad)(uint32_t userIndex);
    // Finds the HID game controllers: registers new ones with AddHidPad; ones no longer found stay
    // registered and clear their present flag.
    void (*rescanHidDevices)(RawInputManager* manager);
    // One RIM_TYPEHID record (header included) of size bytes, for the HID pad of its device handle.
    void (*processHidInput)(RawInputManager* manager, const uint8_t* record, uint32_t size);
};

class RawInputManager : public InputManager {
public:
    static constexpr uint32_t kRingBytes = 65536;
    static constexpr uint32_t kXInputSlots = 4;
    // Seconds between the last device-change notice and the rescan it causes.
    static constexpr float kRescanDelay = 0.2f;
    // Largest raw-input record posted; larger ones are dropped.
    static constexpr uint32_t kMaxRawInputBytes = 4096;

    // Null restores the system pads. Returns the previous hooks. Set before managers are built.
    static const RawInputPadHooks* SetPadHooks(const RawInputPadHooks* hooks);

    // Builds and registers keyboard, mouse and the pad slots, fills the controller database, rescans HID
    // pads and registers the raw-input classes of mouse, keyboard, joystick and game pad.
    explicit RawInputManager(HWND window);
    ~RawInputManager() override;

    // The pending rescan (after its delay), the devices' update, the relative mouse values zeroed, then
    // every ring record in order.
    void Update(float dt) override;
    HRESULT ResetInputTime() override;

    // Ring producers, on the window's thread. A record without room is dropped.
    void PostRawInput(HRAWINPUT input);
    void PostChar(uint32_t character);
    void PostDeviceChange();
    void PostFocusLost();

    // A type-14 payload: u64 time stamp, u32 n, n bytes of RAWINPUT. Malformed payloads are skipped.
    void ProcessRawInput(const uint8_t* payload, uint32_t size);
    void RescanHidDevices();
    // Registers a HID pad and keeps it in the HID list.
    void AddHidPad(InputDevice* pad);

    // The system pads' HID side (RawInputHidPads.cpp).
    // Marks every HID pad absent, then adds each HID device raw input lists (AddHidDevice).
    void EnumerateHidDevices();
    // True when the device is a present HID pad afterwards: a known one, or a joystick or game pad
    // (other than an XInput pad) that is built, initialised, registered and reported connected now.
    bool AddHidDevice(HANDLE device);
    // The first report of a RAWHID block of hidBytes bytes, for the HID pad of the device. Dropped when no
    // pad has the handle, the block is malformed or the report cannot be read.
    void ProcessHidInput(HANDLE device, const RAWHID* hid, uint32_t hidBytes);
    // The named pads of the controller database.
    void FillControllerDatabase();
    const ControllerDatabase& Controllers() const { return controllerDatabase; }

    HWND Window() const { return window; }
    Keyboard* GetKeyboard() const { return keyboard.Get(); }
    Mouse* GetMouse() const { return mouse.Get(); }
    InputDevice* XInputPad(uint32_t index) const { return index < kXInputSlots ? pads[index].Get() : nullptr; }
    const ComPtrArray<InputDevice>& HidPads() const { return hidPads; }
    float RescanDelay() const { return rescanDelay; }
    InputMessageRing& Ring() { return ring; }

private:
    void HandleRecord(const InputRingRecord& record);

    HWND window;
    float rescanDelay = 0.0f;
    ComPtr<InputDevice> pads[kXInputSlots];
    ComPtr<Keyboard> keyboard;
    ComPtr<Mouse> mouse;
    ComPtrArray<InputDevice> hidPads;
    ControllerDatabase controllerDatabase;
    InputMessageRing ring{kRingBytes};
    const RawInputPadHooks* hooks;
};

// XInput pads for the four user indices and HID pads from raw input.
extern const RawInputPadHooks SystemPadHooks;

// The platform's view of a raw-input manager: its update and the window's records.
class RawInputPlatformInput : public PlatformInput {
public:
    explicit RawInputPlatformInput(RawInputManager* manager) : manager(manager) {}

    void Update(float step) override { manager->Update(step); }
    void PostUpdate(float) override {}
    // Types 15 to 17; others are ignored.
    void PostRecord(uint32_t type, const void* payload, uint32_t size) override;
    void PostRawInput(LPARAM rawInput) override;

    RawInputManager* Manager() const { return manager.Get(); }

private:
    ComPtr<RawInputManager> manager;
};

// The platform's input maker: a raw-input manager for the window.
RefPtr<PlatformInput> CreateRawInputPlatformInput(HWND window);
