/*
 * Translates packed console state words into Direct3D 11 state objects and carries them to the
 * render thread. GxPostRenderState reserves a command in the render loop's open block, and
 * GxContext::BuildRenderState fills it on the main thread: it compares the current values with
 * their last-posted copies, finds or creates a state object for a changed word, and updates the
 * copy. Execute later binds what the command marks as changed, so a kind left null or unflagged
 * keeps its earlier binding.
 */
#include "console/gx/GxRenderState.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstring>
#include <new>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "engine/app/RenderLoop.h"

namespace {

// The emulation draws with a reversed depth range, so every ordered comparison is mirrored.
constexpr D3D11_COMPARISON_FUNC kDepthCompare[8] = {
    D3D11_COMPARISON_NEVER,         D3D11_COMPARISON_GREATER,   D3D11_COMPARISON_EQUAL,
    D3D11_COMPARISON_GREATER_EQUAL, D3D11_COMPARISON_LESS,      D3D11_COMPARISON_NOT_EQUAL,
    D3D11_COMPARISON_LESS_EQUAL,    D3D11_COMPARISON_ALWAYS,
};

// {lowest, count} of the range that covers every set bit of a non-zero mask.
struct SlotRange {
    uint32_t first;
    uint32_t count;
};

// The range runs from the lowest to the highest set bit, gaps included: mask 0x2C (slots 2, 3 and
// 5) gives first 2, last 5 and count 4, so slot 4 is bound again too. A zero mask would wrap the
// subtraction; callers test for it first.
SlotRange RangeOf(uint8_t mask)
{
    const uint32_t first = static_cast<uint32_t>(std::countr_zero(mask));
    const uint32_t last = 7u - static_cast<uint32_t>(std::countl_zero(mask));
    return {first, last - first + 1};
}

// Colour and alpha source and destination factors of blend type 1; zero (left unset) where the console
// factor has no counterpart. f: alpha writes on with a constant destination alpha, where the alpha that
// blends comes from the shader's second output.
void BlendFactors(uint32_t word, D3D11_RENDER_TARGET_BLEND_DESC& rt)
{
    // Word 0x6161 (type 1, source 4, destination 5, both writes) leaves f false and gives ordinary
    // source-alpha blending. Adding 0x8000 makes f true: colour then blends by the second output's
    // alpha, while the alpha factors become ONE and ZERO, so the first output's alpha is stored
    // unblended.
    const bool f = (word & 0xC000u) == 0xC000u;
    const bool colorWrites = (word & 0x2000u) != 0;
    switch ((word >> 3) & 7) {
    case 0:
        rt.SrcBlend = D3D11_BLEND_ZERO;
        rt.SrcBlendAlpha = f ? D3D11_BLEND_ONE : D3D11_BLEND_ZERO;
        break;
    case 1:
        rt.SrcBlend = D3D11_BLEND_ONE;
        rt.SrcBlendAlpha = f ? D3D11_BLEND_ZERO : D3D11_BLEND_ONE;
        break;
    case 4:
        rt.SrcBlend = f ? D3D11_BLEND_SRC1_ALPHA : D3D11_BLEND_SRC_ALPHA;
        rt.SrcBlendAlpha = f ? D3D11_BLEND_ONE : D3D11_BLEND_SRC_ALPHA;
        break;
    case 5:
        rt.SrcBlend = f ? D3D11_BLEND_INV_SRC1_ALPHA : D3D11_BLEND_INV_SRC_ALPHA;
        rt.SrcBlendAlpha = f ? D3D11_BLEND_ZERO : D3D11_BLEND_INV_SRC_ALPHA;
        break;
    case 6:
        rt.SrcBlend = D3D11_BLEND_DEST_ALPHA;
        rt.SrcBlendAlpha = f ? D3D11_BLEND_ONE : D3D11_BLEND_DEST_ALPHA;
        break;
    case 7:
        rt.SrcBlend = D3D11_BLEND_INV_DEST_ALPHA;
        rt.SrcBlendAlpha = f ? D3D11_BLEND_ONE : D3D11_BLEND_INV_DEST_ALPHA;
        break;
    default:
        break;
    }
    switch ((word >> 6) & 7) {
    case 0:
        rt.DestBlend = D3D11_BLEND_ZERO;
        rt.DestBlendAlpha = D3D11_BLEND_ZERO;
        break;
    case 1:
        rt.DestBlend = D3D11_BLEND_ONE;
        rt.DestBlendAlpha = f ? D3D11_BLEND_ZERO : D3D11_BLEND_ONE;
        break;
    case 2:
        rt.DestBlend = D3D11_BLEND_SRC_COLOR;
        // Direct3D 11 rejects colour factors in the alpha slots, so the source-colour cases use
        // the matching alpha factor here.
        rt.DestBlendAlpha = f ? D3D11_BLEND_ZERO : D3D11_BLEND_SRC_ALPHA;
        break;
    case 3:
        rt.DestBlend = colorWrites ? D3D11_BLEND_INV_SRC1_COLOR : D3D11_BLEND_INV_SRC_COLOR;
        rt.DestBlendAlpha = f ? D3D11_BLEND_INV_SRC1_ALPHA : D3D11_BLEND_INV_SRC_ALPHA;
        break;
    case 5:
        rt.DestBlend = f ? D3D11_BLEND_INV_SRC1_ALPHA : D3D11_BLEND_INV_SRC_ALPHA;
        rt.DestBlendAlpha = f ? D3D11_BLEND_ZERO : D3D11_BLEND_INV_SRC_ALPHA;
        break;
    case 6:
        rt.DestBlend = D3D11_BLEND_DEST_ALPHA;
        rt.DestBlendAlpha = f ? D3D11_BLEND_ZERO : D3D11_BLEND_DEST_ALPHA;
        break;
    case 7:
        rt.DestBlend = D3D11_BLEND_INV_DEST_ALPHA;
        rt.DestBlendAlpha = f ? D3D11_BLEND_ZERO : D3D11_BLEND_INV_DEST_ALPHA;
        break;
    default:
        break;
    }
}

D3D11_TEXTURE_ADDRESS_MODE AddressMode(uint32_t bits)
{
    switch (bits) {
    case 1:
        return D3D11_TEXTURE_ADDRESS_WRAP;
    case 2:
        return D3D11_TEXTURE_ADDRESS_MIRROR;
    default:
        return D3D11_TEXTURE_ADDRESS_CLAMP;
    }
}

} // namespace

