// Primitive begin and batching on the main thread, batch drawing on the render thread, the shared index
// buffers and the vertex writers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GxTestFixture.h"
#include "console/gx/GxDisplayList.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxRenderState.h"
#include "engine/app/PresenterGxBridge.h"
#include "engine/render/GraphicsContext.h"
#include "support/engine/FakeD3D11Device.h"
#include "GxWarningLog.h"

namespace {

// Stands in for the shader compiler: the "compiled" blob is a byte copy of the generated source,
// so a shader's code is the text the generators below wrote. Empty source fails with E_FAIL and
// leaves both output pointers null.
HRESULT CompileAsIs(const void* source, size_t size, const char*, const D3D_SHADER_MACRO*, ID3DInclude*, const char*,
                    const char*, UINT, UINT, ID3DBlob** code, ID3DBlob** errors)
{
    *code = nullptr;
    *errors = nullptr;
    if (size == 0)
        return E_FAIL;
    D3DCreateBlob(size, code);
    std::memcpy((*code)->GetBufferPointer(), source, size);
    return S_OK;
}

// The text depends on modes[0] alone, so vertex keys that differ only elsewhere yield the same
// source. Without a geometry stage the geometry text is empty, which CompileAsIs would refuse to
// compile.
void GenerateModeVertex(GxStateBlock&, const GxVertexShaderKey& key, bool withGeometry, String& vertex, String& geometry)
{
    vertex = String::Format("vs %08x", key.modes[0]);
    geometry = withGeometry ? String("gs") : String();
}

void GenerateFlagsPixel(GxStateBlock&, const GxPixelShaderKey& key, String& pixel)
{
    pixel = String::Format("ps %08x", key.flags);
}

// Backing memory for posted commands. The vector is never resized, so addresses handed out by
// RecordPrimitive stay valid; the commands posted between two resets of g_used share its 65,536
// bytes.
std::vector<uint8_t>& Storage()
{
    static std::vector<uint8_t> storage(1 << 16);
    return storage;
}
// Byte offset of the next free place in Storage(). It goes back to 0 only together with clearing
// g_postedPrimitives, because the listed pointers refer to the bytes below it.
uint32_t g_used = 0;
std::vector<RenderCommand*> g_postedPrimitives;

// Command allocator installed by SetUp: it hands out raw memory and notes the address. The caller
// constructs the command there afterwards, so an entry of g_postedPrimitives may be used only once
// the posting call has returned.
void* RecordPrimitive(uint32_t size)
{
    void* payload = Storage().data() + g_used;
    // Rounds up to a multiple of 16 so that the next command starts on a 16-byte step: a size of
    // 40 advances the offset by 48.
    g_used += (size + 15) & ~15u;
    g_postedPrimitives.push_back(static_cast<RenderCommand*>(payload));
    return payload;
}

// Console vertex of the test format: position x, y, z as floats, then colour RR GG BB AA.
struct Vertex {
    // Three floats and four bytes make 16 bytes without padding, so an array of Vertex is already
    // the packed stream that GxBeginPrimitive reads, and sizeof(Vertex) is the size expected per
    // vertex.
    float x, y, z;
    uint8_t rgba[4];
};

// Replaces the render loop for these tests. Begins run as on the main thread and post commands
// into Storage(); DrawAll later executes the batches against the context of a second fake device,
// whose recorded calls and uploads the tests compare.
class GxPrimitiveTest : public GxFixture {
protected:
    void SetUp() override
    {
        GxFixture::SetUp();
        g_used = 0;
        g_postedPrimitives.clear();
        GxShaderCache::SetCompiler(CompileAsIs);
        GxSetShaderGenerators(GenerateModeVertex, GenerateFlagsPixel);
        GxSetCommandAllocator(RecordPrimitive);
        for (GxShaderCache* cache : {&state->vertexShaders, &state->geometryShaders, &state->pixelShaders})
            cache->SetDevice(device);
        // Attribute 9 is the position and 11 the colour, both stored directly in the stream; this
        // is the layout that Vertex mirrors.
        UseFormat({{9, 1, 1, 4}, {11, 1, 1, 5}});
        state->pixel.tevStageCount = 1;
        // Has to come before the first Begin: while the current render state counts as not yet
        // posted, a begin sees a state change and splits the batch.
        SyncRenderState();
        recording = new FakeDevice();
        graphics.Create(recording, recording->context);
        GxSetGraphicsContext(&graphics);
    }
    void TearDown() override
    {
        // Flushing posts a command, so it has to happen while RecordPrimitive is still installed;
        // the posted commands are then destroyed before the hooks and the base fixture go away.
        GxFlush();
        DestroyPosted();
        GxSetGraphicsContext(nullptr);
        GxSetCommandAllocator(nullptr);
        GxSetShaderGenerators(nullptr, nullptr);
        GxShaderCache::SetCompiler(nullptr);
        GxFixture::TearDown();
        recording->Release();
    }

