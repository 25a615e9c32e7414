#pragma once
// The engine's indexed 2D batch: screen-space primitives collected on the thread that writes render
// commands and drawn by the render loop, one run per texture and primitive type. Vertices and 32-bit
// indices live in two rings (BatchRing.h); a flush posts one draw command per run into the render loop's
// open block and submits it, while the producer goes on writing. Counters of in-flight elements, lowered by
// the renderer once it has copied a run, keep the producer from overwriting what is still to be read: a
// ring without room grows instead, and storage it gives up, like the storage left when the batch goes, is
// freed behind the draws that read it (engine/render/InFlightStorage.h).
//
// Consecutive quads, triangle lists or line lists of one texture share a run. Reserve and add calls, the
// flush and the batch's end come from one thread.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/QuadRing.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/render/InFlightStorage.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderObject.h"
#include "engine/text/BatchRing.h"
#include "engine/text/BatchVertex.h"

class GenericBatch : public RenderObject {
public:
    static constexpr uint32_t kInitialVertices = 64;
    static constexpr uint32_t kInitialIndices = 96;
    static constexpr uint32_t kInitialRecords = 4;
    static constexpr uint32_t kVertexStride = sizeof(BatchVertex);

    // Takes a reference to the renderer; runs draw through it and untextured quads use its white texture.
    GenericBatch(const String& name, QuadRenderer* renderer);

    // Four vertices for the caller to fill, for a primitive of type with the view (may be null); null when
    // the vertex ring cannot grow to make room.
    BatchVertex* ReserveQuad(ID3D11ShaderResourceView* view, uint32_t type);
    BatchVertex* ReserveQuad(GpuTexture* texture, uint32_t type);
    // An untextured quad over the integer rectangle, each corner moved by the matrix. Null as ReserveQuad.
    BatchVertex* AddQuad(const QuadRect& rectangle, uint32_t colour, const Transform2x3& matrix);
    // A quad showing the source rectangle of texture (not null) at its pixel size, its top-left corner at
    // the matrix origin. Null as ReserveQuad.
    BatchVertex* AddTextureRect(GpuTexture* texture, const QuadRect& source, uint32_t colour,
                                const Transform2x3& matrix);
    // Fills four vertices in the order (left, top), (left, bottom), (right, bottom), (right, top), with uv
    // (u0, v0), (u0, v1), (u1, v1), (u1, v0), each corner moved by the matrix, all with the colour.
    static void WriteQuad(BatchVertex* vertices, float left, float top, float right, float bottom, uint32_t colour,
                          const Transform2x3& matrix, float u0, float v0, float u1, float v1);

    // Posts every pending run as a draw command into the render loop's open block, empties the record
    // list and submits the block (also with no run). Runs whose command cannot be placed are dropped.
    void Flush();

    // Give a ring room for at least n more elements (its capacity grows by at least half); false, with the
    // ring unchanged, when the larger storage cannot be had.
    bool GrowVertices(uint32_t n);
    bool GrowIndices(uint32_t n);

    QuadRenderer* Renderer() const { return renderer.Get(); }
    const BatchRing<BatchVertex, 16>& VertexRing() const { return vertices; }
    const BatchRing<uint32_t, 16>& IndexRing() const { return indices; }
    // Element 0 is the sentinel {null, 0, 0, 0}; real records follow.
    const Array<BatchDrawRecord>& Records() const { return records; }
    uint32_t VerticesInFlight() const { return inFlight.Vertices().load(); }
    uint32_t IndicesInFlight() const { return inFlight.Indices().load(); }
    // Replaced storages kept because their free could not be queued behind the draws reading them.
    uint32_t KeptStorageCount() const { return inFlight.KeptCount(); }

private:
    // Drops the records' references, hands both rings' storage to the render thread's order of frees and
    // releases the renderer.
    ~GenericBatch() override;

    InFlightStorage inFlight;
    RefPtr<QuadRenderer> renderer;
    BatchRing<BatchVertex, 16> vertices;
    BatchRing<uint32_t, 16> indices;
    Array<BatchDrawRecord> records;
    // Vertices of the open record since it was opened: the base later indices would be relative to.
    uint32_t openVertices = 0;
};
