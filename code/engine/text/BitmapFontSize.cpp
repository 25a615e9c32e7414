/*
 * Loads, stores and queries one bitmap font size: its metrics, glyph ranges and kerning pairs.
 * Both Read and AddRange end in AppendRange, which keeps the code and glyph arrays parallel and
 * refreshes the ASCII index that FindGlyph consults for low codes. Kerning pairs live in hashed
 * chains filled by SetKerning and walked by Kerning and Write. Measuring decodes text code by
 * code, looks up each glyph and moves a pen along, widening the box as it goes.
 */
#include "engine/text/BitmapFontSize.h"

#include <bit>
#include <cstring>

#include "engine/core/Utf.h"
#include "engine/files/Stream.h"

namespace {

// Twelve values of four bytes. Read multiplies this by a range's length to check the stream before
// it reserves memory.
constexpr uint32_t kGlyphFileBytes = 48;
// The smallest range in a file: its two codes and no glyph.
constexpr uint32_t kRangeFileBytes = 4;
// A four-byte key and a four-byte offset.
constexpr uint32_t kKerningFileBytes = 8;

// Moves the bits unchanged through a 32-bit word, so the stream's byte order handling applies to
// floats as well. The value is left alone when the read fails.
bool ReadFloat(File& stream, float* value)
{
    uint32_t bits = 0;
    if (!Stream::ReadU32(stream, bits))
        return false;
    *value = std::bit_cast<float>(bits);
    return true;
}

bool WriteFloat(File& stream, float value) { return Stream::WriteU32(stream, std::bit_cast<uint32_t>(value)); }

// The file keeps x offset, y offset and advance in that order ahead of the rest of the record.
bool ReadGlyph(File& stream, BitmapGlyph* glyph)
{
    // All twelve words are read before the glyph is touched, so a short read leaves it unwritten.
    uint32_t words[12];
    for (uint32_t& word : words)
        if (!Stream::ReadU32(stream, word))
            return false;
    glyph->xOffset = std::bit_cast<float>(words[0]);
    glyph->yOffset = std::bit_cast<float>(words[1]);
    glyph->advance = std::bit_cast<float>(words[2]);
    // The copy below fills nine fields at once, fourth through boxY1, which works only while they
    // lie in file order without padding: the last must start 32 bytes after the first.
    static_assert(offsetof(BitmapGlyph, boxY1) - offsetof(BitmapGlyph, fourth) == 8 * 4);
    memcpy(&glyph->fourth, words + 3, 9 * 4);
    return true;
}

// Must mirror ReadGlyph word for word. The first three are placed singly because the struct keeps
// advance ahead of the two offsets, while the file has it after them.
bool WriteGlyph(File& stream, const BitmapGlyph& glyph)
{
    uint32_t words[12];
    words[0] = std::bit_cast<uint32_t>(glyph.xOffset);
    words[1] = std::bit_cast<uint32_t>(glyph.yOffset);
    words[2] = std::bit_cast<uint32_t>(glyph.advance);
    memcpy(words + 3, &glyph.fourth, 9 * 4);
    for (uint32_t word : words)
        if (!Stream::WriteU32(stream, word))
            return false;
    return true;
}

} // namespace

// asciiIndex has no initializer in the class, and 0 would be a valid range number, so each entry
// must be set to kNoRange before the first lookup.
BitmapFontSize::BitmapFontSize(const GpuTexture& atlas) : atlas(atlas)
{
    for (uint16_t& entry : asciiIndex)
        entry = kNoRange;
}

BitmapFontSize::~BitmapFontSize() { ClearKerning(); }

void BitmapFontSize::ClearKerning()
{
    for (uint32_t b = kKerningBuckets; b-- > 0;) {
        for (KerningEntry* entry = kerning[b]; entry != nullptr;) {
            // The link is read before the entry is deleted, since it lives inside the entry.
            KerningEntry* next = entry->next;
            delete entry;
            entry = next;
        }
        kerning[b] = nullptr;
    }
    kerningCount = 0;
}

