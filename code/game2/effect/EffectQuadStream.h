#pragma once
// Writes a long run of textured 3D quads (position, colour 0xRRGGBBAA, one texture coordinate) as quad-list
// primitives with depth test and no depth writes, opening a further primitive whenever one is full, so any
// number of quads can be drawn although one primitive counts at most 65535 vertices. The draw state is the
// caller's. Main thread only.
#include <cstdint>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/render/GcDraw.h"

class EffectQuadStream {
public:
    // Vertices per primitive: whole quads, and whole pairs of quads.
    static constexpr int32_t kChunk = 65528;
    static constexpr int32_t kQuadList = 6;

    // quads quads follow, each as four Vertex calls.
    EffectQuadStream(GcTexture* texture, int32_t quads) : texture(texture), remaining(quads > 0 ? quads * 4 : 0) {}
    EffectQuadStream(const EffectQuadStream&) = delete;
    EffectQuadStream& operator=(const EffectQuadStream&) = delete;
    ~EffectQuadStream()
    {
        if (open > 0)
            GxEnd();
    }

    void Vertex(const Vec3& p, uint32_t colour, float u, float v)
    {
        if (remaining <= 0)
            return;
        if (open == 0) {
            open = remaining < kChunk ? remaining : kChunk;
            GcSetTextureDraw(0, texture, kQuadList, uint16_t(open), true, false, nullptr, false);
        }
        GxWrite3f32(p.x, p.y, p.z);
        GxWriteColor(colour);
        GxWrite2f32(u, v);
        --remaining;
        if (--open == 0)
            GxEnd();
    }

private:
    GcTexture* texture;
    int32_t remaining;
    int32_t open = 0;
};
