/*
 * Lets rendering code run without a GPU and leaves a trace that tests can read. FakeDevice hands
 * out in-memory objects and logs requests for them; its one RecordingContext logs bindings and
 * draws, and moves texels for copies and resolves. Tests steer failures through public fields such
 * as buffersLeft, refuseViews and maxTextureSize. The context's records hold plain pointers
 * without references, so they are good for comparing but can be followed only while something else
 * keeps the object alive. StartedFakeDevice joins a FakeDevice to a D3D11RenderDevice through a
 * static pointer that its callbacks read.
 */
#pragma once
// The one Direct3D 11 device of the tests with its immediate (11.1) context, over the objects of
// FakeD3D11.h; and StartedFakeDevice, the process's render device started over one.
#include "engine/render/D3D11RenderDevice.h"
#include "support/engine/FakeD3D11.h"

// The context keeps structured records of the calls that bind state, update, copy and draw, and one line
// of text for each other call that matters to the tests. Map, CopyResource and ResolveSubresource move the
// texels of the device's textures; only staging textures map.
class RecordingContext final : public FakeChild<ID3D11DeviceContext1> {
public:
    // A call that binds a range of slots from first on.
    struct Range {
        UINT first;
        // Addresses of views or samplers with their type dropped, so that one record type serves
        // both kinds of call.
        std::vector<void*> items;
    };
    struct Resolve {
        ID3D11Resource* destination;
        UINT destinationSubresource;
        ID3D11Resource* source;
        UINT sourceSubresource;
        DXGI_FORMAT format;
    };
    // One UpdateSubresource1 call; the subresource index and the pitches are not kept.
    struct Update {
        ID3D11Resource* resource;
        // All zeros when the call gave no box; bytes is then empty too.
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
    struct ConstantBinding {
        // 'v', 'g' or 'p' for the vertex, geometry or pixel shader.
        char stage;
        ID3D11Buffer* buffer;
        // Counted in shader constants of 16 bytes, as the 11.1 calls take them: first 16 with
        // count 32 covers bytes 256 to 767 of the buffer.
        UINT first;
        UINT count;
    };

    bool Answer(REFIID riid, void** object) override
    {
        // With offers11_1 off, a query for the 11.1 interface ends in E_NOINTERFACE while the 11.0
        // one still succeeds, which puts the caller on its 11.0 path.
        if (riid == IID_ID3D11DeviceContext1 && !offers11_1)
            return false;
        // The three interfaces lie on one inheritance chain, so the same pointer value serves them
        // all.
        if (riid == IID_IUnknown || riid == IID_ID3D11DeviceContext || riid == IID_ID3D11DeviceContext1) {
            *object = static_cast<ID3D11DeviceContext1*>(this);
            return true;
        }
        return false;
    }

