/*
 * Stands in for the GPU by giving each texture a plain byte store that device and context share.
 * MemoryDevice builds a texture through Make, which has Allocate lay out and fill the levels.
 * MemoryContext later gets from a bare resource pointer back to that store with MemoryDataOf, and
 * maps, copies or resolves it there. Both note the calls they get in public vectors, so a test can
 * check the requests as well as the bytes. StartedMemoryDevice has to register itself before the
 * render device starts, because the creation callback finds the MemoryDevice only through that
 * registration.
 */
#pragma once
// A Direct3D 11 device whose textures keep their texels in memory, for tests that read textures back:
// creation with initial data, Map of CPU-readable staging textures, CopyResource and ResolveSubresource
// move bytes; every other context call does nothing. Each subresource is stored at a row pitch
// kMemoryRowPadding bytes past the tight one, as drivers hand out padded rows. A multisampled texture
// keeps one sample's worth of bytes, which a resolve copies.
//
// StartedMemoryDevice starts a D3D11RenderDevice over it (swap chain and DXGI objects from the recording
// fakes), so that code reaching the device through D3D11RenderDevice::Instance() reads real bytes.
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/DxgiFormatInfo.h"
#include "support/FakeD3D11.h"

// Makes a reader that ignores the reported pitch fail visibly. With a tight row of 16 bytes, row 1
// starts at byte 28, so code that steps by 16 reads filler instead of texels.
constexpr UINT kMemoryRowPadding = 12;

