#pragma once
// The engine's built-in screen programs and render states, with which it draws its own 2D work (text
// batches, the frame presenter's full-screen passes, movie frames) outside the console graphics
// emulation: 3 vertex and 10 pixel programs loaded from "shaders/<name>.vs|.ps", one input layout for
// the 20-byte batch vertex, and fixed tables of 10 samplers, 8 blend, 3 rasterizer and 25 depth-stencil
// states, all created once. A render command selects everything at once with a 64-bit key (Apply) and
// then binds its own constants (engine/render/ProgramConstantsCommands.h).
//
// Created on the main thread (the creation waits until the resource loop has loaded the 13 program
// files); Apply runs on the render thread only, after creation. The tables never change after creation.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/ResourceKinds.h"
#include "platform/d3d11/D3D11.h"

class GraphicsContext;

// The fields of a state key:
//   bit 1 input layout, bits 2-3 vertex program, 4-5 rasterizer state, 6-9 and 10-13 the samplers of pixel
//   sampler slots 0 and 1, 14-17 pixel program, 18-21 blend state, 22-26 depth-stencil state, 27-34 stencil
//   reference. Bit 0 and bits 35-63 are not read.
struct ScreenKeyFields {
    uint32_t layout;
    uint32_t vertexProgram;
    uint32_t rasterizer;
    uint32_t sampler0;
    uint32_t sampler1;
    uint32_t pixelProgram;
    uint32_t blend;
    uint32_t depthStencil;
    uint32_t stencilReference;
};

ScreenKeyFields DecodeScreenKey(uint64_t key);

// The shader-file resource of the path from the resource loop's shader cache (created, not loaded, when
// absent), with a reference; null when there is no resource loop or the cache holds a resource of
// another type under that path.
RefPtr<ShaderResource> GetShaderFile(const String& path);

class ScreenPrograms : public RefCounted {
public:
    static constexpr uint32_t kVertexProgramCount = 3;
    static constexpr uint32_t kPixelProgramCount = 10;
    static constexpr uint32_t kLayoutElementCount = 3;
    static constexpr uint32_t kLayoutProgram = 0;
    static constexpr uint32_t kSamplerCount = 10;
    static constexpr uint32_t kBlendCount = 8;
    static constexpr uint32_t kRasterizerCount = 3;
    static constexpr uint32_t kDepthStencilCount = 25;
    static constexpr uint32_t kVertexConstantBytes = 80;
    static constexpr uint32_t kPixelConstantBytes = 112;
    static constexpr uint32_t kBlurConstantBytes = 144;

    static const char* const kVertexProgramNames[kVertexProgramCount];
    static const char* const kPixelProgramNames[kPixelProgramCount];

    // Over the render device's Direct3D device and immediate context (engine/render/D3D11RenderDevice.h).
    explicit ScreenPrograms(GraphicsContext* owner);
    // Over the given device and context, for hosts without the render device.
    ScreenPrograms(GraphicsContext* owner, ID3D11Device* device, ID3D11DeviceContext* context);
    ~ScreenPrograms() override;

    // Sets on the immediate context the layout, vertex program (no geometry program), rasterizer state,
    // the samplers of pixel slots 0 and 1, pixel program, depth-stencil state with the key's reference,
    // and blend state with factor (1, 1, 1, 1) and every sample. An index past its table binds nothing
    // (null) in that place rather than reading past the table.
    virtual void Apply(uint64_t key);

    // Release each object of one table and create it again from its kept description.
    void RecreateSamplers();
    void RecreateBlendStates();
    void RecreateRasterizerStates();
    void RecreateDepthStencilStates();
    void RecreateInputLayout();
    // Takes each program's resource from the cache again and requests its load when it is not loaded.
    void ReloadPrograms();

    GraphicsContext* Owner() const { return owner.Get(); }
    const String& VertexProgramPath(uint32_t i) const { return vertexProgramNames[i]; }
    const String& PixelProgramPath(uint32_t i) const { return pixelProgramNames[i]; }
    ShaderResource* VertexProgram(uint32_t i) const { return vertexPrograms[i].Get(); }
    ShaderResource* PixelProgram(uint32_t i) const { return pixelPrograms[i].Get(); }
    const D3D11_INPUT_ELEMENT_DESC& LayoutElement(uint32_t i) const { return layoutElements[i]; }
    ID3D11InputLayout* InputLayout() const { return inputLayout; }
    const D3D11_SAMPLER_DESC& SamplerDesc(uint32_t i) const { return samplerDescs[i]; }
    const D3D11_BLEND_DESC& BlendDesc(uint32_t i) const { return blendDescs[i]; }
    const D3D11_RASTERIZER_DESC& RasterizerDesc(uint32_t i) const { return rasterizerDescs[i]; }
    const D3D11_DEPTH_STENCIL_DESC& DepthStencilDesc(uint32_t i) const { return depthStencilDescs[i]; }
    // The sampler of table index i, or null past the table.
    ID3D11SamplerState* Sampler(uint32_t i) const { return i < kSamplerCount ? samplers[i] : nullptr; }
    ID3D11BlendState* BlendState(uint32_t i) const { return blendStates[i]; }
    ID3D11RasterizerState* RasterizerState(uint32_t i) const { return rasterizerStates[i]; }
    ID3D11DepthStencilState* DepthStencilState(uint32_t i) const { return depthStencilStates[i]; }
    ID3D11DeviceContext* Context() const { return context; }

private:
    void FillTables();
    void CreateDeviceObjects();
    // Takes every program's resource from the cache and requests the loads that are needed.
    void RequestPrograms();

    RefPtr<GraphicsContext> owner;
    ID3D11Device* device = nullptr;         // counted
    ID3D11DeviceContext* context = nullptr; // counted
    String vertexProgramNames[kVertexProgramCount];
    RefPtr<ShaderResource> vertexPrograms[kVertexProgramCount];
    String pixelProgramNames[kPixelProgramCount];
    RefPtr<ShaderResource> pixelPrograms[kPixelProgramCount];
    uint32_t layoutProgram = kLayoutProgram;
    uint32_t layoutElementCount = kLayoutElementCount;
    D3D11_INPUT_ELEMENT_DESC layoutElements[kLayoutElementCount] = {};
    ID3D11InputLayout* inputLayout = nullptr;
    D3D11_SAMPLER_DESC samplerDescs[kSamplerCount] = {};
    ID3D11SamplerState* samplers[kSamplerCount] = {};
    D3D11_BLEND_DESC blendDescs[kBlendCount] = {};
    ID3D11BlendState* blendStates[kBlendCount] = {};
    D3D11_RASTERIZER_DESC rasterizerDescs[kRasterizerCount] = {};
    ID3D11RasterizerState* rasterizerStates[kRasterizerCount] = {};
    D3D11_DEPTH_STENCIL_DESC depthStencilDescs[kDepthStencilCount] = {};
    ID3D11DepthStencilState* depthStencilStates[kDepthStencilCount] = {};
};
