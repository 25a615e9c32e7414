#pragma once
// The immediate context over GL. Direct3D state that maps onto GL state one to one (blend, depth-stencil,
// rasterizer, viewports, scissors, constant buffers, vertex buffers, render targets) is set in GL when it
// is bound; what depends on the bound shaders (vertex attribute formats, texture units and samplers) is
// set before the next draw. The context keeps a reference to everything bound, as Direct3D does.
//
// Conventions that make GL behave as Direct3D: clip control upper-left with depth 0 to 1, so NDC +y is
// the first row in memory and textures are addressed from their first row; the first vertex provokes;
// seamless cube filtering; sRGB targets encode; strips restart at the all-ones index.
#include <cstdint>
#include <vector>

#include "platform/d3d11/ComRef.h"
#include "platform/d3d11/D3D11.h"
#include "platform/d3d11/GlApi.h"
#include "platform/d3d11/ShaderCode.h"

class GlDevice;
class GlShaderProgram;
class GlView;
class GlBuffer;
class GlTexture;

class GlDeviceContext final : public ID3D11DeviceContext1 {
public:
    explicit GlDeviceContext(GlDevice& device);
    GlDeviceContext(const GlDeviceContext&) = delete;
    GlDeviceContext& operator=(const GlDeviceContext&) = delete;
    ~GlDeviceContext();

    // Makes the context's own GL objects and sets the conventions and the default state; false when GL
    // refuses.
    bool Init();

    // The context shares the device's count.
    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    void GetDevice(ID3D11Device** device) override;

    void VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) override;
    void PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views) override;
    void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* classInstances,
        UINT numClassInstances) override;
    void PSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers) override;
    void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* classInstances,
        UINT numClassInstances) override;
    void DrawIndexed(UINT indexCount, UINT startIndexLocation, INT baseVertexLocation) override;
    void Draw(UINT vertexCount, UINT startVertexLocation) override;
    HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
        D3D11_MAPPED_SUBRESOURCE* mapped) override;
    void Unmap(ID3D11Resource* resource, UINT subresource) override;
    void PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) override;
    void IASetInputLayout(ID3D11InputLayout* layout) override;
    void IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers, const UINT* strides,
        const UINT* offsets) override;
    void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override;
    void GSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) override;
    void GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const* classInstances,
        UINT numClassInstances) override;
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override;
    void OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* renderTargetViews,
        ID3D11DepthStencilView* depthStencilView) override;
    void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) override;
    void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) override;
    void RSSetState(ID3D11RasterizerState* state) override;
    void RSSetViewports(UINT numViewports, const D3D11_VIEWPORT* viewports) override;
    void RSSetScissorRects(UINT numRects, const D3D11_RECT* rects) override;
    void CopyResource(ID3D11Resource* dstResource, ID3D11Resource* srcResource) override;
    void UpdateSubresource(ID3D11Resource* dstResource, UINT dstSubresource, const D3D11_BOX* dstBox,
        const void* srcData, UINT srcRowPitch, UINT srcDepthPitch) override;
    void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT colorRGBA[4]) override;
    void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT clearFlags, FLOAT depth, UINT8 stencil) override;
    void GenerateMips(ID3D11ShaderResourceView* view) override;
    void ResolveSubresource(ID3D11Resource* dstResource, UINT dstSubresource, ID3D11Resource* srcResource,
        UINT srcSubresource, DXGI_FORMAT format) override;
    void PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views) override;
    void PSGetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState** samplers) override;
    void GSGetShader(ID3D11GeometryShader** shader, ID3D11ClassInstance** classInstances,
        UINT* numClassInstances) override;
    void OMGetRenderTargets(UINT numViews, ID3D11RenderTargetView** renderTargetViews,
        ID3D11DepthStencilView** depthStencilView) override;
    void RSGetState(ID3D11RasterizerState** state) override;
    void ClearState() override;
    void Flush() override;

    void UpdateSubresource1(ID3D11Resource* dstResource, UINT dstSubresource, const D3D11_BOX* dstBox,
        const void* srcData, UINT srcRowPitch, UINT srcDepthPitch, UINT copyFlags) override;
    void VSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* firstConstant, const UINT* numConstants) override;
    void GSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* firstConstant, const UINT* numConstants) override;
    void PSSetConstantBuffers1(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* firstConstant, const UINT* numConstants) override;

    // Copies the first level of a 2D texture into framebuffer 0 of the current drawable, stretched to
    // width x height and turned upside down, so that the texture's first row is the window's top row.
    // The Direct3D state is left as it was.
    void PresentTexture(GlTexture& texture, int width, int height);
    // The texture's first level as RGBA bytes, rows from the top, for the present watcher.
    void ReadPresented(GlTexture& texture, std::vector<uint8_t>& rgba);

