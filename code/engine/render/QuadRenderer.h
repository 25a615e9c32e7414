#pragma once
// What the quad ring (engine/core/QuadRing.h) needs of the renderer that draws its quads on the render
// thread. The renderer proper implements QuadRenderer; tests give a recording one.
#include <atomic>
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/render/ImmediateDraw.h"

// The renderer's texture object. The quad path never looks inside it: it only groups quads by its address
// and passes that address to the drawer.
class GpuTexture;

// One corner of a quad, as uploaded to the vertex buffer.
struct QuadVertex {
    float x;
    float y;
    uint32_t colour;
    float u;
    float v;
};

static_assert(sizeof(QuadVertex) == 20, "the vertex layout the quad shaders read");

// One run of quads to draw: counter to lower once the vertices are copied, first vertex, vertex stride in
// bytes, quad count and texture.
struct QuadDrawRecord {
    std::atomic<uint32_t>* inFlight;
    const QuadVertex* vertices;
    uint32_t stride;
    uint32_t quadCount;
    GpuTexture* texture;
};

static_assert(sizeof(std::atomic<uint32_t>) == 4 && sizeof(QuadDrawRecord) == 20, "five words");

class QuadRenderer : public RefCounted {
public:
    // Render thread. Copies the record's vertices (quadCount * 4 vertices, stride bytes apart) into the
    // renderer's own buffers and draws them as two triangles a quad with the texture. Once the vertices
    // are copied it subtracts the record's whole quadCount from *inFlight (when not null), also when it
    // draws fewer quads than that, since the ring reuses those slots as soon as the counter drops.
    virtual void DrawQuads(const QuadDrawRecord& record) = 0;
    // Render thread. Copies a 2D batch's run (and its indices, when it has any) into the renderer's own
    // buffers, then lowers run.pending by the run's whole vertex count and run.indexPending by its whole
    // index count (when not null), whatever is drawn; then draws it with its texture at pixel slot 0: a
    // quad run (kind kBatchKindQuads) through the shared quad indices, any other as its topology.
    virtual void DrawRun(const BatchRun& run) = 0;
    // The 1 x 1 white texture untextured 2D primitives are drawn with (may have no view before the device
    // has started).
    virtual GpuTexture* WhiteTexture() = 0;
};
