/*
 * Turns text and stored messages into textured sprites, using a font file kept in the caller's
 * buffer. Load checks the file, converts it in place to little-endian and points its tables into
 * it. Text goes through the Convert functions and messages through DrawLine; both become a string
 * of glyph indices closed by kGcGlyphEnd, which DrawGlyphs walks to draw or, with draw false, to
 * measure. Codes this font lacks can come from the chained font, whose indices carry the
 * kGcGlyphChained flag. The buffer has to stay alive until Unload.
 */
#include "libsrc2/ravav/render/GcStrImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcSjis.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDescriptionSize = 128;
// Row lengths in 16-bit entries, the last one of each row kept for the end marker -1: up to 30
// lines per message and 128 glyphs per line.
constexpr uint32_t kMessageEntries = 31;
constexpr uint32_t kLineEntries = 129;
constexpr uint32_t kLineHeightAt = 12, kMessageCountAt = 16, kLineCountAt = 20, kGlyphCountAt = 24;
constexpr uint32_t kMarginAt = 28, kCodeKindAt = 30;
constexpr uint16_t kSpace = 32;
constexpr uint16_t kIconCode = 64;

uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The multi-byte codes of a text: one byte, or lead x 256 + trail. A lead byte before the terminator ends
// the text.
template <typename Visit>
void ForEachSjisCode(const char* text, Visit visit)
{
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    while (*p != 0) {
        if (GcSjisIsLead(*p)) {
            if (p[1] == 0)
                return;
            visit(uint16_t(p[0] << 8 | p[1]));
            p += 2;
        } else {
            visit(uint16_t(*p++));
        }
    }
}

size_t Length(const char* text)
{
    return std::strlen(text);
}

size_t Length(const char16_t* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

} // namespace

GcStrImage::GcStrImage() = default;

GcStrImage::~GcStrImage()
{
    Unload();
}

// Nothing is written to the buffer until the layout checks have passed, so a refused file is left
// as it was. On a font that is already loaded the call returns true without looking at the new
// file; changing fonts needs Unload first.
bool GcStrImage::Load(void* file, uint32_t size)
{
    if (loaded)
        return true;
    if (file == nullptr || size < kHeaderSize)
        return false;
    auto* bytes = static_cast<uint8_t*>(file);
    // The magic doubles as a byte-order mark: readable forwards it means big-endian, reversed it
    // means little-endian. The digit 2 marks the layout that has a 128-byte description after the
    // header.
    const bool bigEndian = std::memcmp(bytes, "STRIMAGE", 8) == 0 || std::memcmp(bytes, "STRIMAG2", 8) == 0;
    const bool second = bigEndian ? bytes[7] == '2' : std::memcmp(bytes, "2GAMIRTS", 8) == 0;
    auto field = [&](uint32_t at) { return bigEndian ? GcByteSwap32(Read32(bytes + at)) : Read32(bytes + at); };

    // Every table position follows from counts in the file: check the whole layout before converting.
    const uint64_t tables = second ? kHeaderSize + kDescriptionSize : kHeaderSize;
    const uint64_t messageCount = field(kMessageCountAt), lineCount = field(kLineCountAt);
    const uint64_t glyphCount = field(kGlyphCountAt);
    // The sums are 64-bit so that large counts cannot wrap past the size check. Without a
    // description, 10 messages and 20 lines put the line table at 32 + 10 x 62 = 652 and the
    // glyphs at 652 + 20 x 258 = 5812; the texture starts at the next multiple of 32 after the
    // glyphs.
    const uint64_t linesAt = tables + messageCount * kMessageEntries * 2;
    const uint64_t glyphsAt = linesAt + lineCount * kLineEntries * 2;
    const uint64_t textureAt = (glyphsAt + glyphCount * sizeof(GcGlyphRecord) + 31) & ~uint64_t(31);
    // Indices from kGcGlyphExtra up name the extra glyphs, so the file's own table must end below
    // it. The size test has to come before the Fits call, where size - textureAt would otherwise
    // wrap.
    if (glyphCount > kGcGlyphExtra || textureAt > size)
        return false;
    if (!GcTextureHeader::Fits(reinterpret_cast<const GcTextureImage*>(bytes + textureAt), uint32_t(size - textureAt)))
        return false;

    image = bytes;
    std::memset(bytes + 9, 0, 3);
    if (bigEndian) {
        // From here on the header is in converted order, so the field lambda, which swaps what it
        // reads from a big-endian file, must not be used any more; the counts are already in
        // locals.
        for (uint32_t at : {kLineHeightAt, kMessageCountAt, kLineCountAt, kGlyphCountAt})
            GcSwap32At(bytes + at);
        GcSwap16At(bytes + kMarginAt);
        GcSwap16At(bytes + kCodeKindAt);
        // The reversed magic marks the buffer as little-endian, so loading the same buffer again
        // after Unload does not swap it a second time.
        std::reverse(bytes, bytes + 8);
    }
    fontDescription = second ? bytes + kHeaderSize : nullptr;
    if (bigEndian && second)
        GcSwap32At(fontDescription + 64);
    messages = reinterpret_cast<int16_t*>(bytes + tables);
    lines = reinterpret_cast<int16_t*>(bytes + linesAt);
    glyphs = reinterpret_cast<GcGlyphRecord*>(bytes + glyphsAt);
    if (bigEndian) {
        // The message and line tables lie back to back and both hold 16-bit entries, so one pass
        // converts the two.
        for (uint8_t* p = bytes + tables; p < bytes + glyphsAt; p += 2)
            GcSwap16At(p);
        for (uint64_t g = 0; g < glyphCount; ++g) {
            uint8_t* record = bytes + glyphsAt + g * sizeof(GcGlyphRecord);
            // Offsets 16 and 17 are left out: they are the bytes kept in unconverted.
            for (uint32_t at : {0u, 2u, 4u, 6u, 8u, 10u, 12u, 14u, 18u})
                GcSwap16At(record + at);
        }
    }
    textureImage = reinterpret_cast<GcTextureImage*>(bytes + textureAt);
    GcTexture::InitFromImage(textureImage, &texture, 0, 1, 0, false, uint32_t(size - textureAt));
    scaleX = scaleY = 1.0f;
    loaded = 1;
    // Keeps Unload from calling free on the caller's buffer.
    imageNotOwned = 1;
    return true;
}

