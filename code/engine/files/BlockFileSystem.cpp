/*
 * Resolves paths inside a block image and creates, finds and opens the entries of its folders. A
 * path is split into directory and name; Walk goes from the root one folder at a time, and the
 * last folder's Find scans its entries in order. Each BlockFolder has one handle that its searches
 * and additions move, so every operation seeks first instead of relying on a position. New entries
 * are flushed at once, because another handle on the same folder reads them from the image.
 */
#include "engine/files/BlockFileSystem.h"

#include <cstring>

#include "engine/core/UnicodeHelper.h"
#include "engine/files/FileSystem.h"
#include "engine/files/OpenFlags.h"
#include "engine/files/Stream.h"

namespace {

// The stored name is read up to its first zero within the 64 bytes; it matches only a name of the same
// length, so that one name is never found for another that it begins.
bool SameName(const BlockFolderEntry& entry, const String& name)
{
    // The bound matters, because the field comes from the image and may hold no zero at all.
    const uint32_t stored = uint32_t(strnlen(entry.name, kBlockNameSize));
    if (stored != name.Length())
        return false;
    const char* text = name.CStr();
    for (uint32_t i = 0; i < stored; ++i)
        if (UnicodeHelper::ToLower(UnicodeHelper::FromByte(entry.name[i])) !=
            UnicodeHelper::ToLower(UnicodeHelper::FromByte(text[i])))
            return false;
    return true;
}

int32_t LastIndexOf(const String& text, char c)
{
    // The test comes before the decrement, so the unsigned index runs from the last character down
    // to 0, and an empty text skips the loop and gives -1.
    for (uint32_t i = text.Length(); i-- > 0;)
        if (text.CStr()[i] == c)
            return int32_t(i);
    return -1;
}

} // namespace

bool BlockFolder::Open(const RefPtr<BlockTable>& owner, int32_t first)
{
    table = owner;
    return handle.Open(owner, first);
}

bool BlockFolder::Find(const String& name, BlockFolderEntry& hit, uint64_t& freeOffset)
{
    bool haveFree = false;
    handle.Seek(0, SeekStart);
    BlockFolderEntry entry;
    for (uint64_t offset = 0;; offset += sizeof entry) {
        // A short read marks the folder's end. With three entries and none free, freeOffset
        // becomes 216, where a new entry extends the folder. Entries may straddle blocks, as 4,096
        // is no multiple of 72; the handle's Read joins the parts.
        if (handle.Read(&entry, sizeof entry) != sizeof entry) {
            if (!haveFree)
                freeOffset = offset;
            return false;
        }
        if (entry.firstBlock == kBlockFree) {
            if (!haveFree)
                freeOffset = offset;
            haveFree = true;
            // The search goes on past a free entry, since the name may still follow; only the
            // first free offset is kept.
            continue;
        }
        if (name.Length() < kBlockMaxName + 1 && SameName(entry, name)) {
            hit = entry;
            return true;
        }
    }
}

int32_t BlockFolder::AddEntry(const String& name, bool folder, uint64_t offset)
{
    if (name.IsEmpty() || name.Length() > kBlockMaxName)
        return -1;
    // The block is taken before the entry is written, so a full image leaves the folder unchanged.
    // Its used count is 0, which makes the new file or folder empty.
    const int32_t block = table->Allocate(-1);
    if (block < 0)
        return -1;
    // Zeroing the whole entry pads the name; with at most 62 characters copied, a terminating zero
    // is certain.
    BlockFolderEntry entry = {};
    memcpy(entry.name, name.CStr(), name.Length());
    entry.firstBlock = block;
    entry.isFolder = folder ? 1 : 0;
    // Seek clamps to the folder's length, so an offset beyond the end comes back different and
    // counts as a failure.
    if (handle.Seek(int64_t(offset), SeekStart) != offset || handle.Write(&entry, sizeof entry) != sizeof entry) {
        // Undoes the allocation by hand, since FreeAfter would keep the block it is given and free
        // only those behind it.
        table->entries[uint32_t(block)] = BlockEntry{kBlockFree, 0};
        --table->usedBlocks;
        return -1;
    }
    handle.Flush();
    return block;
}

RefPtr<File> BlockFolder::OpenFile(const String& name, uint32_t flags)
{
    BlockFolderEntry hit;
    uint64_t freeOffset = 0;
    int32_t first;
    if (Find(name, hit, freeOffset)) {
        if (hit.isFolder != 0)
            return RefPtr<File>();
        first = hit.firstBlock;
    } else if (flags & kOpenCreate) {
        // A failed AddEntry gives -1, which the new BlockFile cannot open, so the IsOpen test
        // below covers this case too.
        first = AddEntry(name, false, freeOffset);
    } else {
        return RefPtr<File>();
    }
    RefPtr<BlockFile> file(new BlockFile(table, first, flags));
    if (!file->IsOpen())
        return RefPtr<File>();
    // A newly opened file stands at offset 0, so Truncate empties it.
    if (flags & kOpenTruncate)
        file->Truncate();
    return RefPtr<File>(file.Get());
}

// Unlike a file, the folder gets a handle of its own on its chain, so walking into it leaves this
// folder's handle where Find or AddEntry put it.
RefPtr<BlockFolder> BlockFolder::OpenFolder(const String& name, bool create)
{
    BlockFolderEntry hit;
    uint64_t freeOffset = 0;
    int32_t first;
    if (Find(name, hit, freeOffset)) {
        if (hit.isFolder == 0)
            return RefPtr<BlockFolder>();
        first = hit.firstBlock;
    } else if (create) {
        first = AddEntry(name, true, freeOffset);
    } else {
        return RefPtr<BlockFolder>();
    }
    RefPtr<BlockFolder> folder(new BlockFolder);
    return folder->Open(table, first) ? folder : RefPtr<BlockFolder>();
}

