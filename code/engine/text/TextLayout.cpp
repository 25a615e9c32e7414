/*
 * Turns marked-up text into positioned glyph items, reading from cursor: a tag changes the style,
 * a character becomes an item at the pen, and a newline or an overfull line closes the line.
 * SetStyle has to run first, since it picks the font metrics and zeroes the cursor that Layout
 * carries on from. SelectFont decides between the two kinds of font, and AddGlyph builds items to
 * match. The line methods share the pen, the line metrics and the last break point, so their order
 * matters; ComputeBox comes last, once items have stopped moving.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include "engine/core/Utf.h"
#include "engine/text/LayoutMath.h"

namespace {

// The shear of synthetic italic in 16.16: x grows by 13930/65536 of y.
constexpr FT_Fixed kItalicShear = 13930;
constexpr int32_t kOnePixel = 64;

bool IsOutline(FT_Glyph glyph) { return glyph->format == FT_GLYPH_FORMAT_OUTLINE; }
bool IsBitmap(FT_Glyph glyph) { return glyph->format == FT_GLYPH_FORMAT_BITMAP; }

// An outline holds its absolute position in its own points, so it has to shift together with the
// pen. A bitmap or a bitmap-font record is measured from penX and penY, and moving the pen is
// enough.
void MoveGlyph(GlyphItem& item, int32_t dx, int32_t dy)
{
    item.penX = AddClamped(item.penX, dx);
    item.penY = AddClamped(item.penY, dy);
    if (item.glyph != nullptr && IsOutline(item.glyph)) {
        FT_Vector delta = {dx, dy};
        FT_Glyph_Transform(item.glyph, nullptr, &delta);
    }
}

} // namespace

TextLayout::TextLayout(FontEngine* engine, const TextStyle& base) : engine(engine)
{
    items.Reserve(kItemCapacity);
    SetStyle(base);
}

TextLayout::TextLayout(FontEngine* engine) : engine(engine)
{
    items.Reserve(kItemCapacity);
    TextStyle base;
    base.size = 20;
    base.colour = 0xFFFFFFFFu;
    base.font = engine != nullptr ? engine->DefaultFont() : nullptr;
    SetStyle(base);
}

TextLayout::~TextLayout() = default;

void TextLayout::SetStyle(const TextStyle& style)
{
    parser.Reset(style);
    SelectFont();
    lineAscender = ascender;
    firstLineAscender = ascender;
    lineDescender = descender;
    lineNumber = 0;
    cursor = 0;
    previousGlyph = 0;
    glyphIndex = 0;
    breakItem = -1;
    items.Clear();
    shadowItems.Clear();
    if (style.shadowFont)
        shadowItems.Reserve(items.capacity);
}

void TextLayout::SelectFont()
{
    const TextStyle& style = parser.Current();
    scaler.face_id = style.font.Get();
    scaler.width = FT_UInt(style.size > 0 ? style.size : 0);
    scaler.height = 0;
    scaler.pixel = 1;
    scaler.x_res = 0;
    scaler.y_res = 0;

    // A bitmap-font record wins over FreeType and leaves size null, which AddGlyph tests first to
    // tell the two apart. If neither is found, the earlier metrics remain and AddGlyph turns
    // characters down.
    bitmapSize = engine->FindBitmapSize(style.font.Get(), style.size);
    if (bitmapSize) {
        // 1024 stands for a scale of 1: a style of 30 over a record of 20 gives 30 * 1024 / 20 =
        // 1536.
        const int32_t recordSize = bitmapSize->Size();
        // A record made for no size at all cannot scale: it draws at its own size.
        scale = recordSize > 0 ? Clamp32(int64_t(style.size) * 1024 / recordSize) : 1024;
        lineHeight = ScaledShift(scale, bitmapSize->LineHeight(), 4);
        ascender = ScaledShift(scale, bitmapSize->Ascender(), 4);
        descender = ScaledShift(scale, bitmapSize->Descender(), 4);
        underlinePosition = ScaledShift(scale, bitmapSize->UnderlinePosition(), 4);
        underlineThickness = ScaledShift(scale, bitmapSize->UnderlineThickness(), 10);
        size = nullptr;
    } else {
        size = style.font ? engine->LookupSize(&scaler) : nullptr;
        if (size != nullptr) {
            const FT_Face face = size->face;
            scale = 1024;
            lineHeight = Clamp32(size->metrics.height);
            ascender = Clamp32(size->metrics.ascender);
            descender = Clamp32(size->metrics.descender);
            if (face->units_per_EM != 0) {
                const int64_t perEm = face->units_per_EM;
                // Font units to 26.6: -100 in a face of 1000 units per em at size 20 gives -100 *
                // 20 * 64 / 1000 = -128, two pixels below the baseline.
                underlinePosition = Clamp32(int64_t(face->underline_position) * style.size * 64 / perEm);
                underlineThickness = Clamp32(int64_t(face->underline_thickness) * style.size * 64 / perEm);
            }
        }
    }
    // A thickness of at least 64 still covers a whole pixel row after the >> 6 in RenderToImage; a
    // thinner line could round to no rows.
    if (underlineThickness < kOnePixel)
        underlineThickness = kOnePixel;

    shadowBitmapSize = nullptr;
    shadowSize = nullptr;
    if (style.shadowFont) {
        shadowBitmapSize = engine->FindBitmapSize(style.shadowFont.Get(), style.size);
        if (!shadowBitmapSize) {
            shadowScaler = scaler;
            shadowScaler.face_id = style.shadowFont.Get();
            shadowSize = engine->LookupSize(&shadowScaler);
        }
    }
}

// A taller style partway through a line raises the line's ascent. Below the first line, the glyphs
// already placed and the pen go down by the difference to make room: from 960 to 1280, down is
// -320, five pixels. The first line has nothing above it, so its baseline stays at 0 and the new
// ascent is just recorded.
void TextLayout::ApplyStyle()
{
    SelectFont();
    if (ascender > lineAscender) {
        if (lineNumber > 0) {
            const int32_t down = SubClamped(lineAscender, ascender);
            for (uint32_t i = lineFirstItem; i < items.count; ++i)
                MoveGlyph(*items[i], 0, down);
            penY = AddClamped(penY, down);
        } else {
            firstLineAscender = ascender;
        }
        lineAscender = ascender;
    }
    if (descender < lineDescender)
        lineDescender = descender;
    // Glyph indices belong to one face, so kerning must not pair the next glyph with one from
    // before the style change.
    previousGlyph = 0;
}

void TextLayout::StartLine()
{
    lineAscender = ascender;
    lineDescender = descender;
    lineCentre = false;
    lineFirstItem = items.count;
    lineLeft = kBoxStart;
    lineRight = -kBoxStart;
}

// The outer loop runs once per line, the inner one once per tag or character. When no character is
// left, the last line is centred before the box is taken, since centring moves its items.
void TextLayout::Layout(const String& laidOut, int32_t width)
{
    text = laidOut;
    penX = 0;
    penY = 0;
    parser.SetMarkupEnabled(true);
    const char* bytes = text.CStr();
    const uint32_t length = text.Length();
    for (;;) {
        StartLine();
        for (bool lineOpen = true; lineOpen;) {
            if (parser.ParseTag(text, cursor, engine.Get())) {
                ApplyStyle();
                continue;
            }
            uint32_t character = 0;
            if (!Utf8DecodeAt(cursor, character, bytes, length)) {
                CentreLine(width);
                ComputeBox();
                return;
            }
            if (character == '\n') {
                LineFeed();
                CentreLine(width);
                ++lineNumber;
                breakItem = -1;
                break;
            }
            // Centring is settled by the style of the line's first item; a tag further along the
            // line no longer changes it.
            if (items.count == lineFirstItem)
                lineCentre = (parser.Current().flags & TextStyle::kCentre) != 0;
            if (!AddGlyph(character))
                continue;
            const GlyphItem& item = *items[items.count - 1];
            const LayoutRect itemBox = ItemBox(item);
            lineLeft = std::min(lineLeft, itemBox.left >> 6);
            lineRight = std::max(lineRight, itemBox.right >> 6);
            // The test is strict and in whole pixels: with width 100, a line from 0 to 100 stays
            // and one from 0 to 101 wraps. The new item is already in the list, so NewLine can
            // drop it with the others after the break.
            if (int64_t(lineRight) - lineLeft > width) {
                NewLine(true, width);
                lineOpen = false;
                continue;
            }
            penX = AddClamped(penX, ItemAdvance(item));
            previousGlyph = glyphIndex;
        }
    }
}

bool TextLayout::AddGlyph(uint32_t character)
{
    const TextStyle& style = parser.Current();
    RefPtr<GlyphItem> item(new GlyphItem());
    item->penX = penX;
    item->penY = penY;
    item->colour = style.colour;
    item->background = style.background;
    if (style.flags & TextStyle::kUnderline)
        item->underlineColour = style.underlineColour != 0 ? style.underlineColour : style.colour;
    if (style.flags & TextStyle::kStrike)
        item->strikeColour = style.strikeColour != 0 ? style.strikeColour : style.colour;
    item->ascender = ascender;
    item->descender = descender;
    item->scale = scale;

    if (size != nullptr) {
        if (!AddFreeTypeGlyph(*item, character))
            return false;
    } else if (bitmapSize) {
        const BitmapGlyph* record = bitmapSize->Glyph(character);
        if (record == nullptr)
            return false;
        item->bitmapSize = bitmapSize;
        item->record = record;
        item->underlinePosition = underlinePosition;
        item->underlineThickness = underlineThickness;
        glyphIndex = 0;
        if (shadowBitmapSize) {
            if (const BitmapGlyph* shadowRecord = shadowBitmapSize->Glyph(character)) {
                RefPtr<GlyphItem> shadow(new GlyphItem(*item));
                shadow->bitmapSize = shadowBitmapSize;
                shadow->record = shadowRecord;
                shadow->penX = AddClamped(shadow->penX, (int64_t(style.shadowX) * scale) >> 10);
                shadow->penY = AddClamped(shadow->penY, (-int64_t(style.shadowY) * scale) >> 10);
                shadow->colour = kShadowColour;
                shadowItems.Append(shadow);
            }
        }
    } else {
        return false;
    }
    if (item->background != 0)
        backgroundFlag = true;
    if (item->underlineColour != 0 || item->strikeColour != 0)
        decorationFlag = true;
    items.Append(item);
    // A space is a place to wrap: the cursor already stands after it, and breakItem is its own
    // index. The markup stack is saved too, because tags between here and an overflow are parsed
    // again.
    if (character == ' ') {
        breakCursor = cursor;
        breakItem = int32_t(items.count - 1);
        parser.SaveStack();
    }
    return true;
}

bool TextLayout::AddFreeTypeGlyph(GlyphItem& item, uint32_t character)
{
    // Sizes live in the cache manager, which may have replaced the one looked up with the style.
    size = engine->LookupSize(&scaler);
    if (size == nullptr)
        return false;
    const FT_Face face = size->face;
    FT_UInt index = FT_Get_Char_Index(face, character);
    if (FT_Long(index) >= face->num_glyphs)
        index = 0;
    if (FT_HAS_KERNING(face) && previousGlyph != 0 && index != 0) {
        FT_Vector kerning = {0, 0};
        if (FT_Get_Kerning(face, previousGlyph, index, FT_KERNING_DEFAULT, &kerning) == 0) {
            // Kerning moves the pen itself, so the glyphs that follow shift too. The amount is
            // kept in the item so that its cell can start at the pen before kerning.
            penX = AddClamped(penX, kerning.x);
            item.penX = penX;
            item.kerning = Clamp32(kerning.x);
        }
    }
    FT_Glyph cached = engine->LookupGlyphByScaler(index, FT_LOAD_COLOR, &scaler);
    FT_Glyph glyph = nullptr;
    if (cached == nullptr || FT_Glyph_Copy(cached, &glyph) != 0)
        return false;
    item.glyph = glyph;

    const uint8_t flags = parser.Current().flags;
    // Shearing before the pen offset keeps the slant about the baseline. After it, a glyph on a
    // line at y -1280 would also slide 1280 * 13930 / 65536 = 272 units left, over four pixels.
    if ((flags & TextStyle::kItalic) && IsOutline(glyph)) {
        FT_Matrix shear = {0x10000, kItalicShear, 0, 0x10000};
        FT_Outline_Transform(&reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, &shear);
    }
    if ((flags & TextStyle::kBold) && (IsOutline(glyph) || IsBitmap(glyph))) {
        // One twenty-fourth of the em height in 26.6. At 20 pixels that is 1280 / 24 = 53: an
        // outline takes it as it is, while a bitmap grows by whole pixels, so its y strength drops
        // to 0 and its x strength becomes 64.
        const FT_Pos strength = FT_MulFix(face->units_per_EM, size->metrics.y_scale) / 24;
        FT_Pos xStrength = strength;
        FT_Pos yStrength = strength;
        if (IsOutline(glyph)) {
            FT_Outline_EmboldenXY(&reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, xStrength, yStrength);
        } else {
            yStrength = strength & ~FT_Pos(63);
            xStrength = yStrength != 0 ? yStrength : kOnePixel;
            FT_Bitmap_Embolden(engine->Library(), &reinterpret_cast<FT_BitmapGlyph>(glyph)->bitmap, xStrength,
                               yStrength);
        }
        // Glyph advances are 16.16, strengths 26.6.
        if (xStrength != 0)
            glyph->advance.x += xStrength * 1024;
        if (yStrength != 0)
            glyph->advance.y += yStrength * 1024;
    }
    if (IsBitmap(glyph)) {
        item.underlinePosition = -2 * kOnePixel;
        item.underlineThickness = kOnePixel;
    } else {
        FT_Vector pen = {item.penX, item.penY};
        FT_Glyph_Transform(glyph, nullptr, &pen);
        item.underlinePosition = underlinePosition;
        item.underlineThickness = underlineThickness;
    }
    glyphIndex = index;
    return true;
}

// Descenders are negative, so descender - lineDescender adds the depth of the line's deepest style
// beyond the current one: line height 1280 with -256 and -320 gives a step of 1280 - 256 + 320 =
// 1344, 21 pixels.
void TextLayout::LineFeed()
{
    penY = SubClamped(penY, int64_t(lineHeight) + descender - lineDescender);
    penX = 0;
}

// With a break point, the space and the items after it are dropped, and the text after the space
// is laid out again on the next line. Without one, the overflowing glyph stays and the line breaks
// after it.
void TextLayout::NewLine(bool wrap, int32_t width)
{
    LineFeed();
    if (wrap && breakItem >= 0) {
        cursor = breakCursor;
        TakeItems(uint32_t(breakItem));
        if (parser.RestoreSavedStack())
            SelectFont();
    }
    // Centring waits until the dropped items are gone, as it measures up to the last item in the
    // list.
    CentreLine(width);
    ++lineNumber;
    breakItem = -1;
}

void TextLayout::TakeItems(uint32_t from)
{
    while (items.count > from)
        items.PopBack();
    while (shadowItems.count > from)
        shadowItems.PopBack();
}

void TextLayout::CentreLine(int32_t width)
{
    if (!lineCentre || lineFirstItem >= items.count)
        return;
    // With left 2, right 42 and width 100 the shift is 60 / 2 - 2 = 28, and the line then runs
    // from 30 to 70.
    const int64_t left = ItemBox(*items[lineFirstItem]).left >> 6;
    const int64_t right = ItemBox(*items[items.count - 1]).right >> 6;
    const int64_t shift = (left + width - right) / 2 - left;
    for (uint32_t i = lineFirstItem; i < items.count; ++i)
        MoveGlyph(*items[i], Clamp32(shift * kOnePixel), 0);
}

LayoutRect TextLayout::ItemBox(const GlyphItem& item)
{
    if (item.glyph != nullptr) {
        FT_BBox cbox;
        FT_Glyph_Get_CBox(item.glyph, FT_GLYPH_BBOX_UNSCALED, &cbox);
        // Masking rounds down for negative values too: xMin -10 becomes -64, while xMax 70 becomes
        // (70 + 63) & ~63 = 128.
        LayoutRect r = {Clamp32(cbox.xMin & ~FT_Pos(63)), Clamp32((cbox.yMax + 63) & ~FT_Pos(63)),
                        Clamp32((cbox.xMax + 63) & ~FT_Pos(63)), Clamp32(cbox.yMin & ~FT_Pos(63))};
        if (IsBitmap(item.glyph)) {
            r.left = AddClamped(r.left, item.penX);
            r.right = AddClamped(r.right, item.penX);
            r.top = AddClamped(r.top, item.penY);
            r.bottom = AddClamped(r.bottom, item.penY);
        }
        return r;
    }
    const BitmapGlyph& g = *item.record;
    // The box encloses the quad AddGlyphQuads draws: top edge y offset below the pen line, atlas height
    // tall, both at the item's scale.
    const int32_t left = AddClamped(item.penX, ScaledShift(item.scale, g.xOffset, 4));
    const int32_t width = ScaledShift(item.scale, float(int64_t(g.atlasRight) - g.atlasLeft), 4);
    const int32_t top = AddClamped(item.penY, ScaledShift(item.scale, -g.yOffset, 4));
    const int32_t height = ScaledShift(item.scale, float(int64_t(g.atlasBottom) - g.atlasTop), 4);
    return LayoutRect{left, top, AddClamped(left, width), SubClamped(top, height)};
}

int32_t TextLayout::ItemAdvance(const GlyphItem& item)
{
    if (item.glyph != nullptr)
        return Clamp32(item.glyph->advance.x >> 10);
    return ScaledShift(item.scale, item.record->advance, 4);
}

// Each item adds its glyph box, its pen cell from descender to ascender and its decoration lines,
// so a space still takes up room. A text without items keeps the crossed-over start values.
void TextLayout::ComputeBox()
{
    int64_t left = kBoxStart * kOnePixel;
    int64_t top = -kBoxStart * kOnePixel;
    int64_t right = -kBoxStart * kOnePixel;
    int64_t bottom = kBoxStart * kOnePixel;
    auto widen = [&](int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
        left = std::min({left, x0, x1});
        right = std::max({right, x0, x1});
        bottom = std::min({bottom, y0, y1});
        top = std::max({top, y0, y1});
    };
    for (const RefPtr<GlyphItem>& held : items) {
        const GlyphItem& item = *held;
        const LayoutRect r = ItemBox(item);
        widen(r.left, r.bottom, r.right, r.top);
        // Taking the kerning off gives the pen as it stood before the pair was adjusted;
        // RenderToImage starts backgrounds and decorations at the same x.
        const int64_t cellLeft = int64_t(item.penX) - item.kerning;
        const int64_t advance = ItemAdvance(item);
        widen(cellLeft, int64_t(item.penY) + item.descender, cellLeft + advance, int64_t(item.penY) + item.ascender);
        if (item.underlineColour != 0) {
            const int64_t y = int64_t(item.penY) + item.underlinePosition;
            widen(cellLeft, y, cellLeft + advance, y - item.underlineThickness);
        }
        if (item.strikeColour != 0) {
            const int64_t y = int64_t(item.penY) + item.ascender / 3;
            widen(cellLeft, y, cellLeft + advance, y - item.underlineThickness);
        }
    }
    box.left = Clamp32(left >> 6);
    box.top = Clamp32(top >> 6);
    box.right = Clamp32(right >> 6);
    box.bottom = Clamp32(bottom >> 6);
}
