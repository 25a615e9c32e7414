// Fuzz target of the block image driver: any bytes as an image of 16 blocks. A table that loads is walked
// through every entry of the root folder and one level below: lookups, opens, reads, seeks and a write
// into a copy stay inside the image and the buffers (the sanitizers watch) and end, however the chains
// loop.
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/files/BlockFileSystem.h"
#include "engine/files/MemoryStream.h"

namespace {

void Visit(BlockFileSystem& fs, const String& folder, int depth)
{
    RefPtr<BlockFolder> dir = fs.Walk(folder, false);
    if (!dir)
        return;
    dir->handle.Seek(0, SeekStart);
    BlockFolderEntry entry;
    for (int i = 0; i < 64 && dir->handle.Read(&entry, sizeof entry) == sizeof entry; ++i) {
        if (entry.firstBlock == kBlockFree)
            continue;
        entry.name[kBlockNameSize - 1] = 0;
        String path = folder + String(entry.name);
        uint32_t kind = 0;
        uint64_t size = 0;
        fs.GetInfo(path, kind, nullptr, &size);
        if (size > 16 * kBlockSize)
            abort();
        if (entry.isFolder != 0) {
            if (depth < 2)
                Visit(fs, String(path + String("/")), depth + 1);
            continue;
        }
        RefPtr<File> file = fs.Open(path, 0x6);
        if (!file)
            continue;
        uint8_t chunk[512];
        for (int reads = 0; reads < 200 && file->Read(chunk, sizeof chunk) == sizeof chunk; ++reads) {
        }
        file->Seek(int64_t(size / 2), SeekStart);
        file->Write(chunk, sizeof chunk);
        file->Truncate();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr || size == 0)
        return 0;
    RefPtr<File> image(new MemoryStream(copy.Release(), copy.size(), copy.size(), true));
    RefPtr<BlockFileSystem> fs = BlockFileSystem::Create(image, 16);
    if (!fs)
        return 0;
    Visit(*fs, String(""), 0);
    fs->Open(String("new/file"), 0xE);
    fs->CreateDirectory(String("made/here"));
    return 0;
}
