/*
 * Collects primitives in console vertex format into batches and draws them through Direct3D 11.
 * Beginning a primitive reserves ring memory for its vertices, copied from a source or filled
 * afterwards by the write functions, and appends an item to the open batch. The batch grows while
 * pipeline, render state, layout, kind and size allow; otherwise it is flushed as a command before
 * the new state is posted. When the command runs, it converts the items into the context's
 * scratch, joining strips, and draws them. GxStartPrimitiveDrawing must come first, as quads and
 * fans need its index buffers.
 */
#include "console/gx/GxPrimitive.h"

#include <cstring>
#include <memory>
#include <new>

#include "console/gx/GxContext.h"
#include "console/gx/GxDisplayList.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxRenderState.h"
#include "console/gx/GxVertexLayout.h"
#include "engine/app/RenderLoop.h"
#include "engine/core/String.h"
#include "engine/render/GraphicsContext.h"

// Set by a begin with zero vertices and cleared by GxEnd. Such a primitive reserves no memory, so
// no vertex data may be written for it.
uint8_t GxEmptyPrimitiveFlag = 0;

namespace {

// The batch that the next primitive may join, or null when none is open. It lives in ring memory
// and is not owned through this pointer.
GxDrawBatch* g_batch = nullptr;
// Cull mode field of the context's raster flags.
constexpr uint32_t kGxCullBits = 0xE;
// Next byte the write functions fill; moved by Consume and by each write.
uint8_t* g_write = nullptr;

bool IsList(uint32_t primitive)
{
    return primitive == kGxQuads || primitive == kGxTriangles || primitive == kGxLineList || primitive == kGxPoints;
}

// Vertices of one whole primitive of a list kind.
uint32_t GroupSize(uint32_t primitive)
{
    switch (primitive) {
    case kGxQuads:
        return 4;
    case kGxTriangles:
        return 3;
    case kGxLineList:
        return 2;
    default:
        return 1;
    }
}

// Converted vertices after appending count vertices to a batch that has produced `total` so far.
uint32_t PredictedTotal(uint32_t primitive, uint32_t items, uint32_t total, uint32_t count)
{
    // Must count exactly as Execute does when it joins strips, or the size limits would be checked
    // against the wrong total. Example: 5 vertices so far and a new strip of 4 give 5 + 2 = 7,
    // rounded up to 8, then 12.
    if (primitive == kGxTriangleStrip && items > 0) {
        total += 2;
        total += total & 1;
    }
    return total + count;
}

bool WithinLimits(uint32_t primitive, uint32_t vertices, uint32_t convertedSize)
{
    // The product is taken in 64 bits so that a large count cannot wrap and pass the test. Quads
    // and fans have limits of their own because they are drawn through index buffers of fixed
    // size. Without a layout the size is 0 and the byte limit does not apply.
    if (uint64_t(vertices) * convertedSize > kGxMaxBatchBytes)
        return false;
    if (primitive == kGxQuads && vertices > kGxMaxQuads * 4)
        return false;
    if (primitive == kGxTriangleFan && vertices > kGxMaxFanVertices)
        return false;
    return true;
}

// Console bytes per vertex of a format that no pipeline can draw: the data still has to be consumed.
uint32_t DescriptorVertexSize(uint32_t format)
{
    const GxVertexConstants& v = GxState().vertex;
    uint32_t size = 0;
    for (uint32_t n = 0; n < kGxAttributeCount; ++n) {
        const uint32_t mode = GxGetBits(v.vertexDescriptor, 2 * n, 2);
        // Two bits of the descriptor give the mode of each attribute; mode 0 means absent and adds
        // no bytes.
        if (mode != 0)
            size += GxAttributeInputSize(n, mode, GxGetBits(v.formatCounts[format & 3], 2 * n, 2),
                                         GxGetBits(v.formatTypes[format & 3], 3 * n, 3));
    }
    return size;
}

GxDrawBatch* OpenBatch(const GxVertexLayout* layout, uint32_t primitive)
{
    void* header = GxCtx().ReserveRing(sizeof(GxDrawBatch), 4);
    // Built in place inside the ring, so no delete ever belongs to it. The item array is reserved
    // up front to spare the first 256 appends from growing it.
    auto* batch = new (header) GxDrawBatch{layout, primitive, layout->consoleSize, {}, 0, 0};
    batch->items.Reserve(256);
    return batch;
}

// Reserves ring space for the vertices. With a source the data is copied and the write pointer
// ends behind it; without one the pointer stays at the start, and the caller must fill the block
// before the batch is drawn.
uint8_t* Consume(uint32_t bytes, const void* source)
{
    uint8_t* data = GxCtx().ReserveRing(bytes, 4);
    g_write = data;
    if (source != nullptr && bytes > 0) {
        std::memcpy(data, source, bytes);
        g_write += bytes;
    }
    return data;
}

void Submit()
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->SubmitBatch();
}

