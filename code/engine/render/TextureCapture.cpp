/*
 * Reads a texture's pixels back from the GPU into a TextureImages set. CaptureTexture empties the
 * set and calls Capture, which finds the texture's dimension, gets a staging texture the CPU can
 * read (the texture itself, a copy, or a copy of its resolved form) and describes it in a
 * TextureMetadata. That description sizes the set, and CopyFromStaging then maps one subresource
 * at a time and copies its rows. Held objects give back their references on the many early
 * returns. A failure travels up as an HRESULT, and CaptureTexture empties the set again.
 */
#include "engine/render/TextureCapture.h"

#include <cstring>
#include <utility>

#include "engine/render/D3D11RenderDevice.h"

namespace {

// One reference held for the length of a capture.
template <typename T>
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (object)
            object->Release();
    }
    // Out and OutVoid lend the slot to a call that stores an already counted pointer in it. The
    // holder must be empty, because an earlier pointer would be overwritten without a Release.
    T** Out() { return &object; }
    void** OutVoid() { return reinterpret_cast<void**>(&object); }
    T* Get() const { return object; }
    // Takes another reference on an object the caller keeps.
    void Share(T* other)
    {
        // Pairs with the Release in the destructor, so the staging texture outlives the case-local
        // holder it came from.
        other->AddRef();
        object = other;
    }

private:
    T* object = nullptr;
};

// A typeless format resolves through its UNORM form, or its FLOAT form when it has no UNORM one; every
// other format as it is.
DXGI_FORMAT ResolveFormat(DXGI_FORMAT format)
{
    // An unchanged result means there is no UNORM form, and the FLOAT mapping gets its turn.
    // R8G8B8A8_TYPELESS stops at R8G8B8A8_UNORM, while R32_TYPELESS goes on to R32_FLOAT.
    const DXGI_FORMAT unorm = DxgiMakeTypelessUnorm(format);
    return unorm != format ? unorm : DxgiMakeTypelessFloat(format);
}

// Staging usage alone is not enough: a staging texture made only for CPU writes cannot be mapped
// for reading and needs a copy.
bool ReadableStaging(D3D11_USAGE usage, UINT cpuAccess)
{
    return usage == D3D11_USAGE_STAGING && (cpuAccess & D3D11_CPU_ACCESS_READ) != 0;
}

// Turns a texture's description into that of its readable copy. Size, format, levels and array
// size stay, since CopyResource needs them to match. Direct3D refuses bind flags on staging
// textures, and masking with keptMisc drops misc flags such as mip generation that depend on them.
template <typename Desc>
void MakeStagingDesc(Desc& desc, UINT keptMisc)
{
    desc.Usage = D3D11_USAGE_STAGING;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.BindFlags = 0;
    desc.MiscFlags &= keptMisc;
}

// Goes row by row because mapped rows may be padded. With a mapped pitch of 256 and a tight pitch
// of 20, each row copies 20 bytes and the source moves on by 256. The smaller pitch keeps each
// copy inside both rows.
void CopyRows(uint8_t* target, uint32_t targetPitch, const uint8_t* source, uint32_t sourcePitch, uint32_t rows)
{
    const uint32_t rowBytes = sourcePitch < targetPitch ? sourcePitch : targetPitch;
    for (uint32_t row = 0; row < rows; ++row)
        memcpy(target + size_t(row) * targetPitch, source + size_t(row) * sourcePitch, rowBytes);
}

