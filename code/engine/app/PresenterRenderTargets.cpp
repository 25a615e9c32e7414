#include "engine/app/PresenterRenderTargets.h"

#include "engine/app/RenderLoop.h"
#include "engine/render/FrameCommands.h"

namespace {

class ColourTargetHandle final : public PresenterTarget {
public:
    ColourTargetHandle(const char* name, int32_t width, int32_t height, uint32_t format, uint32_t samples)
        : name(name), target(new ColorTarget)
    {
        target->Init(width, height, this->name, DXGI_FORMAT(format), samples);
    }
    const String& Name() const override { return name; }
    String name;
    RefPtr<ColorTarget> target;
};

class DepthTargetHandle final : public PresenterTarget {
public:
    DepthTargetHandle(const char* name, int32_t width, int32_t height, uint32_t samples)
        : name(name), target(new DepthTarget)
    {
        target->Init(width, height, this->name, 0, samples);
    }
    const String& Name() const override { return name; }
    String name;
    RefPtr<DepthTarget> target;
};

ColorTarget* ColourOf(PresenterTarget* target)
{
    return target != nullptr ? static_cast<ColourTargetHandle*>(target)->target.Get() : nullptr;
}

DepthTarget* DepthOf(PresenterTarget* target)
{
    return target != nullptr ? static_cast<DepthTargetHandle*>(target)->target.Get() : nullptr;
}

} // namespace

RefPtr<PresenterTarget> PresenterRenderTargets::CreateColorTarget(const char* name, int32_t width, int32_t height,
                                                                  uint32_t format, uint32_t samples)
{
    return RefPtr<PresenterTarget>(new ColourTargetHandle(name, width, height, format, samples));
}

RefPtr<PresenterTarget> PresenterRenderTargets::CreateDepthTarget(const char* name, int32_t width, int32_t height,
                                                                  uint32_t samples)
{
    return RefPtr<PresenterTarget>(new DepthTargetHandle(name, width, height, samples));
}

void PresenterRenderTargets::SubmitBlock()
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->SubmitBatch();
}

void PresenterRenderTargets::BindBackBuffer(int32_t, int32_t) { PostBindWindowTarget(); }

void PresenterRenderTargets::ClearBackBuffer(const float colour[4]) { PostClearWindowTarget(colour); }

void PresenterRenderTargets::Resolve(PresenterTarget* source, PresenterTarget* destination, uint32_t)
{
    RenderLoop* loop = RenderLoop::Instance();
    ColorTarget* from = ColourOf(source);
    if (loop == nullptr || from == nullptr || from->Texture() == nullptr)
        return;
    ColorTarget* into = ColourOf(destination);
    loop->WriteCommand<ResolveToWindowCommand>(from->Texture(), into != nullptr ? into->Texture() : nullptr,
                                               into != nullptr);
}

void PresenterRenderTargets::BindTarget(PresenterTarget* colour, PresenterTarget* depth)
{
    if (ColorTarget* target = ColourOf(colour))
        target->PostBindWithDepth(DepthOf(depth));
}

void PresenterRenderTargets::ClearFrame(PresenterTarget* colour, PresenterTarget* depth, const float colour4[4],
                                        float depth1)
{
    if (ColorTarget* target = ColourOf(colour))
        target->PostClear(colour4);
    if (DepthTarget* target = DepthOf(depth))
        target->PostClear(depth1, 0, true, true);
}
