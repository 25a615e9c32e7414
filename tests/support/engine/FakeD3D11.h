#pragma once
// The one stand-in for Direct3D 11 and DXGI in tests: the objects a device makes (resources, views, states,
// shaders, input layouts) and the DXGI objects behind a swap chain. Objects count their references;
// textures keep their texels in memory so that tests can read back what was created, copied or resolved;
// states keep their descriptions and shaders the code they were made from. The device and its recording
// context are in FakeD3D11Device.h.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DxgiFormatInfo.h"
#include "platform/d3d11/D3D11.h"

template <typename Interface>
class FakeCom : public Interface {
public:
    virtual ~FakeCom() = default;
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        if (!Answer(riid, object))
            return E_NOINTERFACE;
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        ULONG left = --refs;
        if (left == 0)
            delete this;
        return left;
    }
    // The object for riid, without a reference added; false when there is none.
    virtual bool Answer(REFIID riid, void** object) { return false; }

    std::atomic<ULONG> refs{1};
};

template <typename Interface>
class FakeChild : public FakeCom<Interface> {
public:
    void GetDevice(ID3D11Device** device) override { *device = nullptr; }
};

// Counts the fake objects alive, so tests can tell that releases happened.
inline std::atomic<int> fakeObjectsAlive{0};

class FakeBuffer final : public FakeChild<ID3D11Buffer> {
public:
    explicit FakeBuffer(const D3D11_BUFFER_DESC& desc) : desc(desc) { ++fakeObjectsAlive; }
    ~FakeBuffer() override { --fakeObjectsAlive; }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_BUFFER; }
    void GetDesc(D3D11_BUFFER_DESC* out) override { *out = desc; }
    D3D11_BUFFER_DESC desc;
};

constexpr UINT kMemoryRowPadding = 12;

// The bytes of one texture, subresource by subresource (level + item x levels). Each subresource is
// stored at a row pitch kMemoryRowPadding bytes past the tight one, as drivers hand out padded rows; a
// multisampled texture keeps one sample's worth of bytes, which a resolve copies.
class MemoryTextureData {
public:
    struct Subresource {
        UINT width;
        UINT height;
        UINT depth;
        UINT tightRow;   // bytes of a row as DxgiComputePitch gives them
        UINT rows;       // DxgiComputeScanlines
        UINT rowPitch;   // tightRow + kMemoryRowPadding
        UINT depthPitch; // rowPitch x rows
        std::vector<uint8_t> bytes;
    };

    virtual ~MemoryTextureData() = default;

    // False for a format without a known size.
    bool Allocate(UINT width, UINT height, UINT depth, UINT mips, UINT items, DXGI_FORMAT textureFormat,
                  const D3D11_SUBRESOURCE_DATA* initial)
    {
        format = textureFormat;
        mipLevels = mips;
        for (UINT item = 0; item < items; ++item) {
            UINT w = width, h = height, d = depth;
            for (UINT level = 0; level < mips; ++level) {
                Subresource sub = {w, h, d, 0, 0, 0, 0, {}};
                UINT slice = 0;
                if (FAILED(DxgiComputePitch(format, w, h, &sub.tightRow, &slice, 0)))
                    return false;
                sub.rows = DxgiComputeScanlines(format, h);
                sub.rowPitch = sub.tightRow + kMemoryRowPadding;
                sub.depthPitch = sub.rowPitch * sub.rows;
                sub.bytes.assign(size_t(sub.depthPitch) * d, 0xCD);
                if (initial != nullptr && initial[subresources.size()].pSysMem != nullptr) {
                    const D3D11_SUBRESOURCE_DATA& source = initial[subresources.size()];
                    const auto* from = static_cast<const uint8_t*>(source.pSysMem);
                    for (UINT z = 0; z < d; ++z)
                        for (UINT row = 0; row < sub.rows; ++row)
                            memcpy(&sub.bytes[size_t(z) * sub.depthPitch + size_t(row) * sub.rowPitch],
                                   from + size_t(z) * source.SysMemSlicePitch + size_t(row) * source.SysMemPitch,
                                   sub.tightRow);
                }
                subresources.push_back(std::move(sub));
                w = w > 1 ? w / 2 : 1;
                h = h > 1 ? h / 2 : 1;
                d = d > 1 ? d / 2 : 1;
            }
        }
        return true;
    }

    // The tight bytes of a subresource, rows and slices one after another.
    std::vector<uint8_t> Tight(UINT index) const
    {
        const Subresource& sub = subresources.at(index);
        std::vector<uint8_t> out;
        for (UINT z = 0; z < sub.depth; ++z)
            for (UINT row = 0; row < sub.rows; ++row) {
                const uint8_t* from = &sub.bytes[size_t(z) * sub.depthPitch + size_t(row) * sub.rowPitch];
                out.insert(out.end(), from, from + sub.tightRow);
            }
        return out;
    }

    D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
    UINT cpuAccess = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    UINT mipLevels = 0;
    std::vector<Subresource> subresources;
};

