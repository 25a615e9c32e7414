/*
 * Gathers quads into vertex and index rings and hands them to the render loop in as few draws as
 * it can. AddQuad and AddTextureRect get four vertices from ReserveQuad, which extends the last
 * draw record or opens a new one, and fill them through WriteQuad. Nothing is drawn until Flush
 * turns the records, in order, into BatchDrawCommands and empties the list. The in-flight counters
 * tie the two ends together: Flush raises them by what it hands over, and ReserveQuad consults
 * them before more vertices are taken.
 */
#include "engine/text/GenericBatch.h"

#include "engine/app/RenderLoop.h"
#include "engine/core/Format.h"
#include "engine/core/Memory.h"
#include "engine/render/GpuTexture.h"

namespace {

constexpr uint32_t kLineList = 2;
constexpr uint32_t kTriangleList = 4;

// One run handed to the render loop: the renderer's run draw with the run's rings, counts and texture.
// The command holds references to the renderer and the view; the batch's counters outlive it
// (InFlightStorage).
class BatchDrawCommand final : public RenderCommand {
public:
    using Routine = void (*)(QuadRenderer* renderer, const BatchRun& run);

    BatchDrawCommand(QuadRenderer* renderer, std::atomic<uint32_t>* verticesInFlight,
                     std::atomic<uint32_t>* indicesInFlight, const BatchVertex* first, uint32_t vertexCount,
                     const uint32_t* firstIndex, uint32_t indexCount, ID3D11ShaderResourceView* view, uint32_t type)
        : renderer(renderer), routine(DrawOnRenderThread), verticesInFlight(verticesInFlight),
          indicesInFlight(indicesInFlight), first(first), stride(GenericBatch::kVertexStride),
          vertexCount(vertexCount), firstIndex(firstIndex), indexCount(indexCount), view(view), type(type)
    {
    }

    uint32_t Execute() override
    {
        const BatchRun run = {verticesInFlight, first,     stride,     vertexCount,    view.Get(),
                              type,             firstIndex, indexCount, indicesInFlight};
        routine(renderer.Get(), run);
        return sizeof(*this);
    }

private:
    static void DrawOnRenderThread(QuadRenderer* renderer, const BatchRun& run) { renderer->DrawRun(run); }

    RefPtr<QuadRenderer> renderer;
    Routine routine;
    std::atomic<uint32_t>* verticesInFlight;
    std::atomic<uint32_t>* indicesInFlight;
    const BatchVertex* first;
    uint32_t stride;
    uint32_t vertexCount;
    const uint32_t* firstIndex;
    uint32_t indexCount;
    ComPtr<ID3D11ShaderResourceView> view;
    uint32_t type;
};

// Twelve words of four bytes: the vtable pointer and the eleven members. The sum holds with 32-bit
// pointers only, and adding a member changes it.
static_assert(sizeof(BatchDrawCommand) == 48, "the size the command is written and walked with");

ID3D11ShaderResourceView* ViewOf(GpuTexture* texture)
{
    return texture != nullptr ? texture->View() : nullptr;
}

} // namespace

GenericBatch::GenericBatch(const String& name, QuadRenderer* renderer) : RenderObject(name), renderer(renderer)
{
    if (!vertices.Allocate(kInitialVertices))
        OutOfMemory(kInitialVertices * sizeof(BatchVertex));
    if (!indices.Allocate(kInitialIndices))
        OutOfMemory(kInitialIndices * sizeof(uint32_t));
    records.Reserve(kInitialRecords);
    // Record 0 is a sentinel that is never drawn. It lets ReserveQuad read the last record without
    // testing for an empty list; Flush starts at 1 and pops back down to it.
    records.Append(BatchDrawRecord{nullptr, 0, 0, 0});
}

GenericBatch::~GenericBatch()
{
    records.Clear();
    // The arrays are handed to inFlight because commands already written hold plain pointers into
    // them and no reference to the batch.
    inFlight.Release(indices.items);
    inFlight.Release(vertices.items);
    renderer.Reset();
}

BatchVertex* GenericBatch::ReserveQuad(ID3D11ShaderResourceView* view, uint32_t type)
{
    if (!vertices.HasRoom(4, inFlight.Vertices().load()) && !GrowVertices(4))
        return nullptr;
    BatchDrawRecord& last = records[records.count - 1];
    // A run can only be extended when its kind draws separate primitives; in a strip the new quad
    // would be joined to the one before.
    const bool mergeable = type == kLineList || type == kTriangleList || type == kBatchKindQuads;
    // A run reaches the renderer as one pointer and a count, so it may not cross the end of the
    // ring. With a capacity of 1000 and write at 998, 1002 is too far and a new record begins; at
    // 996 the quad still fits.
    if (mergeable && last.type == type && last.view.Get() == view && uint64_t(vertices.write) + 4 <= vertices.capacity &&
        indices.write <= indices.capacity) {
        last.vertexCount += 4;
    } else {
        records.Append(BatchDrawRecord{view, type, 4, 0});
        vertices.WrapFor(4);
        indices.WrapFor(0);
        // Counts the vertices of the last record only: it restarts here and stands at 8 once a
        // second quad has been merged.
        openVertices = 0;
    }
    openVertices += 4;
    return vertices.Take(4);
}

