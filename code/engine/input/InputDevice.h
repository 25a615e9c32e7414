#pragma once
// The base of every input device (keyboard, mouse, each game pad). A device answers IUnknown,
// IID_InputDevice and its kind with itself and passes any other identifier to its interfaces in the order
// it added them. The device class sets name, identifier, path and kind and adds its interfaces in its
// constructor; the manager calls Update once per main-loop pass. The interface list, the strings and the
// present flag are not locked: they change on the main thread only.
#include "engine/core/RefContainers.h"
#include "engine/core/String.h"
#include "engine/input/InputInterface.h"

class InputDevice : public InputObject {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override;

    // True when some interface, asked in list order, reports itself active.
    virtual bool IsActive();
    // Resets every interface in list order.
    virtual void Reset();
    virtual const String* GetName();
    virtual bool* GetPresentFlag();
    virtual uint32_t GetInterfaceCount();
    // E_INVALIDARG, out untouched, when index is not below the count (or out is null); else out gets the interface with a
    // reference of its own.
    virtual HRESULT GetInterface(uint32_t index, InputInterface** out);
    // The device's per-frame step with the elapsed time in seconds.
    virtual void Update(float dt) = 0;
    const TypeInfoRecord* GetTypeInfo() const override;

    // Display name ("KEYBOARD", a pad's product name...).
    String name;
    // Identity text ("RAW-MOUSE", a pad's "%04X-%04X" vendor and product ids...).
    String identifier;
    // The system device path, empty until known.
    String path;
    GUID kind = {};
    // True while the device is attached and usable; the manager turns changes into notifications.
    bool present = false;
    ComPtrArray<InputInterface> interfaces;

protected:
    InputDevice() = default;
    ~InputDevice() override;

    // Appends the interface with a reference of the list's own.
    void AddInterface(InputInterface* object);
};
