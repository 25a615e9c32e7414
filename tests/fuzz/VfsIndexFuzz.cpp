// Fuzz target of the VFS3 index reader: any bytes as an archive. When the index is accepted, every
// lookup, listing, path and entry read must stay inside the data (the sanitizers watch), and every loop
// must end.
#include <cstdint>

#include "FuzzDrain.h"
#include "FuzzInput.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/VfsArchive.h"

namespace {

// Listed paths lead back into the archive; without name tables they are all alike ("/", "//"...) and
// lead to the root again, so the walk has a budget of entries.
void Walk(VfsArchive& archive, FileEnumerator& list, uint32_t& budget)
{
    while (budget != 0 && list.Next()) {
        --budget;
        list.GetName();
        list.GetSize();
        String path = list.GetPath();
        uint32_t kind;
        archive.GetInfo(path, kind);
        if (list.IsDirectory()) {
            RefPtr<FileEnumerator> inner = archive.CreateEnumerator(path);
            if (inner)
                Walk(archive, *inner, budget);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    RefPtr<File> stream(new MemoryStream(copy.Release(), copy.size(), copy.size(), true));
    RefPtr<VfsArchive> archive(new VfsArchive);
    if (!archive->Init(stream, 0))
        return 0;

    // Whole-file copies (flag 0x8) allocate the content size the record claims, which a compressed entry
    // need not back, so opening by path (which may reach any entry of the same hash) waits for modest
    // claims throughout.
    bool modestClaims = true;
    for (const VfsFileRecord& r : archive->files)
        modestClaims = modestClaims && ((r.flags & kVfsLoadToMemory) == 0 || r.size <= kFuzzReadLimit);
    for (const char* path : {"", "/", "a", "a/b", "./a/./b", "A\\B\\c.bin", "a/"}) {
        uint32_t kind;
        archive->GetInfo(String(path), kind);
        if (modestClaims)
            archive->Open(String(path), 1);
    }
    RefPtr<FileEnumerator> root = archive->CreateEnumerator(String(""));
    uint32_t budget = 4096;
    if (root)
        Walk(*archive, *root, budget);

    for (uint32_t i = 0; i < archive->files.Count(); ++i) {
        if (modestClaims) {
            RefPtr<File> opened = archive->Open(archive->FilePath(int32_t(i)), 1);
            if (opened)
                Drain(*opened);
        }
        RefPtr<File> entry = archive->MakeEntryStream(int32_t(i));
        if (!entry)
            continue;
        Drain(*entry);
        uint64_t length = entry->GetLength();
        entry->Seek(int64_t(length < kFuzzReadLimit ? length / 2 : kFuzzReadLimit / 2), SeekStart);
        entry->Seek(0, SeekStart);
        uint8_t head[1024];
        entry->Read(head, sizeof head);
    }
    return 0;
}
