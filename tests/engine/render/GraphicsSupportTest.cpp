/*
 * Checks three independent graphics helpers: a pool that recycles constant buffers by frame, the
 * sorting of DXGI formats into classes, and a source listing with line numbers. The pool tests
 * count creations on a fake device to tell a reused buffer from a new one. Live pools also share a
 * static registry, through which a single call advances them all, so a pool left alive by one test
 * would show up in another.
 */
#include <gtest/gtest.h>

#include "engine/render/ConstantBufferPool.h"
#include "engine/render/DxgiFormatClass.h"
#include "engine/render/NumberedSource.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

// Acquire has no matching release. The pool takes a buffer back when its frame counter returns to
// the frame that acquired it: with 3 frames the counter runs 0, 1, 2, 0, so frame0 is handed out
// again after the third NextFrame and must not be held beyond that.
TEST(ConstantBufferPool, ReturnsABufferAfterFrameCountFramesAndReusesIt)
{
    FakeDevice device;
    ConstantBufferPool pool(&device, 64, 3);
    ID3D11Buffer* frame0 = pool.Acquire();
    ASSERT_NE(frame0, nullptr);
    pool.NextFrame();
    ID3D11Buffer* frame1 = pool.Acquire();
    pool.NextFrame();
    ID3D11Buffer* frame2 = pool.Acquire();
    EXPECT_NE(frame0, frame1);
    EXPECT_NE(frame1, frame2);
    // The fake adds an entry for each buffer it creates, so this size counts creations: it stays
    // at 3 on reuse and reaches 4 for a fresh buffer.
    EXPECT_EQ(device.initialData.size(), 3u);

    pool.NextFrame(); // back to frame 0: its buffer is free again
    EXPECT_EQ(pool.CurrentFrame(), 0u);
    // Only the buffer of frame 0 is back; those of frames 1 and 2 are still out.
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(pool.Acquire(), frame0);
    EXPECT_EQ(device.initialData.size(), 3u);
    // Nothing is free now: the next acquire in the same frame creates a fresh buffer of the pool's kind.
    ID3D11Buffer* fresh = pool.Acquire();
    EXPECT_NE(fresh, frame0);
    EXPECT_EQ(device.initialData.size(), 4u);
    D3D11_BUFFER_DESC desc = {};
    fresh->GetDesc(&desc);
    EXPECT_EQ(desc.ByteWidth, 64u);
    EXPECT_EQ(desc.BindFlags, uint32_t(D3D11_BIND_CONSTANT_BUFFER));
    // With default usage and no CPU access the buffer can't be mapped, so its contents go in
    // through calls such as UpdateSubresource.
    EXPECT_EQ(desc.Usage, D3D11_USAGE_DEFAULT);
    EXPECT_EQ(desc.CPUAccessFlags, 0u);
}

TEST(ConstantBufferPool, FailedCreationGivesNullAndFrameCountZeroHandsOutNothing)
{
    FakeDevice device;
    device.buffersLeft = 0;
    ConstantBufferPool pool(&device, 16, 2);
    EXPECT_EQ(pool.Acquire(), nullptr);
    pool.NextFrame();
    pool.NextFrame();
    // FreeCount counts entries, not usable buffers, so the result of Acquire needs a null check
    // even when the count is above zero.
    EXPECT_EQ(pool.FreeCount(), 1u); // the null entry came back like any other

    ConstantBufferPool empty(&device, 16, 0);
    EXPECT_EQ(empty.Acquire(), nullptr);
    // With no frames there is nothing to wrap around, so the counter has to stay at 0 rather than
    // be divided by the frame count.
    empty.NextFrame();
    EXPECT_EQ(empty.CurrentFrame(), 0u);
}

TEST(ConstantBufferPool, RegistryLinksLivePoolsInCreationOrder)
{
    uint32_t before = ConstantBufferPool::RegistryCount();
    // Fatal, because the exact counts and the first and last checks below hold only if the
    // registry starts out empty.
    ASSERT_EQ(before, 0u);
    FakeDevice device;
    auto* a = new ConstantBufferPool(&device, 16, 2);
    auto* b = new ConstantBufferPool(&device, 16, 2);
    auto* c = new ConstantBufferPool(&device, 16, 2);
    EXPECT_EQ(ConstantBufferPool::RegistryCount(), 3u);
    EXPECT_EQ(ConstantBufferPool::RegistryFirst()->owner, a);
    EXPECT_EQ(ConstantBufferPool::RegistryLast()->owner, c);

    // Each pool has two frames, so a pool advanced twice would be back at 0; the 1s show that each
    // was reached exactly once.
    ConstantBufferPool::AdvanceAll();
    EXPECT_EQ(a->CurrentFrame(), 1u);
    EXPECT_EQ(b->CurrentFrame(), 1u);
    EXPECT_EQ(c->CurrentFrame(), 1u);

    // Removing the middle pool must mend both directions, so the next link is checked from the
    // front and the previous link from the back.
    delete b; // middle
    EXPECT_EQ(ConstantBufferPool::RegistryFirst()->next->owner, c);
    EXPECT_EQ(ConstantBufferPool::RegistryLast()->previous->owner, a);
    delete a; // first
    EXPECT_EQ(ConstantBufferPool::RegistryFirst()->owner, c);
    delete c; // the only one
    EXPECT_EQ(ConstantBufferPool::RegistryCount(), 0u);
    EXPECT_EQ(ConstantBufferPool::RegistryFirst(), nullptr);
    EXPECT_EQ(ConstantBufferPool::RegistryLast(), nullptr);
}

// The numbers are DXGI_FORMAT values, many of them at the edges of a range: 84 is the last of the
// BC1 to BC5 formats and 85 is an ordinary one, while 94 to 99 are BC6H and BC7. Classes can
// overlap, as 70 is both block compressed and typeless, and a partly typeless format such as 21
// counts as typeless.
TEST(DxgiFormatClass, SortsFormatsIntoTheirClasses)
{
    struct Case {
        uint32_t format;
        bool blockCompressed, typeless, planar, palettized;
    };
    const Case cases[] = {
        {71, true, false, false, false},  {70, true, true, false, false},   {28, false, false, false, false},
        {110, false, false, true, false}, {113, false, false, false, true}, {21, false, true, false, false},
        {84, true, false, false, false},  {85, false, false, false, false}, {93, false, false, false, false},
        {94, true, true, false, false},   {99, true, false, false, false},  {102, false, false, false, false},
        {103, false, false, true, false}, {107, false, false, false, false}, {111, false, false, false, true},
        {115, false, false, false, false}, {0, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DxgiFormatIsBlockCompressed(c.format), c.blockCompressed) << c.format;
        EXPECT_EQ(DxgiFormatIsTypeless(c.format), c.typeless) << c.format;
        EXPECT_EQ(DxgiFormatIsPlanar(c.format), c.planar) << c.format;
        EXPECT_EQ(DxgiFormatIsPalettized(c.format), c.palettized) << c.format;
    }
}

TEST(NumberedSource, NumbersEachLineAndDropsCarriageReturns)
{
    struct Case {
        const char* text;
        const char* listing;
    };
    const Case cases[] = {
        {"a\r\nb", "1\t: a\n2\t: b"},
        {"", "1\t: "},
        {"x\n\n", "1\t: x\n2\t: \n3\t: "},
    };
    for (const Case& c : cases) {
        StringBuilder listing;
        BuildNumberedSource(c.text, listing);
        EXPECT_STREQ(listing.CStr(), c.listing) << c.text;
    }
    DumpNumberedSource("a\nb"); // builds and frees without leaving anything behind
}

} // namespace
