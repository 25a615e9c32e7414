#pragma once
// The device's texture loader: a COM-style object that the render device keeps as private data of its
// Direct3D device under kInterfaceId, and that texture loads fetch to turn a DDS stream into a texture.
// It holds the device without a count: the device owns the loader and detaches it before it goes.
#include <atomic>
#include <cstdint>

#include "engine/files/File.h"
#include "engine/files/Resource.h"
#include "engine/files/ResourceGraphics.h"
#include "engine/render/HookedComObject.h"
#include "platform/d3d11/D3D11.h"

class D3D11ResourceLoader : public HookedComObject<D3D11ResourceLoader, ResourceTextureLoader> {
public:
    static constexpr GUID kInterfaceId = {0x70347360, 0xee46, 0x4ede, {0xb6, 0x7c, 0x75, 0x6d, 0xb1, 0x4d, 0xda, 0xfc}};
    static const EngineTypeRecord kTypeRecord;

    // One reference, the caller's.
    explicit D3D11ResourceLoader(ID3D11Device* device) : device(device) {}

    // Reads from the file's position (byteCount bytes, or to the end when negative) and creates the
    // texture, in its sRGB form when flags bit 2 is set. E_INVALIDARG when nothing could be read.
    HRESULT LoadTextureFromFile(ID3D11Resource** texture, uint32_t flags, File* file, int32_t byteCount) override;
    virtual const EngineTypeRecord* TypeName() const { return &kTypeRecord; }
    virtual ~D3D11ResourceLoader() = default;
    // Frees the object through the destroy hooks (SetDestroyHooks).
    virtual void Destroy() { DestroyThroughHooks(); }

    // The generic loader's form: requires the magic "DDS " at the file's position (E_FAIL otherwise),
    // leaves the position where it was, then loads as above.
    HRESULT LoadCheckingMagic(ID3D11Resource** texture, uint32_t flags, File* file, int32_t byteCount);

    ID3D11Device* Device() const { return device; }

private:
    friend HookedComObject;
    std::atomic<ULONG> refs{1};
    ID3D11Device* device;
};

// The render device's texture-loader maker (D3D11RenderDevice::SetTextureLoaderMaker).
IUnknown* MakeD3D11ResourceLoader(ID3D11Device* device);
