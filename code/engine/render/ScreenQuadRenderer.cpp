/*
 * Turns quad records and batch runs into draws on the graphics context. Quads are expanded on the
 * CPU into plain triangle lists and go out through ImmediateDraw, while runs go to DrawBatchRun
 * along with the index buffer that the constructor fills. DrawQuads and DrawRun both lower the
 * producer's counters even when there are no rings to draw through, so that skipped work does not
 * stay counted as pending.
 */
#include "engine/render/ScreenQuadRenderer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/GpuBufferRing.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/ScreenPrograms.h"

namespace {

// Corners arrive top-left, bottom-left, bottom-right, top-right.
constexpr uint32_t kTriangleCorners[6] = {0, 1, 2, 0, 2, 3};
// Whole quads that fit in one ring buffer at six vertices each. The division rounds down, so a
// draw never splits a quad.
constexpr uint32_t kQuadsPerDraw = GpuBufferRing::kBufferBytes / (6 * sizeof(QuadVertex));
constexpr uint32_t kWhiteTexel = 0xFFFFFFFF;

} // namespace

ScreenQuadRenderer::ScreenQuadRenderer(GraphicsContext* context, ScreenPrograms* programs)
    : context(context), programs(programs)
{
    whiteTexture.Create(1, 1, GpuTexture::kPixelFormat, &kWhiteTexel, 4);
    ID3D11Device* device = TextureDevice();
    if (device == nullptr)
        return;
    // The initial data goes through a temporary heap copy: 12 MB is too much for the stack and is not
    // needed once the device has it.
    auto* indices = static_cast<uint32_t*>(std::malloc(size_t(kIndexCount) * sizeof(uint32_t)));
    if (indices == nullptr)
        return;
    // Two triangles over the corners 0-1-2-3 of each quad.
    for (uint32_t quad = 0; quad < kQuadCapacity; ++quad) {
        // Each quad owns four vertices and six indices: quad 2 starts at vertex 8 and fills
        // indices 12 to 17 with 8, 10, 9, 8, 11, 10.
        const uint32_t v = quad * 4;
        uint32_t* out = indices + size_t(quad) * 6;
        out[0] = v;
        out[1] = v + 2;
        out[2] = v + 1;
        out[3] = v;
        out[4] = v + 3;
        out[5] = v + 2;
    }
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = kIndexCount * sizeof(uint32_t);
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
    D3D11_SUBRESOURCE_DATA initial = {};
    initial.pSysMem = indices;
    if (FAILED(device->CreateBuffer(&desc, &initial, &quadIndexBuffer)))
        quadIndexBuffer = nullptr;
    std::free(indices);
}

ScreenQuadRenderer::~ScreenQuadRenderer()
{
    if (quadIndexBuffer != nullptr)
        quadIndexBuffer->Release();
}

BatchDrawTarget ScreenQuadRenderer::DrawTarget() const
{
    return BatchDrawTarget{context.Get(), quadCapacity, quadIndexBuffer};
}

void ScreenQuadRenderer::DrawQuads(const QuadDrawRecord& record)
{
    // Corners are located by byte offset because the record sets the spacing: with a stride of 20,
    // corner 2 of quad 1 is read at (4 + 2) * 20 = 120.
    const auto* bytes = static_cast<const uint8_t*>(static_cast<const void*>(record.vertices));
    triangles.clear();
    triangles.reserve(size_t(record.quadCount) * 6);
    for (uint32_t quad = 0; quad < record.quadCount; ++quad)
        for (uint32_t corner : kTriangleCorners)
            triangles.push_back(
                *reinterpret_cast<const QuadVertex*>(bytes + (size_t(quad) * 4 + corner) * record.stride));
    // The ring may reuse its slots from here on.
    if (record.inFlight != nullptr)
        record.inFlight->fetch_sub(record.quadCount);
    // This test has to follow the counter's drop, since returning earlier would leave the quads
    // counted as in flight.
    if (!context || context->Vertices().Context() == nullptr)
        return;
    ID3D11ShaderResourceView* view = record.texture != nullptr ? record.texture->View() : nullptr;
    // The last part takes the remainder, and a record of zero quads submits nothing.
    for (uint32_t first = 0; first < record.quadCount; first += kQuadsPerDraw) {
        const uint32_t quads = std::min(kQuadsPerDraw, record.quadCount - first);
        const BatchRun run{nullptr, &triangles[size_t(first) * 6], sizeof(QuadVertex), quads * 6, view,
                           D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST, nullptr, 0, nullptr};
        ImmediateDraw::Submit(*context, run);
    }
}

void ScreenQuadRenderer::DrawRun(const BatchRun& run)
{
    if (!context || context->Vertices().Context() == nullptr) {
        if (run.pending != nullptr)
            run.pending->fetch_sub(run.count);
        if (run.indexPending != nullptr)
            run.indexPending->fetch_sub(run.indexCount);
        return;
    }
    DrawBatchRun(DrawTarget(), run);
}