    // One attribute of vertex format 0: its number, how it is supplied (1 direct, 3 indexed in
    // these tests), and its component count and type codes.
    struct Attr {
        uint32_t n, mode, count, type;
    };
    // Writes the format straight into the vertex constants. Each attribute has a 2-bit mode, a
    // 2-bit count and a 3-bit type, so attribute 11 has its mode at bit 22 and its type at bit 33.
    // The fields are cleared first, or attributes of the previous format would stay enabled.
    void UseFormat(const std::vector<Attr>& attrs)
    {
        GxVertexConstants& v = state->vertex;
        std::memset(v.vertexDescriptor, 0, sizeof(v.vertexDescriptor));
        std::memset(v.formatCounts[0], 0, sizeof(v.formatCounts[0]));
        std::memset(v.formatTypes[0], 0, sizeof(v.formatTypes[0]));
        for (const Attr& a : attrs) {
            GxPutBits(v.vertexDescriptor, 2 * a.n, 2, a.mode);
            GxPutBits(v.formatCounts[0], 2 * a.n, 2, a.count);
            GxPutBits(v.formatTypes[0], 3 * a.n, 3, a.type);
        }
    }
    // Without a render loop nothing posts the render state, so the tests post it by hand once.
    void SyncRenderState()
    {
        // Building the command is enough for the state to count as posted; it is never executed.
        // It is constructed in this aligned local buffer, so its destructor is called by hand and
        // nothing is freed.
        alignas(16) uint8_t place[sizeof(GxRenderStateCommand)];
        gx->BuildRenderState(place);
        reinterpret_cast<GxRenderStateCommand*>(place)->~GxRenderStateCommand();
    }
    // Begins a primitive whose vertices have x = firstX, firstX + 1 and so on, which lets a test
    // recognise them after conversion. Returns the bytes consumed from the stream. The local array
    // dies on return, so a later draw depends on the copy in the vertex ring.
    uint32_t Begin(uint32_t primitive, uint16_t count, float firstX = 0)
    {
        std::vector<Vertex> vertices(count);
        for (uint16_t i = 0; i < count; ++i)
            vertices[i] = {firstX + i, 0, 0, {1, 2, 3, 4}};
        return GxBeginPrimitive(primitive, 0, count, vertices.data());
    }
    // Picks the draw batches out of the posted commands, since other kinds of command can be in
    // the same list. The pointers are valid until DestroyPosted.
    std::vector<GxDrawBatchCommand*> Batches() const
    {
        std::vector<GxDrawBatchCommand*> found;
        for (RenderCommand* c : g_postedPrimitives)
            if (auto* b = dynamic_cast<GxDrawBatchCommand*>(c))
                found.push_back(b);
        return found;
    }
    // Executes every posted batch against the recording context; returns its draw lines.
    std::vector<std::string> DrawAll()
    {
        // Posts the batch that is still open, which Batches() would otherwise miss.
        GxFlush();
        recording->context->calls.clear();
        recording->context->updates.clear();
        // Batches draw through gx->immediateContext, so it is swapped for the recording context
        // during execution and then put back. Batches remain listed afterwards: a second DrawAll
        // without DestroyPosted would draw them again.
        ID3D11DeviceContext* own = gx->immediateContext;
        gx->immediateContext = recording->context;
        for (GxDrawBatchCommand* b : Batches())
            b->Execute();
        gx->immediateContext = own;
        std::vector<std::string> draws;
        for (const std::string& line : recording->context->calls)
            if (line.rfind("draw", 0) == 0)
                draws.push_back(line);
        return draws;
    }
    // The commands live in raw storage, so their destructors are called explicitly before the
    // storage is reused from offset 0. Pointers obtained from Batches() dangle after this.
    void DestroyPosted()
    {
        for (RenderCommand* c : g_postedPrimitives)
            c->~RenderCommand();
        g_postedPrimitives.clear();
        g_used = 0;
    }