BatchVertex* GenericBatch::ReserveQuad(GpuTexture* texture, uint32_t type)
{
    return ReserveQuad(ViewOf(texture), type);
}

void GenericBatch::WriteQuad(BatchVertex* v, float left, float top, float right, float bottom, uint32_t colour,
                             const Transform2x3& matrix, float u0, float v0, float u1, float v1)
{
    const float corners[4][4] = {{left, top, u0, v0}, {left, bottom, u0, v1}, {right, bottom, u1, v1},
                                 {right, top, u1, v0}};
    for (int i = 0; i < 4; ++i) {
        TransformPoint(matrix, corners[i][0], corners[i][1], &v[i].x, &v[i].y);
        v[i].colour = colour;
        v[i].u = corners[i][2];
        v[i].v = corners[i][3];
    }
}

BatchVertex* GenericBatch::AddQuad(const QuadRect& rectangle, uint32_t colour, const Transform2x3& matrix)
{
    // Plain quads share the renderer's white texture and thus one view, so neighbours merge into a
    // single run.
    BatchVertex* quad = ReserveQuad(renderer->WhiteTexture(), kBatchKindQuads);
    if (quad != nullptr)
        WriteQuad(quad, float(rectangle.left), float(rectangle.top), float(rectangle.right), float(rectangle.bottom),
                  colour, matrix, 0.0f, 0.0f, 1.0f, 1.0f);
    return quad;
}

BatchVertex* GenericBatch::AddTextureRect(GpuTexture* texture, const QuadRect& source, uint32_t colour,
                                          const Transform2x3& matrix)
{
    BatchVertex* quad = ReserveQuad(texture, kBatchKindQuads);
    if (quad == nullptr)
        return nullptr;
    // The source position enters only the texture coordinates; the quad itself starts at 0, 0 and
    // the matrix puts it in place. With left 64, right 128 and an inverse width of 1/256, it is 64
    // wide and u runs from 0.25 to 0.5.
    const float width = float(int64_t(source.right) - source.left);
    const float height = float(int64_t(source.bottom) - source.top);
    // The texture must not be null in this method, although ReserveQuad accepts that, because its
    // inverse size is read here.
    const float iw = texture->InverseWidth();
    const float ih = texture->InverseHeight();
    WriteQuad(quad, 0.0f, 0.0f, width, height, colour, matrix, float(source.left) * iw, float(source.top) * ih,
              float(source.right) * iw, float(source.bottom) * ih);
    return quad;
}

void GenericBatch::Flush()
{
    inFlight.Collect();
    RenderLoop* loop = RenderLoop::Instance();
    for (uint32_t i = 1; i < records.count; ++i) {
        const BatchDrawRecord& record = records[i];
        const BatchVertex* first = vertices.TakeRun(record.vertexCount);
        const uint32_t* firstIndex = indices.TakeRun(record.indexCount);
        // The counters go up before the command is written, so by the time a command can refer to
        // these elements they already count as in flight.
        inFlight.Vertices().fetch_add(record.vertexCount);
        inFlight.Indices().fetch_add(record.indexCount);
        if (loop == nullptr ||
            !loop->WriteCommand<BatchDrawCommand>(renderer.Get(), &inFlight.Vertices(), &inFlight.Indices(), first,
                                                  record.vertexCount, firstIndex, record.indexCount,
                                                  record.view.Get(), record.type)) {
            // Nothing will draw the run: its elements are free again.
            inFlight.Vertices().fetch_sub(record.vertexCount);
            inFlight.Indices().fetch_sub(record.indexCount);
        }
    }
    // Popping a record drops its reference to the view; the commands hold their own.
    while (records.count > 1)
        records.PopBack();
    openVertices = 0;
    if (loop != nullptr)
        loop->SubmitBatch();
}

bool GenericBatch::GrowVertices(uint32_t n)
{
    DebugLog("[GenericBatch] %s: resizing vertices: %u -> %u", Name().CStr(), vertices.capacity,
             vertices.GrownCapacity(n));
    // The member pointer tells the shared Grow which count of a record belongs to this ring.
    return vertices.Grow(n, records, &BatchDrawRecord::vertexCount, inFlight);
}

bool GenericBatch::GrowIndices(uint32_t n)
{
    DebugLog("[GenericBatch] %s: resizing indices: %u -> %u", Name().CStr(), indices.capacity,
             indices.GrownCapacity(n));
    return indices.Grow(n, records, &BatchDrawRecord::indexCount, inFlight);
}
