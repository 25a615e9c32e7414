#pragma once
// Display lists: console byte streams of draw commands, each followed by its big-endian vertices. A
// list is converted into Direct3D vertices and 16-bit triangle-list indices, either once into a GPU
// buffer kept by the texture cache (GxDisplayList) or, uncached, into the vertex ring at every call.
//
// Stream: a byte 0 is a one-byte no-operation; any other byte is a draw command whose bits 3-7 give the
// primitive code and bits 0-2 the vertex format, followed by a 16-bit big-endian vertex count and that
// many console vertices. A command that does not fit in the list ends the parse and is dropped.
#include <atomic>
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/render/RenderCommand.h"
#include "platform/d3d11/D3D11.h"

struct GxVertexLayout;

constexpr uint32_t kGxQuads = 0x80;
constexpr uint32_t kGxTriangles = 0x90;
constexpr uint32_t kGxTriangleStrip = 0x98;
constexpr uint32_t kGxTriangleFan = 0xA0;
// 16-bit indices address at most this many converted vertices.
constexpr uint32_t kGxMaxListVertices = 65536;

struct GxDisplayListParse {
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    uint32_t vertexFormat = 4; // 4 until a draw command is seen
    const GxVertexLayout* layout = nullptr;
    // Byte sizes of the two parts of the block, each rounded up to 16.
    uint32_t vertexBytes = 0;
    uint32_t indexBytes = 0;
};

class GxDisplayList;

// What display lists need of primitive drawing. The batching and draw posting belong to the primitive
// code, which installs its drawer with GxSetDisplayListDrawer; GxDisplayListPipelineDrawer supplies the
// pipeline side from the pipeline selection.
class GxDisplayListDrawer {
public:
    virtual ~GxDisplayListDrawer() = default;
    // Flushes and closes the open draw batch, if any.
    virtual void FlushBatch() = 0;
    // Posts the render state when any of it changed since the last post.
    virtual void PostRenderStateIfChanged() = 0;
    // Derives the pipeline key for format and primitive; true when the pipeline must be applied.
    virtual bool UpdatePipelineKey(uint32_t format, uint32_t primitive) = 0;
    virtual void ApplyPipeline() = 0;
    // The vertex layout of the current vertex program, or null when none can draw.
    virtual const GxVertexLayout* CurrentLayout() = 0;
    // Console bytes per vertex of format under the current vertex descriptor.
    virtual uint32_t InputVertexSize(uint32_t format, const GxVertexLayout& layout) = 0;
    // The state block's current array bases and strides, indexed by attribute.
    virtual const void* const* ArrayBases() = 0;
    virtual const uint8_t* ArrayStrides() = 0;
    // size bytes of the vertex ring, aligned; see GxContext::ReserveRing.
    virtual uint8_t* ReserveRing(uint32_t size, uint32_t alignment) = 0;
    // Posts the draw of a cached list (busy already set) and submits the command block.
    virtual void PostCachedDraw(GxDisplayList* list, uint32_t stride) = 0;
    // Posts the draw of an uncached block in the vertex ring and submits the command block.
    virtual void PostUncachedDraw(const uint8_t* block, const GxDisplayListParse& parse, uint32_t stride) = 0;
};

// The pipeline side over the pipeline selection and the state block; the batch flush, the render-state
// post and the uncached draw are the primitive code's.
class GxDisplayListPipelineDrawer : public GxDisplayListDrawer {
public:
    bool UpdatePipelineKey(uint32_t format, uint32_t primitive) override;
    void ApplyPipeline() override;
    const GxVertexLayout* CurrentLayout() override;
    uint32_t InputVertexSize(uint32_t format, const GxVertexLayout& layout) override;
    const void* const* ArrayBases() override;
    const uint8_t* ArrayStrides() override;
    uint8_t* ReserveRing(uint32_t size, uint32_t alignment) override;
    // Places a GxCachedListDraw through the render loop and submits the block.
    void PostCachedDraw(GxDisplayList* list, uint32_t stride) override;
};

void GxSetDisplayListDrawer(GxDisplayListDrawer* drawer);
GxDisplayListDrawer* GxGetDisplayListDrawer();

class GxDisplayList : public RefCounted {
public:
    GxDisplayList() = default;
    // Parses the list with pipeline selection off and, when it produced indices, makes the buffer:
    // vertices, then indices at the vertex bytes rounded up to 16. A later build replaces the buffer.
    void Build(const uint8_t* list, uint32_t size);

    ID3D11Buffer* buffer = nullptr;
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
    uint32_t vertexFormat = 4;
    // 1 from the post of a draw of this list until the render thread has executed it.
    std::atomic<uint8_t> busy{0};

protected:
    // Waits, 1 ms at a time, until no draw of the list is pending, then releases the buffer.
    ~GxDisplayList() override;
};

// Render command of a cached list: binds its buffer, draws its indices, clears its busy byte.
class GxCachedListDraw final : public RenderCommand {
public:
    GxCachedListDraw(GxDisplayList* list, uint32_t stride) : list(list), stride(stride) {}
    uint32_t Execute() override;

private:
    GxDisplayList* list;
    uint32_t stride;
};

// Walks the list, converts its vertices into a block of the vertex ring (vertices, then indices) and
// fills parse; null when the list produced no indices or converts to more than kGxMaxListVertices
// vertices. With selectPipeline the first command's pipeline is applied when it changed.
uint8_t* GxParseDisplayList(const uint8_t* list, uint32_t size, bool selectPipeline, GxDisplayListParse& parse);
// Draws a display list, from the cache unless noCache is set or the list lies in no registered block.
void GxCallDisplayList(const void* list, uint32_t size, bool noCache);
// Told of every display-list call with its arguments, before the list is drawn. Tools and tests watch the
// calls through it; null removes it.
using GxCallObserver = void (*)(const void* list, uint32_t size, bool noCache);
void GxSetCallObserver(GxCallObserver observer);
