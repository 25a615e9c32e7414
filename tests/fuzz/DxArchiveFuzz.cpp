// Fuzz target of the DX archives and the data pack they carry: any bytes as an archive image. Every file a
// lookup finds must lie inside the image, and when the archive holds "gd_pack.pc" every entry the pack's
// index records must lie inside that file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GdPack.h"

namespace {

bool Inside(const uint8_t* begin, const uint8_t* end, const void* p, uint64_t bytes)
{
    const auto* at = static_cast<const uint8_t*>(p);
    return at >= begin && at <= end && bytes <= uint64_t(end - at);
}

void Look(const DxArchive& archive, const char* path, uint32_t size)
{
    uint32_t offset = 0, length = 0;
    if (archive.FindFile(path, &offset, &length) == 0 && (offset > size || length > size - offset))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    auto* image = static_cast<uint8_t*>(malloc(size != 0 ? size : 1));
    if (image == nullptr)
        return 0;
    memcpy(image, data, size);
    DxArchive archive;
    if (archive.Open(image, uint32_t(size))) {
        for (const char* path : {"gd_pack.pc", "GD_PACK.PC", "\\gd_pack.pc", "a", "dir\\a", "dir\\sub\\b.bin",
                                 "dir\\", "\\", "", "\x82\xa0\\x"})
            Look(archive, path, uint32_t(size));
        // A path of the input's own last bytes lets the fuzzer reach names it has made.
        const size_t tail = size < 24 ? size : 24;
        const std::string own(reinterpret_cast<const char*>(data + size - tail), tail);
        Look(archive, own.c_str(), uint32_t(size));

        GdPack pack;
        if (pack.Load(archive)) {
            const uint8_t* begin = pack.File();
            const uint8_t* end = begin + pack.FileSize();
            if (!Inside(image, image + size, begin, uint32_t(pack.FileSize())))
                __builtin_trap();
            for (int32_t i = 0; i < pack.Count(); ++i) {
                const GdPackEntry* entry = pack.Entry(i);
                const size_t room = size_t(end - reinterpret_cast<const uint8_t*>(entry->name));
                if (!Inside(begin, end, entry->name, 1) || memchr(entry->name, 0, room) == nullptr ||
                    entry->size < 0 || !Inside(begin, end, entry->data, uint32_t(entry->size)))
                    __builtin_trap();
                if (pack.FindExact(entry->name) == nullptr)
                    __builtin_trap();
            }
            pack.Find("breakPartData_quietElm", ".gd");
        }
    }
    free(image);
    return 0;
}
