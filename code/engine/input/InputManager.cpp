/*
 * Tracks which registered devices are connected and tells listeners when that changes. Update runs
 * each device's own step, compares its present flag with the connected list and calls
 * OnDeviceConnected or OnDeviceDisconnected on a mismatch; both check the list themselves, so a
 * repeated call does nothing. The two lists hold separate references, so a device can leave the
 * connected list and stay registered.
 */
#include "engine/input/InputManager.h"

#include <cstring>

namespace {

InputManager* current = nullptr;

} // namespace

InputManager* InputManager::Current() { return current; }

InputManager::InputManager() { current = this; }

InputManager::~InputManager()
{
    // A newer manager may have taken the place already, and it must stay current.
    if (current == this)
        current = nullptr;
    connected.Clear();
    registered.Clear();
}

HRESULT InputManager::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_InputManager) {
        AddRef();
        *out = this;
        return S_OK;
    }
    // A device passes identifiers it does not know to its interfaces, so asking the manager for an
    // interface class reaches the last registered device that has it.
    for (uint32_t i = registered.count; i-- > 0;) {
        if (registered[i]->QueryInterface(iid, out) >= 0)
            return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT InputManager::AddConnectListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return connectListeners.Add(listener);
}

HRESULT InputManager::RemoveConnectListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return connectListeners.Remove(listener);
}

HRESULT InputManager::AddDisconnectListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return disconnectListeners.Add(listener);
}

HRESULT InputManager::RemoveDisconnectListener(const InputListener& listener)
{
    CriticalSectionLock hold(&lock);
    return disconnectListeners.Remove(listener);
}

uint32_t InputManager::GetConnectedDeviceCount() { return connected.count; }

HRESULT InputManager::GetConnectedDevice(uint32_t index, InputDevice** out)
{
    CriticalSectionLock hold(&lock);
    if (out == nullptr || index >= connected.count)
        return E_INVALIDARG;
    connected[index]->AddRef();
    *out = connected[index];
    return S_OK;
}

uint32_t InputManager::GetDeviceCount() { return registered.count; }

HRESULT InputManager::GetDevice(uint32_t index, InputDevice** out)
{
    CriticalSectionLock hold(&lock);
    if (out == nullptr || index >= registered.count)
        return E_INVALIDARG;
    registered[index]->AddRef();
    *out = registered[index];
    return S_OK;
}

const TypeInfoRecord* InputManager::GetTypeInfo() const { return &InputManagerTypeInfo; }

int32_t InputManager::FindConnected(InputDevice* device) const
{
    for (uint32_t i = connected.count; i-- > 0;) {
        if (connected.items[i] == device)
            return int32_t(i);
    }
    return -1;
}

bool InputManager::IsConnected(InputDevice* device)
{
    CriticalSectionLock hold(&lock);
    return FindConnected(device) >= 0;
}

void InputManager::OnDeviceConnected(InputDevice* device)
{
    CriticalSectionLock hold(&lock);
    if (FindConnected(device) >= 0)
        return;
    device->AddRef();
    // Listed before the listeners run, so one that asks IsConnected gets true and a nested connect
    // of the same device stops at the test above.
    connected.AppendOwned(device);
    connectListeners.NotifyLastToFirst<InputDevice*>(device);
}

void InputManager::OnDeviceDisconnected(InputDevice* device)
{
    CriticalSectionLock hold(&lock);
    int32_t index = FindConnected(device);
    if (index < 0)
        return;
    // The listeners still get a live device when the list held the last reference.
    ComPtr<InputDevice> keep(device);
    // With 3 connected and index 0, 3 - 0 - 1 = 2 pointers move down. The raw move changes no
    // counts, so the removed entry's reference is given back by hand below.
    memmove(static_cast<void*>(connected.items + index), connected.items + index + 1,
            (connected.count - uint32_t(index) - 1) * sizeof(InputDevice*));
    --connected.count;
    device->Release();
    disconnectListeners.NotifyLastToFirst<InputDevice*>(device);
}

void InputManager::Update(float dt)
{
    // Counting down lets a listener register a device during the walk: it lands above i and gets
    // its first update in the next pass.
    for (uint32_t i = registered.count; i-- > 0;) {
        InputDevice* device = registered[i];
        device->Update(dt);
        bool present = *device->GetPresentFlag();
        bool listed = IsConnected(device);
        if (present && !listed)
            OnDeviceConnected(device);
        else if (!present && listed)
            OnDeviceDisconnected(device);
    }
}

void InputManager::RegisterDevice(InputDevice* device)
{
    device->AddRef();
    registered.AppendOwned(device);
}

InputDevice* InputManager::FindDeviceByKind(const GUID& kind)
{
    for (InputDevice* device : registered) {
        if (device->kind == kind)
            return device;
    }
    return nullptr;
}

void InputManager::DisconnectAll()
{
    // The count is read again after each disconnect, as listeners may change the list. Present
    // flags are not touched, so a later Update connects a device that still reports itself
    // present.
    while (connected.count != 0)
        OnDeviceDisconnected(connected[connected.count - 1]);
}
