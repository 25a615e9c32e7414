#pragma once
// The job mini-games' 7 x 7 bitmap font. Every glyph is one quad drawn through the mini-game screen's sprite
// draw, placed in job coordinates (the 256 x 224 field at (32, 8) of the 320 x 240 mini-game screen).
// Texts are upper-case letters, digits and a few symbols; "~" and three decimal digits name a special
// glyph (accented letters 0-29, pad button icons 200-217, and 550, 551, 700, 701). Space and tab only
// advance. Characters outside the table and codes without a glyph draw nothing and advance like a plain
// character. The settings are process-wide; main thread only.
#include <cstdint>

struct GameTexture;

namespace JobFont {

constexpr int32_t kCell = 7;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The font sheet ("2x_SM_FONT.BIN" of the running job); nothing is drawn without one.
void SetTexture(GameTexture* texture);
GameTexture* Texture();
// 1 at start; the advance of every character is truncated to whole units after scaling.
void SetScale(float scale);
float Scale();
// Chooses which of two button icons the codes 200, 202 and 209 show.
void SetIconVariant(bool on);
bool IconVariant();
// 0xRRGGBBAA, white at start.
void SetColour(uint32_t colour);
uint32_t Colour();
// Back to the start values: no texture, scale 1, no icon variant, white.
void ResetSettings();

// The special code after remapping the button icons by the icon-variant flag.
int32_t RemapCode(int32_t code);

// Draws (draw true) or only measures the text with its left edge at x; the advance in units. A "~" that
// is not followed by three characters ends the text there.
int32_t DrawText(float x, float y, const char* text, bool draw = true);
int32_t MeasureText(const char* text);
// The text ends at rightX.
void DrawTextRight(float rightX, float y, const char* text);
// The text starts at centreX less half its width (rounded toward zero).
void DrawTextCentered(float centreX, float y, const char* text);
// The decimal text of value; its advance.
int32_t DrawNumber(float x, float y, int32_t value);
// One plain character; 7.
int32_t DrawChar(float x, float y, char character, bool draw = true);
// One special glyph as it stands (not remapped); its width, or 7 for a code without a glyph.
int32_t DrawGlyphCode(float x, float y, int32_t code, bool draw = true);

} // namespace JobFont
