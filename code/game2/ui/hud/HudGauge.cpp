/*
 * Turns a phase fraction into the slide, fade and alpha byte the gauges draw with, and wraps the
 * textured quad they share.
 */
#include "game2/ui/hud/HudGauge.h"

#include "game2/ui/widgets/SpriteCell.h"
#include "libsrc2/ravav/geom/SinTable.h"

uint8_t HudFlags::pauseMenuOpen = 0;

float HudSinDegrees(float degrees)
{
    return SinTableAtStep(int32_t(degrees * (4096.0f / 360.0f)));
}

float HudOpeningEase(float p)
{
    // Halfway, p = 0.5 gives 315 degrees, whose sine is about -0.707, so the ease is about 0.146:
    // Opening then has slide 23.4 and alpha 0.854.
    return HudSinDegrees((1.0f - p) * 90.0f + 270.0f) * 0.5f + 0.5f;
}

uint32_t HudAlphaByte(float alpha)
{
    const float value = alpha * 178.5f;
    // Written as a negated test so that NaN also ends as 0 and never reaches the integer
    // conversion.
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255u : uint32_t(value);
}

void HudSlide::Opening(float p)
{
    const float e = HudOpeningEase(p);
    slide = e * 160.0f;
    alpha = 1.0f - e;
}

void HudSlide::Closing(float p)
{
    slide = p * 160.0f;
    alpha = 1.0f - p;
}

void HudSlide::Shown()
{
    slide = 0;
    alpha = 1;
}

void DrawHudTexture(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float s1)
{
    if (texture == nullptr)
        return;
    SpriteQuad quad;
    quad.texture = texture;
    quad.colour = colour;
    quad.x0 = x0;
    quad.y0 = y0;
    quad.x1 = x1;
    quad.y1 = y1;
    quad.s1 = s1;
    quad.t1 = 1.0f;
    quad.Draw();
}

GameTexture* HudTexture(GameTexture* const* textures, int32_t i)
{
    // Only a negative index is turned away; the caller keeps i within its array.
    return textures != nullptr && i >= 0 ? textures[i] : nullptr;
}
