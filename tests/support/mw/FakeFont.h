#pragma once
// A sheet font for the writer tests: 10 x 20 unit cells (ascent 16, descent 4, baseline 16, line feed 24),
// every character 10 wide unless given its own width, each glyph a cell of a 256 x 256 sheet laid out 16
// cells to a row. The sheet pointer and format are the test's; texts are read as code page 1252 unless
// another decoder is given.
#include <cstdint>
#include <map>

#include "mw/ut/Font.h"

class FakeFont : public mw::ut::Font {
public:
    explicit FakeFont(mw::ut::CharStrmReader::ReadFunc decoder = &mw::ut::CharStrmReader::ReadNextCharCP1252)
        : Font(decoder)
    {
    }

    int32_t width = 10;
    int32_t height = 20;
    int32_t textureFormat = 2;
    const void* sheet = nullptr;
    int8_t left = 0;
    std::map<uint16_t, int8_t> charWidths;

    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return height; }
    int32_t GetAscent() const override { return 16; }
    int32_t GetDescent() const override { return 4; }
    int32_t GetBaselinePos() const override { return 16; }
    int32_t GetTextureFormat() const override { return textureFormat; }
    int32_t GetLineFeed() const override { return 24; }
    int32_t GetCharWidth(uint16_t code) const override
    {
        const auto found = charWidths.find(code);
        return found != charWidths.end() ? found->second : 10;
    }
    void GetGlyph(mw::ut::Glyph* glyph, uint16_t code) const override
    {
        const int8_t advance = int8_t(GetCharWidth(code));
        *glyph = {sheet, left, uint8_t(advance), advance, 20, uint32_t(textureFormat), 256, 256,
                  uint16_t(code % 16 * 16), uint16_t(code / 16 % 16 * 16)};
    }
};
