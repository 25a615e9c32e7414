/*
 * Lets tests inspect D3D11 state creation and binding without a graphics card. The device logs
 * state descriptions through Make and wraps them in GxFakeState objects, while shaders and input
 * layouts become GxFakeCode objects that own a copy of their bytes. The context is a separate
 * object: the device hands out no immediate context, so a test supplies GxFakeContext itself and
 * reads its lists of bound states, samplers, views, viewports and scissors. Setting failCreation
 * turns state, shader and input layout creation into failures from then on; buffers, textures and
 * views cannot be created at all.
 */
#pragma once
// A device that records the state descriptions it is asked to create and a context that records the
// state it is asked to bind; shaders and input layouts keep their code; everything else is inert.
// Creation can be made to fail.
#include <string>
#include <vector>

#include "support/FakeD3D11.h"

// Holds its own copy of the description, so GetDesc still answers after the caller's structure is
// gone.
template <typename Interface, typename Desc>
class GxFakeState final : public FakeChild<Interface> {
public:
    explicit GxFakeState(const Desc& desc) : desc(desc) {}
    void GetDesc(Desc* out) override { *out = desc; }
    Desc desc;
};

// A shader or input layout that keeps the code it was created from.
template <typename Interface>
class GxFakeCode final : public FakeChild<Interface> {
public:
    // Copies size bytes from bytes, so the caller may free its code afterwards.
    GxFakeCode(const void* bytes, SIZE_T size)
        : code(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size)
    {
    }
    std::vector<uint8_t> code;
    // Filled for input layouts only. The copy is shallow: SemanticName still points at the
    // caller's string, which must outlive a test that reads it.
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
};

// A view without a resource: GetResource answers null, so code under test must not follow the
// result, and GetDesc gives an all-zero description.
class GxFakeView final : public FakeChild<ID3D11ShaderResourceView> {
public:
    void GetResource(ID3D11Resource** resource) override { *resource = nullptr; }
    void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc) override { *desc = {}; }
};

class GxFakeContext final : public FakeChild<ID3D11DeviceContext1> {
public:
    // One bind call: its first slot and the objects passed. The void pointers let samplers and
    // views share the type, and keeping calls apart shows how slots were grouped.
    struct Range {
        UINT first;
        std::vector<void*> items;
    };

