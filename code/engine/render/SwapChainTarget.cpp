/*
 * Makes a DXGI swap chain for a window, wraps its buffer 0 in a render-target view and a
 * shader-resource view, and presents it. Construction runs CreateSwapChain, which stores the
 * chain, takes the back buffer through AcquireBackBuffer and adds a depth buffer. Resize drops the
 * views, resizes the chain's buffers, then repeats those last two steps and binds the result. The
 * chain is a raw counted pointer owned here; it is null after a failed creation, so the methods
 * test it before use.
 */
#include "engine/render/SwapChainTarget.h"

#include "engine/core/RefCounted.h"
#include "engine/render/D3D11RenderDevice.h"

SwapChainTarget::SwapChainTarget(D3D11RenderDevice* device, const WindowTargetDesc& desc)
    : WindowTarget(device, desc)
{
    creation = CreateSwapChain();
}

SwapChainTarget::~SwapChainTarget()
{
    if (swapChain)
        swapChain->Release();
    swapChain = nullptr;
}

HRESULT SwapChainTarget::CreateSwapChain()
{
    ID3D11Device* d3d = device->Device();
    if (d3d == nullptr)
        return E_FAIL;
    // The factory that made the device's adapter makes its swap chains.
    ComPtr<IDXGIDevice> dxgiDevice;
    ComPtr<IDXGIAdapter> adapter;
    ComPtr<IDXGIFactory> factory;
    void* object = nullptr;
    if (FAILED(d3d->QueryInterface(IID_IDXGIDevice, &object)) || object == nullptr)
        return E_FAIL;
    // The queries return counted references; Attach hands each to its ComPtr, so an early return
    // releases what was gathered so far.
    dxgiDevice.Attach(static_cast<IDXGIDevice*>(object));
    IDXGIAdapter* adapterObject = nullptr;
    if (FAILED(dxgiDevice->GetAdapter(&adapterObject)) || adapterObject == nullptr)
        return E_FAIL;
    adapter.Attach(adapterObject);
    object = nullptr;
    if (FAILED(adapter->GetParent(IID_IDXGIFactory, &object)) || object == nullptr)
        return E_FAIL;
    factory.Attach(static_cast<IDXGIFactory*>(object));

    swapDesc = {};
    swapDesc.BufferDesc.Width = uint32_t(desc.width);
    swapDesc.BufferDesc.Height = uint32_t(desc.height);
    swapDesc.BufferDesc.RefreshRate = {60, 1};
    swapDesc.BufferDesc.Format = desc.colorFormat;
    swapDesc.SampleDesc = {1, 0};
    // Shader input is needed for the shader-resource view that AcquireBackBuffer makes of the same
    // buffer.
    swapDesc.BufferUsage = DXGI_USAGE_SHADER_INPUT | DXGI_USAGE_RENDER_TARGET_OUTPUT;
    swapDesc.BufferCount = desc.bufferCount;
    swapDesc.OutputWindow = desc.window;
    swapDesc.Windowed = desc.fullScreenMode == 1 ? FALSE : TRUE;
    swapDesc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    swapDesc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;

    if (swapChain)
        swapChain->Release();
    swapChain = nullptr;
    HRESULT result = factory->CreateSwapChain(d3d, &swapDesc, &swapChain);
    if (FAILED(result) || swapChain == nullptr) {
        swapChain = nullptr;
        return FAILED(result) ? result : E_FAIL;
    }
    // Alt+Enter is the main loop's to handle.
    factory->MakeWindowAssociation(desc.window, DXGI_MWA_NO_ALT_ENTER);
    // S_OK tells that the chain exists; the outcome of these two steps is not part of the result.
    AcquireBackBuffer();
    CreateDepthBuffer(desc.depthFormat);
    return S_OK;
}

void SwapChainTarget::AcquireBackBuffer()
{
    ID3D11Device* d3d = device->Device();
    void* surface = nullptr;
    if (d3d == nullptr || swapChain == nullptr || FAILED(swapChain->GetBuffer(0, IID_ID3D11Texture2D, &surface))
        || surface == nullptr)
        return;
    // GetBuffer added a reference, which backBuffer now holds.
    backBuffer = static_cast<ID3D11Texture2D*>(surface);
    if (FAILED(d3d->CreateRenderTargetView(backBuffer, nullptr, &colorView)))
        colorView = nullptr;
    if (FAILED(d3d->CreateShaderResourceView(backBuffer, nullptr, &shaderView)))
        shaderView = nullptr;
}

void SwapChainTarget::Resize(const BackBufferSize& size)
{
    desc.width = int32_t(size.width);
    desc.height = int32_t(size.height);
    desc.fullScreenMode = size.flag;
    swapDesc.BufferDesc.Width = size.width;
    swapDesc.BufferDesc.Height = size.height;
    // DXGI refuses to resize while anything still refers to the old buffers, so the views go
    // first.
    ReleaseViews();
    if (swapChain) {
        if (size.flag == 1) {
            // A buffer count of 0 and an unknown format keep the chain's present ones.
            swapChain->ResizeBuffers(0, size.width, size.height, DXGI_FORMAT_UNKNOWN, 0);
            swapChain->SetFullscreenState(TRUE, nullptr);
        } else {
            swapChain->ResizeBuffers(0, 0, 0, DXGI_FORMAT_UNKNOWN, 0);
        }
    }
    AcquireBackBuffer();
    CreateDepthBuffer(desc.depthFormat);
    device->SetCurrentTarget(this);
    BindViews(desc.width, desc.height);
}

void SwapChainTarget::PresentSwapChain()
{
    if (swapChain)
        swapChain->Present(desc.syncInterval, 0);
}
