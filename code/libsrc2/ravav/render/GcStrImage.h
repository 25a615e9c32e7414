#pragma once
// Text images ("STRIMAGE", "STRIMAG2"): a pre-rendered bitmap font with the texts drawn from it. The file
// holds a header (and, for "STRIMAG2", a 128-byte font description), messages of up to 30 line indices,
// lines of up to 128 glyph indices, 20-byte glyph records and, at the next multiple of 32 bytes, a "GCT0"
// image of the glyph cells. GcStrImage binds such a file and is also the game library's bitmap font: it
// turns text into glyph-index strings, measures them and draws them as sprites (one sprite batch for a
// string of one font). A font may chain a second one for the glyphs it lacks.
//
// Glyph indices: 0 to 0x3FFF the glyph table, 0x4000 + n extra glyph n, the same plus 0x8000 the chained
// font's; a glyph-index string ends with kGcGlyphEnd. Files come big-endian and are converted in place
// once; every count, index and offset read from a file is checked against its size. Main thread only.
#include <cstdarg>
#include <cstdint>

#include "libsrc2/ravav/render/GcTexture.h"

constexpr uint16_t kGcGlyphEnd = 0xFFFF;
constexpr uint16_t kGcGlyphExtra = 0x4000;
constexpr uint16_t kGcGlyphChained = 0x8000;
constexpr uint32_t kGcMaxExtraGlyphs = 16;
constexpr uint32_t kGcMaxDrawPasses = 128;

struct GcGlyphRecord {
    uint16_t code;
    uint16_t left;
    uint16_t top;
    uint16_t width;
    uint16_t height;
    int16_t xOffset;
    int16_t yOffset;
    uint16_t advance;
    uint8_t unconverted[2];
    uint16_t spare;
};
static_assert(sizeof(GcGlyphRecord) == 20);

struct GcGlyphInfo {
    uint16_t left, top, width, height;
    int16_t xOffset, yOffset;
    uint16_t advance;
    uint8_t byte16;
    uint16_t code;
    GcTexture* texture;
    float s0, t0, s1, t1;
};

// One drawing of every glyph, moved by an offset and in its own colour (0xRRGGBBAA).
struct GcDrawPass {
    float x;
    float y;
    uint32_t colour;
};

class GcStrImage {
public:
    GcStrImage();
    virtual ~GcStrImage();
    GcStrImage(const GcStrImage&) = delete;
    GcStrImage& operator=(const GcStrImage&) = delete;

    // Binds the file of size bytes, converting it in place when it is big-endian; true, and nothing done,
    // when already loaded. False, with the file untouched, when its header, tables or glyph image do not
    // fit the size.
    bool Load(void* image, uint32_t size);
    // Frees an owned file, releases the texture and forgets the file; false when not loaded.
    bool Unload();

    // The glyph-index string of a text (output may be null to only walk it); returns the number of indices
    // before the end mark. Multi-byte text is Shift-JIS.
    int32_t ConvertText(const char* text, uint16_t* output) const;
    int32_t ConvertWide(const char16_t* text, uint16_t* output) const;

    // -1 when absent or not loaded.
    int32_t FindGlyph(uint16_t code, GcGlyphInfo* info = nullptr) const;
    // False for an index this font does not have.
    bool GetGlyphInfo(uint16_t glyph, GcGlyphInfo* info) const;
    GcGlyphRecord* FindGlyphRecord(uint16_t code) const;

    // The width of the string; -1 when not loaded. With centre and draw, x is the middle of the string.
    // rebind: the draw state follows the font of each glyph.
    float DrawGlyphs(float x, float y, const uint16_t* glyphs, bool centre, bool draw, bool rebind);
    // The 2D draw state of a font in the current colour, and its texture in slot 0.
    void Bind();

