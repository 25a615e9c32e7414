#pragma once
// Sprite cells: constant records that cut a rectangle out of a texture of their owner's array and say how
// large and where to draw it, and the quads they become. A cell drawn at a point lies from the point plus
// its offset, width x scale x wide (times 0.72 on a narrow texture) and height x scale y high; texture
// coordinates are its texel rectangle over the texture's size. Also the screen clamp the interface keeps
// its pop-ups on screen with. Main thread only.
#include <cstdint>

struct GameTexture;

struct SpriteCell {
    int32_t texture = 0; // index into the owner's texture array
    float u = 0, v = 0, width = 0, height = 0; // texels
    float scaleX = 1, scaleY = 1;
    float offsetX = 0, offsetY = 0; // pixels from the point drawn at
};

// A textured 2D quad ready to draw.
struct SpriteQuad {
    GameTexture* texture = nullptr;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
    uint32_t colour = 0xFFFFFFFFu;

    // Through the game's 2D draw; nothing without one.
    void Draw() const;
};

// The interface's virtual screen: 480 lines, 640 or 854 wide by the aspect mode.
constexpr float kScreenHeight = 480;
float ScreenWidth();

// Opaque white with alpha a (0..255).
constexpr uint32_t WhiteAlpha(uint32_t a)
{
    return 0xFFFFFF00u + (a & 0xFFu);
}

// 0.72 for a narrow texture (one loaded with its aspect flag), else 1.
float CellWidthFactor(const GameTexture* texture);
// The cell's texture coordinates on texture into the quad; all 0 on a texture without a size.
void SetCellCoordinates(SpriteQuad& quad, const SpriteCell& cell);
// The cell drawn at (x, y) with everything (offset and size) scaled by s, in colour; texture is the entry
// of the owner's array that the cell names.
SpriteQuad CellQuad(GameTexture* texture, const SpriteCell& cell, float x, float y, float s, uint32_t colour);

// Moves the rectangle {x0, y0, x1, y1}, without resizing it, inside the screen less the margins: right when
// x0 lies left of margin x, else left when x1 lies past the screen width less margin x; the same with margin
// y, 0 and 480 vertically.
void ClampRectToScreen(float (&rect)[4], float marginX, float marginY);
