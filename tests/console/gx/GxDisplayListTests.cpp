/*
 * Checks how a console display list turns into converted vertices and triangle indices, and when
 * that result is kept. ListBuilder writes the list bytes, the parser converts vertices through
 * ConvertWords into memory from RecordingDrawer, and the drawer notes the calls it gets.
 * g_converted counts converted vertices across calls, which is how the tests tell a cached list
 * from one converted again. The fixture installs the drawer and the texture cache before a list is
 * parsed or called, and takes both away afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/gx/GxDisplayList.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxVertexLayout.h"
#include "GxTextureFixture.h"

namespace {

uint32_t g_converted = 0;

// Console vertex: a big-endian 16-bit value; converted vertex: that value as a host 32-bit word.
uint32_t ConvertWords(const uint8_t* source, uint32_t sourceStride, uint8_t* destination, uint32_t destinationStride,
                      uint32_t count, const GxAttributeLayout*, const void* const*, const uint8_t*)
{
    // Reads the high byte first, so bytes 00 C8 become 200, then stores the word in host order.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t value = uint32_t(source[i * sourceStride]) << 8 | source[i * sourceStride + 1];
        std::memcpy(destination + i * destinationStride, &value, 4);
    }
    g_converted += count;
    return count * destinationStride;
}

// Records what the display-list code asks of primitive drawing.
class RecordingDrawer final : public GxDisplayListDrawer {
public:
    // A 2-byte console vertex grows to 4 bytes here; the stride of 4 expected in both draw calls
    // and the index offsets in the tests follow from that.
    RecordingDrawer()
    {
        layout.consoleSize = 2;
        layout.convertedSize = 4;
        layout.convertBigEndian = ConvertWords;
        ring.resize(1 << 20);
    }
    void FlushBatch() override { calls.push_back("flush"); }
    void PostRenderStateIfChanged() override { calls.push_back("state"); }
    bool UpdatePipelineKey(uint32_t format, uint32_t primitive) override
    {
        keyFormats.push_back(format);
        EXPECT_EQ(primitive, kGxTriangles);
        return pipelineChanges;
    }
    void ApplyPipeline() override { calls.push_back("apply"); }
    const GxVertexLayout* CurrentLayout() override { return &layout; }
    uint32_t InputVertexSize(uint32_t, const GxVertexLayout& l) override { return l.consoleSize; }
    const void* const* ArrayBases() override { return bases; }
    const uint8_t* ArrayStrides() override { return strides; }
    // Gives out the same memory at every call, so a later parse overwrites an earlier block; a
    // request larger than the ring gets nullptr.
    uint8_t* ReserveRing(uint32_t size, uint32_t) override
    {
        return size <= ring.size() ? ring.data() : nullptr;
    }
    // The busy value must already be 1 when the draw is posted. It is a flag, not a count: a
    // second post before the first draw runs still expects 1.
    void PostCachedDraw(GxDisplayList* list, uint32_t stride) override
    {
        calls.push_back("cached");
        cachedLists.push_back(list);
        EXPECT_EQ(list->busy.load(), 1);
        EXPECT_EQ(stride, 4u);
    }
    // The indices lie right after vertexBytes of vertex data. They are copied out because the next
    // parse reuses the ring.
    void PostUncachedDraw(const uint8_t* block, const GxDisplayListParse& parse, uint32_t stride) override
    {
        calls.push_back("uncached");
        EXPECT_EQ(stride, 4u);
        const auto* first = reinterpret_cast<const uint16_t*>(block + parse.vertexBytes);
        lastIndices.assign(first, first + parse.indexCount);
    }

    GxVertexLayout layout;
    bool pipelineChanges = true;
    std::vector<uint8_t> ring;
    const void* bases[26] = {};
    uint8_t strides[26] = {};
    std::vector<std::string> calls;
    std::vector<uint32_t> keyFormats;
    std::vector<GxDisplayList*> cachedLists;
    std::vector<uint16_t> lastIndices;
};

// Builds a list: commands of {primitive | format, vertex values}.
struct ListBuilder {
    std::vector<uint8_t> bytes;
    // Writes one command: a byte with the primitive joined to the format, a 16-bit count with the
    // high byte first, then count 16-bit values that rise from firstValue. A count of 3 with
    // firstValue 100 gives 3 + 6 = 9 bytes with the values 100, 101, 102.
    ListBuilder& Draw(uint32_t primitive, uint32_t format, uint32_t count, uint16_t firstValue = 0)
    {
        bytes.push_back(uint8_t(primitive | format));
        bytes.push_back(uint8_t(count >> 8));
        bytes.push_back(uint8_t(count));
        for (uint32_t i = 0; i < count; ++i) {
            bytes.push_back(uint8_t((firstValue + i) >> 8));
            bytes.push_back(uint8_t(firstValue + i));
        }
        return *this;
    }
    // A no-operation is a single zero byte without count or data.
    ListBuilder& Nop()
    {
        bytes.push_back(0);
        return *this;
    }
};

std::vector<uint16_t> Indices(const uint8_t* block, const GxDisplayListParse& parse)
{
    const auto* first = reinterpret_cast<const uint16_t*>(block + parse.vertexBytes);
    return std::vector<uint16_t>(first, first + parse.indexCount);
}


class GxDisplayListTest : public GxTextureFixture {
protected:
    void SetUp() override
    {
        GxTextureFixture::SetUp();
        GxSetDisplayListDrawer(&drawer);
        cache = std::make_unique<GXCache>(nullptr, nullptr, String());
        GxSetTextureCache(cache.get());
        g_converted = 0;
    }
    void TearDown() override
    {
        // The cache is unregistered before it is destroyed, so the global pointer does not refer
        // to a dead object.
        GxSetTextureCache(nullptr);
        cache.reset();
        GxSetDisplayListDrawer(nullptr);
        GxTextureFixture::TearDown();
    }

    RecordingDrawer drawer;
    std::unique_ptr<GXCache> cache;
};

TEST_F(GxDisplayListTest, PrimitivesBecomeTriangleListIndices)
{
    struct Case {
        const char* name;
        ListBuilder list;
        std::vector<uint16_t> indices;
        uint32_t vertices;
    };
    // Odd strip triangles swap their first two vertices to keep the winding, so vertices 1, 2, 3
    // come out as 2, 1, 3. In the second case the triangles use 0 to 2, so the fan starts at 3 and
    // gives 3, 4, 5 and 3, 5, 6. Commands that add no indices still use up vertex numbers: after a
    // strip of 2 and a fan of 1, the triangles start at 3.
    const Case cases[] = {
        {"strip of 5", ListBuilder().Draw(kGxTriangleStrip, 0, 5), {0, 1, 2, 2, 1, 3, 2, 3, 4}, 5},
        {"triangles then fan",
         ListBuilder().Draw(kGxTriangles, 1, 3).Nop().Draw(kGxTriangleFan, 1, 4),
         {0, 1, 2, 3, 4, 5, 3, 5, 6},
         7},
        {"quad converts but adds nothing",
         ListBuilder().Draw(kGxTriangles, 0, 3).Draw(kGxQuads, 0, 4),
         {0, 1, 2},
         7},
        {"strips and fans below 3 vertices add nothing",
         ListBuilder().Draw(kGxTriangleStrip, 0, 2).Draw(kGxTriangleFan, 0, 1).Draw(kGxTriangles, 0, 3),
         {3, 4, 5},
         6},
    };
    for (const Case& c : cases) {
        g_converted = 0;
        GxDisplayListParse parse;
        const uint8_t* block = GxParseDisplayList(c.list.bytes.data(), uint32_t(c.list.bytes.size()), true, parse);
        ASSERT_NE(block, nullptr) << c.name;
        EXPECT_EQ(Indices(block, parse), c.indices) << c.name;
        EXPECT_EQ(parse.vertexCount, c.vertices) << c.name;
        EXPECT_EQ(g_converted, c.vertices) << c.name;
        EXPECT_EQ(parse.vertexBytes % 16, 0u);
    }
    // The converted vertices follow each other in list order.
    ListBuilder list;
    list.Draw(kGxTriangles, 2, 3, 100).Draw(kGxTriangles, 2, 3, 200);
    GxDisplayListParse parse;
    const uint8_t* block = GxParseDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), false, parse);
    ASSERT_NE(block, nullptr);
    uint32_t fourth;
    std::memcpy(&fourth, block + 3 * 4, 4);
    EXPECT_EQ(fourth, 200u);
    EXPECT_EQ(parse.vertexFormat, 2u);
}

TEST_F(GxDisplayListTest, PipelineIsChosenOnceFromTheFirstCommand)
{
    ListBuilder list;
    // The no-operation is skipped, format 3 picks the pipeline, and format 5 of the second command
    // has no effect on it.
    list.Nop().Draw(kGxTriangles, 3, 3).Draw(kGxTriangles, 5, 3);
    GxDisplayListParse parse;
    ASSERT_NE(GxParseDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), false, parse), nullptr);
    EXPECT_EQ(drawer.keyFormats, std::vector<uint32_t>{3});
    EXPECT_TRUE(drawer.calls.empty()) << "no pipeline applied with selection off";
    ASSERT_NE(GxParseDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), true, parse), nullptr);
    EXPECT_EQ(drawer.calls, std::vector<std::string>{"apply"});
}

TEST_F(GxDisplayListTest, HostileListsStopAtTheirEnd)
{
    // A command whose vertices run past the list is dropped; what came before is kept.
    ListBuilder truncated;
    truncated.Draw(kGxTriangles, 0, 3).Draw(kGxTriangleStrip, 0, 10);
    // The strip's 10 vertices need 20 bytes but 15 remain. It is dropped whole: g_converted stays
    // at 3, with no part of the strip converted.
    truncated.bytes.resize(truncated.bytes.size() - 5);
    GxDisplayListParse parse;
    const uint8_t* block = GxParseDisplayList(truncated.bytes.data(), uint32_t(truncated.bytes.size()), false, parse);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Indices(block, parse), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(g_converted, 3u);

    // A count cut in half, a lone command byte, only no-operations, nothing at all.
    const std::vector<std::vector<uint8_t>> empty = {{kGxTriangles, 0x00}, {kGxTriangles}, {0, 0, 0}, {}};
    for (const auto& bytes : empty)
        EXPECT_EQ(GxParseDisplayList(bytes.data(), uint32_t(bytes.size()), false, parse), nullptr);

    // More vertices than 16-bit indices reach: nothing is drawn.
    ListBuilder big;
    // 60000 + 5537 = 65537 vertices, one more than indices 0 to 65535 can name; the 65536 vertices
    // below just fit.
    big.Draw(kGxTriangles, 0, 60000).Draw(kGxTriangles, 0, 5537);
    // 2 MiB holds 65537 vertices and their indices with room to spare, so the nullptr comes from
    // the index limit and not from ReserveRing.
    drawer.ring.resize(2 << 20);
    EXPECT_EQ(GxParseDisplayList(big.bytes.data(), uint32_t(big.bytes.size()), false, parse), nullptr);
    ListBuilder fits;
    fits.Draw(kGxTriangles, 0, 60000).Draw(kGxTriangles, 0, 5536);
    EXPECT_NE(GxParseDisplayList(fits.bytes.data(), uint32_t(fits.bytes.size()), false, parse), nullptr);
}

TEST_F(GxDisplayListTest, CachedListsConvertOnceAndNoCacheConvertsEveryCall)
{
    ListBuilder list;
    list.Draw(kGxTriangleStrip, 1, 5);
    // Registration is what lets the list be cached; an unregistered one takes the uncached path.
    GxRegisterTextureMemory(list.bytes.data(), uint32_t(list.bytes.size()));

    GxCallDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), false);
    GxCallDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), false);
    EXPECT_EQ(g_converted, 5u) << "converted once";
    ASSERT_EQ(drawer.cachedLists.size(), 2u);
    GxDisplayList* cached = drawer.cachedLists[0];
    EXPECT_EQ(drawer.cachedLists[1], cached);
    // A strip of 5 makes 3 triangles, so 9 indices. They follow 5 * 4 = 20 vertex bytes, padded to
    // 32 to keep the index start on a multiple of 16.
    EXPECT_EQ(cached->indexCount, 9u);
    EXPECT_EQ(cached->indexOffset, 32u);
    EXPECT_EQ(cached->vertexFormat, 1u);
    EXPECT_EQ(drawer.calls[0], "flush");
    EXPECT_EQ(drawer.calls[1], "state");

    // The draw clears the busy byte on the render side.
    GxCachedListDraw draw(cached, 4);
    EXPECT_EQ(draw.Execute(), uint32_t(sizeof draw));
    EXPECT_EQ(cached->busy.load(), 0);

    const uint32_t listsBefore = cache->FindBlock(list.bytes.data())->displayLists->Count();
    GxCallDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), true);
    GxCallDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), true);
    // 5 from the cached conversion plus 5 for each of the two calls with the flag set; these two
    // leave the block's number of stored lists unchanged.
    EXPECT_EQ(g_converted, 15u) << "reconverted at every call";
    EXPECT_EQ(cache->FindBlock(list.bytes.data())->displayLists->Count(), listsBefore);
    EXPECT_EQ(drawer.lastIndices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
}

TEST_F(GxDisplayListTest, ListsOutsideRegisteredBlocksTakeTheUncachedPath)
{
    ListBuilder list;
    list.Draw(kGxTriangles, 0, 3);
    EXPECT_EQ(GxDisplayListCache::Lookup(list.bytes.data(), uint32_t(list.bytes.size())), nullptr);
    GxCallDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), false);
    EXPECT_EQ(drawer.calls.back(), "uncached");
    EXPECT_TRUE(drawer.cachedLists.empty());
}

TEST_F(GxDisplayListTest, CachedListWithoutIndicesDrawsNothing)
{
    ListBuilder list;
    list.Draw(kGxQuads, 0, 4);
    GxRegisterTextureMemory(list.bytes.data(), uint32_t(list.bytes.size()));
    GxCallDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), false);
    GxCallDisplayList(list.bytes.data(), uint32_t(list.bytes.size()), false);
    // A quad converts its vertices but makes no indices, so neither call posts a cached draw.
    // Lookup still returns an entry, with no indices and no buffer.
    EXPECT_TRUE(drawer.cachedLists.empty());
    GxDisplayList* entry = GxDisplayListCache::Lookup(list.bytes.data(), uint32_t(list.bytes.size()));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->indexCount, 0u);
    EXPECT_EQ(entry->buffer, nullptr);
}

} // namespace
