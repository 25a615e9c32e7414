// Frame-buffer copies with their clear, the copy settings, the draw-done hook, the debug sphere and the
// fixed-answer entry points.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GxTestFixture.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxFixedEntryPoints.h"
#include "console/gx/GxPipelineBinding.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxTexObject.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

struct CopyCall {
    uint32_t rect[4];
    ID3D11RenderTargetView* view;
    GxTexObject* texture;
    uint32_t format;
    uint32_t source;
};
std::vector<CopyCall> g_copies;

void RecordCopy(const uint32_t rect[4], ID3D11RenderTargetView* view, GxTexObject* texture, uint32_t format,
                uint32_t source)
{
    g_copies.push_back({{rect[0], rect[1], rect[2], rect[3]}, view, texture, format, source});
}

alignas(16) uint8_t g_storage[1024];
std::vector<RenderCommand*> g_posted;

// Hands the static buffer out at most once per test: a request above 1024 bytes or a second one
// gets nullptr. The address is noted before the command exists in it, so entries of g_posted may
// be used only after the caller has constructed its command there.
void* Record(uint32_t size)
{
    if (size > sizeof(g_storage) || !g_posted.empty())
        return nullptr;
    g_posted.push_back(reinterpret_cast<RenderCommand*>(g_storage));
    return g_storage;
}

class GxCopyTest : public GxFixture {
protected:
    void SetUp() override
    {
        GxFixture::SetUp();
        g_copies.clear();
        g_posted.clear();
        GxSetFrameCopier(RecordCopy);
        GxSetCommandAllocator(Record);
    }
    void TearDown() override
    {
        // The commands live in static storage, so they are ended by calling the destructor, never
        // by delete.
        for (RenderCommand* c : g_posted)
            c->~RenderCommand();
        GxSetCommandAllocator(nullptr);
        GxSetFrameCopier(nullptr);
        GxFixture::TearDown();
    }
};

TEST_F(GxCopyTest, CopyOfAnInvalidObjectDoesNothing)
{
    // Zeroed bytes, aligned to 8, hold no texture object; neither they nor a null pointer may lead
    // to a copy or a posted clear.
    alignas(8) uint8_t notAnObject[128] = {};
    GxCopyTex(notAnObject, true, 0);
    GxCopyTex(nullptr, true, 0);
    EXPECT_TRUE(g_copies.empty());
    EXPECT_TRUE(g_posted.empty());
}

TEST_F(GxCopyTest, CopyTakesTheSourceRectangleAndClearsColourAndDepthButNotStencil)
{
    RefPtr<GxTexObject> texture(new GxTexObject());
    GxSetTexCopySrc(0x1000A, 20, 0x10280, 480); // every value keeps its low 16 bits
    GxSetTexCopyDst(320, 240, 0x11, true);
    GxSetCopyClear(0x336699FFu, 0x123456); // the depth passed is ignored

    GxCopyTex(texture.Get(), false, 7);
    ASSERT_EQ(g_copies.size(), 1u);
    // The copier gets edges, not a size: left 10, top 20, right 10 + 640 = 650, bottom 20 + 480 =
    // 500.
    const uint32_t rect[4] = {10, 20, 10 + 0x280, 20 + 480};
    EXPECT_EQ(std::memcmp(g_copies[0].rect, rect, sizeof(rect)), 0);
    EXPECT_EQ(g_copies[0].texture, texture.Get());
    EXPECT_EQ(g_copies[0].view, texture->renderTargetView);
    EXPECT_EQ(g_copies[0].format, 0x11u);
    EXPECT_EQ(g_copies[0].source, 7u);
    EXPECT_TRUE(g_posted.empty());

    GxCopyTex(texture.Get(), true, 0);
    ASSERT_EQ(g_posted.size(), 1u);
    auto* clear = dynamic_cast<GxCopyClearCommand*>(g_posted[0]);
    ASSERT_NE(clear, nullptr);

    // The clear works on the views bound when it runs, so a recording context with both views
    // bound takes the place of the fixture's context during Execute. The pointer is put back at
    // once, before the recording device is released, so the fixture is not left with a dead
    // context.
    FakeDevice* recording = new FakeDevice();
    FakeColorView colourView(nullptr, {});
    FakeDepthView depthView(nullptr, {});
    ID3D11RenderTargetView* views[1] = {&colourView};
    recording->context->OMSetRenderTargets(1, views, &depthView);
    ID3D11DeviceContext* own = gx->immediateContext;
    gx->immediateContext = recording->context;
    EXPECT_EQ(clear->Execute(), sizeof(GxCopyClearCommand));
    gx->immediateContext = own;

    ASSERT_EQ(recording->context->colourClears.size(), 1u);
    EXPECT_EQ(recording->context->colourClears[0].view, &colourView);
    // 0x336699FF reads as red, green, blue, alpha from the top byte down. The memcmp demands the
    // exact floats that division by 255 gives.
    const float colour[4] = {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f};
    EXPECT_EQ(std::memcmp(recording->context->colourClears[0].colour, colour, sizeof(colour)), 0);
    ASSERT_EQ(recording->context->depthClears.size(), 1u);
    // Equality with the depth flag alone shows that the stencil flag is absent; the depth is 0
    // although 0x123456 was set.
    EXPECT_EQ(recording->context->depthClears[0].flags, UINT(D3D11_CLEAR_DEPTH));
    EXPECT_EQ(recording->context->depthClears[0].depth, 0.0f);
    recording->Release();
}

