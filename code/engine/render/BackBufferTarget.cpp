/*
 * Turns back-buffer operations into render commands and works out the values the renderer needs
 * for its depth buffer and viewport. Each Write method packs the target, a small function and its
 * arguments into the render loop's block; when the command runs, that function calls the matching
 * virtual operation.
 */
#include "engine/render/BackBufferTarget.h"

#include "engine/app/RenderLoop.h"

namespace {

template <typename... Words>
using TargetCall = RenderCallCommand<BackBufferTarget, Words...>;

// Three 4-byte words come first, then 4 bytes an argument: 12 + 4 x 4 = 28 for a colour clear, 12
// + 3 x 4 = 24 for a depth clear.
static_assert(sizeof(TargetCall<>) == 12 && sizeof(TargetCall<float, float, float, float>) == 28
                  && sizeof(TargetCall<uint32_t, float, uint32_t>) == 24 && sizeof(TargetCall<DXGI_FORMAT>) == 16,
              "callable commands carry their argument words after {table, target, function}");

// The functions passed here capture nothing, so they convert to plain function pointers; whatever
// they need must travel in words.
template <typename... Words>
bool WriteTargetCall(BackBufferTarget* target, typename TargetCall<Words...>::Function function, Words... words)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && loop->WriteCommand<TargetCall<Words...>>(target, function, words...);
}

} // namespace

void BackBufferTarget::Present()
{
    // Presenting comes first, so the frame-done signal is not given before the present call has
    // returned.
    PresentSwapChain();
    if (countsFrames)
        if (RenderLoop* loop = RenderLoop::Instance())
            loop->SignalFrameDone();
}

bool BackBufferTarget::WriteBindCommand()
{
    return WriteTargetCall<>(this, [](BackBufferTarget* target) { target->Bind(); });
}

bool BackBufferTarget::WriteClearColorCommand(float red, float green, float blue, float alpha)
{
    return WriteTargetCall<float, float, float, float>(
        this, [](BackBufferTarget* target, float r, float g, float b, float a) { target->ClearColor(r, g, b, a); },
        red, green, blue, alpha);
}

bool BackBufferTarget::WriteClearDepthCommand(uint32_t flags, float depth, uint8_t stencil)
{
    // The 8-bit stencil travels as a full word to keep the arguments word-sized, and is narrowed
    // again when the command runs.
    return WriteTargetCall<uint32_t, float, uint32_t>(
        this,
        [](BackBufferTarget* target, uint32_t f, float d, uint32_t s) { target->ClearDepthStencil(f, d, uint8_t(s)); },
        flags, depth, uint32_t(stencil));
}

bool BackBufferTarget::WriteCreateDepthBufferCommand(DXGI_FORMAT format)
{
    return WriteTargetCall<DXGI_FORMAT>(
        this, [](BackBufferTarget* target, DXGI_FORMAT f) { target->CreateDepthBuffer(f); }, format);
}

DXGI_FORMAT DepthStencilViewFormat(DXGI_FORMAT format)
{
    // Direct3D accepts no typeless format for a depth view, so the typeless ones need a concrete
    // partner.
    switch (format) {
    case DXGI_FORMAT_R24G8_TYPELESS:
        return DXGI_FORMAT_D24_UNORM_S8_UINT;
    case DXGI_FORMAT_R32_TYPELESS:
        return DXGI_FORMAT_D32_FLOAT;
    default:
        return format;
    }
}

D3D11_TEXTURE2D_DESC DescribeDepthBuffer(uint32_t width, uint32_t height, DXGI_FORMAT format)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc.Count = 1;
    desc.SampleDesc.Quality = 0;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
    return desc;
}

D3D11_VIEWPORT FullTargetViewport(uint32_t width, uint32_t height)
{
    return D3D11_VIEWPORT{0.0f, 0.0f, float(width), float(height), 0.0f, 1.0f};
}
