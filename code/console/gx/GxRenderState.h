#pragma once
// Render-state translation: the context's blend, depth and raster words, sampler words, texture slots,
// viewport and scissor become Direct3D 11 state on the render thread through one command per change.
#include <cstdint>

#include "engine/render/RenderCommand.h"
#include "platform/d3d11/D3D11.h"

// Carries the changed state objects (null for an unchanged kind) and bindings. The eight sampler states are
// not referenced (their cache keeps them alive); the views of the texture range each hold a reference that
// execution or destruction releases.
struct GxRenderStateCommand final : RenderCommand {
    GxRenderStateCommand() = default;
    GxRenderStateCommand(const GxRenderStateCommand&) = delete;
    GxRenderStateCommand& operator=(const GxRenderStateCommand&) = delete;
    ~GxRenderStateCommand() override;
    uint32_t Execute() override;

    ID3D11DeviceContext* context = nullptr;
    ID3D11BlendState* blendState = nullptr;
    ID3D11DepthStencilState* depthStencilState = nullptr;
    ID3D11RasterizerState* rasterizerState = nullptr;
    uint8_t samplerMask = 0;
    uint8_t textureMask = 0;
    ID3D11SamplerState* samplers[8] = {};
    ID3D11ShaderResourceView* views[8] = {};
    uint8_t viewportChanged = 0;
    uint8_t scissorChanged = 0;
    float viewport[6] = {};
    uint32_t scissor[4] = {};
};

// Main thread, before a primitive or display list: true when the render state differs from what was last
// posted.
bool GxRenderStateChanged();
// Main thread: posts one command with every change into the render loop's open block (the next batch
// flush submits it) and updates the last-posted copies. Nothing is posted when no block is open.
void GxPostRenderState();
// Invalidates every last-posted copy so the next post carries the whole render state, and makes the next
// primitive bind its pipeline's programs and constants again even when its key is unchanged; the frame
// presenter calls it whenever it has bound other state or programs behind the emulation's back.
void GxResetFrameState();