    // The resource is not changed; the written bytes are found in updates. For a buffer the box
    // counts bytes, so left 256 and right 320 keep 64 bytes, taken from the start of data and not
    // from 256 bytes into it.
    void UpdateSubresource1(ID3D11Resource* resource, UINT, const D3D11_BOX* box, const void* data, UINT, UINT,
                            UINT flags) override
    {
        // Without a box the whole resource is written; only boxed writes (the buffer rings') keep their bytes.
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (box == nullptr)
            updates.push_back({resource, D3D11_BOX{}, {}, flags});
        else
            updates.push_back({resource, *box, std::vector<uint8_t>(bytes, bytes + (box->right - box->left)), flags});
    }
    void IASetVertexBuffers(UINT slot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                            const UINT* offsets) override
    {
        // Binding several buffers at once, or any slot but 0, leaves no record.
        if (slot == 0 && count == 1)
            vertexBindings.push_back({buffers[0], strides[0], offsets[0]});
    }
    void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override
    {
        indexBindings.push_back({buffer, format, offset});
    }
    void VSSetConstantBuffers1(UINT, UINT count, ID3D11Buffer* const* b, const UINT* f, const UINT* n) override
    {
        // A record needs both range arrays; a call that binds whole buffers by passing null for
        // them is left out. Only the first buffer of the call is kept, and its slot is not.
        if (count > 0 && f != nullptr && n != nullptr)
            constantBindings.push_back({'v', b[0], f[0], n[0]});
    }
    void GSSetConstantBuffers1(UINT, UINT count, ID3D11Buffer* const* b, const UINT* f, const UINT* n) override
    {
        if (count > 0 && f != nullptr && n != nullptr)
            constantBindings.push_back({'g', b[0], f[0], n[0]});
    }
    void PSSetConstantBuffers1(UINT, UINT count, ID3D11Buffer* const* b, const UINT* f, const UINT* n) override
    {
        if (count > 0 && f != nullptr && n != nullptr)
            constantBindings.push_back({'p', b[0], f[0], n[0]});
    }
    void PSSetShaderResources(UINT slot, UINT count, ID3D11ShaderResourceView* const* views) override
    {
        // An unbinding call with count 0 still adds an entry, a null one, so pixelViews and
        // viewCalls grow in step until Forget empties viewCalls.
        pixelViews.push_back(count > 0 ? views[0] : nullptr);
        viewCalls.push_back({slot, std::vector<void*>(views, views + count)});
        Note("ps view " + std::to_string(slot) + " " + std::to_string(count));
    }
    void DrawIndexed(UINT count, UINT start, INT base) override
    {
        // The numbers follow the argument order: 36 indices from index 6 with base vertex 4 read
        // "draw indexed 36 6 4".
        Note("draw indexed " + std::to_string(count) + " " + std::to_string(start) + " " + std::to_string(base));
    }
    void Draw(UINT count, UINT start) override { Note("draw " + std::to_string(count) + " " + std::to_string(start)); }
    void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override
    {
        Note("topology " + std::to_string(topology));
    }
    void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) override
    {
        // Only the first colour view is remembered, and without a reference: a bound view must
        // outlive any later OMGetRenderTargets, which calls AddRef on it.
        boundColor = count ? views[0] : nullptr;
        boundDepth = depth;
        Note("targets");
    }
    void RSSetViewports(UINT count, const D3D11_VIEWPORT* v) override
    {
        viewports.insert(viewports.end(), v, v + count);
        viewport = v[0];
        // The text cuts sizes to whole numbers, so 640 by 360.5 reads "viewport 640x360"; the
        // exact values are in viewports.
        Note("viewport " + std::to_string(int(v[0].Width)) + "x" + std::to_string(int(v[0].Height)));
    }
    // Leaves a line in calls and nothing more: boundColor, boundDepth and viewport keep their last
    // values.
    void ClearState() override { Note("clear state"); }
    void Flush() override
    {
        ++flushes;
        Note("flush");
    }