// The chain link, colour, draw passes and extra glyphs are not touched and carry over to the next
// Load, whereas the scales go back to 1 there.
bool GcStrImage::Unload()
{
    if (!loaded)
        return false;
    if (!imageNotOwned)
        std::free(image);
    GcTexture::Release(&texture);
    image = nullptr;
    fontDescription = nullptr;
    messages = lines = nullptr;
    glyphs = nullptr;
    textureImage = nullptr;
    loaded = 0;
    return true;
}

// An unloaded font reports 0, which makes the index checks built on these counts fail without a
// test of their own.
uint32_t GcStrImage::Count(uint32_t offset) const
{
    return loaded ? Read32(image + offset) : 0;
}

uint32_t GcStrImage::LineHeight() const
{
    return Count(kLineHeightAt);
}

uint16_t GcStrImage::GlyphMargin() const
{
    uint16_t margin = 0;
    if (loaded)
        std::memcpy(&margin, image + kMarginAt, 2);
    return margin;
}

// One font decides for the whole string: this one, or the chained one while this one is not
// loaded. A chained font is therefore searched with codes of this font's kind.
bool GcStrImage::UsesUtf16() const
{
    const GcStrImage* font = loaded ? this : (chained != nullptr && chained->loaded ? chained : nullptr);
    if (font == nullptr)
        return false;
    uint16_t kind;
    std::memcpy(&kind, font->image + kCodeKindAt, 2);
    return kind != 0;
}

// A linear search in which the first match wins and the file's table comes before the extra
// glyphs. An unloaded font finds nothing, even if it has extra glyphs.
int32_t GcStrImage::Lookup(uint16_t code) const
{
    if (!loaded)
        return -1;
    const uint32_t count = Count(kGlyphCountAt);
    for (uint32_t g = 0; g < count; ++g)
        if (glyphs[g].code == code)
            return int32_t(g);
    for (uint32_t n = 0; n < extraGlyphCount; ++n)
        if (extraGlyphs[n].record.code == code)
            return int32_t(kGcGlyphExtra + n);
    return -1;
}

uint16_t GcStrImage::LookupChain(uint16_t code) const
{
    const int32_t own = Lookup(code);
    if (own >= 0)
        return uint16_t(own);
    // One link is followed, not the chained font's own chain. Extra glyph n of the chained font
    // comes back as kGcGlyphChained + kGcGlyphExtra + n.
    if (chained != nullptr) {
        const int32_t other = chained->Lookup(code);
        if (other >= 0)
            return uint16_t(kGcGlyphChained + other);
    }
    // The end marker doubles as the answer for a missing glyph, so the converters have to filter
    // it out; written into the string it would cut the text short.
    return kGcGlyphEnd;
}

