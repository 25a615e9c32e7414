/*
 * Lets graphics code run against objects whose public fields a test sets beforehand and reads
 * afterwards. FakeDevice creates and owns the context, the adapter, the DXGI device and the
 * multithread object; a swap chain is reached as on the platform, from the device's QueryInterface
 * through GetAdapter, GetParent and CreateSwapChain to GetBuffer. Reference counting sits in
 * FakeCom, and the other classes add their interface's methods on top. Order is kept within a
 * list, not between lists, so the text lines in calls are what tells how draws, clears and target
 * changes followed one another.
 */
#pragma once
// A recording stand-in for the Direct3D 11 device, its 11.1 context and the DXGI objects behind a swap
// chain. Nothing is drawn: the context keeps what it was asked, in order, and the device and factory make
// plain objects that count their references.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/d3d11/D3D11.h"

// The IUnknown part shared by the fakes. An object starts with the one reference of whoever made
// it and deletes itself when the last is released, so one that is released to zero has to come
// from new.
template <typename Interface>
class FakeCom : public Interface {
public:
    virtual ~FakeCom() = default;
    HRESULT QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        // With the default Answer a query fails for every id, IUnknown's included, so a class that
        // must be queried overrides it.
        if (!Answer(riid, object))
            return E_NOINTERFACE;
        // Counts through the pointer that Answer stored, not through this, because Answer may hand
        // out another object: a device asked for IDXGIDevice adds the reference to its separate
        // dxgi object.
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
    // Reports no device and adds no reference, so callers have to cope with null here.
    void GetDevice(ID3D11Device** device) override { *device = nullptr; }
};

// Counts the fake objects alive, so tests can tell that releases happened.
inline std::atomic<int> fakeObjectsAlive{0};

class FakeBuffer final : public FakeChild<ID3D11Buffer> {
public:
    // fakeObjectsAlive covers buffers, textures, views and swap chains; the device, its context
    // and the other DXGI objects do not touch it. It is shared by the whole process, so a reading
    // means something only against an earlier one.
    explicit FakeBuffer(const D3D11_BUFFER_DESC& desc) : desc(desc) { ++fakeObjectsAlive; }
    ~FakeBuffer() override { --fakeObjectsAlive; }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_BUFFER; }
    void GetDesc(D3D11_BUFFER_DESC* out) override { *out = desc; }
    D3D11_BUFFER_DESC desc;
};

class FakeTexture2D final : public FakeChild<ID3D11Texture2D> {
public:
    explicit FakeTexture2D(const D3D11_TEXTURE2D_DESC& desc) : desc(desc) { ++fakeObjectsAlive; }
    ~FakeTexture2D() override { --fakeObjectsAlive; }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D; }
    void GetDesc(D3D11_TEXTURE2D_DESC* out) override { *out = desc; }
    D3D11_TEXTURE2D_DESC desc;
};

class FakeTexture1D final : public FakeChild<ID3D11Texture1D> {
public:
    explicit FakeTexture1D(const D3D11_TEXTURE1D_DESC& desc) : desc(desc) { ++fakeObjectsAlive; }
    ~FakeTexture1D() override { --fakeObjectsAlive; }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE1D; }
    void GetDesc(D3D11_TEXTURE1D_DESC* out) override { *out = desc; }
    D3D11_TEXTURE1D_DESC desc;
};

class FakeTexture3D final : public FakeChild<ID3D11Texture3D> {
public:
    explicit FakeTexture3D(const D3D11_TEXTURE3D_DESC& desc) : desc(desc) { ++fakeObjectsAlive; }
    ~FakeTexture3D() override { --fakeObjectsAlive; }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE3D; }
    void GetDesc(D3D11_TEXTURE3D_DESC* out) override { *out = desc; }
    D3D11_TEXTURE3D_DESC desc;
};

