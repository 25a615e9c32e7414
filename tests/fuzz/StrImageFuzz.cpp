// Fuzz target of the text images: any bytes as a "STRIMAGE" or "STRIMAG2" file. A refused file must be
// left as it was. An accepted one must hand out tables and a glyph image inside the buffer; measuring
// every message, line and text walks only its glyphs, and binding the converted file again changes nothing.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "libsrc2/ravav/render/GcStrImage.h"

namespace {

void Walk(GcStrImage& font, const FuzzCopy& buffer)
{
    uint32_t counts[4];
    std::memcpy(counts, buffer.bytes() + 12, sizeof counts);
    if (!buffer.Inside(font.messages, uint64_t(counts[1]) * 62) || !buffer.Inside(font.lines, uint64_t(counts[2]) * 258)
        || !buffer.Inside(font.glyphs, uint64_t(counts[3]) * 20) || !buffer.Inside(font.textureImage, 64))
        __builtin_trap();
    for (int32_t m = 0; m < int32_t(counts[1]) && m < 64; ++m) {
        font.MessageHeight(m, 4);
        font.DrawMessage(0, 0, m, 4, false, false);
    }
    for (int32_t l = 0; l < int32_t(counts[2]) && l < 64; ++l)
        font.DrawLine(0, 0, l, true, false);
    uint16_t glyphs[8];
    font.ConvertText("A\x81\x7C\x82", glyphs);
    font.MeasureText(u"AZ\u2212");
    GcGlyphInfo info;
    for (uint32_t g = 0; g < counts[3] && g < 64; ++g)
        font.GetGlyphInfo(uint16_t(g), &info);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    GcStrImage font;
    if (!font.Load(copy.bytes(), copy.size())) {
        if (font.loaded || memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        return 0;
    }
    Walk(font, copy);
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    GcStrImage again;
    if (!again.Load(copy.bytes(), copy.size()) || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    return 0;
}