// Returns the number of glyphs without the end marker. A null output makes it a pure count;
// otherwise there must be room for one more entry than that. Codes without a glyph are dropped, so
// the result can be smaller than the number of characters.
int32_t GcStrImage::ConvertText(const char* text, uint16_t* output) const
{
    int32_t n = 0;
    const bool utf16 = UsesUtf16();
    ForEachSjisCode(text, [&](uint16_t code) {
        const uint16_t glyph = LookupChain(utf16 ? GcSjisToUtf16(code) : code);
        if (glyph == kGcGlyphEnd)
            return;
        if (output != nullptr)
            output[n] = glyph;
        ++n;
    });
    if (output != nullptr)
        output[n] = kGcGlyphEnd;
    return n;
}

int32_t GcStrImage::ConvertWide(const char16_t* text, uint16_t* output) const
{
    int32_t n = 0;
    const bool utf16 = UsesUtf16();
    for (const char16_t* p = text; *p != 0; ++p) {
        const uint16_t code = utf16 ? uint16_t(*p) : GcUtf16ToSjis(uint16_t(*p));
        // A character without a Shift-JIS code comes back as 0 and is dropped before the lookup,
        // so it cannot match a glyph record whose code is 0.
        const uint16_t glyph = code != 0 ? LookupChain(code) : kGcGlyphEnd;
        if (glyph == kGcGlyphEnd)
            continue;
        if (output != nullptr)
            output[n] = glyph;
        ++n;
    }
    if (output != nullptr)
        output[n] = kGcGlyphEnd;
    return n;
}

int32_t GcStrImage::FindGlyph(uint16_t code, GcGlyphInfo* info) const
{
    const int32_t glyph = Lookup(code);
    if (glyph >= 0 && info != nullptr)
        GetGlyphInfo(uint16_t(glyph), info);
    return glyph;
}

// The pointer leads into the file buffer or into this object's extra glyphs, so it must not be
// kept beyond Unload or the object's life.
GcGlyphRecord* GcStrImage::FindGlyphRecord(uint16_t code) const
{
    const int32_t glyph = Lookup(code);
    if (glyph < 0)
        return nullptr;
    if (glyph >= kGcGlyphExtra)
        return const_cast<GcGlyphRecord*>(&extraGlyphs[glyph - kGcGlyphExtra].record);
    return &glyphs[glyph];
}

// Expects an index without the kGcGlyphChained flag, on the font that owns the glyph. On failure
// info is left untouched.
bool GcStrImage::GetGlyphInfo(uint16_t glyph, GcGlyphInfo* info) const
{
    if (!loaded)
        return false;
    const GcGlyphRecord* record;
    GcTexture* glyphTexture;
    if (glyph >= kGcGlyphExtra) {
        const uint32_t n = glyph - kGcGlyphExtra;
        if (n >= extraGlyphCount)
            return false;
        record = &extraGlyphs[n].record;
        glyphTexture = const_cast<GcTexture*>(&extraGlyphs[n].texture);
    } else {
        if (glyph >= Count(kGlyphCountAt))
            return false;
        record = &glyphs[glyph];
        glyphTexture = const_cast<GcTexture*>(&texture);
    }
    info->left = record->left;
    info->top = record->top;
    info->width = record->width;
    info->height = record->height;
    info->xOffset = record->xOffset;
    info->yOffset = record->yOffset;
    info->advance = record->advance;
    info->byte16 = record->unconverted[0];
    info->code = record->code;
    info->texture = glyphTexture;
    // Held as floats so that the divisions below are not integer ones: left 32 and width 16 on a
    // texture 256 wide give 0.125 to 0.1875.
    const float w = glyphTexture->width, h = glyphTexture->height;
    info->s0 = record->left / w;
    info->t0 = record->top / h;
    info->s1 = (record->left + record->width) / w;
    info->t1 = (record->top + record->height) / h;
    return true;
}

uint32_t GcStrImage::ColourRGBA() const
{
    return uint32_t(colour[0]) << 24 | uint32_t(colour[1]) << 16 | uint32_t(colour[2]) << 8 | colour[3];
}

void GcStrImage::Bind()
{
    GcSetDrawState(1, 3, 1, 1, 1);
    GcBindTextureSlot(0, &texture);
}

