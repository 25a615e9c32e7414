// The cat care's images and drawing: the prompt icon's and the banner's loads and draws, and the weight and
// mood panel.
#include <cstdio>
#include <cstring>

#include "game2/menu/CatBanner.h"
#include "game2/menu/CatCare.h"
#include "game2/menu/CatPromptIcon.h"
#include "game2/menu/CatWeightText.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr uint32_t kCatPanelRed = 0xC4121EFFu;
constexpr uint32_t kCatPanelFill = 0x000000C8u;
constexpr uint32_t kCatOpaqueBlack = 0x000000FFu;
constexpr int32_t kCatPanelPips = 5;
constexpr float kCatPipStep = 24.0f;
constexpr float kCatPipSize = 32.0f;
constexpr int32_t kCatPipCell = 16;
constexpr int32_t kCatPipTexture = 2;
constexpr float kCatBannerScreenEnd = 854.0f;
constexpr int32_t kCatBannerIcon = 38;
constexpr int32_t kCatWeightTextChars = 32;
constexpr int32_t kTextWeight = 342, kTextMood = 343, kTextCount = 340, kTextTotal = 344;

// Seven points a layout: box corners, the weight label, the value's right edge, the unit, the mood label, the
// first pip.
struct CatPanelLayout {
    float box[4];
    float weightLabel[2];
    float value[2];
    float unit[2];
    float moodLabel[2];
    float pip[2];
};
// The second row is not the first one shifted: its box lies 294 further left, but the labels and
// pips 248 and the value 246. Moving a panel means changing each point.
constexpr CatPanelLayout kCatPanelLayouts[2] = {
    {{560, 34, 790, 102}, {564, 34}, {754, 34}, {772, 40}, {564, 66}, {664, 68}},
    {{266, 306, 588, 374}, {316, 306}, {508, 306}, {524, 312}, {316, 338}, {416, 340}},
};

RslTable* CatImages()
{
    return GetWmMenuWorld().StageEntry("DEBU_NEKO");
}

// Null for a missing table, an index out of range or an item without data, so callers can pass on
// a failed lookup's -1. A texture it returns is the caller's to give back through
// ReleaseCatTexture.
GameTexture* CatTexture(RslTable* table, int32_t item)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || table == nullptr || item < 0 || item >= int32_t(table->entryCount))
        return nullptr;
    void* image = table->GetItemData(item);
    return image != nullptr ? draw->CreateTexture(image, table->GetItemSize(item)) : nullptr;
}

// Takes the pointer by reference and clears it even when there is no drawing layer, so a second
// release does nothing.
void ReleaseCatTexture(GameTexture*& texture)
{
    if (texture != nullptr) {
        if (GameDraw2D* draw = GameDraw())
            draw->ReleaseTexture(texture);
    }
    texture = nullptr;
}

void CatSysText(const char* text, float x, float y)
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr || text == nullptr)
        return;
    int32_t handle = -1;
    sysMes->SetText(handle, text, 0, x, y, 1.0f, 1, kCatPanelRed, 0.0f, 0, 255);
}

// Cell n of cellSize cells of the texture as a size x size quad at (x, y).
void DrawCatCell(GameDraw2D& draw, GameTexture* texture, int32_t cell, int32_t cellSize, float x, float y, float size,
                 uint32_t colour)
{
    // The size check also keeps the divisions below from dividing by zero.
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0 || cell < 0)
        return;
    int32_t u = 0;
    int32_t v = 0;
    CatPromptIcon::CellOrigin(cell, texture->width, cellSize, &u, &v);
    const float w = float(texture->width);
    const float h = float(texture->height);
    // Pixel positions become fractions of the texture: a 16-pixel cell starting at u 16 in a
    // texture 64 wide spans 0.25 to 0.5.
    draw.DrawSprite2DUV(texture, colour, x, y, x + size, y + size, float(u) / w, float(v) / h,
                        float(u + cellSize) / w, float(v + cellSize) / h);
}

} // namespace

void CatPromptIcon::Load()
{
    RslTable* images = CatImages();
    RslTable* table = images != nullptr ? images->FindTable("INTERFACE") : nullptr;
    for (int32_t i = 0; i < kTextures; ++i) {
        // Releasing first lets Load run again without losing the old textures. If the table is
        // missing every slot ends up null, and drawing skips it.
        ReleaseCatTexture(textures[i]);
        textures[i] = CatTexture(table, i);
    }
    invisible = 0;
    x = kHomeX;
    y = kHomeY;
}

