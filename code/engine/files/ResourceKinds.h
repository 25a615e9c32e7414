#pragma once
// The three kinds of resource. Each load opens the source and, on any failure, leaves the resource in
// state 0 so that it can be requested again.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/files/Resource.h"
#include "engine/files/ResourceGraphics.h"

// Payload: a Direct3D 11 texture read by the device's texture loader.
class TextureResource final : public Resource {
public:
    explicit TextureResource(ResourceSource* source) : Resource(kResourceTexture, source) {}
    ~TextureResource() override;

    ID3D11Resource* Texture() const { return texture.Get(); }

protected:
    bool Load(uint32_t flags) override;

private:
    ComPtr<ID3D11Resource> texture;
};

// Payload: a vertex or pixel shader made from the file's bytecode. The stage comes from the path:
// ".vs" vertex, ".ps" pixel (case-sensitive), anything else none, which never loads.
class ShaderResource final : public Resource {
public:
    // Derives from Resource's record; lookups that need a shader file test for it.
    static const EngineTypeRecord kTypeRecord;

    explicit ShaderResource(ResourceSource* source);
    ~ShaderResource() override;

    const EngineTypeRecord* GetType() const override { return &kTypeRecord; }

    ShaderStage Stage() const { return stage; }
    ID3D11DeviceChild* Shader() const { return shader.Get(); }
    const ByteBuffer& Bytecode() const { return bytecode; }

protected:
    // Bytecode that the device refuses fails the load (state 0) and keeps the previous shader.
    bool Load(uint32_t flags) override;

private:
    ShaderStage stage;
    ComPtr<ID3D11DeviceChild> shader;
    ByteBuffer bytecode;
};

// Payload: a sound object made by the loader's sound maker and decoded from the file.
class SoundResource final : public Resource {
public:
    explicit SoundResource(ResourceSource* source) : Resource(kResourceSound, source) {}
    ~SoundResource() override;

    ResourceSound* Sound() const { return sound.Get(); }

protected:
    bool Load(uint32_t flags) override;

private:
    RefPtr<ResourceSound> sound;
};
