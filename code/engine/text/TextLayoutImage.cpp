// FreeType items of a text layout rasterised into a 32-bit RGBA image.
#include <algorithm>

#include "engine/text/LayoutMath.h"
#include "engine/text/TextLayout.h"

#include FT_GLYPH_H

namespace {

// Byte 0 is the lowest, so a colour holds red in its low byte and alpha in its high byte, matching
// the image's byte order.
uint8_t Channel(uint32_t colour, uint32_t i) { return uint8_t(colour >> (8 * i)); }

// The caller must have checked that x and y lie inside the image. The row offset is worked out in
// size_t, not in 32 bits.
uint8_t* PixelAt(const TextImage& image, int32_t x, int32_t y)
{
    return image.pixels + size_t(uint32_t(y)) * image.rowPitch + size_t(uint32_t(x)) * 4;
}

bool Inside(const TextImage& image, int64_t x, int64_t y)
{
    return x >= 0 && y >= 0 && x < int64_t(image.width) && y < int64_t(image.height);
}

// With 3 rows and a pitch of -4, row 0 starts at byte (3 - 1 - 0) * 4 = 8, the last row stored.
const uint8_t* BitmapRow(const FT_Bitmap& bitmap, uint32_t row)
{
    const int64_t pitch = bitmap.pitch;
    // A negative pitch keeps the rows bottom first.
    const int64_t index = pitch >= 0 ? int64_t(row) * pitch : int64_t(bitmap.rows - 1 - row) * -pitch;
    return bitmap.buffer + index;
}

} // namespace

void DrawGlyphBitmap(const TextImage& image, const FT_Bitmap& bitmap, int32_t x, int32_t y, uint32_t colour)
{
    const uint8_t mode = bitmap.pixel_mode;
    if (mode != FT_PIXEL_MODE_MONO && mode != FT_PIXEL_MODE_GRAY && mode != FT_PIXEL_MODE_BGRA)
        return;
    for (uint32_t row = 0; row < bitmap.rows; ++row) {
        const uint8_t* source = BitmapRow(bitmap, row);
        for (uint32_t column = 0; column < bitmap.width; ++column) {
            // The sums are 64-bit so that a glyph placed near the end of the 32-bit range fails
            // Inside instead of wrapping round.
            const int64_t px = int64_t(x) + column;
            const int64_t py = int64_t(y) + row;
            if (!Inside(image, px, py))
                continue;
            uint8_t* d = PixelAt(image, int32_t(px), int32_t(py));
            if (mode == FT_PIXEL_MODE_MONO) {
                // Eight pixels share a byte, highest bit first: column 10 is byte 1 with mask 0x80
                // >> 2 = 0x20.
                if (source[column / 8] & (0x80 >> (column % 8)))
                    for (uint32_t i = 0; i < 4; ++i)
                        d[i] = Channel(colour, i);
            } else if (mode == FT_PIXEL_MODE_GRAY) {
                // Coverage is the weight, and alpha is blended like the other channels: colour 200
                // over 100 at coverage 128 gives (200 * 128 + 100 * 127) >> 8 = 149.
                const uint32_t t = source[column];
                for (uint32_t i = 0; i < 4; ++i)
                    d[i] = uint8_t((Channel(colour, i) * t + d[i] * (255 - t)) >> 8);
            } else {
                const uint8_t* bgra = source + size_t(column) * 4;
                const uint32_t t = bgra[3];
                // FreeType's BGRA colours are already multiplied by their alpha, so they are not
                // weighted by t again. That also keeps the sum within 255 * 255, which fits a byte
                // after the shift.
                const uint32_t sourceRgb[3] = {bgra[2], bgra[1], bgra[0]};
                for (uint32_t i = 0; i < 3; ++i)
                    d[i] = uint8_t((sourceRgb[i] * Channel(colour, i) + d[i] * (255 - t)) >> 8);
                d[3] = uint8_t((Channel(colour, 3) * t + d[3] * (255 - t)) >> 8);
            }
        }
    }
}