    // Keeps the state pointer without taking a reference, so the state has to stay alive as long
    // as a test looks at it. Four floats are read from factor, so it must not be null here.
    void OMSetBlendState(ID3D11BlendState* state, const FLOAT factor[4], UINT mask) override
    {
        blends.push_back(state);
        blendFactor = {factor[0], factor[1], factor[2], factor[3]};
        sampleMask = mask;
    }
    void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT) override { depths.push_back(state); }
    void RSSetState(ID3D11RasterizerState* state) override { rasterizers.push_back(state); }
    void PSSetSamplers(UINT first, UINT count, ID3D11SamplerState* const* s) override
    {
        samplerCalls.push_back({first, std::vector<void*>(s, s + count)});
    }
    void PSSetShaderResources(UINT first, UINT count, ID3D11ShaderResourceView* const* v) override
    {
        viewCalls.push_back({first, std::vector<void*>(v, v + count)});
    }
    // Viewports, like scissor rectangles, pile up over calls, so a test that wants the last one
    // reads the end of the list or calls Forget first.
    void RSSetViewports(UINT count, const D3D11_VIEWPORT* v) override { viewports.insert(viewports.end(), v, v + count); }
    void RSSetScissorRects(UINT count, const D3D11_RECT* r) override { scissors.insert(scissors.end(), r, r + count); }

    void VSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void PSSetShader(ID3D11PixelShader*, ID3D11ClassInstance* const*, UINT) override {}
    void VSSetShader(ID3D11VertexShader*, ID3D11ClassInstance* const*, UINT) override {}
    void DrawIndexed(UINT, UINT, INT) override {}
    void Draw(UINT, UINT) override {}
    // Fails without writing the mapped structure, so callers have to check the result before using
    // the data pointer.
    HRESULT Map(ID3D11Resource*, UINT, D3D11_MAP, UINT, D3D11_MAPPED_SUBRESOURCE*) override { return E_NOTIMPL; }
    void Unmap(ID3D11Resource*, UINT) override {}
    void PSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void IASetInputLayout(ID3D11InputLayout*) override {}
    void IASetVertexBuffers(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}
    void IASetIndexBuffer(ID3D11Buffer*, DXGI_FORMAT, UINT) override {}
    void GSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void GSSetShader(ID3D11GeometryShader*, ID3D11ClassInstance* const*, UINT) override {}
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY) override {}
    void OMSetRenderTargets(UINT, ID3D11RenderTargetView* const*, ID3D11DepthStencilView*) override {}
    void CopyResource(ID3D11Resource*, ID3D11Resource*) override {}
    void UpdateSubresource(ID3D11Resource*, UINT, const D3D11_BOX*, const void*, UINT, UINT) override {}
    void ClearRenderTargetView(ID3D11RenderTargetView*, const FLOAT[4]) override {}
    void ClearDepthStencilView(ID3D11DepthStencilView*, UINT, FLOAT, UINT8) override {}
    void GenerateMips(ID3D11ShaderResourceView*) override {}
    void ResolveSubresource(ID3D11Resource*, UINT, ID3D11Resource*, UINT, DXGI_FORMAT) override {}
    // The getters answer null for the slots asked, so code that saves and restores bindings finds
    // nothing to release.
    void PSGetShaderResources(UINT, UINT n, ID3D11ShaderResourceView** v) override { memset(v, 0, n * sizeof(*v)); }
    void PSGetSamplers(UINT, UINT n, ID3D11SamplerState** s) override { memset(s, 0, n * sizeof(*s)); }
    void GSGetShader(ID3D11GeometryShader** s, ID3D11ClassInstance**, UINT* n) override
    {
        *s = nullptr;
        if (n != nullptr)
            *n = 0;
    }
    // Either output may be null, as D3D11 allows; n matters for the view array alone.
    void OMGetRenderTargets(UINT n, ID3D11RenderTargetView** v, ID3D11DepthStencilView** d) override
    {
        if (v != nullptr)
            memset(v, 0, n * sizeof(*v));
        if (d != nullptr)
            *d = nullptr;
    }
    void RSGetState(ID3D11RasterizerState** s) override { *s = nullptr; }
    void ClearState() override {}
    void Flush() override {}
    void UpdateSubresource1(ID3D11Resource*, UINT, const D3D11_BOX*, const void*, UINT, UINT, UINT) override {}
    void VSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}
    void GSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}
    void PSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}

    // Starts a new observation without a new context. The blendFactor and sampleMask members are
    // left alone and keep the values of the last OMSetBlendState.
    void Forget()
    {
        blends.clear();
        depths.clear();
        rasterizers.clear();
        samplerCalls.clear();
        viewCalls.clear();
        viewports.clear();
        scissors.clear();
    }

    std::vector<ID3D11BlendState*> blends;
    std::vector<FLOAT> blendFactor;
    UINT sampleMask = 0;
    std::vector<ID3D11DepthStencilState*> depths;
    std::vector<ID3D11RasterizerState*> rasterizers;
    std::vector<Range> samplerCalls;
    std::vector<Range> viewCalls;
    std::vector<D3D11_VIEWPORT> viewports;
    std::vector<D3D11_RECT> scissors;
};

