/*
 * Keeps a linked list of text items and draws them as sprites cut from the font atlases. SetText
 * creates or refreshes an item and raises its shown flag, and ShowIcon and SetArrowMark go through
 * it with a picture word as the text. Draw shows the flagged items, lowers the flag and frees the
 * items it finds without one. Update moves the waves separately, and DrawItem reads their offsets
 * by character position. Init must have made the atlases first, since DrawItem returns at once
 * without them.
 */
#include "game2/system/sysmes/GSysMes.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

struct Picture {
    const char* word;
    float degrees;
};

// Icons 0-47.
Picture IconPicture(int32_t icon)
{
    // One buffer per icon, because the returned Picture points into it after the function has
    // returned. Each holds a four-character word and its terminator.
    static char words[GSysMes::kIconCount][5];
    // Icons 10-13 and 34-37 turn their picture by 90 degrees every second number.
    const int32_t table = icon < 24 ? 2 : 3;
    const int32_t n = icon < 24 ? icon : icon - 24;
    int32_t index = n;
    float degrees = 0;
    // Four numbers share two pictures here, so later numbers move down by two. Icon 13 gives index
    // 11 at 90 degrees, "~211"; icon 47 has n = 23 and gives index 21, "~321".
    if (n >= 10 && n <= 13) {
        index = 10 + (n - 10) / 2;
        degrees = (n - 10) % 2 != 0 ? 90.0f : 0.0f;
    } else if (n > 13) {
        index = n - 2;
    }
    char* word = words[icon];
    word[0] = '~';
    word[1] = char('0' + table);
    word[2] = char('0' + index / 10);
    word[3] = char('0' + index % 10);
    word[4] = 0;
    return Picture{word, degrees};
}

// Kinds 1 and 3 are the pictures of kinds 0 and 2 turned by 180 degrees.
constexpr Picture kArrows[GSysMes::kArrowCount] = {
    {"~100", 0}, {"~100", 180}, {"~101", 0}, {"~101", 180}, {"~102", 0},
};

// The outline's eight copies: every shift of -1.5, 0 or +1.5 on both axes but none.
constexpr float kOutlineShifts[8][2] = {
    {-1.5f, -1.5f}, {0, -1.5f}, {1.5f, -1.5f}, {-1.5f, 0}, {1.5f, 0}, {-1.5f, 1.5f}, {0, 1.5f}, {1.5f, 1.5f},
};

// The copy belongs to the caller, who frees it with delete[]; null means memory ran out. The text
// itself must not be null.
char* CopyText(const char* text)
{
    const size_t length = strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy != nullptr)
        memcpy(copy, text, length + 1);
    return copy;
}

// Also takes a half-built wave from MakeWave, since delete[] accepts a null array.
void FreeWave(GSysMes::Wave* wave)
{
    if (wave == nullptr)
        return;
    delete[] wave->offsets;
    delete[] wave->speeds;
    delete wave;
}

// A wave over entries character positions, every one waiting to start; null when memory runs out.
GSysMes::Wave* MakeWave(int32_t entries, float startSpeed, float fall)
{
    GSysMes::Wave* wave = new (std::nothrow) GSysMes::Wave();
    if (wave == nullptr)
        return nullptr;
    wave->entries = entries;
    wave->fall = fall;
    // The trailing parentheses zero the offsets, and an offset of zero with a speed above zero is
    // what marks a character as waiting.
    wave->offsets = new (std::nothrow) float[size_t(entries)]();
    wave->speeds = new (std::nothrow) float[size_t(entries)]();
    if (wave->offsets == nullptr || wave->speeds == nullptr) {
        FreeWave(wave);
        return nullptr;
    }
    for (int32_t i = 0; i < entries; ++i)
        wave->speeds[i] = startSpeed;
    return wave;
}

// Characters start in order with the same speed and fall, so the last entry is the last to land.
// While it waits its speed is still above zero, which keeps the wave running. The test for no
// entries comes first, so index -1 is never read.
bool WaveEnded(const GSysMes::Wave& wave)
{
    return wave.entries == 0 ||
           (wave.offsets[wave.entries - 1] <= 0 && wave.speeds[wave.entries - 1] <= 0);
}