    GxWarningLog warnings;
    FakeDevice* recording = nullptr;
    GraphicsContext graphics;
};

// A begin with zero vertices must return before it touches the open batch, the ring, the key or
// the posted commands. It only raises the flag, which GxEnd lowers again.
TEST_F(GxPrimitiveTest, EmptyPrimitiveOnlySetsTheFlag)
{
    Begin(kGxTriangleStrip, 4);
    GxDrawBatch* open = GxOpenBatch();
    ASSERT_NE(open, nullptr);
    const uint32_t ring = gx->vertexRingWrite;
    const size_t posted = g_postedPrimitives.size();
    state->vertexKey.dirty = 1; // a change that the begin must not even look at

    EXPECT_EQ(GxBeginPrimitive(kGxTriangles, 0, 0, nullptr), 0u);
    EXPECT_EQ(GxEmptyPrimitiveFlag, 1);
    EXPECT_EQ(GxOpenBatch(), open);
    EXPECT_EQ(open->items.Count(), 1u);
    EXPECT_EQ(gx->vertexRingWrite, ring);
    EXPECT_EQ(state->vertexKey.dirty, 1);
    EXPECT_EQ(g_postedPrimitives.size(), posted);
    GxEnd();
    EXPECT_EQ(GxEmptyPrimitiveFlag, 0);
}

TEST_F(GxPrimitiveTest, BatchesJoinByKindAndDrawOncePerBatch)
{
    struct Step {
        uint32_t primitive;
        uint16_t count;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> draws;
    };
    // The first number of a draw is its vertex or index count. Strips of 4 and 5 need 2 joining
    // vertices, 4 + 2 + 5 = 11; after an odd count it is 3, 5 + 3 + 5 = 13. A 3-vertex strip or
    // fan is a plain triangle, so it can join a list. A fan of 5 has 3 triangles and so 9 indices;
    // 8 + 4 quad vertices take 12 * 6 / 4 = 18 indices.
    const Case cases[] = {
        {"strips 4 + 5", {{kGxTriangleStrip, 4}, {kGxTriangleStrip, 5}}, {"draw 11 0"}},
        {"strips 5 + 5", {{kGxTriangleStrip, 5}, {kGxTriangleStrip, 5}}, {"draw 13 0"}},
        {"3-vertex strip joins a list", {{kGxTriangles, 6}, {kGxTriangleStrip, 3}}, {"draw 9 0"}},
        {"3-vertex list joins a strip", {{kGxTriangleStrip, 4}, {kGxTriangles, 3}}, {"draw 9 0"}},
        {"3-vertex fan joins a list", {{kGxTriangles, 3}, {kGxTriangleFan, 3}}, {"draw 6 0"}},
        {"fans draw alone", {{kGxTriangleFan, 5}, {kGxTriangleFan, 6}}, {"draw indexed 9 0 0", "draw indexed 12 0 0"}},
        {"line strips draw alone", {{kGxLineStrip, 3}, {kGxLineStrip, 2}}, {"draw 3 0", "draw 2 0"}},
        {"quads join", {{kGxQuads, 8}, {kGxQuads, 4}}, {"draw indexed 18 0 0"}},
        {"kinds differ", {{kGxPoints, 2}, {kGxLineList, 2}, {kGxPoints, 1}}, {"draw 2 0", "draw 2 0", "draw 1 0"}},
    };
    for (const Case& c : cases) {
        for (const Step& s : c.steps)
            Begin(s.primitive, s.count);
        EXPECT_EQ(DrawAll(), c.draws) << c.what;
        // Without this the next case would draw the batches of this one again.
        DestroyPosted();
    }
}

// Triangles in a strip alternate their winding, so the second strip must start at an even position
// to keep its facing. With 5 vertices before it, three joining ones put its own first vertex at
// position 8; the triangles across the joint have repeated corners and cover no area.
TEST_F(GxPrimitiveTest, JoinedStripsRepeatTheBoundaryVertices)
{
    // 5 + 5: a4, b0 twice (the count before b is odd), then b.
    Begin(kGxTriangleStrip, 5, 0);
    Begin(kGxTriangleStrip, 5, 100);
    DrawAll();
    ASSERT_EQ(recording->context->updates.size(), 1u);
    const std::vector<uint8_t>& bytes = recording->context->updates[0].bytes;
    // Uploaded vertices have the converted size, which need not equal the 16 bytes of the console
    // vertex. The position's x is the first float of each.
    const uint32_t stride = state->current.vertex->layout.convertedSize;
    ASSERT_EQ(bytes.size(), 13u * stride);
    std::vector<float> xs;
    for (uint32_t i = 0; i < 13; ++i) {
        float x;
        std::memcpy(&x, bytes.data() + i * stride, 4);
        xs.push_back(x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 4, 4, 100, 100, 100, 101, 102, 103, 104}));
}

