#pragma once
// Builds text images ("STRIMAGE", "STRIMAG2") for tests in the file's big-endian form, or in host order:
// header, font description (STRIMAG2), messages, lines, glyph records, padding to 32 bytes and a "GCT0"
// glyph texture. Messages and lines hold indices as given, so hostile ones can be written.
#include <cstdint>
#include <string>
#include <vector>

#include "Gct0Writer.h"

struct StrImageWriter {
    struct Glyph {
        uint16_t code;
        uint16_t left, top, width, height;
        int16_t xOffset, yOffset;
        uint16_t advance;
    };

    bool second = false;
    bool bigEndian = true;
    uint32_t lineHeight = 20;
    uint16_t glyphMargin = 0;
    // 0 Shift-JIS codes, otherwise UTF-16.
    uint16_t codeKind = 1;
    uint32_t fontSize = 20;
    std::vector<Glyph> glyphs;
    std::vector<std::vector<int16_t>> messages;
    std::vector<std::vector<int16_t>> lines;
    Gct0Writer texture;

    StrImageWriter() { texture.format = 0, texture.width = 64, texture.height = 32; }

    std::vector<uint8_t> Build() const;
    // Where the tables start: 32, or 160 with a font description.
    uint32_t TablesAt() const { return second ? 160 : 32; }
    // Where the glyph texture starts.
    uint32_t TextureAt() const;
};
