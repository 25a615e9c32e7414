#pragma once
// The harness of the effect tests: the render layer over a recording graphics emulation (every primitive
// begun, with the vertices written after it), a fresh task system whose passes a tick runs, the frame step
// the effects read, a camera, and a small texture to bind. Tasks a test leaves alive are forgotten, not
// freed: a test kills what it makes. Vertices are read back in the layouts the effect primitives write: 2 or 3 position
// floats, the colour bytes R, G, B, A, then 0, 1 or 2 texture-coordinate pairs.
#include <cstring>
#include <vector>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/Gct0Writer.h"

struct EffectVertexRead {
    Vec3 position;
    uint8_t colour[4];
    float uv[2][2];
};

class EffectDrawFixture : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        SetFrameStep(1);
        DaRidiziVude::gameTimeScale = 1.0f;
        const Vec3 eye = {0, 0, 10}, target = {0, 0, 0};
        GcSetCamera(&eye, &target, nullptr);
        TaskManager::Init();
    }
    void TearDown() override
    {
        TaskManager::Flush();
        SetFrameStep(1);
        GcDrawFixture::TearDown();
    }

    // The frame step of the tick: whole frames, and the same as the float delta.
    static void SetFrameStep(int32_t frames)
    {
        GameFrame.frames = frames;
        GameFrame.framesMinusOne = frames - 1;
        GameFrame.framesAsFloat = float(frames);
    }

    // One game tick of the task system: the draw pass, then the update pass.
    static void RunTick()
    {
        TaskManager::DrawPass();
        TaskManager::UpdatePass();
    }

    // Vertex i of a begun primitive whose vertices carry uvSets coordinate pairs.
    static EffectVertexRead ReadVertex(const GcBegun& begun, uint32_t i, int uvSets)
    {
        const uint32_t floats = begun.format == 0 ? 2 : 3;
        const uint32_t size = floats * 4 + 4 + uint32_t(uvSets) * 8;
        const uint8_t* p = begun.vertices + size_t(i) * size;
        EffectVertexRead v = {};
        std::memcpy(&v.position, p, floats * 4);
        std::memcpy(v.colour, p + floats * 4, 4);
        std::memcpy(v.uv, p + floats * 4 + 4, size_t(uvSets) * 8);
        return v;
    }

    // A 4 x 4 texture bound to a handle (the image kept by the fixture).
    GcTexture SmallTexture()
    {
        Gct0Writer writer;
        writer.width = 4;
        writer.height = 4;
        images.push_back(writer.Build());
        return Bind(images.back());
    }

    std::vector<std::vector<uint8_t>> images;
};