// Advances one frame: characters in the air move, and every period-th frame one waiting character
// may start. With the default period of 2 the first call only counts down and the second starts
// character 0.
void StepWave(GSysMes::Wave& wave, int32_t textLength)
{
    bool mayStart = false;
    if (--wave.countdown <= 0) {
        wave.countdown = wave.period;
        mayStart = true;
    }
    // The text may have grown since the wave began: its entries bound the walk.
    const int32_t count = textLength < wave.entries ? textLength : wave.entries;
    for (int32_t i = 0; i < count; ++i) {
        float& offset = wave.offsets[i];
        float& speed = wave.speeds[i];
        if (offset > 0) {
            // With start speed 4 and fall 1 the offset runs 4, 8, 11, 13, 14, 14, 13, 11, 8, 4 and
            // then lands. Offset and speed are both zeroed on landing, so the character neither
            // keeps falling nor starts again.
            offset += speed;
            if (offset <= 0) {
                offset = 0;
                speed = 0;
            } else {
                speed -= wave.fall;
            }
        } else if (mayStart && speed > 0) {
            // Returning here limits the start to one character per turn. Those behind it have not
            // started yet, so no moving character misses its step.
            offset = speed;
            return;
        }
    }
}

int32_t TextLength(const char* text)
{
    return text != nullptr ? int32_t(strlen(text)) : 0;
}

} // namespace

GSysMes::GSysMes() : Task(kTaskClassGSysMes)
{
    // Zero is a valid item id, so an empty slot has to be -1.
    for (int32_t& slot : arrows_)
        slot = -1;
    for (int32_t& slot : icons_)
        slot = -1;
}

Task* CreateGSysMes()
{
    return new GSysMes();
}

void GSysMes::Init()
{
    // A later Init still empties the items and slots but keeps the atlases, because it returns
    // once fonts_ is set.
    while (items_ != nullptr)
        FreeItem(items_);
    for (int32_t& slot : arrows_)
        slot = -1;
    for (int32_t& slot : icons_)
        slot = -1;
    GameDraw2D* draw = GameDraw();
    if (draw == nullptr || fonts_ != nullptr)
        return;
    fonts_ = new (std::nothrow) GameTexture*[kSysFontCount]();
    if (fonts_ == nullptr)
        return;
    for (int32_t font = 0; font < kSysFontCount; ++font) {
        uint8_t* image = DaRidiziVude::GetImage(kSysFontImages[font]);
        // A missing image is passed on as a null pointer with size 0, so the atlas slot is still
        // filled from CreateTexture.
        const int32_t size = image != nullptr ? DaRidiziVude::globalArchive.view.GetFileSize(kSysFontImages[font]) : 0;
        fonts_[font] = draw->CreateTexture(image, size > 0 ? uint32_t(size) : 0);
    }
}

void GSysMes::OnKill()
{
    // Items own their text and wave, so they go through FreeItem rather than being dropped with
    // the list head.
    while (items_ != nullptr)
        FreeItem(items_);
    if (fonts_ != nullptr) {
        GameDraw2D* draw = GameDraw();
        for (int32_t font = 0; font < kSysFontCount; ++font)
            if (fonts_[font] != nullptr && draw != nullptr)
                draw->ReleaseTexture(fonts_[font]);
        delete[] fonts_;
        // Null makes GetFontTexture answer null from here on and lets a later Init build the
        // atlases again.
        fonts_ = nullptr;
    }
}

GSysMes::Item* GSysMes::Find(int32_t id)
{
    for (Item* item = items_; item != nullptr; item = item->next)
        if (item->id == id)
            return item;
    return nullptr;
}

const GSysMes::Item* GSysMes::FindItem(int32_t id) const
{
    return const_cast<GSysMes*>(this)->Find(id);
}

GSysMes::Item* GSysMes::MakeItem()
{
    Item* item = new (std::nothrow) Item();
    if (item == nullptr)
        return nullptr;
    // The list is in ascending id order: the lowest free id is the first gap.
    Item** link = &items_;
    int32_t id = 0;
    // The walk stops at the first id that differs from the count. With ids 0, 1 and 3 it stops at
    // 3 with id 2, and linking the new item there keeps the order.
    while (*link != nullptr && (*link)->id == id) {
        link = &(*link)->next;
        ++id;
    }
    item->id = id;
    item->next = *link;
    *link = item;
    return item;
}

