// Fuzz target of the "GDLG" message files: any bytes as a file. A refused file must be left as it was.
// An accepted one must lead only inside its buffer: groups, items, lines and every name and wide string
// whole within it; loading the converted file again must succeed and change nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "libsrc2/ravav/data/GcGdlgFile.h"

namespace {

struct Buffer {
    const uint8_t* begin;
    const uint8_t* end;
    bool Inside(const void* p, size_t bytes) const
    {
        const auto* at = static_cast<const uint8_t*>(p);
        return at >= begin && at <= end && bytes <= size_t(end - at);
    }
    // A name ends inside the buffer.
    bool Text(const char* text) const
    {
        return text == nullptr ||
            (Inside(text, 1) && memchr(text, 0, size_t(end - reinterpret_cast<const uint8_t*>(text))) != nullptr);
    }
    // A wide string ends inside the buffer.
    bool Wide(const char16_t* text) const
    {
        if (text == nullptr)
            return true;
        for (const char16_t* at = text; Inside(at, sizeof *at); ++at)
            if (*at == 0)
                return true;
        return false;
    }
};

void Walk(const GcGdlgFile& holder, const Buffer& buffer)
{
    const GdlgHeader* header = holder.File();
    for (int32_t g = 0; g < holder.GetGroupCount(); ++g) {
        const GdlgGroup* group = holder.GetGroup(g);
        if (!buffer.Inside(group, sizeof *group) || !buffer.Text(group->Name()))
            __builtin_trap();
        if (group->Name() != nullptr && holder.FindGroup(group->Name()) == nullptr)
            __builtin_trap();
        for (uint32_t i = 0; i < group->itemCount; ++i) {
            const GdlgItem* item = group->Item(i);
            if (!buffer.Inside(item, sizeof *item) || !buffer.Text(item->Name()) ||
                (item->third != 0 && !buffer.Inside(GdlgAt<const uint8_t>(item->third), 1)))
                __builtin_trap();
            for (uint32_t l = 0; l < item->lineCount; ++l) {
                const GdlgLine* line = item->Line(l);
                if (!buffer.Inside(line, sizeof *line) || !buffer.Text(line->Name()) || !buffer.Wide(line->Wide()))
                    __builtin_trap();
            }
        }
    }
    for (uint32_t i = 0; i < header->nameCount; ++i)
        if (!buffer.Text(header->Name(i)))
            __builtin_trap();
    for (uint32_t i = 0; i < header->wideCount; ++i)
        if (!buffer.Wide(header->Wide(i)))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    // The file is read in place as 32-bit words: a heap block (aligned for them) of exactly the input's
    // size, so that a read past it is a read past the allocation.
    auto* copy = static_cast<uint8_t*>(malloc(size != 0 ? size : 1));
    if (copy == nullptr)
        return 0;
    memcpy(copy, data, size);
    const std::vector<uint8_t> before(copy, copy + size);
    {
        GcGdlgFile holder;
        if (!holder.LoadFromMemory(copy, uint32_t(size))) {
            if (holder.State() >= 0 || memcmp(copy, before.data(), size) != 0)
                __builtin_trap();
        } else {
            Walk(holder, Buffer{copy, copy + size});
            const std::vector<uint8_t> converted(copy, copy + size);
            GcGdlgFile again;
            if (!again.LoadFromMemory(copy, uint32_t(size)) || memcmp(copy, converted.data(), size) != 0)
                __builtin_trap();
        }
    }
    free(copy);
    return 0;
}
