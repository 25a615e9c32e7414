// Fuzz target of the engine text's markup and layout: any bytes as a text with markup, laid out in a
// bitmap font of 10-pixel cells at a size and width taken from the first two bytes. Every item must carry
// a glyph of the font and the style stack must keep its base.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/files/FileSystem.h"
#include "engine/text/TextLayout.h"
#include "support/engine/BitmapFontFixture.h"
#include "support/engine/MemoryArchive.h"

namespace {

struct Fonts {
    Fonts()
    {
        archive = MemoryArchive::MountNew();
        RefPtr<BitmapFontSize> small = CellFontSize(*atlas, 10, 32, 127);
        RefPtr<BitmapFontSize> large = CellFontSize(*atlas, 24, 0x3000, 0x3100);
        archive->Add("fonts/cells.fnt", BitmapFontFile("Cells", {small.Get(), large.Get()}));
        key = new FaceKey(String("fonts/cells"), 0);
        engine->ParseBitmapFont(String("fonts/cells"), key.Get(), atlas.Get(), true);
    }
    RefPtr<MemoryArchive> archive;
    RefPtr<FontEngine> engine = new FontEngine();
    RefPtr<FakeAtlasTexture> atlas = new FakeAtlasTexture(160, 640);
    RefPtr<FaceKey> key;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fonts fonts;
    if (size < 2)
        return 0;
    TextStyle base;
    base.size = data[0];
    base.colour = 0xFFFFFFFFu;
    base.font = fonts.key;
    base.shadowFont = data[0] & 1 ? fonts.key : RefPtr<FaceKey>();
    base.shadowX = 64;
    base.shadowY = -64;
    RefPtr<TextLayout> layout(new TextLayout(fonts.engine.Get(), base));
    layout->Layout(String(reinterpret_cast<const char*>(data + 2), uint32_t(size - 2)), int32_t(data[1]) * 4 - 20);
    if (layout->Markup().Depth() < 1 || layout->Items().Count() > size)
        __builtin_trap();
    for (const RefPtr<GlyphItem>& item : layout->Items())
        if (!item->bitmapSize || item->record == nullptr)
            __builtin_trap();
    return 0;
}
