/*
 * Builds small grids of coloured cells by formula and draws one of them as boxes in a horizontal
 * plane. The first successful lookup fills every grid in one static store, so the pointers handed
 * out stay valid until the program exits. A caller looks a bitmap up first and passes it to the
 * drawing, which takes the empty result of a refused number and draws nothing.
 */
#include "game2/system/script/EventGroundPatterns.h"

#include <cmath>

#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr int32_t kSmall = 12;
constexpr int32_t kLarge = 16;
constexpr int32_t kSmallCount = 24;
constexpr int32_t kLargeCount = 9;

constexpr uint32_t kPalette[6] = {0x40A0FFFFu, 0xFFD040FFu, 0x60FF80FFu, 0xFF6060FFu, 0xE080FFFFu, 0xFFFFFFFFu};

// A ring pattern: cells whose distance from the centre falls within the band of the number, coloured from
// the palette, with a brighter dot at the centre for every other number.
void Fill(uint32_t* cells, int32_t size, int32_t number)
{
    // The centre lies between cells, at 5.5 for size 12, so the four innermost cells are about
    // 0.71 away and form the dot. Number 7 gives a band from 4 to 6 in the second palette colour.
    const float middle = float(size - 1) * 0.5f;
    const float inner = 1.0f + float(number % 4);
    const float outer = inner + 1.5f + float(number % 3) * 0.5f;
    const uint32_t colour = kPalette[number % 6];
    for (int32_t row = 0; row < size; ++row)
        for (int32_t column = 0; column < size; ++column) {
            const float r = std::hypot(float(row) - middle, float(column) - middle);
            uint32_t cell = 0;
            if (r >= inner && r <= outer)
                cell = colour;
            else if (number % 2 == 1 && r < 1.0f)
                cell = 0xFFFFFFFFu;
            cells[row * size + column] = cell;
        }
}

struct Bitmaps {
    uint32_t small[kSmallCount][kSmall * kSmall];
    uint32_t large[kLargeCount][kLarge * kLarge];
    Bitmaps()
    {
        for (int32_t n = 0; n < kSmallCount; ++n)
            Fill(small[n], kSmall, n);
        for (int32_t n = 0; n < kLargeCount; ++n)
            Fill(large[n], kLarge, n + 3);
    }
};

const Bitmaps& AllBitmaps()
{
    static const Bitmaps bitmaps;
    return bitmaps;
}

} // namespace

EventPatternBitmap GroundPatternBitmap(int32_t number, int32_t mission)
{
    if (number < 0 || number >= kSmallCount || number == 11 || number == 12)
        return {};
    if (number == 8) {
        const int32_t m = mission < 1 ? 1 : mission > 15 ? 15 : mission;
        // Missions up to 1 give index 0, mission 8 gives 7, and 9 or more give 8.
        const int32_t index = mission > 8 ? kLargeCount - 1 : m - 1;
        return {AllBitmaps().large[index], kLarge};
    }
    return {AllBitmaps().small[number], kSmall};
}

void DrawPatternCells(const EventPatternBitmap& bitmap, const Vec3& centre, float cell, float angle, float alpha)
{
    if (bitmap.cells == nullptr)
        return;
    const float s = std::sin(angle), c = std::cos(angle);
    const float middle = float(bitmap.size - 1) * 0.5f;
    for (int32_t row = 0; row < bitmap.size; ++row)
        for (int32_t column = 0; column < bitmap.size; ++column) {
            const uint32_t colour = bitmap.cells[row * bitmap.size + column];
            // The fraction is cut off, so a cell faded below 1 is skipped. An alpha of 2 would
            // make 510, which spills into the blue byte.
            const uint32_t cellAlpha = uint32_t(float(colour & 0xFFu) * alpha);
            if (cellAlpha == 0)
                continue;
            const float u = (float(column) - middle) * cell, v = (float(row) - middle) * cell;
            GcDrawBox3D((colour & 0xFFFFFF00u) | cellAlpha, centre.x + u * c + v * s, centre.y,
                        centre.z - u * s + v * c, cell * 0.8f);
        }
}

void ClearDepthForTitleShadow()
{
    GcClearDepth();
}