void CatPromptIcon::Release()
{
    for (GameTexture*& texture : textures)
        ReleaseCatTexture(texture);
}

void CatPromptIcon::Draw()
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || invisible != 0 || visible == 0)
        return;
    const int32_t texture = TextureIndex();
    const int32_t cell = TakeCell();
    if (texture < 0 || cell < 0)
        return;
    // The quad has the large cell's size whatever the cell size is, so a smaller cell is stretched
    // to fill it.
    DrawCatCell(*draw, textures[texture], cell, CellSize(), x, y, float(kLargeCell), 0xFFFFFFFFu);
}

void CatBanner::Load()
{
    Release();
    WmMenuWorld& world = GetWmMenuWorld();
    RslTable* messages = world.StageEntry("SYS_MESSAGE");
    RslTable* list = messages != nullptr ? messages->FindTable("DEBUNEKO") : nullptr;
    messageSet = CreateMessageSetFromItem(FindLanguageMessageItem(list));
    RslTable* images = CatImages();
    // Without the image table the index is -1, for which CatTexture returns null; the banner then
    // draws without its strip.
    strip = CatTexture(images, images != nullptr ? images->IndexOfItem("MESSAGE") : -1);
    invisible = 0;
    // In state 0 or 7 these zeros last only until the next Update, which puts both offsets back
    // off screen.
    x1 = x2 = 0.0f;
}

void CatBanner::Release()
{
    if (messageSet != 0)
        MessageSet::Destroy(messageSet);
    messageSet = 0;
    ReleaseCatTexture(strip);
}

void CatBanner::Draw(int32_t language)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || !Shows())
        return;
    // The width test also keeps the loop finite, since the width is its step. A strip 256 wide is
    // drawn at offsets 0, 256, 512 and 768 from x1; 1024 is past the end.
    if (strip != nullptr && strip->width > 0) {
        for (float offset = 0.0f; offset <= kCatBannerScreenEnd; offset += float(strip->width))
            draw->DrawSprite2DRect(strip, 0xFFFFFFFFu, x1 + offset, y - 55.0f, x1 + offset + float(strip->width),
                                   y - 55.0f + float(strip->height));
    }
    // Only the icon uses alpha. It stays clear while the banner slides in and turns opaque when
    // the banner waits for confirm; strip and text are drawn opaque and leave by sliding.
    if (GSysMes* sysMes = DaRidiziVude::sysMes)
        sysMes->ShowIcon(764.0f, kCatBannerIcon, 80.0f, 1.0f, 0xFFFFFF00u | uint32_t(alpha & 0xFF));
    // 427 is half of the 854 screen width, so the text is centred when x2 is 0 and its centre
    // starts at -373.
    const float centre = x2 + 427.0f;
    const float line = y - 15.0f;
    if (kind == kSuccess || kind == kMoodUp) {
        MessageSet::DrawGroupByLabel(messageSet, kind == kSuccess ? "DBNK_SUCCESS" : "DBNK_MOOD_UP", centre, line,
                                     kCatOpaqueBlack, kMessageAlignCentre);
        return;
    }
    // The loss: two texts and the value between them, centred as one line.
    char value[kCatWeightTextChars];
    CatWeightText(loss, language, value, sizeof value);
    // Zero-filled, and the loop copies at most 31 characters, so the text is always terminated.
    // The cast through unsigned char keeps bytes from 0x80 up from being sign-extended.
    char16_t wide[kCatWeightTextChars] = {};
    for (size_t i = 0; i + 1 < kCatWeightTextChars && value[i] != '\0'; ++i)
        wide[i] = char16_t(static_cast<unsigned char>(value[i]));
    float count = 0.0f;
    float width1 = 0.0f;
    float width2 = 0.0f;
    float valueWidth = 0.0f;
    MessageSet::MeasureGroupLabel(messageSet, "DBNK_WEIGHTLOSS1", &count, &width1);
    MessageSet::MeasureGroupLabel(messageSet, "DBNK_WEIGHTLOSS2", &count, &width2);
    MessageSet::MeasureText(messageSet, wide, &count, &valueWidth);
    // Widths of 100, 60 and 80 make a line of 240. With x2 at 0 it starts at 427 - 120 = 307, the
    // value follows at 407 and the second text at 467.
    float x = centre - (width1 + valueWidth + width2) / 2.0f;
    MessageSet::DrawGroupByLabel(messageSet, "DBNK_WEIGHTLOSS1", x, line, kCatOpaqueBlack, kMessageAlignLeft);
    x += width1;
    CatSysText(value, x, line);
    x += valueWidth;
    MessageSet::DrawGroupByLabel(messageSet, "DBNK_WEIGHTLOSS2", x, line, kCatOpaqueBlack, kMessageAlignLeft);
}

