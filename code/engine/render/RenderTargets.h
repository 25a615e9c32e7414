#pragma once
// Textures that can be rendered into: ColorTarget with a render-target view, DepthTarget with a
// depth-stencil view. Init runs on any thread (creation); Clear and the binds run on the render thread,
// and the Post forms record them as render commands from the main thread (false when no block is open).
#include <cstdint>

#include "engine/core/String.h"
#include "engine/render/GpuTexture.h"

class DepthTarget;

class ColorTarget : public GpuTexture {
public:
    ColorTarget() = default;
    ~ColorTarget() override;

    // A texture of one level that shaders read and that is rendered into; multisampled views from a
    // sample count of 2.
    void Init(int32_t width, int32_t height, const String& name, DXGI_FORMAT format, uint32_t sampleCount);
    void Clear(const float colour[4]);
    // The only render target, with the depth target's view (or none), viewport over the whole target.
    void BindWithDepth(DepthTarget* depthTarget);

    bool PostClear(const float colour[4]);
    // The colour's bytes in memory order, each scaled by 1/255.
    bool PostClearPacked(uint32_t colour);
    bool PostBindWithDepth(DepthTarget* depthTarget);
    // Binds the two as render targets 0 and 1 with no depth view and the first one's viewport; the command
    // holds both until it has run.
    static bool PostBindPair(ColorTarget* first, ColorTarget* second);

    const String& Name() const { return name; }
    ID3D11RenderTargetView* ColorView() const { return colorView; }

private:
    String name;
    ID3D11RenderTargetView* colorView = nullptr;
};

class DepthTarget : public GpuTexture {
public:
    // The depth-stencil view's format; the texture is its typeless family so that shaders can read the
    // depth through a view of the third format.
    static constexpr DXGI_FORMAT kFormat = DXGI_FORMAT_D24_UNORM_S8_UINT;
    static constexpr DXGI_FORMAT kTextureFormat = DXGI_FORMAT_R24G8_TYPELESS;
    static constexpr DXGI_FORMAT kShaderViewFormat = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;

    DepthTarget() = default;
    ~DepthTarget() override;

    // The word is not read. A depth-stencil view of format 45 and, with one sample, a shader view of the
    // depth (frame-buffer copies of depth read it); a multisampled target has no shader view, since the
    // depth-copy program reads single-sampled textures.
    void Init(int32_t width, int32_t height, const String& name, uint32_t word, uint32_t sampleCount);
    void Clear(float depthValue, uint32_t stencil, bool clearDepth, bool clearStencil);
    bool PostClear(float depthValue, uint32_t stencil, bool clearDepth, bool clearStencil);

    const String& Name() const { return name; }
    ID3D11DepthStencilView* DepthView() const { return depthView; }

    // The depth-stencil view format of a texture format: typeless forms become their depth forms.
    static DXGI_FORMAT ViewFormat(DXGI_FORMAT textureFormat);

private:
    String name;
    ID3D11DepthStencilView* depthView = nullptr;
};

// Window-target operations that the frame presenter posts (render thread when run). Each acts on the
// render device's current window target and does nothing without one.
struct TargetViewport {
    float x;
    float y;
    float width;
    float height;
};
bool PostClearWindowTarget(const float colour[4]);
bool PostBindWindowTarget();
bool PostSetViewport(const TargetViewport& viewport);
