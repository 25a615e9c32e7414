#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game2/system/util/NamedArray.h"

namespace {

// Counts constructions and destructions; each element owns a heap block so that a lost or doubled
// ownership shows in the sanitizer build as well as in the counts.
struct Owner {
    static inline int constructed = 0;
    static inline std::vector<int> destroyed; // the value of each element destroyed, in order

    int value = -1;
    int* block = nullptr;

    Owner() : block(new int(0)) { ++constructed; }
    ~Owner()
    {
        if (block != nullptr)
            destroyed.push_back(value);
        delete block;
    }
    Owner& operator=(Owner&& other) noexcept
    {
        delete block;
        value = other.value;
        block = other.block;
        other.block = nullptr;
        return *this;
    }
};

class CountedArrays : public ::testing::Test {
protected:
    void SetUp() override
    {
        Owner::constructed = 0;
        Owner::destroyed.clear();
    }
};

TEST(NamedArray, ReservesExactlyAndKeepsWhatFits)
{
    NamedArray<int32_t> array;
    ASSERT_TRUE(array.Resize(4, "SvTest"));
    EXPECT_STREQ(array.tag, "SvTest");
    for (int32_t i = 0; i < 4; ++i)
        array[i] = 10 + i;

    // Resizing to the capacity reallocates nothing and only sets the count.
    const int32_t* block = array.storage;
    array.count = 1;
    ASSERT_TRUE(array.Resize(4, "other"));
    EXPECT_EQ(array.storage, block);
    EXPECT_EQ(array.count, 4);
    EXPECT_EQ(array[3], 13) << "the elements stay";
    EXPECT_STREQ(array.tag, "SvTest") << "no reallocation, no new tag";
    ASSERT_TRUE(array.Reserve(4));
    EXPECT_EQ(array.count, 4);

    // Smaller: the first n stay and the count drops to n.
    ASSERT_TRUE(array.Reserve(2, "SvLess"));
    EXPECT_EQ(array.capacity, 2);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array[0], 10);
    EXPECT_EQ(array[1], 11);
    EXPECT_STREQ(array.tag, "SvLess");

    // Larger: everything and the count stay.
    ASSERT_TRUE(array.Reserve(6));
    EXPECT_EQ(array.capacity, 6);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(*array.At(1), 11);

    // Resize(0) leaves no elements; Free afterwards releases the block and keeps the tag.
    ASSERT_TRUE(array.Resize(0));
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(array.count, 0);
    array.Free();
    EXPECT_EQ(array.storage, nullptr);
    EXPECT_STREQ(array.tag, "SvLess");
    array.Free(); // again: nothing to release
    EXPECT_EQ(array.capacity, 0);
}