void GSysMes::FreeItem(Item* item)
{
    // Following the address of each link lets the first item be unlinked in the same way as the
    // others.
    for (Item** link = &items_; *link != nullptr; link = &(*link)->next) {
        if (*link == item) {
            *link = item->next;
            break;
        }
    }
    // A cleared slot lets the next ShowIcon or SetArrowMark make a new item at once. A handle kept
    // by a caller is not reachable here and has to go through SetText's stale-handle branch.
    for (int32_t& slot : arrows_)
        if (slot == item->id)
            slot = -1;
    for (int32_t& slot : icons_)
        if (slot == item->id)
            slot = -1;
    delete[] item->text;
    FreeWave(item->wave);
    delete item;
}

bool GSysMes::SetText(int32_t& handle, const char* text, int32_t font, float x, float y, float scale,
                      int16_t spacing, uint32_t colour, float angleDegrees, uint8_t outline, uint32_t outlineColour)
{
    if (text == nullptr)
        text = "";
    Item* item;
    if (handle == -1) {
        item = MakeItem();
        if (item == nullptr)
            return false;
        // The handle is set before the text is copied. If the copy fails, the item stays in the
        // list with its shown flag at 0, and the next Draw frees it.
        handle = item->id;
        item->text = CopyText(text);
        if (item->text == nullptr)
            return false;
    } else {
        item = Find(handle);
        if (item == nullptr) {
            handle = -1; // dropped at the last draw: shown again from the next call on
            return true;
        }
        // A text of equal length is written over the old one without a new allocation; the
        // terminator is already in place.
        if (item->text != nullptr && strlen(item->text) == strlen(text)) {
            memcpy(item->text, text, strlen(text));
        } else {
            delete[] item->text;
            item->text = CopyText(text);
            if (item->text == nullptr)
                return false;
        }
    }
    item->x = x;
    item->y = y;
    item->scale = scale;
    item->colour = colour;
    item->font = font;
    item->outline = outline;
    item->spacing = spacing;
    item->outlineColour = outlineColour;
    // Callers give degrees here, while the item stores radians, as SetItemAngle takes them.
    item->angle = angleDegrees * kDegreesToRadians;
    // Raised last, so a call that failed above does not count as showing the item this frame.
    item->shown = 1;
    return true;
}

bool GSysMes::ShowIcon(float x, int32_t icon, float y, float scale, uint32_t colour)
{
    if (icon < 0 || icon >= kIconCount)
        return false;
    const Picture picture = IconPicture(icon);
    return SetText(icons_[icon], picture.word, 0, x, y, scale, 0, colour, picture.degrees, 0, 255);
}

bool GSysMes::SetArrowMark(float x, float y, int32_t font, float scale, uint32_t colour, uint8_t outline,
                           uint32_t outlineColour, int32_t kind)
{
    if (kind < 0 || kind >= kArrowCount)
        kind = 0;
    const Picture& picture = kArrows[kind];
    return SetText(arrows_[kind], picture.word, font, x, y, scale, 0, colour, picture.degrees, outline,
                   outlineColour);
}

void GSysMes::SetItemPosition(int32_t id, float x, float y)
{
    if (Item* item = Find(id)) {
        item->x = x;
        item->y = y;
    }
}

void GSysMes::SetItemScale(int32_t id, float scale)
{
    if (Item* item = Find(id))
        item->scale = scale;
}

void GSysMes::SetItemColour(int32_t id, uint32_t colour)
{
    if (Item* item = Find(id))
        item->colour = colour;
}

void GSysMes::SetItemSpacing(int32_t id, int16_t spacing)
{
    if (Item* item = Find(id))
        item->spacing = spacing;
}

void GSysMes::SetItemOutline(int32_t id, uint8_t outline, uint32_t outlineColour)
{
    if (Item* item = Find(id)) {
        item->outline = outline;
        item->outlineColour = outlineColour;
    }
}

void GSysMes::SetItemAngle(int32_t id, float radians)
{
    if (Item* item = Find(id))
        item->angle = radians;
}

void GSysMes::SetIconPosition(int32_t slot, float x, float y)
{
    SetItemPosition(IconSlot(slot), x, y);
}

void GSysMes::SetIconScale(int32_t slot, float scale)
{
    SetItemScale(IconSlot(slot), scale);
}

void GSysMes::SetIconColour(int32_t slot, uint32_t colour)
{
    SetItemColour(IconSlot(slot), colour);
}

void GSysMes::SetArrowPosition(int32_t slot, float x, float y)
{
    SetItemPosition(ArrowSlot(slot), x, y);
}

void GSysMes::SetArrowScale(int32_t slot, float scale)
{
    SetItemScale(ArrowSlot(slot), scale);
}