// One template for the three view kinds, with the interface and its description type as
// parameters. A view created with a null description carries a zeroed one, not one worked out from
// the resource.
template <typename Interface, typename Desc>
class FakeView final : public FakeChild<Interface> {
public:
    FakeView(ID3D11Resource* resource, const Desc& desc) : resource(resource), desc(desc) { ++fakeObjectsAlive; }
    ~FakeView() override { --fakeObjectsAlive; }
    void GetResource(ID3D11Resource** out) override
    {
        // The caller gets a reference of its own to release. The resource must still be alive at
        // this point, since the view holds none.
        resource->AddRef();
        *out = resource;
    }
    void GetDesc(Desc* out) override { *out = desc; }
    ID3D11Resource* resource; // not held: the tests keep resources alive longer than views
    Desc desc;
};

using FakeColorView = FakeView<ID3D11RenderTargetView, D3D11_RENDER_TARGET_VIEW_DESC>;
using FakeDepthView = FakeView<ID3D11DepthStencilView, D3D11_DEPTH_STENCIL_VIEW_DESC>;
using FakeShaderView = FakeView<ID3D11ShaderResourceView, D3D11_SHADER_RESOURCE_VIEW_DESC>;

// The context keeps structured records of the calls the ring and the draws make, and one line of text
// for each other call that matters to the tests.
class RecordingContext final : public FakeChild<ID3D11DeviceContext1> {
public:
    struct Update {
        ID3D11Resource* resource;
        D3D11_BOX box;
        std::vector<uint8_t> bytes; // right - left bytes from the source
        UINT flags;
    };
    struct VertexBinding {
        ID3D11Buffer* buffer;
        UINT stride;
        UINT offset;
    };
    struct IndexBinding {
        ID3D11Buffer* buffer;
        DXGI_FORMAT format;
        UINT offset;
    };
    // stage is 'v', 'g' or 'p'. first and count are in 16-byte shader constants, as Direct3D 11.1
    // defines them: first 16 and count 32 mean bytes 256 to 767 of the buffer. The slot is not
    // kept.
    struct ConstantBinding {
        char stage;
        ID3D11Buffer* buffer;
        UINT first;
        UINT count;
    };

    bool Answer(REFIID riid, void** object) override
    {
        // Has to come before the general test below, which would accept this id. With offers11_1
        // false the query fails like that of a context without the 11.1 interface, while the base
        // context and IUnknown are still answered.
        if (riid == IID_ID3D11DeviceContext1 && !offers11_1)
            return false;
        if (riid == IID_IUnknown || riid == IID_ID3D11DeviceContext || riid == IID_ID3D11DeviceContext1) {
            *object = static_cast<ID3D11DeviceContext1*>(this);
            return true;
        }
        return false;
    }

