/*
 * Holds a device's interfaces and does the shared device work by walking that list: identifier
 * queries stop at the first interface that answers, activity at the first active one, and a reset
 * reaches them all. The list owns a reference to each interface, while an interface points back at
 * its device without one, so destruction has to cut those back pointers.
 */
#include "engine/input/InputDevice.h"

InputDevice::~InputDevice()
{
    // Detach before Clear: an interface held elsewhere lives on, and its owner pointer would
    // dangle.
    for (InputInterface* object : interfaces)
        object->DetachOwner();
    interfaces.Clear();
}

HRESULT InputDevice::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_InputDevice || iid == kind) {
        AddRef();
        *out = this;
        return S_OK;
    }
    for (InputInterface* object : interfaces) {
        HRESULT hr = object->QueryInterface(iid, out);
        if (hr >= 0)
            return hr;
    }
    return E_NOINTERFACE;
}

bool InputDevice::IsActive()
{
    for (InputInterface* object : interfaces) {
        if (object->IsActive())
            return true;
    }
    return false;
}

void InputDevice::Reset()
{
    for (InputInterface* object : interfaces)
        object->Reset();
}

const String* InputDevice::GetName()
{
    return &name;
}

bool* InputDevice::GetPresentFlag()
{
    return &present;
}

uint32_t InputDevice::GetInterfaceCount()
{
    return interfaces.count;
}

HRESULT InputDevice::GetInterface(uint32_t index, InputInterface** out)
{
    if (out == nullptr || index >= interfaces.count)
        return E_INVALIDARG;
    InputInterface* object = interfaces[index];
    object->AddRef();
    *out = object;
    return S_OK;
}

const TypeInfoRecord* InputDevice::GetTypeInfo() const
{
    return &InputDeviceTypeInfo;
}

void InputDevice::AddInterface(InputInterface* object)
{
    object->AddRef();
    interfaces.AppendOwned(object);
}
