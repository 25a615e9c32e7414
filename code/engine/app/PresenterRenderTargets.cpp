/*
 * Turns the presenter's drawing calls into render-loop commands. Targets are handed out as handles
 * that wrap a colour or depth target and are unwrapped again when a call comes back with one.
 * BindBackBuffer and SetOrthographic set the projection that later SetPipeline and SetBlurPass
 * calls send, so they must come first. Quads collect in a ring made by StartScreenPasses and go
 * out with FlushQuads. Without a render loop, commands written through Write are dropped.
 */
#include "engine/app/PresenterRenderTargets.h"

#include <cstring>

#include "engine/app/RenderLoop.h"
#include "engine/render/ProgramConstantsCommands.h"
#include "engine/render/ScreenPrograms.h"

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// Common base of both handle kinds, so DrawQuad can ask for a texture without knowing whether the
// source is colour or depth.
class TargetHandle : public PresenterTarget {
public:
    explicit TargetHandle(const char* name) : name(name) {}
    const String& Name() const override { return name; }
    virtual GpuTexture* Texture() const = 0;
    String name;
};

class ColourTargetHandle final : public TargetHandle {
public:
    ColourTargetHandle(const char* name, int32_t width, int32_t height, uint32_t format, uint32_t samples)
        : TargetHandle(name), target(new ColorTarget)
    {
        // this->name is the stored String; plain name would be the constructor's char pointer,
        // which hides it.
        target->Init(width, height, this->name, DXGI_FORMAT(format), samples);
    }
    GpuTexture* Texture() const override { return target.Get(); }
    RefPtr<ColorTarget> target;
};

class DepthTargetHandle final : public TargetHandle {
public:
    DepthTargetHandle(const char* name, int32_t width, int32_t height, uint32_t samples)
        : TargetHandle(name), target(new DepthTarget)
    {
        target->Init(width, height, this->name, 0, samples);
    }
    GpuTexture* Texture() const override { return target.Get(); }
    RefPtr<DepthTarget> target;
};

// The presenter passes each kind of target only where that kind belongs: colour targets as colour,
// "depth_msaa" as depth.
ColorTarget* ColourOf(PresenterTarget* target)
{
    // The cast is unchecked, so a depth handle passed here would be read as the wrong type. Null
    // passes through and means no target.
    return target != nullptr ? static_cast<ColourTargetHandle*>(target)->target.Get() : nullptr;
}

DepthTarget* DepthOf(PresenterTarget* target)
{
    return target != nullptr ? static_cast<DepthTargetHandle*>(target)->target.Get() : nullptr;
}

// Writes one command if a render loop exists; otherwise the arguments are discarded and the caller
// is not told.
template <typename T, typename... Args>
void Write(Args&&... args)
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->WriteCommand<T>(std::forward<Args>(args)...);
}

} // namespace

ColorTarget* PresenterColourTarget(PresenterTarget* target) { return ColourOf(target); }

PresenterRenderTargets::~PresenterRenderTargets() = default;

void PresenterRenderTargets::StartScreenPasses(ScreenPrograms* screenPrograms, QuadRenderer* quadRenderer)
{
    programs = screenPrograms;
    // Until this ring exists DrawQuad returns at once, so quads drawn earlier are lost rather than
    // kept for later.
    quads = QuadRing::Create(quadRenderer, String("quads"));
}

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
        loop->FlushBatch(true);
}

void PresenterRenderTargets::BindBackBuffer(int32_t outputWidth, int32_t outputHeight)
{
    PostBindWindowTarget();
    // Stays in force for every later pipeline or blur pass until SetOrthographic or another
    // back-buffer bind replaces it.
    projection = OrthographicScreenConstants(float(outputWidth), float(outputHeight));
}

void PresenterRenderTargets::ClearBackBuffer(const float colour[4]) { PostClearWindowTarget(colour); }

void PresenterRenderTargets::Resolve(PresenterTarget* source, PresenterTarget* destination, uint32_t)
{
    ColorTarget* from = ColourOf(source);
    if (from == nullptr || from->Texture() == nullptr)
        return;
    ColorTarget* into = ColourOf(destination);
    // No destination means the window. A destination that has no texture yet writes nothing, so
    // its image does not land in the window by mistake.
    if (into == nullptr)
        Write<ResolveToWindowCommand>(from->Texture(), nullptr, false);
    else if (into->Texture() != nullptr)
        Write<ResolveToWindowCommand>(from->Texture(), into->Texture(), true);
}

void PresenterRenderTargets::BindTarget(PresenterTarget* colour, PresenterTarget* depth)
{
    // The colour target does the binding, so a call with only a depth target leaves the current
    // binding as it was.
    if (ColorTarget* target = ColourOf(colour))
        target->PostBindWithDepth(DepthOf(depth));
}