D3D11_BLEND_DESC GxContext::BlendDesc(uint32_t word)
{
    D3D11_BLEND_DESC desc{};
    D3D11_RENDER_TARGET_BLEND_DESC rt{};
    // Bit 13 enables the three colour channels (1 + 2 + 4) and bit 14 alpha (8): 0x6000 gives 15,
    // and a word with neither bit leaves the target unwritten.
    rt.RenderTargetWriteMask = static_cast<UINT8>(((word & 0x2000u) ? 7 : 0) | ((word & 0x4000u) ? 8 : 0));
    switch (word & 7) {
    case 0:
        rt.BlendEnable = FALSE;
        rt.SrcBlend = rt.SrcBlendAlpha = D3D11_BLEND_ONE;
        rt.DestBlend = rt.DestBlendAlpha = D3D11_BLEND_ZERO;
        rt.BlendOp = rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
        break;
    case 1:
        rt.BlendEnable = TRUE;
        rt.BlendOp = rt.BlendOpAlpha = D3D11_BLEND_OP_ADD;
        BlendFactors(word, rt);
        break;
    case 3:
        rt.BlendEnable = TRUE;
        rt.SrcBlend = rt.SrcBlendAlpha = D3D11_BLEND_ONE;
        rt.DestBlend = rt.DestBlendAlpha = D3D11_BLEND_ONE;
        // Reverse subtraction yields destination minus source, for alpha as well as colour; the
        // word's factor fields are not read for this type.
        rt.BlendOp = rt.BlendOpAlpha = D3D11_BLEND_OP_REV_SUBTRACT;
        break;
    default:
        // Logic operations and the unused types are drawn without blending.
        rt.BlendEnable = FALSE;
        break;
    }
    for (D3D11_RENDER_TARGET_BLEND_DESC& target : desc.RenderTarget)
        target = rt;
    return desc;
}

