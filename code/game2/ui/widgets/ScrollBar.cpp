/*
 * Draws a vertical scroll bar from a ScrollBar record and keeps the one arrow image that bars can
 * share. The shared pointer is only stored here, not freed, and DrawScrollBar uses the arrow in
 * the record it is given.
 */
#include "game2/ui/widgets/ScrollBar.h"

#include <cstdint>

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/widgets/SpriteCell.h"

namespace {

constexpr float kHalfTurn = 3.14159274f;
constexpr uint32_t kInterfaceRed = 0xC4121E00u;
// Between an arrow and the track.
constexpr float kGap = 6;
// The thumb's width, which a bar without arrows is centred on.
constexpr float kThumbWidth = 10;

GameTexture* g_sharedScrollArrow = nullptr;

} // namespace

void DrawScrollBar(const ScrollBar& bar)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    const uint32_t c = uint32_t(int32_t(bar.alpha * 255.0f)) & 0xFFu;
    const float tw = bar.arrow != nullptr ? float(bar.arrow->width) : kThumbWidth;
    const float th = bar.arrow != nullptr ? float(bar.arrow->height) : 0.0f;
    const float gap = bar.arrow != nullptr ? kGap : 0.0f;
    const float cx = bar.x + tw * 0.5f;
    if (bar.arrow != nullptr) {
        draw->DrawSprite2DUV(bar.arrow, WhiteAlpha(c), bar.x, bar.y, bar.x + tw, bar.y + th, 0, 0, 1, 1);
        // Turned about its centre, half an arrow height above the bar's end, so its lower edge
        // meets that end.
        draw->DrawSprite2DUVRotated(bar.arrow, WhiteAlpha(c), cx, bar.y + bar.height - th * 0.5f, 0.5f, 0.5f, 0, 0,
                                    1, 1, kHalfTurn, 1, 1);
    }
    const float trackTop = bar.y + th + gap, trackBottom = bar.y + bar.height - th - gap;
    // The thumb travels over what the arrows, gaps and its own length leave free. With height 200,
    // arrows 20 high and a thumb of 50 that is 98, so position 0.5 starts it 75 below bar.y.
    const float thumbTop = trackTop + (bar.height - 2 * th - 2 * gap - bar.thumbLength) * bar.position;
    // The red's low byte is 0, so adding c fills in the alpha.
    const uint32_t red = kInterfaceRed + c;
    draw->FillRect2D(red, cx - 5, thumbTop, cx + 5, thumbTop + bar.thumbLength);
    draw->FillRect2D(red, cx - 1, trackTop, cx + 1, thumbTop);
    draw->FillRect2D(red, cx - 1, thumbTop + bar.thumbLength, cx + 1, trackBottom);
}

GameTexture* SharedScrollArrow()
{
    return g_sharedScrollArrow;
}

void SetSharedScrollArrow(GameTexture* arrow)
{
    g_sharedScrollArrow = arrow;
}

float SharedScrollArrowHeight()
{
    return g_sharedScrollArrow != nullptr ? float(g_sharedScrollArrow->height) : 0.0f;
}