void GcStrImage::DrawGlyph(float x, float y, const GcGlyphInfo& info)
{
    if (info.code == kSpace)
        return;
    // Scaling works outwards from the pen position: x 100, xOffset 2, width 10 and scaleX 1.5 give
    // a sprite from 103 to 118.
    const float x0 = x + info.xOffset * scaleX, y0 = y + info.yOffset * scaleY;
    const float x1 = x + (info.xOffset + info.width) * scaleX, y1 = y + (info.yOffset + info.height) * scaleY;
    // The flip exchanges the texture rows and leaves the sprite's corners where they are.
    const float t0 = flip ? info.t1 : info.t0, t1 = flip ? info.t0 : info.t1;
    auto sprites = [&] {
        if (drawPassCount == 0) {
            GcDrawSprite2DUV(info.texture, ColourRGBA(), x0, y0, x1, y1, info.s0, t0, info.s1, t1);
            return;
        }
        for (uint32_t p = 0; p < drawPassCount; ++p) {
            // Passes draw in array order, so later ones land on top. Each brings its own colour in
            // place of the font's, and its offset is not scaled.
            const GcDrawPass& pass = drawPasses[p];
            GcDrawSprite2DUV(info.texture, pass.colour, x0 + pass.x, y0 + pass.y, x1 + pass.x, y1 + pass.y, info.s0,
                             t0, info.s1, t1);
        }
    };
    if (batched) {
        sprites();
        return;
    }
    GcBindTextureSlot(0, info.texture);
    // The flag is raised for this glyph and lowered again afterwards; if it was already on, it
    // stays on.
    const bool alphaWasOff = GcRender.alphaFlag == 0;
    if (alphaWasOff)
        GcSetAlphaFlag(1);
    if (drawPassCount != 0) {
        GcBeginSpriteBatch(int32_t(drawPassCount), info.texture, false);
        sprites();
        GcEndSpriteBatch();
    } else {
        sprites();
    }
    if (alphaWasOff)
        GcSetAlphaFlag(0);
}

// Returns the string's width, or -1 when the font is not loaded. With draw false no sprite is
// submitted and centre has no effect, which is how the other methods measure.
float GcStrImage::DrawGlyphs(float x, float y, const uint16_t* string, bool centre, bool draw, bool rebind)
{
    if (!loaded)
        return -1.0f;
    // A measuring call of the same function supplies the width: a string 38 wide centred on x 100
    // starts at 81.
    if (centre && draw)
        x -= DrawGlyphs(x, y, string, false, false, rebind) / 2;
    // An empty string is 0 wide; without this exit the margin added at the end would be returned.
    if (string[0] == kGcGlyphEnd)
        return 0.0f;

    bool openedBatch = false;
    // A batch is opened for a single texture, so it is used when no glyph can come from another
    // one: no chained font and no extra glyphs.
    if (draw && chained == nullptr && extraGlyphCount == 0) {
        // The count announced has to match what DrawGlyph submits: spaces and unusable indices are
        // left out, and each remaining glyph counts once per pass. Two letters with a space
        // between them and two passes make 4.
        int32_t visible = 0;
        GcGlyphInfo info;
        for (const uint16_t* g = string; *g != kGcGlyphEnd; ++g)
            if ((*g & kGcGlyphChained) == 0 && GetGlyphInfo(*g, &info) && info.code != kSpace)
                ++visible;
        batched = 1;
        GcSetAlphaFlag(1);
        GcBeginSpriteBatch(visible * int32_t(drawPassCount != 0 ? drawPassCount : 1), &texture, false);
        openedBatch = true;
    }

    const float margin = GlyphMargin();
    float pen = x, width = 0;
    bool previousChained = false;
    for (const uint16_t* g = string; *g != kGcGlyphEnd; ++g) {
        const bool isChained = (*g & kGcGlyphChained) != 0;
        if (isChained && chained == nullptr)
            continue;
        GcStrImage* font = isChained ? chained : this;
        GcGlyphInfo info;
        // Indices from a caller or a file that name no glyph draw and advance nothing.
        if (!font->GetGlyphInfo(uint16_t(*g & ~kGcGlyphChained), &info))
            continue;
        // Binding happens where the string changes font. previousChained starts as false, which
        // takes this font as bound on entry.
        if (draw && rebind && isChained != previousChained)
            font->Bind();
        if (draw) {
            if (isChained) {
                // The chained font draws through its own DrawGlyph, with its own colour, passes
                // and flip, so the scale has to be handed over; it keeps these values afterwards.
                font->scaleX = scaleX;
                font->scaleY = scaleY;
                font->DrawGlyph(pen, y + float(chainedYOffset), info);
            } else {
                DrawGlyph(pen, y, info);
            }
        }
        // Neighbouring glyphs share the margin, so it comes off each advance and is added back
        // once at the end: two glyphs of advance 20 with margin 2, scale 1 and no spacing measure
        // 18 + 18 + 2 = 38. The spacing is not scaled.
        const float advance = (float(info.advance) - margin) * scaleX + spacing;
        pen += advance;
        width += advance;
        previousChained = isChained;
    }
    if (openedBatch) {
        GcEndSpriteBatch();
        GcSetAlphaFlag(0);
    }
    if (previousChained && rebind)
        Bind();
    return width + margin;
}