void FillImageRect(const TextImage& image, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour)
{
    // A rectangle wholly outside the image, or one with its edges crossed, ends up with an empty
    // range and writes nothing.
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t x1 = std::min<int64_t>(right, image.width);
    const int64_t y1 = std::min<int64_t>(bottom, image.height);
    for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x) {
            uint8_t* d = PixelAt(image, int32_t(x), int32_t(y));
            for (uint32_t i = 0; i < 4; ++i)
                d[i] = Channel(colour, i);
        }
}

// Paints in layers: backgrounds first, because they overwrite what is there, then shadows, glyphs
// and finally decorations. The layout itself is left unchanged, so it can be drawn again.
void TextLayout::RenderToImage(const TextImage& image, int32_t originX, int32_t originY) const
{
    // Layout (x, y) in 26.6 to image column and row.
    auto column = [&](int64_t x) { return Clamp32(int64_t(originX) + (x >> 6) - box.left); };
    // Rows grow downwards while y grows upwards, hence the subtraction: with originY 0 and box.top
    // 16, the first baseline at y 0 lands on row 16 and a line at y -1280 on row 36.
    auto row = [&](int64_t y) { return Clamp32(int64_t(originY) + box.top - (y >> 6)); };

    if (backgroundFlag) {
        for (const RefPtr<GlyphItem>& held : items) {
            const GlyphItem& item = *held;
            if (item.glyph == nullptr || item.background == 0)
                continue;
            const int64_t cellLeft = int64_t(item.penX) - item.kerning;
            FillImageRect(image, column(cellLeft), row(int64_t(item.penY) + item.ascender),
                          column(cellLeft + ItemAdvance(item)), row(int64_t(item.penY) + item.descender),
                          item.background);
        }
    }

    for (const Array<RefPtr<GlyphItem>>* list : {&shadowItems, &items}) {
        for (const RefPtr<GlyphItem>& held : *list) {
            const GlyphItem& item = *held;
            if (item.glyph == nullptr)
                continue;
            if (item.glyph->format == FT_GLYPH_FORMAT_BITMAP) {
                // This bitmap's left and top are relative to the pen, so the pen is added here.
                const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(item.glyph);
                DrawGlyphBitmap(image, bitmap->bitmap,
                                Clamp32(int64_t(item.penX >> 6) + bitmap->left + originX - box.left),
                                Clamp32(int64_t(originY) + box.top - (item.penY >> 6) - bitmap->top), item.colour);
                continue;
            }
            FT_Glyph copy = nullptr;
            if (FT_Glyph_Copy(item.glyph, &copy) != 0)
                continue;
            // The call replaces the copy with a bitmap and frees the outline it was made from; on
            // failure the copy remains an outline, so FT_Done_Glyph is right either way. The
            // outline already held the pen position, so left and top include it.
            if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(copy);
                DrawGlyphBitmap(image, bitmap->bitmap, Clamp32(int64_t(bitmap->left) + originX - box.left),
                                Clamp32(int64_t(originY) + box.top - bitmap->top), item.colour);
            }
            FT_Done_Glyph(copy);
        }
    }

    if (!decorationFlag)
        return;
    for (const RefPtr<GlyphItem>& held : items) {
        const GlyphItem& item = *held;
        if (item.glyph == nullptr)
            continue;
        const int64_t cellLeft = int64_t(item.penX) - item.kerning;
        const int64_t cellRight = cellLeft + ItemAdvance(item);
        if (item.underlineColour != 0) {
            // The thickness is taken off because the line extends downwards: with penY 0, position
            // -128, thickness 64, originY 0 and box.top 16, it fills row 18 alone.
            const int64_t top = int64_t(item.penY) + item.underlinePosition;
            FillImageRect(image, column(cellLeft), row(top), column(cellRight), row(top - item.underlineThickness),
                          item.underlineColour);
        }
        if (item.strikeColour != 0) {
            const int64_t top = int64_t(item.penY) + item.ascender / 3;
            FillImageRect(image, column(cellLeft), row(top), column(cellRight), row(top - item.underlineThickness),
                          item.strikeColour);
        }
    }
}