    // Calls no test here looks at.
    void VSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void PSSetShader(ID3D11PixelShader*, ID3D11ClassInstance* const*, UINT) override {}
    // Each call is recorded twice: flattened to one entry per slot in samplerBindings, and whole
    // in samplerCalls. Slot 2 with two samplers gives entries for slots 2 and 3 in the first and a
    // single range in the second.
    void PSSetSamplers(UINT slot, UINT count, ID3D11SamplerState* const* samplers) override
    {
        for (UINT i = 0; i < count; ++i)
            samplerBindings.push_back({slot + i, samplers[i]});
        samplerCalls.push_back({slot, std::vector<void*>(samplers, samplers + count)});
    }
    void VSSetShader(ID3D11VertexShader*, ID3D11ClassInstance* const*, UINT) override {}
    HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT, D3D11_MAPPED_SUBRESOURCE* mapped) override
    {
        MemoryTextureData* data = MemoryDataOf(resource);
        // Buffers carry no MemoryTextureData, so they are refused here along with non-staging
        // textures, subresources out of range and reads without CPU read access. A refused call
        // leaves mapped untouched and adds nothing to maps.
        if (data == nullptr || data->usage != D3D11_USAGE_STAGING || subresource >= data->subresources.size()
            || (type == D3D11_MAP_READ && (data->cpuAccess & D3D11_CPU_ACCESS_READ) == 0))
            return E_INVALIDARG;
        // The caller gets the stored bytes themselves, not a copy. Rows are padded, so it must
        // step by RowPitch: a 64-pixel row of 4-byte texels is 256 bytes long but 268 apart.
        MemoryTextureData::Subresource& sub = data->subresources[subresource];
        *mapped = {sub.bytes.data(), sub.rowPitch, sub.depthPitch};
        maps.push_back({resource, subresource});
        return S_OK;
    }
    // Writes through the mapped pointer are already in the texture, so there is nothing to send
    // back; the count can be compared with the size of maps.
    void Unmap(ID3D11Resource*, UINT) override { ++unmaps; }
    void PSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void IASetInputLayout(ID3D11InputLayout*) override {}
    void GSSetConstantBuffers(UINT, UINT, ID3D11Buffer* const*) override {}
    void GSSetShader(ID3D11GeometryShader*, ID3D11ClassInstance* const*, UINT) override {}
    void OMSetBlendState(ID3D11BlendState* state, const FLOAT factor[4], UINT mask) override
    {
        // The state objects form a history, null for the default state included, while the factor
        // and mask below keep just the latest call's values.
        blends.push_back(state);
        blendFactor = {factor[0], factor[1], factor[2], factor[3]};
        sampleMask = mask;
    }
    // The stencil reference value is dropped.
    void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT) override { depths.push_back(state); }
    void RSSetState(ID3D11RasterizerState* state) override { rasterizers.push_back(state); }
    void RSSetScissorRects(UINT count, const D3D11_RECT* r) override { scissors.insert(scissors.end(), r, r + count); }
    // Same layout on both sides: the bytes are copied whole.
    void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override
    {
        // Recorded before the checks, so a copy that moves no texels still shows up.
        copies.push_back({destination, source});
        MemoryTextureData* to = MemoryDataOf(destination);
        MemoryTextureData* from = MemoryDataOf(source);
        // Levels are matched by index and skipped when their byte sizes differ. Formats are not
        // compared: two formats with equal row sizes and row counts copy as raw bytes.
        if (to && from && to->subresources.size() == from->subresources.size())
            for (size_t i = 0; i < to->subresources.size(); ++i)
                if (to->subresources[i].bytes.size() == from->subresources[i].bytes.size())
                    to->subresources[i].bytes = from->subresources[i].bytes;
    }
    void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                           UINT rowPitch, UINT depthPitch) override
    {
        // Keeps the arguments only. Neither the texture nor the record receives the bytes, and
        // data is the caller's pointer, which may be stale once the call has returned.
        subresourceUpdates.push_back({resource, subresource, box != nullptr, box ? *box : D3D11_BOX{}, data, rowPitch,
                                      depthPitch});
    }
    // The clear is only recorded; the texels behind the view keep their old bytes, so a readback
    // does not show the colour.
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
    void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
                            UINT sourceSubresource, DXGI_FORMAT format) override
    {
        // The record is made even when an index is out of range or an object has no texels; in
        // those cases no bytes move.
        resolves.push_back({destination, destinationSubresource, source, sourceSubresource, format});
        MemoryTextureData* to = MemoryDataOf(destination);
        MemoryTextureData* from = MemoryDataOf(source);
        // A multisampled texture stores a single sample, so taking over the source's bytes does
        // the work of averaging. The padding comes along, and the format argument plays no part.
        if (to && from && destinationSubresource < to->subresources.size()
            && sourceSubresource < from->subresources.size())
            to->subresources[destinationSubresource].bytes = from->subresources[sourceSubresource].bytes;
    }
    // The getters for pixel shader views and samplers report empty slots whatever was bound, so
    // code that saves and restores state gets nulls back and has nothing to release.
    void PSGetShaderResources(UINT, UINT n, ID3D11ShaderResourceView** v) override { memset(v, 0, n * sizeof(*v)); }
    void PSGetSamplers(UINT, UINT n, ID3D11SamplerState** s) override { memset(s, 0, n * sizeof(*s)); }
    void GSGetShader(ID3D11GeometryShader** s, ID3D11ClassInstance**, UINT* n) override
    {
        *s = nullptr;
        // The class-instance count is optional, so a null pointer is accepted.
        if (n)
            *n = 0;
    }
    // The views last bound, each with a reference for the caller.
    void OMGetRenderTargets(UINT n, ID3D11RenderTargetView** v, ID3D11DepthStencilView** d) override
    {
        // The whole array is nulled first because only slot 0 can be filled: a request for 8 views
        // returns the bound one and 7 nulls.
        if (v != nullptr)
            memset(v, 0, n * sizeof(*v));
        if (v != nullptr && n > 0 && boundColor != nullptr) {
            // As with Direct3D's own getter, the caller owns this reference and has to release it.
            boundColor->AddRef();
            v[0] = boundColor;
        }
        if (d) {
            *d = boundDepth;
            // A null depth view is handed back as null, with no reference to count.
            if (boundDepth != nullptr)
                boundDepth->AddRef();
        }
    }
    void RSGetState(ID3D11RasterizerState** s) override { *s = nullptr; }

    void Note(const std::string& line) { calls.push_back(line); }
    // Drops the state-binding records: blends, depth-stencil and rasterizer states, samplers, views,
    // viewports and scissors.
    void Forget()
    {
        // Lets a test look only at what is bound from here on. The text in calls, the draw-time
        // bindings, samplerBindings and pixelViews stay, as do the latest blendFactor, sampleMask
        // and viewport.
        blends.clear();
        depths.clear();
        rasterizers.clear();
        samplerCalls.clear();
        viewCalls.clear();
        viewports.clear();
        scissors.clear();
    }

    // UpdateSubresource calls (the 11.0 form).
    struct SubresourceUpdate {
        ID3D11Resource* resource;
        UINT subresource;
        // Tells a call without a box from one whose box is all zeros, since box is zero-filled in
        // both cases.
        bool hasBox;
        D3D11_BOX box;
        // For comparing with the pointer the test passed, not for reading.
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

    // Independent of the device's level: lowering the feature level alone does not take the 11.1
    // interface away.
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
    std::vector<ID3D11ShaderResourceView*> pixelViews; // the first view of each call
    std::vector<Range> viewCalls;
    std::vector<Range> samplerCalls;
    std::vector<ID3D11BlendState*> blends;
    std::vector<FLOAT> blendFactor;
    UINT sampleMask = 0;
    std::vector<ID3D11DepthStencilState*> depths;
    std::vector<ID3D11RasterizerState*> rasterizers;
    std::vector<D3D11_VIEWPORT> viewports; // every one set, in order
    std::vector<D3D11_RECT> scissors;
    std::vector<std::pair<ID3D11Resource*, UINT>> maps;
    std::vector<Resolve> resolves;
    UINT unmaps = 0;
    UINT flushes = 0;
    // One list for draws, clears, targets, viewports and flushes, so the order between different
    // kinds of call can be checked.
    std::vector<std::string> calls;
    // The views of the latest OMSetRenderTargets, null after a call that unbinds them.
    ID3D11RenderTargetView* boundColor = nullptr;
    ID3D11DepthStencilView* boundDepth = nullptr;
    D3D11_VIEWPORT viewport = {}; // the first of the last call
};