TEST_F(GxPrimitiveTest, HeaderAndItemsRestartAtTheRingStart)
{
    uint8_t* const ring = gx->vertexRing.get();
    Begin(kGxTriangles, 3); // selects and applies the pipeline, which takes ring space of its own
    GxFlush();
    DestroyPosted();
    // The header itself would pass the end: it and the item start at 0.
    gx->vertexRingWrite = kGxVertexRingBytes - 8;
    Begin(kGxTriangles, 3);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GxOpenBatch()), ring);
    // Vertex data follows the batch header, with the header size rounded up to a multiple of 4.
    EXPECT_EQ(GxOpenBatch()->items[0].vertexData, ring + ((sizeof(GxDrawBatch) + 3) & ~3u));
    GxFlush();
    DestroyPosted(); // the ring may be reused only once the batch has been drawn

    // The header fits, the item's 48 bytes do not.
    gx->vertexRingWrite = kGxVertexRingBytes - sizeof(GxDrawBatch) - 20;
    Begin(kGxTriangles, 3);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GxOpenBatch()), ring + kGxVertexRingBytes - sizeof(GxDrawBatch) - 20);
    // Header and vertex data are placed separately: with 20 bytes left after the header, the 3 *
    // 16 = 48 bytes move to the start of the ring while the header stays near its end. Code must
    // therefore follow vertexData and not assume that the data lies behind the header.
    EXPECT_EQ(GxOpenBatch()->items[0].vertexData, ring);
}

// The first two lists share one batch. After the reset the third must not join them, so the posted
// batch holds exactly 2 items.
TEST_F(GxPrimitiveTest, FirstPrimitiveAfterFrameStateResetFlushes)
{
    Begin(kGxTriangles, 3);
    Begin(kGxTriangles, 3);
    EXPECT_TRUE(Batches().empty());
    GxResetFrameState();
    Begin(kGxTriangles, 3);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0]->batch->items.Count(), 2u);
}

// The presenter flushes before its own passes; before the emulation runs there is nothing to flush.
TEST_F(GxPrimitiveTest, PresenterFlushPostsTheOpenBatchOnlyOnceTheEmulationRuns)
{
    PresenterGxBridge bridge;
    Begin(kGxTriangles, 3);
    PresenterGxBridge::SetEmulationStarted(false);
    bridge.FlushBatch();
    EXPECT_TRUE(Batches().empty());
    EXPECT_NE(GxOpenBatch(), nullptr);
    PresenterGxBridge::SetEmulationStarted(true);
    bridge.FlushBatch();
    // The flag is static and outlives the bridge, so it is put back for the tests that follow.
    PresenterGxBridge::SetEmulationStarted(false);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_EQ(GxOpenBatch(), nullptr);
}

// Points are compared with the posted state as if culling were off, so the cull mode set here
// neither splits their batch nor gets overwritten by them.
TEST_F(GxPrimitiveTest, PointsAndLinesAreDrawnWithCullingOff)
{
    const uint32_t cullBack = 2 << 1;
    gx->rasterFlags = 0;
    SyncRenderState(); // the last post had culling off
    gx->rasterFlags = cullBack;
    Begin(kGxPoints, 2);
    Begin(kGxPoints, 2);
    EXPECT_EQ(gx->rasterFlags, cullBack);
    EXPECT_TRUE(Batches().empty()); // no render-state change split them
    Begin(kGxTriangles, 3);
    Begin(kGxTriangles, 3);
    // The first triangle list ends the point batch; the second ends the first one's batch because
    // the cull change still counts as unposted. That makes two posted batches, with the last list
    // still open.
    EXPECT_EQ(Batches().size(), 2u); // triangles see the cull mode as changed (nothing posts it here)
}

