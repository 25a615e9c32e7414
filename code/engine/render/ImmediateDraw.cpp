/*
 * Turns recorded batch runs into Direct3D draws through the vertex ring. Quad runs share the
 * batch's index buffer, while other runs use their own topology and optional indices. Nothing here
 * sets shaders or an input layout, so those must be bound beforehand.
 */
#include "engine/render/ImmediateDraw.h"

#include <algorithm>

#include "engine/render/BatchDrawTarget.h"
#include "engine/render/GraphicsContext.h"

namespace {

// Sizes come from producers' counts; a product past 32 bits is refused by the ring like any write larger
// than one of its buffers.
RingVertexWrite WriteBytes(GraphicsContext& context, const void* data, uint64_t size)
{
    // Compared in 64 bits before narrowing; otherwise 2^32 + 16 bytes would become 16 and pass as
    // a small write.
    if (size > GpuBufferRing::kBufferBytes)
        return {nullptr, 0};
    return context.Vertices().WriteVertices(data, uint32_t(size));
}

void Lower(std::atomic<uint32_t>* counter, uint32_t amount)
{
    if (counter)
        counter->fetch_sub(amount);
}

void BindTexture(ID3D11DeviceContext1* context, ID3D11ShaderResourceView* texture)
{
    context->PSSetShaderResources(0, 1, &texture);
}

// Binds the vertices and the shared quad indices and draws n quads as triangles.
void DrawQuadList(const BatchDrawTarget& batch, const BatchRun& run, uint32_t quads, uint32_t lowerBy, bool textured)
{
    GraphicsContext& context = *batch.context;
    RingVertexWrite write = WriteBytes(context, run.vertices, uint64_t(quads) * run.stride * 4);
    // From here the producer may overwrite run.vertices, so the draw reads only the ring's copy.
    Lower(run.pending, lowerBy);
    if (write.buffer == nullptr)
        return;
    ID3D11DeviceContext1* d3d = context.Vertices().Context();
    context.BindVertexBuffer(write, run.stride);
    d3d->IASetIndexBuffer(batch.quadIndexBuffer, DXGI_FORMAT_R32_UINT, 0);
    d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    if (textured)
        BindTexture(d3d, run.texture);
    // Six indices make a quad's two triangles: 10 quads draw 60 indices over 40 copied vertices.
    d3d->DrawIndexed(6 * quads, 0, 0);
}

} // namespace

void ImmediateDraw::Submit(GraphicsContext& context, const BatchRun& run)
{
    RingVertexWrite write = WriteBytes(context, run.vertices, uint64_t(run.stride) * run.count);
    Lower(run.pending, run.count);
    if (write.buffer == nullptr)
        return;
    ID3D11DeviceContext1* d3d = context.Vertices().Context();
    context.BindVertexBuffer(write, run.stride);
    // The kind is used as a topology unchanged, with no test for kBatchKindQuads, so quad runs
    // belong in DrawBatchRun.
    d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY(run.kind));
    BindTexture(d3d, run.texture);
    d3d->Draw(run.count, 0);
}

void DrawBatchQuads(const BatchDrawTarget& batch, const BatchRun& run)
{
    uint32_t quads = std::min(run.count, batch.maxQuadsPerDraw);
    DrawQuadList(batch, run, quads, quads, true);
}

void DrawBatchQuadsUntextured(const BatchDrawTarget& batch, const BatchRun& run)
{
    uint32_t quads = std::min(run.count, batch.maxQuadsPerDraw);
    DrawQuadList(batch, run, quads, quads, false);
}

void DrawBatchRun(const BatchDrawTarget& batch, const BatchRun& run)
{
    if (run.kind == kBatchKindQuads) {
        // Here count is vertices: 4002 give 1000 quads, if the batch allows that many, yet the
        // counter drops by all 4002.
        DrawQuadList(batch, run, std::min(batch.maxQuadsPerDraw, run.count / 4), run.count, true);
        return;
    }
    GraphicsContext& context = *batch.context;
    RingVertexWrite write = WriteBytes(context, run.vertices, uint64_t(run.stride) * run.count);
    Lower(run.pending, run.count);
    bool indexed = run.indices != nullptr && run.indexCount != 0;
    RingVertexWrite indexWrite = {nullptr, 0};
    if (indexed) {
        indexWrite = WriteBytes(context, run.indices, uint64_t(run.indexCount) * 4);
        Lower(run.indexPending, run.indexCount);
    }
    // Tested only after both counters are lowered; returning between the two writes would leave
    // the index counter raised.
    if (write.buffer == nullptr || (indexed && indexWrite.buffer == nullptr))
        return;
    ID3D11DeviceContext1* d3d = context.Vertices().Context();
    context.BindVertexBuffer(write, run.stride);
    if (indexed)
        context.BindIndexBuffer(indexWrite, DXGI_FORMAT_R32_UINT);
    d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY(run.kind));
    BindTexture(d3d, run.texture);
    if (indexed)
        d3d->DrawIndexed(run.indexCount, 0, 0);
    else
        d3d->Draw(run.count, 0);
}
