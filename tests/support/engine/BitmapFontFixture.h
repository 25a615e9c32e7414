#pragma once
// Small synthetic bitmap fonts: an atlas texture without a device (a counting view and a size), size
// records whose glyphs are 10-pixel cells laid out in the atlas by code, and description files written
// through BitmapFontSize::Write in either byte order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/render/GpuTexture.h"
#include "engine/text/BitmapFontSize.h"
#include "support/engine/FakeD3D11.h"

// A GpuTexture standing for a glyph atlas: a view of its own and a width and height, nothing else.
class FakeAtlasTexture : public GpuTexture {
public:
    FakeAtlasTexture(int32_t atlasWidth, int32_t atlasHeight)
    {
        view = new FakeShaderView(nullptr, D3D11_SHADER_RESOURCE_VIEW_DESC{});
        StoreSize(atlasWidth, atlasHeight);
    }
};

// The glyph of code in a font made for cell pixels: advance and atlas width cell, ink box the cell, top
// edge (0.8 cell) above the baseline, rectangle at column code % 16, row code / 16 of the atlas.
inline BitmapGlyph CellGlyph(uint32_t code, float cell = 10)
{
    const int32_t c = int32_t(cell);
    const int32_t x = int32_t(code % 16) * c;
    const int32_t y = int32_t(code / 16 % 64) * c;
    return BitmapGlyph{cell, 0, -0.8f * cell, 1.0f, x, y, x + c, y + c, 0, -0.2f * cell, cell, 0.8f * cell};
}

// A size record for pixel size cell with one range [first, end) of cell glyphs: line height 1.2 cell,
// ascender 0.8 cell, descender -0.2 cell, underline 0.1 cell below the baseline, 1 pixel thick.
inline RefPtr<BitmapFontSize> CellFontSize(const GpuTexture& atlas, int32_t cell, uint16_t first, uint16_t end)
{
    RefPtr<BitmapFontSize> size(new BitmapFontSize(atlas));
    const float c = float(cell);
    size->SetHeader({cell, 1.2f * c, 0.8f * c, -0.2f * c, -0.1f * c, 64});
    std::vector<BitmapGlyph> glyphs;
    for (uint32_t code = first; code < end; ++code)
        glyphs.push_back(CellGlyph(code, c));
    size->AddRange(first, end, glyphs.data());
    return size;
}

// A description file: the name, then each record as BitmapFontSize::Write gives it, in the byte order
// of a stream whose swap flag is swapped.
inline std::vector<uint8_t> BitmapFontFile(const std::string& name, const std::vector<BitmapFontSize*>& sizes,
                                           bool swapped = false)
{
    RefPtr<MemoryStream> stream(new MemoryStream());
    stream->byteSwap = swapped ? 1 : 0;
    const auto word = [&](uint32_t value) {
        uint8_t b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = uint8_t(value >> (swapped ? 24 - 8 * i : 8 * i));
        stream->Write(b, 4);
    };
    word(uint32_t(name.size()));
    stream->Write(name.data(), uint32_t(name.size()));
    word(uint32_t(sizes.size()));
    for (BitmapFontSize* size : sizes)
        size->Write(*stream);
    return std::vector<uint8_t>(stream->buffer, stream->buffer + stream->length);
}
