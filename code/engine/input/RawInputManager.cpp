/*
 * Carries window input to the devices in two steps. The Post methods pack each event into a ring
 * record, and Update later takes the records out and lets HandleRecord pass them to the keyboard,
 * the mouse or the pad hooks. A device change goes a longer way: its record starts a delay, and a
 * later Update does the rescan when the delay has run out.
 */
#include "engine/input/RawInputManager.h"

#include <cstring>

#include "platform/win32/RawInput.h"
#include "platform/win32/PerformanceCounter.h"

namespace {

const RawInputPadHooks* padHooks = &SystemPadHooks;

// Payload of a type-14 record before the RAWINPUT bytes: the time stamp and their count.
constexpr uint32_t kRawInputPrefix = 12;

} // namespace

const RawInputPadHooks* RawInputManager::SetPadHooks(const RawInputPadHooks* hooks)
{
    const RawInputPadHooks* previous = padHooks;
    padHooks = hooks != nullptr ? hooks : &SystemPadHooks;
    return previous;
}

// The hooks are taken once, here; a later SetPadHooks does not change a manager that is already
// built.
RawInputManager::RawInputManager(HWND window) : window(window), hooks(padHooks)
{
    keyboard = ComPtr<Keyboard>(new Keyboard(window));
    RegisterDevice(keyboard.Get());
    mouse = ComPtr<Mouse>(new Mouse(window));
    RegisterDevice(mouse.Get());
    for (uint32_t i = 0; i < kXInputSlots; ++i) {
        // A missing hook or an empty result leaves the slot empty and unregistered.
        if (hooks->createXInputPad != nullptr)
            pads[i] = hooks->createXInputPad(i);
        if (pads[i])
            RegisterDevice(pads[i].Get());
    }
    // Must come before the rescan, which looks up the pad factories in this database.
    FillControllerDatabase();
    RescanHidDevices();

    // No target window: input follows the keyboard focus.
    const RAWINPUTDEVICE classes[] = {
        {1, 2, 0, nullptr},
        {1, 6, 0, nullptr},
        {1, 4, RIDEV_DEVNOTIFY, nullptr},
        {1, 5, RIDEV_DEVNOTIFY, nullptr},
    };
    // On usage page 1, usages 2 and 6 are mouse and keyboard, 4 and 5 joystick and game pad. The
    // last two also ask for notices when a device arrives or leaves.
    RegisterRawInputDevices(classes, 4, sizeof(RAWINPUTDEVICE));
}

RawInputManager::~RawInputManager()
{
    hidPads.Clear();
    mouse.Reset();
    keyboard.Reset();
    for (ComPtr<InputDevice>& pad : pads)
        pad.Reset();
}

HRESULT RawInputManager::ResetInputTime()
{
    // 0 means that no input has been timed yet; the next valid raw-input record sets the time
    // again.
    firstInputTime = 0;
    return S_OK;
}

void RawInputManager::RescanHidDevices()
{
    if (hooks->rescanHidDevices != nullptr)
        hooks->rescanHidDevices(this);
}

void RawInputManager::AddHidPad(InputDevice* pad)
{
    RegisterDevice(pad);
    pad->AddRef();
    hidPads.AppendOwned(pad);
}

void RawInputManager::Update(float dt)
{
    // 0 means that no rescan is pending. With a delay of 0.2 and steps of 0.016, the 13th step
    // brings it below 0 and rescans. Notices are drained further down, so the countdown begins
    // with the following Update.
    if (rescanDelay > 0.0f) {
        rescanDelay -= dt;
        if (rescanDelay <= 0.0f) {
            rescanDelay = 0.0f;
            RescanHidDevices();
        }
    }
    InputManager::Update(dt);
    // Placed between the two: the devices have updated with the movement of the previous drain,
    // and the records below add theirs from 0.
    mouse->ClearRelative();

    InputRingRecord record;
    while (ring.Peek(&record)) {
        HandleRecord(record);
        ring.Next();
    }
}

void RawInputManager::HandleRecord(const InputRingRecord& record)
{
    switch (record.type) {
    case kInputRecordRawInput:
        ProcessRawInput(record.payload, record.size);
        break;
    case kInputRecordCharacter:
        if (record.size >= 4) {
            uint32_t character;
            memcpy(&character, record.payload, 4);
            keyboard->chars->PushChar(character);
        }
        break;
    case kInputRecordDeviceChange:
        // A burst of notices gives one rescan, after the last of them.
        rescanDelay = kRescanDelay;
        break;
    case kInputRecordFocusLost:
        // Releases that happen while another window has the focus are not delivered here, so keys
        // held at this moment could otherwise stay down.
        keyboard->Reset();
        mouse->Reset();
        break;
    default:
        break;
    }
}

