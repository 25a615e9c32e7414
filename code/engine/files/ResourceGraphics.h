#pragma once
// What resource loads need of the render device and the sound system. The renderer and the sound system
// implement these; until they exist, the platform leaves them unset and loads of those kinds fail
// (state 0). Tests give fakes.
#include <cstddef>
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/files/File.h"
#include "platform/d3d11/D3D11.h"

// The device's texture loader (kept by the render device as private data of its Direct3D 11 device).
// Its first own operation reads a texture from an engine File: flags bit 2 asks for sRGB; byteCount -1
// reads from the current position to the end. E_INVALIDARG when the file gave no bytes or an argument
// is missing, E_FAIL for data it does not accept, else the result of the creation.
struct ResourceTextureLoader : IUnknown {
    virtual HRESULT LoadTextureFromFile(ID3D11Resource** texture, uint32_t flags, File* file,
                                        int32_t byteCount) = 0;

protected:
    ~ResourceTextureLoader() = default;
};

enum ShaderStage : int32_t {
    kShaderStageNone = -1,
    kShaderStageVertex = 0,
    kShaderStagePixel = 1,
};

class ResourceGraphics : public RefCounted {
public:
    // A per-thread context for the resource loop's thread, given back with ReleaseThreadContext when the
    // loop stops. Devices that need none give 0.
    virtual uintptr_t AcquireThreadContext() = 0;
    virtual void ReleaseThreadContext(uintptr_t context) = 0;
    // The texture loader with a reference the caller releases, or null when the device has none.
    virtual ResourceTextureLoader* GetTextureLoader() = 0;
    // Creates a vertex (stage 0) or pixel (stage 1) shader from bytecode, without class linkage. The
    // shader comes back with a reference the caller owns; null when the device refuses the bytecode.
    virtual ID3D11DeviceChild* CreateShader(ShaderStage stage, const void* bytecode, size_t size) = 0;
};

// The payload of a sound resource: a counted sound object that decodes a sound file read from an engine
// File. The sound system's engine sound implements it.
class ResourceSound : public RefCounted {
public:
    virtual bool LoadFromFile(File& file) = 0;
};

// Makes a new sound object with its default settings; null when it cannot.
using ResourceSoundMaker = RefPtr<ResourceSound> (*)();
