#pragma once
// The draws that consume one run of a batch on the render thread. Each copies the run's vertices (and
// indices) into the graphics context's vertex ring, lowers the run's pending counters atomically once the
// bytes are copied (the producer reuses its memory when they show the data consumed), binds and draws.
// A run larger than one ring buffer is not drawn, but its counters are still lowered, so that its
// producer is never left waiting for memory the render thread will not read.
#include <atomic>
#include <cstdint>

#include "platform/d3d11/D3D11.h"

class GraphicsContext;
struct BatchDrawTarget;

// Primitive kind of a run of quads (four vertices each, drawn through the shared quad indices); every
// other kind is a Direct3D primitive topology.
constexpr uint32_t kBatchKindQuads = 129;

// One run as the 2D batches record it. count is vertices, or quads for the quad draw. The index part is
// used by the general draw only.
struct BatchRun {
    std::atomic<uint32_t>* pending; // may be null
    const void* vertices;
    uint32_t stride;
    uint32_t count;
    ID3D11ShaderResourceView* texture;
    uint32_t kind;
    const uint32_t* indices;
    uint32_t indexCount;
    std::atomic<uint32_t>* indexPending; // may be null
};

namespace ImmediateDraw {
// Draws count vertices of the run's topology without indices, with the texture at pixel slot 0.
void Submit(GraphicsContext& context, const BatchRun& run);
} // namespace ImmediateDraw

// Draws at most the batch's maximum of the run's quads (count is quads), lowering the counter by the quads
// drawn. The untextured form leaves pixel slot 0 as it is.
void DrawBatchQuads(const BatchDrawTarget& batch, const BatchRun& run);
void DrawBatchQuadsUntextured(const BatchDrawTarget& batch, const BatchRun& run);
// Draws a run of any kind (count is vertices): quads through the shared quad indices (at most the
// batch's maximum), other kinds with the run's own indices when it has them.
void DrawBatchRun(const BatchDrawTarget& batch, const BatchRun& run);
