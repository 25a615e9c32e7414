#pragma once
// A pointer that the pad moves inside a rectangle and that eases toward where it was moved, and the easing
// step that it and some menus use.
#include <cstdint>

struct GameTexture;

// One eased value: it moves toward its target by a share of the distance, but at least a minimum step.
struct EaseAxis {
    static constexpr int32_t kMovingUp = 0;
    static constexpr int32_t kMovingDown = 1;
    static constexpr int32_t kArrived = 2; // reached the target in this step
    static constexpr int32_t kAtTarget = 3;

    float current = 0;
    float target = 0;
    int32_t state = kAtTarget;
};

struct EaseRecord {
    EaseAxis axes[3];
    float values[3] = {0, 0, 0}; // the current values after the last step
    int32_t result = 0;
};

// Steps one axis and returns its state.
int32_t EaseToward1(EaseAxis& axis, float rate, float minimumStep);
// Steps all three; 2 when they have all arrived (three at the target, or two and one arriving now), else 0.
int32_t EaseToward3(EaseRecord& record, float rate, float minimumStep);

// The textures a pointer draws its sprite from.
struct SpriteTextureTable {
    GameTexture** textures = nullptr;
    int32_t count = 0;
};

// A sprite taken from a texture of a table: (u, v, width, height) in texels, drawn width x scaleX by
// height x scaleY at a shown position plus the offset.
struct SpriteCell {
    int32_t texture = 0;
    float u = 0, v = 0, width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
    float offsetX = 0, offsetY = 0;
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
    EaseRecord easing;
};

// Draws a cell of table at (x, y) in opaque white; a narrow texture at 0.72 of the width.
void DrawSpriteCell(const SpriteTextureTable& table, const SpriteCell& cell, float x, float y);