private:
    static constexpr UINT kStages = 3;
    static constexpr UINT kConstantSlots = D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT;
    static constexpr UINT kViewSlots = D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT;
    static constexpr UINT kSamplerSlots = D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT;
    static constexpr UINT kVertexSlots = D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT;
    static constexpr UINT kTargets = D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT;
    static constexpr UINT kViewports = D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE;

    struct ConstantBinding {
        ComRef<ID3D11Buffer> buffer;
        UINT firstConstant = 0;
        UINT numConstants = 0; // 0: the whole buffer
    };
    struct StageBindings {
        ConstantBinding constants[kConstantSlots];
        ComRef<ID3D11ShaderResourceView> views[kViewSlots];
        ComRef<ID3D11SamplerState> samplers[kSamplerSlots];
    };
    struct VertexBinding {
        ComRef<ID3D11Buffer> buffer;
        UINT stride = 0;
        UINT offset = 0;
    };

    // Drops every binding and reference; ClearState then sets GL to match.
    void ReleaseBindings();
    void SetConstantBuffers(ShaderCodeStage stage, UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
        const UINT* firstConstant, const UINT* numConstants);
    void BindConstantBuffer(ShaderCodeStage stage, UINT slot);
    void SetShader(ShaderCodeStage stage, IUnknown* shader);
    GlShaderProgram* Program(ShaderCodeStage stage) const;

    void ApplyBlend();
    void ApplyDepthStencil();
    void ApplyRasterizer();
    void ApplyViewports();
    void ApplyScissors();
    void ApplyTargets();
    void ApplyVertexBuffer(UINT slot);
    // Attribute formats from the input layout and the vertex shader's inputs.
    void ApplyInputLayout();
    // Texture units and samplers of every stage's combined samplers.
    void ApplyTextures();
    // Everything deferred to the draw, and the GL primitive; false when nothing can be drawn (no vertex
    // shader or no topology).
    bool PrepareDraw(GLenum& mode);

    void ClearColor(const GlView& view, const FLOAT color[4]);
    void AttachScratch(GLuint framebuffer, GLenum attachment, const GlView* view);
    void AttachSubresource(GLuint framebuffer, const GlTexture& texture, UINT subresource);
    void CopyBuffer(GlBuffer& dst, GlBuffer& src);
    void CopyTexture(GlTexture& dst, GlTexture& src);
    void UpdateBuffer(GlBuffer& dst, const D3D11_BOX* box, const void* data);

    GlDevice& device;
    GlApi& gl;

    StageBindings stages[kStages];
    ComRef<IUnknown> shaders[kStages];
    ComRef<ID3D11InputLayout> inputLayout;
    VertexBinding vertexBuffers[kVertexSlots];
    ComRef<ID3D11Buffer> indexBuffer;
    DXGI_FORMAT indexFormat = DXGI_FORMAT_UNKNOWN;
    UINT indexOffset = 0;
    D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    ComRef<ID3D11RenderTargetView> renderTargets[kTargets];
    ComRef<ID3D11DepthStencilView> depthStencilView;
    ComRef<ID3D11BlendState> blendState;
    FLOAT blendFactor[4] = {1, 1, 1, 1};
    UINT sampleMask = D3D11_DEFAULT_SAMPLE_MASK;
    ComRef<ID3D11DepthStencilState> depthStencilState;
    UINT stencilRef = 0;
    ComRef<ID3D11RasterizerState> rasterizerState;
    D3D11_VIEWPORT viewports[kViewports] = {};
    UINT viewportCount = 0;
    D3D11_RECT scissors[kViewports] = {};
    UINT scissorCount = 0;

    GLuint vertexArray = 0;
    GLuint drawFramebuffer = 0;
    GLuint scratchFramebuffers[2] = {};
    GLuint pipeline = 0;
    // Direct3D's default sampler state, bound where a shader samples through an empty sampler slot.
    GLuint defaultSampler = 0;
    uint32_t enabledAttributes = 0;
    bool inputLayoutDirty = true;
    bool texturesDirty = true;
    bool restartEnabled = false;
};
