/*
 * Turns text into textured quads cut from the font sheet. DrawText walks the string, maps each
 * plain character or "~" code to a cell, draws it and moves the pen by the scaled advance.
 * Measuring is the same walk with drawing switched off, so right-aligned and centred texts use the
 * very width that is drawn. The shared settings stay in force from one call to the next until they
 * are changed or reset.
 */
#include "game2/jobmission/JobFont.h"

#include <cstdio>

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/minigame/MiniGameScreen.h"

namespace {

// Six rows of 22, searched column by column so that the duplicated rows never win: digits and symbols
// resolve to row 0, A to V to row 2, W to Z, "+", "-" and "." to row 3.
constexpr int32_t kRows = 6;
constexpr int32_t kColumns = 22;
// A character's place here is also its cell number on the sheet, so entries cannot be moved
// without redrawing the sheet. Zeros pad the short rows to 22.
constexpr char kTable[kRows][kColumns + 1] = {
    "0123456789:*=$_>/!^()'",
    "0123456789:*=$_>/!^()'",
    "ABCDEFGHIJKLMNOPQRSTUV",
    "WXYZ+-  .\0\0\0\0\0\0\0\0\0\0\0\0\0",
    "ABCDEFGHIJKLMNOPQRSTUV",
    "WXYZ+-\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
};

struct Settings {
    GameTexture* texture = nullptr;
    float scale = 1.0f;
    bool iconVariant = false;
    uint32_t colour = JobFont::kWhite;
};

Settings settings;

// A cell of the sheet: its origin, size and the vertical shift (times the scale) it is drawn with.
struct Glyph {
    int32_t u, v, w, h, shift;
};

// Maps a special code to its cell and leaves glyph unset when it answers false. Code 23 lies in
// the second row of 20, at u 21, v 57; code 213 is icon 13, in the second row of 12, at u 11, v
// 76.
bool SpecialGlyph(int32_t code, Glyph& glyph)
{
    if (code >= 0 && code <= 29) {
        glyph = {(code % 20) * 7, (code / 20) * 8 + 49, 7, 8, -1};
        return true;
    }
    if (code >= 200 && code <= 217) {
        glyph = {((code - 200) % 12) * 11, ((code - 200) / 12) * 11 + 65, 11, 11, -2};
        return true;
    }
    switch (code) {
    case 550: glyph = {98, 42, 15, 7, 0}; return true;
    case 551: glyph = {112, 42, 15, 7, 0}; return true;
    case 700: glyph = {42, 21, 7, 7, 0}; return true;
    case 701: glyph = {49, 21, 7, 7, 0}; return true;
    default: return false;
    }
}

// The glyph index of a plain character, or -1 outside the table.
int32_t GlyphIndex(char c)
{
    // The padding is zeros too, so a terminator would otherwise match a padding cell.
    if (c == '\0')
        return -1;
    for (int32_t column = 0; column < kColumns; ++column)
        for (int32_t row = 0; row < kRows; ++row)
            if (kTable[row][column] == c)
                return row * kColumns + column;
    return -1;
}

bool PlainGlyph(char c, Glyph& glyph)
{
    const int32_t index = GlyphIndex(c);
    const GameTexture* texture = settings.texture;
    if (index < 0 || texture == nullptr)
        return false;
    // The sheet's width decides how cells wrap. On a sheet 128 wide 18 cells fit in a row, so "C",
    // index 2 * 22 + 2 = 46, is at u 70, v 14. A sheet narrower than one cell would divide by zero
    // below.
    const int32_t perRow = texture->width / JobFont::kCell;
    if (perRow <= 0)
        return false;
    glyph = {(index % perRow) * 7, (index / perRow) * 7, 7, 7, 0};
    return true;
}

// The decimal code of the three characters after a "~"; -1 when one is no digit.
int32_t ParseCode(const char* digits)
{
    // The -1 for a bad digit matches no glyph, so such a code draws nothing and advances 7 before
    // scaling.
    int32_t code = 0;
    for (int32_t i = 0; i < 3; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return -1;
        code = code * 10 + (digits[i] - '0');
    }
    return code;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// True when a "~" at text is followed by three characters.
bool HasCode(const char* text)
{
    // The tests stop at the first terminator, so nothing past the end of the text is read.
    return text[1] != '\0' && text[2] != '\0' && text[3] != '\0';
}

void DrawGlyph(float x, float y, const Glyph& glyph)
{
    MiniGameScreen& screen = MiniGameScreen::Instance();
    screen.spriteTexture = settings.texture;
    const float scale = settings.scale;
    // The size factor belongs to the shared screen, so it is put back to 1 after the sprite. At
    // scale 1 it is left alone, and a factor set elsewhere still applies.
    if (scale != 1.0f)
        screen.sizeFactor = scale;
    screen.DrawSprite(x + float(MiniGameScreen::kBandX), y + float(MiniGameScreen::kBandY) + float(glyph.shift) * scale,
                      float(glyph.w), float(glyph.h), float(glyph.u), float(glyph.v), settings.colour, 0.0f, 0.5f,
                      0.5f, false);
    if (scale != 1.0f)
        screen.sizeFactor = 1.0f;
}

int32_t Advance(int32_t width)
{
    // The spacing unit is added before scaling and the fraction is cut per character: a 7-wide
    // cell advances 8 at scale 1 and 6 at scale 0.8, so ten of them take 60, not 64.
    return int32_t(float(width + 1) * settings.scale);
}

// The quads the text draws, walked exactly as DrawText walks it, so that a batch announces what is drawn.
int32_t CountQuads(const char* text)
{
    int32_t count = 0;
    Glyph glyph;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '~') {
            if (!HasCode(p))
                break;
            if (SpecialGlyph(JobFont::RemapCode(ParseCode(p + 1)), glyph))
                ++count;
            p += 3;
        } else if (!IsBlank(*p) && PlainGlyph(*p, glyph)) {
            ++count;
        }
    }
    return count;
}

} // namespace

