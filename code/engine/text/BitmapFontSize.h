#pragma once
// One pixel size of an engine bitmap font: metrics, ranges of character codes with one glyph record per
// code, kerning pairs and the glyph atlas the records' rectangles lie in.
//
// Description file of one size (values in the stream's byte order, swapped when the stream asks for it):
// size (i32), line height, ascender, descender, underline position (f32, pixels), underline thickness
// (f32, 1/64 pixel), range count (u32), per range its first and end code (u16 each, end one past the last
// code) and end - first glyph records of twelve 32-bit values (x offset, y offset, advance, fourth value,
// atlas left, top, right, bottom, box x0, y0, x1, y1), kerning count (u32), per pair its key (u32: first
// code in the low half, second in the high half) and offset (f32). Counts are checked against the bytes
// the stream has left and a range may not end before it begins.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/files/File.h"
#include "engine/render/GpuTexture.h"
#include "engine/text/BatchVertex.h"

struct BitmapGlyph {
    float advance;  // added to the pen after the glyph
    float xOffset;  // pen to the glyph's left edge
    float yOffset;  // glyph's top edge above the pen line, negated
    float fourth;   // 1.0 in a fresh record; kept for the file
    int32_t atlasLeft;
    int32_t atlasTop;
    int32_t atlasRight;  // exclusive
    int32_t atlasBottom; // exclusive
    float boxX0;    // ink box relative to the pen, for measuring
    float boxY0;
    float boxX1;
    float boxY1;
};

static_assert(sizeof(BitmapGlyph) == 48, "twelve 32-bit values");

// A box of text in pixels.
struct TextBox {
    float left;
    float top;
    float right;
    float bottom;
};

class BitmapFontSize : public RefCounted {
public:
    static constexpr uint16_t kNoRange = 0xFFFF;
    static constexpr uint32_t kKerningBuckets = 32;

    struct Header {
        int32_t size;
        float lineHeight;
        float ascender;
        float descender;
        float underlinePosition;
        float underlineThickness; // 1/64 pixel
    };

    // Shares the atlas's texture and view and copies its size words; empty otherwise.
    explicit BitmapFontSize(const GpuTexture& atlas);

    // One size record from the stream. False at the first short read, at a count the stream cannot hold
    // or at a range that ends before it begins; what was read before stays.
    bool Read(File& stream);
    // One size record to the stream, kerning pairs bucket by bucket in chain order; false at the first
    // write the stream does not take in full.
    bool Write(File& stream) const;

    // The range and glyph index of code, false when no range holds it. Codes below 128 go through the
    // ASCII index; others belong to the first range whose end code is not below them, if it starts at or
    // below them (so a code equal to one range's end is not found even when the next range starts there).
    bool FindGlyph(uint32_t code, uint32_t* range, uint32_t* glyph) const;
    // The glyph record of code, or null.
    const BitmapGlyph* Glyph(uint32_t code) const;
    uint32_t GlyphCount() const;

    // Building a record in code: the header, a range with its end - first glyph records (false, nothing
    // added, when end is below first) and a kerning pair (a key already present takes the new offset).
    void SetHeader(const Header& values) { header = values; }
    bool AddRange(uint16_t first, uint16_t end, const BitmapGlyph* glyphs);
    void SetKerning(uint32_t key, float offset);
    // The offset of the pair (first, second), 0 when none is set.
    float Kerning(uint32_t first, uint32_t second) const;
    uint32_t KerningCount() const { return kerningCount; }

    // Points the ASCII index entries of range's codes below 128 at it.
    void IndexAsciiRange(uint32_t range);

    // The transformed ink box of one line of UTF-8 text (x scale m[0][0], x offset m[0][2], y scale
    // m[1][1], y offset m[1][2]), with kerning; all zero for an empty text. Codes the font lacks are
    // skipped; decoding stops at the first bad sequence.
    void MeasureText(const char* text, uint32_t length, const Transform2x3& transform, TextBox* box) const;
    // The untransformed box from the glyphs' offsets and atlas widths, without kerning.
    void TextBounds(const char* text, uint32_t length, TextBox* box) const;

    int32_t Size() const { return header.size; }
    float LineHeight() const { return header.lineHeight; }
    float Ascender() const { return header.ascender; }
    float Descender() const { return header.descender; }
    float UnderlinePosition() const { return header.underlinePosition; }
    float UnderlineThickness() const { return header.underlineThickness; }
    uint32_t RangeCount() const { return firstCodes.count; }
    uint16_t RangeFirst(uint32_t range) const { return firstCodes[range]; }
    uint16_t RangeEnd(uint32_t range) const { return endCodes[range]; }
    const BitmapGlyph* RangeGlyph(uint32_t range, uint32_t glyph) const { return &glyphs[range][glyph]; }
    uint16_t AsciiIndex(uint32_t code) const { return asciiIndex[code]; }
    const GpuTexture& Atlas() const { return atlas; }

private:
    struct KerningEntry {
        uint32_t key;
        float offset;
        KerningEntry* next;
    };

    ~BitmapFontSize() override;
    void AppendRange(uint16_t first, uint16_t end, const Array<BitmapGlyph>& records);
    void ClearKerning();
    static uint32_t KerningBucket(uint32_t key) { return (key * 0x9E3779B9u) >> 27; }

    GpuTexture atlas;
    Header header = {};
    Array<uint16_t> firstCodes;
    Array<uint16_t> endCodes;
    Array<Array<BitmapGlyph>> glyphs;
    KerningEntry* kerning[kKerningBuckets] = {};
    uint32_t kerningCount = 0;
    uint16_t asciiIndex[128];
};
