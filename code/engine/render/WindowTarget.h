#pragma once
// A window's output target: its size and formats, the back-buffer texture, the depth buffer and their
// views. SwapChainTarget gives it a swap chain; the device's main target is one of those. The five views
// and textures are owned, and a target may hold none of them (between the steps of a resize, or when its
// swap chain could not be made): every operation then leaves the context alone.
//
// Render thread only, apart from construction on the thread that runs the device's start.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/render/BackBufferTarget.h"
#include "platform/d3d11/D3D11.h"

class D3D11RenderDevice;

struct WindowTargetDesc {
    HWND window;
    uint8_t mainTarget; // the main target signals the render loop after each present
    uint32_t bufferCount;
    uint32_t syncInterval;
    int32_t width;
    int32_t height;
    uint32_t fullScreenMode; // 1 full-screen, otherwise windowed
    DXGI_FORMAT colorFormat;
    DXGI_FORMAT depthFormat; // 0: no depth buffer
};

class WindowTarget : public RefCounted, public BackBufferTarget {
public:
    // Copies desc, but the colour and depth formats are the main loop's window formats when there is a
    // main loop. device must outlive the target.
    WindowTarget(D3D11RenderDevice* device, const WindowTargetDesc& desc);
    ~WindowTarget() override;

    ID3D11Texture2D* GetTexture() const { return backBuffer; }
    // Becomes the device's current target, binds its colour and depth views and sets the viewport over
    // the whole target.
    void Bind() override;
    void ClearColor(float red, float green, float blue, float alpha) override;
    void ClearDepthStencil(uint32_t flags, float depth, uint8_t stencil) override;
    // Replaces the depth buffer by one of the target's size in format (none for format 0), with a 2D
    // depth-stencil view in DepthStencilViewFormat.
    void CreateDepthBuffer(DXGI_FORMAT format) override;
    virtual void SetSyncInterval(uint32_t interval) = 0;

    const WindowTargetDesc& Desc() const { return desc; }
    ID3D11Texture2D* DepthTexture() const { return depthTexture; }
    ID3D11RenderTargetView* ColorView() const { return colorView; }
    ID3D11DepthStencilView* DepthView() const { return depthView; }
    ID3D11ShaderResourceView* ShaderView() const { return shaderView; }

protected:
    // Releases the five views and textures.
    void ReleaseViews();
    // Binds the views and a viewport of width x height on the device's context.
    void BindViews(int32_t width, int32_t height);

    D3D11RenderDevice* device;
    WindowTargetDesc desc;
    ID3D11Texture2D* backBuffer = nullptr;
    ID3D11Texture2D* depthTexture = nullptr;
    ID3D11RenderTargetView* colorView = nullptr;
    ID3D11DepthStencilView* depthView = nullptr;
    ID3D11ShaderResourceView* shaderView = nullptr;
};
