/*
 * Animates and draws the mini-games' sheet sprites. Start sets the first cell and the timing,
 * Update moves u along the sheet as ticks run out, and Draw hands the current cell to the shared
 * MiniGameScreen. Setup has to make a sprite active before Draw shows it; animating is a separate
 * switch, so a still sprite needs no Start.
 */
#include "game2/system/minigame/SpriteAnim.h"

#include <algorithm>

#include "game2/system/minigame/MiniGameScreen.h"

GcNode* SpriteAnim::List()
{
    // Never freed: a head's destructor deletes the nodes after it, which must not happen at exit.
    static GcNode* head = new GcNode();
    return head;
}

SpriteAnim::SpriteAnim()
{
    LinkSorted(List(), kPriority);
}

void SpriteAnim::Setup(float newX, float newY, float newW, float newH, float newU, float newV,
                       GameTexture* newTexture, uint32_t newColour)
{
    x = newX, y = newY, w = newW, h = newH, u = newU, v = newV;
    texture = newTexture;
    colour = newColour;
    if (newTexture != nullptr)
        mode = kTexture;
    active = 1;
}

void SpriteAnim::Reset()
{
    if (mode != kTexture)
        return;
    mode = kFill;
    texture = nullptr;
}

void SpriteAnim::Start(float newU, float newV, int32_t newFrameCount, int32_t newDuration, bool newLoop,
                       bool newReverse)
{
    u = newU, v = newV;
    frameCount = newFrameCount;
    duration = newDuration;
    loop = newLoop ? 1 : 0;
    reverse = newReverse ? 1 : 0;
    countdown = newDuration;
    frame = 0;
    animating = 1;
}

void SpriteAnim::Update()
{
    if (animating == 0)
        return;
    // A duration of 3 steps on every third tick; 0 or 1 steps on each tick.
    if (--countdown > 0)
        return;
    ++frame;
    countdown = duration;
    if (frame < frameCount) {
        u += reverse != 0 ? -w : w;
        return;
    }
    // u is left alone, so a finished animation keeps showing its last frame.
    if (loop == 0) {
        animating = 0;
        return;
    }
    frame = 0;
    // Undoes the steps taken since frame 0: with w 16 and 4 frames, u moved by 48 and goes back by
    // 48.
    const float back = w * float(frameCount - 1);
    u += reverse != 0 ? back : -back;
}

void SpriteAnim::Draw()
{
    if (active == 0)
        return;
    MiniGameScreen& screen = MiniGameScreen::Instance();
    const float left = x + float(MiniGameScreen::kBandX), top = y + float(MiniGameScreen::kBandY);
    if (mode == kTexture) {
        screen.spriteTexture = texture;
        screen.DrawSprite(left, top, w, h, u, v, colour, angle, pivotX, pivotY, false);
    } else {
        screen.FillRect(left, top, w, h, colour);
    }
}

bool SpriteAnim::Overlaps(const SpriteAnim& other) const
{
    const float across = std::min(x + w, other.x + other.w) - std::max(x, other.x);
    const float down = std::min(y + h, other.y + other.h) - std::max(y, other.y);
    return across > 0.0f && down > 0.0f;
}
