#pragma once
// A pointer that the pad moves inside a rectangle and that eases toward where it was moved.
#include <cstdint>

#include "game2/ui/widgets/SpriteCell.h"
#include "game2/ui/widgets/TripleState.h"

struct GameTexture;

// The textures a pointer draws its sprite from.
struct SpriteTextureTable {
    GameTexture** textures = nullptr;
    int32_t count = 0;
};

class Pointer {
public:
    static constexpr float kButtonStep = 5;
    static constexpr float kStickStep = 5;

    // Takes the owner (whose table the sprite comes from) and the rectangle, and puts the pointer at its
    // centre.
    void Init(const SpriteTextureTable* owner, float x0, float y0, float x1, float y1);
    void Recentre();
    // Once per frame: the d-pad and the left stick move the target inside the rectangle, and the shown
    // position eases toward it. Nothing without an owner.
    void Update();
    void Draw() const;

    float ShownX() const { return easing.axes[0].current; }
    float ShownY() const { return easing.axes[1].current; }

    const SpriteTextureTable* owner = nullptr;
    SpriteCell cell;
    float targetX = 0;
    float targetY = 0;
    float rect[4] = {0, 0, 0, 0};
    TripleState easing;
};

// Draws a cell of table at (x, y) in opaque white; a narrow texture at 0.72 of the width.
void DrawSpriteCell(const SpriteTextureTable& table, const SpriteCell& cell, float x, float y);
