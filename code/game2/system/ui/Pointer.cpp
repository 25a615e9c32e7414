/*
 * Moves a target point with the pad and lets the shown position follow it. Init sets the rectangle
 * and centres the pointer, Update then moves the target and steps the easing, and Draw uses the
 * eased position, not the target. Without an owner, Update and Draw do nothing.
 */
#include "game2/system/ui/Pointer.h"

#include <cmath>

#include "game2/system/gfx/GameDraw2D.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr float kEaseRate = 0.8f;
constexpr float kEaseMinimum = 1.0f;
constexpr float kStickDeadZone = 0.01f;

float Clamp(float v, float low, float high)
{
    return v < low ? low : (v > high ? high : v);
}

} // namespace

void Pointer::Init(const SpriteTextureTable* owner_, float x0, float y0, float x1, float y1)
{
    owner = owner_;
    rect[0] = x0;
    rect[1] = y0;
    rect[2] = x1;
    rect[3] = y1;
    cell = SpriteCell{11, 0, 0, 16, 16, 2, 2, 0, 0};
    Recentre();
}

void Pointer::Recentre()
{
    targetX = (rect[0] + rect[2]) / 2;
    targetY = (rect[1] + rect[3]) / 2;
    easing.Init();
    // Current and target start equal, so the pointer appears at the centre at once instead of
    // gliding there from its old place.
    easing.axes[0].current = easing.axes[0].target = targetX;
    easing.axes[1].current = easing.axes[1].target = targetY;
    easing.values[0] = targetX;
    easing.values[1] = targetY;
}

void Pointer::Update()
{
    if (owner == nullptr)
        return;
    const GcPadState& pad = GcPad::State();
    float x = targetX, y = targetY;
    if (pad.buttons[kGcPadLeft].hold != 0)
        x -= kButtonStep;
    if (pad.buttons[kGcPadRight].hold != 0)
        x += kButtonStep;
    if (pad.buttons[kGcPadUp].hold != 0)
        y -= kButtonStep;
    if (pad.buttons[kGcPadDown].hold != 0)
        y += kButtonStep;
    float stickX = 0, stickY = 0;
    GcPad::GetLeftStick(&stickX, &stickY, kStickDeadZone);
    stickX /= 127.0f;
    stickY /= 127.0f;
    // The stick moves by 5 m^3 in its own direction; screen y points down.
    const float m2 = stickX * stickX + stickY * stickY;
    // The cube gives fine control near the middle: full tilt along x moves 5 units, half tilt 5 *
    // 0.25 * 0.5 = 0.625.
    x += kStickStep * m2 * stickX;
    y -= kStickStep * m2 * stickY;
    // The target itself is clamped, so pushing against an edge stores up no distance to be undone
    // on the way back.
    targetX = Clamp(x, rect[0], rect[2]);
    targetY = Clamp(y, rect[1], rect[3]);
    easing.axes[0].target = targetX;
    easing.axes[1].target = targetY;
    easing.Step(kEaseRate, kEaseMinimum);
}

void Pointer::Draw() const
{
    if (owner != nullptr)
        DrawSpriteCell(*owner, cell, ShownX(), ShownY());
}

void DrawSpriteCell(const SpriteTextureTable& table, const SpriteCell& cell, float x, float y)
{
    if (cell.texture < 0 || cell.texture >= table.count || table.textures == nullptr)
        return;
    GameTexture* texture = table.textures[cell.texture];
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0)
        return;
    CellQuad(texture, cell, x, y, 1, 0xFFFFFFFFu).Draw();
}
