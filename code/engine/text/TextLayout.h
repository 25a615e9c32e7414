#pragma once
// Lays a UTF-8 text with markup out into positioned glyph items for one font engine: the style stack of
// the markup, a bitmap-font size for each style where the font has one and a FreeType size otherwise,
// kerning, synthetic bold and italic, wrapping at the last space before a line grows past the width,
// centred lines, per-line metrics and the box of the whole text.
//
// Units: positions and metrics in 26.6 with y upwards (the first baseline at 0, later lines below it at
// negative y), the box in whole pixels, scales in 1/1024. Bitmap-font items are drawn as quads
// (AddGlyphQuads); FreeType items are rasterised into an image (RenderToImage).
//
// A layout and the glyph items live on one thread.
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/text/BatchVertex.h"
#include "engine/text/BitmapFontSize.h"
#include "engine/text/FontEngine.h"
#include "engine/text/GenericBatch.h"
#include "engine/text/GlyphItem.h"
#include "engine/text/MarkupParser.h"

// 32-bit pixels, bytes R, G, B, A, rows rowPitch bytes apart.
struct TextImage {
    uint8_t* pixels;
    uint32_t width;
    uint32_t height;
    uint32_t rowPitch;
};

// A rectangle in 26.6 layout units, y upwards (top above bottom).
struct LayoutRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

class TextLayout : public RefCounted {
public:
    static constexpr int32_t kBoxStart = 32000;
    static constexpr uint32_t kShadowColour = 0xFF000000u;
    static constexpr uint32_t kItemCapacity = 64;

    struct Box {
        int32_t left = kBoxStart;    // smallest x
        int32_t top = -kBoxStart;    // largest y
        int32_t right = -kBoxStart;  // largest x
        int32_t bottom = kBoxStart;  // smallest y
    };

    TextLayout(FontEngine* engine, const TextStyle& base);
    // Base style of size 20, opaque white, in the engine's default font.
    explicit TextLayout(FontEngine* engine);

    // Makes style the stack's only entry and applies it; clears the lines, the cursor, the glyphs, the
    // break point and both item lists. Call before each new text.
    void SetStyle(const TextStyle& style);
    // Lays text out from the current cursor; lines longer than width pixels wrap.
    void Layout(const String& text, int32_t width);

    // Rasterises the FreeType items (backgrounds, shadows, glyphs, decorations) into image with the box's
    // left and top edges at origin. Bitmap-font items are left to AddGlyphQuads.
    void RenderToImage(const TextImage& image, int32_t originX, int32_t originY) const;
    // One quad per bitmap-font item of list into batch, from the glyph's atlas rectangle, its corners
    // moved by matrix (layout pixels, y down from the box's left and top edges, to the screen), each
    // colour channel times the tint's >> 8.
    void AddGlyphQuads(GenericBatch& batch, const Transform2x3& matrix, uint32_t tint,
                       const Array<RefPtr<GlyphItem>>& list) const;
    // An untextured quad over rectangle (26.6, y upwards), placed as AddGlyphQuads places glyphs.
    void AddRect(GenericBatch& batch, const Transform2x3& matrix, const LayoutRect& rectangle, uint32_t colour) const;

    const Box& Bounds() const { return box; }
    const Array<RefPtr<GlyphItem>>& Items() const { return items; }
    const Array<RefPtr<GlyphItem>>& ShadowItems() const { return shadowItems; }
    int32_t LineNumber() const { return lineNumber; }
    int32_t PenX() const { return penX; }
    int32_t PenY() const { return penY; }
    int32_t LineHeight() const { return lineHeight; }
    int32_t Ascender() const { return ascender; }
    int32_t Descender() const { return descender; }
    int32_t Scale() const { return scale; }
    bool HasBackground() const { return backgroundFlag; }
    bool HasDecoration() const { return decorationFlag; }
    const MarkupParser& Markup() const { return parser; }

    // The item's extent in 26.6: FreeType glyphs by their control box rounded outwards to whole pixels,
    // bitmap-font glyphs by their offsets and atlas rectangle at the item's scale.
    static LayoutRect ItemBox(const GlyphItem& item);
    // The pen advance of the item in 26.6.
    static int32_t ItemAdvance(const GlyphItem& item);

private:
    ~TextLayout() override;

    void SelectFont();
    void ApplyStyle();
    void StartLine();
    bool AddGlyph(uint32_t character);
    bool AddFreeTypeGlyph(GlyphItem& item, uint32_t character);
    void NewLine(bool wrap, int32_t width);
    void LineFeed();
    void CentreLine(int32_t width);
    void ComputeBox();
    void TakeItems(uint32_t from);

    RefPtr<FontEngine> engine;
    FTC_ScalerRec scaler = {};
    FTC_ScalerRec shadowScaler = {};
    FT_Size size = nullptr;
    FT_Size shadowSize = nullptr;
    RefPtr<BitmapFontSize> bitmapSize;
    RefPtr<BitmapFontSize> shadowBitmapSize;
    Box box;
    bool backgroundFlag = false;
    bool decorationFlag = false;
    MarkupParser parser;
    int32_t lineHeight = 0;
    int32_t ascender = 0;
    int32_t descender = 0;
    int32_t underlinePosition = 0;
    int32_t underlineThickness = 64;
    int32_t scale = 1024;
    int32_t lineAscender = 0;
    int32_t lineDescender = 0;
    int32_t firstLineAscender = 0;
    bool lineCentre = false;
    uint32_t lineFirstItem = 0;
    int32_t lineLeft = kBoxStart;
    int32_t lineRight = -kBoxStart;
    String text;
    uint32_t cursor = 0;
    FT_UInt glyphIndex = 0;
    FT_UInt previousGlyph = 0;
    uint32_t breakCursor = 0;
    int32_t breakItem = -1;
    int32_t lineNumber = 0;
    int32_t penY = 0;
    int32_t penX = 0;
    Array<RefPtr<GlyphItem>> items;
    Array<RefPtr<GlyphItem>> shadowItems;
};

// Blends a FreeType bitmap (mono, grey or BGRA) in colour into image with its top-left pixel at (x, y),
// clipped at the image's edges; other pixel modes draw nothing.
void DrawGlyphBitmap(const TextImage& image, const FT_Bitmap& bitmap, int32_t x, int32_t y, uint32_t colour);
// Sets every pixel of the rectangle [left, right) x [top, bottom), clipped at the image's edges.
void FillImageRect(const TextImage& image, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