template <typename T>
void Put(const T& value)
{
    // Copied bytewise because the pointer need not be aligned for T after byte-sized attributes.
    // The caller may write no more than the begin call reserved.
    std::memcpy(g_write, &value, sizeof(T));
    g_write += sizeof(T);
}

// Writes `bytes` of converted vertices from the scratch into the dynamic vertex buffer and draws them.
void DrawConverted(GxContext& context, uint32_t primitive, uint32_t stride, uint32_t bytes)
{
    const uint32_t n = stride != 0 ? bytes / stride : 0;
    GraphicsContext* graphics = GxGetGraphicsContext();
    if (n == 0 || graphics == nullptr)
        return;
    // The scratch is copied out here, so it can be overwritten as soon as this function returns;
    // split batches rely on that.
    const RingVertexWrite write = graphics->Vertices().WriteVertices(context.scratch.get(), bytes);
    if (write.buffer == nullptr)
        return;
    graphics->Vertices().BindVertexBuffer(write, stride);
    ID3D11DeviceContext* d3d = context.immediateContext;
    switch (primitive) {
    case kGxQuads:
        d3d->IASetIndexBuffer(context.quadIndexBuffer, DXGI_FORMAT_R32_UINT, 0);
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        // Six indices for every four vertices: 8 vertices, two quads, give 12.
        d3d->DrawIndexed(n * 6 / 4, 0, 0);
        return;
    case kGxTriangleFan:
        // With one vertex the unsigned count 3 * n - 6 would wrap to a huge number. Five vertices
        // give 9 indices, which is three triangles.
        if (n < 3)
            return;
        d3d->IASetIndexBuffer(context.fanIndexBuffer, DXGI_FORMAT_R32_UINT, 0);
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        d3d->DrawIndexed(3 * n - 6, 0, 0);
        return;
    case kGxTriangles:
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        break;
    case kGxTriangleStrip:
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        break;
    case kGxLineList:
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
        break;
    case kGxLineStrip:
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP);
        break;
    case kGxPoints:
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
        break;
    default:
        break;
    }
    d3d->Draw(n, 0);
}

// An uncached display list already converted into the vertex ring: vertices, then 16-bit indices.
struct GxUncachedListDraw final : RenderCommand {
    GxUncachedListDraw(const uint8_t* block, const GxDisplayListParse& parse, uint32_t stride)
        : block(block), vertexBytes(parse.vertexBytes), indexBytes(parse.indexBytes), indexCount(parse.indexCount),
          stride(stride)
    {
    }
    uint32_t Execute() override
    {
        GraphicsContext* graphics = GxGetGraphicsContext();
        if (graphics == nullptr)
            return sizeof(*this);
        const RingVertexWrite vertices = graphics->Vertices().WriteVertices(block, vertexBytes);
        // The indices follow the vertices directly in the block, so vertexBytes is also their
        // offset.
        const RingVertexWrite indices = graphics->Vertices().WriteVertices(block + vertexBytes, indexBytes);
        if (vertices.buffer == nullptr || indices.buffer == nullptr)
            return sizeof(*this);
        graphics->Vertices().BindVertexBuffer(vertices, stride);
        graphics->Vertices().BindIndexBuffer(indices, DXGI_FORMAT_R16_UINT);
        ID3D11DeviceContext* d3d = GxCtx().immediateContext;
        d3d->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        d3d->DrawIndexed(indexCount, 0, 0);
        return sizeof(*this);
    }

