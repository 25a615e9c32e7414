#pragma once
// The Direct3D 11 device over an OpenGL 4.5 core context. The device, every child and the immediate
// context make their GL calls on the thread where the host's context is current; creation of a device
// needs it current on the calling thread.
//
// The device is also its own DXGI device (IDXGIDevice) and its multithread lock (ID3D10Multithread);
// every face shares one count. Creation and destruction of children may happen on any thread: see
// GlCreationContexts.h.
//
// Lifetime: the application's references to the device and to its immediate context are one count.
// When that count reaches zero the context drops what it has bound; the device itself goes when the
// last child (each holds a reference of its own on the device) is released too.
#include "platform/d3d11/ComPrivateData.h"
#include "platform/d3d11/ComRef.h"
#include "platform/d3d11/D3D11.h"
#include "platform/d3d11/GlApi.h"
#include "platform/d3d11/GlCreationContexts.h"
#include "platform/d3d11/GlContextHost.h"
#include "platform/d3d11/GlDeviceFactory.h"
#include "platform/win32/CriticalSection.h"

#include <atomic>
#include <memory>

class GlDeviceContext;

struct GlCaps {
    // The most anisotropy a sampler may ask of this context: 0 where it has no anisotropic filtering
    // (samplers leave that parameter alone), 16 (the most a description may give) where it has, and 1 on
    // a renderer whose anisotropic filter has no bound on its taps (GlDevice.cpp names them). A description's
    // maximum anisotropy is an upper bound, so a sampler held to 1 (the bounded trilinear filter) keeps to it.
    GLfloat maxAnisotropy = 0;
    GLint maxSamples = 1;
};

class GlDevice final : public ID3D11Device, public IDXGIDevice, public ID3D10Multithread {
public:
    // Contexts lent to other threads for creation. One: the main thread and the resource loop take turns,
    // since each software-rasterizer context costs its own drawing threads and much address space.
    static constexpr size_t kCreationContexts = 1;

    // A device over the host's context, which must be current. E_FAIL when the context lacks an entry
    // point or a capability the layer needs.
    static HRESULT Create(std::unique_ptr<GlContextHost> host, GlDevice** device);
    ~GlDevice();

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Buffer** buffer) override;
    HRESULT CreateTexture1D(const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Texture1D** texture) override;
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Texture2D** texture) override;
    HRESULT CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
        ID3D11Texture3D** texture) override;
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
        ID3D11ShaderResourceView** view) override;
    HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
        ID3D11RenderTargetView** view) override;
    HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
        ID3D11DepthStencilView** view) override;
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements, const void* bytecode,
        SIZE_T bytecodeLength, ID3D11InputLayout** layout) override;
    HRESULT CreateVertexShader(const void* bytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* classLinkage,
        ID3D11VertexShader** shader) override;
    HRESULT CreateGeometryShader(const void* bytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* classLinkage,
        ID3D11GeometryShader** shader) override;
    HRESULT CreatePixelShader(const void* bytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* classLinkage,
        ID3D11PixelShader** shader) override;
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override;
    HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) override;
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) override;
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) override;
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return featureLevel; }
    void GetImmediateContext(ID3D11DeviceContext** context) override;
    HRESULT CheckFormatSupport(DXGI_FORMAT format, UINT* support) override;
    HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* levels) override;

    // Shared by the Direct3D and the DXGI faces.
    HRESULT GetPrivateData(REFGUID name, UINT* dataSize, void* data) override;
    HRESULT SetPrivateData(REFGUID name, UINT dataSize, const void* data) override;
    HRESULT SetPrivateDataInterface(REFGUID name, const IUnknown* unknown) override;

    // IDXGIDevice: the parent is the adapter.
    HRESULT GetParent(REFIID riid, void** parent) override;
    HRESULT GetAdapter(IDXGIAdapter** adapter) override;

    void Enter() override;
    void Leave() override;
    BOOL SetMultithreadProtected(BOOL protect) override;
    BOOL GetMultithreadProtected() override { return multithreadProtected.load(); }

    // Children's references on the device.
    void AddChildRef() { ++internalRefs; }
    void ReleaseChildRef();

    GlDeviceContext& Context() { return *context; }
    GlContextHost& Host() { return *host; }
    GlCreationContexts& CreationContexts() { return *creationContexts; }

    GlApi gl;
    GlCaps caps;
    // The level the device was created at.
    D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_1;

private:
    GlDevice();

    std::atomic<ULONG> externalRefs{1};
    // One for the application's side while its count is above zero, one for each child.
    std::atomic<ULONG> internalRefs{1};
    // Destroyed in reverse order: the context's objects and the lent contexts go before the device's own
    // context.
    std::unique_ptr<GlContextHost> host;
    std::unique_ptr<GlCreationContexts> creationContexts;
    std::unique_ptr<GlDeviceContext> context;
    ComRef<IDXGIAdapter> adapter;
    ComPrivateData privateData;
    // A platform section rather than a standard mutex, so that a thread waiting on it shows as waiting.
    CRITICAL_SECTION multithreadLock;
    std::atomic<BOOL> multithreadProtected{FALSE};
};