// The device records what it is asked to make: buffers, textures (whose texels it keeps, initial data
// included), views, states with their descriptions, and shaders and input layouts with their code. Texture
// creation fails as a device's does for a zero size or one past maxTextureSize; failCreation makes every
// state, shader and input-layout creation fail.
class FakeDevice final : public FakeCom<ID3D11Device> {
public:
    // Each object starts with one reference, which belongs to the device until its destructor. The
    // adapter must exist before the DXGI device, which stores its pointer without adding a
    // reference.
    FakeDevice()
    {
        context = new RecordingContext();
        adapter = new FakeAdapter();
        dxgi = new FakeDxgiDevice(adapter);
        multithread = new FakeMultithread();
    }
    ~FakeDevice() override
    {
        // An entry made with a null object records a detach and has nothing to release.
        for (auto& entry : privateInterfaces)
            if (entry.second)
                entry.second->Release();
        // This gives up the device's own reference; a context that a caller still holds lives on
        // after the device.
        context->Release();
        dxgi->Release();
        adapter->Release();
        multithread->Release();
    }

    bool Answer(REFIID riid, void** object) override
    {
        // The answer is a separate object with its own count. The reference that QueryInterface
        // adds therefore goes to that object and does not keep the device alive.
        if (riid == IID_IDXGIDevice) {
            *object = static_cast<IDXGIDevice*>(dxgi);
            return true;
        }
        if (riid == IID_ID3D10Multithread) {
            *object = static_cast<ID3D10Multithread*>(multithread);
            return true;
        }
        // No other interface is answered, IUnknown and ID3D11Device included.
        return false;
    }

    HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                         ID3D11Buffer** buffer) override
    {
        // All three logs are written before the failure check, so a refused buffer has its entries
        // too and one index fits all of them. This one holds the caller's pointer: test it for
        // null, and read the contents from bufferBytes.
        initialData.push_back(data);
        bufferDescs.push_back(*desc);
        // The initial data is the caller's only for the call: keep a copy for tests that read it back.
        const auto* first = data != nullptr ? static_cast<const uint8_t*>(data->pSysMem) : nullptr;
        // Without initial data both ends of the range are null, which makes an empty vector and
        // keeps the indices in step.
        bufferBytes.emplace_back(first, first != nullptr ? first + desc->ByteWidth : nullptr);
        // Counts down to a failure at a chosen moment: with buffersLeft at 2, two buffers are made
        // and the third call returns E_OUTOFMEMORY.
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
        // Logged as asked and before Make can refuse, so a mip count of 0 stays 0 here even though
        // the texture itself reports the full chain.
        textures.push_back(*desc);
        NoteCreation(D3D11_RESOURCE_DIMENSION_TEXTURE2D, desc->Width, desc->Height, 1, desc->MipLevels,
                     desc->ArraySize, data);
        return Make<FakeTexture2D>(*desc, desc->Width, desc->Height, 1, desc->ArraySize, data, texture);
    }
    HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                     ID3D11ShaderResourceView** view) override
    {
        // refuseViews covers shader resource views only; colour and depth views are still made.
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
        // A null description is legal and means the whole resource; the view then reports a zeroed
        // description, not one derived from the resource.
        return S_OK;
    }
    HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                   ID3D11DepthStencilView** view) override
    {
        // The only view descriptions the device logs; those of the other two kinds are read from
        // the view through GetDesc.
        depthViews.push_back(desc ? *desc : D3D11_DEPTH_STENCIL_VIEW_DESC{});
        *view = new FakeDepthView(resource, desc ? *desc : D3D11_DEPTH_STENCIL_VIEW_DESC{});
        return S_OK;
    }
    HRESULT CreateTexture1D(const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture1D** texture) override
    {
        textures1D.push_back(*desc);
        // A 1D texture goes through the shared code with height and depth 1, which keeps the
        // zero-size check and the mip chain working on its width alone.
        NoteCreation(D3D11_RESOURCE_DIMENSION_TEXTURE1D, desc->Width, 1, 1, desc->MipLevels, desc->ArraySize, data);
        return Make<FakeTexture1D>(*desc, desc->Width, 1, 1, desc->ArraySize, data, texture);
    }
    HRESULT CreateTexture3D(const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* data,
                            ID3D11Texture3D** texture) override
    {
        textures3D.push_back(*desc);
        // A 3D texture has no array, so it counts as one item; its depth shrinks with the levels
        // instead.
        NoteCreation(D3D11_RESOURCE_DIMENSION_TEXTURE3D, desc->Width, desc->Height, desc->Depth, desc->MipLevels, 1,
                     data);
        return Make<FakeTexture3D>(*desc, desc->Width, desc->Height, desc->Depth, 1, data, texture);
    }
    HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* e, UINT n, const void* code, SIZE_T size,
                              ID3D11InputLayout** layout) override
    {
        *layout = nullptr;
        // Nothing is checked against the bytecode beyond its being there, so any non-empty bytes
        // will do as a shader signature.
        if (code == nullptr || size == 0 || failCreation)
            return E_INVALIDARG;
        auto* made = new FakeCode<ID3D11InputLayout>(code, size);
        // The element records are copied, but their SemanticName pointers still refer to the
        // caller's strings.
        made->elements.assign(e, e + n);
        *layout = made;
        ++inputLayoutsMade;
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
    HRESULT CreateBlendState(const D3D11_BLEND_DESC* d, ID3D11BlendState** s) override { return MakeState(d, s, blendDescs); }
    HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* d, ID3D11DepthStencilState** s) override
    {
        return MakeState(d, s, depthDescs);
    }
    HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* d, ID3D11RasterizerState** s) override
    {
        return MakeState(d, s, rasterizerDescs);
    }
    HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* d, ID3D11SamplerState** s) override
    {
        return MakeState(d, s, samplerDescs);
    }
    D3D_FEATURE_LEVEL GetFeatureLevel() override { return level; }
    void GetImmediateContext(ID3D11DeviceContext** out) override
    {
        // The caller receives its own reference and must release it.
        context->AddRef();
        *out = context;
    }
    HRESULT CheckFormatSupport(DXGI_FORMAT format, UINT* support) override
    {
        // An entry for the format wins over the general value, even an entry of 0, so one format
        // can fail while the others pass. With neither set the result is 0 and E_FAIL.
        auto it = formatSupportFor.find(format);
        *support = it != formatSupportFor.end() ? it->second : formatSupport;
        return *support != 0 ? S_OK : E_FAIL;
    }
    // One level for a count up to the format's entry in maxSamplesFor (1 when it has none).
    HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT count, UINT* levels) override
    {
        // With an entry of 4, counts up to 4 report one quality level and 8 reports none; without
        // an entry only a count above 1 reports none. The call succeeds either way, so the caller
        // has to look at levels.
        auto it = maxSamplesFor.find(format);
        *levels = count <= (it != maxSamplesFor.end() ? it->second : 1u) ? 1 : 0;
        qualityQueries.push_back({format, count});
        return S_OK;
    }
    // Interface entries only: the last one set under the name, with a reference added.
    HRESULT GetPrivateData(REFGUID name, UINT* size, void* data) override
    {
        // Searched from the newest entry back, because setting a name again appends and does not
        // replace.
        for (auto entry = privateInterfaces.rbegin(); entry != privateInterfaces.rend(); ++entry) {
            if (!(entry->first == name))
                continue;
            // The latest entry is a detach: stop here, or an older object under the same name
            // would be found.
            if (entry->second == nullptr)
                break;
            // On this path size is left as the caller set it, and no reference is added.
            if (data == nullptr || *size < sizeof(IUnknown*))
                return E_INVALIDARG;
            // The reference goes to the caller together with the pointer copied below.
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
        // The log owns a reference, so the object outlives the caller's own release. The
        // const_cast above is needed because AddRef is not const.
        if (unknown)
            unknown->AddRef();
        // Earlier entries under the name stay and keep their references until the device is
        // destroyed, so a replaced object is not released at this point.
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
        // Three levels of a six-item array copy 18 records; a mip count of 0 copies none. The
        // copies are shallow, so their pSysMem pointers are still the caller's.
        if (data != nullptr)
            creation.initialData.assign(data, data + size_t(mips) * items);
        creations.push_back(creation);
    }
    // Textures larger than maxTextureSize (0: no limit) are refused with E_INVALIDARG.
    bool Refused(UINT width, UINT height, UINT depth) const
    {
        // The limit itself is allowed: with 4096, a side of 4096 passes and 4097 is refused.
        return maxTextureSize != 0 && (width > maxTextureSize || height > maxTextureSize || depth > maxTextureSize);
    }
    // A texture with its texels: a mip count of 0 asks for the full chain, as the device fills it in. A
    // format without a known size gives a texture without texels.
    template <typename Texture, typename Desc, typename Interface>
    HRESULT Make(const Desc& desc, UINT width, UINT height, UINT depth, UINT items, const D3D11_SUBRESOURCE_DATA* data,
                 Interface** out)
    {
        *out = nullptr;
        // A refused texture is in creations but not in made, so the two lists share indices only
        // while nothing has been refused.
        if (width == 0 || height == 0 || depth == 0 || items == 0 || Refused(width, height, depth))
            return E_INVALIDARG;
        auto* texture = new Texture(desc);
        UINT mips = desc.MipLevels;
        if (mips == 0) {
            mips = 1;
            // Halves each side, stopping at 1, until all are 1. For 8 x 2 the steps are 4 x 1, 2 x
            // 1 and 1 x 1, which with the first level makes 4.
            for (UINT w = width, h = height, d = depth; w > 1 || h > 1 || d > 1; ++mips) {
                w = w > 1 ? w / 2 : 1;
                h = h > 1 ? h / 2 : 1;
                d = d > 1 ? d / 2 : 1;
            }
            // GetDesc must report the real level count, as callers loop over it; the logged
            // description keeps the 0.
            texture->desc.MipLevels = mips;
        }
        // Clearing drops any levels stored before the failure. The texture is still returned, but
        // Map refuses it and copies move nothing.
        if (!texture->Allocate(width, height, depth, mips, items, desc.Format, data))
            texture->subresources.clear();
        // The one reference goes to the caller, so an entry dangles once the caller has released
        // the texture.
        made.push_back(texture);
        *out = texture;
        return S_OK;
    }
    template <typename Interface, typename Desc>
    HRESULT MakeState(const Desc* desc, Interface** out, std::vector<Desc>& log)
    {
        // Logged ahead of the failure check, so refused requests are counted too. Equal
        // descriptions are not merged: each call adds an entry and makes a new object, which lets
        // a test see whether its caller caches states.
        log.push_back(*desc);
        *out = nullptr;
        if (failCreation)
            return E_FAIL;
        *out = new FakeState<Interface, Desc>(*desc);
        return S_OK;
    }
    template <typename Interface>
    HRESULT MakeShader(const void* code, SIZE_T size, Interface** out)
    {
        *out = nullptr;
        // Shaders and input layouts fail with E_INVALIDARG where states give E_FAIL.
        if (code == nullptr || size == 0 || failCreation)
            return E_INVALIDARG;
        *out = new FakeCode<Interface>(code, size);
        // One counter for the three shader stages, raised only on success.
        ++shadersMade;
        return S_OK;
    }

    RecordingContext* context;
    FakeAdapter* adapter;
    FakeDxgiDevice* dxgi;
    FakeMultithread* multithread;
    // Only reported, through GetFeatureLevel and at creation; it switches no behaviour of the
    // device or its context.
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_1;
    uint32_t buffersLeft = 0xFFFFFFFF;
    std::vector<const D3D11_SUBRESOURCE_DATA*> initialData;
    std::vector<D3D11_BUFFER_DESC> bufferDescs;
    std::vector<std::vector<uint8_t>> bufferBytes; // initial data, empty when none was given
    std::vector<D3D11_TEXTURE2D_DESC> textures; // 2D, as asked
    // Every texture made so far, in order, without a reference of its own.
    std::vector<ID3D11Resource*> made;
    std::vector<D3D11_TEXTURE1D_DESC> textures1D;
    std::vector<D3D11_TEXTURE3D_DESC> textures3D;
    std::vector<Creation> creations;
    // A limit on each side, checked for width, height and depth alike.
    UINT maxTextureSize = 0;
    UINT formatSupport = 0; // what CheckFormatSupport reports; 0 fails the call
    std::map<DXGI_FORMAT, UINT> formatSupportFor; // per format, in place of formatSupport
    // The highest sample count accepted for a format; one that is not listed gets 1.
    std::map<DXGI_FORMAT, UINT> maxSamplesFor;
    std::vector<std::pair<DXGI_FORMAT, UINT>> qualityQueries;
    HRESULT refuseViews = S_OK;
    std::vector<D3D11_DEPTH_STENCIL_VIEW_DESC> depthViews;
    std::vector<std::pair<GUID, IUnknown*>> privateInterfaces; // in the order set; null for a detach
    bool failCreation = false;
    int shadersMade = 0;
    int inputLayoutsMade = 0;
    std::vector<D3D11_BLEND_DESC> blendDescs;
    std::vector<D3D11_DEPTH_STENCIL_DESC> depthDescs;
    std::vector<D3D11_RASTERIZER_DESC> rasterizerDescs;
    std::vector<D3D11_SAMPLER_DESC> samplerDescs;
};