template <typename Char>
float GcStrImage::DrawString(float x, float y, const Char* text, bool centre, bool draw, bool rebind)
{
    // A char or char16_t yields at most one glyph, so the text's length plus the end marker is
    // enough room.
    std::vector<uint16_t> string(Length(text) + 1);
    if constexpr (std::is_same_v<Char, char>)
        ConvertText(text, string.data());
    else
        ConvertWide(text, string.data());
    return DrawGlyphs(x, y, string.data(), centre, draw, rebind);
}

template <typename Char>
float GcStrImage::DrawStringRight(float x, float y, const Char* text, bool draw, bool rebind)
{
    // Here x is the right edge: the text is measured first and starts that width further left.
    return DrawString(x - DrawString(0.0f, 0.0f, text, false, false, false), y, text, false, draw, rebind);
}

float GcStrImage::DrawText(float x, float y, const char16_t* text, bool centre, bool draw, bool rebind)
{
    return DrawString(x, y, text, centre, draw, rebind);
}

float GcStrImage::MeasureText(const char16_t* text)
{
    return DrawString(0.0f, 0.0f, text, false, false, false);
}

float GcStrImage::DrawTextRight(float x, float y, const char16_t* text, bool draw, bool rebind)
{
    return DrawStringRight(x, y, text, draw, rebind);
}

float GcStrImage::DrawTextMB(float x, float y, const char* text, bool centre, bool draw, bool rebind)
{
    return DrawString(x, y, text, centre, draw, rebind);
}

float GcStrImage::MeasureTextMB(const char* text)
{
    return DrawString(0.0f, 0.0f, text, false, false, false);
}

float GcStrImage::DrawTextRightMB(float x, float y, const char* text, bool draw, bool rebind)
{
    return DrawStringRight(x, y, text, draw, rebind);
}

float GcStrImage::DrawFormattedText(float x, float y, bool centre, bool draw, bool right, uint32_t limit,
                                    const char* format, va_list arguments)
{
    char text[1024];
    // Longer output is truncated to limit bytes, at most 1023. A cut through a two-byte code
    // leaves a lone lead byte at the end, where ForEachSjisCode stops.
    std::vsnprintf(text, std::min<size_t>(limit + 1, sizeof text), format, arguments);
    return right ? DrawTextRightMB(x, y, text, draw, true) : DrawTextMB(x, y, text, centre, draw, true);
}

float GcStrImage::DrawFormatted(float x, float y, bool centre, bool draw, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const float width = DrawFormattedText(x, y, centre, draw, false, 1023, format, arguments);
    va_end(arguments);
    return width;
}

float GcStrImage::DrawFormattedRight(float x, float y, bool draw, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const float width = DrawFormattedText(x, y, false, draw, true, 255, format, arguments);
    va_end(arguments);
    return width;
}

// The value is copied as it lies in memory, red byte first. The walk colours the chained fonts too
// and ends at null or when the chain comes back to this font.
void GcStrImage::SetColor(uint32_t rgbaBytes)
{
    for (GcStrImage* font = this; font != nullptr; font = font->chained) {
        std::memcpy(font->colour, &rgbaBytes, 4);
        if (font->chained == this)
            break;
    }
}

void GcStrImage::SetColorRGBA(uint32_t rgba)
{
    // Going through a byte array makes the result independent of the host's byte order: 0x11223344
    // ends up as 0x11, 0x22, 0x33, 0x44 in colour, which ColourRGBA packs back into the same
    // number.
    const uint8_t bytes[4] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    uint32_t inMemory;
    std::memcpy(&inMemory, bytes, 4);
    SetColor(inMemory);
}

