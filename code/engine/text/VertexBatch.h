#pragma once
// The engine's plain 2D batch: the ring design of GenericBatch without indices. Vertices are collected on
// one thread and drawn by its flush, which hands each run to the renderer at once and so runs on the
// render thread. Only line lists of one texture share a run: strips cannot be joined.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/render/InFlightStorage.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderObject.h"
#include "engine/text/BatchRing.h"
#include "engine/text/BatchVertex.h"

class VertexBatch : public RenderObject {
public:
    static constexpr uint32_t kInitialVertices = 32;
    static constexpr uint32_t kInitialRecords = 4;
    static constexpr uint32_t kLineStripPoints = 7;

    // Takes a reference to the renderer that draws the runs.
    VertexBatch(const String& name, QuadRenderer* renderer);

    // n consecutive vertices for a primitive of type (a Direct3D topology) with the texture's view (a null
    // texture draws without one); null when the ring cannot grow to make room.
    BatchVertex* AllocVertices(GpuTexture* texture, uint32_t type, uint32_t n);
    // A line strip through the seven points, each moved by the matrix, with the colour and uv (0, 0), drawn
    // with the renderer's white texture. Null as AllocVertices.
    BatchVertex* AddLineStrip(const float (*points)[2], uint32_t colour, const Transform2x3& matrix);
    // Room for at least n more vertices, as GenericBatch::GrowVertices.
    bool Grow(uint32_t n);
    // Render thread: draws every pending run through the renderer and empties the record list.
    void Flush();

    const BatchRing<BatchVertex, 16>& VertexRing() const { return vertices; }
    // Element 0 is the sentinel {null, 0, 0}; real records follow (index counts stay 0).
    const Array<BatchDrawRecord>& Records() const { return records; }
    uint32_t VerticesInFlight() const { return inFlight.Vertices().load(); }

private:
    ~VertexBatch() override;

    InFlightStorage inFlight;
    RefPtr<QuadRenderer> renderer;
    BatchRing<BatchVertex, 16> vertices;
    Array<BatchDrawRecord> records;
};