int g_hookCalls = 0;

TEST_F(GxCopyTest, FixedAnswersAndTheDrawDoneHook)
{
    EXPECT_EQ(GxGetYScaleFactor(), 1.0f);
    EXPECT_TRUE(GxTexRegionReady());
    uint32_t (*const zeros[])() = {GxGetFifoCount,      GxGetFifoWrap,       GxGetOverflowCount, GxResetOverflowCount,
                                   GxGetDrawSyncToken,  GxGetCurrentFifo,    GxGetCpuFifo,       GxGetTexRegionFlags,
                                   GxGetTexCacheMisses, GxGetTexCacheHits,   GxGetTexRegionSlot};
    for (auto getter : zeros)
        EXPECT_EQ(getter(), 0u);
    uint32_t (*const fixed[])() = {GxGetFrameLines,  GxGetFrameLinesShift, GxGetFilterTaps, GxGetFilterShift,
                                   GxGetCopyLines, GxGetCopyShift,     GxGetDisplayLines,   GxGetDisplayShift};
    const uint32_t expected[] = {510, 9, 20, 10, 51, 11, 510, 9};
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(fixed[i](), expected[i]) << i;

    GxDrawDone(); // no hook: only a submit
    EXPECT_EQ(GxSetDrawDoneHook([] { ++g_hookCalls; }), nullptr);
    GxDrawDone();
    GxCallDrawDoneHook();
    // The first GxDrawDone ran before the hook was set; the second one and the direct
    // GxCallDrawDoneHook make two.
    EXPECT_EQ(g_hookCalls, 2);
    EXPECT_NE(GxSetDrawDoneHook(nullptr), nullptr);
}

TEST_F(GxCopyTest, DebugSphereNamesOnlyPositionsOfItsTable)
{
    GxDrawDebugSphere();
    EXPECT_EQ(GxEmptyPrimitiveFlag, 0);
    // 15 bands of 16 quads of 16-bit indices, consumed whether or not a pipeline can draw them.
    const auto* indices = reinterpret_cast<const uint16_t*>(GxWritePointer() - 15 * 16 * 4 * 2);
    // The pointer above steps back 15 * 16 * 4 * 2 = 1920 bytes from the write position, so it
    // finds the indices only while nothing else has been written after them.
    uint32_t largest = 0;
    for (uint32_t i = 0; i < 15 * 16 * 4; ++i)
        largest = indices[i] > largest ? indices[i] : largest;
    // 15 bands lie between 16 rings of 16 points, 256 positions in all, so 255 is the last valid
    // index.
    EXPECT_EQ(largest, 255u);
    // The last quad of a band wraps to the band's first point.
    const uint16_t lastOfFirstBand[4] = {15, 0, 16, 31};
    // Quad 15 of the first band starts at index 15 * 4 = 60; 8 bytes cover its four 16-bit
    // indices.
    EXPECT_EQ(std::memcmp(indices + 15 * 4, lastOfFirstBand, 8), 0);
    EXPECT_EQ(GxState().vertex.arrayStrides[9], 12);
    GxFlush();
}

} // namespace