// The bytes of one texture, subresource by subresource (level + item x levels).
class MemoryTextureData {
public:
    struct Subresource {
        UINT width;
        UINT height;
        // Slices of this level. It is 1 except in volume textures, where it halves from level to
        // level like the width and height; array items are separate subresources instead.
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
        // Kept even when allocation fails further down. A false return can also leave earlier
        // levels in the list, so the caller has to discard the texture, as MemoryDevice::Make
        // does.
        format = textureFormat;
        mipLevels = mips;
        // Items outside and levels inside give Direct3D's own subresource numbering: with 3
        // levels, level 2 of item 1 lands at 2 + 1 x 3 = 5. Swapping the loops would break each
        // index passed to Map, Tight and ResolveSubresource.
        for (UINT item = 0; item < items; ++item) {
            UINT w = width, h = height, d = depth;
            for (UINT level = 0; level < mips; ++level) {
                Subresource sub = {w, h, d, 0, 0, 0, 0, {}};
                UINT slice = 0;
                // The tight slice size is asked for but not used, since the stored slice size has
                // to include the padding of its rows.
                if (FAILED(DxgiComputePitch(format, w, h, &sub.tightRow, &slice, 0)))
                    return false;
                // Rows of storage, not of texels: a block-compressed format has one row for each
                // line of 4x4 blocks, so this can be smaller than h.
                sub.rows = DxgiComputeScanlines(format, h);
                sub.rowPitch = sub.tightRow + kMemoryRowPadding;
                // With a tight row of 16 and 4 rows, the row pitch is 28 and a slice takes 112
                // bytes. The last row is padded too, which keeps slices at a constant distance.
                sub.depthPitch = sub.rowPitch * sub.rows;
                // The fill marks what was not written. Padding keeps 0xCD even with initial data,
                // and a texture made without data reads as 0xCD all over until a copy, a resolve
                // or a write through Map changes it.
                sub.bytes.assign(size_t(sub.depthPitch) * d, 0xCD);
                if (initial != nullptr) {
                    // The list does not hold the current level yet, so its size is the index of
                    // the subresource being built. The caller's array therefore needs one entry
                    // for each level of each item, in the same order.
                    const D3D11_SUBRESOURCE_DATA& source = initial[subresources.size()];
                    const auto* from = static_cast<const uint8_t*>(source.pSysMem);
                    // Source and destination each step by their own pitches, and only the tight
                    // bytes of a row are moved. The source's slice pitch matters only for volumes,
                    // because z stays 0 elsewhere.
                    for (UINT z = 0; z < d; ++z)
                        for (UINT row = 0; row < sub.rows; ++row)
                            memcpy(&sub.bytes[size_t(z) * sub.depthPitch + size_t(row) * sub.rowPitch],
                                   from + size_t(z) * source.SysMemSlicePitch + size_t(row) * source.SysMemPitch,
                                   sub.tightRow);
                }
                // Has to come after the initial data is read, as the push moves the index on to
                // the next entry. The sub object is moved from here and not used again.
                subresources.push_back(std::move(sub));
                // Halves rounding down but never below 1, so a 5x2 level is followed by 2x1 and
                // then 1x1.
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
        // An index past the end throws std::out_of_range, so a wrong subresource number ends the
        // test instead of returning empty data.
        const Subresource& sub = subresources.at(index);
        std::vector<uint8_t> out;
        for (UINT z = 0; z < sub.depth; ++z)
            for (UINT row = 0; row < sub.rows; ++row) {
                const uint8_t* from = &sub.bytes[size_t(z) * sub.depthPitch + size_t(row) * sub.rowPitch];
                // Drops the padding, so the result has depth x rows x tightRow bytes and can be
                // compared directly with the data a test passed in.
                out.insert(out.end(), from, from + sub.tightRow);
            }
        return out;
    }

    // Copies of the description's fields, held in this untemplated base so that Map can check them
    // without knowing whether the texture is 1D, 2D or 3D.
    D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
    UINT cpuAccess = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    UINT mipLevels = 0;
    std::vector<Subresource> subresources;
};

// The three overloads let the MemoryTexture template pick its interface id by pointer type. The
// argument serves only to choose the overload and is not read.
inline const IID& MemoryTextureIid(ID3D11Texture1D*)
{
    return IID_ID3D11Texture1D;
}
inline const IID& MemoryTextureIid(ID3D11Texture2D*)
{
    return IID_ID3D11Texture2D;
}
inline const IID& MemoryTextureIid(ID3D11Texture3D*)
{
    return IID_ID3D11Texture3D;
}

// One body for the three texture kinds: the COM side comes from FakeChild, the bytes from
// MemoryTextureData. The bytes are not there after construction; Allocate has to succeed before
// the texture is handed out.
template <typename Interface, typename Desc, D3D11_RESOURCE_DIMENSION Dimension>
class MemoryTexture final : public FakeChild<Interface>, public MemoryTextureData {
public:
    explicit MemoryTexture(const Desc& desc) : desc(desc)
    {
        usage = desc.Usage;
        cpuAccess = desc.CPUAccessFlags;
        // Paired with the decrement in the destructor, so the shared count returns to its earlier
        // value once the textures are released, and a test can notice one that was kept.
        ++fakeObjectsAlive;
    }
    ~MemoryTexture() override { --fakeObjectsAlive; }
    bool Answer(REFIID riid, void** object) override
    {
        // The object has two bases, so the cast to the interface is what yields a pointer a COM
        // caller can use.
        if (riid == IID_IUnknown || riid == IID_ID3D11Resource || riid == MemoryTextureIid(static_cast<Interface*>(this))) {
            *object = static_cast<Interface*>(this);
            return true;
        }
        return false;
    }
    void GetType(D3D11_RESOURCE_DIMENSION* dimension) override { *dimension = Dimension; }
    // Gives the description as it stands now, including the level count that Make fills in when
    // the caller asked for 0.
    void GetDesc(Desc* out) override { *out = desc; }
    Desc desc;
};

using MemoryTexture1D = MemoryTexture<ID3D11Texture1D, D3D11_TEXTURE1D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE1D>;
using MemoryTexture2D = MemoryTexture<ID3D11Texture2D, D3D11_TEXTURE2D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE2D>;
using MemoryTexture3D = MemoryTexture<ID3D11Texture3D, D3D11_TEXTURE3D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE3D>;

inline MemoryTextureData* MemoryDataOf(ID3D11Resource* resource)
{
    // A cast sideways between the two bases of MemoryTexture, which only dynamic_cast can do from
    // a resource pointer. A null resource, or one that is no MemoryTexture such as a buffer, gives
    // null, and the callers check for that.
    return resource ? dynamic_cast<MemoryTextureData*>(resource) : nullptr;
}

class MemoryContext final : public FakeChild<ID3D11DeviceContext1> {
public:
    struct Resolve {
        ID3D11Resource* destination;
        UINT destinationSubresource;
        ID3D11Resource* source;
        UINT sourceSubresource;
        DXGI_FORMAT format;
    };

    bool Answer(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_ID3D11DeviceContext || riid == IID_ID3D11DeviceContext1) {
            *object = static_cast<ID3D11DeviceContext1*>(this);
            return true;
        }
        return false;
    }

    HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT, D3D11_MAPPED_SUBRESOURCE* mapped) override
    {
        MemoryTextureData* data = MemoryDataOf(resource);
        // Refuses whatever has no bytes here, is not a staging texture or is out of range. Reading
        // also needs the CPU read flag; the other map types are not held to a flag. A refused call
        // leaves the output untouched and is not recorded.
        if (data == nullptr || data->usage != D3D11_USAGE_STAGING || subresource >= data->subresources.size()
            || (type == D3D11_MAP_READ && (data->cpuAccess & D3D11_CPU_ACCESS_READ) == 0))
            return E_INVALIDARG;
        // The pointer handed out leads straight into the stored bytes, so a write through it
        // changes the texture at once and Unmap has nothing to write back.
        MemoryTextureData::Subresource& sub = data->subresources[subresource];
        *mapped = {sub.bytes.data(), sub.rowPitch, sub.depthPitch};
        // Recorded after the checks, unlike copies and resolves, so this list holds successful
        // maps only and can be compared with the unmaps count.
        maps.push_back({resource, subresource});
        return S_OK;
    }
    void Unmap(ID3D11Resource*, UINT) override { ++unmaps; }
    // Same layout on both sides: the bytes are copied whole.
    void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override
    {
        // Recorded before anything is checked, so a copy between resources without bytes still
        // shows up. If the subresource counts differ nothing is moved, and a single pair of
        // unequal size is skipped while the others are copied.
        copies.push_back({destination, source});
        MemoryTextureData* to = MemoryDataOf(destination);
        MemoryTextureData* from = MemoryDataOf(source);
        if (to && from && to->subresources.size() == from->subresources.size())
            for (size_t i = 0; i < to->subresources.size(); ++i)
                if (to->subresources[i].bytes.size() == from->subresources[i].bytes.size())
                    to->subresources[i].bytes = from->subresources[i].bytes;
    }
    void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
                            UINT sourceSubresource, DXGI_FORMAT format) override
    {
        // Recorded even when an index is out of range and no bytes move. The format is only noted;
        // the bytes are taken over without conversion.
        resolves.push_back({destination, destinationSubresource, source, sourceSubresource, format});
        MemoryTextureData* to = MemoryDataOf(destination);
        MemoryTextureData* from = MemoryDataOf(source);
        if (to && from && destinationSubresource < to->subresources.size()
            && sourceSubresource < from->subresources.size())
            to->subresources[destinationSubresource].bytes = from->subresources[sourceSubresource].bytes;
    }
    void Flush() override { ++flushes; }

    // Calls that move no texels.
    void UpdateSubresource1(ID3D11Resource*, UINT, const D3D11_BOX*, const void*, UINT, UINT, UINT) override {}
    void VSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}
    void GSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}
    void PSSetConstantBuffers1(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}
    void VSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void PSSetShaderResources(UINT, UINT, ID3D11ShaderResourceView* const*) override {}
    void PSSetShader(ID3D11PixelShader*, ID3D11ClassInstance* const*, UINT) override {}
    void PSSetSamplers(UINT, UINT, ID3D11SamplerState* const*) override {}
    void VSSetShader(ID3D11VertexShader*, ID3D11ClassInstance* const*, UINT) override {}
    void DrawIndexed(UINT, UINT, INT) override {}
    void Draw(UINT, UINT) override {}
    void PSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void IASetInputLayout(ID3D11InputLayout*) override {}
    void IASetVertexBuffers(UINT, UINT, ID3D11Buffer* const*, const UINT*, const UINT*) override {}
    void IASetIndexBuffer(ID3D11Buffer*, DXGI_FORMAT, UINT) override {}
    void GSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void GSSetShader(ID3D11GeometryShader*, ID3D11ClassInstance* const*, UINT) override {}
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY) override {}
    void OMSetRenderTargets(UINT, ID3D11RenderTargetView* const*, ID3D11DepthStencilView*) override {}
    void OMSetBlendState(ID3D11BlendState*, const FLOAT[4], UINT) override {}
    void OMSetDepthStencilState(ID3D11DepthStencilState*, UINT) override {}
    void RSSetState(ID3D11RasterizerState*) override {}
    void RSSetViewports(UINT, const D3D11_VIEWPORT*) override {}
    void RSSetScissorRects(UINT, const D3D11_RECT*) override {}
    // Succeeds silently, so a readback after an upload through here still shows the texels from
    // before it.
    void UpdateSubresource(ID3D11Resource*, UINT, const D3D11_BOX*, const void*, UINT, UINT) override {}
    void ClearRenderTargetView(ID3D11RenderTargetView*, const FLOAT[4]) override {}
    void ClearDepthStencilView(ID3D11DepthStencilView*, UINT, FLOAT, UINT8) override {}
    void GenerateMips(ID3D11ShaderResourceView*) override {}
    // The getters report empty slots. Direct3D hands out a reference with each object it returns,
    // so null entries leave a caller that saves and restores state with nothing to release.
    void PSGetShaderResources(UINT, UINT n, ID3D11ShaderResourceView** v) override { memset(v, 0, n * sizeof(*v)); }
    void PSGetSamplers(UINT, UINT n, ID3D11SamplerState** s) override { memset(s, 0, n * sizeof(*s)); }
    void GSGetShader(ID3D11GeometryShader** s, ID3D11ClassInstance**, UINT* n) override
    {
        *s = nullptr;
        if (n)
            *n = 0;
    }
    void OMGetRenderTargets(UINT n, ID3D11RenderTargetView** v, ID3D11DepthStencilView** d) override
    {
        memset(v, 0, n * sizeof(*v));
        if (d)
            *d = nullptr;
    }
    void RSGetState(ID3D11RasterizerState** s) override { *s = nullptr; }
    void ClearState() override {}

    // These lists hold bare pointers without references: good for comparing with textures the test
    // still owns, not for calling into after a release.
    std::vector<std::pair<ID3D11Resource*, UINT>> maps;
    std::vector<std::pair<ID3D11Resource*, ID3D11Resource*>> copies; // destination, source
    std::vector<Resolve> resolves;
    UINT unmaps = 0;
    UINT flushes = 0;
};