// Bit 0 is the test, bits 1 to 3 the comparison, bit 4 the write. For z = 0x17 test and write are
// on, and comparison 3, less-or-equal on the console, becomes GREATER_EQUAL. Nothing above bit 4
// is read, which is why BuildRenderState can index its table with the low five bits alone.
D3D11_DEPTH_STENCIL_DESC GxContext::DepthStencilDesc(uint32_t z)
{
    D3D11_DEPTH_STENCIL_DESC desc{};
    // A disabled test is stored as "always", so writes without a test still need the test enabled.
    desc.DepthEnable = (z & 0x11u) != 0;
    desc.DepthWriteMask = (z & 0x10u) ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO;
    desc.DepthFunc = kDepthCompare[(z >> 1) & 7];
    desc.StencilEnable = FALSE;
    desc.StencilReadMask = 0xFF;
    desc.StencilWriteMask = 0xFF;
    const D3D11_DEPTH_STENCILOP_DESC keep = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                             D3D11_COMPARISON_ALWAYS};
    desc.FrontFace = keep;
    desc.BackFace = keep;
    return desc;
}

D3D11_RASTERIZER_DESC GxContext::RasterizerDesc(int32_t bias, uint32_t flags)
{
    D3D11_RASTERIZER_DESC desc{};
    desc.FillMode = D3D11_FILL_SOLID;
    switch (flags & 0xEu) {
    case 2:
        desc.CullMode = D3D11_CULL_FRONT;
        break;
    case 4:
    case 6: // the console's cull-all mode is drawn as back-face culling
        desc.CullMode = D3D11_CULL_BACK;
        break;
    default:
        desc.CullMode = D3D11_CULL_NONE;
        break;
    }
    desc.FrontCounterClockwise = FALSE;
    desc.DepthBias = bias;
    desc.DepthBiasClamp = 0;
    desc.SlopeScaledDepthBias = 0;
    desc.DepthClipEnable = (flags & 1u) == 0;
    // Drawing is clipped to whatever rectangle the context last received, so a scissor change
    // needs no new rasterizer state.
    desc.ScissorEnable = TRUE;
    desc.MultisampleEnable = TRUE;
    desc.AntialiasedLineEnable = FALSE;
    return desc;
}

D3D11_SAMPLER_DESC GxContext::SamplerDesc(uint32_t w)
{
    D3D11_SAMPLER_DESC desc{};
    const uint32_t anisotropy = (w >> 4) & 3;
    if (anisotropy != 0) {
        desc.Filter = D3D11_FILTER_ANISOTROPIC;
    } else {
        const uint32_t minFilter = (w >> 9) & 7;
        const uint32_t magFilter = (w >> 6) & 7;
        // The filter is built bit by bit: 0x10 is linear minification, 0x4 linear magnification,
        // 0x1 linear between mip levels. Minification 5 with magnification 1 gives 0x15,
        // MIN_MAG_MIP_LINEAR; 3 keeps point mip selection, and 4 pairs point minification with
        // linear mips.
        uint32_t filter = 0;
        if (minFilter == 1 || minFilter == 3 || minFilter == 5)
            filter |= 0x10;
        if (magFilter == 1)
            filter |= 0x4;
        if (minFilter == 4 || minFilter == 5)
            filter |= 0x1;
        desc.Filter = static_cast<D3D11_FILTER>(filter);
    }
    desc.AddressU = AddressMode(w & 3);
    desc.AddressV = AddressMode((w >> 2) & 3);
    desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.MipLODBias = 0;
    // Anisotropy 1, 2 and 3 give 8, 16 and 16 (32 capped at Direct3D's limit). For 0 this gives 4,
    // which a non-anisotropic filter ignores.
    desc.MaxAnisotropy = std::min(4u << anisotropy, 16u);
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    for (float& c : desc.BorderColor)
        c = 1.0f;
    desc.MinLOD = -FLT_MAX;
    desc.MaxLOD = FLT_MAX;
    return desc;
}

