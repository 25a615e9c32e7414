/*
 * Checks how the builder grows its buffer, which appends are indented, and that resetting the
 * length reuses the block.
 */
#include <gtest/gtest.h>

#include "engine/core/StringBuilder.h"

namespace {

TEST(StringBuilder, GrowsByHalfOrExactlyWhatIsNeeded)
{
    StringBuilder b;
    b.Append("abc", 3);
    // Capacity includes the terminating zero: 3 + 1 = 4.
    EXPECT_EQ(b.capacity, 4u);
    b.Append("d", 1);
    EXPECT_EQ(b.capacity, 6u);
    b.Append("0123456789", 10);
    // Half as much again would be 9, too small for 14 characters and the zero, so it grows to
    // exactly 15.
    EXPECT_EQ(b.capacity, 15u);
    EXPECT_EQ(b.length, 14u);
    EXPECT_STREQ(b.data, "abcd0123456789");
}

TEST(StringBuilder, IndentPrefixesIndentedAppendsOnly)
{
    StringBuilder b;
    b.AppendIndent();
    EXPECT_EQ(b.data, nullptr);

    b.indent = 2;
    b.AppendChar('x');
    b.AppendString(String("yz"));
    b.PadSpaces(1);
    b.AppendBytes("w", 1);
    b.AppendSpaces(1);
    b.Append("!", 1);
    // PadSpaces and Append add no indent; AppendSpaces does, hence three spaces before the
    // exclamation mark.
    EXPECT_STREQ(b.data, "  x  yz   w   !");
    EXPECT_EQ(b.data[b.length], 0);

    // Reuse keeps the block.
    char* block = b.data;
    b.length = 0;
    b.indent = 0;
    b.Append("q", 1);
    EXPECT_EQ(b.data, block);
    EXPECT_TRUE(b.ToString().Equal(String("q")));
}

} // namespace