// The set must already be laid out for this texture, since the level, item and slice counts come
// from its metadata. Each successful Map is matched by an Unmap before returning, on the error
// paths too.
HRESULT CopyFromStaging(ID3D11DeviceContext* context, ID3D11Resource* staging, const TextureImages& images)
{
    if (context == nullptr || staging == nullptr || images.Pixels() == nullptr)
        return E_POINTER;
    const TextureMetadata& metadata = images.Metadata();
    const auto format = DXGI_FORMAT(metadata.format);

    if (metadata.dimension == kTextureDimension3D) {
        uint32_t height = metadata.height;
        uint32_t depth = metadata.depth;
        for (uint32_t level = 0; level < metadata.mipLevels; ++level) {
            D3D11_MAPPED_SUBRESOURCE mapped = {};
            // A volume has one subresource per level, holding all of that level's slices. Without
            // the do-not-wait flag, Map blocks until the GPU has finished the copy.
            HRESULT hr = context->Map(staging, level, D3D11_MAP_READ, 0, &mapped);
            if (FAILED(hr))
                return hr;
            if (mapped.pData == nullptr) {
                context->Unmap(staging, level);
                return E_POINTER;
            }
            // Rows of data, not of pixels: block-compressed formats store one row per four lines
            // of pixels.
            const uint32_t rows = DxgiComputeScanlines(format, height);
            if (rows == 0) {
                context->Unmap(staging, level);
                return E_UNEXPECTED;
            }
            const auto* source = static_cast<const uint8_t*>(mapped.pData);
            for (uint32_t slice = 0; slice < depth; ++slice) {
                const TextureSubImage* image = images.GetImage(level, 0, slice);
                if (image == nullptr || image->pixels == nullptr) {
                    context->Unmap(staging, level);
                    return image == nullptr ? E_FAIL : E_POINTER;
                }
                CopyRows(image->pixels, image->rowPitch, source, mapped.RowPitch, rows);
                // Mapped slices lie DepthPitch apart, which may be more than the set's tight slice
                // pitch.
                source += mapped.DepthPitch;
            }
            context->Unmap(staging, level);
            height = HalfMipSize(height);
            depth = HalfMipSize(depth);
        }
        return S_OK;
    }

    for (uint32_t item = 0; item < metadata.arraySize; ++item) {
        uint32_t height = metadata.height;
        for (uint32_t level = 0; level < metadata.mipLevels; ++level) {
            // Numbered mip + item x mipLevels: level 1 of item 2 with three levels is 1 + 2 x 3 =
            // 7, the same index that GetImage computes.
            const UINT subresource = D3D11CalcSubresource(level, item, metadata.mipLevels);
            D3D11_MAPPED_SUBRESOURCE mapped = {};
            HRESULT hr = context->Map(staging, subresource, D3D11_MAP_READ, 0, &mapped);
            if (FAILED(hr))
                return hr;
            const TextureSubImage* image = images.GetImage(level, item, 0);
            // Recorded instead of returned, so that the one Unmap below serves every outcome.
            HRESULT problem = S_OK;
            if (image == nullptr)
                problem = E_FAIL;
            else if (image->pixels == nullptr || mapped.pData == nullptr)
                problem = E_POINTER;
            const uint32_t rows = DxgiComputeScanlines(format, height);
            if (SUCCEEDED(problem) && rows == 0)
                problem = E_UNEXPECTED;
            if (SUCCEEDED(problem))
                CopyRows(image->pixels, image->rowPitch, static_cast<const uint8_t*>(mapped.pData), mapped.RowPitch,
                         rows);
            context->Unmap(staging, subresource);
            if (FAILED(problem))
                return problem;
            height = HalfMipSize(height);
        }
    }
    return S_OK;
}