class MemoryDevice final : public FakeCom<ID3D11Device> {
public:
    MemoryDevice()
    {
        // The device owns the first reference to each of these four helpers and gives it up in its
        // destructor.
        context = new MemoryContext();
        adapter = new FakeAdapter();
        dxgi = new FakeDxgiDevice(adapter);
        multithread = new FakeMultithread();
    }
    ~MemoryDevice() override
    {
        // Entries for a null interface are stored too, hence the check before releasing.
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

    HRESULT CreateTexture1D(const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture1D** texture) override
    {
        // Notes the description as requested, before creation can fail. A level count of 0 stays 0
        // here, while the texture's own GetDesc reports the full chain, and a refused texture
        // appears in this list but not in made.
        textures1D.push_back(*desc);
        return Make<MemoryTexture1D>(*desc, desc->Width, 1, 1, desc->ArraySize, data, texture);
    }
    HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture2D** texture) override
    {
        textures2D.push_back(*desc);
        return Make<MemoryTexture2D>(*desc, desc->Width, desc->Height, 1, desc->ArraySize, data, texture);
    }
    HRESULT CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture3D** texture) override
    {
        textures3D.push_back(*desc);
        // Depth goes in as a dimension and the item count is 1, so a volume has one subresource
        // for each level, holding its slices together.
        return Make<MemoryTexture3D>(*desc, desc->Width, desc->Height, desc->Depth, 1, data, texture);
    }
    // Without a description the view carries a zeroed one; nothing is derived from the resource,
    // and the same goes for the two view kinds below.
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** view) override
    {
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
        *view = new FakeDepthView(resource, desc ? *desc : D3D11_DEPTH_STENCIL_VIEW_DESC{});
        return S_OK;
    }
    // Initial data is dropped: buffers have no readable bytes in this device.
    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA*, ID3D11Buffer** buffer) override
    {
        *buffer = new FakeBuffer(*desc);
        return S_OK;
    }
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC*, UINT, const void*, SIZE_T, ID3D11InputLayout**) override
    {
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
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return D3D_FEATURE_LEVEL_11_1; }
    void GetImmediateContext(ID3D11DeviceContext** out) override
    {
        // The caller receives a reference of its own, as COM requires; without this its Release
        // would use up the one the device holds.
        context->AddRef();
        *out = context;
    }
    // Gives the same answer for each format. A test sets formatSupport to 0 to make the query
    // fail.
    HRESULT CheckFormatSupport(DXGI_FORMAT, UINT* support) override
    {
        *support = formatSupport;
        return formatSupport != 0 ? S_OK : E_FAIL;
    }
    // Offers only a sample count of 1. Other counts succeed with 0 quality levels, which is how
    // Direct3D says a count is not supported.
    HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT, UINT count, UINT* levels) override
    {
        *levels = count == 1 ? 1 : 0;
        return S_OK;
    }
    HRESULT GetPrivateData(REFGUID, UINT* size, void*) override
    {
        *size = 0;
        return DXGI_ERROR_NOT_FOUND;
    }
    HRESULT SetPrivateData(REFGUID, UINT, const void*) override { return E_NOTIMPL; }
    HRESULT SetPrivateDataInterface(REFGUID name, const IUnknown* object) override
    {
        // The interface takes a const pointer, but counting references changes the object, so the
        // const has to go.
        auto* unknown = const_cast<IUnknown*>(object);
        if (unknown)
            unknown->AddRef();
        // Appends without looking for the name, so setting one twice keeps both objects referenced
        // until the device is destroyed.
        privateInterfaces.push_back({name, unknown});
        return S_OK;
    }

    // Every texture made so far, in order, without a reference of its own.
    std::vector<ID3D11Resource*> made;
    std::vector<D3D11_TEXTURE1D_DESC> textures1D;
    std::vector<D3D11_TEXTURE2D_DESC> textures2D;
    std::vector<D3D11_TEXTURE3D_DESC> textures3D;
    UINT formatSupport = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    MemoryContext* context;