// Each item records the array bases and strides in force at its own begin. Changing them in
// between therefore needs no new batch, and the earlier item must not pick up the later values.
TEST_F(GxPrimitiveTest, ItemsKeepTheArraysOfTheirBegin)
{
    static const uint8_t first[4] = {};
    static const uint8_t second[4] = {};
    state->vertex.arrayBases[9] = first;
    state->vertex.arrayStrides[9] = 12;
    Begin(kGxTriangles, 3);
    state->vertex.arrayBases[9] = second;
    state->vertex.arrayStrides[9] = 6;
    Begin(kGxTriangles, 3);
    const GxDrawBatch& batch = *GxOpenBatch();
    EXPECT_EQ(batch.items[0].arrayBases[9], first);
    EXPECT_EQ(batch.items[0].arrayStrides[9], 12);
    EXPECT_EQ(batch.items[1].arrayBases[9], second);
    EXPECT_EQ(batch.items[1].arrayStrides[9], 6);
}

TEST_F(GxPrimitiveTest, WritersStoreHostOrderAndThePackedColourAsRGBABytes)
{
    // With no source data the begin consumes nothing and returns 0, but it still opens an item;
    // the writers then fill it through the write pointer.
    EXPECT_EQ(GxBeginPrimitive(kGxPoints, 0, 1, nullptr), 0u);
    uint8_t* const start = GxWritePointer();
    EXPECT_EQ(start, GxOpenBatch()->items[0].vertexData);
    GxWrite3f32(1.5f, -2.0f, 0.25f);
    // The same value goes through both writers to show the difference: the colour is stored as
    // bytes 11 22 33 44 whatever the host order, while GxWrite1u32 stores a word that reads back
    // as 0x11223344 on the host.
    GxWriteColor(0x11223344u);
    GxWrite1u32(0x11223344u);
    GxWrite2u16(0x0102, 0x0304);
    // 12 bytes of position, 4 of colour, 4 for the word and 2 * 2 for the halves.
    EXPECT_EQ(GxWritePointer(), start + 24);
    float position[3];
    std::memcpy(position, start, 12);
    EXPECT_EQ(position[0], 1.5f);
    EXPECT_EQ(position[2], 0.25f);
    const uint8_t colour[4] = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(std::memcmp(start + 12, colour, 4), 0);
    uint32_t word;
    std::memcpy(&word, start + 16, 4);
    EXPECT_EQ(word, 0x11223344u);
    uint16_t halves[2];
    std::memcpy(halves, start + 20, 4);
    EXPECT_EQ(halves[1], 0x0304);
}

TEST_F(GxPrimitiveTest, SharedIndexBuffers)
{
    std::vector<uint32_t> quads(kGxQuadIndexBytes / 4);
    // The filler value reveals slots that GxFillFanIndices leaves unwritten; the zeros expected at
    // the end must really have been stored.
    std::vector<uint32_t> fans(kGxFanIndexBytes / 4, 0xDEADBEEF);
    GxFillQuadIndices(quads.data());
    GxFillFanIndices(fans.data());
    struct Quad {
        uint32_t q;
        uint32_t indices[6];
    };
    // Quad q uses vertices 4q to 4q + 3 as triangles (0, 2, 1) and (0, 3, 2) relative to 4q. The
    // last one checked, 65535, starts at 4 * 65535 = 262140.
    for (const Quad& c : {Quad{0, {0, 2, 1, 0, 3, 2}}, Quad{1, {4, 6, 5, 4, 7, 6}},
                          Quad{65535, {262140, 262142, 262141, 262140, 262143, 262142}}})
        EXPECT_EQ(std::memcmp(&quads[6 * c.q], c.indices, 24), 0) << c.q;
    struct Slot {
        uint32_t t;
        uint32_t indices[3];
    };
    // Triangle t of a fan is (0, t + 1, t + 2). Slot 16381 ends at vertex 16383, so the largest
    // fan has 16,384 vertices; the slots after it hold zeros, which give triangles without area.
    for (const Slot& c : {Slot{0, {0, 1, 2}}, Slot{16381, {0, 16382, 16383}}, Slot{16382, {0, 0, 0}},
                          Slot{16383, {0, 0, 0}}})
        EXPECT_EQ(std::memcmp(&fans[3 * c.t], c.indices, 12), 0) << c.t;
}

