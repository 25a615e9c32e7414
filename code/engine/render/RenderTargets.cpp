/*
 * Creates colour and depth targets, and clears and binds them and the window's own target. The
 * operations act on the device context at once and do nothing when there is none; the Post
 * functions queue the same operations on the render loop and give false when there is no loop.
 * Small adapter functions turn a queued call back into a method call. Init builds the new texture
 * and views in locals before it swaps them into the object, and it has to run before a clear or
 * bind has any view to work on.
 */
#include "engine/render/RenderTargets.h"

#include "engine/app/RenderLoop.h"
#include "engine/render/CallCommand.h"
#include "engine/render/D3D11RenderDevice.h"

namespace {

constexpr float kByteScale = 0.003921569f; // 1/255

// Nulls the caller's pointer through the reference, so releasing the same member twice is
// harmless.
template <typename T>
void ReleaseInto(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

// Decides the view dimensions, which must agree with the texture's: a count of 1 takes the plain
// 2D ones, 4 the multisampled ones.
bool Multisampled(uint32_t sampleCount)
{
    return sampleCount >= 2;
}

// Binding render targets leaves the viewport as it was, so the bind functions call this to cover
// the new target. Depth uses the full range from 0 to 1.
void SetFullViewport(ID3D11DeviceContext* context, int32_t width, int32_t height)
{
    const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(width), float(height), 0.0f, 1.0f};
    context->RSSetViewports(1, &viewport);
}

// Fits the untyped function pointer of a BoundRecordCall; the record is the four floats given to
// PostClear.
void ClearRecord(void* target, void* record)
{
    static_cast<ColorTarget*>(target)->Clear(static_cast<const float*>(record));
}

// The command that calls this keeps plain pointers to both targets, so they have to stay alive
// until it has run.
void BindWithDepthCall(ColorTarget* target, DepthTarget* depthTarget)
{
    target->BindWithDepth(depthTarget);
}

// The two switches travel as bytes and become bool again here.
void ClearDepthCall(DepthTarget* target, float depthValue, uint32_t stencil, uint8_t clearDepth, uint8_t clearStencil)
{
    target->Clear(depthValue, stencil, clearDepth != 0, clearStencil != 0);
}

// Binds two colour targets; holds a reference to each until it is destroyed.
class BindPairCommand final : public RenderCommand {
public:
    BindPairCommand(ColorTarget* first, ColorTarget* second) : first(first), second(second) {}
    uint32_t Execute() override
    {
        ID3D11DeviceContext* context = TextureContext();
        if (context != nullptr) {
            // A missing target leaves its slot empty, and the other keeps its own slot number.
            ID3D11RenderTargetView* views[2] = {first ? first->ColorView() : nullptr,
                                                second ? second->ColorView() : nullptr};
            // Passing no depth view also unbinds the depth buffer that was bound before.
            context->OMSetRenderTargets(2, views, nullptr);
            // The first target alone sets the viewport; without it the earlier viewport stays in
            // force.
            if (first)
                SetFullViewport(context, first->Width(), first->Height());
        }
        return sizeof(*this);
    }

private:
    RefPtr<ColorTarget> first;
    RefPtr<ColorTarget> second;
};

// Asked for while a command executes, so a clear or bind posted earlier acts on whichever target
// is current by then. Null without a device.
WindowTarget* CurrentWindowTarget()
{
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    return device != nullptr ? device->CurrentTarget() : nullptr;
}

// The object argument goes unused, since the target is looked up at execution.
void ClearWindowTargetRecord(void*, void* record)
{
    const auto* colour = static_cast<const float*>(record);
    ID3D11DeviceContext* context = TextureContext();
    WindowTarget* target = CurrentWindowTarget();
    if (context != nullptr && target != nullptr && target->ColorView() != nullptr)
        context->ClearRenderTargetView(target->ColorView(), colour);
}

void BindWindowTargetCall(void*)
{
    ID3D11DeviceContext* context = TextureContext();
    WindowTarget* target = CurrentWindowTarget();
    if (context == nullptr || target == nullptr || target->ColorView() == nullptr)
        return;
    ID3D11RenderTargetView* colour = target->ColorView();
    context->OMSetRenderTargets(1, &colour, nullptr);
    // The size is read from the texture at each bind, so the viewport follows a window target
    // whose texture has been replaced by one of another size.
    D3D11_TEXTURE2D_DESC desc = {};
    if (target->GetTexture() != nullptr)
        target->GetTexture()->GetDesc(&desc);
    SetFullViewport(context, int32_t(desc.Width), int32_t(desc.Height));
}

void SetViewportRecord(void*, void* record)
{
    ID3D11DeviceContext* context = TextureContext();
    if (context == nullptr)
        return;
    const auto* viewport = static_cast<const D3D11_VIEWPORT*>(record);
    context->RSSetViewports(1, viewport);
}

// A bound call with a viewport record: 36 bytes.
class ViewportCommand final : public RenderCommand {
public:
    explicit ViewportCommand(const D3D11_VIEWPORT& viewport) : viewport(viewport) {}
    uint32_t Execute() override
    {
        SetViewportRecord(nullptr, &viewport);
        return sizeof(*this);
    }

private:
    D3D11_VIEWPORT viewport;
};

} // namespace