TEST(NamedArray, AssignFillsEveryElement)
{
    int spawned = 0;
    NamedArray<int*> array;
    ASSERT_TRUE(array.Assign(3, &spawned, "SvMmAr"));
    EXPECT_EQ(array.count, 3);
    EXPECT_EQ(array.capacity, 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(array[i], &spawned);
}

TEST(NamedArray, TagsKeepSevenCharactersAndTheirTerminator)
{
    NamedArray<float> seven;
    ASSERT_TRUE(seven.Resize(1, "ABCDEFG"));
    EXPECT_EQ(memcmp(seven.tag, "ABCDEFG", 8), 0);

    NamedArray<float> longer;
    ASSERT_TRUE(longer.Resize(1, "ABCDEFGHIJ"));
    EXPECT_EQ(memcmp(longer.tag, "ABCDEFG", 8), 0) << "cut, still terminated";
}

TEST(NamedArray, SizesPastThirtyTwoBitsFailWithoutWrapping)
{
    struct Wide {
        uint8_t bytes[64];
    };
    NamedArray<Wide> array;
    ASSERT_TRUE(array.Resize(2, "SvWide"));
    array[1].bytes[0] = 7;
    // 0x04000001 x 64 wraps to 64 bytes in 32 bits: such a block would be overrun at once. (Read from a
    // volatile so that the compiler does not reason about the loop behind the failing Assign.)
    volatile int32_t wrapping = 0x04000001;
    EXPECT_FALSE(array.Reserve(wrapping));
    EXPECT_FALSE(array.Resize(wrapping));
    EXPECT_FALSE(array.Assign(wrapping, Wide{}));
    EXPECT_FALSE(array.Reserve(-1));
    EXPECT_EQ(array.capacity, 2);
    EXPECT_EQ(array.count, 2) << "a failed resize leaves the count alone";
    EXPECT_EQ(array[1].bytes[0], 7);

    NamedArray<Owner, ArrayStorage::Counted> counted;
    EXPECT_FALSE(counted.Resize(INT32_MAX));
    EXPECT_EQ(counted.storage, nullptr);
}

TEST_F(CountedArrays, ConstructEveryElementAndDestroyEachOnce)
{
    {
        NamedArray<Owner, ArrayStorage::Counted> array;
        ASSERT_TRUE(array.Resize(3, "SVGRN"));
        EXPECT_EQ(Owner::constructed, 3);
        for (int32_t i = 0; i < 3; ++i)
            array[i].value = i;

        // Growing moves the three into the new block; the old block's elements own nothing any more.
        ASSERT_TRUE(array.Resize(5));
        EXPECT_EQ(Owner::constructed, 8);
        EXPECT_TRUE(Owner::destroyed.empty());
        EXPECT_EQ(array[2].value, 2);
        EXPECT_NE(array[4].block, nullptr) << "new elements are freshly constructed";
        array[3].value = 3;
        array[4].value = 4;

        // Shrinking destroys only what was not kept.
        ASSERT_TRUE(array.Reserve(4));
        EXPECT_EQ(Owner::destroyed, std::vector<int>({4}));
        Owner::destroyed.clear();

        array.Free();
        EXPECT_EQ(Owner::destroyed, std::vector<int>({3, 2, 1, 0})) << "last to first, once each";
        array.Free();
        EXPECT_EQ(Owner::destroyed.size(), 4u) << "a second Free is a no-op";
        Owner::destroyed.clear();

        ASSERT_TRUE(array.Resize(2));
    }
    EXPECT_EQ(Owner::destroyed.size(), 2u) << "the destructor frees what the owner left";
}

TEST_F(CountedArrays, NestedArraysMoveTheirRowsWithoutCopying)
{
    // The shape of a distance table: a counted array of rows, each a plain array of floats.
    NamedArray<NamedArray<float>, ArrayStorage::Counted> rows;
    ASSERT_TRUE(rows.Resize(2, "SvAsCt"));
    for (int32_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(rows[i].Resize(2, "SvAsCt"));
        rows[i][0] = float(i);
        rows[i][1] = float(i) + 0.5f;
    }
    const float* row1 = rows[1].storage;
    ASSERT_TRUE(rows.Resize(3));
    EXPECT_EQ(rows[1].storage, row1) << "the row moved, not copied";
    EXPECT_EQ(rows[1][1], 1.5f);
    EXPECT_EQ(rows[2].capacity, 0);
}

TEST(NamedArray, AlignedBlocksAreSixteenByteAligned)
{
    struct alignas(16) Vector4 {
        float v[4];
    };
    AlignedArray<Vector4> array;
    for (int32_t n : {1, 3, 0, 7}) {
        ASSERT_TRUE(array.Resize(n));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(array.storage) % 16, 0u) << n;
        EXPECT_EQ(array.count, n);
    }
    array[6].v[3] = 2.0f;
    ASSERT_TRUE(array.Reserve(9));
    EXPECT_EQ(array[6].v[3], 2.0f);
    array.Free();
    EXPECT_EQ(array.storage, nullptr);
}

} // namespace