void GSysMes::SetArrowColour(int32_t slot, uint32_t colour)
{
    SetItemColour(ArrowSlot(slot), colour);
}

float GSysMes::GetItemWidth(int32_t id) const
{
    const Item* item = FindItem(id);
    if (item == nullptr || item->text == nullptr)
        return 0;
    return MeasureSysText(item->text, item->font, item->scale, item->spacing);
}

void GSysMes::GetItemEnd(int32_t id, float* x, float* y) const
{
    const Item* item = FindItem(id);
    if (item == nullptr)
        return;
    // Either pointer may be null when the caller wants only one coordinate.
    if (x != nullptr)
        *x = item->x + GetItemWidth(id);
    if (y != nullptr)
        *y = item->y;
}

float GSysMes::GetItemHeight(int32_t id) const
{
    const Item* item = FindItem(id);
    return item != nullptr ? MeasureSysTextHeight(item->text, item->font, item->scale) : 0;
}

void GSysMes::StartTextWave(int32_t id, float startSpeed, float fall)
{
    Item* item = Find(id);
    if (item == nullptr || (item->wave != nullptr && !WaveEnded(*item->wave)))
        return;
    // Reached with no wave or an ended one, so the old arrays can go. The new wave is sized to the
    // text as it is now; a text that grows later gets no offsets for the added characters.
    FreeWave(item->wave);
    item->wave = MakeWave(TextLength(item->text), startSpeed, fall);
}

void GSysMes::Update()
{
    for (Item* item = items_; item != nullptr; item = item->next)
        if (item->wave != nullptr)
            StepWave(*item->wave, TextLength(item->text));
}

GameTexture* GSysMes::GetFontTexture(int32_t font) const
{
    return fonts_ != nullptr && font >= 0 && font < kSysFontCount ? fonts_[font] : nullptr;
}

SysRect GSysMes::GetGlyphRect(uint8_t c, int32_t font) const
{
    const GameTexture* atlas = GetFontTexture(font);
    return SysGlyphRect(c, font, atlas != nullptr ? float(atlas->width) : 0, atlas != nullptr ? float(atlas->height) : 0);
}

SysRect GSysMes::GetGlyphUV(const char* text, int32_t font) const
{
    const GameTexture* atlas = GetFontTexture(font);
    SysTextUnit unit;
    // The size test prevents a division by zero below, and the last condition also fills unit with
    // the first character or word.
    if (atlas == nullptr || atlas->width <= 0 || atlas->height <= 0 || NextSysTextUnit(text, unit) == nullptr)
        return SysRect();
    const float w = float(atlas->width), h = float(atlas->height);
    const SysRect rect = SysUnitRect(unit, font, w, h);
    return SysRect{rect.x / w, rect.y / h, rect.w / w, rect.h / h};
}

SysRect* GSysMes::BuildGlyphRects(const char* text, int32_t font) const
{
    const int32_t length = TextLength(text);
    // Every unit takes at least one byte, so the text's length is enough room, and the extra
    // rectangle stays zero as an end mark. "~100A" has six rectangles, of which two are filled.
    SysRect* rects = new (std::nothrow) SysRect[size_t(length) + 1]();
    if (rects == nullptr)
        return nullptr;
    const GameTexture* atlas = GetFontTexture(font);
    const float w = atlas != nullptr ? float(atlas->width) : 0, h = atlas != nullptr ? float(atlas->height) : 0;
    SysTextUnit unit;
    SysRect* out = rects;
    for (const char* p = text; (p = NextSysTextUnit(p, unit)) != nullptr;)
        *out++ = SysUnitRect(unit, font, w, h);
    return rects;
}

