/*
 * Checks an array that owns one block and carries a short text tag with it. Resize sets capacity
 * and count together and moves the kept items to a new block, while Reserve makes room and leaves
 * filling it to Append. A size that cannot be had changes nothing, tag included.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game2/enemy/TaggedArray.h"

namespace {

TEST(TaggedArray, ResizeKeepsTheLeadingItemsInABlockOfExactlyTheNewSizeUnderItsTag)
{
    TaggedArray<int> array;
    ASSERT_TRUE(array.Resize(3, "SVPTRA"));
    EXPECT_EQ(array.capacity, 3);
    EXPECT_EQ(array.count, 3);
    EXPECT_STREQ(array.tag, "SVPTRA");
    EXPECT_EQ(array[0] + array[1] + array[2], 0) << "new items start at 0";
    array[0] = 10;
    array[1] = 11;
    array[2] = 12;

    ASSERT_TRUE(array.Resize(5, "SVMDLF"));
    EXPECT_EQ(array.capacity, 5);
    EXPECT_STREQ(array.tag, "SVMDLF");
    EXPECT_EQ(array[2], 12);
    EXPECT_EQ(array[4], 0);

    // Shrinking also makes a new block: items 0 and 1 survive and the count drops with the
    // capacity.
    ASSERT_TRUE(array.Resize(2, "SvBltM"));
    EXPECT_EQ(array.capacity, 2);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array[1], 11);

    // To the current capacity only the count changes: the block and the tag stay.
    array.count = 1;
    // Kept to show that the same block is still in use; the count was lowered first so that its
    // return to 2 can be seen.
    const int* block = array.items;
    ASSERT_TRUE(array.Resize(2, "OTHER"));
    EXPECT_EQ(array.items, block);
    EXPECT_EQ(array.count, 2);
    EXPECT_STREQ(array.tag, "SvBltM");

    // The reserving form leaves the count to its caller; items go in within the room.
    TaggedArray<int> reserved;
    ASSERT_TRUE(reserved.Reserve(2, "SVO033"));
    EXPECT_EQ(reserved.count, 0);
    EXPECT_TRUE(reserved.Append(7));
    EXPECT_TRUE(reserved.Append(8));
    EXPECT_FALSE(reserved.Append(9)) << "no room past the capacity";
    EXPECT_EQ(reserved.count, 2);

    array.Free();
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(array.count, 0);
}

TEST(TaggedArray, ASizeThatCannotBeHadAnswersFalseAndKeepsTheArray)
{
    TaggedArray<double> array;
    ASSERT_TRUE(array.Resize(2, "SVOBND"));
    array[1] = 2.5;
    // With 8-byte items 0x10000000 comes to 0x80000000 bytes, one more than a signed 32-bit size
    // can hold.
    for (const int32_t n : {-1, 0x7FFFFFFF, 0x10000000}) {
        EXPECT_FALSE(array.Resize(n, "BAD")) << n;
        EXPECT_EQ(array.capacity, 2) << n;
        EXPECT_EQ(array[1], 2.5) << n;
        EXPECT_STREQ(array.tag, "SVOBND") << n;
    }
    // A long tag is cut to the field.
    ASSERT_TRUE(array.Resize(0, "ABCDEFGHIJ"));
    EXPECT_STREQ(array.tag, "ABCDEFG");
    EXPECT_EQ(array.items, nullptr);
}

TEST(TaggedArray, ItemsThatOwnStorageAreMovedIntoTheNewBlock)
{
    // A unique_ptr cannot be copied, so growing has to move each item and leave a single owner.
    TaggedArray<std::unique_ptr<int>> array;
    ASSERT_TRUE(array.Resize(1, "SVPTRW"));
    array[0] = std::make_unique<int>(42);
    ASSERT_TRUE(array.Resize(4, "SVPTRW"));
    ASSERT_NE(array[0], nullptr);
    EXPECT_EQ(*array[0], 42);
}

} // namespace
