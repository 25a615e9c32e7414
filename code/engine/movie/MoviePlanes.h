#pragma once
// Where a decoded picture's three planes (Y, U, V, one byte a texel) are kept for drawing: the renderer's
// single-channel textures in the program, plain memory in tests. Render thread only.
#include <cstdint>
#include <memory>

class GpuTexture;

class MoviePlanes {
public:
    static constexpr uint32_t kLuma = 0;
    static constexpr uint32_t kPlaneCount = 3;

    virtual ~MoviePlanes() = default;
    // Makes the plane width x height, keeping it when it already has that size.
    virtual void Resize(uint32_t plane, int32_t width, int32_t height) = 0;
    // Replaces the plane's texels by rows stride bytes apart.
    virtual void Write(uint32_t plane, const uint8_t* rows, int32_t stride) = 0;
    // The plane's texture, or null where planes are not textures.
    virtual GpuTexture* Texture(uint32_t plane) = 0;
};

class MoviePlaneFactory {
public:
    virtual ~MoviePlaneFactory() = default;
    virtual std::unique_ptr<MoviePlanes> Create() = 0;
};