TEST_F(GxPrimitiveTest, BatchesStayWithinOneDrawBufferAndOversizedPrimitivesAreHandled)
{
    // The converted stride is known only after a begin has selected a pipeline, so one throwaway
    // list is started and then flushed.
    const uint32_t stride = [&] {
        Begin(kGxTriangles, 3);
        return state->current.vertex->layout.convertedSize;
    }();
    GxFlush();
    DestroyPosted();
    const uint32_t perDraw = kGxMaxBatchBytes / stride;

    // Two lists of 60,000 vertices fit one draw only while their sum does.
    Begin(kGxTriangles, 60000);
    Begin(kGxTriangles, 60000);
    Begin(kGxTriangles, 60000);
    const std::vector<std::string> lists = DrawAll();
    // A count is 16 bits wide, so a large batch has to be built from several begins. Two lists
    // share a draw if 120,000 converted vertices fit the limit, otherwise each starts its own; the
    // third is expected to stay out of the first draw in either case.
    const uint32_t firstDraw = 120000 <= perDraw ? 120000 : 60000;
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists[0], "draw " + std::to_string(firstDraw) + " 0");
    for (const auto& u : recording->context->updates)
        EXPECT_LE(u.bytes.size(), kGxMaxBatchBytes);
    DestroyPosted();

    // A fan past the index buffer is consumed and dropped with a report; the next primitive still draws.
    const uint32_t ring = gx->vertexRingWrite;
    // The full 320,000 bytes are reported as consumed although nothing will be drawn, so that a
    // caller walking a command stream stays in step with it.
    EXPECT_EQ(Begin(kGxTriangleFan, 20000), 20000u * sizeof(Vertex));
    EXPECT_EQ(GxOpenBatch(), nullptr);
    EXPECT_GE(gx->vertexRingWrite, ring + 20000u * sizeof(Vertex));
    ASSERT_EQ(warnings.Lines().size(), 1u);
    EXPECT_NE(warnings.Lines()[0].find("dropped"), std::string::npos);
    // Four vertices make two triangles, hence 6 indices.
    Begin(kGxTriangleFan, 4);
    EXPECT_EQ(DrawAll(), std::vector<std::string>{"draw indexed 6 0 0"});
}

TEST_F(GxPrimitiveTest, OversizedListsAreSplitOnPrimitiveBoundariesAndOtherKindsDropped)
{
    // A wide registered format: indexed position and colour, normal and five texture coordinates.
    UseFormat({{9, 3, 1, 4}, {10, 1, 0, 1}, {11, 3, 1, 3}, {13, 1, 1, 3}, {14, 1, 1, 3}, {15, 1, 1, 3},
               {16, 1, 1, 3}, {17, 1, 1, 3}});
    static const float position[3] = {1, 2, 3};
    static const uint8_t colour[2] = {0xFF, 0xFF};
    state->vertex.arrayBases[9] = position;
    state->vertex.arrayStrides[9] = 12;
    state->vertex.arrayBases[11] = colour;
    state->vertex.arrayStrides[11] = 2;
    // The largest multiple of 4 that fits the 16-bit count. All stream bytes are zero, so the
    // indexed attributes read element 0 and one-element arrays are enough.
    const uint16_t count = 65532;
    const std::vector<uint8_t> zeros(size_t(count) * 64, 0);
    GxBeginPrimitive(kGxQuads, 0, count, zeros.data());
    ASSERT_TRUE(state->current.CanDraw());
    const uint32_t stride = state->current.vertex->layout.convertedSize;
    ASSERT_GT(uint64_t(count) * stride, kGxMaxBatchBytes) << "the format must be too wide for one draw";
    // Rounded down to whole quads: if 50,003 vertices fitted, a piece would be 50,000.
    const uint32_t piece = kGxMaxBatchBytes / stride / 4 * 4;
    GxBeginPrimitive(kGxQuads, 0, 4, zeros.data()); // a split batch takes nothing more

    std::vector<std::string> expected;
    // Every piece is drawn from index 0 with base vertex 0, and the last one takes the remainder.
    // With pieces of 50,000 the draws would have 75,000 and, for the remaining 15,532 vertices,
    // 23,298 indices.
    for (uint32_t first = 0; first < count; first += piece)
        expected.push_back("draw indexed " + std::to_string((count - first < piece ? count - first : piece) * 6 / 4) +
                           " 0 0");
    expected.push_back("draw indexed 6 0 0");
    EXPECT_EQ(DrawAll(), expected);
    for (const auto& u : recording->context->updates)
        EXPECT_LE(u.bytes.size(), kGxMaxBatchBytes);
    DestroyPosted();

    const uint32_t consoleSize = state->current.vertex->layout.consoleSize;
    // An oversized strip is dropped whole, not split, yet its bytes still count as consumed. The
    // single warning belongs to it; splitting the quads reports nothing.
    EXPECT_EQ(GxBeginPrimitive(kGxTriangleStrip, 0, count, zeros.data()), count * consoleSize);
    EXPECT_EQ(GxOpenBatch(), nullptr);
    EXPECT_EQ(warnings.Lines().size(), 1u);
}