    const uint8_t* block;
    uint32_t vertexBytes;
    uint32_t indexBytes;
    uint32_t indexCount;
    uint32_t stride;
};

// Gives the display list code access to this batching: it can flush the open batch, post changed
// render state and queue a draw, so that list draws keep their place among the primitives.
class GxPrimitiveListDrawer final : public GxDisplayListPipelineDrawer {
public:
    void FlushBatch() override { GxFlush(); }
    void PostRenderStateIfChanged() override
    {
        if (GxRenderStateChanged())
            GxPostRenderState();
    }
    void PostUncachedDraw(const uint8_t* block, const GxDisplayListParse& parse, uint32_t stride) override
    {
        // When no command space is available the draw is dropped; the submit still happens.
        if (void* payload = GxPlaceCommand(sizeof(GxUncachedListDraw)))
            new (payload) GxUncachedListDraw(block, parse, stride);
        Submit();
    }
};

GxPrimitiveListDrawer g_listDrawer;

// Returns null without a device or when creation fails. Otherwise the caller owns one reference,
// which GxReleasePrimitiveDrawing gives back.
ID3D11Buffer* MakeIndexBuffer(ID3D11Device* device, const uint32_t* indices, uint32_t bytes)
{
    if (device == nullptr)
        return nullptr;
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = bytes;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
    D3D11_SUBRESOURCE_DATA initial = {indices, 0, 0};
    ID3D11Buffer* buffer = nullptr;
    if (FAILED(device->CreateBuffer(&desc, &initial, &buffer)))
        return nullptr;
    return buffer;
}

} // namespace

GxDrawBatchCommand::~GxDrawBatchCommand()
{
    // The batch sits in the ring and is not destroyed with the command, so its items are let go
    // explicitly. Doing it here covers a command that is destroyed without having run.
    batch->items = Array<GxBatchItem>();
}

uint32_t GxDrawBatchCommand::Execute()
{
    GxDrawBatch& b = *batch;
    const GxVertexLayout& layout = *b.layout;
    const uint32_t stride = layout.convertedSize;
    uint8_t* const base = context->scratch.get();

    // A split batch holds one oversized list primitive, since BeginPrimitive flushes before and
    // after it. With splitVertices 8, an item of 20 vertices is drawn as 8, 8 and 4. Each piece is
    // converted to the start of the scratch and drawn before the next overwrites it.
    if (b.splitVertices != 0) {
        for (const GxBatchItem& item : b.items) {
            for (uint32_t first = 0; first < item.vertexCount; first += b.splitVertices) {
                const uint32_t n = item.vertexCount - first < b.splitVertices ? item.vertexCount - first
                                                                               : b.splitVertices;
                const uint32_t bytes =
                    layout.convertHost(item.vertexData + size_t(first) * b.inputVertexSize, b.inputVertexSize, base,
                                       stride, n, layout.attributes.begin(), item.arrayBases, item.arrayStrides);
                DrawConverted(*context, b.primitive, stride, bytes);
            }
        }
        batch->items = Array<GxBatchItem>();
        return sizeof(*this);
    }

    uint8_t* out = base;
    uint32_t total = 0;
    uint32_t bytes = 0;
    for (uint32_t i = 0; i < b.items.Count(); ++i) {
        const GxBatchItem& item = b.items[i];
        uint8_t* repeat = nullptr;
        bool odd = false;
        // A strip joins the previous one through degenerate triangles: its last vertex, then this one's
        // first (twice when the count so far is odd, so that every strip keeps its winding).
        if (b.primitive == kGxTriangleStrip && i > 0 && bytes != 0) {
            std::memcpy(out, out - stride, stride);
            out += stride;
            // The first vertex of this strip is not converted yet, so its slot is only remembered
            // here and filled after the conversion. After 5 vertices, slot 5 takes the old last
            // vertex, slots 6 and 7 the new first one, and the strip starts at the even position
            // 8.
            repeat = out;
            out += stride;
            total += 2;
            bytes += 2 * stride;
            odd = (total & 1) != 0;
            if (odd) {
                out += stride;
                bytes += stride;
            }
        }
        const uint32_t written = layout.convertHost(item.vertexData, b.inputVertexSize, out, stride, item.vertexCount,
                                                    layout.attributes.begin(), item.arrayBases, item.arrayStrides);
        // The strip's first converted vertex is now at out and can be copied back into the gap.
        // This has to happen before out moves on.
        if (repeat != nullptr) {
            std::memcpy(repeat, out, stride);
            if (odd) {
                std::memcpy(repeat + stride, out, stride);
                total += 1;
            }
        }
        out += written;
        bytes += written;
        total += item.vertexCount;
    }
    DrawConverted(*context, b.primitive, stride, bytes);
    batch->items = Array<GxBatchItem>();
    return sizeof(*this);
}

