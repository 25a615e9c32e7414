// Fuzz target of the DX archives and the data pack they carry: any bytes as an archive image. Every file a
// lookup finds must lie inside the image, from the root and from whatever directory a walk reaches, and
// when the archive holds "gd_pack.pc" every entry the pack's index records must lie inside that file and
// the tables opened from it must convert only their own bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "game2/system/data/DxArchive.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"

namespace {

void Look(const DxArchive& archive, const char* path, uint32_t size)
{
    const uint8_t* current = archive.GetCurrentDirectory();
    uint32_t offset = 0, length = 0;
    if (archive.FindFile(path, &offset, &length) == 0 && (offset > size || length > size - offset))
        __builtin_trap();
    const uint8_t* record = archive.FindFileRecord(path);
    if ((record != nullptr) != (archive.GetFileSize(path) >= 0) ||
        (record != nullptr && (record < archive.GetImage() || record + DxArchive::kFileRecordSize >
                                                                  archive.GetImage() + size)))
        __builtin_trap();
    if (archive.GetCurrentDirectory() != current)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy image(data, size);
    DxArchive archive;
    if (image.bytes() == nullptr || archive.Attach(image.bytes(), image.size()) != 0)
        return 0;
    // A path of the input's own last bytes lets the fuzzer reach names it has made.
    const size_t tail = size < 24 ? size : 24;
    const std::string own(reinterpret_cast<const char*>(data + size - tail), tail);
    const char* paths[] = {"gd_pack.pc", "GD_PACK.PC", "\\gd_pack.pc", "a", "dir\\a", "dir\\sub\\b.bin", "dir\\", "\\",
        "", "\x82\xa0\\x", own.c_str()};
    for (const char* path : paths)
        Look(archive, path, image.size());
    // The same lookups from every directory a walk reaches, and back up through the parents.
    for (const char* walk : {"dir", "sub", own.c_str(), "..", "..", "\\", "dir\\sub\\", ".."}) {
        archive.ChangeDirectory(walk);
        const uint8_t* current = archive.GetCurrentDirectory();
        if (current < archive.GetImage() || current + DxArchive::kDirectoryRecordSize > archive.GetImage() + size)
            __builtin_trap();
        for (const char* path : paths)
            Look(archive, path, image.size());
    }
    archive.ChangeDirectory("\\");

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
    // Opening converts records in place: only inside their entry, which the sanitizers watch.
    for (const char* name : {"breakPartData_quietElm", "cameraModeCommonData_Qe", "cameraNormalModeData_Qe"}) {
        GameDataSlot* slot = pack.Get(kBoneEffectManagerData, name);
        if (slot != nullptr && (slot->recordCount < 0 || int64_t(slot->recordCount) * slot->recordSize > slot->entry->size))
            __builtin_trap();
    }
    pack.GetBreakPartData();
    // A controller's first record comes from the last byte of its name field: it stays within the table.
    char field[36] = "cameraNormalModeData_Qe";
    field[35] = char(0xFF);
    GameDataRef controller;
    controller.Open(&pack, kControllerData2, field);
    if (controller.GetRemainingCount() < 0)
        __builtin_trap();
    return 0;
}