// Table, target and function take 12 bytes. The depth clear adds 4 + 4 + 1 + 1, which makes 22 and
// is padded to 24; the bind adds one 4-byte pointer for 16.
static_assert(sizeof(RenderCallCommand<DepthTarget, float, uint32_t, uint8_t, uint8_t>) == 24
                  && sizeof(RenderCallCommand<ColorTarget, DepthTarget*>) == 16,
              "the bound-call sizes of the target commands");

ColorTarget::~ColorTarget()
{
    ReleaseInto(colorView);
}

// Size and name are stored even without a device, in which case the earlier texture and views
// stay. With a device all three objects are replaced, and one that could not be created becomes
// null instead of keeping its old value.
void ColorTarget::Init(int32_t newWidth, int32_t newHeight, const String& targetName, DXGI_FORMAT format,
                       uint32_t sampleCount)
{
    StoreSize(newWidth, newHeight);
    name = targetName;
    ID3D11Device* device = TextureDevice();
    if (device == nullptr)
        return;
    // One mip level and one array slice. Both bind flags are needed because the target is drawn to
    // and later sampled by shaders.
    D3D11_TEXTURE2D_DESC desc = {UINT(newWidth), UINT(newHeight), 1, 1, format, {sampleCount, 0},
                                 D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0, 0};
    ID3D11Texture2D* created = nullptr;
    // The result code is not looked at; whether created is null decides if views are made.
    device->CreateTexture2D(&desc, nullptr, &created);

    ID3D11ShaderResourceView* shaderView = nullptr;
    ID3D11RenderTargetView* targetView = nullptr;
    if (created != nullptr) {
        D3D11_SHADER_RESOURCE_VIEW_DESC shaderDesc = {};
        shaderDesc.Format = format;
        if (Multisampled(sampleCount)) {
            shaderDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DMS;
        } else {
            shaderDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
            // Starts at level 0 and covers the one level there is. The multisampled view has no
            // mip range to fill in.
            shaderDesc.Texture2D = {0, desc.MipLevels};
        }
        // A failed view does not undo the rest: the texture and the other view are still kept.
        if (FAILED(device->CreateShaderResourceView(created, &shaderDesc, &shaderView)))
            shaderView = nullptr;
        D3D11_RENDER_TARGET_VIEW_DESC targetDesc = {};
        targetDesc.Format = format;
        targetDesc.ViewDimension =
            Multisampled(sampleCount) ? D3D11_RTV_DIMENSION_TEXTURE2DMS : D3D11_RTV_DIMENSION_TEXTURE2D;
        if (FAILED(device->CreateRenderTargetView(created, &targetDesc, &targetView)))
            targetView = nullptr;
    }
    // The old objects are released only now, after the new ones were made, so Init can be repeated
    // on one object, for example after a change of size.
    ReleaseInto(view);
    view = shaderView;
    ReleaseInto(colorView);
    colorView = targetView;
    ReplaceTexture(created);
}

// Needs no binding first, and clears the whole view whatever the viewport is.
void ColorTarget::Clear(const float colour[4])
{
    ID3D11DeviceContext* context = TextureContext();
    if (context != nullptr && colorView != nullptr)
        context->ClearRenderTargetView(colorView, colour);
}

void ColorTarget::BindWithDepth(DepthTarget* depthTarget)
{
    ID3D11DeviceContext* context = TextureContext();
    if (context == nullptr)
        return;
    // A null view is passed on as an empty slot, which leaves only the depth view bound. Direct3D
    // expects colour and depth views bound together to match in size and sample count.
    ID3D11RenderTargetView* colour = colorView;
    context->OMSetRenderTargets(1, &colour, depthTarget ? depthTarget->DepthView() : nullptr);
    SetFullViewport(context, width, height);
}

bool ColorTarget::PostClear(const float colour[4])
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && PostCallCommand16(loop, BoundRecordCall{this, ClearRecord}, colour);
}

// Takes the channels in memory order, lowest byte first on this platform. For 0xFF000080 the bytes
// are 80, 00, 00, FF, which give about 0.502, 0, 0 and 1.
bool ColorTarget::PostClearPacked(uint32_t colour)
{
    uint8_t bytes[4];
    memcpy(bytes, &colour, sizeof bytes);
    const float scaled[4] = {bytes[0] * kByteScale, bytes[1] * kByteScale, bytes[2] * kByteScale,
                             bytes[3] * kByteScale};
    return PostClear(scaled);
}

bool ColorTarget::PostBindWithDepth(DepthTarget* depthTarget)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr
           && loop->WriteCommand<RenderCallCommand<ColorTarget, DepthTarget*>>(this, BindWithDepthCall, depthTarget);
}

// Either target may be null. The command is built with its own references, so the caller need not
// keep the targets alive for it.
bool ColorTarget::PostBindPair(ColorTarget* first, ColorTarget* second)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && loop->WriteCommand<BindPairCommand>(first, second);
}

