#pragma once
// What the heads-up elements share: the eased slide of their opening, the 4096-step sine in degrees they
// ease with, the alpha byte they draw at, and the display's flags that the elements read.
#include <cstdint>

// sin(degrees) from the game's sine table (the angle cut to its table step).
float HudSinDegrees(float degrees);
// The opening ease of phase fraction p: sin(((1 - p) x 90 + 270) degrees) x 0.5 + 0.5, 0.5 at the start
// falling to 0 at the end.
float HudOpeningEase(float p);
// Alpha 0..1 as the elements draw it: alpha x 178.5, so a fully shown element is drawn at 178 of 255.
uint32_t HudAlphaByte(float alpha);
// colour (0xRRGGBBAA) with its alpha byte replaced.
constexpr uint32_t WithAlpha(uint32_t colour, uint32_t alpha)
{
    return (colour & 0xFFFFFF00u) | (alpha & 0xFFu);
}

// The common slide of the gauges that come in from the right (the tension meter, battery gauge, money
// counter and bike display): opening over phase fraction p slides from 80 to 0 and fades in from 0.5,
// closing slides out to 160 and fades to 0.
struct HudSlide {
    float slide = 0;
    float alpha = 0;
    void Opening(float p);
    void Closing(float p);
    void Shown();
};

// The display's own state that its elements read; the heads-up display keeps it.
struct HudFlags {
    // The pause menu is open: the money counter does not time out and the battery does not start a charge.
    static uint8_t pauseMenuOpen;
};

struct GameTexture;
// The whole of texture (or its left s1 of it) drawn from (x0, y0) to (x1, y1); nothing without a texture.
void DrawHudTexture(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float s1 = 1.0f);
// Texture i of an element's array, null for a missing array or entry.
GameTexture* HudTexture(GameTexture* const* textures, int32_t i);
