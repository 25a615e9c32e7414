#include "HudImages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "SampleImages.h"
#include "SampleParts.h"
#include "support/game2/SampleGameNames.h"

namespace {

using Texel = std::array<uint8_t, 4>;

constexpr Texel kClear = {0, 0, 0, 0};
constexpr Texel kEdge = {220, 220, 230, 255};
constexpr Texel kWhite = {255, 255, 255, 255};
// The life gauge's full and empty cells.
constexpr uint8_t kLifeFullColour[3] = {220, 40, 50};
constexpr uint8_t kLifeEmptyColour[3] = {70, 70, 80};

Texel Opaque(const uint8_t (&rgb)[3]) { return {rgb[0], rgb[1], rgb[2], 255}; }

// A square outline of the given side: a 2-texel light edge, clear inside. The life gauge lays its cells
// inside it.
Bytes Outline(uint16_t side)
{
    return RgbaImage(side, side, [side](int x, int y) {
        const bool edge = x < 2 || y < 2 || x >= side - 2 || y >= side - 2;
        return edge ? kEdge : kClear;
    });
}

// An image that draws nothing: the parts of the display the sample does not show.
Bytes ClearImage()
{
    return RgbaImage(8, 8, [](int, int) { return kClear; });
}

// The money counter's frame: a panel of 186 x 28 at the sheet's top left with a light edge.
Bytes MoneyFrame()
{
    return RgbaImage(256, 32, [](int x, int y) {
        if (x >= 186 || y >= 28)
            return kClear;
        const bool edge = x < 2 || y < 2 || x >= 184 || y >= 26;
        return edge ? kEdge : Opaque(sample_game::kMoneyPanelColour);
    });
}

// Whether texel (x, y) of a cell lies on the 5 x 7 glyph of c drawn twice its size from (left, top).
bool OnGlyph(char c, int x, int y, int left, int top)
{
    const int gx = (x - left) / 2, gy = (y - top) / 2;
    if (x < left || y < top || gx >= 5 || gy >= 7)
        return false;
    for (const Glyph& glyph : kGlyphs)
        if (glyph.c == c)
            return ((glyph.rows[gy] >> (4 - gx)) & 1) != 0;
    return false;
}

// The money counter's sheet: the digits 0 to 9 in cells of 14 x 20 from the left, white, then the frame's
// three pieces (two clear, the third the "$" before the digits).
Bytes MoneySheet()
{
    return RgbaImage(256, 32, [](int x, int y) {
        if (y >= 20)
            return kClear;
        if (x < 140)
            return OnGlyph(char('0' + x / 14), x % 14, y, 2, 3) ? kWhite : kClear;
        if (x >= 168 && x < 184)
            return OnGlyph('$', x - 168, y, 3, 3) ? kWhite : kClear;
        return kClear;
    });
}

// A life gauge cell: a square of the colour, 12 x 12. The gauge lays its cells 9 units apart, and 10 while the
// heart beats: a cell wider than either step leaves no gap, so that the beating heart shows as solid as the
// resting one, only larger (where cells overlap, the translucent gauge shows a little stronger, in both).
Bytes LifeCell(const uint8_t (&rgb)[3])
{
    return RgbaImage(12, 12, [&rgb](int, int) { return Opaque(rgb); });
}

// The battery's frame, one outline from the nub to the bottom cell that holds the fill bar. The level sheet
// draws its nub, top and sides and the warning light its sides and bottom. On the 4:3 screen the gauge draws a
// texel of the sheet three units wide and tall and one of the light one unit, with the light 6 units right of
// the sheet and the fill bar 9: the sheet's side columns 2 and 14 lie on the light's columns 0 to 2 and 36 to
// 38, around the bar's 33 units.
constexpr int kFrameLeft = 2, kFrameRight = 14, kFrameTop = 4, kFrameSideEnd = 25;
constexpr int kLightLeft = 0, kLightRight = 36, kLightEdge = 3, kLightBottom = 21;

// The battery gauge's level sheet: for each level 0 to 4 (rows at v 0, 26, 53, 80, 106) and blink frame 0 to 2
// (columns at u 0, 21, 43) a 21 x 27 battery: the frame's nub, top and sides down to the bottom cell, and one
// bar per level, the bars lighter in the middle blink frame.
Bytes BatteryLevels()
{
    constexpr int kU[3] = {0, 21, 43}, kV[5] = {0, 26, 53, 80, 106};
    return RgbaImage(64, 136, [&kU, &kV](int x, int y) {
        for (int level = 4; level >= 0; --level)
            for (int frame = 0; frame < 3; ++frame) {
                const int cx = x - kU[frame], cy = y - kV[level];
                if (cx < 0 || cx >= 21 || cy < 0 || cy >= 27)
                    continue;
                // The sides end where the light's begin (the sheet's row 25), clear of the sheet's next cell.
                const bool side = (cx == kFrameLeft || cx == kFrameRight) && cy >= kFrameTop && cy < kFrameSideEnd;
                const bool top = cy == kFrameTop && cx >= kFrameLeft && cx <= kFrameRight;
                const bool nub = cx >= 6 && cx <= 10 && cy >= 1 && cy < kFrameTop;
                if (side || top || nub)
                    return kEdge;
                // Bar k (from the bottom) over rows 21 - 5k to 24 - 5k, clear of the bottom cell below.
                const int fromBottom = 24 - cy;
                const int bar = fromBottom / 5;
                if (cx > kFrameLeft + 1 && cx < kFrameRight - 1 && cy > kFrameTop && fromBottom >= 0 &&
                    fromBottom % 5 < 4 && bar < level) {
                    Texel colour = Opaque(sample_game::kBatteryColour);
                    if (frame == 1)
                        for (int c = 0; c < 3; ++c)
                            colour[size_t(c)] = uint8_t(std::min(255, colour[size_t(c)] + 40));
                    return colour;
                }
                return kClear;
            }
        return kClear;
    });
}

// The battery gauge's warning light, 40 x 24: the frame's bottom cell, its sides and bottom, which the gauge
// tints grey and blinks while the battery runs low.
Bytes BatteryWarning()
{
    return RgbaImage(40, 24, [](int x, int y) {
        const bool side = (x >= kLightLeft && x < kLightLeft + kLightEdge) ||
                          (x >= kLightRight && x < kLightRight + kLightEdge);
        const bool bottom = y >= kLightBottom && x >= kLightLeft && x < kLightRight + kLightEdge;
        return side || bottom ? kEdge : kClear;
    });
}

// The battery gauge's fill bar: its left 33 of 40 texels (the part the gauge cuts by the battery's share),
// which lie inside the bottom cell.
Bytes BatteryFill()
{
    return RgbaImage(40, 16, [](int x, int) { return x < 33 ? Opaque(sample_game::kBatteryColour) : kClear; });
}

} // namespace

Bytes KeyHelpFrameImage()
{
    // The corner and edge pieces lie on the left 32 x 8 (corners of 16 x 4; the edges are cut from their
    // middle row and column), the fill on the right.
    return RgbaImage(64, 8, [](int x, int y) {
        const bool edge = x < 32 && (x == 0 || x == 31 || y == 0 || y == 7);
        return edge ? kEdge : Opaque(sample_game::kKeyHelpFrameColour);
    });
}

RslWriter HudStatusImages()
{
    RslWriter images = Nested();
    images.Item("LIFE_OUTLINE", Outline(72))
        .Item("LIFE_BEAT", Outline(76))
        .Item("LIFE_FULL", LifeCell(kLifeFullColour))
        .Item("LIFE_EMPTY", LifeCell(kLifeEmptyColour))
        .Item("BATTERY0", BatteryLevels())
        .Item("BATTERY1", BatteryWarning())
        .Item("BATTERY2", BatteryFill())
        .Item("MONEY_FRAME", MoneyFrame())
        .Item("MONEY_SHEET", MoneySheet())
        .Item("MONEY_SPARE", ClearImage())
        .Item("PROMPT", ClearImage());
    return images;
}
