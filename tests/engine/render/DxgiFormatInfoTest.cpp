/*
 * Holds the format helpers to hand-written tables: bits per pixel, row and slice pitch, scanline
 * counts, and the step from a format to its sRGB, UNORM or FLOAT relative. Formats are written as
 * plain numbers, so ranges can be looped over and values outside the enumeration can be tried. The
 * pitch tests also fix the failure rule, by which an overflow leaves both outputs at zero.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/DxgiFormatInfo.h"

namespace {

DXGI_FORMAT F(uint32_t value)
{
    return DXGI_FORMAT(value);
}

TEST(DxgiFormatInfo, BitsPerPixelFollowsTheFormatTable)
{
    struct Row {
        uint32_t bits;
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
    } rows[] = {
        {128, {{1, 4}, {73, 78}, {82, 84}, {94, 99}}},
        {96, {{5, 8}}},
        {64, {{9, 22}, {70, 72}, {79, 81}, {102, 102}, {108, 109}}},
        {48, {{267, 267}}},
        {32, {{23, 47}, {67, 69}, {87, 93}, {100, 101}, {107, 107}}},
        {24, {{104, 105}, {264, 266}}},
        {16, {{48, 59}, {85, 86}, {114, 115}}},
        {12, {{103, 103}, {106, 106}, {110, 110}}},
        {8, {{60, 65}, {111, 113}}},
        {1, {{66, 66}}},
    };
    // Formats that no range names stay 0 and must be reported as 0, such as 0, 116 to 263 and 268
    // to 299. The array has to stay larger than the highest format in the ranges, now 267.
    uint32_t expected[300] = {};
    for (const Row& row : rows)
        for (auto [first, last] : row.ranges)
            for (uint32_t f = first; f <= last; ++f)
                expected[f] = row.bits;
    for (uint32_t f = 0; f < 300; ++f)
        EXPECT_EQ(DxgiBitsPerPixel(F(f)), expected[f]) << "format " << f;
}

TEST(DxgiFormatInfo, ComputePitchByFormatKindAndFlags)
{
    // Sizes are in pixels and results in bytes. BC1 at 5x5 takes (5 + 3) / 4 = 2 blocks of 8
    // bytes, so a row is 16 and two block rows make 32. NV11 rounds width 5 up to 8 and doubles 3
    // rows to 6, giving 48.
    struct Case {
        const char* name;
        uint32_t format;
        uint32_t width;
        uint32_t height;
        uint32_t flags;
        uint32_t row;
        uint32_t slice;
    } cases[] = {
        {"BC1 rounds blocks up", 71, 5, 5, 0, 16, 32},
        {"BC1 of width 0 is one block", 71, 0, 0, 0, 8, 8},
        {"BC3 uses 16-byte blocks", 77, 8, 4, 0, 32, 32},
        {"BC7 16-byte blocks", 98, 4, 4, 0, 16, 16},
        {"BC1 bad tails round down", 71, 7, 7, 0x1000, 8, 8},
        {"BC1 bad tails of a 2x2 level keep 1 byte", 71, 2, 2, 0x1000, 1, 1},
        {"NV12 adds half-height chroma", 103, 5, 5, 0, 6, 6 * (5 + 3)},
        {"P010 doubles the pair bytes", 104, 4, 2, 0, 8, 8 * 3},
        {"YUY2 packs pairs", 107, 3, 2, 0, 8, 16},
        {"Y216 packs pairs in 8 bytes", 109, 3, 2, 0, 16, 32},
        {"NV11 doubles the rows", 110, 5, 3, 0, 8, 48},
        {"RGBA8 byte rows", 28, 3, 2, 0, 12, 24},
        {"24 bpp flag overrides the format", 28, 3, 2, 0x10000, 9, 18},
        {"16 bpp flag", 28, 3, 2, 0x20000, 6, 12},
        {"8 bpp flag", 28, 3, 2, 0x40000, 3, 6},
        {"24 wins over 16 and 8", 28, 3, 1, 0x70000, 9, 9},
        {"page alignment", 61, 10, 2, 0x200, 4096, 8192},
        {"64-byte alignment", 61, 10, 2, 0x8, 64, 128},
        {"32-byte alignment", 61, 10, 2, 0x4, 32, 64},
        {"16-byte alignment", 61, 10, 2, 0x2, 16, 32},
        {"4-byte alignment", 61, 10, 2, 0x1, 12, 24},
        {"page wins over the smaller alignments", 61, 10, 1, 0x20F, 4096, 4096},
        {"R1 rounds bits up to a byte", 66, 9, 1, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t row = 99;
        uint32_t slice = 99;
        ASSERT_EQ(DxgiComputePitch(F(c.format), c.width, c.height, &row, &slice, c.flags), S_OK);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(slice, c.slice);
    }
}

TEST(DxgiFormatInfo, ComputePitchRefusesUnknownSizesAndOverflow)
{
    uint32_t row = 99;
    uint32_t slice = 99;
    EXPECT_EQ(DxgiComputePitch(F(0), 4, 4, &row, &slice, 0), E_INVALIDARG);
    // Format 2 has 16 bytes a pixel, so the row would be 0x10000000 * 16 = 2^32, one more than 32
    // bits hold.
    EXPECT_EQ(DxgiComputePitch(F(2), 0x10000000, 1, &row, &slice, 0), kResultArithmeticOverflow);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(slice, 0u);
    // The outputs are zero from the failure above, so they are set again to show that the next one
    // clears them too.
    row = slice = 99;
    EXPECT_EQ(DxgiComputePitch(F(28), 0x10000, 0x10000, &row, &slice, 0), kResultArithmeticOverflow)
        << "a row that fits but a slice that does not";
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(slice, 0u);
    // With the 8 bpp flag the row is 0x10000 bytes, and 0xFFFF rows give 0xFFFF0000, which still
    // fits.
    EXPECT_EQ(DxgiComputePitch(F(28), 0x10000, 0xFFFF, &row, &slice, 0x40000), S_OK) << "one byte a pixel fits";
    EXPECT_EQ(row, 0x10000u);
    EXPECT_EQ(slice, 0xFFFF0000u);
}

TEST(DxgiFormatInfo, ScanlinesAndFormatRelatives)
{
    // Block formats count rows of blocks, at least one: height 9 gives 3. Formats 103 and 105 add
    // half the height rounded up, so 5 gives 5 + 3 = 8.
    EXPECT_EQ(DxgiComputeScanlines(F(71), 1), 1u);
    EXPECT_EQ(DxgiComputeScanlines(F(71), 9), 3u);
    EXPECT_EQ(DxgiComputeScanlines(F(71), 0), 1u);
    EXPECT_EQ(DxgiComputeScanlines(F(103), 5), 8u);
    EXPECT_EQ(DxgiComputeScanlines(F(105), 4), 6u);
    EXPECT_EQ(DxgiComputeScanlines(F(110), 5), 10u);
    EXPECT_EQ(DxgiComputeScanlines(F(28), 7), 7u);

    // A format without an sRGB relative comes back unchanged, as 80 and 2 do here; the two tables
    // below end with such pairs as well.
    const std::pair<uint32_t, uint32_t> srgb[] = {{28, 29}, {71, 72}, {74, 75}, {77, 78},
                                                  {87, 91}, {88, 93}, {98, 99}, {80, 80}, {2, 2}};
    for (auto [from, to] : srgb)
        EXPECT_EQ(DxgiMakeSrgb(F(from)), F(to)) << from;
    const std::pair<uint32_t, uint32_t> unorm[] = {{9, 11},  {23, 24}, {27, 28}, {33, 35}, {48, 49}, {53, 56},
                                                   {60, 61}, {70, 71}, {73, 74}, {76, 77}, {79, 80}, {82, 83},
                                                   {97, 98}, {90, 87}, {92, 88}, {1, 1},   {94, 94}};
    for (auto [from, to] : unorm)
        EXPECT_EQ(DxgiMakeTypelessUnorm(F(from)), F(to)) << from;
    const std::pair<uint32_t, uint32_t> floats[] = {{1, 2},   {5, 6},   {9, 10}, {15, 16},
                                                    {33, 34}, {39, 41}, {53, 54}, {27, 27}};
    for (auto [from, to] : floats)
        EXPECT_EQ(DxgiMakeTypelessFloat(F(from)), F(to)) << from;
}

} // namespace