inline const IID& TextureIid(ID3D11Texture1D*)
{
    return IID_ID3D11Texture1D;
}
inline const IID& TextureIid(ID3D11Texture2D*)
{
    return IID_ID3D11Texture2D;
}
inline const IID& TextureIid(ID3D11Texture3D*)
{
    return IID_ID3D11Texture3D;
}

// A texture of the device, with its texels in memory; one that the device does not size (a swap chain's
// buffer) has no subresources.
template <typename Interface, typename Desc, D3D11_RESOURCE_DIMENSION Dimension>
class FakeTexture final : public FakeChild<Interface>, public MemoryTextureData {
public:
    explicit FakeTexture(const Desc& desc) : desc(desc)
    {
        usage = desc.Usage;
        cpuAccess = desc.CPUAccessFlags;
        ++fakeObjectsAlive;
    }
    ~FakeTexture() override { --fakeObjectsAlive; }
    bool Answer(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_ID3D11Resource || riid == TextureIid(static_cast<Interface*>(this))) {
            *object = static_cast<Interface*>(this);
            return true;
        }
        return false;
    }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = Dimension; }
    void GetDesc(Desc* out) override { *out = desc; }
    Desc desc;
};

using FakeTexture1D = FakeTexture<ID3D11Texture1D, D3D11_TEXTURE1D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE1D>;
using FakeTexture2D = FakeTexture<ID3D11Texture2D, D3D11_TEXTURE2D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE2D>;
using FakeTexture3D = FakeTexture<ID3D11Texture3D, D3D11_TEXTURE3D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE3D>;

inline MemoryTextureData* MemoryDataOf(ID3D11Resource* resource)
{
    return resource ? dynamic_cast<MemoryTextureData*>(resource) : nullptr;
}

template <typename Interface, typename Desc>
class FakeView final : public FakeChild<Interface> {
public:
    FakeView(ID3D11Resource* resource, const Desc& desc) : resource(resource), desc(desc) { ++fakeObjectsAlive; }
    ~FakeView() override { --fakeObjectsAlive; }
    void GetResource(ID3D11Resource** out) override
    {
        if (resource != nullptr)
            resource->AddRef();
        *out = resource;
    }
    void GetDesc(Desc* out) override { *out = desc; }
    ID3D11Resource* resource; // not held (may be null): the tests keep resources alive longer than views
    Desc desc;
};

using FakeColorView = FakeView<ID3D11RenderTargetView, D3D11_RENDER_TARGET_VIEW_DESC>;
using FakeDepthView = FakeView<ID3D11DepthStencilView, D3D11_DEPTH_STENCIL_VIEW_DESC>;
using FakeShaderView = FakeView<ID3D11ShaderResourceView, D3D11_SHADER_RESOURCE_VIEW_DESC>;

// A state object that keeps the description it was made from.
template <typename Interface, typename Desc>
class FakeState final : public FakeChild<Interface> {
public:
    explicit FakeState(const Desc& desc) : desc(desc) {}
    void GetDesc(Desc* out) override { *out = desc; }
    Desc desc;
};

// A shader or input layout that keeps the code it was made from.
template <typename Interface>
class FakeCode final : public FakeChild<Interface> {
public:
    FakeCode(const void* bytes, SIZE_T size)
        : code(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size)
    {
    }
    std::vector<uint8_t> code;
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
};

class FakeSwapChain final : public FakeCom<IDXGISwapChain> {
public:
    explicit FakeSwapChain(const DXGI_SWAP_CHAIN_DESC& desc) : desc(desc) { ++fakeObjectsAlive; }
    ~FakeSwapChain() override { --fakeObjectsAlive; }

    HRESULT Present(UINT interval, UINT flags) override
    {
        presents.push_back(interval);
        return S_OK;
    }
    // A new texture of the buffers' size each time, as after a resize.
    HRESULT GetBuffer(UINT, REFIID, void** surface) override
    {
        D3D11_TEXTURE2D_DESC texture = {};
        texture.Width = desc.BufferDesc.Width ? desc.BufferDesc.Width : clientWidth;
        texture.Height = desc.BufferDesc.Height ? desc.BufferDesc.Height : clientHeight;
        texture.Format = desc.BufferDesc.Format;
        *surface = static_cast<ID3D11Texture2D*>(new FakeTexture2D(texture));
        return S_OK;
    }
    HRESULT SetFullscreenState(BOOL on, IDXGIOutput*) override
    {
        calls.push_back(std::string("full screen ") + (on ? "on" : "off"));
        return S_OK;
    }
    HRESULT GetFullscreenState(BOOL* on, IDXGIOutput** target) override { return E_NOTIMPL; }
    HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* out) override
    {
        *out = desc;
        return S_OK;
    }
    HRESULT ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT flags) override
    {
        calls.push_back("resize buffers " + std::to_string(count) + " " + std::to_string(width) + "x"
                        + std::to_string(height) + " " + std::to_string(format) + " " + std::to_string(flags));
        desc.BufferDesc.Width = width;
        desc.BufferDesc.Height = height;
        return S_OK;
    }
    HRESULT GetDevice(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT SetPrivateData(REFGUID, UINT, const void*) override { return E_NOTIMPL; }
    HRESULT SetPrivateDataInterface(REFGUID, const IUnknown*) override { return E_NOTIMPL; }
    HRESULT GetPrivateData(REFGUID, UINT*, void*) override { return E_NOTIMPL; }
    HRESULT GetParent(REFIID, void**) override { return E_NOTIMPL; }

    DXGI_SWAP_CHAIN_DESC desc;
    UINT clientWidth = 0; // what buffers of size 0 take: the window's client area
    UINT clientHeight = 0;
    std::vector<UINT> presents;
    std::vector<std::string> calls;
};