// Ranges are appended and pairs merged into what the object already holds; nothing is cleared
// first.
bool BitmapFontSize::Read(File& stream)
{
    uint32_t size = 0;
    if (!Stream::ReadU32(stream, size))
        return false;
    header.size = int32_t(size);
    float* metrics[] = {&header.lineHeight, &header.ascender, &header.descender, &header.underlinePosition,
                        &header.underlineThickness};
    for (float* metric : metrics)
        if (!ReadFloat(stream, metric))
            return false;

    uint32_t rangeCount = 0;
    // The product is taken in 64 bits because a 32-bit one could wrap: a count of 0x40000000 times
    // 4 would become 0 and pass the check.
    if (!Stream::ReadU32(stream, rangeCount) || !Stream::CanFollow(stream, uint64_t(rangeCount) * kRangeFileBytes))
        return false;
    for (uint32_t r = 0; r < rangeCount; ++r) {
        uint16_t first = 0;
        uint16_t end = 0;
        if (!Stream::ReadU16(stream, first) || !Stream::ReadU16(stream, end) || end < first)
            return false;
        // The end code is exclusive, so codes 32 to 127 give 95 glyphs, and equal codes give an
        // empty range.
        const uint32_t n = uint32_t(end - first);
        if (!Stream::CanFollow(stream, uint64_t(n) * kGlyphFileBytes))
            return false;
        // Collected apart and appended only when complete, so a short read never leaves a range
        // with fewer glyphs than its codes promise.
        Array<BitmapGlyph> records;
        records.Reserve(n);
        for (uint32_t g = 0; g < n; ++g) {
            BitmapGlyph glyph;
            if (!ReadGlyph(stream, &glyph))
                return false;
            records.Append(glyph);
        }
        AppendRange(first, end, records);
    }

    uint32_t pairs = 0;
    if (!Stream::ReadU32(stream, pairs) || !Stream::CanFollow(stream, uint64_t(pairs) * kKerningFileBytes))
        return false;
    for (uint32_t i = 0; i < pairs; ++i) {
        uint32_t key = 0;
        float offset = 0;
        if (!Stream::ReadU32(stream, key) || !ReadFloat(stream, &offset))
            return false;
        // A key repeated in the file overwrites its earlier offset, so kerningCount can end up
        // below pairs.
        SetKerning(key, offset);
    }
    return true;
}

bool BitmapFontSize::Write(File& stream) const
{
    if (!Stream::WriteU32(stream, uint32_t(header.size)))
        return false;
    for (float metric : {header.lineHeight, header.ascender, header.descender, header.underlinePosition,
                         header.underlineThickness})
        if (!WriteFloat(stream, metric))
            return false;
    if (!Stream::WriteU32(stream, firstCodes.count))
        return false;
    for (uint32_t r = 0; r < firstCodes.count; ++r) {
        if (!Stream::WriteU16(stream, firstCodes[r]) || !Stream::WriteU16(stream, endCodes[r]))
            return false;
        for (const BitmapGlyph& glyph : glyphs[r])
            if (!WriteGlyph(stream, glyph))
                return false;
    }
    // The count is written ahead of the chains, so it must equal the number of linked entries;
    // SetKerning therefore raises it only when it links a new one.
    if (!Stream::WriteU32(stream, kerningCount))
        return false;
    for (KerningEntry* bucket : kerning)
        for (const KerningEntry* entry = bucket; entry != nullptr; entry = entry->next)
            if (!Stream::WriteU32(stream, entry->key) || !WriteFloat(stream, entry->offset))
                return false;
    return true;
}

// The caller must supply end - first readable records.
bool BitmapFontSize::AddRange(uint16_t first, uint16_t end, const BitmapGlyph* records)
{
    if (end < first)
        return false;
    Array<BitmapGlyph> copy;
    copy.Reserve(uint32_t(end - first));
    for (uint32_t g = 0; g < uint32_t(end - first); ++g)
        copy.Append(records[g]);
    AppendRange(first, end, copy);
    return true;
}

void BitmapFontSize::AppendRange(uint16_t first, uint16_t end, const Array<BitmapGlyph>& records)
{
    firstCodes.Append(first);
    endCodes.Append(end);
    glyphs.Append(records);
    // Comes last because the index is built from the codes just appended.
    IndexAsciiRange(firstCodes.count - 1);
}

void BitmapFontSize::SetKerning(uint32_t key, float offset)
{
    // A reference to the bucket's slot, so assigning head below links the new entry into the table
    // itself.
    KerningEntry*& head = kerning[KerningBucket(key)];
    for (KerningEntry* entry = head; entry != nullptr; entry = entry->next) {
        if (entry->key == key) {
            entry->offset = offset;
            return;
        }
    }
    head = new KerningEntry{key, offset, head};
    ++kerningCount;
}

float BitmapFontSize::Kerning(uint32_t first, uint32_t second) const
{
    // Packs the pair the way the file does: 0x41 followed by 0x56 gives 0x00560041. Only the low
    // 16 bits of each code enter the key.
    const uint32_t key = (first & 0xFFFF) | second << 16;
    for (const KerningEntry* entry = kerning[KerningBucket(key)]; entry != nullptr; entry = entry->next)
        if (entry->key == key)
            return entry->offset;
    return 0.0f;
}