// A D3D11RenderDevice started over a FakeDevice, with a window client area of the given size: the
// process's render device for tests of code that reaches the Direct3D device through
// D3D11RenderDevice::Instance(). One at a time.
class StartedFakeDevice {
public:
    explicit StartedFakeDevice(D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_1, int32_t width = 640,
                               int32_t height = 480)
        : width(width), height(height)
    {
        // Must come before Init: CreateDevice and ClientSize are static and take no pointer of
        // ours, so they find this object through Current().
        Current() = this;
        // Set before Init because CreateDevice reports this level to the render device.
        fake->level = level;
        device = new D3D11RenderDevice(reinterpret_cast<HWND>(0x1234), CreateDevice, ClientSize);
        // The result is kept and not checked, so a test can also look at a start that fails.
        started = device->Init();
    }
    ~StartedFakeDevice()
    {
        // The render device goes first, while the fake and Current() are still in place for
        // whatever its teardown calls. Only then is the reference from the fake's construction
        // given up.
        device.Reset();
        fake->Release();
        Current() = nullptr;
    }
    // A copy would release the same fake a second time and clear Current() under the original.
    StartedFakeDevice(const StartedFakeDevice&) = delete;
    StartedFakeDevice& operator=(const StartedFakeDevice&) = delete;

    FakeDevice& Fake() { return *fake; }
    RecordingContext& Context() { return *fake->context; }
    D3D11RenderDevice* Device() { return device.Get(); }
    bool Started() const { return started; }

private:
    static StartedFakeDevice*& Current()
    {
        // A single pointer shared by the process: a second StartedFakeDevice would take it over
        // from the first, and destroying either one would null it.
        static StartedFakeDevice* current = nullptr;
        return current;
    }
    static HRESULT CreateDevice(IDXGIAdapter*, D3D_DRIVER_TYPE, void*, UINT, const D3D_FEATURE_LEVEL*, UINT, UINT,
                                ID3D11Device** device, D3D_FEATURE_LEVEL* level, ID3D11DeviceContext** context)
    {
        FakeDevice* fake = Current()->fake;
        // Creation hands the caller one reference to the device and one to the context; without
        // these the caller's releases would use up the fake's own.
        fake->AddRef();
        fake->context->AddRef();
        *device = fake;
        *context = fake->context;
        *level = fake->level;
        // The driver type, flags and requested feature levels are ignored, so creation succeeds
        // whatever is asked for.
        return S_OK;
    }
    // Ignores the window and answers with the size given to the constructor, so no real window is
    // needed for it.
    static bool ClientSize(HWND, int32_t* width, int32_t* height)
    {
        *width = Current()->width;
        *height = Current()->height;
        return true;
    }

    // Created before the constructor body runs, and held by the one reference that the destructor
    // releases.
    FakeDevice* fake = new FakeDevice();
    RefPtr<D3D11RenderDevice> device;
    bool started = false;
    int32_t width;
    int32_t height;
};
