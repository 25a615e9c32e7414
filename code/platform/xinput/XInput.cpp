#include "platform/xinput/XInput.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/hid/RawInputDevices.h"
#include "platform/xinput/XInputPadSource.h"

namespace {

constexpr uint32_t kNoPad = 0xFFFFFFFFu;

struct Slot {
    uint32_t pad = kNoPad;
    bool read = false; // last holds a state read from this pad
    XINPUT_GAMEPAD last{};
    DWORD packet = 0; // kept across pads, so a new pad never repeats its predecessor's number
};

struct Layer {
    std::recursive_mutex lock;
    xinput::PadSource* source = nullptr;
    Slot slots[XUSER_MAX_COUNT];
};

Layer& TheLayer()
{
    static Layer layer;
    return layer;
}

xinput::PadSource& Source(Layer& layer)
{
    return layer.source != nullptr ? *layer.source : xinput::SystemPadSource();
}

bool SameState(const XINPUT_GAMEPAD& a, const XINPUT_GAMEPAD& b)
{
    return a.wButtons == b.wButtons && a.bLeftTrigger == b.bLeftTrigger && a.bRightTrigger == b.bRightTrigger &&
           a.sThumbLX == b.sThumbLX && a.sThumbLY == b.sThumbLY && a.sThumbRX == b.sThumbRX &&
           a.sThumbRY == b.sThumbRY;
}

// Empties the slot: its pad is gone or the source changed.
void Vacate(Slot& slot)
{
    slot.pad = kNoPad;
    slot.read = false;
}

// Frees the indices of pads that are gone and gives free indices, lowest first, to pads without one, in
// the order they were attached. The caller holds the lock.
void AssignSlots(Layer& layer)
{
    std::vector<uint32_t> pads = Source(layer).ListPads();
    for (Slot& slot : layer.slots) {
        if (slot.pad != kNoPad && std::find(pads.begin(), pads.end(), slot.pad) == pads.end())
            Vacate(slot);
    }
    for (uint32_t pad : pads) {
        bool placed = std::any_of(std::begin(layer.slots), std::end(layer.slots),
                                  [pad](const Slot& slot) { return slot.pad == pad; });
        if (placed)
            continue;
        for (Slot& slot : layer.slots) {
            if (slot.pad == kNoPad) {
                slot.pad = pad;
                slot.read = false;
                ++slot.packet;
                break;
            }
        }
    }
}

// The slot of userIndex once the pads present have their slots. The caller holds the lock.
Slot& AssignedSlot(Layer& layer, DWORD userIndex)
{
    AssignSlots(layer);
    return layer.slots[userIndex];
}

// Reads the pad of userIndex and hands its slot, state and description to use, all under the lock. A
// pad that no longer answers leaves its slot empty.
template <typename Use>
DWORD WithPad(DWORD userIndex, Use use)
{
    Layer& layer = TheLayer();
    std::lock_guard hold(layer.lock);
    Slot& slot = AssignedSlot(layer, userIndex);
    XINPUT_GAMEPAD now{};
    xinput::PadInfo info;
    if (slot.pad == kNoPad || !Source(layer).ReadPad(slot.pad, now, info)) {
        Vacate(slot);
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    use(slot, now, info);
    return ERROR_SUCCESS;
}

DWORD ReadState(DWORD userIndex, XINPUT_STATE* state, bool withGuide)
{
    XInputStartUp();
    if (userIndex >= XUSER_MAX_COUNT || state == nullptr)
        return ERROR_BAD_ARGUMENTS;
    return WithPad(userIndex, [&](Slot& slot, const XINPUT_GAMEPAD& now, const xinput::PadInfo&) {
        if (!slot.read || !SameState(now, slot.last))
            ++slot.packet;
        slot.last = now;
        slot.read = true;
        state->dwPacketNumber = slot.packet;
        state->Gamepad = now;
        if (!withGuide)
            state->Gamepad.wButtons &= WORD(~XINPUT_GAMEPAD_GUIDE);
    });
}

bool ServedQuery(void*, uint16_t vendorId, uint16_t productId) { return XInputServesPad(vendorId, productId); }

} // namespace

void XInputStartUp()
{
    static std::once_flag installed;
    std::call_once(installed, [] { SetXInputServedQuery(&ServedQuery, nullptr); });
}

DWORD XInputGetState(DWORD userIndex, XINPUT_STATE* state) { return ReadState(userIndex, state, false); }

DWORD XInputGetStateEx(DWORD userIndex, XINPUT_STATE* state) { return ReadState(userIndex, state, true); }

DWORD XInputSetState(DWORD userIndex, XINPUT_VIBRATION* vibration)
{
    XInputStartUp();
    if (userIndex >= XUSER_MAX_COUNT || vibration == nullptr)
        return ERROR_BAD_ARGUMENTS;
    Layer& layer = TheLayer();
    std::lock_guard hold(layer.lock);
    Slot& slot = AssignedSlot(layer, userIndex);
    if (slot.pad == kNoPad)
        return ERROR_DEVICE_NOT_CONNECTED;
    if (!Source(layer).SetMotors(slot.pad, vibration->wLeftMotorSpeed, vibration->wRightMotorSpeed)) {
        Vacate(slot);
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    return ERROR_SUCCESS;
}

DWORD XInputGetCapabilities(DWORD userIndex, DWORD flags, XINPUT_CAPABILITIES* capabilities)
{
    XInputStartUp();
    if (userIndex >= XUSER_MAX_COUNT || capabilities == nullptr || (flags & ~XINPUT_FLAG_GAMEPAD) != 0)
        return ERROR_BAD_ARGUMENTS;
    return WithPad(userIndex, [&](Slot&, const XINPUT_GAMEPAD&, const xinput::PadInfo& info) {
        // Every pad served here is a full gamepad: all buttons but the guide, both triggers and both
        // sticks at full resolution.
        *capabilities = XINPUT_CAPABILITIES{};
        capabilities->Type = XINPUT_DEVTYPE_GAMEPAD;
        capabilities->SubType = XINPUT_DEVSUBTYPE_GAMEPAD;
        capabilities->Flags = info.capabilityFlags;
        capabilities->Gamepad = XINPUT_GAMEPAD{0xF3FF, 0xFF, 0xFF, -64, -64, -64, -64};
        if (info.hasMotors)
            capabilities->Vibration = XINPUT_VIBRATION{0xFF, 0xFF};
    });
}

bool XInputServesPad(uint16_t vendorId, uint16_t productId)
{
    Layer& layer = TheLayer();
    std::lock_guard hold(layer.lock);
    xinput::PadSource& source = Source(layer);
    for (uint32_t pad : source.ListPads()) {
        XINPUT_GAMEPAD state{};
        xinput::PadInfo info;
        if (source.ReadPad(pad, state, info) && info.vendorId == vendorId && info.productId == productId)
            return true;
    }
    return false;
}

namespace xinput {

PadSource* SetPadSource(PadSource* source)
{
    XInputStartUp();
    Layer& layer = TheLayer();
    std::lock_guard hold(layer.lock);
    PadSource* previous = layer.source != nullptr ? layer.source : &SystemPadSource();
    layer.source = source;
    for (Slot& slot : layer.slots)
        Vacate(slot);
    return previous;
}

} // namespace xinput
