/*
 * Turns console draw streams into Direct3D triangles and draws them. GxCallDisplayList either
 * draws a buffer kept by the cache or parses the list into the vertex ring for this one call.
 * GxParseDisplayList serves both paths in two passes: the first checks the commands and totals the
 * sizes, the second writes vertices and indices into one reserved block, which
 * GxDisplayList::Build copies into a GPU buffer. The busy flag links the threads: it is set before
 * a cached draw is posted and cleared once that draw has executed, and the list's destructor waits
 * for it.
 */
#include "console/gx/GxDisplayList.h"

#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxVertexLayout.h"
#include "engine/app/RenderLoop.h"
#include "engine/core/Format.h"
#include "platform/win32/Thread.h"

namespace {

GxDisplayListDrawer* g_drawer = nullptr;

struct DrawRecord {
    uint32_t format;
    uint32_t primitive;
    uint32_t count;
    const uint8_t* vertices;
};

uint32_t Align16(uint32_t value)
{
    return (value + 15) & ~15u;
}

// Indices a primitive of n vertices adds: triangles n, strips and fans 3(n - 2), others none. Strips and
// fans of fewer than 3 vertices add nothing.
uint32_t IndexContribution(uint32_t primitive, uint32_t n)
{
    if (primitive == kGxTriangles)
        return n;
    // The n >= 3 test also keeps 3n - 6 from wrapping below zero; a strip of 5 vertices gives 9.
    // WriteIndices must write exactly this count, since the block is sized from it.
    if ((primitive == kGxTriangleStrip || primitive == kGxTriangleFan) && n >= 3)
        return 3 * n - 6;
    return 0;
}

uint16_t* WriteIndices(uint16_t* out, uint32_t primitive, uint32_t base, uint32_t n)
{
    if (primitive == kGxTriangles) {
        for (uint32_t i = 0; i < n; ++i)
            *out++ = uint16_t(base + i);
    } else if (primitive == kGxTriangleStrip && n >= 3) {
        for (uint32_t i = 0; i + 2 < n; ++i) {
            // Odd triangles swap their first two corners to keep one winding: base 10 and 4
            // vertices give 10, 11, 12 and 12, 11, 13.
            const bool odd = (i & 1) != 0;
            *out++ = uint16_t(base + i + (odd ? 1 : 0));
            *out++ = uint16_t(base + i + (odd ? 0 : 1));
            *out++ = uint16_t(base + i + 2);
        }
    } else if (primitive == kGxTriangleFan && n >= 3) {
        for (uint32_t i = 2; i < n; ++i) {
            *out++ = uint16_t(base);
            *out++ = uint16_t(base + i - 1);
            *out++ = uint16_t(base + i);
        }
    }
    return out;
}

} // namespace

void GxSetDisplayListDrawer(GxDisplayListDrawer* drawer)
{
    g_drawer = drawer;
}

GxDisplayListDrawer* GxGetDisplayListDrawer()
{
    return g_drawer;
}

bool GxDisplayListPipelineDrawer::UpdatePipelineKey(uint32_t format, uint32_t primitive)
{
    return GxUpdatePipelineKey(format, primitive);
}

void GxDisplayListPipelineDrawer::ApplyPipeline()
{
    GxApplyPipeline();
}

const GxVertexLayout* GxDisplayListPipelineDrawer::CurrentLayout()
{
    const GxPipeline& current = GxState().current;
    return current.CanDraw() ? &current.vertex->layout : nullptr;
}

uint32_t GxDisplayListPipelineDrawer::InputVertexSize(uint32_t, const GxVertexLayout& layout)
{
    return layout.consoleSize;
}

const void* const* GxDisplayListPipelineDrawer::ArrayBases()
{
    return GxState().vertex.arrayBases;
}

const uint8_t* GxDisplayListPipelineDrawer::ArrayStrides()
{
    return GxState().vertex.arrayStrides;
}

