// Fuzz target of the DX archives and the data pack they carry: any bytes as an archive image. Every file a
// lookup finds must lie inside the image, and when the archive holds "gd_pack.pc" every entry the pack's
// index records must lie inside that file.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GdPack.h"

namespace {

void Look(const DxArchive& archive, const char* path, uint32_t size)
{
    uint32_t offset = 0, length = 0;
    if (archive.FindFile(path, &offset, &length) == 0 && (offset > size || length > size - offset))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy image(data, size);
    DxArchive archive;
    if (image.bytes() == nullptr || !archive.Open(image.bytes(), image.size()))
        return 0;
    for (const char* path : {"gd_pack.pc", "GD_PACK.PC", "\\gd_pack.pc", "a", "dir\\a", "dir\\sub\\b.bin", "dir\\",
                             "\\", "", "\x82\xa0\\x"})
        Look(archive, path, image.size());
    // A path of the input's own last bytes lets the fuzzer reach names it has made.
    const size_t tail = size < 24 ? size : 24;
    const std::string own(reinterpret_cast<const char*>(data + size - tail), tail);
    Look(archive, own.c_str(), image.size());

    GdPack pack;
    if (!pack.Load(archive))
        return 0;
    if (!image.Inside(pack.File(), uint32_t(pack.FileSize())))
        __builtin_trap();
    // The entries must not leave the pack's own bytes.
    for (int32_t i = 0; i < pack.Count(); ++i) {
        const GdPackEntry* entry = pack.Entry(i);
        if (entry->name == nullptr || !WithinText(pack.File(), size_t(pack.FileSize()), entry->name) ||
            entry->size < 0 || !Within(pack.File(), size_t(pack.FileSize()), entry->data, uint32_t(entry->size)) ||
            pack.FindExact(entry->name) == nullptr)
            __builtin_trap();
    }
    pack.Find("breakPartData_quietElm", ".gd");
    return 0;
}