// The passes are copied, so the caller's array may go away. Passes beyond kGcMaxDrawPasses are cut
// off, and a count of 0 returns to one sprite in the font's colour.
void GcStrImage::SetDrawPasses(const GcDrawPass* passes, uint32_t count)
{
    drawPassCount = std::min(count, kGcMaxDrawPasses);
    std::copy(passes, passes + drawPassCount, drawPasses);
}

// The icon answers to code 64, and a second call changes nothing. Lookup tries the file's table
// first, so the icon appears when the font has no glyph of its own for that code. Having it also
// turns off the batching in DrawGlyphs.
void GcStrImage::AddIconGlyph(GcTexture* icon)
{
    if (extraGlyphCount >= kGcMaxExtraGlyphs)
        return;
    for (uint32_t n = 0; n < extraGlyphCount; ++n)
        if (extraGlyphs[n].record.code == kIconCode)
            return;
    ExtraGlyph& extra = extraGlyphs[extraGlyphCount++];
    extra.texture = *icon;
    extra.record = GcGlyphRecord{kIconCode, 0, 0, 27, 27, 1, 1, 29, {0, 0}, 0};
}

int32_t GcStrImage::CountLines(int32_t message) const
{
    if (!loaded || message < 0 || uint32_t(message) >= Count(kMessageCountAt))
        return 0;
    const int16_t* entries = messages + size_t(message) * kMessageEntries;
    int32_t n = 0;
    // The bound of 30 ends the scan even if a full row carries no end marker.
    while (n < int32_t(kMessageEntries) - 1 && entries[n] != -1)
        ++n;
    return n;
}

// Spacing counts between lines, not after the last: 3 lines of height 24 with spacing 4 give 72 +
// 8 = 80. The sum is 64-bit and then clamped, since height and spacing can be large. No lines give
// minus the spacing.
int32_t GcStrImage::MessageHeight(int32_t message, int32_t lineSpacing) const
{
    const int64_t lineCount = CountLines(message);
    const int64_t height = lineCount * int64_t(LineHeight()) + (lineCount - 1) * int64_t(lineSpacing);
    return int32_t(std::clamp<int64_t>(height, INT32_MIN, INT32_MAX));
}

float GcStrImage::DrawLine(float x, float y, int32_t line, bool centre, bool draw)
{
    if (!loaded)
        return -1.0f;
    // At most 128 glyphs are copied below, so the end marker always fits. A line number out of
    // range leaves the string empty and the width 0.
    uint16_t string[kLineEntries];
    uint32_t n = 0;
    if (line >= 0 && uint32_t(line) < Count(kLineCountAt)) {
        const int16_t* entries = lines + size_t(line) * kLineEntries;
        const uint32_t glyphCount = Count(kGlyphCountAt);
        for (uint32_t i = 0; i + 1 < kLineEntries && entries[i] != -1; ++i) {
            // A glyph index from the file that is not in its table is left out.
            if (entries[i] < 0 || uint32_t(entries[i]) >= glyphCount)
                continue;
            // The entry is resolved again through its code, so when several records share a code
            // the first of them is drawn.
            const int32_t glyph = Lookup(glyphs[entries[i]].code);
            if (glyph >= 0)
                string[n++] = uint16_t(glyph);
        }
    }
    string[n] = kGcGlyphEnd;
    return DrawGlyphs(x, y, string, centre, draw, true);
}

float GcStrImage::DrawMessage(float x, float y, int32_t message, int32_t lineSpacing, bool centre, bool draw)
{
    const int32_t count = CountLines(message);
    const float step = (float(LineHeight()) + float(lineSpacing)) * scaleY;
    float widest = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int16_t line = messages[size_t(message) * kMessageEntries + size_t(i)];
        // With centre set, each line is centred on x by its own width.
        widest = std::max(widest, DrawLine(x, y + float(i) * step, line, centre, draw));
    }
    return widest;
}

float GcStrImage::DrawMessageAligned(float x, float y, int32_t message, int32_t lineSpacing, bool centreX, bool draw,
                                     bool centreY)
{
    // A measuring pass finds the widest line, and the block is then moved as a whole: its lines
    // keep a common left edge, unlike those DrawMessage centres one by one.
    const float widest = DrawMessage(x, y, message, lineSpacing, false, false);
    if (centreX)
        x -= widest / 2;
    if (centreY)
        y -= float(MessageHeight(message, lineSpacing)) / 2;
    return DrawMessage(x, y, message, lineSpacing, false, draw);
}