private:
    template <typename Texture, typename Desc, typename Interface>
    HRESULT Make(const Desc& desc, UINT width, UINT height, UINT depth, UINT items, const D3D11_SUBRESOURCE_DATA* data,
                 Interface** out)
    {
        *out = nullptr;
        // Made before the sizes are checked, so the failure path below has to release it. The
        // output was already set to null, so a failed call leaves no stale pointer behind.
        auto* texture = new Texture(desc);
        UINT mips = desc.MipLevels;
        if (mips == 0) {
            // The full chain, as the device fills it in.
            mips = 1;
            // Counts levels until every side is 1: 64x16 goes 32x8, 16x4, 8x2, 4x1, 2x1, 1x1,
            // which makes 7 with the first.
            for (UINT w = width, h = height, d = depth; w > 1 || h > 1 || d > 1; ++mips) {
                w = w > 1 ? w / 2 : 1;
                h = h > 1 ? h / 2 : 1;
                d = d > 1 ? d / 2 : 1;
            }
            // Written to the texture's own copy only; the caller's description is const and keeps
            // its 0.
            texture->desc.MipLevels = mips;
        }
        // The zero check comes first, so Allocate is not asked to lay out an empty level.
        if (width == 0 || height == 0 || depth == 0 || items == 0
            || !texture->Allocate(width, height, depth, mips, items, desc.Format, data)) {
            texture->Release();
            return E_INVALIDARG;
        }
        made.push_back(texture);
        *out = texture;
        return S_OK;
    }

    FakeAdapter* adapter;
    FakeDxgiDevice* dxgi;
    FakeMultithread* multithread;
    std::vector<std::pair<GUID, IUnknown*>> privateInterfaces;
};

// The process's render device over a MemoryDevice, for as long as the object lives. One at a time.
class StartedMemoryDevice {
public:
    StartedMemoryDevice()
    {
        // Has to precede the render device, whose creation callback carries no user pointer and
        // reads this slot. A second live object would overwrite it, hence one at a time.
        Current() = this;
        // The window handle is a mere number that ClientSize ignores, so no window is needed.
        device = new D3D11RenderDevice(reinterpret_cast<HWND>(0x1234), CreateDevice, ClientSize);
        started = device->Init();
    }
    ~StartedMemoryDevice()
    {
        // The render device goes first, while the memory device under it is still held by this
        // object's own reference; the slot is cleared last.
        device.Reset();
        memory->Release();
        Current() = nullptr;
    }
    StartedMemoryDevice(const StartedMemoryDevice&) = delete;
    StartedMemoryDevice& operator=(const StartedMemoryDevice&) = delete;

    MemoryDevice& Memory() { return *memory; }
    // The result of Init. Memory() can be used even when this is false, as this object holds its
    // own reference.
    bool Started() const { return started; }

private:
    static StartedMemoryDevice*& Current()
    {
        static StartedMemoryDevice* current = nullptr;
        return current;
    }
    static HRESULT CreateDevice(IDXGIAdapter*, D3D_DRIVER_TYPE, void*, UINT, const D3D_FEATURE_LEVEL*, UINT, UINT,
                                ID3D11Device** device, D3D_FEATURE_LEVEL* level, ID3D11DeviceContext** context)
    {
        MemoryDevice* memory = Current()->memory;
        // One reference for each pointer handed out, since the receiver releases both. The
        // reference from construction stays with StartedMemoryDevice. The requested adapter,
        // driver type and feature levels are ignored.
        memory->AddRef();
        memory->context->AddRef();
        *device = memory;
        *context = memory->context;
        *level = D3D_FEATURE_LEVEL_11_1;
        return S_OK;
    }
    // Reports a fixed 64x32 client area, whatever the handle.
    static bool ClientSize(HWND, int32_t* width, int32_t* height)
    {
        *width = 64;
        *height = 32;
        return true;
    }

    // Initialised before the constructor body runs, so the memory device exists by the time the
    // callback can ask for it.
    MemoryDevice* memory = new MemoryDevice();
    RefPtr<D3D11RenderDevice> device;
    bool started = false;
};
