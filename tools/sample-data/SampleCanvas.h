#pragma once
// A picture painted texel by texel for the sample's sheets: boxes, ovals, outlines and the sample's capitals,
// each in one colour (red, green, blue, alpha), later paints over earlier ones; out-of-range texels are left
// out. Image turns it into a "GCT0" image of the console's RGBA8 layout.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "SampleImages.h"

namespace sample_canvas {

using Texel = std::array<uint8_t, 4>;

constexpr Texel kClear = {0, 0, 0, 0};

inline Texel Opaque(const uint8_t (&rgb)[3], uint8_t alpha = 255) { return {rgb[0], rgb[1], rgb[2], alpha}; }

// A colour scaled toward black (share below 1) in its red, green and blue.
inline Texel Shade(const Texel& colour, float share)
{
    Texel shaded = colour;
    for (int c = 0; c < 3; ++c)
        shaded[size_t(c)] = uint8_t(std::fmin(255.0f, float(colour[size_t(c)]) * share));
    return shaded;
}

class Canvas {
public:
    // width and height are multiples of 4, as the layout's blocks are.
    Canvas(uint16_t width, uint16_t height, Texel background = kClear)
        : width_(width), height_(height), texels_(size_t(width) * height, background)
    {
    }

    void Put(int x, int y, const Texel& colour)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            texels_[size_t(y) * width_ + size_t(x)] = colour;
    }
    const Texel& At(int x, int y) const { return texels_[size_t(y) * width_ + size_t(x)]; }

    void Box(int x, int y, int w, int h, const Texel& colour)
    {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                Put(column, row, colour);
    }
    // The edge of a box, thick texels wide.
    void Frame(int x, int y, int w, int h, int thick, const Texel& colour)
    {
        Box(x, y, w, thick, colour);
        Box(x, y + h - thick, w, thick, colour);
        Box(x, y, thick, h, colour);
        Box(x + w - thick, y, thick, h, colour);
    }
    // A filled oval about (cx, cy) with radii rx and ry, in texel centres.
    void Oval(float cx, float cy, float rx, float ry, const Texel& colour)
    {
        for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
            for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
                const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f)
                    Put(x, y, colour);
            }
    }
    // The sample's 5 x 7 capitals, scale texels to a pattern texel, a column of space between signs.
    void Words(int x, int y, const char* text, int scale, const Texel& colour)
    {
        for (; *text != '\0'; ++text, x += 6 * scale)
            for (const Glyph& glyph : kGlyphs) {
                if (glyph.c != *text)
                    continue;
                for (int row = 0; row < 7; ++row)
                    for (int column = 0; column < 5; ++column)
                        if ((glyph.rows[row] >> (4 - column)) & 1)
                            Box(x + column * scale, y + row * scale, scale, scale, colour);
            }
    }

    Bytes Image() const
    {
        return RgbaImage(width_, height_, [this](int x, int y) { return At(x, y); });
    }

private:
    uint16_t width_, height_;
    std::vector<Texel> texels_;
};

} // namespace sample_canvas
