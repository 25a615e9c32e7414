/*
 * Each picture made by the factory owns its own set of textures, which start out null until Resize
 * creates them.
 */
#pragma once
// A picture's planes as three R8 textures of the renderer, one level each.
#include "engine/core/RefCounted.h"
#include "engine/movie/MoviePlanes.h"
#include "engine/render/GpuTexture.h"

class GpuMoviePlanes final : public MoviePlanes {
public:
    void Resize(uint32_t plane, int32_t width, int32_t height) override;
    void Write(uint32_t plane, const uint8_t* rows, int32_t stride) override;
    // The pointer is borrowed: a Resize to another size drops this object's reference to the
    // texture.
    GpuTexture* Texture(uint32_t plane) override { return plane < kPlaneCount ? textures[plane].Get() : nullptr; }

private:
    RefPtr<GpuTexture> textures[kPlaneCount];
};

class GpuMoviePlaneFactory final : public MoviePlaneFactory {
public:
    std::unique_ptr<MoviePlanes> Create() override { return std::make_unique<GpuMoviePlanes>(); }
};
