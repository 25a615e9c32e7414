// Fuzz target of the "GDLG" message files: any bytes as a file. A refused file must be left as it was.
// An accepted one must lead only inside its buffer: groups, items, lines and every name and wide string
// whole within it; loading the converted file again must succeed and change nothing.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "libsrc2/ravav/data/GcGdlgFile.h"

namespace {

void Walk(const GcGdlgFile& holder, const FuzzCopy& buffer)
{
    const GdlgHeader* header = holder.File();
    for (int32_t g = 0; g < holder.GetGroupCount(); ++g) {
        const GdlgGroup* group = holder.GetGroup(g);
        if (!buffer.Inside(group, sizeof *group) || !buffer.HoldsText(group->Name()))
            __builtin_trap();
        if (group->Name() != nullptr && holder.FindGroup(group->Name()) == nullptr)
            __builtin_trap();
        for (uint32_t i = 0; i < group->itemCount; ++i) {
            const GdlgItem* item = group->Item(i);
            if (!buffer.Inside(item, sizeof *item) || !buffer.HoldsText(item->Name()) ||
                (item->third != 0 && !buffer.Inside(GdlgAt<const uint8_t>(item->third), 1)))
                __builtin_trap();
            for (uint32_t l = 0; l < item->lineCount; ++l) {
                const GdlgLine* line = item->Line(l);
                if (!buffer.Inside(line, sizeof *line) || !buffer.HoldsText(line->Name()) || !buffer.HoldsWideText(line->Wide()))
                    __builtin_trap();
            }
        }
    }
    for (uint32_t i = 0; i < header->nameCount; ++i)
        if (!buffer.HoldsText(header->Name(i)))
            __builtin_trap();
    for (uint32_t i = 0; i < header->wideCount; ++i)
        if (!buffer.HoldsWideText(header->Wide(i)))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    GcGdlgFile holder;
    if (!holder.LoadFromMemory(copy.bytes(), copy.size())) {
        if (holder.State() >= 0 || memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        return 0;
    }
    Walk(holder, copy);
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    GcGdlgFile again;
    if (!again.LoadFromMemory(copy.bytes(), copy.size()) || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    return 0;
}
