// The middleware's heaps: frame heap levels with their dispose callbacks (newest first), the free size
// left for one more block, the locked sound heap that tells the dispose-callback list, and the player
// heap's 32-byte bump allocation that never runs past its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mw/snd/FrameHeap.h"
#include "mw/snd/PlayerHeap.h"
#include "mw/snd/SoundHeap.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/RecordingDisposeCallback.h"

namespace {

using mw::snd::FrameHeap;

struct Disposals {
    static void Record(void* address, uint32_t size, void* argument)
    {
        static_cast<Disposals*>(argument)->blocks.push_back({address, size});
    }
    struct Block {
        void* address;
        uint32_t size;
        bool operator==(const Block& other) const { return address == other.address && size == other.size; }
    };
    std::vector<Block> blocks;
};

alignas(32) uint8_t arena[4096];

TEST(FrameHeap, LevelsRollBackTheirBlocksNewestFirstAndKeepWhatCameBefore)
{
    Disposals disposed;
    FrameHeap heap;
    ASSERT_TRUE(heap.Create(arena, sizeof arena));
    EXPECT_EQ(heap.GetCurrentLevel(), 0);
    void* a = heap.Alloc(40, &Disposals::Record, &disposed);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 32, 0u);
    EXPECT_EQ(heap.SaveState(), 1);
    void* b = heap.Alloc(10, &Disposals::Record, &disposed);
    void* c = heap.Alloc(0, &Disposals::Record, &disposed);
    ASSERT_TRUE(b && c);
    EXPECT_EQ(heap.SaveState(), 2);
    void* d = heap.Alloc(64, &Disposals::Record, &disposed);
    ASSERT_NE(d, nullptr);

    heap.LoadState(1);
    // Both popped sections, newest block first.
    EXPECT_EQ(disposed.blocks, (std::vector<Disposals::Block>{{d, 64}, {c, 0}, {b, 10}}));
    EXPECT_EQ(heap.GetCurrentLevel(), 1);
    // The same place is handed out again: the heap is as right after the save.
    EXPECT_EQ(heap.Alloc(10, nullptr, nullptr), b);

    disposed.blocks.clear();
    {
        PanicCapture panics;
        heap.LoadState(2); // the section count
        ASSERT_EQ(panics.Reports().size(), 1u);
        EXPECT_NE(panics.Reports()[0].find("level is out of bounds(2)\n0 <= level < 2 not satisfied."),
            std::string::npos);
        EXPECT_EQ(heap.GetCurrentLevel(), 1);
    }
    heap.LoadState(0);
    EXPECT_EQ(disposed.blocks, (std::vector<Disposals::Block>{{a, 40}}));
    EXPECT_EQ(heap.GetCurrentLevel(), 0);
    EXPECT_EQ(heap.Alloc(40, nullptr, nullptr), a);
    heap.Destroy();
    EXPECT_FALSE(heap.IsValid());
}

TEST(FrameHeap, AnEmptyBlockTakesItsHeaderAndTheFreeSizeLeavesRoomForOne)
{
    // The smallest heap with room for a 32-byte block has exactly 64 bytes left past its head.
    uint32_t smallest = 0;
    for (uint32_t size = 64; size < 512 && smallest == 0; size += 4) {
        FrameHeap heap;
        if (heap.Create(arena, size) && heap.GetFreeSize() != 0)
            smallest = size;
    }
    ASSERT_NE(smallest, 0u);
    struct Case {
        uint32_t left;
        uint32_t freeSize;
    };
    for (const Case& c : {Case{40, 0}, Case{64, 32}, Case{96, 64}, Case{127, 64}}) {
        FrameHeap heap;
        ASSERT_TRUE(heap.Create(arena, smallest - 64 + c.left));
        EXPECT_EQ(heap.GetFreeSize(), c.freeSize) << c.left;
    }
    FrameHeap heap;
    ASSERT_TRUE(heap.Create(arena, smallest + 64));
    const uint32_t before = heap.GetFreeSize();
    ASSERT_NE(heap.Alloc(0, nullptr, nullptr), nullptr);
    EXPECT_EQ(before - heap.GetFreeSize(), 32u);
    EXPECT_EQ(heap.Alloc(heap.GetFreeSize() + 1, nullptr, nullptr), nullptr);
    EXPECT_NE(heap.Alloc(heap.GetFreeSize(), nullptr, nullptr), nullptr);
}

TEST(SoundHeap, DroppedLevelsTellTheDisposeListTheirBlocksDataThenWaveData)
{
    RecordingDisposeCallback list;
    mw::snd::SoundHeap heap;
    ASSERT_TRUE(heap.Create(arena, sizeof arena));
    void* kept = heap.Alloc(100);
    EXPECT_EQ(heap.SaveState(), 1);
    void* dropped = heap.Alloc(50);
    ASSERT_TRUE(kept && dropped);
    heap.LoadState(1);
    const auto* start = static_cast<const uint8_t*>(dropped);
    const std::vector<RecordingDisposeCallback::Range> expected = {{start, start + 50}};
    EXPECT_EQ(list.data, expected);
    EXPECT_EQ(list.waveData, expected);
    heap.Clear();
    EXPECT_EQ(list.data.size(), 2u);
    EXPECT_EQ(list.data.back().first, kept);
}

TEST(PlayerHeap, BlocksAdvanceIn32ByteStepsWithinTheHeapAndClearingDisposesWhatWasUsed)
{
    RecordingDisposeCallback list;
    mw::snd::PlayerHeap heap;
    ASSERT_TRUE(heap.Create(arena + 5, 300)); // starts at arena + 32, ends at arena + 305
    EXPECT_EQ(heap.GetFreeSize(), 273u);
    uint8_t* first = static_cast<uint8_t*>(heap.Alloc(100));
    EXPECT_EQ(first, arena + 32);
    EXPECT_EQ(heap.Alloc(100), first + 128);
    // 17 bytes are left; a 10-byte block fits, and the allocation point stays at the end, not past it.
    EXPECT_EQ(heap.Alloc(10), first + 256);
    EXPECT_EQ(heap.GetFreeSize(), 0u);
    EXPECT_EQ(heap.Alloc(1), nullptr);
    heap.Clear();
    ASSERT_EQ(list.data.size(), 1u);
    EXPECT_EQ(list.data[0].first, first);
    EXPECT_EQ(list.data[0].second, arena + 305);
    EXPECT_EQ(heap.Alloc(4), first);
}

} // namespace
