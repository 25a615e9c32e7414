#pragma once
// What resource loads need of the graphics device, over the process's D3D11RenderDevice: its texture
// loader and shader creation. The device makes textures and shaders from any thread, so the resource
// loop needs no context of its own.
#include "engine/files/ResourceGraphics.h"

class D3D11ResourceGraphics final : public ResourceGraphics {
public:
    uintptr_t AcquireThreadContext() override { return 0; }
    void ReleaseThreadContext(uintptr_t) override {}
    // The loader the render device attached to its Direct3D device; null before the device has started.
    ResourceTextureLoader* GetTextureLoader() override;
    ID3D11DeviceChild* CreateShader(ShaderStage stage, const void* bytecode, size_t size) override;
};

// Makes the render device attach a D3D11ResourceLoader when it starts; call before the platform starts
// the render loop.
void InstallD3D11TextureLoader();
