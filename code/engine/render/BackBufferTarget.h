#pragma once
// The swap chain's render target as the render loop and the frame presenter use it. The renderer proper
// derives from it; its operations run on the render thread, reached through the small commands below that
// the main thread writes into the open render command block.
#include <cstdint>

#include "platform/d3d11/D3D11.h"

// The size record of a swap-chain resize.
struct BackBufferSize {
    uint32_t width;
    uint32_t height;
    uint32_t flag;
};

class BackBufferTarget {
public:
    // A target that counts frames signals the render loop after each present (see Present).
    explicit BackBufferTarget(bool countsFrames) : countsFrames(countsFrames) {}
    virtual ~BackBufferTarget() = default;
    BackBufferTarget(const BackBufferTarget&) = delete;
    BackBufferTarget& operator=(const BackBufferTarget&) = delete;

    // Render thread: presents the swap chain, then, when the target counts frames, gives the render loop
    // its frame-done signal (which releases the main thread's frame wait and ticks the deferred calls).
    void Present();

    // Render thread. Binds the colour view and the depth view with a viewport over the whole target
    // (FullTargetViewport).
    virtual void Bind() = 0;
    virtual void ClearColor(float red, float green, float blue, float alpha) = 0;
    // flags: D3D11_CLEAR_DEPTH and/or D3D11_CLEAR_STENCIL.
    virtual void ClearDepthStencil(uint32_t flags, float depth, uint8_t stencil) = 0;
    // Creates the depth buffer as DescribeDepthBuffer gives it, with a view in DepthStencilViewFormat.
    virtual void CreateDepthBuffer(DXGI_FORMAT format) = 0;
    virtual void Resize(const BackBufferSize& size) = 0;

    bool CountsFrames() const { return countsFrames; }

    // Main thread: each writes the operation as a command into the open render command block; false when
    // no block is open.
    bool WriteBindCommand();
    bool WriteClearColorCommand(float red, float green, float blue, float alpha);
    bool WriteClearDepthCommand(uint32_t flags, float depth, uint8_t stencil);
    bool WriteCreateDepthBufferCommand(DXGI_FORMAT format);

protected:
    virtual void PresentSwapChain() = 0;

private:
    bool countsFrames;
};

// The view format of a depth buffer created in format: the typeless 24/8 format gives D24_UNORM_S8_UINT,
// the typeless 32-bit format D32_FLOAT; any other format is its own view format.
DXGI_FORMAT DepthStencilViewFormat(DXGI_FORMAT format);
// One mip, one array slice, one sample, default usage, depth-stencil binding, no CPU access.
D3D11_TEXTURE2D_DESC DescribeDepthBuffer(uint32_t width, uint32_t height, DXGI_FORMAT format);
// At 0,0 over width x height, depth 0 to 1.
D3D11_VIEWPORT FullTargetViewport(uint32_t width, uint32_t height);