class GxFakeDevice final : public FakeCom<ID3D11Device> {
public:
    // Logs the description before looking at failCreation, so the logs count attempts, failed ones
    // included. A failure sets the output to null and returns E_FAIL. Equal descriptions are not
    // merged: asking twice logs twice and makes two objects, which shows whether the caller reuses
    // its states.
    template <typename Interface, typename Desc>
    HRESULT Make(const Desc* desc, Interface** out, std::vector<Desc>& log)
    {
        log.push_back(*desc);
        if (failCreation) {
            *out = nullptr;
            return E_FAIL;
        }
        *out = new GxFakeState<Interface, Desc>(*desc);
        return S_OK;
    }
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* d, ID3D11BlendState** s) override { return Make(d, s, blendDescs); }
    HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* d, ID3D11DepthStencilState** s) override
    {
        return Make(d, s, depthDescs);
    }
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* d, ID3D11RasterizerState** s) override
    {
        return Make(d, s, rasterizerDescs);
    }
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* d, ID3D11SamplerState** s) override
    {
        return Make(d, s, samplerDescs);
    }

    // Refuses without touching the output pointer, as do the texture and view creators below.
    HRESULT CreateBuffer(const D3D11_BUFFER_DESC*, const D3D11_SUBRESOURCE_DATA*, ID3D11Buffer**) override { return E_NOTIMPL; }
    HRESULT CreateTexture1D(const D3D11_TEXTURE1D_DESC*, const D3D11_SUBRESOURCE_DATA*, ID3D11Texture1D**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC*, const D3D11_SUBRESOURCE_DATA*, ID3D11Texture2D**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateTexture3D(const D3D11_TEXTURE3D_DESC*, const D3D11_SUBRESOURCE_DATA*, ID3D11Texture3D**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateShaderResourceView(ID3D11Resource*, const D3D11_SHADER_RESOURCE_VIEW_DESC*,
                                     ID3D11ShaderResourceView**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateRenderTargetView(ID3D11Resource*, const D3D11_RENDER_TARGET_VIEW_DESC*, ID3D11RenderTargetView**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateDepthStencilView(ID3D11Resource*, const D3D11_DEPTH_STENCIL_VIEW_DESC*, ID3D11DepthStencilView**) override
    {
        return E_NOTIMPL;
    }
    // Missing or empty code and failCreation all give E_INVALIDARG with a null layout. The
    // inputLayoutsMade counter rises on success alone, unlike the state logs, which also hold
    // failed attempts.
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* e, UINT n, const void* code, SIZE_T size,
                              ID3D11InputLayout** layout) override
    {
        *layout = nullptr;
        if (code == nullptr || size == 0 || failCreation)
            return E_INVALIDARG;
        auto* made = new GxFakeCode<ID3D11InputLayout>(code, size);
        made->elements.assign(e, e + n);
        *layout = made;
        ++inputLayoutsMade;
        return S_OK;
    }
    // Shared by the three shader creators; Interface is deduced from the output pointer. The code
    // bytes are not examined, so a test may pass plain text as code.
    template <typename Interface>
    HRESULT MakeShader(const void* code, SIZE_T size, Interface** out)
    {
        *out = nullptr;
        if (code == nullptr || size == 0 || failCreation)
            return E_INVALIDARG;
        *out = new GxFakeCode<Interface>(code, size);
        ++shadersMade;
        return S_OK;
    }
    HRESULT CreateVertexShader(const void* c, SIZE_T n, ID3D11ClassLinkage*, ID3D11VertexShader** s) override
    {
        return MakeShader(c, n, s);
    }
    HRESULT CreateGeometryShader(const void* c, SIZE_T n, ID3D11ClassLinkage*, ID3D11GeometryShader** s) override
    {
        return MakeShader(c, n, s);
    }
    HRESULT CreatePixelShader(const void* c, SIZE_T n, ID3D11ClassLinkage*, ID3D11PixelShader** s) override
    {
        return MakeShader(c, n, s);
    }
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return D3D_FEATURE_LEVEL_11_0; }
    // Answers null, so code that needs a context has to be given one directly.
    void GetImmediateContext(ID3D11DeviceContext** context) override { *context = nullptr; }
    // Reports failure as well as zero support bits, whichever the caller checks.
    HRESULT CheckFormatSupport(DXGI_FORMAT, UINT* support) override
    {
        *support = 0;
        return E_FAIL;
    }
    // Succeeds with 0 levels, which in D3D11 means that the format and sample count are not
    // supported together.
    HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT, UINT, UINT* levels) override
    {
        *levels = 0;
        return S_OK;
    }
    HRESULT GetPrivateData(REFGUID, UINT*, void*) override { return E_NOTIMPL; }
    HRESULT SetPrivateData(REFGUID, UINT, const void*) override { return E_NOTIMPL; }
    HRESULT SetPrivateDataInterface(REFGUID, const IUnknown*) override { return E_NOTIMPL; }

    // May be switched during a test; it affects calls made after that, not objects already
    // created.
    bool failCreation = false;
    int shadersMade = 0;
    int inputLayoutsMade = 0;
    std::vector<D3D11_BLEND_DESC> blendDescs;
    std::vector<D3D11_DEPTH_STENCIL_DESC> depthDescs;
    std::vector<D3D11_RASTERIZER_DESC> rasterizerDescs;
    std::vector<D3D11_SAMPLER_DESC> samplerDescs;
};
