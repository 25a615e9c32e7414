#include "FontIcons.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kIconsPerTable = 22;
constexpr int32_t kArrows = 3;
constexpr int32_t kSigns = 7;

// An atlas's alpha and its size, for the shapes below.
struct Canvas {
    std::vector<uint8_t>& alpha;
    int32_t width, height;

    void Set(int32_t x, int32_t y)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            alpha[size_t(y) * size_t(width) + size_t(x)] = 0xFF;
    }
};

struct Cell {
    int32_t left, top, w, h;
};

Cell CellOf(const SysRect& rect)
{
    return {int32_t(rect.x), int32_t(rect.y), int32_t(rect.w), int32_t(rect.h)};
}

// The largest round that fits the cell, a texel inside its edge.
void Round(Canvas& canvas, const Cell& cell, int32_t inset = 1)
{
    const int32_t radius = std::min(cell.w, cell.h) / 2 - inset;
    const int32_t cx = cell.left + cell.w / 2, cy = cell.top + cell.h / 2;
    for (int32_t y = cy - radius; y <= cy + radius; ++y)
        for (int32_t x = cx - radius; x <= cx + radius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                canvas.Set(x, y);
}

// A triangle pointing right (its tip on the cell's right edge) or up, a texel inside the cell.
void Triangle(Canvas& canvas, const Cell& cell, bool up)
{
    const int32_t w = cell.w - 2, h = cell.h - 2;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Right: the rows narrow toward the tip; up: the columns do.
            const bool inside = up ? std::abs(2 * x - (w - 1)) * h <= (y + 1) * w
                                   : std::abs(2 * y - (h - 1)) * w <= (w - x) * h;
            if (inside)
                canvas.Set(cell.left + 1 + x, cell.top + 1 + y);
        }
}

// A box filled, or only its edge, a texel inside the cell.
void Box(Canvas& canvas, const Cell& cell, bool filled)
{
    for (int32_t y = cell.top + 2; y < cell.top + cell.h - 2; ++y)
        for (int32_t x = cell.left + 1; x < cell.left + cell.w - 1; ++x) {
            const bool edge = y < cell.top + 4 || y >= cell.top + cell.h - 4 || x < cell.left + 3 ||
                              x >= cell.left + cell.w - 3;
            if (filled || edge)
                canvas.Set(x, y);
        }
}

// The percent sign: two small rounds and the stroke between them.
void Percent(Canvas& canvas, const Cell& cell)
{
    const int32_t d = std::max(2, cell.w / 3);
    Round(canvas, {cell.left, cell.top + 2, d + 1, d + 1}, 0);
    Round(canvas, {cell.left + cell.w - d - 1, cell.top + cell.h - d - 3, d + 1, d + 1}, 0);
    for (int32_t y = cell.top + 2; y < cell.top + cell.h - 2; ++y) {
        const int32_t x = cell.left + cell.w - 2 - (y - cell.top - 2) * (cell.w - 3) / std::max(1, cell.h - 5);
        canvas.Set(x, y);
        canvas.Set(x + 1, y);
    }
}

// A ring with the clock's two hands.
void Clock(Canvas& canvas, const Cell& cell)
{
    const int32_t radius = std::min(cell.w, cell.h) / 2 - 1;
    const int32_t cx = cell.left + cell.w / 2, cy = cell.top + cell.h / 2;
    for (int32_t y = cy - radius; y <= cy + radius; ++y)
        for (int32_t x = cx - radius; x <= cx + radius; ++x) {
            const int32_t r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if ((r2 <= radius * radius && r2 >= (radius - 2) * (radius - 2)) || (x == cx && y <= cy && y > cy - radius + 2) ||
                (y == cy && x >= cx && x < cx + radius - 2))
                canvas.Set(x, y);
        }
}

} // namespace

bool CrossesGlyphs(const SysRect& rect, int32_t font, int32_t width, int32_t height)
{
    for (int c = '!'; c <= '_'; ++c) {
        const SysRect cell = SysGlyphRect(uint8_t(c), font, float(width), float(height));
        if (cell.w > 0 && cell.x < rect.x + rect.w && rect.x < cell.x + cell.w && cell.y < rect.y + rect.h &&
            rect.y < cell.y + cell.h)
            return true;
    }
    return false;
}

void DrawFontIcons(std::vector<uint8_t>& alpha, int32_t width, int32_t height, int32_t font)
{
    Canvas canvas{alpha, width, height};
    for (int32_t table : {2, 3})
        for (int32_t index = 0; index < kIconsPerTable; ++index)
            Round(canvas, CellOf(SysWordRect(table, index, font)));
    Triangle(canvas, CellOf(SysWordRect(1, 0, font)), false);
    Triangle(canvas, CellOf(SysWordRect(1, 1, font)), true);
    Triangle(canvas, CellOf(SysWordRect(1, 2, font)), false);
    // The signs' places are the same in every atlas. The large font's letters D to H and X to _ take those of
    // all but the clock, which is the only sign the game writes in that font.
    const auto drawSign = [&](int32_t index, auto&& shape) {
        const SysRect rect = SysWordRect(4, index, font);
        if (!CrossesGlyphs(rect, font, width, height))
            shape(CellOf(rect));
    };
    drawSign(0, [&](const Cell& cell) { Percent(canvas, cell); });
    // A pip: a small round; the volume bar's steps: a filled box and an empty one.
    drawSign(3, [&](const Cell& cell) { Round(canvas, cell, 3); });
    drawSign(4, [&](const Cell& cell) { Box(canvas, cell, true); });
    drawSign(5, [&](const Cell& cell) { Box(canvas, cell, false); });
    drawSign(6, [&](const Cell& cell) { Clock(canvas, cell); });
}
