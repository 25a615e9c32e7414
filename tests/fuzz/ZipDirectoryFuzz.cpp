// Fuzz target of the zip reader: any bytes as an archive. When a central directory is accepted, every
// entry it lists must lie inside the archive, and listing, looking up, opening and reading each entry must
// stay inside the data (the sanitizers watch) and end.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/files/MemoryStream.h"
#include "engine/files/ZipArchive.h"

namespace {

// Deflated entries may expand far beyond the input; reads stop here.
constexpr uint64_t kReadLimit = 1 << 20;

void Drain(File& file)
{
    static uint8_t chunk[65536];
    uint64_t total = 0;
    while (total < kReadLimit) {
        uint32_t n = file.Read(chunk, sizeof chunk);
        if (n == 0 || n == kFileError32)
            break;
        total += n;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    auto* copy = static_cast<uint8_t*>(malloc(size != 0 ? size : 1));
    if (copy == nullptr)
        return 0;
    if (size != 0)
        memcpy(copy, data, size);
    RefPtr<File> stream(new MemoryStream(copy, uint32_t(size), uint32_t(size), true));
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