void GSysMes::Draw()
{
    for (Item* item = items_; item != nullptr;) {
        // Taken first because FreeItem deletes the item that holds the link.
        Item* next = item->next;
        if (item->shown == 0) {
            FreeItem(item);
        } else {
            // Infinite limits switch the clipping off for listed items.
            DrawItem(*item, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
            item->shown = 0;
        }
        item = next;
    }
}

void GSysMes::DrawTextNow(const char* text, int32_t font, float x, float y, float scale, uint32_t colour,
                          float angle, float clipLeft, float clipRight) const
{
    // A temporary that never enters the list and only borrows the text. Spacing, outline and wave
    // keep their defaults, so this path draws none of them.
    Item item;
    item.text = const_cast<char*>(text);
    item.font = font;
    item.x = x;
    item.y = y;
    item.scale = scale;
    item.colour = colour;
    item.angle = angle;
    DrawItem(item, clipLeft, clipRight);
}

void GSysMes::DrawItem(const Item& item, float clipLeft, float clipRight) const
{
    GameDraw2D* draw = GameDraw();
    GameTexture* atlas = GetFontTexture(item.font);
    // An atlas without an image has nothing to draw from.
    if (draw == nullptr || atlas == nullptr || atlas->width <= 0 || atlas->height <= 0 || item.text == nullptr)
        return;
    const float atlasW = float(atlas->width), atlasH = float(atlas->height);

    // A glyph is drawn whole or not at all, by its left edge, with both limits included. At x 100
    // and pen 30 the edge is 130, which passes for limits 120 and 200 even if the glyph reaches
    // past 200.
    auto inside = [&](float pen) {
        const float left = item.x + pen;
        return left >= clipLeft && left <= clipRight;
    };
    int32_t glyphs = 0;
    SysTextUnit unit;
    float pen = 0;
    // A first walk counts the sprites, because the batch is opened with their number. Its test and
    // its advance must match those of the drawing walk below, or the count would be wrong.
    for (const char* p = item.text; (p = NextSysTextUnit(p, unit)) != nullptr;) {
        if ((unit.word || unit.glyph != ' ') && inside(pen))
            ++glyphs;
        pen += SysUnitRect(unit, item.font, atlasW, atlasH).w * item.scale * kAdvance + float(item.spacing);
    }
    if (glyphs == 0)
        return;
    // "A B" with an outline makes 2 glyphs of 9 copies, 18 sprites; the blank only moves the pen.
    const int32_t copies = item.outline != 0 ? 9 : 1;
    draw->BeginSpriteBatch(glyphs * copies, atlas);

    const Wave* wave = item.wave;
    // A zero or negative angle takes the upright path.
    const bool rotated = item.angle > 0;
    const float c = std::fabs(std::cos(item.angle)), s = std::fabs(std::sin(item.angle));
    pen = 0;
    int32_t position = 0;
    // position counts units, not bytes: a four-character word is one step here, although the wave
    // has an entry for each of its bytes.
    for (const char* p = item.text; (p = NextSysTextUnit(p, unit)) != nullptr; ++position) {
        const SysRect g = SysUnitRect(unit, item.font, atlasW, atlasH);
        const float offset = wave != nullptr && position < wave->entries ? wave->offsets[position] : 0;
        if ((unit.word || unit.glyph != ' ') && inside(pen)) {
            // The outline copies come first and the unshifted text last, so that the text lies on
            // top of them.
            for (int32_t copy = 0; copy < copies; ++copy) {
                const bool last = copy == copies - 1;
                const float dx = last ? 0 : kOutlineShifts[copy][0];
                const float dy = last ? 0 : kOutlineShifts[copy][1];
                const uint32_t colour = last ? item.colour : item.outlineColour;
                if (!rotated) {
                    // One texel narrower than the glyph, so a neighbour's edge never bleeds in.
                    const float x0 = item.x + pen + dx, y0 = item.y - offset + dy;
                    draw->DrawSprite2DUV(atlas, colour, x0, y0, x0 + g.w * item.scale * kAdvance,
                                         y0 + g.h * item.scale, g.x / atlasW, g.y / atlasH, (g.x + g.w - 1) / atlasW,
                                         (g.y + g.h) / atlasH);
                } else {
                    // The glyph's box turned by the angle, corrected for the atlas's aspect; unscaled.
                    const float quadW = c * g.w + s * g.h * (atlasW / atlasH);
                    const float quadH = c * g.h + s * g.w * (atlasH / atlasW);
                    draw->DrawSprite2DUVRotated(atlas, colour, item.x + pen + g.w / 2 + dx,
                                                item.y - offset + g.h / 2 + dy, 0.5f, 0.5f, g.x / atlasW,
                                                g.y / atlasH, (g.x + g.w) / atlasW, (g.y + g.h) / atlasH, item.angle,
                                                quadW / atlasW, quadH / atlasH);
                }
            }
        }
        // The pen moves for clipped glyphs and blanks too, so clipping never shifts the glyphs
        // that remain.
        pen += g.w * item.scale * kAdvance + float(item.spacing);
    }
    draw->EndSpriteBatch();
}
