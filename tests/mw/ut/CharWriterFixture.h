#pragma once
// The graphics emulation started without its texture-cache step, over a texture cache that makes its
// textures on a device keeping them in memory, with every primitive begun recorded; a fake font whose
// sheet is registered texture memory; and the character writer's vertices read back as drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxTexCache.h"
#include "engine/files/FileSystem.h"
#include "support/engine/FakeD3D11Device.h"
#include "support/engine/GxPrimitiveRecorder.h"
#include "support/engine/MemoryArchive.h"
#include "support/mw/FakeFont.h"

// One vertex as the character writer writes it: position, colour bytes R, G, B, A, texture s and t.
struct CharVertex {
    float x, y, z;
    uint8_t rgba[4];
    uint16_t s, t;
};

class CharWriterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        archive = MemoryArchive::MountNew();
        GxSetStartHook([] {});
        GxStartEmulation();
        device = new FakeDevice();
        GxCtx().device = device;
        cache = std::make_unique<GXCache>(nullptr, nullptr, String());
        GxSetTextureCache(cache.get());
        sheet.assign(256 * 256, 0x80);
        GxRegisterTextureMemory(sheet.data(), uint32_t(sheet.size()));
        font.sheet = sheet.data();
        recorder = std::make_unique<GxPrimitiveRecorder>();
    }
    void TearDown() override
    {
        recorder.reset();
        GxSetTextureCache(nullptr);
        cache.reset();
        GxCtx().device = nullptr;
        device->Release();
        GxShutdownEmulation();
        GxSetStartHook(nullptr);
        FileSystem::Shutdown();
    }

public:
    // Vertex i of quad q among the primitives begun so far.
    CharVertex Vertex(size_t q, uint32_t i) const
    {
        CharVertex v = {};
        const uint8_t* p = recorder->begun.at(q).vertices + size_t(i) * 20;
        std::memcpy(&v.x, p, 4);
        std::memcpy(&v.y, p + 4, 4);
        std::memcpy(&v.z, p + 8, 4);
        std::memcpy(v.rgba, p + 12, 4);
        std::memcpy(&v.s, p + 16, 2);
        std::memcpy(&v.t, p + 18, 2);
        return v;
    }

protected:
    RefPtr<MemoryArchive> archive;
    FakeDevice* device = nullptr;
    std::unique_ptr<GXCache> cache;
    std::vector<uint8_t> sheet;
    FakeFont font;
    std::unique_ptr<GxPrimitiveRecorder> recorder;
};
