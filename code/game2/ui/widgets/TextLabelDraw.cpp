// The owner's draw of a text label.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "game2/ui/widgets/TextLabel.h"

namespace {

constexpr int32_t kOutlineCopies = 8;
constexpr int32_t kFillCopies = 9;
constexpr float kOutlineOffsets[kOutlineCopies][2] = {
    {-1.5f, -1.5f}, {0, -1.5f}, {1.4f, -1.5f}, {-1.5f, 0}, {1.4f, 0}, {-1.5f, 2.5f}, {0, 2.5f}, {1.4f, 2.5f},
};
// Words below this number are pictures of the label's own font; the others come from font 0's tables, but for
// the signs of table 4 in a label of the small fonts.
constexpr int32_t kFirstTableWord = 30;
constexpr int32_t kSignTable = 4;
// Image words are narrowed to this share in the small font 2.
constexpr float kSmallFontWordWidth = 0.750029f;
constexpr float kQuarterTurn = 1.5707964f;
// The turned word's scales take the sine and cosine of 90 read as radians.
const float kTurnSin = std::fabs(std::sin(90.0f));
const float kTurnCos = std::fabs(std::cos(90.0f));

struct Atlas {
    GameTexture* texture;
    float width;
    float height;
};

// The grey of the outline: the colour's alpha scaled to 221/256, opaque.
uint32_t OutlineGrey(uint32_t colour)
{
    const uint32_t k = (colour & 0xFFu) * 221u / 256u;
    return k << 24 | k << 16 | k << 8 | 0xFFu;
}

// The number written by the three bytes after a "~", read as far as they are digits.
int32_t WordNumber(const char* word)
{
    int32_t n = 0;
    for (int32_t i = 1; i <= 3 && word[i] >= '0' && word[i] <= '9'; ++i)
        n = n * 10 + (word[i] - '0');
    return n;
}

void DrawGlyph(GameDraw2D& draw, const Atlas& atlas, const SysRect& g, uint32_t colour, float x, float y,
               float scale)
{
    draw.DrawSprite2DUV(atlas.texture, colour, x, y, x + g.w * scale, y + g.h * scale, g.x / atlas.width,
                        g.y / atlas.height, (g.x + g.w - 1) / atlas.width, (g.y + g.h) / atlas.height);
}

} // namespace

void TextLabel::Draw(bool outline, bool clipped, bool imageWords)
{
    if (dirty != 0)
        UpdateAlign();
    const GSysMes* sys = DaRidiziVude::sysMes;
    GameDraw2D* draw = GameDraw();
    if (sys == nullptr || draw == nullptr || text == nullptr)
        return;
    // With image words the small font 2 takes its glyphs from font 1, which shares its layout.
    const int32_t glyphFont = imageWords && font == 2 ? 1 : font;
    GameTexture* glyphTexture = sys->GetFontTexture(glyphFont);
    if (glyphTexture == nullptr || glyphTexture->width <= 0 || glyphTexture->height <= 0)
        return;
    const Atlas glyphs{glyphTexture, float(glyphTexture->width), float(glyphTexture->height)};
    GameTexture* wordTexture = sys->GetFontTexture(0);
    const Atlas words{wordTexture, wordTexture != nullptr ? float(wordTexture->width) : 0,
                      wordTexture != nullptr ? float(wordTexture->height) : 0};

    if (clipped) {
        const int32_t left = int32_t(clip[0]), top = int32_t(clip[1]);
        draw->SetClip(left, top, int32_t(clip[2]) - left, int32_t(clip[3]) - top);
    }
    // Every byte is drawn (with outline 17 times), so the batch holds exactly that many quads.
    const int32_t length = int32_t(std::strlen(text));
    const bool batched = !imageWords && length > 0;
    if (batched)
        draw->BeginSpriteBatch(outline ? length * (kOutlineCopies + kFillCopies) : length, glyphs.texture);

    float pen = x;
    for (const char* p = text; *p != 0;) {
        if (outline || !imageWords || *p != '~') {
            const SysRect g = sys->GetGlyphRect(uint8_t(*p), glyphFont);
            if (outline) {
                const uint32_t grey = OutlineGrey(colour);
                for (const auto& offset : kOutlineOffsets)
                    DrawGlyph(*draw, glyphs, g, grey, pen + offset[0], y + offset[1], scale);
                for (int32_t i = 0; i < kFillCopies; ++i)
                    DrawGlyph(*draw, glyphs, g, colour, pen, y, scale);
            } else {
                DrawGlyph(*draw, glyphs, g, colour, pen, y, scale);
            }
            pen += g.w * scale + 1;
            ++p;
            continue;
        }
        // A word cut short by the end of the text stands for nothing.
        if (p[1] == 0 || p[2] == 0 || p[3] == 0)
            break;
        const int32_t n = WordNumber(p);
        const bool turned = p[4] == '@';
        SysRect uv;
        const Atlas* atlas = &glyphs;
        // Table 4's places lie beside the small fonts' last row of glyphs, and in the large font on its letters
        // D to H and X to _: a small font's label takes its signs from its own atlas, where they can be.
        if (n < kFirstTableWord || (WordTableOf(p) == kSignTable && glyphFont != 0)) {
            uv = sys->GetGlyphUV(p, glyphFont);
        } else {
            char word[16];
            std::snprintf(word, sizeof word, "~%03d", n);
            SubstituteLabelIcon(word);
            uv = sys->GetGlyphUV(word, 0);
            atlas = &words;
        }
        // A picture of an atlas without an image has no size and draws nothing.
        const float pw = uv.w * atlas->width, ph = uv.h * atlas->height;
        float width = pw * scale;
        if (turned) {
            if (atlas->width > 0 && atlas->height > 0) {
                const float scaleX = kTurnSin * ph / atlas->height * 0.65f + kTurnCos * pw / atlas->width;
                const float scaleY = kTurnSin * pw / atlas->width * 0.6f + kTurnCos * ph / atlas->height;
                draw->DrawSprite2DUVRotated(atlas->texture, colour, pen + pw / 2, y + ph / 2, 0.5f, 0.5f, uv.x, uv.y,
                                            uv.x + uv.w, uv.y + uv.h, kQuarterTurn, scaleX, scaleY);
            }
        } else {
            if (font == 2)
                width *= kSmallFontWordWidth;
            if (atlas->width > 0 && atlas->height > 0)
                draw->DrawSprite2DUV(atlas->texture, colour, pen, y, pen + width, y + ph * scale, uv.x, uv.y,
                                     uv.x + uv.w, uv.y + uv.h);
        }
        pen += width + 1;
        p += turned ? 5 : 4;
    }

    if (batched)
        draw->EndSpriteBatch();
    if (clipped)
        draw->SetClip(0, 0, int32_t(ScreenWidth()), int32_t(kScreenHeight));
}