uint8_t* GxDisplayListPipelineDrawer::ReserveRing(uint32_t size, uint32_t alignment)
{
    return GxCtx().ReserveRing(size, alignment);
}

void GxDisplayListPipelineDrawer::PostCachedDraw(GxDisplayList* list, uint32_t stride)
{
    RenderLoop* loop = RenderLoop::Instance();
    // No command will clear busy when posting fails, so it is cleared here; otherwise the list's
    // destructor would wait forever.
    if (loop == nullptr || !loop->WriteCommand<GxCachedListDraw>(list, stride)) {
        list->busy.store(0);
        return;
    }
    loop->SubmitBatch();
}

uint32_t GxCachedListDraw::Execute()
{
    ID3D11DeviceContext* context = GxCtx().immediateContext;
    const UINT offset = 0;
    ID3D11Buffer* buffer = list->buffer;
    context->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
    context->IASetIndexBuffer(buffer, DXGI_FORMAT_R16_UINT, list->indexOffset);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->DrawIndexed(list->indexCount, 0, 0);
    // This must stay the last use of the list, because clearing the flag lets a waiting destructor
    // free it.
    list->busy.store(0);
    return sizeof(*this);
}

GxDisplayList::~GxDisplayList()
{
    while (busy.load() != 0)
        Sleep(1);
    if (buffer != nullptr)
        buffer->Release();
}

void GxDisplayList::Build(const uint8_t* list, uint32_t size)
{
    GxDisplayListParse parse;
    // The ring block serves only as the source of the buffer's initial data. On null a new list
    // keeps an index count of 0, which GxCallDisplayList treats as nothing to draw.
    const uint8_t* block = GxParseDisplayList(list, size, false, parse);
    if (block == nullptr)
        return;
    D3D11_BUFFER_DESC desc = {};
    desc.ByteWidth = parse.vertexBytes + parse.indexBytes;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER;
    D3D11_SUBRESOURCE_DATA initial = {block, 0, 0};
    ID3D11Buffer* made = nullptr;
    ID3D11Device* device = GxCtx().device;
    if (device == nullptr || FAILED(device->CreateBuffer(&desc, &initial, &made)))
        made = nullptr;
    if (buffer != nullptr)
        buffer->Release();
    buffer = made;
    indexOffset = parse.vertexBytes;
    // A failed creation stores 0 indices, so no draw is posted with a null buffer.
    indexCount = made != nullptr ? parse.indexCount : 0;
    vertexFormat = parse.vertexFormat;
}

