// The system message's button pictures: a "*" and its code character in a line of the window's own copy
// become two blanks and a picture placed over them.
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/SysMessage.h"
#include "libsrc2/ravav/render/GcStrImage.h"

namespace {

constexpr float kPictureCentreX = 427.0f;
constexpr float kPictureHeight = 32.0f;
constexpr float kSquare = 33.0f;
constexpr uint32_t kPictureWhite = 0xFFFFFFFFu;

// Where a picture's left edge lies: moved with the text slide, or fixed to the record's x.
enum class Edge : uint8_t { kSliding, kFixed };

struct PictureKind {
    char code;
    const char* word; // the image word of the system text atlas
    Edge edge;
    float offset;
    float width;
};

// By type; "-" and "m" both give type 6.
constexpr PictureKind kKinds[] = {
    {'a', "~212", Edge::kSliding, 0, 32},   {'b', "~213", Edge::kSliding, 0, 32},
    {'c', "~220", Edge::kSliding, 0, 32},   {'z', "~216", Edge::kSliding, -30, 64},
    {'+', "~219", Edge::kSliding, 0, 32},   {'s', "~218", Edge::kSliding, 0, 32},
    {'-', "~209", Edge::kSliding, 0, 32},   {'1', "~217", Edge::kSliding, -30, 64},
    {'2', "~200", Edge::kSliding, 0, 32},   {'x', "~214", Edge::kSliding, 0, 32},
    {'y', "~215", Edge::kSliding, 0, 32},   {'R', "~221", Edge::kSliding, 0, 32},
    {'l', "~216", Edge::kFixed, -16, 64},   {'r', "~217", Edge::kFixed, -16, 64},
    {'L', "~220", Edge::kFixed, -6, 32},    {'p', "~208", Edge::kFixed, -6, 32},
    {'D', "~200", Edge::kFixed, 0, 32},     {'Q', "~218", Edge::kFixed, 0, 32},
    {'W', "~219", Edge::kFixed, 0, 32},
};
constexpr int16_t kKindCount = int16_t(sizeof(kKinds) / sizeof(kKinds[0]));

// The type of a code character, -1 for one that names none.
int16_t TypeOf(char16_t code)
{
    if (code == u'm')
        return 6;
    for (int16_t type = 0; type < kKindCount; ++type)
        if (char16_t(kKinds[type].code) == code)
            return type;
    return -1;
}

// The advances of the first count glyphs of text in the set's text image.
float Advances(int32_t set, const char16_t* text, int32_t count)
{
    MessageSet* record = MessageSet::FindRecord(set);
    GcStrImage* image = record != nullptr ? record->MeasuringImage() : nullptr;
    float sum = 0.0f;
    for (int32_t i = 0; image != nullptr && i < count && text[i] != 0; ++i) {
        GcGlyphInfo info{};
        if (image->FindGlyph(uint16_t(text[i]), &info) >= 0)
            sum += float(info.advance);
    }
    return sum;
}

} // namespace

void SysMessage::LayOutPictures()
{
    int32_t placed = 0;
    const int32_t layoutLines = TwoLineLayout() ? 2 : 1;
    const bool japanese = GameSystem.gameLanguage == 0;
    for (int32_t n = 0; n < layoutLines && n < lineCount; ++n) {
        char16_t* text = lines[n];
        float units = 0.0f, width = 0.0f;
        MessageSet::MeasureText(messageSet, text, &units, &width);
        float y = TwoLineLayout() ? (n == 0 ? 59.0f : 93.0f) : 76.0f;
        y -= japanese ? 13.0f : 12.0f;
        for (int32_t i = 0; text[i] != 0 && placed < kPictures; ++i) {
            if (text[i] != u'*')
                continue;
            Picture& picture = pictures[placed++];
            if (japanese)
                picture.x = kPictureCentreX - width / 2.0f + Advances(messageSet, text, i);
            else
                picture.x = units > 0.0f ? (float(i) - units / 2.0f) * (width / units) + kPictureCentreX - 6.0f : kPictureCentreX;
            picture.y = y;
            const char16_t code = text[i + 1];
            // A code that names no picture keeps the type the record held.
            if (const int16_t type = TypeOf(code); type >= 0)
                picture.type = type;
            picture.visible = 1;
            text[i] = u' ';
            if (code != 0)
                text[i + 1] = u' ';
        }
    }
    for (int32_t i = placed; i < kPictures; ++i)
        pictures[i].visible = 0;
}

void SysMessage::DrawPictures(float slide)
{
    GameDraw2D* draw = GameDraw();
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (draw == nullptr)
        return;
    for (const Picture& picture : pictures) {
        if (picture.visible == 0)
            continue;
        draw->FillRect2D(kPictureWhite, picture.x + slide, picture.y, picture.x + slide + kSquare, picture.y + kSquare);
        const PictureKind& kind = kKinds[picture.type >= 0 && picture.type < kKindCount ? picture.type : 0];
        GameTexture* atlas = sysMes != nullptr ? sysMes->GetFontTexture(0) : nullptr;
        if (atlas == nullptr)
            continue;
        const SysRect uv = sysMes->GetGlyphUV(kind.word, 0);
        const float left = picture.x + (kind.edge == Edge::kSliding ? slide : 0.0f) + kind.offset;
        draw->DrawSprite2DUV(atlas, kPictureWhite, left, picture.y, left + kind.width, picture.y + kPictureHeight, uv.x, uv.y,
                             uv.x + uv.w, uv.y + uv.h);
    }
}
