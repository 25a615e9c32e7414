/*
 * Keeps each plane's size, texels and call counts in memory. Resize must come before Write,
 * because Write takes its row count and width from the plane's stored size. The factory hands each
 * new object to its caller and keeps a plain pointer for the test.
 */
#pragma once
// Picture planes kept in memory, so that tests read back what the movie decoder wrote.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/movie/MoviePlanes.h"

class FakeMoviePlanes final : public MoviePlanes {
public:
    struct Plane {
        int32_t width = 0;
        int32_t height = 0;
        uint32_t resizes = 0;
        uint32_t writes = 0;
        std::vector<uint8_t> texels;
    };

    void Resize(uint32_t plane, int32_t width, int32_t height) override
    {
        Plane& p = planes[plane];
        // A repeat of the current size keeps the old texels and leaves resizes alone; a real
        // change zeroes the plane.
        if (p.width == width && p.height == height && !p.texels.empty())
            return;
        p.width = width;
        p.height = height;
        p.texels.assign(size_t(width) * size_t(height), 0);
        ++p.resizes;
    }
    void Write(uint32_t plane, const uint8_t* rows, int32_t stride) override
    {
        Plane& p = planes[plane];
        // Rows are packed without padding: at width 4 and stride 8, row 1 is read from byte 8 and
        // stored at texel 4.
        for (int32_t y = 0; y < p.height; ++y)
            memcpy(p.texels.data() + size_t(y) * size_t(p.width), rows + ptrdiff_t(y) * stride, size_t(p.width));
        ++p.writes;
    }
    GpuTexture* Texture(uint32_t) override { return nullptr; }

    Plane planes[kPlaneCount];
};

class FakeMoviePlaneFactory final : public MoviePlaneFactory {
public:
    std::unique_ptr<MoviePlanes> Create() override
    {
        auto planes = std::make_unique<FakeMoviePlanes>();
        made.push_back(planes.get());
        return planes;
    }
    // Owned by the pictures made; valid while the picture lives.
    std::vector<FakeMoviePlanes*> made;
};