    void UpdateSubresource1(ID3D11Resource* resource, UINT, const D3D11_BOX* box, const void* data, UINT, UINT,
                            UINT flags) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // The bytes are copied because the source is the caller's only for the call. They are read
        // from the start of data, not from data + left: a box from 256 to 320 takes the first 64
        // bytes. box must not be null.
        updates.push_back({resource, *box, std::vector<uint8_t>(bytes, bytes + (box->right - box->left)), flags});
    }
    void IASetVertexBuffers(UINT slot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                            const UINT* offsets) override
    {
        // Anything but a single buffer in slot 0 is dropped without a trace.
        if (slot == 0 && count == 1)
            vertexBindings.push_back({buffers[0], strides[0], offsets[0]});
    }
    void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override
    {
        indexBindings.push_back({buffer, format, offset});
    }
    void VSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const* b, const UINT* f, const UINT* n) override
    {
        // Records the first buffer of the call alone, and reads all three arrays without a check,
        // so b, f and n need at least one element. The same goes for the other two stages.
        constantBindings.push_back({'v', b[0], f[0], n[0]});
    }
    void GSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const* b, const UINT* f, const UINT* n) override
    {
        constantBindings.push_back({'g', b[0], f[0], n[0]});
    }
    void PSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const* b, const UINT* f, const UINT* n) override
    {
        constantBindings.push_back({'p', b[0], f[0], n[0]});
    }
    void PSSetShaderResources(UINT slot, UINT count, ID3D11ShaderResourceView* const* views) override
    {
        // Keeps the first view as a bare pointer; the line of text holds the slot and the number
        // of views, so binding one view at slot 0 gives "ps view 0 1".
        pixelViews.push_back(views[0]);
        Note("ps view " + std::to_string(slot) + " " + std::to_string(count));
    }
    void DrawIndexed(UINT count, UINT start, INT base) override
    {
        // The order is count, start, base: 6 indices from 12 with base 4 read "draw indexed 6 12
        // 4".
        Note("draw indexed " + std::to_string(count) + " " + std::to_string(start) + " " + std::to_string(base));
    }
    void Draw(UINT count, UINT start) override { Note("draw " + std::to_string(count) + " " + std::to_string(start)); }
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override
    {
        Note("topology " + std::to_string(topology));
    }
    void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) override
    {
        // Further colour views are ignored, and a count of 0 unbinds the colour target. No
        // reference is taken, so the views must outlive their binding for OMGetRenderTargets to
        // hand them out.
        boundColor = count ? views[0] : nullptr;
        boundDepth = depth;
        Note("targets");
    }
    void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) override
    {
        // Needs at least one viewport. The text drops the fraction of the sizes, 640.5 becoming
        // 640; the full values stay in viewport.
        viewport = viewports[0];
        Note("viewport " + std::to_string(int(viewports[0].Width)) + "x" + std::to_string(int(viewports[0].Height)));
    }
    void ClearState() override { Note("clear state"); }
    void Flush() override { Note("flush"); }

    // Calls no test here looks at.
    void VSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void PSSetShader(ID3D11PixelShader*, ID3D11ClassInstance* const*, UINT) override {}
    void PSSetSamplers(UINT slot, UINT count, ID3D11SamplerState* const* samplers) override
    {
        // One record per slot: slot 2 with a count of 2 gives records for slots 2 and 3. These
        // leave no line in calls.
        for (UINT i = 0; i < count; ++i)
            samplerBindings.push_back({slot + i, samplers[i]});
    }
    void VSSetShader(ID3D11VertexShader*, ID3D11ClassInstance* const*, UINT) override {}
    // Mapping fails and leaves the mapped record unwritten, so uploads can be seen through the two
    // update calls alone.
    HRESULT Map(ID3D11Resource*, UINT, D3D11_MAP, UINT, D3D11_MAPPED_SUBRESOURCE*) override { return E_NOTIMPL; }
    void Unmap(ID3D11Resource*, UINT) override {}
    void PSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void IASetInputLayout(ID3D11InputLayout*) override {}
    void GSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void GSSetShader(ID3D11GeometryShader*, ID3D11ClassInstance* const*, UINT) override {}
    void OMSetBlendState(ID3D11BlendState*, const FLOAT[4], UINT) override {}
    void OMSetDepthStencilState(ID3D11DepthStencilState*, UINT) override {}
    void RSSetState(ID3D11RasterizerState*) override {}
    void RSSetScissorRects(UINT, const D3D11_RECT*) override {}
    void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override
    {
        copies.push_back({destination, source});
    }
    void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                           UINT rowPitch, UINT depthPitch) override
    {
        // Unlike UpdateSubresource1 this keeps the data pointer and not the bytes, so it may be
        // compared later but read only while the caller's memory lives. hasBox tells a missing box
        // from one that is all zeros.
        subresourceUpdates.push_back({resource, subresource, box != nullptr, box ? *box : D3D11_BOX{}, data, rowPitch,
                                      depthPitch});
    }
    void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT colour[4]) override
    {
        colourClears.push_back({view, {colour[0], colour[1], colour[2], colour[3]}});
        Note("clear colour");
    }
    void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, FLOAT depth, UINT8 stencil) override
    {
        depthClears.push_back({view, flags, depth, stencil});
        Note("clear depth");
    }
    void GenerateMips(ID3D11ShaderResourceView*) override { Note("generate mips"); }
    void ResolveSubresource(ID3D11Resource*, UINT, ID3D11Resource*, UINT, DXGI_FORMAT) override {}
    // Code that saves the bound state to restore it later finds nothing bound, whatever was set
    // before. The nulls need no release.
    void PSGetShaderResources(UINT, UINT n, ID3D11ShaderResourceView** v) override { memset(v, 0, n * sizeof(*v)); }
    void PSGetSamplers(UINT, UINT n, ID3D11SamplerState** s) override { memset(s, 0, n * sizeof(*s)); }
    void GSGetShader(ID3D11GeometryShader** s, ID3D11ClassInstance**, UINT* n) override
    {
        *s = nullptr;
        if (n)
            *n = 0;
    }
    // The views last bound, each with a reference for the caller.
    void OMGetRenderTargets(UINT n, ID3D11RenderTargetView** v, ID3D11DepthStencilView** d) override
    {
        // All n entries are cleared first, since just the first can be filled: with n 4 and a
        // colour view bound, the caller gets that view and three nulls.
        memset(v, 0, n * sizeof(*v));
        if (n > 0 && boundColor != nullptr) {
            boundColor->AddRef();
            v[0] = boundColor;
        }
        if (d) {
            *d = boundDepth;
            if (boundDepth != nullptr)
                boundDepth->AddRef();
        }
    }
    void RSGetState(ID3D11RasterizerState** s) override { *s = nullptr; }

    void Note(const std::string& line) { calls.push_back(line); }

    // UpdateSubresource calls (the 11.0 form).
    struct SubresourceUpdate {
        ID3D11Resource* resource;
        UINT subresource;
        bool hasBox;
        D3D11_BOX box;
        const void* data;
        UINT rowPitch;
        UINT depthPitch;
    };

    struct ColourClear {
        ID3D11RenderTargetView* view;
        FLOAT colour[4];
    };
    struct DepthClear {
        ID3D11DepthStencilView* view;
        UINT flags;
        FLOAT depth;
        UINT8 stencil;
    };

    bool offers11_1 = true;
    struct SamplerBinding {
        UINT slot;
        ID3D11SamplerState* sampler;
    };
    std::vector<SamplerBinding> samplerBindings;
    std::vector<ColourClear> colourClears;
    std::vector<DepthClear> depthClears;
    std::vector<Update> updates;
    std::vector<SubresourceUpdate> subresourceUpdates;
    std::vector<std::pair<ID3D11Resource*, ID3D11Resource*>> copies; // destination, source
    std::vector<VertexBinding> vertexBindings;
    std::vector<IndexBinding> indexBindings;
    std::vector<ConstantBinding> constantBindings;
    std::vector<ID3D11ShaderResourceView*> pixelViews;
    std::vector<std::string> calls;
    ID3D11RenderTargetView* boundColor = nullptr;
    ID3D11DepthStencilView* boundDepth = nullptr;
    D3D11_VIEWPORT viewport = {};
};

