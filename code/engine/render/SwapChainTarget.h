#pragma once
// The window target that presents through a DXGI swap chain made for the target's window on the device's
// own adapter. A target whose swap chain could not be made keeps no views and presents nothing; the
// device refuses to start with one (see D3D11RenderDevice::Init).
#include "engine/render/WindowTarget.h"
#include "platform/d3d11/Dxgi.h"

class SwapChainTarget final : public WindowTarget {
public:
    // Makes the swap chain at once; Created tells whether it exists.
    SwapChainTarget(D3D11RenderDevice* device, const WindowTargetDesc& desc);
    ~SwapChainTarget() override;

    // Mode 1: the buffers take the given size and the swap chain goes full-screen. Any other mode: the
    // buffers follow the window's client area (the swap chain does not leave full-screen by itself),
    // while the stored size and the viewport use the given values. Then the target is bound.
    void Resize(const BackBufferSize& size) override;
    void SetSyncInterval(uint32_t interval) override { desc.syncInterval = interval; }

    bool Created() const { return swapChain != nullptr; }
    HRESULT CreationResult() const { return creation; }
    const DXGI_SWAP_CHAIN_DESC& SwapChainDesc() const { return swapDesc; }
    IDXGISwapChain* SwapChain() const { return swapChain; }

protected:
    void PresentSwapChain() override;

private:
    HRESULT CreateSwapChain();
    // Buffer 0 as the back-buffer texture, with a render-target view and a shader-resource view of it.
    void AcquireBackBuffer();

    DXGI_SWAP_CHAIN_DESC swapDesc = {};
    IDXGISwapChain* swapChain = nullptr;
    HRESULT creation = E_FAIL;
};