// Layouts 1 and 2 share the lower panel, and only 0 uses the upper one. Any other number draws
// nothing.
void CatCare::DrawStatusPanel(int32_t layout)
{
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || layout < 0 || layout > 2)
        return;
    const CatPanelLayout& at = kCatPanelLayouts[layout == 0 ? 0 : 1];
    draw->FillRect2D(kCatPanelFill, at.box[0], at.box[1], at.box[2], at.box[3]);
    CatSysText(GetLocalizedText(kTextWeight), at.weightLabel[0], at.weightLabel[1]);
    char text[kCatWeightTextChars];
    if (UsesPounds()) {
        // Pounds are at most four characters: the unit word always fits after them.
        char pounds[8];
        CatPoundsText(catWeight, pounds, sizeof pounds);
        std::snprintf(text, sizeof text, "%s ~507", pounds);
        // Number and unit are one string here, ending at 564 + 216 = 780 in the upper panel, just
        // inside the box edge at 790. Grams are drawn in two parts instead: the number ends at 763
        // and the unit starts at 769.
        DrawSysTextRightAligned(text, at.weightLabel[0] + 216.0f, at.weightLabel[1], 1.0f);
    } else {
        CatGramsText(catWeight, text, sizeof text);
        DrawSysTextRightAligned(text, at.value[0] + 9.0f, at.value[1], 1.0f);
        CatSysText("~501", at.unit[0] - 3.0f, at.unit[1]);
    }
    CatSysText(GetLocalizedText(kTextMood), at.moodLabel[0], at.moodLabel[1]);
    // Borrowed from the prompt icon, so the pips appear only while the prompt's images are loaded;
    // DrawCatCell skips a null texture.
    GameTexture* pips = prompt.textures[kCatPipTexture];
    for (int32_t i = 0; i < kCatPanelPips; ++i) {
        const float x = at.pip[0] + kCatPipStep * float(i);
        DrawCatCell(*draw, pips, 1, kCatPipCell, x, at.pip[1], kCatPipSize, 0xFFFFFFFFu);
        // Cell 1 is drawn for every pip, and cell 0 over it at full or zero alpha. A mood of 37
        // lights three pips, 0 to 2; from 50 up all five are lit and more changes nothing.
        const uint32_t alpha = LitMoodPips(catMood) > i ? 0xFFu : 0x00u;
        DrawCatCell(*draw, pips, 0, kCatPipCell, x, at.pip[1], kCatPipSize, 0xFFFFFF00u | alpha);
    }
}

void CatCare::DrawResult()
{
    // Shown only while the banner runs; steps 0 and 1 still wait for the result sound, and step 3
    // is about to delete the result.
    if (result == nullptr || result->step != 2)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr)
        return;
    DrawStatusPanel(1);
    // Has the same left and right edges as the lower panel and ends at 278, above that panel's top
    // at 306.
    draw->FillRect2D(kCatPanelFill, 266.0f, 242.0f, 588.0f, 278.0f);
    const bool total = resultKind == 1;
    CatSysText(GetLocalizedText(total ? kTextTotal : kTextCount), 316.0f, 242.0f);
    char count[kCatWeightTextChars];
    std::snprintf(count, sizeof count, "%d", result->count);
    DrawSysTextRightAligned(count, 506.0f, 242.0f, 1.0f);
    // Only the total gets a unit text; a plain count stands alone.
    if (total)
        CatSysText("~502", 525.0f, 242.0f);
}
