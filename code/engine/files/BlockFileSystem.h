#pragma once
// The file system driver over a block image (BlockFile.h): folders are files of 72-byte entries {name,
// 64 bytes zero-padded, at most 62 characters; first block, -1 for a free entry; folder flag}, the root
// folder's chain starts at block 0, and paths use '/'. Names match without regard to case.
#include <cstdint>

#include "engine/files/BlockFile.h"
#include "engine/files/FileSystemDriver.h"

constexpr uint32_t kBlockNameSize = 64;
constexpr uint32_t kBlockMaxName = 62;

struct BlockFolderEntry {
    char name[kBlockNameSize];
    int32_t firstBlock;
    int32_t isFolder;
};
static_assert(sizeof(BlockFolderEntry) == 72);

class BlockFolder : public RefCounted {
public:
    RefPtr<BlockTable> table;
    BlockFileHandle handle;

    // False when first is not a used block.
    bool Open(const RefPtr<BlockTable>& owner, int32_t first);
    // The entry named name and its byte offset; freeOffset is the first free entry's offset, or the
    // folder's length when none is free. Names of 63 characters or more are never found.
    bool Find(const String& name, BlockFolderEntry& hit, uint64_t& freeOffset);
    // A file of the folder: null for a folder of that name, or when it is missing and flags lack 4
    // (create). Flag 8 cuts an existing file to its first block, emptied.
    RefPtr<File> OpenFile(const String& name, uint32_t flags);
    // A sub-folder, made when missing and create is set; null for a file of that name.
    RefPtr<BlockFolder> OpenFolder(const String& name, bool create);

private:
    // A new entry {name, new block, folder} at offset; the new block, or -1.
    int32_t AddEntry(const String& name, bool folder, uint64_t offset);
};

class BlockFileSystem : public FileSystemDriver {
public:
    RefPtr<File> image;
    RefPtr<BlockTable> table;
    RefPtr<BlockFolder> root;

    // Null when the image's table cannot be used (BlockTable::Open).
    static RefPtr<BlockFileSystem> Create(const RefPtr<File>& image, uint32_t blockCount);
    // The maker that FileSystem::MountBlockImage uses: the path opened for reading through the mounts.
    static RefPtr<FileSystemDriver> Make(const String& path, uint32_t blockCount);

    // The folder of path from the root, each component at most 62 characters; missing folders are made
    // when create is set, else the walk gives null.
    RefPtr<BlockFolder> Walk(const String& path, bool create);

    bool IsAbsolute(const String& path) override;
    String GetFileName(const String& path) override;
    String GetBaseName(const String& path) override;
    String GetDirectory(const String& path) override;
    String GetExtension(const String& path) override;
    RefPtr<File> Open(const String& path, uint32_t flags) override;
    bool CreateDirectory(const String& path) override;
    bool GetInfo(const String& path, uint32_t& kind, uint64_t* writeTime, uint64_t* size) override;
    // Through FileSystem::Open: source with flag 1, target with 0xE; true when the whole source arrived.
    bool Copy(const String& from, const String& to) override;
    bool Delete(const String&) override { return false; }
    bool Move(const String&, const String&) override { return false; }
    bool SetCurrentDirectory(const String&) override { return false; }
    String MakeTempName() override { return String(); }
    RefPtr<FileEnumerator> CreateEnumerator(const String&) override { return RefPtr<FileEnumerator>(); }
};