// The open strip must be posted before the list's own command, or the two would draw in the wrong
// order.
TEST_F(GxPrimitiveTest, DisplayListsFlushTheOpenBatchAndDrawThroughTheDynamicBuffer)
{
    GxStartPrimitiveDrawing(*gx);
    ASSERT_NE(GxGetDisplayListDrawer(), nullptr);
    Begin(kGxTriangleStrip, 4);
    // One uncached list: a triangle list of 3 vertices, then a fan of 4, in format 0.
    std::vector<uint8_t> list = {0x90, 0, 3};
    // Each primitive is an opcode byte and a count with its high byte first, followed by the
    // vertices, which resize fills with zeros.
    list.resize(list.size() + 3 * sizeof(Vertex));
    list.insert(list.end(), {0xA0, 0, 4});
    list.resize(list.size() + 4 * sizeof(Vertex));
    GxCallDisplayList(list.data(), uint32_t(list.size()), true);
    EXPECT_EQ(GxOpenBatch(), nullptr);

    recording->context->calls.clear();
    recording->context->indexBindings.clear();
    ID3D11DeviceContext* own = gx->immediateContext;
    gx->immediateContext = recording->context;
    // Runs every posted command in order, unlike DrawAll, which would skip whatever is not a
    // GxDrawBatchCommand.
    for (RenderCommand* c : g_postedPrimitives)
        c->Execute();
    gx->immediateContext = own;
    std::vector<std::string> draws;
    for (const std::string& line : recording->context->calls)
        if (line.rfind("draw", 0) == 0)
            draws.push_back(line);
    // The list's two primitives become one indexed draw: 3 indices for the triangle and 2 * 3 for
    // the fan of 4. It is bound with 16-bit indices.
    EXPECT_EQ(draws, (std::vector<std::string>{"draw 4 0", "draw indexed 9 0 0"}));
    ASSERT_FALSE(recording->context->indexBindings.empty());
    EXPECT_EQ(recording->context->indexBindings.back().format, DXGI_FORMAT_R16_UINT);
    GxReleasePrimitiveDrawing(*gx);
    EXPECT_EQ(GxGetDisplayListDrawer(), nullptr);
}

TEST_F(GxPrimitiveTest, PrimitivesThatNoPipelineCanDrawAreConsumedWithoutADraw)
{
    UseFormat({{9, 1, 1, 4}}); // position only: no converter exists for it
    const uint32_t ring = gx->vertexRingWrite;
    std::vector<float> positions(9, 1.0f);
    // Three vertices of three floats are 36 bytes. They are consumed and take ring space even
    // though no batch is opened, so the stream position stays right when no pipeline can draw.
    EXPECT_EQ(GxBeginPrimitive(kGxTriangles, 0, 3, positions.data()), 36u);
    EXPECT_FALSE(state->current.CanDraw());
    EXPECT_EQ(GxOpenBatch(), nullptr);
    EXPECT_GE(gx->vertexRingWrite, ring + 36);
    EXPECT_TRUE(DrawAll().empty());
}

} // namespace