namespace {

GxBeginObserver g_beginObserver = nullptr;

// Adds one primitive to a batch and returns the number of source bytes used, or 0 when the caller
// is to write the vertices itself. The order matters: find out what changed, flush the open batch
// under the old state, post the new state, then append.
uint32_t BeginPrimitive(uint32_t primitive, uint32_t format, uint16_t count, const void* source)
{
    if (count == 0) {
        GxEmptyPrimitiveFlag = 1;
        return 0;
    }
    // A lone triangle takes the open batch's kind so that it does not break the batch.
    if (count == 3 && g_batch != nullptr) {
        // Three vertices describe the same triangle as list, strip or fan. The kind is changed
        // before the key is updated, because the key is built from it.
        if (primitive == kGxTriangles && g_batch->primitive == kGxTriangleStrip)
            primitive = kGxTriangleStrip;
        else if ((primitive == kGxTriangleStrip || primitive == kGxTriangleFan) && g_batch->primitive == kGxTriangles)
            primitive = kGxTriangles;
    }

    const bool shaderChanged = GxUpdatePipelineKey(format, primitive);
    // Points and lines reach the rasterizer as triangles built by the geometry stage, whose winding
    // means nothing: they are drawn with culling off, and the game's cull mode returns after the post.
    GxContext& context = GxCtx();
    const uint32_t gameRasterFlags = context.rasterFlags;
    if (GxPrimitiveHasGeometry(primitive))
        context.rasterFlags &= ~kGxCullBits;
    const bool renderChanged = GxRenderStateChanged();
    const GxPipeline& pipeline = GxState().current;
    const GxVertexLayout* layout = pipeline.CanDraw() ? &pipeline.vertex->layout : nullptr;
    const uint32_t stride = layout != nullptr ? layout->convertedSize : 0;

    if (g_batch != nullptr) {
        const GxDrawBatch& open = *g_batch;
        const bool fits = WithinLimits(
            primitive, PredictedTotal(primitive, open.items.Count(), open.convertedVertices, count), stride);
        // Line strips and fans always start a batch of their own, as there is no joining step for
        // them. The flush must precede the two posts below, or the vertices already collected
        // would be drawn with the new pipeline or render state.
        if (shaderChanged || renderChanged || open.primitive != primitive || primitive == kGxLineStrip ||
            primitive == kGxTriangleFan || open.splitVertices != 0 || open.layout != layout || !fits)
            GxFlush();
    }
    if (shaderChanged)
        GxApplyPipeline();
    if (renderChanged)
        GxPostRenderState();
    context.rasterFlags = gameRasterFlags;

    if (layout == nullptr) {
        // Nothing can convert or draw these vertices; they are taken and dropped.
        const uint32_t bytes = uint32_t(count) * DescriptorVertexSize(format);
        Consume(bytes, source);
        return source != nullptr ? bytes : 0;
    }

    const uint32_t bytes = uint32_t(count) * layout->consoleSize;
    uint32_t split = 0;
    if (!WithinLimits(primitive, count, stride)) {
        const uint32_t group = GroupSize(primitive);
        // Largest number of vertices that fits one draw, rounded down to whole primitives: a limit
        // of 10923 becomes 10920 for quads. Strips and fans share vertices between triangles and
        // cannot be cut this way, so they are reported and dropped.
        uint32_t piece = stride != 0 ? kGxMaxBatchBytes / stride : 0;
        if (primitive == kGxQuads && piece > kGxMaxQuads * 4)
            piece = kGxMaxQuads * 4;
        piece -= piece % group;
        if (!IsList(primitive) || piece == 0) {
            GxWarn(String::Format("[GX] primitive 0x%02X of %u vertices exceeds one draw; dropped", primitive,
                                  uint32_t(count)).CStr());
            // Dropped vertices still get ring space, so a caller that writes them itself has
            // somewhere to put them, and one that passed a source can step over the right number
            // of bytes.
            Consume(bytes, source);
            return source != nullptr ? bytes : 0;
        }
        split = piece;
    }

    if (g_batch == nullptr)
        g_batch = OpenBatch(layout, primitive);
    GxDrawBatch& batch = *g_batch;
    batch.splitVertices = split;
    // Has to run before the append: the prediction adds joining vertices only if the batch already
    // holds an item.
    batch.convertedVertices = PredictedTotal(primitive, batch.items.Count(), batch.convertedVertices, count);
    GxBatchItem& item = batch.items.Append(GxBatchItem{});
    item.vertexCount = count;
    item.vertexData = Consume(bytes, source);
    const GxVertexConstants& v = GxState().vertex;
    // The array bases and strides are copied into the item because conversion happens when the
    // command runs, and the game may have set other arrays by then.
    std::memcpy(item.arrayBases, v.arrayBases, sizeof(item.arrayBases));
    std::memcpy(item.arrayStrides, v.arrayStrides, sizeof(item.arrayStrides));
    return source != nullptr ? bytes : 0;
}

} // namespace