DepthTarget::~DepthTarget()
{
    ReleaseInto(depthView);
}

// A depth view needs a typed format, so the two typeless ones are mapped to their depth
// counterparts; any other format is passed through unchanged.
DXGI_FORMAT DepthTarget::ViewFormat(DXGI_FORMAT textureFormat)
{
    if (textureFormat == DXGI_FORMAT_R24G8_TYPELESS)
        return DXGI_FORMAT_D24_UNORM_S8_UINT;
    if (textureFormat == DXGI_FORMAT_R32_TYPELESS)
        return DXGI_FORMAT_D32_FLOAT;
    return textureFormat;
}

// Works like ColorTarget::Init, but the texture format is fixed by the class and the unnamed word
// has no effect.
void DepthTarget::Init(int32_t newWidth, int32_t newHeight, const String& targetName, uint32_t /*word*/,
                       uint32_t sampleCount)
{
    StoreSize(newWidth, newHeight);
    name = targetName;
    ID3D11Device* device = TextureDevice();
    if (device == nullptr)
        return;
    const bool multisampled = Multisampled(sampleCount);
    // Only a single-sampled depth texture can be read by shaders here; a multisampled one gets no
    // shader view, so view ends up null.
    const UINT bind = D3D11_BIND_DEPTH_STENCIL | (multisampled ? 0u : UINT(D3D11_BIND_SHADER_RESOURCE));
    D3D11_TEXTURE2D_DESC desc = {UINT(newWidth), UINT(newHeight), 1, 1, kTextureFormat, {sampleCount, 0},
                                 D3D11_USAGE_DEFAULT, bind, 0, 0};
    ID3D11Texture2D* created = nullptr;
    device->CreateTexture2D(&desc, nullptr, &created);
    ID3D11DepthStencilView* made = nullptr;
    ID3D11ShaderResourceView* shaderView = nullptr;
    if (created != nullptr) {
        D3D11_TEXTURE2D_DESC actual = {};
        // The view format is derived from what the texture reports, which keeps the two
        // compatible.
        created->GetDesc(&actual);
        D3D11_DEPTH_STENCIL_VIEW_DESC viewDesc = {};
        viewDesc.Format = ViewFormat(actual.Format);
        viewDesc.ViewDimension = multisampled ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D;
        if (FAILED(device->CreateDepthStencilView(created, &viewDesc, &made)))
            made = nullptr;
        if (!multisampled) {
            D3D11_SHADER_RESOURCE_VIEW_DESC shaderDesc = {};
            // A shader view cannot use a depth format, so it has one of its own over the same
            // texture.
            shaderDesc.Format = kShaderViewFormat;
            shaderDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
            shaderDesc.Texture2D = {0, 1};
            if (FAILED(device->CreateShaderResourceView(created, &shaderDesc, &shaderView)))
                shaderView = nullptr;
        }
    }
    ReleaseInto(view);
    view = shaderView;
    ReleaseInto(depthView);
    depthView = made;
    ReplaceTexture(created);
}

void DepthTarget::Clear(float depthValue, uint32_t stencil, bool clearDepth, bool clearStencil)
{
    ID3D11DeviceContext* context = TextureContext();
    if (context == nullptr || depthView == nullptr)
        return;
    // Either part can be cleared alone, leaving the other's contents. Only the low 8 bits of the
    // stencil value count: 0x1FF clears to 0xFF.
    const UINT flags = (clearDepth ? UINT(D3D11_CLEAR_DEPTH) : 0u) | (clearStencil ? UINT(D3D11_CLEAR_STENCIL) : 0u);
    context->ClearDepthStencilView(depthView, flags, depthValue, UINT8(stencil));
}

bool DepthTarget::PostClear(float depthValue, uint32_t stencil, bool clearDepth, bool clearStencil)
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr
           && loop->WriteCommand<RenderCallCommand<DepthTarget, float, uint32_t, uint8_t, uint8_t>>(
               this, ClearDepthCall, depthValue, stencil, uint8_t(clearDepth), uint8_t(clearStencil));
}

// No target is captured at posting, so the call can be queued before the window target exists; it
// does nothing if there is still none when it runs.
bool PostClearWindowTarget(const float colour[4])
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && PostCallCommand16(loop, BoundRecordCall{nullptr, ClearWindowTargetRecord}, colour);
}

bool PostBindWindowTarget()
{
    RenderLoop* loop = RenderLoop::Instance();
    return loop != nullptr && PostCallCommand(loop, BoundRenderCall{nullptr, BindWindowTargetCall});
}

bool PostSetViewport(const TargetViewport& viewport)
{
    RenderLoop* loop = RenderLoop::Instance();
    // Adds the full depth range, which the caller's type is not asked for. The command stores a
    // copy, so the caller's viewport need not outlive this call.
    const D3D11_VIEWPORT record = {viewport.x, viewport.y, viewport.width, viewport.height, 0.0f, 1.0f};
    return loop != nullptr && loop->WriteCommand<ViewportCommand>(record);
}