HRESULT Capture(ID3D11Device* device, ID3D11DeviceContext* context, TextureImages& images,
                ID3D11Resource* resource)
{
    if (device == nullptr || context == nullptr || resource == nullptr)
        return E_POINTER;
    context->Flush();
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);

    Held<ID3D11Resource> staging;
    TextureMetadata metadata = {};
    // Each texture case must leave two results behind: a readable texture in staging and the
    // source's description in metadata. Buffers and unknown dimensions end in E_FAIL.
    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: {
        Held<ID3D11Texture1D> texture;
        HRESULT hr = resource->QueryInterface(IID_ID3D11Texture1D, texture.OutVoid());
        if (FAILED(hr))
            return hr;
        D3D11_TEXTURE1D_DESC desc = {};
        texture.Get()->GetDesc(&desc);
        if (ReadableStaging(desc.Usage, desc.CPUAccessFlags)) {
            staging.Share(texture.Get());
        } else {
            MakeStagingDesc(desc, 0);
            Held<ID3D11Texture1D> copy;
            hr = device->CreateTexture1D(&desc, nullptr, copy.Out());
            if (FAILED(hr))
                return hr;
            context->CopyResource(copy.Get(), texture.Get());
            staging.Share(copy.Get());
        }
        // MakeStagingDesc changes only usage, access and flags, so desc still gives the source's
        // size, levels and format.
        metadata = {desc.Width, 1, 1, desc.ArraySize, desc.MipLevels, 0, 0, uint32_t(desc.Format),
                    kTextureDimension1D};
        break;
    }
    case D3D11_RESOURCE_DIMENSION_TEXTURE2D: {
        Held<ID3D11Texture2D> texture;
        HRESULT hr = resource->QueryInterface(IID_ID3D11Texture2D, texture.OutVoid());
        if (FAILED(hr))
            return hr;
        D3D11_TEXTURE2D_DESC desc = {};
        texture.Get()->GetDesc(&desc);
        metadata = {desc.Width, desc.Height, 1, desc.ArraySize, desc.MipLevels, desc.MiscFlags & kTextureMiscCube, 0,
                    uint32_t(desc.Format), kTextureDimension2D};
        if (desc.SampleDesc.Count < 2) {
            if (ReadableStaging(desc.Usage, desc.CPUAccessFlags)) {
                staging.Share(texture.Get());
                break;
            }
            MakeStagingDesc(desc, D3D11_RESOURCE_MISC_TEXTURECUBE);
            Held<ID3D11Texture2D> copy;
            hr = device->CreateTexture2D(&desc, nullptr, copy.Out());
            if (FAILED(hr))
                return hr;
            context->CopyResource(copy.Get(), texture.Get());
            staging.Share(copy.Get());
            break;
        }

        // Multisampled pixels take two steps, a resolve and then a copy to staging, because
        // ResolveSubresource needs a destination of default usage.
        D3D11_TEXTURE2D_DESC single = desc;
        single.SampleDesc = {1, 0};
        Held<ID3D11Texture2D> resolved;
        hr = device->CreateTexture2D(&single, nullptr, resolved.Out());
        if (FAILED(hr))
            return hr;
        // The resolve needs a typed format, while the textures and the metadata keep the source's
        // own.
        const DXGI_FORMAT format = ResolveFormat(desc.Format);
        UINT support = 0;
        hr = device->CheckFormatSupport(format, &support);
        // Asked beforehand because ResolveSubresource returns no error code.
        if (FAILED(hr) || (support & D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE) == 0)
            return E_FAIL;
        for (UINT item = 0; item < desc.ArraySize; ++item) {
            for (UINT level = 0; level < desc.MipLevels; ++level) {
                const UINT subresource = D3D11CalcSubresource(level, item, desc.MipLevels);
                context->ResolveSubresource(resolved.Get(), subresource, texture.Get(), subresource, format);
            }
        }
        // The description is reused for the staging copy only now that the resolve target has been
        // made from it.
        MakeStagingDesc(single, D3D11_RESOURCE_MISC_TEXTURECUBE);
        Held<ID3D11Texture2D> copy;
        hr = device->CreateTexture2D(&single, nullptr, copy.Out());
        if (FAILED(hr))
            return hr;
        context->CopyResource(copy.Get(), resolved.Get());
        staging.Share(copy.Get());
        break;
    }
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: {
        Held<ID3D11Texture3D> texture;
        HRESULT hr = resource->QueryInterface(IID_ID3D11Texture3D, texture.OutVoid());
        if (FAILED(hr))
            return hr;
        D3D11_TEXTURE3D_DESC desc = {};
        texture.Get()->GetDesc(&desc);
        if (ReadableStaging(desc.Usage, desc.CPUAccessFlags)) {
            staging.Share(texture.Get());
        } else {
            MakeStagingDesc(desc, 0);
            Held<ID3D11Texture3D> copy;
            hr = device->CreateTexture3D(&desc, nullptr, copy.Out());
            if (FAILED(hr))
                return hr;
            context->CopyResource(copy.Get(), texture.Get());
            staging.Share(copy.Get());
        }
        metadata = {desc.Width, desc.Height, desc.Depth, 1, desc.MipLevels, 0, 0, uint32_t(desc.Format),
                    kTextureDimension3D};
        break;
    }
    default:
        return E_FAIL;
    }

    HRESULT hr = images.Initialize(metadata);
    if (FAILED(hr))
        return hr;
    return CopyFromStaging(context, staging.Get(), images);
}

} // namespace

HRESULT CaptureTexture(ID3D11Device* device, ID3D11DeviceContext* context, TextureImages& images,
                       ID3D11Resource* resource)
{
    images.Release();
    const HRESULT hr = Capture(device, context, images, resource);
    // Mapping can fail after some levels were filled, and a half-filled set must not reach the
    // caller.
    if (FAILED(hr))
        images.Release();
    return hr;
}

HRESULT CaptureTexture(TextureImages& images, ID3D11Resource* resource)
{
    D3D11RenderDevice* renderDevice = D3D11RenderDevice::Instance();
    if (renderDevice == nullptr) {
        // The other overload, which would empty the set, is not reached on this path.
        images.Release();
        return E_POINTER;
    }
    return CaptureTexture(renderDevice->Device(), renderDevice->Context(), images, resource);
}