void PresenterRenderTargets::BindTexture(PresenterTexture* texture, const PresenterRect& rect)
{
    if (texture == nullptr)
        return;
    // Conversion to whole pixels drops the fraction: an edge at 10.9 becomes 10.
    const TargetRect target = {int32_t(rect.left), int32_t(rect.top), int32_t(rect.right), int32_t(rect.bottom)};
    Write<SetTargetRectCommand>(target, texture->TargetView());
}

void PresenterRenderTargets::SetOrthographic(float width, float height)
{
    projection = OrthographicScreenConstants(width, height);
}

void PresenterRenderTargets::SetPipeline(uint32_t key, const float (*constants)[4], uint32_t constantCount)
{
    // Without constants only the projection is sent, and the null pixel block tells the command
    // there is none.
    if (constants == nullptr || constantCount == 0) {
        Write<VertexProgramConstantsCommand>(programs.Get(), uint64_t(key), &projection, nullptr);
        return;
    }
    // The first float4 completes the vertex block after the projection; the rest make the pixel block.
    ScreenVertexConstants vertex = projection;
    memcpy(vertex.values, constants[0], sizeof(vertex.values));
    ScreenPixelConstants pixel = {};
    // At most seven rows reach the pixel block. With constantCount 3, row 0 goes to the vertex
    // block, two rows are copied here and the others stay zero; with 12, rows 8 to 11 are left
    // out. A count of 1 copies nothing.
    const uint32_t rows = constantCount - 1 < 7 ? constantCount - 1 : 7;
    memcpy(pixel.values, constants + 1, rows * sizeof(pixel.values[0]));
    Write<ScreenProgramConstantsCommand>(programs.Get(), uint64_t(key), &vertex, &pixel);
}

void PresenterRenderTargets::SetBlurPass(uint32_t key, const BlurParameters& parameters)
{
    static_assert(sizeof(BlurParameters) <= sizeof(ScreenBlurConstants), "the tap table fits the blur block");
    // Zeroed first, so whatever part of the block lies beyond the copied parameters holds no stray
    // values.
    ScreenBlurConstants blur = {};
    memcpy(&blur, &parameters, sizeof(parameters));
    Write<BlurProgramConstantsCommand>(programs.Get(), uint64_t(key), &projection, &blur);
}

void PresenterRenderTargets::DrawQuad(PresenterTarget* source, const PresenterRect& sourceRect,
                                      const PresenterRect& destination)
{
    if (!quads)
        return;
    GpuTexture* texture = source != nullptr ? static_cast<TargetHandle*>(source)->Texture() : nullptr;
    // Source rectangles are in texels and are scaled to texture coordinates: in a texture 1280
    // wide, left 640 gives 0.5. Without a texture all four coordinates become 0.
    const float uScale = texture != nullptr ? texture->InverseWidth() : 0.0f;
    const float vScale = texture != nullptr ? texture->InverseHeight() : 0.0f;
    QuadRing::FillQuad(quads->AllocQuad(texture), destination.left, destination.top, destination.right,
                       destination.bottom, sourceRect.left * uScale, sourceRect.top * vScale,
                       sourceRect.right * uScale, sourceRect.bottom * vScale, kOpaqueWhite);
}

void PresenterRenderTargets::FlushQuads()
{
    // The quads go out before the unbind command is written; the other order would take the
    // texture away from quads still waiting to be drawn.
    if (quads)
        quads->Flush(false);
    Write<UnbindTextureCommand>(0u);
}

void PresenterRenderTargets::SaveState(uint32_t groups, bool clear)
{
    // The command gets the address of the stack, not a copy, so this object must outlive the
    // commands still queued.
    Write<PushRenderStateCommand>(&stateStack, groups, clear);
}

// Pops from the stack that SaveState pushes to, so saves and restores must pair up and nest.
void PresenterRenderTargets::RestoreState() { Write<PopRenderStateCommand>(&stateStack); }

void PresenterRenderTargets::ClearFrame(PresenterTarget* colour, PresenterTarget* depth, const float colour4[4],
                                        float z)
{
    ColorTarget* colourTarget = ColourOf(colour);
    DepthTarget* depthTarget = DepthOf(depth);
    // The stored references change only when the target differs, so clearing the same pair frame
    // after frame leaves the reference counts alone. A null target empties its field.
    if (frameTargets.color.Get() != colourTarget)
        frameTargets.color = colourTarget;
    if (frameTargets.depth.Get() != depthTarget)
        frameTargets.depth = depthTarget;
    // frameTargets is passed by address, so it has to hold the new pair before this command is
    // written.
    Write<ClearFrameTargetsToCommand>(&frameTargets, colour4, z);
}

void PresenterRenderTargets::BindMovieSamplers()
{
    Write<SetSamplerCommand>(programs.Get(), 1u, 0u);
    Write<SetSamplerCommand>(programs.Get(), 2u, 0u);
}
