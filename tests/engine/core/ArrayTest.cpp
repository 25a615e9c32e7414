/*
 * Exercises the engine's containers and raw memory helpers through their public fields, comparing
 * capacities, counts and storage addresses as well as contents. The array tests first pin the
 * growth rule, then use a shared string's reference count to show that elements are neither lost
 * nor duplicated when storage moves. The fixed-size containers are resized to the same, another,
 * zero and an impossible size, since each takes a different course. The hash map tests count
 * destroyed values and check the order of iteration.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/HashMap.h"
#include "engine/core/Memory.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

namespace {

// The cases fit one rule: grow by half if that covers the request, otherwise take the larger of
// the request and eight. From 2, a request of 3 gets 2 + 1 = 3, but a request of 4 exceeds 3 and
// gets 8. From 8, a request of 30 exceeds 12 and gets exactly 30.
TEST(Array, GrowsByHalfWithAMinimumOfEight)
{
    struct Case {
        uint32_t capacity, request, expected;
    };
    const Case cases[] = {{0, 1, 8}, {2, 3, 3}, {2, 4, 8}, {6, 7, 9}, {8, 9, 12}, {8, 30, 30}, {10, 10, 10}};
    for (const Case& c : cases) {
        // Small capacities only arise from storage handed over whole; set one up the same way.
        Array<int> a;
        a.items = static_cast<int*>(AlignedAlloc(c.capacity * sizeof(int), alignof(int)));
        // Capacity is set by hand because Reserve on an empty array would jump straight to 8 and
        // could not produce starting values such as 2 or 6.
        a.capacity = c.capacity;
        a.Reserve(c.request);
        EXPECT_EQ(a.capacity, c.expected) << c.capacity << " -> " << c.request;
    }

    Array<int> appended;
    std::vector<uint32_t> seen;
    for (int i = 0; i < 60; ++i) {
        appended.Append(i);
        if (seen.empty() || seen.back() != appended.capacity)
            seen.push_back(appended.capacity);
    }
    // Halves are rounded down: 27 + 13 = 40, then 40 + 20 = 60. Sixty appends fill the last
    // capacity exactly, so no further step appears.
    EXPECT_EQ(seen, (std::vector<uint32_t>{8, 12, 18, 27, 40, 60}));
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(appended[i], i);
}

TEST(Array, ReserveWithinCapacityChangesNothing)
{
    Array<int> a;
    // Reserving nothing must not allocate, so an empty array stays at a null pointer.
    a.Reserve(0);
    EXPECT_EQ(a.items, nullptr);
    a.Reserve(8);
    int* storage = a.items;
    a.Reserve(5);
    EXPECT_EQ(a.items, storage);
    EXPECT_EQ(a.capacity, 8u);
    EXPECT_EQ(a.count, 0u);
}

TEST(Array, GrowthKeepsSharedStringsBalanced)
{
    String shared("a text that lives in a shared buffer");
    {
        Array<String> a;
        for (int i = 0; i < 20; ++i) // crosses 8 and 12 and 18
            a.Append(shared);
        // Twenty elements plus the local string make 21 references. A growth step that copied
        // elements without releasing the old ones would leave the count higher.
        EXPECT_EQ(shared.SharedCount(), 21);
        a.InsertFront(String("front"));
        EXPECT_TRUE(a[0].Equal(String("front")));
        // The insertion moves the twenty shared elements up by one, so the last sits at index 20.
        // The shift must not change their reference count.
        EXPECT_TRUE(a[20].Equal(shared));
        EXPECT_EQ(shared.SharedCount(), 21);
        a.PopBack();
        EXPECT_EQ(shared.SharedCount(), 20);
        Array<String> copy(a);
        EXPECT_EQ(copy.capacity, a.capacity);
        // After PopBack the array holds 19 shared elements and the copy adds 19 more: 1 + 19 + 19
        // = 39.
        EXPECT_EQ(shared.SharedCount(), 39);
    }
    EXPECT_EQ(shared.SharedCount(), 1);
}

// Eight elements fill the first capacity, so the ninth append has to grow. Its argument is a
// reference into the array itself, and the value must be taken before the old storage is given up.
TEST(Array, AppendOfOwnElementSurvivesGrowth)
{
    Array<String> a;
    a.Append(String("first element, shared"));
    for (int i = 1; i < 8; ++i)
        a.Append(a[0]);
    a.Append(a[0]); // reallocates while the argument lives in the old storage
    EXPECT_EQ(a.count, 9u);
    EXPECT_TRUE(a[8].Equal(a[0]));
}

// Twenty bytes is not a multiple of 16, so only the start of the storage is expected to be 16-byte
// aligned, not every element.
struct Record20 {
    uint32_t words[5];
};

TEST(FixedArray, SameSizeZeroesInPlaceAndZeroReleases)
{
    FixedArray<Record20> f;
    f.Resize(4);
    ASSERT_NE(f.items, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(f.items) % 16, 0u);
    for (auto& r : f)
        for (auto& w : r.words)
            w = 0xDEADBEEF;
    Record20* storage = f.items;
    // Resizing to the current size acts as a reset: the address stays the same while the old
    // contents are wiped.
    f.Resize(4);
    EXPECT_EQ(f.items, storage);
    for (auto& r : f)
        for (auto w : r.words)
            EXPECT_EQ(w, 0u);
    f.Resize(0);
    EXPECT_EQ(f.items, nullptr);
    EXPECT_EQ(f.count, 0u);
}

TEST(FixedArray, ImpossibleSizeLeavesItEmpty)
{
    FixedArray<Record20> f;
    f.Resize(3);
    // The product is 0x140000000. Cut to 32 bits it would be 0x40000000, a plausible but far too
    // small size, so the overflow must be noticed before allocating. The three earlier elements
    // are given up as well.
    f.Resize(0x10000000); // 20 * n does not fit 32 bits
    EXPECT_EQ(f.items, nullptr);
    EXPECT_EQ(f.count, 0u);
    EXPECT_EQ(FixedArray<Record20>::Allocate(0x10000000), nullptr);
}

// Elements that own something are alive exactly while the array holds them: every construction is
// matched by one destruction across resizes, same-size resets and the array's own end.
TEST(FixedArray, OwningElementsAreConstructedAndDestroyedOnce)
{
    // Static because member functions of a local class cannot use the enclosing function's
    // automatic variables. It therefore keeps its value between runs of the test and is set to
    // zero below.
    static int alive;
    struct Owner {
        int value = 7;
        Owner() { ++alive; }
        // With copying deleted and no move constructor, Resize cannot carry elements into new
        // storage; it has to destroy the old ones and construct new ones.
        Owner(const Owner&) = delete;
        ~Owner() { --alive; }
    };
    alive = 0;
    {
        FixedArray<Owner> f;
        f.Resize(3);
        EXPECT_EQ(alive, 3);
        f.items[1].value = 9;
        f.Resize(3); // same size resets each element
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(f.items[1].value, 7);
        f.Resize(5);
        EXPECT_EQ(alive, 5);
        f.Resize(0);
        EXPECT_EQ(alive, 0);
        // Two elements are left in place so that the end of the scope tests the destructor, not an
        // explicit Resize(0).
        f.Resize(2);
    }
    EXPECT_EQ(alive, 0);

    FixedArray<String> names;
    names.Resize(2);
    names.items[0] = String("a name long enough to live on the heap");
    // Shrinking does not keep the surviving index's value: element 0 is a newly constructed, empty
    // string.
    names.Resize(1);
    EXPECT_TRUE(names.items[0].IsEmpty());
}

TEST(ByteArray, AppendZerosWritesZerosAndZeroAppendsNothing)
{
    // The constructor argument reserves room only; the count starts at zero.
    ByteArray b(128);
    EXPECT_EQ(b.capacity, 128u);
    b.AppendZeros(0);
    EXPECT_EQ(b.count, 0u);
    b.Append(7);
    // One byte plus 200 passes the initial capacity of 128, so the zeros must also cover memory
    // gained by growing.
    b.AppendZeros(200);
    ASSERT_EQ(b.count, 201u);
    EXPECT_EQ(b[0], 7);
    for (uint32_t i = 1; i < b.count; ++i)
        ASSERT_EQ(b[i], 0);
}

TEST(ByteBuffer, SameSizeZeroFillsOtherSizesReallocate)
{
    ByteBuffer b;
    b.Resize(5);
    ASSERT_EQ(b.size, 5u);
    memset(b.data, 0xAB, 5);
    b.Resize(5);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(b.data[i], 0);
    b.Resize(0);
    EXPECT_EQ(b.data, nullptr);
}

TEST(MemRealloc, NullAllocatesZeroFreesAndContentsCarryOver)
{
    char* block = static_cast<char*>(MemRealloc(nullptr, 4));
    ASSERT_NE(block, nullptr);
    // Four bytes include the terminator, which lets the string comparison after the growth work.
    memcpy(block, "abc", 4);
    block = static_cast<char*>(MemRealloc(block, 100));
    EXPECT_STREQ(block, "abc");
    block = static_cast<char*>(MemRealloc(block, 2));
    // Only two bytes remain and neither is a terminator, so the block is compared as memory, not
    // as a string.
    EXPECT_EQ(memcmp(block, "ab", 2), 0);
    EXPECT_EQ(MemRealloc(block, 0), nullptr);
}

TEST(ByteSwap32Array, SwapsEveryWordWhateverThePath)
{
    // The counts include none, one, and the values on both sides of 16, so that both whole groups
    // and leftover words are exercised.
    for (int32_t n : {0, 1, 15, 16, 17, 33, 64}) {
        // One extra word past the count shows whether the swap writes too far.
        std::vector<uint32_t> words(size_t(n) + 1);
        for (int32_t i = 0; i <= n; ++i)
            words[size_t(i)] = 0x01020304u + uint32_t(i) * 0x10101010u;
        std::vector<uint32_t> original = words;
        EXPECT_EQ(ByteSwap32Array(words.data(), n), words.data());
        for (int32_t i = 0; i < n; ++i)
            ASSERT_EQ(words[size_t(i)], __builtin_bswap32(original[size_t(i)])) << n << " words, word " << i;
        EXPECT_EQ(words[size_t(n)], original[size_t(n)]) << "the word past the count is untouched";
    }
    uint32_t untouched = 0x11223344;
    // A negative count is treated as nothing to do; read as unsigned it would be enormous.
    ByteSwap32Array(&untouched, -3);
    EXPECT_EQ(untouched, 0x11223344u);
}

struct Counted : RefCounted {
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }
    int* destroyed;
};

TEST(HashMap, SetReplacesExistingKeyWithoutCountingIt)
{
    // Declared before the map so that it outlives the map, whose values increment it when they are
    // destroyed.
    int destroyed = 0;
    HashMap<uint32_t, RefPtr<Counted>, 32> map;
    map.Set(5, new Counted(&destroyed));
    map.Set(37, new Counted(&destroyed));
    EXPECT_EQ(map.count, 2u);
    map.Set(5, new Counted(&destroyed));
    EXPECT_EQ(map.count, 2u);
    // Replacing key 5 releases its old value at once. Clear then releases the two remaining
    // values, which brings the total to 3.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(map.Find(99), nullptr);
    ASSERT_NE(map.Find(37), nullptr);
    map.Clear();
    EXPECT_EQ(map.count, 0u);
    EXPECT_EQ(destroyed, 3);
}

TEST(HashMap, BucketsUseFibonacciHashingAndIterationVisitsAllInBucketOrder)
{
    using Map = HashMap<uint32_t, int, 32>;
    // Thirty-two buckets need five bits, so the product is shifted right by 32 - 5 = 27. Key 1
    // lands in bucket 19.
    EXPECT_EQ(Map::BucketOf(1), 0x9E3779B9u >> 27);
    EXPECT_EQ(Map::BucketOf(0), 0u);
    Map map;
    for (uint32_t k = 0; k < 100; ++k)
        map.Set(k * 7, int(k));
    uint32_t visited = 0;
    uint32_t lastBucket = 0;
    for (auto* node = map.First(); node != nullptr; node = map.Next(node)) {
        uint32_t bucket = Map::BucketOf(node->key);
        // Equal buckets are allowed because 100 keys must share 32 buckets. The order within one
        // bucket is not checked.
        EXPECT_GE(bucket, lastBucket);
        lastBucket = bucket;
        EXPECT_EQ(node->value, int(node->key / 7));
        ++visited;
    }
    EXPECT_EQ(visited, 100u);
}

} // namespace
