/*
 * Draws the player's life as the cells of a heart. The update method of each phase sets the slide
 * and the alpha, and the shown one also the beat flag; DrawGauge then reads the life afresh, turns
 * it into a cell count and draws the outline, the empty cells and the full ones. The closing phase
 * leaves the beat flag alone, so the heart keeps its last shape while it slides out.
 */
#include "game2/ui/hud/LifeGauge.h"

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/HudGauge.h"
#include "game2/ui/hud/HudPlayerView.h"

namespace {

constexpr float kNarrow = 0.750293f;
constexpr int32_t kOutline = 0;
constexpr int32_t kBeatOutline = 1;
constexpr int32_t kFullCell = 2;
constexpr int32_t kEmptyCell = 3;

// The heart's cells, top row first, in steps of the 9-pixel grid: column and row.
struct GridCell {
    int8_t column;
    int8_t row;
};
constexpr GridCell kHeart[LifeGauge::kCells] = {
    {1, 0}, {2, 0}, {4, 0}, {5, 0},
    {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1},
    {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2},
    {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3},
    {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4},
    {2, 5}, {3, 5}, {4, 5},
    {3, 6},
};

// The cells of one batch on one texture.
void DrawCells(GameTexture* texture, int32_t first, int32_t count, bool beating, float x, uint32_t colour)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || texture == nullptr || count <= 0)
        return;
    // Both shapes keep their grid 3 pixels inside the outline: the beating outline starts at x 25,
    // and 25 + 3 x 0.750293 is 27.250879.
    const float base = beating ? 27.250879f : 28.0f;
    const float w = float(texture->width) * kNarrow, h = float(texture->height);
    draw->BeginSpriteBatch(count, texture);
    for (int32_t i = first; i < first + count; ++i) {
        // The normal heart lies on a 9-pixel grid from (3, 3); the beating one on a 10-pixel grid from 0.
        const float cx = beating ? 10.0f * kHeart[i].column : 3.0f + 9.0f * kHeart[i].column;
        const float cy = beating ? 10.0f * kHeart[i].row : 3.0f + 9.0f * kHeart[i].row;
        const float x0 = cx * kNarrow + base + x, y0 = cy + 43.0f;
        DrawHudTexture(texture, colour, x0, y0, x0 + w, y0 + h);
    }
    draw->EndSpriteBatch();
}

} // namespace

void LifeGauge::SetTextures(GameTexture** statusTextures)
{
    if (textures == nullptr)
        textures = statusTextures;
}

int32_t LifeGauge::FilledCells(float life, float maxLife)
{
    // The negated test also sends a NaN life to 0.
    if (!(life > 0.0f))
        return 0;
    const float ratio = maxLife > 0.0f ? life / maxLife : 1.0f;
    if (!(ratio < 1.0f))
        return kCells;
    const int32_t n = int32_t(ratio * float(kCells));
    // A life of 50 out of 100 gives 17 cells; 1 out of 100 gives 0.34, which is cut to 0 and
    // raised to 1.
    return n > 0 ? n : 1;
}

void LifeGauge::UpdateOpening()
{
    // The angle runs from 270 to 360 degrees, so e goes from 0 to 0.5 and the slide from -80 to 0.
    const float e = HudSinDegrees(phase.Fraction() * 90.0f + 270.0f) * 0.5f + 0.5f;
    slide = (e - 0.5f) * 160.0f;
    alpha = 1.0f - e;
}

void LifeGauge::UpdateShown()
{
    slide = 0;
    alpha = 1;
    beatPhase = int16_t((beatPhase + 1) % kBeatTicks);
    const float s = HudSinDegrees(float(beatPhase) / float(kBeatTicks) * 360.0f);
    // Positive only where the sine passes about 0.894 either way, which is at phases 15 to 26 and
    // 55 to 66.
    const float pulse = s * s - 0.8f;
    beatScale = (pulse > 0.0f ? pulse : 0.0f) + 1.0f;
    beat = beatScale > 1.0f ? 1 : 0;
}

void LifeGauge::UpdateClosing()
{
    slide = -160.0f * phase.Fraction();
    alpha = 1.0f - phase.Fraction();
}

void LifeGauge::DrawGauge()
{
    const HudPlayerView* player = CurrentHudPlayer();
    filled = player != nullptr ? FilledCells(player->Life(), player->MaxLife()) : 0;
    const uint32_t colour = WithAlpha(0xFFFFFFFFu, HudAlphaByte(alpha));
    const bool beating = beat != 0;
    if (GameTexture* outline = HudTexture(textures, beating ? kBeatOutline : kOutline)) {
        const float x0 = slide + (beating ? 25.0f : 28.0f), y0 = beating ? 40.0f : 43.0f;
        DrawHudTexture(outline, colour, x0, y0, x0 + float(outline->width) * kNarrow, y0 + float(outline->height));
    }
    // The heart table starts with the top row, so the empty cells come first: with 17 filled,
    // entries 0 to 16 are empty and 17 to 33 full.
    DrawCells(HudTexture(textures, kEmptyCell), 0, kCells - filled, beating, slide, colour);
    DrawCells(HudTexture(textures, kFullCell), kCells - filled, filled, beating, slide, colour);
}
