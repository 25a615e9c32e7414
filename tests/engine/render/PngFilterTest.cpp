#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/PngFilter.h"

namespace {

// Two pixels of a row filtered against the previous row {10,20,30,40, 50,60,70,80}.
TEST(PngUnfilterRow, UndoesEachFilterAgainstThePreviousPixelAndRow)
{
    const uint8_t previous[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    struct Case {
        const char* name;
        uint8_t filter;
        uint8_t colourType;
        uint8_t filtered[8];
        uint8_t expected[8];
    } cases[] = {
        {"none", 0, 6, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"sub", 1, 6, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 6, 8, 10, 12}},
        {"up", 2, 6, {1, 2, 3, 4, 5, 6, 7, 8}, {11, 22, 33, 44, 55, 66, 77, 88}},
        // First pixel: up / 2; second: (left + up) / 2 with left already unfiltered.
        {"average", 3, 6, {1, 2, 3, 4, 5, 6, 7, 8}, {6, 12, 18, 24, 5 + 28, 6 + 36, 7 + 44, 8 + 52}},
        // First pixel: Paeth(0, up, 0) is up. Second: left 11, up 50, up-left 10 gives estimate 51, nearest up.
        {"paeth", 4, 6, {1, 2, 3, 4, 5, 6, 7, 8}, {11, 22, 33, 44, 55, 66, 77, 88}},
        {"sub wraps", 1, 6, {200, 0, 0, 0, 100, 0, 0, 0}, {200, 0, 0, 0, 44, 0, 0, 0}},
        {"up keeps the fourth byte of RGB", 2, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {11, 22, 33, 4, 55, 66, 77, 8}},
        {"sub keeps the fourth byte of a palette image", 1, 3, {1, 2, 3, 9, 5, 6, 7, 9}, {1, 2, 3, 9, 6, 8, 10, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t row[8];
        memcpy(row, c.filtered, 8);
        ASSERT_TRUE(PngUnfilterRow(c.filter, row, previous, 2, c.colourType));
        EXPECT_EQ(std::vector<uint8_t>(row, row + 8), std::vector<uint8_t>(c.expected, c.expected + 8));
    }
}

TEST(PngUnfilterRow, PaethPicksTheNeighbourNearestTheEstimate)
{
    // Estimate = left + up - up-left; the nearest of left, up and up-left wins, in that order on ties.
    struct Case {
        uint8_t left, up, upLeft, expected;
    } cases[] = {
        {100, 50, 50, 100}, {50, 100, 50, 100}, {50, 60, 100, 50}, {60, 50, 60, 50}, {10, 20, 15, 15}, {7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        const uint8_t previous[8] = {c.upLeft, 0, 0, 0, c.up, 0, 0, 0};
        // The first pixel unfilters to left (its predictor is the up-left value above it).
        uint8_t row[8] = {uint8_t(c.left - c.upLeft), 0, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(PngUnfilterRow(4, row, previous, 2, 6));
        ASSERT_EQ(row[0], c.left);
        EXPECT_EQ(row[4], c.expected) << int(c.left) << " " << int(c.up) << " " << int(c.upLeft);
    }
}

TEST(PngUnfilterRow, TheFirstRowFiltersAgainstZeroAndUnknownTypesAreRefused)
{
    uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(PngUnfilterRow(2, row, nullptr, 2, 6));
    EXPECT_EQ(row[4], 5) << "up of nothing is zero";
    ASSERT_TRUE(PngUnfilterRow(4, row, nullptr, 2, 6));
    EXPECT_EQ(row[4], 6) << "Paeth of the first row is the left pixel";
    EXPECT_FALSE(PngUnfilterRow(5, row, nullptr, 2, 6));
    EXPECT_EQ(row[4], 6);
}

TEST(SwapRedBlue, SwapsTheFirstAndThirdByteOfEveryPixel)
{
    uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    SwapRedBlue(pixels, 2);
    const uint8_t expected[8] = {3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(memcmp(pixels, expected, 8), 0);
}

} // namespace
