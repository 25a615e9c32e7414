#pragma once
// The emulation's context: what becomes fixed-function Direct3D 11 state or belongs to batching. The main
// thread writes it through the graphics entry points; the render thread reads only what render commands
// carry, the vertex ring and the objects made at start-up. Every "last posted" field is the copy last sent
// to the render thread; -1 in a word, or 0 in the viewport and scissor, stands for a state the render
// thread may not have, so the next comparison finds a change.
#include <cstdint>
#include <memory>

#include "console/gx/GxStateCaches.h"
#include "platform/d3d11/D3D11.h"

struct GxRenderStateCommand;

constexpr uint32_t kGxTextureSlots = 8;
constexpr uint32_t kGxVertexRingBytes = 0x4000000;
constexpr uint32_t kGxScratchBytes = 0x800000;
constexpr uint32_t kGxNotPosted = 0xFFFFFFFFu;
// Clamp in s and t, anisotropy field 2, linear magnification and minification.
constexpr uint32_t kGxDefaultSamplerWord = 0x260;

// Owns memory from calloc: the vertex ring and the scratch are large and start zeroed, and fresh zeroed
// pages from the system cost nothing until written, where a zeroing new touches every page at start-up.
struct GxFreeDeleter {
    void operator()(uint8_t* bytes) const;
};
using GxZeroedBytes = std::unique_ptr<uint8_t[], GxFreeDeleter>;

class GxContext {
public:
    // Also registers the vertex converters, which must exist before the first layout is compiled.
    GxContext();
    GxContext(const GxContext&) = delete;
    GxContext& operator=(const GxContext&) = delete;
    ~GxContext();

    // Takes the device and immediate context (not owned), sizes the vertex ring and the conversion scratch
    // (clearing an existing buffer of the right size instead of reallocating) and sets the defaults.
    void Init(ID3D11Device* device, ID3D11DeviceContext* context);
    void SetDefaults();
    // Invalidates every last-posted copy; current values and caches stay.
    void ResetFrameState();
    // True when any render state differs from its last-posted copy (a NaN in the viewport counts).
    bool RenderStateChanged() const;
    // Fills a command placed at `command` with every change since the last post, creating the state
    // objects that are new, and updates the last-posted copies.
    void BuildRenderState(void* command);

    // Reserves size bytes of the vertex ring at the write offset rounded up to alignment (a power of two),
    // restarting at offset 0 when the block would end past the ring. Reuse relies on at most one frame
    // being in flight.
    uint8_t* ReserveRing(uint32_t size, uint32_t alignment);

    // Binds a texture to a slot: its identity word and its view, on which the slot takes a reference.
    void SetTexture(uint32_t slot, uint32_t identity, ID3D11ShaderResourceView* view);
    void SetSamplerWord(uint32_t slot, uint32_t word) { samplerWords[slot % kGxTextureSlots] = word; }

    // Descriptions of the Direct3D 11 states that the words stand for.
    static D3D11_BLEND_DESC BlendDesc(uint32_t blendWord);
    static D3D11_DEPTH_STENCIL_DESC DepthStencilDesc(uint32_t zMode);
    static D3D11_RASTERIZER_DESC RasterizerDesc(int32_t depthBias, uint32_t rasterFlags);
    static D3D11_SAMPLER_DESC SamplerDesc(uint32_t samplerWord);

    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* immediateContext = nullptr;
    GxZeroedBytes vertexRing;
    uint32_t vertexRingSize = 0;
    uint32_t vertexRingWrite = 0;
    GxZeroedBytes scratch;
    uint32_t scratchSize = 0;
    // Built by the batching start-up.
    ID3D11Buffer* quadIndexBuffer = nullptr;
    ID3D11Buffer* fanIndexBuffer = nullptr;

    GxBlendCache blendCache;
    // Bits 0-2 type, 3-5 source factor, 6-8 destination factor, 9-12 logic operation, 13 colour writes,
    // 14 alpha writes, 15 constant destination alpha.
    uint32_t blendWord = 0;
    uint32_t blendWordPosted = kGxNotPosted;
    // Indexed by z-mode word; bit n of depthStatesMade is set once word n's creation was tried, so a
    // failed creation stays a null state instead of being retried at every post.
    ID3D11DepthStencilState* depthStates[32] = {};
    uint32_t depthStatesMade = 0;
    // Bit 0 test enable, bits 1-3 compare function, bit 4 write enable.
    uint32_t zMode = 0;
    uint32_t zModePosted = kGxNotPosted;
    GxRasterizerCache rasterizerCache;
    int32_t depthBias = 0;
    // Bit 0 clipping off; bits 1-3 hold cull mode x 2.
    uint32_t rasterFlags = 0;
    int32_t depthBiasPosted = -1;
    uint32_t rasterFlagsPosted = kGxNotPosted;
    float windowViewport[6] = {};
    float windowViewportPosted[6] = {};
    float consoleViewport[6] = {};
    uint32_t windowScissor[4] = {};
    uint32_t windowScissorPosted[4] = {};
    uint32_t consoleScissor[4] = {};
    uint32_t displayCopyDest[2] = {};
    uint32_t textureCopySource[4] = {};
    uint32_t textureCopyDest[3] = {0, 0, 6};
    float copyClearColor[4] = {};
    float copyClearDepth = 1.0f;
    // The frame buffer's pixel format as the game last set it, which decides what a frame-buffer copy
    // reads: 1 colour, 3 depth. Colour until the game sets one, as its video set-up does.
    uint32_t pixelFormat = 1;
    uint32_t zFormat = 0;
    uint32_t samplerWords[kGxTextureSlots] = {};
    uint32_t samplerWordsPosted[kGxTextureSlots] = {};
    ID3D11SamplerState* samplerStates[kGxTextureSlots] = {};
    GxSamplerCache samplerCache;
    uint32_t textureIdsPosted[kGxTextureSlots] = {};
    ID3D11ShaderResourceView* textureViewsPosted[kGxTextureSlots] = {};
    uint32_t textureIds[kGxTextureSlots] = {};
    ID3D11ShaderResourceView* textureViews[kGxTextureSlots] = {};
};
