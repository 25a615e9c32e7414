// Fuzz target of the zip reader: any bytes as an archive. When a central directory is accepted, every
// entry it lists must lie inside the archive, and listing, looking up, opening and reading each entry must
// stay inside the data (the sanitizers watch) and end.
#include <cstdint>

#include "FuzzDrain.h"
#include "FuzzInput.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    RefPtr<File> stream(new MemoryStream(copy.Release(), copy.size(), copy.size(), true));
    RefPtr<ZipArchive> archive(new ZipArchive);
    if (!archive->Open(stream))
        return 0;

    const ZipDirectory& directory = *archive->directory;
    if (directory.centralOffset > size || directory.centralSize > size - directory.centralOffset)
        __builtin_trap();
    for (uint32_t i = 0; i < directory.entries.Count(); ++i) {
        const ZipEntry& entry = directory.entries[i];
        if (entry.localHeaderOffset >= size)
            __builtin_trap();
        directory.Find(entry.name.CStr());
        uint32_t kind = 0;
        archive->Exists(entry.name, kind);
        RefPtr<File> opened = archive->OpenEntry(entry.name, 1);
        if (opened) {
            Drain(*opened);
            opened->Seek(0, SeekStart);
            uint8_t head[256];
            opened->Read(head, sizeof head);
        }
    }
    RefPtr<FileEnumerator> list = archive->CreateEnumerator(String(""));
    while (list->Next()) {
        list->GetPath();
        list->GetName();
        list->GetSize();
    }
    return 0;
}