uint32_t GxBeginPrimitive(uint32_t primitive, uint32_t format, uint16_t count, const void* source)
{
    const uint32_t copied = BeginPrimitive(primitive, format, count, source);
    // The observer gets the kind the game asked for, even if a lone triangle was given another
    // kind inside. Empty primitives are not reported.
    if (g_beginObserver != nullptr && count != 0)
        g_beginObserver(primitive, format, count);
    return copied;
}

void GxSetBeginObserver(GxBeginObserver observer)
{
    g_beginObserver = observer;
}

void GxEnd()
{
    // Ending a primitive does not draw it; the batch stays open so that the next one can join.
    GxEmptyPrimitiveFlag = 0;
}

void GxFlushBatch()
{
    // Needs an open batch and leaves g_batch pointing at it; GxFlush is the form that copes with
    // none and clears the pointer. If no command can be placed, the items are released and the
    // batch is not drawn.
    if (void* payload = GxPlaceCommand(sizeof(GxDrawBatchCommand)))
        new (payload) GxDrawBatchCommand(&GxCtx(), g_batch);
    else
        g_batch->items = Array<GxBatchItem>();
    Submit();
}

void GxFlush()
{
    if (g_batch == nullptr)
        return;
    GxFlushBatch();
    g_batch = nullptr;
}

GxDrawBatch* GxOpenBatch()
{
    return g_batch;
}