// The place must be raw storage for a GxRenderStateCommand, which is constructed here. The posted
// copies change along with the command, so a built command has to reach the render thread;
// otherwise later comparisons would take its changes as already bound.
void GxContext::BuildRenderState(void* place)
{
    auto* command = new (place) GxRenderStateCommand();
    command->context = immediateContext;

    for (uint32_t slot = 0; slot < kGxTextureSlots; ++slot) {
        if (textureIds[slot] == textureIdsPosted[slot])
            continue;
        textureIdsPosted[slot] = textureIds[slot];
        // The new view gains its reference before the old one loses its own: both may be the same
        // object under two ids, and releasing first could destroy it.
        if (textureViews[slot] != nullptr)
            textureViews[slot]->AddRef();
        if (textureViewsPosted[slot] != nullptr)
            textureViewsPosted[slot]->Release();
        textureViewsPosted[slot] = textureViews[slot];
        command->textureMask |= static_cast<uint8_t>(1u << slot);
    }

    for (uint32_t slot = 0; slot < kGxTextureSlots; ++slot) {
        const uint32_t word = samplerWords[slot];
        if (word == samplerWordsPosted[slot])
            continue;
        const GxSamplerCache::Entry* entry = samplerCache.Find(word);
        if (entry == nullptr) {
            const D3D11_SAMPLER_DESC desc = SamplerDesc(word);
            ID3D11SamplerState* state = nullptr;
            device->CreateSamplerState(&desc, &state);
            entry = samplerCache.Insert(word, state);
        }
        samplerStates[slot] = entry->state;
        samplerWordsPosted[slot] = word;
        command->samplerMask |= static_cast<uint8_t>(1u << slot);
    }

    if (std::memcmp(windowScissor, windowScissorPosted, sizeof(windowScissor)) != 0) {
        std::memcpy(windowScissorPosted, windowScissor, sizeof(windowScissor));
        command->scissorChanged = 1;
    }
    // One differing component copies all six. The negated equality also counts a NaN as a change.
    for (uint32_t i = 0; i < 6; ++i) {
        if (!(windowViewport[i] == windowViewportPosted[i])) {
            std::memcpy(windowViewportPosted, windowViewport, sizeof(windowViewport));
            command->viewportChanged = 1;
            break;
        }
    }

    if (depthBias != depthBiasPosted || rasterFlags != rasterFlagsPosted) {
        // Bias and flags form one key, since both go into a single rasterizer object.
        const GxRasterizerCache::Entry* entry = rasterizerCache.Find(depthBias, rasterFlags);
        if (entry == nullptr) {
            const D3D11_RASTERIZER_DESC desc = RasterizerDesc(depthBias, rasterFlags);
            ID3D11RasterizerState* state = nullptr;
            device->CreateRasterizerState(&desc, &state);
            entry = rasterizerCache.Insert(depthBias, rasterFlags, state);
        }
        command->rasterizerState = entry->state;
        depthBiasPosted = depthBias;
        rasterFlagsPosted = rasterFlags;
    }

    if (zMode != zModePosted) {
        zModePosted = zMode;
        const uint32_t index = zMode & 31;
        ID3D11DepthStencilState*& slot = depthStates[index];
        // The shift binds before the and, so this tests the bit for index. The bit is set before
        // creation is tried: a failure is remembered as null and not tried again.
        if ((depthStatesMade & 1u << index) == 0) {
            depthStatesMade |= 1u << index;
            const D3D11_DEPTH_STENCIL_DESC desc = DepthStencilDesc(zMode);
            if (FAILED(device->CreateDepthStencilState(&desc, &slot)))
                slot = nullptr;
        }
        command->depthStencilState = slot;
    }

    if (blendWord != blendWordPosted) {
        const GxBlendCache::Entry* entry = blendCache.Find(blendWord);
        if (entry == nullptr) {
            const D3D11_BLEND_DESC desc = BlendDesc(blendWord);
            ID3D11BlendState* state = nullptr;
            device->CreateBlendState(&desc, &state);
            entry = blendCache.Insert(blendWord, state);
        }
        command->blendState = entry->state;
        blendWordPosted = blendWord;
    }

    // All eight samplers are copied, since Execute binds the whole range around the changed slots
    // and the unchanged ones in its gaps need their current state.
    std::memcpy(command->samplers, samplerStates, sizeof(samplerStates));
    if (command->textureMask != 0) {
        // Gaps in the range need their views too, or binding would clear them: changes in slots 0
        // and 2 also carry slot 1. The command takes its own references because the posted copies
        // may be replaced before the render thread executes it.
        const SlotRange range = RangeOf(command->textureMask);
        for (uint32_t slot = range.first; slot < range.first + range.count; ++slot) {
            command->views[slot] = textureViewsPosted[slot];
            if (command->views[slot] != nullptr)
                command->views[slot]->AddRef();
        }
    }
    std::memcpy(command->viewport, windowViewportPosted, sizeof(command->viewport));
    std::memcpy(command->scissor, windowScissorPosted, sizeof(command->scissor));
}

