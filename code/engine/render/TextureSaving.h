#pragma once
// The interface of the texture saver, which captures a texture and writes it as a DDS file: a texture
// may answer it itself, else GpuTexture::SaveDds makes one over the texture (MakeTextureSaver).
#include <cstdint>

#include "engine/core/String.h"
#include "platform/d3d11/D3D11.h"

struct TextureSaverInterface : IUnknown {
    static constexpr GUID kInterfaceId = {0x57842603, 0x9ac8, 0x40d8, {0x82, 0xe2, 0xc7, 0xa1, 0xcb, 0x36, 0x66, 0xc5}};

    // Opens the path for writing and saves into it; the word is passed on.
    virtual HRESULT SaveToPath(const String& path, uint32_t word) = 0;

protected:
    ~TextureSaverInterface() = default;
};
