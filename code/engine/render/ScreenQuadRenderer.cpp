#include "engine/render/ScreenQuadRenderer.h"

#include <algorithm>

#include "engine/render/GpuBufferRing.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ImmediateDraw.h"

namespace {

// Corners arrive top-left, bottom-left, bottom-right, top-right.
constexpr uint32_t kTriangleCorners[6] = {0, 1, 2, 0, 2, 3};
constexpr uint32_t kQuadsPerDraw = GpuBufferRing::kBufferBytes / (6 * sizeof(QuadVertex));

} // namespace

ScreenQuadRenderer::ScreenQuadRenderer(GraphicsContext* context) : context(context) {}

void ScreenQuadRenderer::DrawQuads(const QuadDrawRecord& record)
{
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
    if (!context || context->Vertices().Context() == nullptr)
        return;
    ID3D11ShaderResourceView* view = record.texture != nullptr ? record.texture->View() : nullptr;
    for (uint32_t first = 0; first < record.quadCount; first += kQuadsPerDraw) {
        const uint32_t quads = std::min(kQuadsPerDraw, record.quadCount - first);
        const BatchRun run{nullptr, &triangles[size_t(first) * 6], sizeof(QuadVertex), quads * 6, view,
                           D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST, nullptr, 0, nullptr};
        ImmediateDraw::Submit(*context, run);
    }
}
