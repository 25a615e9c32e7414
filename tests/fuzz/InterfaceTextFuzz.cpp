// Fuzz target of interface texts as labels draw them: the first byte chooses the draw (bit 0 outline, bit 1
// clip, bit 2 image words, bits 3-4 the font), the rest is the text, zero-terminated. Every walk must stay
// inside the text, a batched draw must draw exactly the quads its batch announced (the render layer's batch
// contract), every quad must come from an atlas of the system font, and a label that owns its text must hold
// at most 63 characters of it.
#include <cstdint>
#include <cstring>
#include <string>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/widgets/BufferedTextLabel.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

GSysMes& SystemText(FakeGameDraw2D& draw)
{
    static GSysMes* sys = [&] {
        TaskManager::Init();
        GSysMes* made = new GSysMes();
        made->Init();
        const int32_t sizes[3][2] = {{512, 256}, {256, 128}, {256, 64}};
        for (int32_t font = 0; font < 3; ++font) {
            made->GetFontTexture(font)->width = sizes[font][0];
            made->GetFontTexture(font)->height = sizes[font][1];
        }
        return made;
    }();
    (void)draw;
    return *sys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static FakeGameDraw2D draw;
    GSysMes& sys = SystemText(draw);
    DaRidiziVude::sysMes = &sys;
    const uint8_t flags = data[0];
    // An exact-size copy: a read past the terminator is a read past the allocation.
    char* text = new char[size];
    std::memcpy(text, data + 1, size - 1);
    text[size - 1] = 0;

    TextLabel label;
    label.Init(text, 100, 200, 0x80FF40C8u, (flags >> 3) % 3, 1.5f, (flags >> 5) % 3, 0);
    label.SetClip(10, 20, 300, 400);
    draw.ClearRecords();
    label.Draw((flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0);
    for (const FakeGameDraw2D::Batch& batch : draw.batches)
        if (!batch.ended || size_t(batch.count) != draw.sprites.size())
            __builtin_trap();
    for (const FakeGameDraw2D::Sprite& sprite : draw.sprites)
        if (sprite.texture != sys.GetFontTexture(0) && sprite.texture != sys.GetFontTexture(1) &&
            sprite.texture != sys.GetFontTexture(2))
            __builtin_trap();

    BufferedTextLabel owned;
    owned.SetText(text);
    if (std::strlen(owned.buffer) > 63 || std::strncmp(owned.buffer, text, std::strlen(owned.buffer)) != 0)
        __builtin_trap();

    delete[] text;
    DaRidiziVude::sysMes = nullptr;
    return 0;
}
