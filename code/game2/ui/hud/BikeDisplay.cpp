/*
 * Draws the player's bike speed and boost at a sliding position, using one drawing routine for
 * opening, shown and closing. The red zone light is switched and advanced only by the shown
 * update; closing clears it at once, while the rest slides away. Speed and fill are read from the
 * current player at drawing time and count as 0 without one.
 */
#include "game2/ui/hud/BikeDisplay.h"

#include <algorithm>

#include "game2/model/GameUtility.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/HudPlayerView.h"

const SpriteCell BikeDisplay::kRedZoneCells[3] = {
    {5, 0, 0, 36, 36, 1, 1, 0, 0},
    {5, 40, 0, 36, 36, 1, 1, 0, 0},
    {5, 80, 0, 36, 36, 1, 1, 0, 0},
};

const SpriteFrame BikeDisplay::kRedZoneFrames[4] = {{0, 3, 0, 0}, {1, 3, 0, 0}, {2, 3, 0, 0}, {-1, 0, 0, 0}};

namespace {


uint32_t AlphaOf(float alpha, float scale)
{
    // Limits the result to 0..255, so it can be ORed into colours whose alpha byte is 0.
    const float value = alpha * scale;
    return value > 0.0f ? uint32_t(std::min(value, 255.0f)) : 0u;
}

// The whole texture at its own size from (x, y).
void DrawAtSize(GameTexture* texture, uint32_t colour, float x, float y)
{
    if (texture != nullptr)
        DrawHudTexture(texture, colour, x, y, x + float(texture->width), y + float(texture->height));
}

} // namespace

BikeDisplay::BikeDisplay() : redZoneLight(nullptr, kRedZoneCells, kRedZoneFrames)
{
}

void BikeDisplay::SetTextures(GameTexture** bikeTextures)
{
    // The light shares the array set here, and a later array is ignored by both. Passing null
    // leaves the choice open.
    if (textures != nullptr)
        return;
    textures = bikeTextures;
    redZoneLight.textures = bikeTextures;
}

void BikeDisplay::UpdateShown()
{
    slide.Shown();
    const HudPlayerView* player = CurrentHudPlayer();
    const bool boosting = player != nullptr && player->BikeBoost();
    const float d = player != nullptr ? player->BikeSpeedFactor() : 0.0f;
    if (boosting && d >= kRedZone) {
        // Starts the sequence only on entering the zone; starting it every frame would hold it at
        // its beginning.
        if (redZone == 0) {
            redZone = 1;
            redZoneLight.Play(0);
        }
    } else {
        redZone = 0;
    }
    if (redZone != 0)
        redZoneLight.Update();
}

void BikeDisplay::UpdateClosing()
{
    slide.Closing(phase.Fraction());
    redZone = 0;
}

void BikeDisplay::DrawDisplay()
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    const HudPlayerView* player = CurrentHudPlayer();
    const float d = player != nullptr ? player->BikeSpeedFactor() : 0.0f;
    const float fill = player != nullptr ? player->BikeFillRatio() : 0.0f;
    const float a = slide.alpha;
    const uint32_t barAlpha = AlphaOf(a, 229.5f);
    const uint32_t white = WithAlpha(0xFFFFFFFFu, HudAlphaByte(a));
    // The display never rises above y 325, however far the slide and offset would move it.
    const float y0 = std::max(slide.slide + 359.0f + offsetY, 325.0f);

    GameTexture* bar = HudTexture(textures, 1);
    DrawAtSize(bar, kTeal | barAlpha, 555, y0);
    // The red layer covers the teal one up to the speed factor: a bar 200 wide at 0.5 ends at x
    // 655.
    if (bar != nullptr)
        DrawHudTexture(bar, kRed | barAlpha, 556, y0, 555 + float(bar->width) * d, y0 + float(bar->height), d);
    DrawAtSize(HudTexture(textures, 0), white, 555, y0);
    DrawAtSize(HudTexture(textures, 6), 0xFFFFFFFFu, 554, y0);

    if (GameTexture* tick = HudTexture(textures, 3)) {
        for (int32_t i = 0; i < kTicks; ++i) {
            // Ticks light from the right end: a fill of 0.5 lights 25 to 47. Tick 0 is lit even at
            // fill 0.
            const bool lit = i == 0 || fill > 1.0f - float(i) / float(kTicks);
            DrawAtSize(tick, lit ? 0xC4121EB2u : 0x46B49EB2u, 589.0f + float(tick->width * i), y0 + 43.0f);
        }
    }
    if (GameTexture* dial = HudTexture(textures, 2)) {
        DrawAtSize(dial, white, 588, y0 + 43.0f);
        // The same dial picture again, turned by half a circle for the other end.
        draw->DrawSprite2DUVRotated(dial, white, 782, y0 + 54.0f, 0.5f, 0.5f, 0, 0, 1, 1, kPi, 1, 1);
    }
    DrawAtSize(HudTexture(textures, 4), 0xFFFFFFFFu, 690, y0 + 55.0f);
    if (redZone != 0) {
        // Set on every draw because the light must follow the slide's height and alpha.
        redZoneLight.x = 764;
        redZoneLight.y = y0 + 7.0f;
        redZoneLight.colour = white;
        redZoneLight.SetFrame(redZoneLight.current);
        redZoneLight.Draw();
    }
}
