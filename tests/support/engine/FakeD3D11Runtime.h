/*
 * Starts a render device over a recording fake, so tests can inspect the Direct3D calls it makes.
 * The constructor publishes the object through a static pointer, then runs Init; the creation
 * callback follows that pointer to hand out the fake device and context.
 */
#pragma once
// A D3D11RenderDevice started over the recording FakeDevice: the process's render device for tests of
// code that reaches the Direct3D device through D3D11RenderDevice::Instance(). One at a time.
#include "engine/render/D3D11RenderDevice.h"
#include "support/FakeD3D11.h"

class StartedFakeDevice {
public:
    explicit StartedFakeDevice(D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_1)
    {
        // Must come before Init: CreateDevice is a static callback with no user argument and finds
        // the fake only through this pointer.
        Current() = this;
        fake->level = level;
        device = new D3D11RenderDevice(reinterpret_cast<HWND>(0x1234), CreateDevice, ClientSize);
        started = device->Init();
    }
    ~StartedFakeDevice()
    {
        // The render device goes first, while the fixture's own reference still keeps the fake
        // alive.
        device.Reset();
        fake->Release();
        Current() = nullptr;
    }
    StartedFakeDevice(const StartedFakeDevice&) = delete;
    StartedFakeDevice& operator=(const StartedFakeDevice&) = delete;

    FakeDevice& Fake() { return *fake; }
    RecordingContext& Context() { return *fake->context; }
    D3D11RenderDevice* Device() { return device.Get(); }
    bool Started() const { return started; }

private:
    static StartedFakeDevice*& Current()
    {
        static StartedFakeDevice* current = nullptr;
        return current;
    }
    static HRESULT CreateDevice(IDXGIAdapter*, D3D_DRIVER_TYPE, void*, UINT, const D3D_FEATURE_LEVEL*, UINT, UINT,
                                ID3D11Device** device, D3D_FEATURE_LEVEL* level, ID3D11DeviceContext** context)
    {
        FakeDevice* fake = Current()->fake;
        // The out-pointers carry their own references, as COM callers expect, separate from the
        // one the destructor releases.
        fake->AddRef();
        fake->context->AddRef();
        *device = fake;
        *context = fake->context;
        *level = fake->level;
        return S_OK;
    }
    static bool ClientSize(HWND, int32_t* width, int32_t* height)
    {
        *width = 640;
        *height = 480;
        return true;
    }

    FakeDevice* fake = new FakeDevice();
    RefPtr<D3D11RenderDevice> device;
    bool started = false;
};
