#include "engine/core/QuadRing.h"

#include <cstring>

#include "engine/app/RenderLoop.h"
#include "engine/core/Memory.h"

namespace {

using DrawCommand = RenderCallCommand<QuadRenderer, QuadDrawRecord>;

static_assert(sizeof(DrawCommand) == 32, "the renderer, its draw and the 20-byte record");

void DrawOnRenderThread(QuadRenderer* renderer, QuadDrawRecord record)
{
    renderer->DrawQuads(record);
}

} // namespace

QuadRing::QuadRing(QuadRenderer* renderer, const String& name) : RenderObject(name), renderer(renderer) {}

QuadRing::~QuadRing()
{
    runs.Clear();
    runs = Array<QuadRun>();
    inFlight.Release(slots.items);
    slots.items = nullptr;
    slots.count = 0;
    renderer.Reset();
}

RefPtr<QuadRing> QuadRing::Create(QuadRenderer* renderer, const String& name)
{
    RefPtr<QuadRing> ring(new QuadRing(renderer, name));
    ring->slots.Resize(kInitialQuads);
    if (ring->slots.count == 0)
        OutOfMemory(kInitialQuads * sizeof(Quad));
    ring->runs.Reserve(kInitialRuns);
    ring->runs.Append(QuadRun{nullptr, 0});
    return ring;
}

Quad* QuadRing::AllocQuad(GpuTexture* texture)
{
    if (inFlight.Vertices().load() + pending == slots.count)
        Grow(slots.count / 2);
    if (writeIndex == slots.count) {
        writeIndex = 0;
        runs.Append(QuadRun{texture, 1});
    } else if (runs.count > 1 && runs[runs.count - 1].texture == texture) {
        ++runs[runs.count - 1].count;
    } else {
        runs.Append(QuadRun{texture, 1});
    }
    ++pending;
    return &slots[writeIndex++];
}

void QuadRing::FillQuad(Quad* slot, float left, float top, float right, float bottom, float u0, float v0, float u1,
                        float v1, uint32_t colour)
{
    slot->corners[0] = QuadVertex{left, top, colour, u0, v0};
    slot->corners[1] = QuadVertex{left, bottom, colour, u0, v1};
    slot->corners[2] = QuadVertex{right, bottom, colour, u1, v1};
    slot->corners[3] = QuadVertex{right, top, colour, u1, v0};
}

void QuadRing::AddRect(const QuadTextureHolder& holder, const QuadRect& dst, const QuadRect& src, uint32_t colour)
{
    Quad* slot = AllocQuad(holder.texture);
    FillQuad(slot, float(dst.left), float(dst.top), float(dst.right), float(dst.bottom),
             float(src.left) * holder.reciprocalWidth, float(src.top) * holder.reciprocalHeight,
             float(src.right) * holder.reciprocalWidth, float(src.bottom) * holder.reciprocalHeight, colour);
}

void QuadRing::AddSprite(const QuadTextureHolder& holder, float x, float y, uint32_t colour)
{
    Quad* slot = AllocQuad(holder.texture);
    FillQuad(slot, x, y, x + float(holder.width), y + float(holder.height), 0.0f, 0.0f, 1.0f, 1.0f, colour);
}

void QuadRing::Flush(bool immediate)
{
    inFlight.Collect();
    RenderLoop* loop = immediate ? nullptr : RenderLoop::Instance();
    uint32_t start = readIndex;
    for (uint32_t i = 1; i < runs.count; ++i) {
        const QuadRun run = runs[i];
        if (start == slots.count)
            start = 0;
        inFlight.Vertices().fetch_add(run.count);
        QuadDrawRecord record = {&inFlight.Vertices(), slots[start].corners, kVertexStride, run.count, run.texture};
        if (immediate)
            renderer->DrawQuads(record);
        else if (loop == nullptr || !loop->WriteCommand<DrawCommand>(renderer.Get(), DrawOnRenderThread, record))
            inFlight.Vertices().fetch_sub(run.count); // nothing will draw them: the slots are free again
        pending -= run.count;
        start += run.count;
    }
    runs.count = 1;
    readIndex = start;
    if (loop)
        loop->SubmitBatch();
}

void QuadRing::Grow(uint32_t extraQuads)
{
    const uint32_t capacity = slots.count;
    const uint32_t grown = capacity + extraQuads;
    Quad* fresh = QuadArray::Allocate(grown);
    if (fresh == nullptr)
        OutOfMemory(size_t(grown) * sizeof(Quad));
    if (pending != 0) {
        // The unflushed quads run from readIndex (slot 0 when it sits at the end) for pending slots,
        // wrapping once at the end of the storage.
        uint32_t from = readIndex == capacity ? 0 : readIndex;
        uint32_t first = pending < capacity - from ? pending : capacity - from;
        memcpy(static_cast<void*>(fresh), slots.items + from, first * sizeof(Quad));
        memcpy(static_cast<void*>(fresh + first), slots.items, (pending - first) * sizeof(Quad));
    }
    readIndex = 0;
    writeIndex = pending;
    inFlight.Release(slots.items);
    slots.items = fresh;
    slots.count = grown;
}
