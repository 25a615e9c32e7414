#pragma once
// Primitives and draw batches: the console's begin-primitive and vertex-writer stream, gathered on the main
// thread into batches of items that share a primitive kind and a pipeline, and drawn on the render thread
// with one Direct3D draw per batch.
//
// A batch's header and every item's console vertices live in the context's vertex ring; the item array is
// heap storage that passes to the render thread with the batch's command. Main thread only, except the
// command's execution.
#include <cstdint>

#include "console/gx/GxDisplayList.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "engine/core/Array.h"
#include "engine/render/RenderCommand.h"

struct GxVertexLayout;
class GxContext;

constexpr uint32_t kGxLineList = 0xA8;
// Index-buffer capacities built at start-up.
constexpr uint32_t kGxMaxQuads = 65536;
constexpr uint32_t kGxQuadIndexBytes = kGxMaxQuads * 6 * 4;
constexpr uint32_t kGxFanSlots = 16384;
constexpr uint32_t kGxFanIndexBytes = kGxFanSlots * 3 * 4;
// A fan of more vertices would read past the filled slots.
constexpr uint32_t kGxMaxFanVertices = kGxFanSlots;
// One draw's converted vertices must fit both the conversion scratch and one buffer of the dynamic vertex
// buffer.
constexpr uint32_t kGxMaxBatchBytes = 0x200000;

struct GxBatchItem {
    uint32_t vertexCount;
    uint8_t* vertexData;
    const void* arrayBases[kGxAttributeCount];
    uint8_t arrayStrides[kGxAttributeCount];
};

struct GxDrawBatch {
    const GxVertexLayout* layout;
    uint32_t primitive;
    uint32_t inputVertexSize;
    Array<GxBatchItem> items;
    // Converted vertices the batch will produce, joining slots of strips included.
    uint32_t convertedVertices;
    // Non-zero for a single item too large for one draw: it is drawn in pieces of this many vertices,
    // a whole number of the primitive's vertices. Such a batch takes no further items.
    uint32_t splitVertices;
};

// Draws one batch on the render thread; owns the batch's item array until it is destroyed.
struct GxDrawBatchCommand final : RenderCommand {
    GxDrawBatchCommand(GxContext* context, GxDrawBatch* batch) : context(context), batch(batch) {}
    ~GxDrawBatchCommand() override;
    uint32_t Execute() override;

    GxContext* context;
    GxDrawBatch* batch;
};

// Set by a begin of 0 vertices, cleared by GxEnd; game code tests and clears it too.
extern uint8_t GxEmptyPrimitiveFlag;

// Begins a primitive of `count` vertices in vertex format `format` (0 to 3). With a source, copies count
// times the input vertex size bytes from it and returns that byte count; otherwise returns 0 and the
// caller writes the vertices through the writers.
uint32_t GxBeginPrimitive(uint32_t primitive, uint32_t format, uint16_t count, const void* source = nullptr);
void GxEnd();
// Told of every primitive of at least one vertex as the caller asked for it, once its vertices have their
// place: without a source GxWritePointer() then points at the first. Tools and tests watch the stream
// through it; null removes it.
using GxBeginObserver = void (*)(uint32_t primitive, uint32_t format, uint16_t count);
void GxSetBeginObserver(GxBeginObserver observer);
// Posts the open batch and submits the command block; the caller clears the open batch.
void GxFlushBatch();
// Flushes and closes the open batch, when there is one.
void GxFlush();
// The open batch, or null.
GxDrawBatch* GxOpenBatch();
// Where the next vertex component goes.
uint8_t* GxWritePointer();

// The vertex writers: host byte order, except the packed colour, whose 0xRRGGBBAA lands as RR GG BB AA.
void GxWrite2u8(uint8_t a, uint8_t b);
void GxWrite3u8(uint8_t a, uint8_t b, uint8_t c);
void GxWrite4u8(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
void GxWrite1u16(uint16_t a);
void GxWrite2u16(uint16_t a, uint16_t b);
void GxWrite3u16(uint16_t a, uint16_t b, uint16_t c);
void GxWrite2f32(float a, float b);
void GxWrite3f32(float a, float b, float c);
void GxWriteColor(uint32_t rgba);
void GxWrite1u32(uint32_t value);

// Index data of the shared buffers: quad q gives (v, v+2, v+1), (v, v+3, v+2) with v = 4q; fan slot t
// gives (0, t+1, t+2), the last two slots left zero. Destinations hold kGxQuadIndexBytes and
// kGxFanIndexBytes.
void GxFillQuadIndices(uint32_t* destination);
void GxFillFanIndices(uint32_t* destination);
// Builds both shared index buffers on the context's device (releasing earlier ones) and installs the
// display-list drawer; GxReleasePrimitiveDrawing undoes both.
void GxStartPrimitiveDrawing(GxContext& context);
void GxReleasePrimitiveDrawing(GxContext& context);