    float DrawText(float x, float y, const char16_t* text, bool centre, bool draw, bool rebind);
    float MeasureText(const char16_t* text);
    float DrawTextRight(float x, float y, const char16_t* text, bool draw, bool rebind);
    float DrawTextMB(float x, float y, const char* text, bool centre, bool draw, bool rebind);
    float MeasureTextMB(const char* text);
    float DrawTextRightMB(float x, float y, const char* text, bool draw, bool rebind);
    // Into at most 1023 characters, drawn with rebind on.
    float DrawFormatted(float x, float y, bool centre, bool draw, const char* format, ...);
    // Into at most 255 characters, the right edge at x.
    float DrawFormattedRight(float x, float y, bool draw, const char* format, ...);

    // Colours of this font and every font along its chain: SetColor takes the bytes R, G, B, A in memory
    // order, SetColorRGBA 0xRRGGBBAA.
    void SetColor(uint32_t rgbaBytes);
    void SetColorRGBA(uint32_t rgba);
    // Copies up to 128 passes; 0 turns passes off.
    void SetDrawPasses(const GcDrawPass* passes, uint32_t count);
    // The icon drawn for '@': once, while fewer than 16 extra glyphs exist.
    void AddIconGlyph(GcTexture* texture);

    int32_t CountLines(int32_t message) const;
    // lines x line height + (lines - 1) x spacing, unscaled.
    int32_t MessageHeight(int32_t message, int32_t spacing) const;
    float DrawLine(float x, float y, int32_t line, bool centre, bool draw);
    // Returns the widest line.
    float DrawMessage(float x, float y, int32_t message, int32_t spacing, bool centre, bool draw);
    float DrawMessageAligned(float x, float y, int32_t message, int32_t spacing, bool centreX, bool draw,
                             bool centreY);

    uint8_t loaded = 0;
    uint8_t* image = nullptr;
    // "STRIMAG2" only.
    uint8_t* fontDescription = nullptr;
    int16_t* messages = nullptr;
    int16_t* lines = nullptr;
    GcGlyphRecord* glyphs = nullptr;
    GcTextureImage* textureImage = nullptr;
    GcTexture texture;
    uint8_t colour[4] = {255, 255, 255, 255};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Added to every advance.
    float spacing = 0.0f;
    // Added to y for glyphs of the chained font.
    int32_t chainedYOffset = 0;
    // Glyph cells drawn upside down.
    uint8_t flip = 0;
    GcStrImage* chained = nullptr;
    // The file belongs to someone else and is never freed here.
    uint8_t imageNotOwned = 0;
    // Set for good by the first string drawn as one batch: glyphs then draw as batched sprites.
    uint8_t batched = 0;
    struct ExtraGlyph {
        GcTexture texture;
        GcGlyphRecord record;
    } extraGlyphs[kGcMaxExtraGlyphs] = {};
    uint32_t extraGlyphCount = 0;
    GcDrawPass drawPasses[kGcMaxDrawPasses] = {};
    uint32_t drawPassCount = 0;

    // The height of one line of text, unscaled; 0 before an image is bound.
    uint32_t LineHeight() const;

private:
    // Header fields once bound.
    uint32_t Count(uint32_t offset) const;
    uint16_t GlyphMargin() const;
    bool UsesUtf16() const;
    // This font's index of a code (table, then extra glyphs), or -1.
    int32_t Lookup(uint16_t code) const;
    // This font's, then the chained font's with 0x8000 added; kGcGlyphEnd when neither has it.
    uint16_t LookupChain(uint16_t code) const;
    void DrawGlyph(float x, float y, const GcGlyphInfo& info);
    // Text of either kind converted and drawn; the right-aligned form measures it first.
    template <typename Char>
    float DrawString(float x, float y, const Char* text, bool centre, bool draw, bool rebind);
    template <typename Char>
    float DrawStringRight(float x, float y, const Char* text, bool draw, bool rebind);
    uint32_t ColourRGBA() const;
    float DrawFormattedText(float x, float y, bool centre, bool draw, bool right, uint32_t limit, const char* format,
                            va_list arguments);
};
