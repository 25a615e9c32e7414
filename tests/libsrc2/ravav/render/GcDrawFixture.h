#pragma once
// The render layer over a graphics emulation whose texture cache makes textures on a device that keeps
// them in memory, with every primitive begun recorded: its code, vertex format, count and the vertices
// written after it (read back from the emulation's vertex ring, where they stay while the tests run).
#include <cstring>
#include <memory>
#include <vector>

#include "GcRenderFixture.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxTexCache.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/engine/GxPrimitiveRecorder.h"

using GcBegun = GxPrimitiveRecorder::Begun;

// A vertex as the draws write it: position (2 or 3 floats), colour bytes R, G, B, A, then s, t when textured.
struct GcVertex {
    float x, y, z;
    uint32_t colour;
    float s, t;
};

class GcDrawFixture : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        memory = new FakeDevice();
        GxCtx().device = memory;
        cache = std::make_unique<GXCache>(nullptr, nullptr, String());
        GxSetTextureCache(cache.get());
        Recorder() = std::make_unique<GxPrimitiveRecorder>();
    }
    void TearDown() override
    {
        Recorder().reset();
        GcRender.spriteBatchSize = GcRender.spriteBatchCount = 0;
        GxSetTextureCache(nullptr);
        cache.reset();
        GxCtx().device = nullptr;
        memory->Release();
        GcRenderFixture::TearDown();
    }

    // Static, so observers and lambdas of derived fixtures reach it without the fixture.
    static std::vector<GcBegun>& Begun() { return Recorder()->begun; }

    // Vertex i of a begun primitive, in the layout of its format (0: x, y; 2: x, y, z) with or without s, t.
    static GcVertex VertexOf(const GcBegun& b, uint32_t i, bool textured)
    {
        const uint32_t floats = b.format == 0 ? 2 : 3;
        const uint32_t size = floats * 4 + 4 + (textured ? 8 : 0);
        const uint8_t* p = b.vertices + size_t(i) * size;
        GcVertex v = {};
        std::memcpy(&v.x, p, 4);
        std::memcpy(&v.y, p + 4, 4);
        if (floats == 3)
            std::memcpy(&v.z, p + 8, 4);
        p += floats * 4;
        v.colour = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        if (textured) {
            std::memcpy(&v.s, p + 4, 4);
            std::memcpy(&v.t, p + 8, 4);
        }
        return v;
    }

    // image (kept by the test) registered as texture memory and bound to a fresh handle.
    static GcTexture Bind(std::vector<uint8_t>& image, uint32_t wrap = 0, uint32_t filter = 1, uint32_t noAspect = 0)
    {
        GxRegisterTextureMemory(image.data(), uint32_t(image.size()));
        GcTexture handle;
        GcTexture::InitFromImage(reinterpret_cast<GcTextureImage*>(image.data()), &handle, wrap, filter, noAspect,
                                 false, uint32_t(image.size()));
        return handle;
    }

    FakeDevice* memory = nullptr;
    std::unique_ptr<GXCache> cache;

private:
    static std::unique_ptr<GxPrimitiveRecorder>& Recorder()
    {
        static std::unique_ptr<GxPrimitiveRecorder> recorder;
        return recorder;
    }
};
