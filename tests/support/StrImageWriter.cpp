/*
 * Serialises a text image field by field into one byte vector, with two small helpers choosing the
 * byte order of each number. The position of the texture is not tracked while writing but computed
 * by TextureAt from the record sizes, and Build pads to it, so a change to a record's size has to
 * be made in both methods.
 */
#include "StrImageWriter.h"

#include <algorithm>
#include <cstring>

namespace {

void Put16(std::vector<uint8_t>& out, bool bigEndian, uint16_t v)
{
    if (bigEndian) {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v));
    } else {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    }
}

// Both the order of the halves and the order of bytes within each half follow bigEndian:
// 0x11223344 gives 11 22 33 44, or 44 33 22 11.
void Put32(std::vector<uint8_t>& out, bool bigEndian, uint32_t v)
{
    Put16(out, bigEndian, uint16_t(bigEndian ? v >> 16 : v));
    Put16(out, bigEndian, uint16_t(bigEndian ? v : v >> 16));
}

// count entries of the table, ended by -1 and padded with -1.
void PutIndices(std::vector<uint8_t>& out, bool bigEndian, const std::vector<int16_t>& indices, size_t count)
{
    // Entries past count are dropped. A list that already fills count leaves no room for a -1.
    for (size_t i = 0; i < count; ++i)
        Put16(out, bigEndian, uint16_t(i < indices.size() ? indices[i] : -1));
}

} // namespace

uint32_t StrImageWriter::TextureAt() const
{
    const uint32_t end = TablesAt() + uint32_t(messages.size()) * 62 + uint32_t(lines.size()) * 258
                         + uint32_t(glyphs.size()) * 20;
    // Rounds up to a multiple of 32: one message, line and glyph after a 32-byte header end at
    // 372, so the texture starts at 384.
    return (end + 31) & ~31u;
}

std::vector<uint8_t> StrImageWriter::Build() const
{
    std::vector<uint8_t> out;
    std::string magic = second ? "STRIMAG2" : "STRIMAGE";
    // The magic is reversed as a whole, as a single 64-bit number would be in the other byte
    // order.
    if (!bigEndian)
        std::reverse(magic.begin(), magic.end());
    out.insert(out.end(), magic.begin(), magic.end());
    out.insert(out.end(), {0x5A, 0x11, 0x22, 0x33});
    Put32(out, bigEndian, lineHeight);
    Put32(out, bigEndian, uint32_t(messages.size()));
    Put32(out, bigEndian, uint32_t(lines.size()));
    Put32(out, bigEndian, uint32_t(glyphs.size()));
    Put16(out, bigEndian, glyphMargin);
    Put16(out, bigEndian, codeKind);
    if (second) {
        const char name[] = "test font";
        // sizeof counts the closing zero, so 10 bytes are written; the zero fill then brings
        // fontSize to offset 96.
        out.insert(out.end(), name, name + sizeof name);
        out.resize(32 + 64, 0);
        Put32(out, bigEndian, fontSize);
        out.resize(160, 0);
    }
    for (const auto& message : messages)
        PutIndices(out, bigEndian, message, 31);
    for (const auto& line : lines)
        PutIndices(out, bigEndian, line, 129);
    for (const Glyph& g : glyphs) {
        // The list needs one element type, so the signed offsets are cast and keep their bits: -3
        // is written as 0xFFFD.
        for (uint16_t v : {g.code, g.left, g.top, g.width, g.height, uint16_t(g.xOffset), uint16_t(g.yOffset),
                           g.advance})
            Put16(out, bigEndian, v);
        out.insert(out.end(), {0xAB, 0xCD});
        Put16(out, bigEndian, 0x1234);
    }
    out.resize(TextureAt(), 0);
    const std::vector<uint8_t> image = texture.Build();
    out.insert(out.end(), image.begin(), image.end());
    return out;
}