// A swap chain with no buffers behind it: it keeps the description, and GetBuffer makes a texture
// from that on demand. Size changes therefore show in the next texture, while those handed out
// earlier stay as they are.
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
        // Width and height are chosen separately: a description of 800x0 with a client area of
        // 640x480 gives 800x480. The index and the interface id are ignored, and the caller owns
        // the texture's one reference.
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
        // The text reads count, size, format number, flags: "resize buffers 2 800x600 28 0" for
        // two buffers of DXGI_FORMAT_R8G8B8A8_UNORM.
        calls.push_back("resize buffers " + std::to_string(count) + " " + std::to_string(width) + "x"
                        + std::to_string(height) + " " + std::to_string(format) + " " + std::to_string(flags));
        // Only the size is taken over; count, format and flags go no further than the text. Sizes
        // of 0 make later buffers follow clientWidth and clientHeight.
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
        // Noted before the refusal, so descs also counts the attempts that failed.
        descs.push_back(*desc);
        if (refuse != S_OK) {
            *out = nullptr;
            return refuse;
        }
        // The new object's one reference goes to the caller; lastSwapChain adds none and must not
        // be used after the last release.
        lastSwapChain = new FakeSwapChain(*desc);
        // Copied at creation: a client size set on the factory later reaches new swap chains only,
        // so a test that resizes the window changes it on lastSwapChain.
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
        // Follows the two-call pattern: ask with null for the count, then pass an array. A smaller
        // array gets the first modes and S_OK, so with 5 modes and room for 3, count stays 3.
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
        // Both start with one reference, which the destructor gives back; a factory or output that
        // a caller still holds outlives the adapter.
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
        // One output at most: index 1 ends a caller's enumeration, and hasOutput false ends it at
        // index 0, as for an adapter with no display.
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
    // Takes no reference to the adapter, so it depends on the device that owns both; FakeDevice
    // releases it before the adapter.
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
        // Returns the former setting, as the platform's method does; the first call gives FALSE.
        // No lock stands behind the flag, since Enter and Leave are empty.
        BOOL before = protectedFlag;
        protectedFlag = on;
        return before;
    }
    BOOL GetMultithreadProtected() override { return protectedFlag; }
    BOOL protectedFlag = FALSE;
};

