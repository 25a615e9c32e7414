/*
 * Checks a heap that hands out memory from both ends of one block: a positive alignment moves the
 * head up from the bottom, a negative one moves the tail down from the top. Most tests build a
 * heap in the fixture's buffer, allocate from it and compare head, tail, start and end with
 * worked-out values. They also cover tagged states that roll both ends back, giving unused top
 * memory back, and the tree formed by heaps lying inside other heaps. Two tests at the end need no
 * heap: one drives the linked list that the tree is walked with, the other the GcAlloc switches.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/heap/GcAlloc.h"
#include "console/heap/OsFrameHeap.h"

namespace {

constexpr uint32_t kHeader = sizeof(OsFrameHeap);

uintptr_t At(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// A 64-aligned block, with every heap made in it destroyed at the end so the global tree never points at
// freed memory.
class FrameHeapTest : public testing::Test {
protected:
    // Runs after each test, even when a fatal assertion ended the body early, so a test need not
    // destroy what it put in heaps.
    void TearDown() override
    {
        // Newest first: a child heap lies in its parent's memory, so it has to go before the
        // parent does.
        for (auto it = heaps.rbegin(); it != heaps.rend(); ++it)
            OsFrameHeap::Destroy(*it);
    }

    // Creates a heap without options and records it for TearDown. A failed creation returns null
    // and is not recorded, so callers check the result before using it.
    OsFrameHeap* Make(void* block, uint32_t size)
    {
        OsFrameHeap* heap = OsFrameHeap::Create(block, size, 0);
        if (heap != nullptr)
            heaps.push_back(heap);
        return heap;
    }

    // The alignment makes offsets predictable: memory + 128 is a multiple of 4 and the end of the
    // full buffer is a multiple of 32, which several expected values rest on.
    alignas(64) uint8_t memory[4096] = {};
    std::vector<OsFrameHeap*> heaps;
};

TEST_F(FrameHeapTest, CreationNeedsRoomForTheHeaderAfterAlignment)
{
    struct Case {
        // Example for offset 2 and size header + 5: the start moves up to 4, the end header + 7
        // drops to header + 4, which leaves exactly the header.
        uint32_t offset; // of the block in the 4-aligned memory
        uint32_t size;
        bool created;
    };
    // Three bytes are lost at an odd start and the end is rounded down to 4: usable = header - 4 or header.
    const Case cases[] = {{0, 0, false},           {0, kHeader - 1, false},  {1, kHeader + 2, false},
                          {1, kHeader + 3, true},  {0, kHeader, true},       {2, kHeader + 5, true}};
    for (const Case& c : cases) {
        OsFrameHeap* heap = OsFrameHeap::Create(memory + c.offset, c.size, 0);
        ASSERT_EQ(heap != nullptr, c.created) << c.offset << " " << c.size;
        if (heap == nullptr)
            continue;
        EXPECT_EQ(At(heap) % 4, 0u);
        EXPECT_EQ(heap->start, heap->end); // no free memory
        // A heap of just a header is valid but refuses everything, including a state record, since
        // that takes its room from the same free range.
        EXPECT_EQ(OsFrameHeap::Alloc(heap, 4, 4), nullptr);
        EXPECT_FALSE(MEMRecordStateForFrmHeap(heap, 1));
        EXPECT_EQ(OsFrameHeap::GetAllocatableSize(heap), 0u);
        // Destroyed inside the loop because the next case creates a heap over the same bytes.
        // These heaps are not in the fixture's list.
        OsFrameHeap::Destroy(heap);
    }
}

TEST_F(FrameHeapTest, HeaderHoldsTheMagicTheRangeAndNoOptions)
{
    // The block ends at 128 + 1003 = 1131, which rounds down to 1128, hence the expected end at
    // 128 + 1000. All option bits are passed in, yet the stored options must be 0.
    OsFrameHeap* heap = OsFrameHeap::Create(memory + 128, 1003, 0xFFFFFFFF);
    heaps.push_back(heap);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(memcmp(heap, "HMRF", 4), 0);
    EXPECT_EQ(heap->options, 0u);
    EXPECT_EQ(heap->start, memory + 128 + kHeader);
    EXPECT_EQ(heap->end, memory + 128 + 1000);
    EXPECT_EQ(heap->head, heap->start);
    EXPECT_EQ(heap->tail, heap->end);
    EXPECT_EQ(heap->states, nullptr);
    EXPECT_NE(heap->lock, nullptr);
}

TEST_F(FrameHeapTest, AllocationsRoundSizesAndAlignBothEnds)
{
    OsFrameHeap* heap = Make(memory, sizeof(memory));
    ASSERT_NE(heap, nullptr);
    uint8_t* head = heap->head;
    // Size 0 still takes 4 bytes, so two allocations never share an address. Below, size 5 rounds
    // up to 8 and alignment 0 acts like 4: 4 + 8 = 12.
    EXPECT_EQ(OsFrameHeap::Alloc(heap, 0, 4), head);
    EXPECT_EQ(heap->head, head + 4);
    EXPECT_EQ(OsFrameHeap::Alloc(heap, 5, 0), head + 4);
    EXPECT_EQ(heap->head, head + 12);

    void* aligned = OsFrameHeap::Alloc(heap, 8, 64);
    EXPECT_EQ(At(aligned) % 64, 0u);
    EXPECT_GE(At(aligned), At(head + 12));

    uint8_t* tail = heap->tail;
    // A negative alignment takes the block from the top, aligned to its absolute value. The start
    // is rounded down, so the bytes between the block's end and the old tail are given up and the
    // tail lands on the block itself.
    void* top = OsFrameHeap::Alloc(heap, 40, -32);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(At(top) % 32, 0u);
    EXPECT_LE(At(top) + 40, At(tail));
    EXPECT_GT(At(top) + 40 + 32, At(tail)); // the highest such block
    EXPECT_EQ(heap->tail, top);
}

TEST_F(FrameHeapTest, RefusedAllocationsLeaveTheHeapUnchangedEvenForWrappingSizes)
{
    OsFrameHeap* heap = Make(memory, 1024);
    ASSERT_NE(heap, nullptr);
    uint8_t* head = heap->head;
    uint8_t* tail = heap->tail;
    const uint32_t room = uint32_t(tail - head);
    // A size whose end address wraps past 2^32 to just above 0 would pass a "block + size > tail" test.
    const uint32_t wrapsFromHead = uint32_t(0u - At(head)) + 64;
    // For blocks taken from the top the danger is the subtraction: in 32 bits, tail minus this
    // size is -64, which wraps to a very high address instead of falling below the head.
    const uint32_t wrapsBelowTail = uint32_t(At(tail)) + 64;
    const struct {
        uint32_t size;
        // 0xFFFFFFFF and 0xFFFFFFFD would wrap to 0 when rounded up to a multiple of 4. In the
        // last row the size itself fits, and it is the distance to a 4096 boundary that rules the
        // block out.
        int32_t alignment;
    } refused[] = {{room + 4, 4},           {room + 1, -4},         {wrapsFromHead, 4}, {wrapsFromHead, 64},
                   {wrapsBelowTail, -4},    {0xFFFFFFFF, 4},        {0xFFFFFFFD, -4},   {room - 8, 4096}};
    for (const auto& r : refused) {
        EXPECT_EQ(OsFrameHeap::Alloc(heap, r.size, r.alignment), nullptr) << r.size << " " << r.alignment;
        EXPECT_EQ(heap->head, head);
        EXPECT_EQ(heap->tail, tail);
    }
    EXPECT_EQ(OsFrameHeap::Alloc(heap, room, 4), head); // exactly the room left fits
}

TEST_F(FrameHeapTest, StatesRollBackAndDropNewerStates)
{
    OsFrameHeap* heap = Make(memory, sizeof(memory));
    ASSERT_NE(heap, nullptr);
    EXPECT_FALSE(MEMFreeByStateToFrmHeap(heap, 0)); // nothing saved yet

    OsFrameHeap::Alloc(heap, 6, 4); // leaves the head at a multiple of 4
    uint8_t* beforeA = heap->head;
    uint8_t* tailA = heap->tail;
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 'A'));
    // The record is stored in the heap and costs 16 bytes at the head. The state remembers the
    // head from before the record, so rolling back frees the record too.
    EXPECT_EQ(heap->head, beforeA + 16);
    OsFrameHeap::Alloc(heap, 100, 4);
    OsFrameHeap::Alloc(heap, 64, -4);
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 'B'));
    OsFrameHeap::Alloc(heap, 200, 4);

    // Rolling back to A skips over the newer B and undoes what was taken at both ends since A,
    // including the block at the top.
    ASSERT_TRUE(MEMFreeByStateToFrmHeap(heap, 'A'));
    EXPECT_EQ(heap->head, beforeA);
    EXPECT_EQ(heap->tail, tailA);
    EXPECT_EQ(heap->states, nullptr);
    EXPECT_FALSE(MEMFreeByStateToFrmHeap(heap, 'B')); // dropped with A

    // Tag 0 takes the most recent state.
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 'C'));
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 'D'));
    uint8_t* beforeE = heap->head;
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 'E'));
    OsFrameHeap::Alloc(heap, 32, 4);
    ASSERT_TRUE(MEMFreeByStateToFrmHeap(heap, 0));
    EXPECT_EQ(heap->head, beforeE);
    // Only E was used up, so D is now the most recent state.
    EXPECT_EQ(heap->states->tag, uint32_t('D'));
}

TEST_F(FrameHeapTest, StateRecordNeedsSixteenFreeBytes)
{
    // 20 bytes are free. Taking 8 leaves 12, too few for the 16-byte record, and the failed
    // attempt must not move the head.
    OsFrameHeap* heap = Make(memory, kHeader + 20);
    ASSERT_NE(heap, nullptr);
    ASSERT_NE(OsFrameHeap::Alloc(heap, 8, 4), nullptr); // 12 bytes left
    uint8_t* head = heap->head;
    EXPECT_FALSE(MEMRecordStateForFrmHeap(heap, 1));
    EXPECT_EQ(heap->head, head);
    OsFrameHeap::FreeAll(heap);
    EXPECT_TRUE(MEMRecordStateForFrmHeap(heap, 1)); // 20 bytes
}

TEST_F(FrameHeapTest, FreeingOneSideKeepsTheOther)
{
    OsFrameHeap* heap = Make(memory, sizeof(memory));
    ASSERT_NE(heap, nullptr);
    OsFrameHeap::Alloc(heap, 64, 4);
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 1));
    void* top = OsFrameHeap::Alloc(heap, 64, -4);
    uint8_t* head = heap->head;

    OsFrameHeap::FreeTail(heap);
    EXPECT_EQ(heap->tail, heap->end);
    EXPECT_EQ(heap->head, head);
    // The saved state's tail was lowered to end as well: rolling back does not take the top block again.
    EXPECT_EQ(OsFrameHeap::Alloc(heap, 64, -4), top);
    ASSERT_TRUE(MEMFreeByStateToFrmHeap(heap, 1));
    EXPECT_EQ(heap->tail, heap->end);

    OsFrameHeap::Alloc(heap, 64, -4);
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 2));
    // State records live in the bottom part, so freeing it has to drop them all, while the block
    // at the top stays taken.
    OsFrameHeap::FreeHead(heap);
    EXPECT_EQ(heap->head, heap->start);
    EXPECT_EQ(heap->tail, top);
    EXPECT_EQ(heap->states, nullptr);
    OsFrameHeap::FreeAll(heap);
    EXPECT_EQ(heap->head, heap->start);
    EXPECT_EQ(heap->tail, heap->end);
}

TEST_F(FrameHeapTest, ResizeMovesTheHeadForTheLastBottomBlock)
{
    OsFrameHeap* heap = Make(memory, kHeader + 256);
    ASSERT_NE(heap, nullptr);
    auto* block = static_cast<uint8_t*>(OsFrameHeap::Alloc(heap, 64, 4));
    OsFrameHeap::Alloc(heap, 32, -4);
    // 256 free bytes less the 32 taken at the top: the block can grow to 224.
    const uint32_t room = uint32_t(heap->tail - block);
    struct Case {
        uint32_t newSize;
        uint32_t result;
        uint32_t headOffset;
    };
    // The rows run in order on one block, so each starts from the head the last one left. The
    // refused rows return 0 and expect the head still at room, set by the row before them. The
    // last size would wrap block + size to 8 in 32 bits.
    const Case cases[] = {
        {64, 64, 64},          {0, 4, 4},           {13, 16, 16},         {100, 100, 100},
        {room, room, room},    {room + 4, 0, room}, {0xFFFFFFF0, 0, room}, {uint32_t(0u - At(block)) + 8, 0, room},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OsFrameHeap::ResizeForBlock(heap, block, c.newSize), c.result) << c.newSize;
        EXPECT_EQ(heap->head, block + c.headOffset) << c.newSize;
    }
    EXPECT_EQ(OsFrameHeap::ResizeForBlock(heap, heap->head + 4, 8), 0u); // not below the head
}

TEST_F(FrameHeapTest, AdjustGivesBackTheTopOnlyWhenNothingIsTakenThere)
{
    OsFrameHeap* heap = Make(memory, sizeof(memory));
    ASSERT_NE(heap, nullptr);
    OsFrameHeap::Alloc(heap, 100, 4);
    void* top = OsFrameHeap::Alloc(heap, 16, -4);
    EXPECT_EQ(OsFrameHeap::Adjust(heap), 0u);
    EXPECT_EQ(heap->tail, top);

    OsFrameHeap::FreeTail(heap);
    ASSERT_TRUE(MEMRecordStateForFrmHeap(heap, 1));
    uint32_t size = OsFrameHeap::Adjust(heap);
    // The result is the heap's new total size: header, the 100 bytes and the 16-byte state record.
    EXPECT_EQ(size, kHeader + 100 + 16);
    EXPECT_EQ(heap->end, heap->head);
    EXPECT_EQ(heap->tail, heap->end);
    // The state was saved while the tail stood at the old end. Restoring that value would hand out
    // memory the heap no longer owns, so the tail must come back as the new end.
    ASSERT_TRUE(MEMFreeByStateToFrmHeap(heap, 1));
    EXPECT_EQ(heap->tail, heap->end); // the memory given back stays given back
}

TEST_F(FrameHeapTest, AllocatableSizeCountsFromTheHeadRoundedUpTo32)
{
    OsFrameHeap* heap = Make(memory, sizeof(memory));
    ASSERT_NE(heap, nullptr);
    OsFrameHeap::Alloc(heap, 4, 4);
    uintptr_t rounded = (At(heap->head) + 31) & ~uintptr_t(31);
    EXPECT_EQ(OsFrameHeap::GetAllocatableSize(heap), uint32_t(At(heap->tail) - rounded));
    // Leaves 8 bytes below a tail that is a multiple of 32. Rounding the head up to 32 reaches the
    // tail, so the answer is 0 although small blocks would still fit.
    OsFrameHeap::Alloc(heap, uint32_t(heap->tail - heap->head) - 8, 4);
    EXPECT_EQ(OsFrameHeap::GetAllocatableSize(heap), 0u);
}

TEST_F(FrameHeapTest, OptionZeroFillClearsNewMemory)
{
    OsFrameHeap* heap = Make(memory, sizeof(memory));
    ASSERT_NE(heap, nullptr);
    memset(heap->start, 0xAB, size_t(heap->end - heap->start));
    // Set directly on the heap after the memory is filled with 0xAB, so zeros can only come from
    // the allocations. The byte just past the bottom block must keep 0xAB.
    heap->options = kOsHeapOptionZeroFill;
    auto* bottom = static_cast<uint8_t*>(OsFrameHeap::Alloc(heap, 24, 4));
    auto* topBlock = static_cast<uint8_t*>(OsFrameHeap::Alloc(heap, 24, -4));
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(bottom[i], 0);
        EXPECT_EQ(topBlock[i], 0);
    }
    EXPECT_EQ(bottom[24], 0xAB);
}

TEST_F(FrameHeapTest, HeapsInsideHeapsFormATree)
{
    OsFrameHeap* parent = Make(memory, sizeof(memory));
    ASSERT_NE(parent, nullptr);
    void* inner = OsFrameHeap::Alloc(parent, 1024, 4);
    OsFrameHeap* child = Make(inner, 1024);
    ASSERT_NE(child, nullptr);

    EXPECT_EQ(OsListGetNth(&parent->children, 0), child);
    EXPECT_EQ(OsListGetNth(&parent->children, 1), nullptr);
    bool parentAtRoot = false;
    // Searches the whole root list, so the test does not depend on the parent's position or on
    // other heaps being there.
    for (void* h = OsListNext(OsHeap::RootList(), nullptr); h != nullptr; h = OsListNext(OsHeap::RootList(), h))
        parentAtRoot |= h == parent;
    EXPECT_TRUE(parentAtRoot);

    const OsObjectList* root = OsHeap::RootList();
    // The search gives the innermost heap whose range from start up to, but not including, end
    // holds the address. Headers lie outside their own heap's range.
    EXPECT_EQ(OsHeap::FindContaining(root, child->start + 10), child);
    EXPECT_EQ(OsHeap::FindContaining(root, child), parent); // the child's header lies in the parent
    EXPECT_EQ(OsHeap::FindContaining(root, parent->end - 1), parent);
    EXPECT_EQ(OsHeap::FindContaining(root, parent->end), nullptr);
    EXPECT_EQ(OsHeap::FindContaining(root, memory), nullptr);

    OsFrameHeap::Destroy(child);
    // Already destroyed, so it must leave the list or TearDown would destroy it a second time.
    heaps.pop_back();
    EXPECT_EQ(parent->children.count, 0u);
    EXPECT_NE(memcmp(child, "HMRF", 4), 0);
    // The child's bytes are still an allocated block of the parent, so its start can be read, and
    // the address now resolves to the parent.
    EXPECT_EQ(OsHeap::FindContaining(root, child->start + 10), parent);
}

TEST(OsObjectList, InsertsBeforeAnObjectOrAtTheEndAndWalksBothWays)
{
    struct Item {
        uint32_t value;
        // Placed after another field so that the link's offset is not 0 and the list has to apply
        // it when going from object to link.
        OsListLink link;
    };
    Item items[4] = {{0, {}}, {1, {}}, {2, {}}, {3, {}}};
    OsObjectList list;
    OsListInit(&list, offsetof(Item, link));
    // A null position appends. Inserting 1, 3, then 0 before 1 and 2 before 3 gives the order 0,
    // 1, 2, 3.
    OsListInsert(&list, nullptr, &items[1]);
    OsListInsert(&list, nullptr, &items[3]);
    OsListInsert(&list, &items[1], &items[0]); // new head
    OsListInsert(&list, &items[3], &items[2]); // in the middle
    ASSERT_EQ(list.count, 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(OsListGetNth(&list, i), &items[i]);
    EXPECT_EQ(OsListGetNth(&list, 4), nullptr);
    EXPECT_EQ(OsListNext(&list, nullptr), &items[0]);
    EXPECT_EQ(OsListNext(&list, &items[3]), nullptr);
    EXPECT_EQ(OsListPrev(&list, nullptr), &items[3]);
    EXPECT_EQ(OsListPrev(&list, &items[2]), &items[1]);
    EXPECT_EQ(OsListPrev(&list, &items[0]), nullptr);

    OsListRemove(&list, &items[0]);
    OsListRemove(&list, &items[3]);
    EXPECT_EQ(list.count, 2u);
    EXPECT_EQ(list.head, &items[1]);
    EXPECT_EQ(list.tail, &items[2]);
}

TEST(GcAlloc, GivesZeroFilledMemoryOnlyOnceEnabled)
{
    // The setters return the previous value. The switches outlive this test, so both old values
    // are kept and put back at the end.
    uint32_t wasEnabled = GcSetAllocEnabled(0);
    EXPECT_EQ(GcAlloc(16), nullptr);
    EXPECT_EQ(GcSetAllocEnabled(1), 0u);
    uint32_t wasRetry = GcSetAllocRetry(7);
    EXPECT_EQ(GcSetAllocRetry(1), 7u);

    for (uint32_t size : {0u, 1u, 4096u}) {
        auto* block = static_cast<uint8_t*>(GcAlloc(size));
        ASSERT_NE(block, nullptr) << size;
        // Even size 0 must give a real block with at least 4 readable zero bytes.
        for (uint32_t i = 0; i < (size != 0 ? size : 4); ++i)
            ASSERT_EQ(block[i], 0) << size;
        free(block);
    }
    GcSetAllocRetry(wasRetry);
    GcSetAllocEnabled(wasEnabled);
}

} // namespace