void RawInputManager::ProcessRawInput(const uint8_t* payload, uint32_t size)
{
    if (size < kRawInputPrefix + sizeof(RAWINPUTHEADER))
        return;
    int64_t stamp;
    uint32_t n;
    memcpy(&stamp, payload, 8);
    memcpy(&n, payload + 8, 4);
    // The first check keeps the subtraction from wrapping. A payload of 60 bytes allows n up to
    // 48.
    if (n < sizeof(RAWINPUTHEADER) || n > size - kRawInputPrefix)
        return;
    if (firstInputTime == 0)
        firstInputTime = stamp;

    const uint8_t* bytes = payload + kRawInputPrefix;
    RAWINPUT input{};
    // A HID record may be longer than RAWINPUT, so the copy is capped, and a shorter one leaves
    // zeros behind it. The HID hook below therefore gets the uncut bytes instead of this copy.
    memcpy(&input, bytes, n < sizeof(RAWINPUT) ? n : sizeof(RAWINPUT));
    switch (input.header.dwType) {
    case RIM_TYPEMOUSE:
        // Without the length test, a cut record would be read as movement made of the zero fill.
        if (n >= sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE))
            mouse->ProcessInput(input.data.mouse, input.header.hDevice);
        break;
    case RIM_TYPEKEYBOARD:
        if (n >= sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD)) {
            keyboard->ReadPathOnce(input.header.hDevice);
            keyboard->ProcessKey(input.data.keyboard);
        }
        break;
    case RIM_TYPEHID:
        if (hooks->processHidInput != nullptr)
            hooks->processHidInput(this, bytes, n);
        break;
    default:
        break;
    }
}

void RawInputManager::PostRawInput(HRAWINPUT input)
{
    UINT n = 0;
    // With a null buffer the call returns 0 and stores the needed size in n.
    if (GetRawInputData(input, RID_INPUT, nullptr, &n, sizeof(RAWINPUTHEADER)) != 0 || n == 0
        || n > kMaxRawInputBytes)
        return;
    alignas(8) uint8_t bytes[kMaxRawInputBytes];
    UINT size = n;
    // Read into a local buffer first, so a failed read returns before any ring space is reserved.
    if (GetRawInputData(input, RID_INPUT, bytes, &size, sizeof(RAWINPUTHEADER)) != n)
        return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    uint8_t* room = ring.Reserve(kInputRecordRawInput, kRawInputPrefix + n);
    if (room == nullptr)
        return;
    int64_t stamp = now.QuadPart;
    // ProcessRawInput reads the same layout: stamp at 0, n at 8, data from 12. With n of 48 the
    // record takes 60 bytes.
    memcpy(room, &stamp, 8);
    memcpy(room + 8, &n, 4);
    memcpy(room + kRawInputPrefix, bytes, n);
    ring.Commit();
}

void RawInputManager::PostChar(uint32_t character) { ring.Post(kInputRecordCharacter, &character, 4); }

void RawInputManager::PostDeviceChange() { ring.Post(kInputRecordDeviceChange, nullptr, 0); }

void RawInputManager::PostFocusLost() { ring.Post(kInputRecordFocusLost, nullptr, 0); }

// Raw input is not accepted by this route; it comes through PostRawInput, which adds the time
// stamp.
void RawInputPlatformInput::PostRecord(uint32_t type, const void* payload, uint32_t size)
{
    switch (type) {
    case kInputRecordCharacter:
        if (payload != nullptr && size >= 4) {
            uint32_t character;
            memcpy(&character, payload, 4);
            manager->PostChar(character);
        }
        break;
    case kInputRecordDeviceChange:
        manager->PostDeviceChange();
        break;
    case kInputRecordFocusLost:
        manager->PostFocusLost();
        break;
    default:
        break;
    }
}

void RawInputPlatformInput::PostRawInput(LPARAM rawInput)
{
    manager->PostRawInput(reinterpret_cast<HRAWINPUT>(rawInput));
}

RefPtr<PlatformInput> CreateRawInputPlatformInput(HWND window)
{
    return RefPtr<PlatformInput>(new RawInputPlatformInput(new RawInputManager(window)));
}