class FakeDevice final : public FakeCom<ID3D11Device> {
public:
    FakeDevice()
    {
        context = new RecordingContext();
        adapter = new FakeAdapter();
        dxgi = new FakeDxgiDevice(adapter);
        multithread = new FakeMultithread();
    }
    ~FakeDevice() override
    {
        // Entries hold a reference of their own, also those that a later entry under the same name
        // has replaced; null entries mark a detach and hold nothing.
        for (auto& entry : privateInterfaces)
            if (entry.second)
                entry.second->Release();
        context->Release();
        dxgi->Release();
        adapter->Release();
        multithread->Release();
    }

    bool Answer(REFIID riid, void** object) override
    {
        // These two ids are all the device answers; a query for ID3D11Device itself or for
        // IUnknown gets E_NOINTERFACE.
        if (riid == IID_IDXGIDevice) {
            *object = static_cast<IDXGIDevice*>(dxgi);
            return true;
        }
        if (riid == IID_ID3D10Multithread) {
            *object = static_cast<ID3D10Multithread*>(multithread);
            return true;
        }
        return false;
    }

    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                         ID3D11Buffer** buffer) override
    {
        // The pointer tells whether data was given and must not be followed after the call; the
        // contents are in bufferBytes at the same index. The three lists are extended before the
        // refusal, so they also count failed attempts.
        initialData.push_back(data);
        bufferDescs.push_back(*desc);
        // The initial data is the caller's only for the call: keep a copy for tests that read it back.
        const auto* first = data != nullptr ? static_cast<const uint8_t*>(data->pSysMem) : nullptr;
        // Two null pointers make an empty range, so a buffer without data still gets its entry and
        // the indexes stay in step. With data, ByteWidth bytes are read from it.
        bufferBytes.emplace_back(first, first != nullptr ? first + desc->ByteWidth : nullptr);
        // A test that sets buffersLeft to 2 gets two buffers and then E_OUTOFMEMORY until it
        // raises the count; the default is too large to run out in practice.
        if (buffersLeft == 0) {
            *buffer = nullptr;
            return E_OUTOFMEMORY;
        }
        --buffersLeft;
        *buffer = new FakeBuffer(*desc);
        return S_OK;
    }
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture2D** texture) override
    {
        textures.push_back(*desc);
        NoteCreation(D3D11_RESOURCE_DIMENSION_TEXTURE2D, desc->Width, desc->Height, 1, desc->MipLevels,
                     desc->ArraySize, data);
        if (Refused(desc->Width, desc->Height, 1)) {
            *texture = nullptr;
            return E_INVALIDARG;
        }
        *texture = new FakeTexture2D(*desc);
        return S_OK;
    }
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** view) override
    {
        // refuseViews governs shader views alone; the colour and depth views below always succeed.
        if (refuseViews != S_OK) {
            *view = nullptr;
            return refuseViews;
        }
        *view = new FakeShaderView(resource, desc ? *desc : D3D11_SHADER_RESOURCE_VIEW_DESC{});
        return S_OK;
    }
    HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                   ID3D11RenderTargetView** view) override
    {
        *view = new FakeColorView(resource, desc ? *desc : D3D11_RENDER_TARGET_VIEW_DESC{});
        return S_OK;
    }
    HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                   ID3D11DepthStencilView** view) override
    {
        depthViews.push_back(desc ? *desc : D3D11_DEPTH_STENCIL_VIEW_DESC{});
        *view = new FakeDepthView(resource, desc ? *desc : D3D11_DEPTH_STENCIL_VIEW_DESC{});
        return S_OK;
    }
    HRESULT CreateTexture1D(const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture1D** texture) override
    {
        textures1D.push_back(*desc);
        // A 1D texture is noted with height and depth 1, so the shared records and the size limit
        // treat the three kinds alike.
        NoteCreation(D3D11_RESOURCE_DIMENSION_TEXTURE1D, desc->Width, 1, 1, desc->MipLevels, desc->ArraySize, data);
        if (Refused(desc->Width, 1, 1)) {
            *texture = nullptr;
            return E_INVALIDARG;
        }
        *texture = new FakeTexture1D(*desc);
        return S_OK;
    }
    HRESULT CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture3D** texture) override
    {
        textures3D.push_back(*desc);
        // The array size is 1 because a volume has no array items: initial data has one record per
        // mip level, not per depth slice.
        NoteCreation(D3D11_RESOURCE_DIMENSION_TEXTURE3D, desc->Width, desc->Height, desc->Depth, desc->MipLevels, 1,
                     data);
        if (Refused(desc->Width, desc->Height, desc->Depth)) {
            *texture = nullptr;
            return E_INVALIDARG;
        }
        *texture = new FakeTexture3D(*desc);
        return S_OK;
    }
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC*, UINT, const void*, SIZE_T, ID3D11InputLayout**) override
    {
        // Input layouts, shaders and state objects cannot be made here. The output pointer is not
        // written, so a caller must not rely on it after the failure.
        return E_NOTIMPL;
    }
    HRESULT CreateVertexShader(const void*, SIZE_T, ID3D11ClassLinkage*, ID3D11VertexShader**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateGeometryShader(const void*, SIZE_T, ID3D11ClassLinkage*, ID3D11GeometryShader**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreatePixelShader(const void*, SIZE_T, ID3D11ClassLinkage*, ID3D11PixelShader**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateBlendState(const D3D11_BLEND_DESC*, ID3D11BlendState**) override { return E_NOTIMPL; }
    HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC*, ID3D11DepthStencilState**) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC*, ID3D11RasterizerState**) override { return E_NOTIMPL; }
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC*, ID3D11SamplerState**) override { return E_NOTIMPL; }
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return level; }
    void GetImmediateContext(ID3D11DeviceContext** out) override
    {
        // The caller receives a reference to release, on the same context at every call, so
        // recorded calls gather in one place.
        context->AddRef();
        *out = context;
    }
    HRESULT CheckFormatSupport(DXGI_FORMAT format, UINT* support) override
    {
        // An entry for the format wins over the general value, even when it is 0: that makes one
        // format unsupported while others pass.
        auto it = formatSupportFor.find(format);
        *support = it != formatSupportFor.end() ? it->second : formatSupport;
        return *support != 0 ? S_OK : E_FAIL;
    }
    // One level for a count up to the format's entry in maxSamplesFor (1 when it has none).
    HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT count, UINT* levels) override
    {
        // With an entry of 4, counts up to 4 report one level and 8 reports none; without an
        // entry, a count of 2 already reports none. Both come with S_OK, so the caller has to look
        // at levels.
        auto it = maxSamplesFor.find(format);
        *levels = count <= (it != maxSamplesFor.end() ? it->second : 1u) ? 1 : 0;
        qualityQueries.push_back({format, count});
        return S_OK;
    }
    // Interface entries only: the last one set under the name, with a reference added.
    HRESULT GetPrivateData(REFGUID name, UINT* size, void* data) override
    {
        // Runs from the newest entry back, since setting a name again appends instead of
        // replacing.
        for (auto entry = privateInterfaces.rbegin(); entry != privateInterfaces.rend(); ++entry) {
            if (!(entry->first == name))
                continue;
            // The newest entry is a detach, so older objects under this name must not be found.
            if (entry->second == nullptr)
                break;
            if (data == nullptr || *size < sizeof(IUnknown*))
                return E_INVALIDARG;
            entry->second->AddRef();
            memcpy(data, &entry->second, sizeof(IUnknown*));
            *size = sizeof(IUnknown*);
            return S_OK;
        }
        *size = 0;
        return DXGI_ERROR_NOT_FOUND;
    }
    HRESULT SetPrivateData(REFGUID, UINT, const void*) override { return E_NOTIMPL; }
    HRESULT SetPrivateDataInterface(REFGUID name, const IUnknown* object) override
    {
        auto* unknown = const_cast<IUnknown*>(object);
        if (unknown)
            unknown->AddRef();
        privateInterfaces.push_back({name, unknown});
        return S_OK;
    }

    // A texture creation as asked: its sizes and a copy of the initial-data records (levels x items of
    // them when data was given).
    struct Creation {
        D3D11_RESOURCE_DIMENSION dimension;
        UINT width;
        UINT height;
        UINT depth;
        UINT mipLevels;
        UINT arraySize;
        std::vector<D3D11_SUBRESOURCE_DATA> initialData;
    };
    void NoteCreation(D3D11_RESOURCE_DIMENSION dimension, UINT width, UINT height, UINT depth, UINT mips, UINT items,
                      const D3D11_SUBRESOURCE_DATA* data)
    {
        Creation creation = {dimension, width, height, depth, mips, items, {}};
        // Three mip levels of 6 items give 18 records. Their pSysMem pointers still refer to the
        // caller's memory, and a mip count of 0 copies none.
        if (data != nullptr)
            creation.initialData.assign(data, data + size_t(mips) * items);
        creations.push_back(creation);
    }
    // Textures larger than maxTextureSize (0: no limit) are refused with E_INVALIDARG.
    bool Refused(UINT width, UINT height, UINT depth) const
    {
        // The limit itself is allowed: with 2048, a width of 2048 passes and 2049 is refused.
        return maxTextureSize != 0 && (width > maxTextureSize || height > maxTextureSize || depth > maxTextureSize);
    }

    RecordingContext* context;
    FakeAdapter* adapter;
    FakeDxgiDevice* dxgi;
    FakeMultithread* multithread;
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_1;
    uint32_t buffersLeft = 0xFFFFFFFF;
    std::vector<const D3D11_SUBRESOURCE_DATA*> initialData;
    std::vector<D3D11_BUFFER_DESC> bufferDescs;
    std::vector<std::vector<uint8_t>> bufferBytes; // initial data, empty when none was given
    std::vector<D3D11_TEXTURE2D_DESC> textures;
    std::vector<D3D11_TEXTURE1D_DESC> textures1D;
    std::vector<D3D11_TEXTURE3D_DESC> textures3D;
    // Textures of all three kinds in the order they were asked for, refused ones included, which
    // the separate lists per kind cannot show.
    std::vector<Creation> creations;
    UINT maxTextureSize = 0;
    UINT formatSupport = 0; // what CheckFormatSupport reports; 0 fails the call
    std::map<DXGI_FORMAT, UINT> formatSupportFor; // per format, in place of formatSupport
    std::map<DXGI_FORMAT, UINT> maxSamplesFor;
    std::vector<std::pair<DXGI_FORMAT, UINT>> qualityQueries;
    HRESULT refuseViews = S_OK;
    std::vector<D3D11_DEPTH_STENCIL_VIEW_DESC> depthViews;
    std::vector<std::pair<GUID, IUnknown*>> privateInterfaces; // in the order set; null for a detach
};
