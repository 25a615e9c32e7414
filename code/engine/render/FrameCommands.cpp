/*
 * Carries out queued state changes on the immediate context: binding and clearing the frame
 * targets, resolving multisampled textures, setting a target with its viewport, and passing blits
 * to a Blitter. Each Execute returns the size of its own object, early exits included, because the
 * queue is walked by those sizes. References taken in a constructor are dropped by Execute or by
 * the destructor, so a command destroyed without running still gives them up. The frame targets,
 * program set and blitter are held by plain pointer and must outlive the command.
 */
#include "engine/render/FrameCommands.h"

#include <cstring>

#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/ScreenPrograms.h"
#include "engine/render/WindowTarget.h"

namespace {

// This is the format 87 of the header; ResolveSubresource needs both resources to be compatible
// with it.
constexpr DXGI_FORMAT kResolveFormat = DXGI_FORMAT_B8G8R8A8_UNORM;

// Nulling the pointer makes a second call do nothing, so Execute and then the destructor can both
// call it on one reference.
template <typename T>
void ReleaseAndClear(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

// Gives null when the pair or its colour target is absent, which callers use to skip the clear.
ID3D11RenderTargetView* ColorViewOf(const FrameTargets* targets)
{
    return targets != nullptr && targets->color ? targets->color->ColorView() : nullptr;
}

ID3D11DepthStencilView* DepthViewOf(const FrameTargets* targets)
{
    return targets != nullptr && targets->depth ? targets->depth->DepthView() : nullptr;
}

} // namespace

uint32_t ClearFrameTargetsCommand::Execute()
{
    ID3D11DeviceContext* context = TextureContext();
    if (context == nullptr)
        return sizeof(*this);
    ID3D11RenderTargetView* color = ColorViewOf(targets);
    ID3D11DepthStencilView* depth = DepthViewOf(targets);
    // Runs even with null views, so an absent target leaves its slot empty instead of keeping the
    // previous binding.
    context->OMSetRenderTargets(1, &color, depth);
    static const FLOAT kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (color != nullptr)
        context->ClearRenderTargetView(color, kBlack);
    // The value 0.0 matches what the other clear command writes for a z of 1. Without the stencil
    // flag, stencil contents stay as they were.
    if (depth != nullptr)
        context->ClearDepthStencilView(depth, D3D11_CLEAR_DEPTH, 0.0f, 0);
    return sizeof(*this);
}

ClearFrameTargetsToCommand::ClearFrameTargetsToCommand(FrameTargets* targets, const float colour[4], float z)
    : targets(targets), z(z)
{
    // The parameter is really a pointer, so the size must come from the member: 16 bytes for four
    // floats.
    memcpy(this->colour, colour, sizeof(this->colour));
}

// Clears without binding, so the targets bound before stay bound.
uint32_t ClearFrameTargetsToCommand::Execute()
{
    ID3D11DeviceContext* context = TextureContext();
    if (context == nullptr)
        return sizeof(*this);
    if (ID3D11RenderTargetView* color = ColorViewOf(targets))
        context->ClearRenderTargetView(color, colour);
    // Depth is stored reversed from z: a z of 0.25 clears to 0.75.
    if (ID3D11DepthStencilView* depth = DepthViewOf(targets))
        context->ClearDepthStencilView(depth, D3D11_CLEAR_DEPTH, 1.0f - z, 0);
    return sizeof(*this);
}

ResolveToWindowCommand::ResolveToWindowCommand(ID3D11Resource* source, ID3D11Resource* destination, bool toTexture)
    : source(source), destination(destination), toTexture(toTexture ? 1 : 0)
{
    // Keeps source alive between posting and running, even if the poster releases its own
    // reference meanwhile.
    if (source != nullptr)
        source->AddRef();
}

ResolveToWindowCommand::~ResolveToWindowCommand()
{
    ReleaseAndClear(source);
}

uint32_t ResolveToWindowCommand::Execute()
{
    ID3D11Resource* into = destination;
    if (toTexture == 0) {
        // The window target is looked up now: the one current when the command runs, not when it was posted.
        D3D11RenderDevice* device = D3D11RenderDevice::Instance();
        WindowTarget* target = device != nullptr ? device->CurrentTarget() : nullptr;
        into = target != nullptr ? target->GetTexture() : nullptr;
    }
    ID3D11DeviceContext* context = TextureContext();
    if (context != nullptr && source != nullptr && into != nullptr)
        context->ResolveSubresource(into, 0, source, 0, kResolveFormat);
    // Reached even when the resolve was skipped, so the texture is not held until the command is
    // destroyed.
    ReleaseAndClear(source);
    return sizeof(*this);
}

ResolveTexturesCommand::ResolveTexturesCommand(ID3D11Resource* source, ID3D11Resource* destination)
    : source(source), destination(destination)
{
    if (source != nullptr)
        source->AddRef();
    if (destination != nullptr)
        destination->AddRef();
}

ResolveTexturesCommand::~ResolveTexturesCommand()
{
    ReleaseAndClear(source);
    ReleaseAndClear(destination);
}

uint32_t ResolveTexturesCommand::Execute()
{
    ID3D11DeviceContext* context = TextureContext();
    if (context != nullptr && source != nullptr && destination != nullptr)
        context->ResolveSubresource(destination, 0, source, 0, kResolveFormat);
    // Both pointers are null from here on, so the destructor has nothing left to release.
    ReleaseAndClear(source);
    ReleaseAndClear(destination);
    return sizeof(*this);
}

SetTargetRectCommand::SetTargetRectCommand(const TargetRect& rect, ID3D11RenderTargetView* view)
    : rect(rect), view(view)
{
    if (view != nullptr)
        view->AddRef();
}

SetTargetRectCommand::~SetTargetRectCommand()
{
    ReleaseAndClear(view);
}

uint32_t SetTargetRectCommand::Execute()
{
    if (ID3D11DeviceContext* context = TextureContext()) {
        context->OMSetRenderTargets(1, &view, nullptr);
        // Right and bottom are exclusive edges: {10, 20, 110, 70} gives a 100 by 50 viewport at
        // (10, 20).
        const D3D11_VIEWPORT viewport = {float(rect.left), float(rect.top), float(rect.right - rect.left),
                                         float(rect.bottom - rect.top), 0.0f, 1.0f};
        context->RSSetViewports(1, &viewport);
    }
    return sizeof(*this);
}

uint32_t SetSamplerCommand::Execute()
{
    ID3D11DeviceContext* context = TextureContext();
    // A slot past the stage's limit is ignored instead of being passed to the context.
    if (context != nullptr && programs != nullptr && slot < D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT) {
        ID3D11SamplerState* sampler = programs->Sampler(index);
        context->PSSetSamplers(slot, 1, &sampler);
    }
    return sizeof(*this);
}

uint32_t UnbindTextureCommand::Execute()
{
    if (ID3D11DeviceContext* context = TextureContext(); context != nullptr && slot < D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT) {
        // The call takes an array of views, so the null goes in through a local's address. A
        // texture cannot be read through a slot while it is also a render target.
        ID3D11ShaderResourceView* none = nullptr;
        context->PSSetShaderResources(slot, 1, &none);
    }
    return sizeof(*this);
}

uint32_t BlitRectCommand::Execute()
{
    if (blitter != nullptr)
        blitter->Blit(source, destination, depth);
    return sizeof(*this);
}