namespace JobFont {

void SetTexture(GameTexture* texture)
{
    // Just the pointer is kept. Whoever owns the texture clears it here before releasing it.
    settings.texture = texture;
}

GameTexture* Texture()
{
    return settings.texture;
}

void SetScale(float scale)
{
    settings.scale = scale;
}

float Scale()
{
    return settings.scale;
}

void SetIconVariant(bool on)
{
    settings.iconVariant = on;
}

bool IconVariant()
{
    return settings.iconVariant;
}

void SetColour(uint32_t colour)
{
    settings.colour = colour;
}

uint32_t Colour()
{
    return settings.colour;
}

void ResetSettings()
{
    settings = Settings{};
}

int32_t RemapCode(int32_t code)
{
    // Code 200 becomes 201 whatever the flag says; 202 and 209 trade their icons with it. No
    // result is itself remapped, so a second pass changes nothing.
    switch (code) {
    case 200: return 201;
    case 202: return settings.iconVariant ? 208 : 203;
    case 209: return settings.iconVariant ? 203 : 208;
    default: return code;
    }
}

int32_t DrawText(float x, float y, const char* text, bool draw)
{
    if (text == nullptr)
        return 0;
    GameDraw2D* backend = GameDraw();
    // Measuring or a missing texture gives 0 quads, so no batch is opened then, nor for a single
    // quad.
    const int32_t quads = draw && settings.texture != nullptr ? CountQuads(text) : 0;
    const bool batch = quads > 1 && backend != nullptr;
    if (batch)
        backend->BeginSpriteBatch(quads, settings.texture);
    int32_t width = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const float pen = x + float(width);
        if (*p == '~') {
            // Stops at the terminator rather than stepping over it.
            if (!HasCode(p))
                break;
            width += Advance(DrawGlyphCode(pen, y, RemapCode(ParseCode(p + 1)), draw));
            // Skips the three digits; the loop's own step passes the "~".
            p += 3;
        } else if (IsBlank(*p)) {
            width += Advance(kCell);
        } else {
            width += Advance(DrawChar(pen, y, *p, draw));
        }
    }
    if (batch)
        backend->EndSpriteBatch();
    return width;
}

int32_t MeasureText(const char* text)
{
    return DrawText(0.0f, 0.0f, text, false);
}

void DrawTextRight(float rightX, float y, const char* text)
{
    DrawText(rightX - float(MeasureText(text)), y, text);
}

void DrawTextCentered(float centreX, float y, const char* text)
{
    DrawText(centreX - float(MeasureText(text) / 2), y, text);
}

int32_t DrawNumber(float x, float y, int32_t value)
{
    // The longest value, -2147483648, needs 12 characters with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(value));
    return DrawText(x, y, text);
}

int32_t DrawChar(float x, float y, char character, bool draw)
{
    Glyph glyph;
    if (draw && !IsBlank(character) && PlainGlyph(character, glyph))
        DrawGlyph(x, y, glyph);
    // The unscaled width comes back even when nothing is drawn, so the layout does not depend on
    // the texture.
    return kCell;
}

int32_t DrawGlyphCode(float x, float y, int32_t code, bool draw)
{
    Glyph glyph;
    if (!SpecialGlyph(code, glyph))
        return kCell;
    if (draw && settings.texture != nullptr)
        DrawGlyph(x, y, glyph);
    return glyph.w;
}

} // namespace JobFont