void BitmapFontSize::IndexAsciiRange(uint32_t range)
{
    // Clipped to the index's size: a range from 100 to 200 sets entries 100 to 127, and one
    // starting at 128 or above sets none. Where ranges overlap, the one indexed last wins.
    const uint32_t end = endCodes[range] < 128 ? endCodes[range] : 128;
    for (uint32_t code = firstCodes[range]; code < end; ++code)
        asciiIndex[code] = uint16_t(range);
}

// The outputs are written only when a glyph is found.
bool BitmapFontSize::FindGlyph(uint32_t code, uint32_t* range, uint32_t* glyph) const
{
    if (code < 128) {
        const uint16_t r = asciiIndex[code];
        if (r == kNoRange)
            return false;
        *range = r;
        *glyph = code - firstCodes[r];
        return true;
    }
    for (uint32_t r = 0; r < endCodes.count; ++r) {
        // Skips ranges wholly below the code; the first one left decides the result, so the search
        // relies on ranges being appended in ascending order. With ranges 32 to 127 and 160 to
        // 256, code 200 passes the first and gives glyph 40 of the second, while 130 stops at the
        // second and is not found.
        if (endCodes[r] < code)
            continue;
        if (firstCodes[r] > code || endCodes[r] == code)
            return false;
        *range = r;
        *glyph = code - firstCodes[r];
        return true;
    }
    return false;
}

const BitmapGlyph* BitmapFontSize::Glyph(uint32_t code) const
{
    uint32_t range = 0;
    uint32_t index = 0;
    return FindGlyph(code, &range, &index) ? &glyphs[range][index] : nullptr;
}

uint32_t BitmapFontSize::GlyphCount() const
{
    uint32_t total = 0;
    // A code covered by two ranges counts twice, since each range has its own record for it.
    for (uint32_t r = 0; r < firstCodes.count; ++r)
        total += uint32_t(endCodes[r] - firstCodes[r]);
    return total;
}

void BitmapFontSize::MeasureText(const char* text, uint32_t length, const Transform2x3& transform,
                                 TextBox* box) const
{
    if (length == 0) {
        *box = TextBox{0, 0, 0, 0};
        return;
    }
    const float xScale = transform.m[0][0];
    const float xOffset = transform.m[0][2];
    const float yScale = transform.m[1][1];
    const float yOffset = transform.m[1][2];
    // Extreme starting values let the first measured glyph set both edges.
    float left = 999999.0f;
    float right = -999999.0f;
    float pen = 0.0f;
    uint32_t previous = 0;
    bool hasPrevious = false;
    uint32_t position = 0;
    uint32_t code = 0;
    while (position < length && Utf8Decode(position, code, text, length - position)) {
        const BitmapGlyph* glyph = Glyph(code);
        // A missing glyph leaves the pen and previous as they were, so the glyphs on either side
        // of it are kerned as neighbours.
        if (glyph == nullptr)
            continue;
        // Kerning must move the pen before the edges are computed. With a pen of 10, kerning of
        // -1, boxX0 of 0.5 and a scale of 2, the left edge is (0.5 + 9) * 2 = 19.
        if (hasPrevious)
            pen += Kerning(previous, code);
        const float x0 = (glyph->boxX0 + pen) * xScale;
        const float x1 = (glyph->boxX1 + pen) * xScale;
        left = x0 < left ? x0 : left;
        right = x1 > right ? x1 : right;
        pen += glyph->advance;
        previous = code;
        hasPrevious = true;
    }
    // The offset shifts both edges alike, so it is added once after the comparisons.
    box->left = left + xOffset;
    box->right = right + xOffset;
    // The height comes from the font's metrics, not from the glyphs present. With y growing
    // downwards, ascender 12, descender -3, scale 1 and offset 100 give a top of 88 and a bottom
    // of 103.
    box->top = -header.ascender * yScale + yOffset;
    box->bottom = -header.descender * yScale + yOffset;
}

void BitmapFontSize::TextBounds(const char* text, uint32_t length, TextBox* box) const
{
    float left = 999999.0f;
    float right = -999999.0f;
    float pen = 0.0f;
    uint32_t position = 0;
    uint32_t code = 0;
    while (position < length && Utf8Decode(position, code, text, length - position)) {
        const BitmapGlyph* glyph = Glyph(code);
        if (glyph == nullptr)
            continue;
        const float x0 = glyph->xOffset + pen;
        // Subtracting in 64 bits keeps extreme atlas coordinates from overflowing.
        const float x1 = float(int64_t(glyph->atlasRight) - glyph->atlasLeft) + pen;
        left = x0 < left ? x0 : left;
        right = x1 > right ? x1 : right;
        pen += glyph->advance;
    }
    *box = TextBox{left, -header.ascender, right, -header.descender};
}
