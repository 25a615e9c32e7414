#pragma once
// What the character and text writers need of a sheet font. No concrete font lives in this layer: a font
// is whatever implements these metrics and glyph look-ups, in font units, and carries the decoder of the
// encoding its texts are written in.
#include <cstdint>

#include "mw/ut/CharStrmReader.h"

namespace mw::ut {

// One character's place in its glyph sheet, filled by the font. sheet points either at a console texture
// object or at raw sheet image data; texWidth and texHeight are the sheet's size in texels.
struct Glyph {
    const void* sheet;
    int8_t left;
    uint8_t glyphWidth;
    int8_t charWidth;
    uint8_t height;
    uint32_t texFormat;
    uint16_t texWidth;
    uint16_t texHeight;
    uint16_t cellX;
    uint16_t cellY;
};

class Font {
public:
    static constexpr uint16_t INVALID_CHARACTER_CODE = 0xFFFF;

    explicit Font(CharStrmReader::ReadFunc readFunc) : mReadFunc(readFunc) {}
    virtual ~Font() = default;

    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual int32_t GetAscent() const = 0;
    virtual int32_t GetDescent() const = 0;
    // Distance from the cell top to the baseline.
    virtual int32_t GetBaselinePos() const = 0;
    virtual int32_t GetTextureFormat() const = 0;
    virtual int32_t GetLineFeed() const = 0;
    // The advance of one character code.
    virtual int32_t GetCharWidth(uint16_t code) const = 0;
    virtual void GetGlyph(Glyph* glyph, uint16_t code) const = 0;

    // A reader for texts in the font's encoding, not yet set to a text.
    CharStrmReader GetCharStrmReader() const { return CharStrmReader(mReadFunc); }

private:
    CharStrmReader::ReadFunc mReadFunc;
};

} // namespace mw::ut
