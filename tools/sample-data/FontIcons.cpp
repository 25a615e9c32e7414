#include "FontIcons.h"

#include <algorithm>

#include "game2/system/sysmes/SysFont.h"

namespace {

constexpr int32_t kIconsPerTable = 22;

} // namespace

void DrawFontIcons(std::vector<uint8_t>& alpha, int32_t width, int32_t height, int32_t font)
{
    for (int32_t table : {2, 3})
        for (int32_t index = 0; index < kIconsPerTable; ++index) {
            const SysRect cell = SysWordRect(table, index, font);
            const int32_t left = int32_t(cell.x), top = int32_t(cell.y), w = int32_t(cell.w), h = int32_t(cell.h);
            // The largest round that fits the cell, a texel inside its edge.
            const int32_t radius = std::min(w, h) / 2 - 1;
            const int32_t cx = left + w / 2, cy = top + h / 2;
            for (int32_t y = cy - radius; y <= cy + radius; ++y)
                for (int32_t x = cx - radius; x <= cx + radius; ++x) {
                    const int32_t dx = x - cx, dy = y - cy;
                    if (x >= 0 && y >= 0 && x < width && y < height && dx * dx + dy * dy <= radius * radius)
                        alpha[size_t(y) * size_t(width) + size_t(x)] = 0xFF;
                }
        }
}
