#pragma once
// The DXGI objects over SDL: one adapter (the GL device's), its outputs (SDL's displays) and the factory
// that makes swap chains for SDL windows. Each object keeps its own private data and count.
#include "platform/d3d11/ComObject.h"
#include "platform/d3d11/ComPrivateData.h"
#include "platform/d3d11/Dxgi.h"

#include <vector>

// IUnknown and the private data of IDXGIObject for one interface chain. QueryInterface answers
// IUnknown, IDXGIObject and whatever the class's Implements accepts, always with the same pointer.
template <class Interface>
class DxgiObject : public ComObject<Interface, IID_IDXGIObject> {
public:
    HRESULT SetPrivateData(REFGUID name, UINT size, const void* data) override
    {
        return privateData.SetData(name, size, data);
    }
    HRESULT SetPrivateDataInterface(REFGUID name, const IUnknown* unknown) override
    {
        return privateData.SetInterface(name, unknown);
    }
    HRESULT GetPrivateData(REFGUID name, UINT* size, void* data) override
    {
        return privateData.Get(name, size, data);
    }

private:
    ComPrivateData privateData;
};

// A display mode as the system reports it; a refresh rate of 0 means the system does not know it.
struct DxgiDisplayMode {
    UINT width;
    UINT height;
    UINT refreshHz;
};

// Fills the modes of display `output`; false when there is no such display.
using DxgiDisplayQuery = bool (*)(UINT output, std::vector<DxgiDisplayMode>& modes);

// Puts another source of displays in place of SDL's (null restores SDL's): for tests.
void SetDxgiDisplayQuery(DxgiDisplayQuery query);

// The adapter of a GL device, with a reference for the caller; its parent is a new factory.
IDXGIAdapter* CreateDxgiAdapter();
