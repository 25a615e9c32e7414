/*
 * Collects vertices in a ring and keeps one record per run to be drawn. AllocVertices reserves
 * ring space and either extends the last record or opens a new one; Flush walks the records in the
 * same order, takes each run back out of the ring by its count alone and hands it to the renderer.
 * Records and ring must therefore always agree on counts and order.
 */
#include "engine/text/VertexBatch.h"

#include "engine/core/Memory.h"
#include "engine/render/GpuTexture.h"

namespace {

constexpr uint32_t kLineList = 2;
constexpr uint32_t kLineStrip = 3;

} // namespace

VertexBatch::VertexBatch(const String& name, QuadRenderer* renderer) : RenderObject(name), renderer(renderer)
{
    if (!vertices.Allocate(kInitialVertices))
        OutOfMemory(kInitialVertices * sizeof(BatchVertex));
    records.Reserve(kInitialRecords);
    // The sentinel lets AllocVertices read the last record without testing for an empty list; its
    // type 0 never equals kLineList, so nothing is merged into it.
    records.Append(BatchDrawRecord{nullptr, 0, 0, 0});
}

VertexBatch::~VertexBatch()
{
    records.Clear();
    inFlight.Release(vertices.items);
    renderer.Reset();
}

BatchVertex* VertexBatch::AllocVertices(GpuTexture* texture, uint32_t type, uint32_t n)
{
    // Vertices still in flight are passed in as well, so that room is judged with them in mind;
    // growth is tried only when the ring has none.
    if (!vertices.HasRoom(n, inFlight.Vertices().load()) && !Grow(n))
        return nullptr;
    ID3D11ShaderResourceView* view = texture != nullptr ? texture->View() : nullptr;
    BatchDrawRecord& last = records[records.count - 1];
    // A wrap opens a new record even for a matching line list, since a run is drawn from one
    // contiguous block.
    if (vertices.WrapFor(n))
        records.Append(BatchDrawRecord{view, type, n, 0});
    else if (type == kLineList && last.type == kLineList && last.view.Get() == view)
        last.vertexCount += n;
    else
        records.Append(BatchDrawRecord{view, type, n, 0});
    return vertices.Take(n);
}

BatchVertex* VertexBatch::AddLineStrip(const float (*points)[2], uint32_t colour, const Transform2x3& matrix)
{
    // Seven vertices are taken in one call, so points must hold at least seven pairs.
    BatchVertex* strip = AllocVertices(renderer->WhiteTexture(), kLineStrip, kLineStripPoints);
    if (strip == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < kLineStripPoints; ++i) {
        TransformPoint(matrix, points[i][0], points[i][1], &strip[i].x, &strip[i].y);
        strip[i].colour = colour;
        strip[i].u = 0.0f;
        strip[i].v = 0.0f;
    }
    return strip;
}

bool VertexBatch::Grow(uint32_t n)
{
    return vertices.Grow(n, records, &BatchDrawRecord::vertexCount, inFlight);
}

void VertexBatch::Flush()
{
    inFlight.Collect();
    for (uint32_t i = 1; i < records.count; ++i) {
        const BatchDrawRecord& record = records[i];
        const BatchVertex* first = vertices.TakeRun(record.vertexCount);
        // Counted before DrawRun, which receives the address of this counter along with the run.
        inFlight.Vertices().fetch_add(record.vertexCount);
        const BatchRun run = {&inFlight.Vertices(), first, sizeof(BatchVertex), record.vertexCount, record.view.Get(),
                              record.type,          nullptr, 0,                   nullptr};
        renderer->DrawRun(run);
    }
    // Stops at one record so that the sentinel stays for the next AllocVertices.
    while (records.count > 1)
        records.PopBack();
}