// Covers a command destroyed without having run. After Execute the views in the range are already
// null, so nothing is released twice.
GxRenderStateCommand::~GxRenderStateCommand()
{
    for (ID3D11ShaderResourceView*& view : views) {
        if (view != nullptr)
            view->Release();
        view = nullptr;
    }
}

uint32_t GxRenderStateCommand::Execute()
{
    if (blendState != nullptr) {
        // No blend description built here reads the constant blend factor, so its value has no
        // effect; the mask keeps all samples enabled.
        const FLOAT factor[4] = {1, 1, 1, 1};
        context->OMSetBlendState(blendState, factor, 0xFFFFFFFFu);
    }
    if (depthStencilState != nullptr)
        context->OMSetDepthStencilState(depthStencilState, 0);
    if (rasterizerState != nullptr)
        context->RSSetState(rasterizerState);
    if (samplerMask != 0) {
        const SlotRange range = RangeOf(samplerMask);
        context->PSSetSamplers(range.first, range.count, &samplers[range.first]);
    }
    if (textureMask != 0) {
        const SlotRange range = RangeOf(textureMask);
        context->PSSetShaderResources(range.first, range.count, &views[range.first]);
        // The device context holds its own references to bound views, so the command can drop its
        // references at once.
        for (uint32_t slot = range.first; slot < range.first + range.count; ++slot) {
            if (views[slot] != nullptr)
                views[slot]->Release();
            views[slot] = nullptr;
        }
    }
    if (viewportChanged != 0) {
        const D3D11_VIEWPORT vp = {viewport[0], viewport[1], viewport[2], viewport[3], viewport[4], viewport[5]};
        context->RSSetViewports(1, &vp);
    }
    if (scissorChanged != 0) {
        const D3D11_RECT rect = {static_cast<LONG>(scissor[0]), static_cast<LONG>(scissor[1]),
                                 static_cast<LONG>(scissor[2]), static_cast<LONG>(scissor[3])};
        context->RSSetScissorRects(1, &rect);
    }
    return sizeof(*this);
}

bool GxRenderStateChanged()
{
    return GxCtx().RenderStateChanged();
}

void GxPostRenderState()
{
    RenderLoop* loop = RenderLoop::Instance();
    if (loop == nullptr)
        return;
    void* payload = loop->BeginBatchCommand(kRenderCommandObject, sizeof(GxRenderStateCommand));
    // Leaving before BuildRenderState keeps the last-posted copies as they were, so the pending
    // changes still count as changes at the next call.
    if (payload == nullptr)
        return;
    GxCtx().BuildRenderState(payload);
}

void GxResetFrameState()
{
    GxCtx().ResetFrameState();
    GxMarkAllDirty();
}
