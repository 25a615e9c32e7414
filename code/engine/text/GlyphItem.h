#pragma once
// One positioned glyph of a text layout, and the process-wide pool its memory comes from.
//
// The pool hands out items from blocks of kBlockItems: the most recently freed item of the first block
// that has one, else that block's next never-used item, else a new block. A block other than the first
// is given back once all its items are free. Items the pool could not place in a block come from the C
// heap and go back there. The pool has no lock: layouts live on one thread.
#include <cstddef>
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include "engine/core/RefCounted.h"
#include "engine/text/BitmapFontSize.h"

// Positions and metrics in 26.6 (y upwards), scale in 1/1024, colours as bytes R, G, B, A (0: none).
class GlyphItem : public RefCounted {
public:
    GlyphItem() = default;
    // A copy shares the bitmap size and glyph record; a FreeType glyph is not copied (the copy has none).
    GlyphItem(const GlyphItem& other);

    static void* operator new(size_t bytes);
    static void operator delete(void* item);

    FT_Glyph glyph = nullptr; // owned; null for a bitmap-font glyph
    RefPtr<BitmapFontSize> bitmapSize;
    const BitmapGlyph* record = nullptr;
    int32_t penX = 0;
    int32_t penY = 0;
    int32_t kerning = 0; // added to the pen before this glyph
    int32_t underlinePosition = 0;
    int32_t underlineThickness = 0;
    int32_t ascender = 0;
    int32_t descender = 0;
    int32_t scale = 1024;
    uint32_t colour = 0;
    uint32_t background = 0;
    uint32_t underlineColour = 0;
    uint32_t strikeColour = 0;

private:
    // Destroys the FreeType glyph.
    ~GlyphItem() override;
};

namespace GlyphItemPool {

constexpr uint32_t kBlockItems = 2000;

// Blocks held and items taken from them, for tests of the pool's reuse and release.
uint32_t BlockCount();
uint32_t ItemsInUse();

} // namespace GlyphItemPool
