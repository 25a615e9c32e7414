// The tutorial window's pages as drawn: the window's copy of a page's lines with their button pictures,
// the 30 x 7 cell frame of each panel and the pictures over their backing strips.
#include <algorithm>

#include "engine/core/WideString.h"
#include "engine/text/ButtonTags.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/BwTutorialMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/TutorialWorld.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcStrImage.h"

namespace {

constexpr float kTutorialCentreX = 427.0f;
constexpr float kTutorialCell = 16.0f;
constexpr int32_t kTutorialFrameColumns = 30;
constexpr int32_t kTutorialFrameRows = 7;
constexpr float kTutorialPictureHeight = 32.0f;
constexpr uint32_t kTutorialWhite = 0xFFFFFFFFu;
constexpr uint32_t kTutorialInk = 0x000000FFu;
// The picture cells of window image 1 or 2 are chosen by the display's width.
constexpr uint32_t kTutorialNarrowDisplay = 720;

// Line tops below the panel's top, by the page's line count (1 to 3).
constexpr float kTutorialLineTops[3][3] = {{46, 0, 0}, {25, 67, 0}, {18, 46, 74}};

// A row's position in the table below is the type stored in a Picture, so rows can't be reordered
// without changing the types 0, 1 and 8 that the code names directly.
struct TutorialPictureKind {
    // The character that follows "*" in a page's line.
    char code;
    const char* word; // an image word of the system text atlas; null for the window's own picture cells
    float offset;     // of the left edge from the record's x
    float width;
};

// By type: 0 and 1 are the two cells of window image 1 or 2; 8 answers to "-" and "m".
constexpr TutorialPictureKind kTutorialKinds[] = {
    {'u', nullptr, -8, 40}, {'d', nullptr, -8, 40}, {'a', "~212", 0, 32},  {'b', "~213", 0, 32},
    {'c', "~220", 0, 32},   {'z', "~216", -30, 64}, {'+', "~219", 0, 32},  {'s', "~218", 0, 32},
    {'-', "~209", 0, 32},   {'1', "~217", -30, 64}, {'2', "~200", 0, 32},  {'x', "~214", 0, 32},
    {'y', "~215", 0, 32},   {'R', "~221", 0, 32},   {'l', "~216", -16, 64}, {'r', "~217", -16, 64},
    {'L', "~220", -6, 32},  {'p', "~208", -6, 32},  {'D', "~200", 0, 32},  {'Q', "~218", 0, 32},
    {'W', "~219", 0, 32},
};
constexpr int16_t kTutorialKindCount = int16_t(sizeof(kTutorialKinds) / sizeof(kTutorialKinds[0]));

// The match is case-sensitive: "l" gives 14 and "L" gives 16. "m" is answered apart because a row
// holds a single code, and an unknown code gives -1.
int16_t TutorialPictureType(char16_t code)
{
    if (code == u'm')
        return 8;
    for (int16_t type = 0; type < kTutorialKindCount; ++type)
        if (char16_t(kTutorialKinds[type].code) == code)
            return type;
    return -1;
}

// The width of the first count units of text in the set's text image.
float TutorialPrefixWidth(int32_t set, const char16_t* text, int32_t count)
{
    // The measuring call takes a whole string, so the prefix is copied out. The array starts
    // zeroed and at most 255 units are copied, which keeps a terminator at the end.
    char16_t prefix[BwTutorialMes::kMaxLineUnits] = {};
    const int32_t n = std::min(count, BwTutorialMes::kMaxLineUnits - 1);
    std::copy(text, text + n, prefix);
    float units = 0.0f, width = 0.0f;
    MessageSet::MeasureText(set, prefix, &units, &width);
    return width;
}

} // namespace

// Copies up to three lines of a page into the window's own text, then turns each "*" and its code
// into a picture record placed where the tag stood. The records' y is relative to the panel's top,
// so they move with the panel as it slides.
void BwTutorialMes::LayOutPage(int32_t set, int32_t onPage)
{
    PageText& page = texts[set];
    page = PageText();
    const int32_t count = std::clamp(MessageSet::GetLineCount(messageSet, group, onPage), 0, kMaxLines);
    const bool japanese = GameSystem.gameLanguage == 0;
    int32_t placed = 0;
    for (int32_t n = 0; n < count; ++n) {
        const char16_t* source = MessageSet::GetLineText(messageSet, group, onPage, n);
        if (source == nullptr)
            continue;
        // The copy takes the icon letters of the button tags; the loaded block keeps its text.
        const WideString substituted = ReplaceButtonTagsWithIcons(WideString(source, WideStrLength(source)));
        char16_t* line = page.lines[n];
        // Cut to 255 units so that the terminator written below stays inside the line.
        const uint32_t length = std::min<uint32_t>(substituted.Length(), kMaxLineUnits - 1);
        std::copy(substituted.CStr(), substituted.CStr() + length, line);
        line[length] = 0;

        float units = 0.0f, width = 0.0f;
        // Measured before the tags are blanked, so the width still includes them.
        MessageSet::MeasureText(messageSet, line, &units, &width);
        // For the second of two lines outside language 0 this is 67 - 5 = 62 below the panel's
        // top.
        const float y = kTutorialLineTops[count - 1][n] - (japanese ? 6.0f : 5.0f);
        // The limit of four pictures is for the whole page, not per line; tags past it stay in the
        // text as they are.
        for (int32_t i = 0; line[i] != 0 && placed < kPictures; ++i) {
            if (line[i] != u'*')
                continue;
            Picture& picture = pictures[set][placed++];
            // The line is centred, so it starts half its width left of the centre: with a width of
            // 200 and 60 before the tag, x is 427 - 100 + 60 = 387.
            if (japanese)
                picture.x = kTutorialCentreX - width / 2.0f + TutorialPrefixWidth(messageSet, line, i);
            else
                picture.x = units > 0.0f ? (float(i) - units / 2.0f) * (width / units) + kTutorialCentreX - 6.0f
                                         : kTutorialCentreX;
            picture.y = y;
            // When "*" is the last character this reads the terminator; the test on code below
            // then keeps it from being overwritten.
            const char16_t code = line[i + 1];
            if (const int16_t type = TutorialPictureType(code); type >= 0)
                picture.type = type;
            picture.visible = 1;
            line[i] = u' ';
            if (code != 0)
                line[i + 1] = u' ';
        }
    }
    page.lineCount = count;
    // Records left from an earlier page would otherwise still be drawn.
    for (int32_t i = placed; i < kPictures; ++i)
        pictures[set][i].visible = 0;
}

