/*
 * Checks that FormatText returns the untruncated length while never writing past the given size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game2/system/util/FormatText.h"

namespace {

TEST(FormatText, ReturnsTheWholeLengthAndCutsToTheBuffer)
{
    char buffer[8];
    memset(buffer, 'x', sizeof(buffer));
    // "STG0601_Sneak" has 13 characters; 8 bytes hold 7 of them and the terminator.
    EXPECT_EQ(FormatText(buffer, sizeof(buffer), "STG%04d_%s", 601, "Sneak"), 13);
    EXPECT_STREQ(buffer, "STG0601") << "cut and terminated";

    EXPECT_EQ(FormatText(buffer, sizeof(buffer), "%d", -42), 3);
    EXPECT_STREQ(buffer, "-42");

    buffer[0] = 'q';
    EXPECT_EQ(FormatText(buffer, 0, "%s", "abc"), 3);
    EXPECT_EQ(buffer[0], 'q') << "a size of 0 writes nothing";
}

} // namespace
