#pragma once
// The one object through which the system finds input devices. It keeps every registered device (for
// the manager's life, in registration order) and the connected ones (in the order they connected), tells
// connect and disconnect listeners, and updates every device once per main-loop pass, turning changes of
// a device's present flag into connects and disconnects. The latest manager built is the current one.
//
// One re-entrant lock guards both device lists and both listener lists; listeners run while it is held
// and may call back into the manager. Listeners are called last registered first, with the device.
#include "engine/core/CriticalSection.h"
#include "engine/core/RefContainers.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputListenerList.h"

// Called with (target, device).
using DeviceListenerFunction = void (*)(void* target, InputDevice* device);

inline constexpr IID IID_InputManager = {0x6BACBB30, 0x7F7B, 0x4188, {0x8D, 0x36, 0x85, 0x2C, 0x6B, 0x0D, 0x07, 0x76}};

class InputManager : public InputObject {
public:
    // IUnknown and IID_InputManager give the manager; any other id goes to the registered devices, last
    // registered first, so a device kind gives the last registered device of that kind.
    HRESULT QueryInterface(REFIID iid, void** out) override;

    // E_INVALIDARG for a record already present.
    virtual HRESULT AddConnectListener(const InputListener& listener);
    // Removes the last equal record; E_INVALIDARG when none.
    virtual HRESULT RemoveConnectListener(const InputListener& listener);
    virtual HRESULT AddDisconnectListener(const InputListener& listener);
    virtual HRESULT RemoveDisconnectListener(const InputListener& listener);
    virtual uint32_t GetConnectedDeviceCount();
    // E_INVALIDARG when index is not below the count or out is null; else the device with a reference.
    virtual HRESULT GetConnectedDevice(uint32_t index, InputDevice** out);
    virtual uint32_t GetDeviceCount();
    virtual HRESULT GetDevice(uint32_t index, InputDevice** out);
    const TypeInfoRecord* GetTypeInfo() const override;
    // Appends the device to the connected list and tells the connect listeners, unless it is there.
    virtual void OnDeviceConnected(InputDevice* device);
    // Drops the device from the connected list and tells the disconnect listeners; a device not in the
    // list changes nothing.
    virtual void OnDeviceDisconnected(InputDevice* device);
    // Each registered device, last to first: its update, then its present flag decides a connect or a
    // disconnect.
    virtual void Update(float dt);
    virtual HRESULT ResetInputTime() { return S_OK; }

    // Main thread only, no lock: the list takes a reference.
    void RegisterDevice(InputDevice* device);
    // The first registered device of the kind, without a reference; null when none.
    InputDevice* FindDeviceByKind(const GUID& kind);
    // Disconnects the connected devices, last first.
    void DisconnectAll();
    bool IsConnected(InputDevice* device);

    // The time stamp of the first raw input since the manager was built or its input time was reset; 0
    // when none.
    int64_t FirstInputTime() const { return firstInputTime; }

    // The current manager, or null.
    static InputManager* Current();

protected:
    InputManager();
    ~InputManager() override;

    // Index in the connected list, searched from the last entry; -1 when absent. Lock held.
    int32_t FindConnected(InputDevice* device) const;

    int64_t firstInputTime = 0;
    CriticalSection lock;
    ComPtrArray<InputDevice> registered;
    ComPtrArray<InputDevice> connected;
    InputListenerList connectListeners;
    InputListenerList disconnectListeners;
};