// Objects of the DXGI side that answer nothing beyond their own operations.
template <typename Interface>
class FakeDxgiObject : public FakeCom<Interface> {
public:
    HRESULT SetPrivateData(REFGUID, UINT, const void*) override { return E_NOTIMPL; }
    HRESULT SetPrivateDataInterface(REFGUID, const IUnknown*) override { return E_NOTIMPL; }
    HRESULT GetPrivateData(REFGUID, UINT*, void*) override { return E_NOTIMPL; }
    HRESULT GetParent(REFIID, void**) override { return E_NOTIMPL; }
};

class FakeFactory final : public FakeDxgiObject<IDXGIFactory> {
public:
    HRESULT MakeWindowAssociation(HWND window, UINT flags) override
    {
        associationFlags = flags;
        return S_OK;
    }
    HRESULT CreateSwapChain(IUnknown* device, DXGI_SWAP_CHAIN_DESC* desc, IDXGISwapChain** out) override
    {
        descs.push_back(*desc);
        if (refuse != S_OK) {
            *out = nullptr;
            return refuse;
        }
        lastSwapChain = new FakeSwapChain(*desc);
        lastSwapChain->clientWidth = clientWidth;
        lastSwapChain->clientHeight = clientHeight;
        *out = lastSwapChain;
        return S_OK;
    }

    HRESULT refuse = S_OK;
    std::vector<DXGI_SWAP_CHAIN_DESC> descs;
    FakeSwapChain* lastSwapChain = nullptr; // owned by whoever it was handed to
    UINT clientWidth = 0;
    UINT clientHeight = 0;
    UINT associationFlags = 0;
};

class FakeOutput final : public FakeDxgiObject<IDXGIOutput> {
public:
    HRESULT GetDisplayModeList(DXGI_FORMAT format, UINT, UINT* count, DXGI_MODE_DESC* out) override
    {
        askedFormat = format;
        if (out == nullptr) {
            *count = UINT(modes.size());
            return S_OK;
        }
        UINT n = *count < modes.size() ? *count : UINT(modes.size());
        for (UINT i = 0; i < n; ++i)
            out[i] = modes[i];
        *count = n;
        return S_OK;
    }
    std::vector<DXGI_MODE_DESC> modes;
    DXGI_FORMAT askedFormat = DXGI_FORMAT_UNKNOWN;
};

class FakeAdapter final : public FakeDxgiObject<IDXGIAdapter> {
public:
    FakeAdapter()
    {
        factory = new FakeFactory();
        output = new FakeOutput();
    }
    ~FakeAdapter() override
    {
        factory->Release();
        output->Release();
    }
    HRESULT EnumOutputs(UINT index, IDXGIOutput** out) override
    {
        *out = nullptr;
        if (index != 0 || !hasOutput)
            return DXGI_ERROR_NOT_FOUND;
        output->AddRef();
        *out = output;
        return S_OK;
    }
    HRESULT GetParent(REFIID riid, void** parent) override
    {
        *parent = nullptr;
        if (!(riid == IID_IDXGIFactory))
            return E_NOINTERFACE;
        factory->AddRef();
        *parent = static_cast<IDXGIFactory*>(factory);
        return S_OK;
    }
    FakeFactory* factory;
    FakeOutput* output;
    bool hasOutput = true;
};

class FakeDxgiDevice final : public FakeDxgiObject<IDXGIDevice> {
public:
    explicit FakeDxgiDevice(FakeAdapter* adapter) : adapter(adapter) {}
    HRESULT GetAdapter(IDXGIAdapter** out) override
    {
        adapter->AddRef();
        *out = adapter;
        return S_OK;
    }
    FakeAdapter* adapter; // the device's
};

class FakeMultithread final : public FakeCom<ID3D10Multithread> {
public:
    void Enter() override {}
    void Leave() override {}
    BOOL SetMultithreadProtected(BOOL on) override
    {
        BOOL before = protectedFlag;
        protectedFlag = on;
        return before;
    }
    BOOL GetMultithreadProtected() override { return protectedFlag; }
    BOOL protectedFlag = FALSE;
};

