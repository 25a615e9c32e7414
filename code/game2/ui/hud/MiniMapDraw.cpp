// The mini map's draw: frame, clipped tile and icons, edge icons, cursor, labels and legend.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/MiniMap.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kFrameTexture = 10;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHudTileColour = 0xFFFFFFC8u;
// Icons and the tile are drawn about the map's middle moved by (-10, +10). The library's aspect correction
// scales the icons' x as it scales the tile's, so an icon stands on the tile where its place is in either
// aspect mode (a hand-made x 0.7494 - 7.5 on top of it put the icons a quarter of the way off their places).
constexpr float kIconXShift = -10;
constexpr float kIconYShift = 10;
// The legend's icons stand this far from the screen's left as the frame shows it, just left of the legend's
// words: the library scales their x by the aspect mode as it does every sprite's, so the place it is given is
// taken back by that scale.
constexpr float kLegendIconX = 407.0351f;
constexpr float kLegendIconY = 160;
constexpr float kLegendStep = 20;
constexpr int32_t kUnlistedKind = 8;

} // namespace

void MiniMap::SetScissorRect(const float (&r)[4])
{
    if (std::equal(std::begin(r), std::end(r), std::begin(lastScissor)))
        return;
    std::copy(std::begin(r), std::end(r), std::begin(lastScissor));
    if (GameDraw2D* draw = GameDraw())
        draw->SetClip(int32_t(r[0]), int32_t(r[1]), int32_t(r[2] - r[0]), int32_t(r[3] - r[1]));
}

void MiniMap::DrawIcon(const Icon& icon) const
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || icon.texture == nullptr)
        return;
    draw->DrawSprite2DUVRotated(icon.texture, icon.colour, icon.x + kIconXShift, icon.y + kIconYShift,
                                0.5f, 0.5f, 0, 0, 1, 1, icon.angle, icon.scale, icon.scale);
}

void MiniMap::Draw()
{
    if (state == kNotLoaded || state == kHidden)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    const bool menu = mode == kOverviewMode || mode == kCursorMode;
    const float left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];

    if (!menu)
        if (GameTexture* frame = commonTextures[kFrameTexture]) {
            const float x = std::floor(left - 31), y = std::floor(top + 5);
            draw->DrawSprite2DRect(frame, kWhite, x, y, x + float(frame->width), y + float(frame->height));
        }

    // The map's own clip is the rectangle moved by (-10, +10), as the tile and icons are.
    const float clipLeft = std::floor(std::max(0.0f, left - 10));
    const float clip[4] = {clipLeft, std::floor(top + 10), std::floor(std::max(clipLeft, right - 10)),
                           std::floor(bottom + 10)};
    SetScissorRect(clip);

    if (GameTexture* tile = CurrentTile()) {
        float w = 0, h = 0;
        TileSize(&w, &h);
        float s = 0, c = 0;
        SinTableSinCos(-angle, &s, &c);
        const float cx = (left + right) / 2, cy = (top + bottom) / 2;
        float corners[4][2];
        for (int32_t i = 0; i < 4; ++i) {
            const float a = (((i == 1 || i == 2) ? 1.0f : 0.0f) - 0.5f) * 5 * w - (playerU - 0.5f) * w;
            const float b = ((i >= 2 ? 1.0f : 0.0f) - 0.5f) * 5 * h - (playerV - 0.5f) * h;
            corners[i][0] = cx - 10 + (a * c - b * s) * scaleX;
            corners[i][1] = cy + 10 + (b * c + a * s) * scaleY;
        }
        // The tile fills the middle fifth; its clamped edge fills the rest.
        draw->DrawSprite2DQuad(tile, menu ? kWhite : kHudTileColour, corners, -2, -2, 3, 3);
    }

    for (int32_t i = iconCount - 1; i >= 0; --i)
        DrawIcon(icons[i]);
    SetScissorRect(restoreScissor);
    for (int32_t i = edgeIconCount - 1; i >= 0; --i)
        DrawIcon(edgeIcons[i]);

    if (mode == kCursorMode) {
        cursor.Draw();
        nameLabel.Draw();
        quickMoveLabel.Draw();
    }
    if (menu) {
        const float legendX = kLegendIconX / GcAspectScaleX(1.0f);
        float y = kLegendIconY;
        for (int32_t kind : kLegendOrder) {
            if (kind == kUnlistedKind || kindPresent[kind] == 0)
                continue;
            if (GameTexture* texture = KindTexture(kind))
                draw->DrawSprite2DRect(texture, kWhite, legendX, y, legendX + float(texture->width),
                                       y + float(texture->height));
            y += kLegendStep;
        }
        for (int32_t i = 0; i < legendLabelCount; ++i)
            legendLabels[i].Draw(true, false, false);
    }
    const float screen[4] = {0, 0, float(GcCurrentAspect().screenWidth2D), 480};
    SetScissorRect(screen);
}
