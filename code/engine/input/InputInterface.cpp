/*
 * Resolves identifier queries on an interface, handing the caller a new reference to either the
 * interface itself or, while it is still attached, its owning device.
 */
#include "engine/input/InputInterface.h"

#include "engine/input/InputDevice.h"

HRESULT InputInterface::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    if (iid == IID_InputDevice) {
        if (owner == nullptr)
            return E_NOINTERFACE;
        owner->AddRef();
        *out = owner;
        return S_OK;
    }
    if (iid == IID_IUnknown || iid == IID_InputInterface || iid == classId) {
        AddRef();
        *out = this;
        return S_OK;
    }
    return E_NOINTERFACE;
}
