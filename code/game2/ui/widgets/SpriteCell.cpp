/*
 * Turns sprite cells into screen quads and draws them, and shifts rectangles back inside the
 * screen margins.
 */
#include "game2/ui/widgets/SpriteCell.h"

#include "game2/system/gfx/GameDraw2D.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kNarrowWidth = 0.72f;

} // namespace

void SpriteQuad::Draw() const
{
    if (GameDraw2D* draw = GameDraw())
        draw->DrawSprite2DUV(texture, colour, x0, y0, x1, y1, s0, t0, s1, t1);
}

float ScreenWidth()
{
    return float(GcCurrentAspect().screenWidth2D);
}

float CellWidthFactor(const GameTexture* texture)
{
    return texture != nullptr && texture->narrow != 0 ? kNarrowWidth : 1.0f;
}

void SetCellCoordinates(SpriteQuad& quad, const SpriteCell& cell)
{
    const GameTexture* texture = quad.texture;
    // Avoids a division by zero; only the texture coordinates are cleared.
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0) {
        quad.s0 = quad.t0 = quad.s1 = quad.t1 = 0;
        return;
    }
    const float w = float(texture->width), h = float(texture->height);
    // On a texture 128 wide, a cell at u 32 and 64 wide gives 0.25 to 0.75.
    quad.s0 = cell.u / w;
    quad.t0 = cell.v / h;
    quad.s1 = (cell.u + cell.width) / w;
    quad.t1 = (cell.v + cell.height) / h;
}

SpriteQuad CellQuad(GameTexture* texture, const SpriteCell& cell, float x, float y, float s, uint32_t colour)
{
    SpriteQuad quad;
    quad.texture = texture;
    quad.colour = colour;
    quad.x0 = x + s * cell.offsetX;
    quad.y0 = y + s * cell.offsetY;
    // The narrow factor applies to the width alone, not to the offset or height: a cell 50 wide at
    // s 2 and scaleX 1 becomes 72 on a narrow texture.
    quad.x1 = quad.x0 + s * cell.width * cell.scaleX * CellWidthFactor(texture);
    quad.y1 = quad.y0 + s * cell.height * cell.scaleY;
    // Needs quad.texture, which was set above.
    SetCellCoordinates(quad, cell);
    return quad;
}

void ClampRectToScreen(float (&rect)[4], float marginX, float marginY)
{
    const float right = ScreenWidth() - marginX, bottom = kScreenHeight - marginY;
    float dx = 0, dy = 0;
    // One correction per axis, with the left edge tested first. At width 640 and margin 20, a
    // rectangle from 600 to 700 moves by -80 to 520 and 620.
    if (rect[0] < marginX)
        dx = marginX - rect[0];
    else if (rect[2] > right)
        dx = right - rect[2];
    if (rect[1] < marginY)
        dy = marginY - rect[1];
    else if (rect[3] > bottom)
        dy = bottom - rect[3];
    rect[0] += dx;
    rect[2] += dx;
    rect[1] += dy;
    rect[3] += dy;
}
