#include "HudImages.h"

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
        .Item("LIFE_FULL", SolidImage(kLifeFullColour))
        .Item("LIFE_EMPTY", SolidImage(kLifeEmptyColour))
        .Item("BATTERY0", ClearImage())
        .Item("BATTERY1", ClearImage())
        .Item("BATTERY2", ClearImage())
        .Item("MONEY_FRAME", MoneyFrame())
        .Item("MONEY_SHEET", MoneySheet())
        .Item("MONEY_SPARE", ClearImage())
        .Item("PROMPT", ClearImage());
    return images;
}