void BwTutorialMes::Draw()
{
    if (mode == kLoading)
        return;
    TutorialWorld& world = CurrentTutorialWorld();
    // The test without the cap is used here so that drawing does not change the lesson's step
    // counter.
    if (!world.PlayerAndDisplayPresent() || !PlayerFreeNow())
        return;
    for (int32_t n = 0; n < 2; ++n)
        if (panels[n].visible != 0)
            DrawPanel(n);
}

void BwTutorialMes::DrawPanel(int32_t n)
{
    const Panel& panel = panels[n];
    DrawFrame(panel);
    const PageText& page = texts[n];
    GcStrImage* image = MessageSet::TextImageOf(messageSet);
    // The line count picks the row of line tops as count - 1, so an empty page must not get past
    // this test.
    if (image != nullptr && page.lineCount > 0) {
        image->SetDrawPasses(nullptr, 0);
        image->SetColorRGBA(kTutorialInk);
        for (int32_t line = 0; line < page.lineCount; ++line)
            image->DrawText(kTutorialCentreX, panel.y + kTutorialLineTops[page.lineCount - 1][line], page.lines[line],
                            true, true, true);
    }
    DrawPictures(n, panel.y);
}

// Builds the frame from an image of 3 by 3 cells: corners are used once, while edge and middle
// cells repeat to fill 30 by 7.
void BwTutorialMes::DrawFrame(const Panel& panel)
{
    GameDraw2D* draw = GameDraw();
    GameTexture* frame = textures[0];
    if (draw == nullptr || frame == nullptr)
        return;
    // The batch is sized for 210 sprites, exactly what the two loops below draw.
    draw->BeginSpriteBatch(kTutorialFrameColumns * kTutorialFrameRows, frame);
    for (int32_t row = 0; row < kTutorialFrameRows; ++row) {
        const int32_t v = row == 0 ? 0 : (row == kTutorialFrameRows - 1 ? 2 : 1);
        for (int32_t column = 0; column < kTutorialFrameColumns; ++column) {
            // For row 3, column 29, u is 2 and v is 1, which takes the image from (2/3, 1/3) to
            // (1, 2/3), the right edge.
            const int32_t u = column == 0 ? 0 : (column == kTutorialFrameColumns - 1 ? 2 : 1);
            const float x = panel.x + float(column) * panel.cellWidth;
            const float y = panel.y + float(row) * panel.cellHeight;
            draw->DrawSprite2DUV(frame, kTutorialWhite, x, y, x + panel.cellWidth, y + panel.cellHeight, float(u) / 3.0f,
                                 float(v) / 3.0f, float(u + 1) / 3.0f, float(v + 1) / 3.0f);
        }
    }
    draw->EndSpriteBatch();
}

void BwTutorialMes::DrawPictures(int32_t set, float top)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    GSysMes* sysMes = DaRidiziVude::sysMes;
    GameTexture* atlas = sysMes != nullptr ? sysMes->GetFontTexture(0) : nullptr;
    GameTexture* cells = textures[GcCurrentAspect().screenWidth2D <= kTutorialNarrowDisplay ? 1 : 2];
    for (const Picture& picture : pictures[set]) {
        if (picture.visible == 0)
            continue;
        const float y = top + picture.y;
        // The backing strip is the middle cell of the frame image, 32 by 24. It is drawn first so
        // that the picture lies over it, with 4 units left free above and below within the
        // picture's 32.
        if (textures[0] != nullptr)
            draw->DrawSprite2DUV(textures[0], kTutorialWhite, picture.x, y + 4.0f, picture.x + 32.0f, y + 28.0f,
                                 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f);
        // A type outside the table falls back to row 0, which keeps the lookup in range.
        const int16_t type = picture.type >= 0 && picture.type < kTutorialKindCount ? picture.type : 0;
        const TutorialPictureKind& look = kTutorialKinds[type];
        // Wide pictures reach to the left of their tag: "z" at x 300 runs from 270 to 334.
        const float left = picture.x + look.offset;
        if (look.word == nullptr) {
            if (cells != nullptr) {
                // The cell image holds two pictures side by side: type 0 takes the left half, type
                // 1 the right.
                const float s0 = type == 0 ? 0.0f : 0.5f;
                draw->DrawSprite2DUV(cells, kTutorialWhite, left, y, left + look.width, y + kTutorialPictureHeight, s0,
                                     0.0f, s0 + 0.5f, 1.0f);
            }
            continue;
        }
        // The atlas is non-null only when sysMes is, so this one test also covers the call below.
        if (atlas == nullptr)
            continue;
        const SysRect uv = sysMes->GetGlyphUV(look.word, 0);
        draw->DrawSprite2DUV(atlas, kTutorialWhite, left, y, left + look.width, y + kTutorialPictureHeight, uv.x, uv.y,
                             uv.x + uv.w, uv.y + uv.h);
    }
}
