// Fuzz target of the bitmap-font description's size records: any bytes as a run of records, in both byte
// orders. Every record read must write back to bytes that read the same, and lookups and measures of the
// input as text must end inside the record's ranges.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "engine/files/MemoryStream.h"
#include "engine/text/BitmapFontSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    const GpuTexture atlas;
    const Transform2x3 transform = {{{1.5f, 0, 3}, {0, -2, 7}}};
    for (bool swapped : {false, true}) {
        MemoryStream stream(copy.bytes(), copy.size(), copy.size(), false);
        stream.byteSwap = swapped;
        for (int record = 0; record < 4; ++record) {
            RefPtr<BitmapFontSize> font(new BitmapFontSize(atlas));
            const bool whole = font->Read(stream);
            for (uint32_t r = 0; r < font->RangeCount(); ++r)
                if (font->RangeEnd(r) < font->RangeFirst(r))
                    __builtin_trap();
            for (uint32_t code : {0u, 65u, 127u, 128u, 0x3042u, 0xFFFFu}) {
                uint32_t range = 0;
                uint32_t glyph = 0;
                if (font->FindGlyph(code, &range, &glyph)
                    && (range >= font->RangeCount() || glyph >= uint32_t(font->RangeEnd(range) - font->RangeFirst(range))))
                    __builtin_trap();
            }
            TextBox box;
            font->MeasureText(reinterpret_cast<const char*>(copy.bytes()), copy.size(), transform, &box);
            font->TextBounds(reinterpret_cast<const char*>(copy.bytes()), copy.size(), &box);
            if (whole) {
                RefPtr<MemoryStream> out(new MemoryStream());
                out->byteSwap = swapped;
                if (!font->Write(*out))
                    __builtin_trap();
                out->Seek(0, SeekStart);
                RefPtr<BitmapFontSize> again(new BitmapFontSize(atlas));
                if (!again->Read(*out) || again->GlyphCount() != font->GlyphCount()
                    || again->KerningCount() != font->KerningCount())
                    __builtin_trap();
            }
            if (!whole)
                break;
        }
    }
    return 0;
}