RefPtr<BlockFileSystem> BlockFileSystem::Create(const RefPtr<File>& image, uint32_t blockCount)
{
    RefPtr<BlockTable> table = BlockTable::Open(image, blockCount);
    if (!table)
        return RefPtr<BlockFileSystem>();
    RefPtr<BlockFileSystem> driver(new BlockFileSystem);
    driver->separator = '/';
    driver->maxPath = 256;
    driver->image = image;
    driver->table = table;
    driver->root = new BlockFolder;
    // The root has no entry in any folder; its chain is known only by its fixed start at block 0.
    if (!driver->root->Open(table, 0))
        return RefPtr<BlockFileSystem>();
    return driver;
}

RefPtr<FileSystemDriver> BlockFileSystem::Make(const String& path, uint32_t blockCount)
{
    RefPtr<File> image = FileSystem::Open(path, kOpenRead);
    if (!image)
        return RefPtr<FileSystemDriver>();
    return RefPtr<FileSystemDriver>(Create(image, blockCount).Get());
}

RefPtr<BlockFolder> BlockFileSystem::Walk(const String& path, bool create)
{
    RefPtr<BlockFolder> folder = root;
    const char* text = path.CStr();
    uint32_t start = 0;
    // Running i up to the length itself lets the end of the path close the last component like a
    // slash. The folder test stops the walk at the first component that could not be opened.
    for (uint32_t i = 0; i <= path.Length() && folder; ++i) {
        if (i < path.Length() && text[i] != '/')
            continue;
        // Empty components are skipped: "/a//b" opens a, then b, and an empty path or "/" gives
        // the root itself.
        if (i > start) {
            if (i - start > kBlockMaxName)
                return RefPtr<BlockFolder>();
            folder = folder->OpenFolder(String(text + start, i - start), create);
        }
        start = i + 1;
    }
    return folder;
}

bool BlockFileSystem::IsAbsolute(const String& path)
{
    return path.Length() != 0 && path.CStr()[0] == '/';
}

String BlockFileSystem::GetFileName(const String& path)
{
    int32_t slash = LastIndexOf(path, '/');
    // Without a slash the index is -1, so the substring starts at 0 and is the whole path. For
    // "/a/b.txt" the slash is at 2, giving 5 characters from 3: "b.txt".
    return path.Substring(slash + 1, int32_t(path.Length()) - slash - 1);
}

String BlockFileSystem::GetBaseName(const String& path)
{
    String name = GetFileName(path);
    int32_t dot = LastIndexOf(name, '.');
    // Cuts at the last dot only: "a.tar.gz" gives "a.tar", and a name whose only dot comes first
    // gives an empty base name.
    return dot < 0 ? name : name.Substring(0, dot);
}

String BlockFileSystem::GetDirectory(const String& path)
{
    // Keeps the closing slash, "/a/b.txt" giving "/a/"; a path without one gives an empty
    // directory, which Walk takes as the root.
    return path.Substring(0, LastIndexOf(path, '/') + 1);
}

String BlockFileSystem::GetExtension(const String& path)
{
    String name = GetFileName(path);
    int32_t dot = LastIndexOf(name, '.');
    // Returned without its dot, so a name that ends in a dot gives the same empty text as one that
    // has none.
    return dot < 0 ? String() : name.Substring(dot + 1, int32_t(name.Length()) - dot - 1);
}

RefPtr<File> BlockFileSystem::Open(const String& path, uint32_t flags)
{
    // Creating a file does not create its folders: a missing directory gives null whatever the
    // flags.
    RefPtr<BlockFolder> folder = Walk(GetDirectory(path), false);
    return folder ? folder->OpenFile(GetFileName(path), flags) : RefPtr<File>();
}

bool BlockFileSystem::CreateDirectory(const String& path)
{
    // Makes every missing folder along the path, the last component included, and also succeeds
    // when they all exist.
    return bool(Walk(path, true));
}

bool BlockFileSystem::GetInfo(const String& path, uint32_t& kind, uint64_t* writeTime, uint64_t* size)
{
    RefPtr<BlockFolder> folder = Walk(GetDirectory(path), false);
    if (!folder)
        return false;
    const String name = GetFileName(path);
    uint64_t length = 0;
    // A path that is empty or ends in a slash names the folder Walk has just found; its size is
    // reported as 0.
    if (name.IsEmpty()) {
        kind = FileKindFolder;
    } else {
        BlockFolderEntry hit;
        uint64_t freeOffset = 0;
        if (!folder->Find(name, hit, freeOffset))
            return false;
        kind = hit.isFolder != 0 ? FileKindFolder : FileKindFile;
        // A separate handle measures the chain without moving the folder's own. For a sub-folder
        // this gives the bytes of its entries, 216 for three.
        BlockFileHandle chain;
        if (chain.Open(table, hit.firstBlock))
            length = chain.Length();
    }
    // Folder entries hold no time, so 0 is reported.
    if (writeTime != nullptr)
        *writeTime = 0;
    if (size != nullptr)
        *size = length;
    return true;
}

bool BlockFileSystem::Copy(const String& from, const String& to)
{
    // Both paths go through the mounts, so either side may belong to another driver. The source is
    // opened first, so a missing one leaves the target neither created nor emptied.
    RefPtr<File> source = FileSystem::Open(from, kOpenRead);
    if (!source)
        return false;
    RefPtr<File> target = FileSystem::Open(to, kOpenWrite | kOpenCreate | kOpenTruncate);
    if (!target)
        return false;
    const uint64_t length = source->GetLength();
    return uint64_t(int64_t(Stream::CopyFrom(*target, *source, -1))) == length;
}