uint8_t* GxWritePointer()
{
    return g_write;
}

void GxWrite2u8(uint8_t a, uint8_t b)
{
    const uint8_t v[2] = {a, b};
    Put(v);
}

void GxWrite3u8(uint8_t a, uint8_t b, uint8_t c)
{
    const uint8_t v[3] = {a, b, c};
    Put(v);
}

void GxWrite4u8(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t v[4] = {a, b, c, d};
    Put(v);
}

void GxWrite1u16(uint16_t a)
{
    Put(a);
}

void GxWrite2u16(uint16_t a, uint16_t b)
{
    const uint16_t v[2] = {a, b};
    Put(v);
}

void GxWrite3u16(uint16_t a, uint16_t b, uint16_t c)
{
    const uint16_t v[3] = {a, b, c};
    Put(v);
}

void GxWrite2f32(float a, float b)
{
    const float v[2] = {a, b};
    Put(v);
}

void GxWrite3f32(float a, float b, float c)
{
    const float v[3] = {a, b, c};
    Put(v);
}

void GxWriteColor(uint32_t rgba)
{
    // Stored from the top byte down, independent of the host's byte order: 0x11223344 is written
    // as 11 22 33 44.
    const uint8_t v[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    Put(v);
}

void GxWrite1u32(uint32_t value)
{
    Put(value);
}

void GxFillQuadIndices(uint32_t* destination)
{
    for (uint32_t q = 0; q < kGxMaxQuads; ++q) {
        const uint32_t v = 4 * q;
        // Two triangles that share the diagonal from corner 0 to corner 2: quad 1 gives 4, 6, 5
        // and 4, 7, 6. The destination must hold 6 * kGxMaxQuads entries.
        const uint32_t quad[6] = {v, v + 2, v + 1, v, v + 3, v + 2};
        std::memcpy(destination + 6 * q, quad, sizeof(quad));
    }
}

void GxFillFanIndices(uint32_t* destination)
{
    // The loop fills three indices for each slot but the last two, giving 0, 1, 2 then 0, 2, 3 and
    // so on; clearing first leaves whatever remains as degenerate triangles on vertex 0.
    std::memset(destination, 0, kGxFanIndexBytes);
    for (uint32_t t = 0; t + 2 < kGxFanSlots; ++t) {
        destination[3 * t] = 0;
        destination[3 * t + 1] = t + 1;
        destination[3 * t + 2] = t + 2;
    }
}

void GxStartPrimitiveDrawing(GxContext& context)
{
    // Releasing first makes a repeated start give back the earlier buffers instead of leaking
    // them.
    GxReleasePrimitiveDrawing(context);
    auto indices = std::make_unique<uint32_t[]>(kGxQuadIndexBytes / 4);
    GxFillQuadIndices(indices.get());
    context.quadIndexBuffer = MakeIndexBuffer(context.device, indices.get(), kGxQuadIndexBytes);
    // Reuses the quad array, so kGxFanIndexBytes must not exceed kGxQuadIndexBytes. The quad
    // indices have already been copied into their buffer.
    GxFillFanIndices(indices.get());
    context.fanIndexBuffer = MakeIndexBuffer(context.device, indices.get(), kGxFanIndexBytes);
    GxSetDisplayListDrawer(&g_listDrawer);
}

void GxReleasePrimitiveDrawing(GxContext& context)
{
    for (ID3D11Buffer** buffer : {&context.quadIndexBuffer, &context.fanIndexBuffer}) {
        if (*buffer != nullptr)
            (*buffer)->Release();
        *buffer = nullptr;
    }
    // Another drawer may have been installed since the start; only this file's own is removed.
    if (GxGetDisplayListDrawer() == &g_listDrawer)
        GxSetDisplayListDrawer(nullptr);
    // A batch that is still open is forgotten, not drawn; call GxFlush first if its primitives
    // matter.
    g_batch = nullptr;
    g_write = nullptr;
}
