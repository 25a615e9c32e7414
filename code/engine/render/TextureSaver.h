#pragma once
// Saves a Direct3D 11 texture as a DDS file: it captures the texture into an image set of its own and
// writes the set when the capture succeeded. The saver holds the texture without a count; whoever makes
// it keeps the texture alive while it is used.
#include <atomic>
#include <cstdint>

#include "engine/files/File.h"
#include "engine/files/OpenFlags.h"
#include "engine/render/HookedComObject.h"
#include "engine/render/TextureSaving.h"

// How texture saves open their file: for writing, created or emptied, straight on the host.
constexpr uint32_t kTextureSaveOpenFlags = kOpenHostDirect | kOpenTruncate | kOpenCreate | kOpenWrite;
static_assert(kTextureSaveOpenFlags == 0x4000E, "the open mode of texture saves");

class TextureSaver : public HookedComObject<TextureSaver, TextureSaverInterface> {
public:
    static constexpr GUID kInterfaceId = TextureSaverInterface::kInterfaceId;

    // One reference, the caller's.
    explicit TextureSaver(ID3D11Resource* texture) : texture(texture) {}

    // Opens the path for writing (created or emptied, straight on the host) and saves into it. E_FAIL
    // when it cannot be opened. A capture that fails leaves the opened file empty.
    HRESULT SaveToPath(const String& path, uint32_t word) override;
    // Captures the texture and writes it to the open file; the word is not read. The capture's failure,
    // or the write's result.
    virtual HRESULT SaveToFile(File* file, uint32_t word);
    // Frees the object through the destroy hooks (SetDestroyHooks).
    virtual void Destroy() { DestroyThroughHooks(); }
    virtual ~TextureSaver() = default;

    ID3D11Resource* Texture() const { return texture; }

private:
    friend HookedComObject;
    ID3D11Resource* texture;
    std::atomic<ULONG> refs{1};
};

// A saver over the texture (which gains no reference) with one reference, the caller's.
TextureSaverInterface* MakeTextureSaver(ID3D11Resource* texture);
