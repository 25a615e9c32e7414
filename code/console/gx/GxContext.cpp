/*
 * Keeps the current graphics state beside the copy last posted, and hands out vertex memory. Init
 * sizes the buffers and calls SetDefaults, which writes the current state and marks the posted
 * copies as unknown. RenderStateChanged compares the two sides, and ResetFrameState spoils only
 * the posted side, so that the whole state counts as changed again. ReserveRing advances one write
 * offset that wraps to 0.
 */
#include "console/gx/GxContext.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "console/gx/GxScreen.h"
#include "console/gx/GxVertexConverter.h"

namespace {

void SizeBuffer(GxZeroedBytes& buffer, uint32_t& size, uint32_t wanted)
{
    // The pointer is tested along with the size because a failed allocation leaves buffer null
    // while size keeps its old value.
    if (buffer && size == wanted) {
        std::memset(buffer.get(), 0, wanted);
        return;
    }
    buffer.reset();
    buffer.reset(static_cast<uint8_t*>(std::calloc(wanted, 1)));
    if (!buffer)
        throw std::bad_alloc();
    size = wanted;
}

} // namespace

void GxFreeDeleter::operator()(uint8_t* bytes) const
{
    std::free(bytes);
}

GxContext::GxContext()
{
    GXVertexConverter::InitConverter();
}

GxContext::~GxContext()
{
    for (ID3D11DepthStencilState* state : depthStates)
        if (state != nullptr)
            state->Release();
    // Current and posted views are released separately, so each array must hold its own reference
    // even when both name the same view.
    for (uint32_t slot = 0; slot < kGxTextureSlots; ++slot) {
        if (textureViews[slot] != nullptr)
            textureViews[slot]->Release();
        if (textureViewsPosted[slot] != nullptr)
            textureViewsPosted[slot]->Release();
    }
}

void GxContext::Init(ID3D11Device* newDevice, ID3D11DeviceContext* newContext)
{
    device = newDevice;
    immediateContext = newContext;
    SizeBuffer(vertexRing, vertexRingSize, kGxVertexRingBytes);
    vertexRingWrite = 0;
    SizeBuffer(scratch, scratchSize, kGxScratchBytes);
    SetDefaults();
}

void GxContext::SetDefaults()
{
    const GxScreenMetrics& screen = GxGetScreenMetrics();
    const float windowWidth = static_cast<float>(screen.windowWidth);
    const float windowHeight = static_cast<float>(screen.windowHeight);

    blendWord = 0;
    // 0x1D is binary 11101: depth test on, compare function 6 and depth writes on.
    zMode = 0x1D;
    rasterFlags = 0;
    depthBias = 0;
    const float console[6] = {0, 0, static_cast<float>(screen.virtualScreenWidth), 480, 0, 1};
    std::memcpy(consoleViewport, console, sizeof(console));
    const float window[6] = {0, 0, windowWidth, windowHeight, 0, 1};
    std::memcpy(windowViewport, window, sizeof(window));
    const uint32_t consoleRect[4] = {0, 0, screen.virtualScreenWidth, 480};
    std::memcpy(consoleScissor, consoleRect, sizeof(consoleRect));
    const uint32_t windowRect[4] = {0, 0, screen.windowWidth, screen.windowHeight};
    std::memcpy(windowScissor, windowRect, sizeof(windowRect));
    for (uint32_t slot = 0; slot < kGxTextureSlots; ++slot) {
        samplerWords[slot] = kGxDefaultSamplerWord;
        textureIds[slot] = 0;
        samplerStates[slot] = nullptr;
        samplerWordsPosted[slot] = kGxNotPosted;
        textureIdsPosted[slot] = kGxNotPosted;
    }
    blendWordPosted = kGxNotPosted;
    zModePosted = kGxNotPosted;
    depthBiasPosted = -1;
    rasterFlagsPosted = kGxNotPosted;
    std::memset(windowViewportPosted, 0, sizeof(windowViewportPosted));
    windowViewportPosted[0] = -1.0f;
    std::memset(windowScissorPosted, 0, sizeof(windowScissorPosted));
}

void GxContext::ResetFrameState()
{
    blendWordPosted = kGxNotPosted;
    zModePosted = kGxNotPosted;
    depthBiasPosted = -1;
    rasterFlagsPosted = kGxNotPosted;
    std::memset(windowViewportPosted, 0, sizeof(windowViewportPosted));
    std::memset(windowScissorPosted, 0, sizeof(windowScissorPosted));
    for (uint32_t slot = 0; slot < kGxTextureSlots; ++slot) {
        samplerWordsPosted[slot] = kGxNotPosted;
        textureIdsPosted[slot] = kGxNotPosted;
    }
}

bool GxContext::RenderStateChanged() const
{
    // Textures are compared by identity word, not by view, so a new view under an unchanged
    // identity does not count as a change.
    for (uint32_t slot = 0; slot < kGxTextureSlots; ++slot)
        if (textureIds[slot] != textureIdsPosted[slot] || samplerWords[slot] != samplerWordsPosted[slot])
            return true;
    if (blendWord != blendWordPosted || zMode != zModePosted || depthBias != depthBiasPosted
        || rasterFlags != rasterFlagsPosted)
        return true;
    for (uint32_t i = 0; i < 4; ++i)
        if (windowScissor[i] != windowScissorPosted[i])
            return true;
    for (uint32_t i = 0; i < 6; ++i)
        if (!(windowViewport[i] == windowViewportPosted[i]))
            return true;
    return false;
}

void GxContext::SetTexture(uint32_t slot, uint32_t identity, ID3D11ShaderResourceView* view)
{
    slot %= kGxTextureSlots;
    // The new view gains its reference before the old one loses its own; rebinding a view whose
    // last reference is this slot would otherwise destroy it.
    if (view != nullptr)
        view->AddRef();
    if (textureViews[slot] != nullptr)
        textureViews[slot]->Release();
    textureViews[slot] = view;
    textureIds[slot] = identity;
}

uint8_t* GxContext::ReserveRing(uint32_t size, uint32_t alignment)
{
    // Rounding up with a mask needs a power of two: write offset 100 with alignment 16 gives 112,
    // and a 50-byte block then moves the offset to 162.
    uint32_t offset = (vertexRingWrite + alignment - 1) & ~(alignment - 1);
    // The offset is checked first so that the subtraction cannot wrap, and comparing with the
    // remaining space avoids overflow in offset + size. A block ending exactly at the ring's end
    // still fits.
    if (offset > vertexRingSize || size > vertexRingSize - offset)
        offset = 0;
    vertexRingWrite = offset + size;
    return vertexRing.get() + offset;
}
