/*
 * Draws a text plate as three frame quads with a label over them. Draw works from the window's
 * state: its relayout flag triggers Layout, which rewrites the quads, the plate's own x and y, and
 * the label's position and alpha. Until Layout runs again, a new position, colour or set of bounds
 * has no effect on the frame.
 */
#include "game2/ui/widgets/TextPlate.h"

namespace {

// Two rows of left cap, middle and right cap, 22 texels high at scale 2 on texture 0.
constexpr SpriteCell Piece(float u, float width)
{
    return SpriteCell{0, u, 0, width, 22, 2, 2, 0, 0};
}
constexpr SpriteCell kRows[2][3] = {
    {Piece(16, 5), Piece(26, 1), Piece(21, 5)},
    {Piece(27, 5), Piece(37, 1), Piece(32, 5)},
};
constexpr float kTextMargin = 4;

} // namespace

void TextPlate::Draw()
{
    // An early return leaves relayout set, so a layout asked for is put off, not lost.
    if (textures == nullptr || window.visible == 0)
        return;
    if (window.relayout != 0)
        Layout();
    for (const SpriteQuad& quad : quads)
        quad.Draw();
    label.Draw(false, false, false);
}

void TextPlate::Layout()
{
    const SpriteCell* row = kRows[variant != 0 ? 1 : 0];
    GameTexture* texture = textures != nullptr ? textures[0] : nullptr;
    const float open = window.progress;
    for (int32_t pass = 1;; ++pass) {
        window.relayout = 0;
        const float w = label.GetWidth() + kTextMargin;
        SpriteQuad& left = quads[kLeftCap];
        SpriteQuad& middle = quads[kMiddle];
        SpriteQuad& right = quads[kRightCap];
        left = CellQuad(texture, row[kLeftCap], x, y, 1, colour);
        middle = CellQuad(texture, row[kMiddle], left.x1, y, 1, colour);
        // With a text width of 96 and open at 0.25, w is 100 and the middle 25 wide; openRight
        // below adds the other 75.
        middle.x1 = middle.x0 + open * w;
        right = CellQuad(texture, row[kRightCap], middle.x1, y, 1, colour);

        // The right cap's place when fully open is where it is now plus the middle still to grow.
        const float openRight = right.x1 + (1 - open) * w;
        float dx = 0, dy = 0;
        bool moved = false;
        if (bounds[0] > right.x0) {
            dx += bounds[0] - right.x0;
            moved = true;
        }
        if (openRight > bounds[2]) {
            dx -= openRight - bounds[2];
            moved = true;
        }
        if (bounds[1] > left.y0) {
            dy += bounds[1] - left.y0;
            moved = true;
        }
        if (left.y1 > bounds[3]) {
            dy -= left.y1 - bounds[3];
            moved = true;
        }
        // Breaking before the move keeps x and y in step with the quads just built, so four passes
        // make at most three moves.
        if (!moved || pass == kMaxLayoutPasses)
            break;
        x += dx;
        y += dy;
    }
    label.SetPosition(x + kLabelX, y + kLabelY);
    // Only the low byte changes: at open 0.5 the product is 63.75, cut to an alpha of 63.
    label.SetColour((label.colour & 0xFFFFFF00u) | (uint32_t(int32_t(open * 255.0f * open)) & 0xFFu));
}