uint8_t* GxParseDisplayList(const uint8_t* list, uint32_t size, bool selectPipeline, GxDisplayListParse& parse)
{
    parse = GxDisplayListParse();
    GxDisplayListDrawer* drawer = g_drawer;
    if (drawer == nullptr || list == nullptr)
        return nullptr;

    std::vector<DrawRecord> records;
    records.reserve(64);
    uint32_t inputSize = 0;
    uint64_t vertexTotal = 0;
    uint64_t indexTotal = 0;
    uint32_t at = 0;
    while (at < size) {
        const uint8_t command = list[at];
        if (command == 0) {
            ++at;
            continue;
        }
        // Byte 0x99 splits into format 1 and primitive 0x98, a triangle strip.
        const uint32_t format = command & 7;
        const uint32_t primitive = command & 0xF8;
        // Only the first command chooses the layout; later commands are measured and converted
        // with it whatever their format bits say. Everything is drawn as a triangle list, hence
        // the fixed primitive. The key is updated even with selection off, and only the apply is
        // skipped.
        if (parse.layout == nullptr && parse.vertexFormat == 4) {
            if (drawer->UpdatePipelineKey(format, kGxTriangles) && selectPipeline)
                drawer->ApplyPipeline();
            parse.layout = drawer->CurrentLayout();
            parse.vertexFormat = format;
            if (parse.layout == nullptr)
                return nullptr; // nothing can convert or draw these vertices
            inputSize = drawer->InputVertexSize(format, *parse.layout);
        }
        // Three bytes must remain for the command and its count, which also keeps size - at - 3
        // below from wrapping.
        if (size - at < 3)
            break;
        const uint32_t n = uint32_t(list[at + 1]) << 8 | list[at + 2];
        const uint64_t bytes = uint64_t(n) * inputSize;
        if (bytes > size - at - 3)
            break; // a truncated command is dropped with everything after it
        if (n > 0) {
            vertexTotal += n;
            indexTotal += IndexContribution(primitive, n);
            records.push_back({format, primitive, n, list + at + 3});
        }
        at += 3 + uint32_t(bytes);
    }

    // A non-zero index total also proves that a command has set parse.layout, which is
    // dereferenced below.
    if (indexTotal == 0)
        return nullptr;
    // With 65536 vertices the highest index is 65535, the last that 16 bits hold.
    if (vertexTotal > kGxMaxListVertices) {
        DebugLog("[GX] display list of %u vertices exceeds 16-bit indices; not drawn", uint32_t(vertexTotal));
        return nullptr;
    }
    const GxVertexLayout& layout = *parse.layout;
    parse.vertexCount = uint32_t(vertexTotal);
    parse.indexCount = uint32_t(indexTotal);
    parse.vertexBytes = Align16(parse.vertexCount * layout.convertedSize);
    parse.indexBytes = Align16(parse.indexCount * 2);
    uint8_t* block = drawer->ReserveRing(parse.vertexBytes + parse.indexBytes, 4);
    if (block == nullptr)
        return nullptr;

    auto* indices = reinterpret_cast<uint16_t*>(block + parse.vertexBytes);
    uint8_t* vertices = block;
    uint32_t base = 0;
    // All records share one vertex block, so base grows by each record's count. A primitive that
    // adds no indices still has its vertices counted and given room, which keeps base in step with
    // the write position.
    for (const DrawRecord& record : records) {
        indices = WriteIndices(indices, record.primitive, base, record.count);
        if (layout.convertBigEndian != nullptr)
            layout.convertBigEndian(record.vertices, inputSize, vertices, layout.convertedSize, record.count,
                                    layout.attributes.begin(), drawer->ArrayBases(), drawer->ArrayStrides());
        vertices += size_t(record.count) * layout.convertedSize;
        base += record.count;
    }
    return block;
}

namespace {
GxCallObserver g_callObserver = nullptr;
}

void GxSetCallObserver(GxCallObserver observer)
{
    g_callObserver = observer;
}

void GxCallDisplayList(const void* list, uint32_t size, bool noCache)
{
    if (g_callObserver != nullptr)
        g_callObserver(list, size, noCache);
    GxDisplayListDrawer* drawer = g_drawer;
    if (drawer == nullptr)
        return;
    // Pending primitives go out first so that they are drawn ahead of the list, in call order.
    drawer->FlushBatch();
    drawer->PostRenderStateIfChanged();
    if (!noCache) {
        if (GxDisplayList* cached = GxDisplayListCache::Lookup(list, size)) {
            // An empty cached list ends the call; it is not parsed again by the uncached path.
            if (cached->indexCount == 0)
                return;
            if (drawer->UpdatePipelineKey(cached->vertexFormat, kGxTriangles))
                drawer->ApplyPipeline();
            const GxVertexLayout* layout = drawer->CurrentLayout();
            if (layout == nullptr)
                return;
            // Set before the post: the render thread could otherwise run the draw and clear the
            // flag first, leaving it at 1 for good.
            cached->busy.store(1);
            drawer->PostCachedDraw(cached, layout->convertedSize);
            return;
        }
    }
    GxDisplayListParse parse;
    if (const uint8_t* block = GxParseDisplayList(static_cast<const uint8_t*>(list), size, true, parse))
        drawer->PostUncachedDraw(block, parse, parse.layout->convertedSize);
}
