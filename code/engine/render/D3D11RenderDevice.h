#pragma once
// The render device over Direct3D 11: the device, its immediate context (also through its 11.1
// interface) and the window's swap-chain target. Exactly one exists; Instance names it from construction
// to destruction. It is made by the platform and started as the render loop's first command, so that the
// device, the context and every later Direct3D call belong to the render thread.
//
// A start that cannot make the device, its 11.1 context or the window's swap chain keeps none of them
// and says why in StartError; the render thread then goes on without them (commands find no target and
// draw nothing) until the start-up code sees the error and ends the program.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SwapChainTarget.h"
#include "platform/d3d11/D3D11.h"

class D3D11RenderDevice : public RenderDevice {
public:
    using CreateDeviceFunction = decltype(&D3D11CreateDevice);
    // The window's client size; false when the window is not known.
    using ClientSizeFunction = bool (*)(HWND window, int32_t* width, int32_t* height);
    // Makes the device's texture loader; it is kept as private data of the Direct3D device under
    // kTextureLoaderGuid, the loader's own interface id (engine/render/D3D11ResourceLoader.h).
    using TextureLoaderMaker = IUnknown* (*)(ID3D11Device* device);

    static constexpr GUID kTextureLoaderGuid = {0x70347360, 0xee46, 0x4ede, {0xb6, 0x7c, 0x75, 0x6d, 0xb1, 0x4d, 0xda, 0xfc}};

    // createDevice and clientSize stand in for the system's own in tests.
    explicit D3D11RenderDevice(HWND window, CreateDeviceFunction createDevice = D3D11CreateDevice,
                               ClientSizeFunction clientSize = nullptr);
    ~D3D11RenderDevice() override;

    static D3D11RenderDevice* Instance();
    static void SetTextureLoaderMaker(TextureLoaderMaker maker);

    // Render thread, once. Takes a device at the highest level the runtime offers (a runtime without
    // 11.1 answers the full list with E_INVALIDARG and is asked again from 11.0 down), switches
    // multithread protection on, attaches the texture loader and makes, binds and keeps the window's
    // swap-chain target at the client size. False, with StartError set and nothing kept, when the device,
    // its 11.1 context or the swap chain cannot be made.
    bool Init();
    // Render thread, last: clears and flushes the context, detaches the loader, releases context and device.
    void Shutdown();
    RefPtr<WindowTarget> CreateWindowTarget(const WindowTargetDesc& desc);
    // The adapter's first output's modes of format 28 from 640 x 480 up, one per size, sorted by width
    // then height, each at the refresh rate nearest 60 Hz (the first seen on a tie). Empty when the
    // adapter or output cannot be reached.
    void EnumDisplayModes(Array<RenderDisplayMode>& modes);

    void BeginRenderThread() override;
    void EndRenderThread() override { Shutdown(); }
    BackBufferTarget* BackBuffer() override { return windowTargetPointer; }
    const char* StartError() const override { return startError[0] ? startError : nullptr; }

    // Before Init: the swap chain starts full-screen.
    void SetFullScreen(bool on) { fullScreen = on ? 1 : 0; }
    // The target that was bound last (counted).
    void SetCurrentTarget(WindowTarget* target) { currentTarget = target; }

    ID3D11Device* Device() const { return device; }
    ID3D11DeviceContext* Context() const { return context; }
    ID3D11DeviceContext1* Context1() const { return context1; }
    D3D_FEATURE_LEVEL FeatureLevel() const { return featureLevel; }
    WindowTarget* CurrentTarget() const { return currentTarget.Get(); }
    SwapChainTarget* MainTarget() const { return windowTargetPointer; }
    HWND Window() const { return window; }

private:
    bool Fail(const char* what, HRESULT result);
    void ReleaseDevice();
    bool ClientSize(int32_t* width, int32_t* height) const;

    D3D_DRIVER_TYPE driverType = D3D_DRIVER_TYPE_HARDWARE;
    D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_0;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    ID3D11DeviceContext1* context1 = nullptr;
    RefPtr<WindowTarget> windowTarget;
    RefPtr<WindowTarget> currentTarget;
    HWND window;
    uint8_t fullScreen = 0;
    SwapChainTarget* windowTargetPointer = nullptr;
    CreateDeviceFunction createDevice;
    ClientSizeFunction clientSize;
    bool loaderAttached = false;
    char startError[160] = {};
};
