// Fuzz target of the job font's texts: any bytes as a text (the first two bytes give the font sheet's
// width), drawn and measured at three scales with and without the icon variant. The walk must stay inside
// the text even where a "~" code is cut short, draw at most one quad a character, announce exactly the
// quads it draws in its batch, and measure what it draws.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game2/jobmission/JobFont.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeGameDraw2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    BuildSinTable();
    GameTexture sheet;
    sheet.width = int32_t(data[0]) | int32_t(data[1]) << 8;
    sheet.height = 128;
    // An exact-size copy with its terminator, so a read past the end shows.
    std::vector<char> text(data + 2, data + size);
    text.push_back('\0');
    const size_t length = std::strlen(text.data());

    FakeGameDraw2D draw;
    JobFont::ResetSettings();
    JobFont::SetTexture(&sheet);
    for (float scale : {1.0f, 2.0f, 1.5f})
        for (bool variant : {false, true}) {
            JobFont::SetScale(scale);
            JobFont::SetIconVariant(variant);
            draw.ClearRecords();
            const int32_t measured = JobFont::MeasureText(text.data());
            if (!draw.quads.empty())
                __builtin_trap();
            const int32_t width = JobFont::DrawText(3.0f, 4.0f, text.data());
            if (width != measured || width < 0 || float(width) > 16.0f * scale * float(length))
                __builtin_trap();
            if (draw.quads.size() > length)
                __builtin_trap();
            if (draw.quads.size() > 1 &&
                (draw.batches.size() != 1 || size_t(draw.batches[0].count) != draw.quads.size() || !draw.batches[0].ended))
                __builtin_trap();
        }
    JobFont::ResetSettings();
    return 0;
}
