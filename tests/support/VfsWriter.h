#pragma once
// Builds VFS3 archives in memory, straight from the format's layout, so the reader is proved on real
// bytes: every storage kind (stored, masked, zlib, zstd), the record flags, name tables, alignment, and a
// choice of path hash per record. Folders are laid out breadth first, so each folder's sub-folders are
// consecutive, and files follow their folders' order. The record positions of the last Build are kept
// for tests that corrupt them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VfsWriter {
public:
    enum Tag : uint32_t { AutoTag = 0, Djb2Tag = 1, SdbmTag = 2, SumTag = 3 };

    uint32_t alignment = 16;  // 0: entry offsets count from the archive's start
    bool nameTables = true;
    Tag tag = AutoTag;        // AutoTag picks, per record, the first hash that no sibling's path matches
    bool swapHeader = false;  // the alignment and name-table offset written byte-swapped

    // path is split at '/' and '\'; missing folders are added. flags: the storage kind in bits 0-2
    // (kinds 4-7 are stored as they are) and any record flag bits above.
    void AddFile(const std::string& path, const std::string& content, uint32_t flags = 0);
    // A file whose name is taken whole, separators and all, in the folder at folderPath.
    void AddFileNamed(const std::string& folderPath, const std::string& name, const std::string& content,
                      uint32_t flags = 0);
    void AddFolder(const std::string& path);
    // A folder whose name is taken whole, under the folder at parentPath.
    void AddFolderNamed(const std::string& parentPath, const std::string& name);

    std::string Build();

    // After Build: where the records and counts lie, the data base, and table indices by path
    // ("/a/b/x.bin", compared as given).
    size_t folderCountAt = 0;
    size_t fileCountAt = 0;
    size_t nameTableOffsetAt = 0;
    uint64_t dataBase = 0;
    size_t FolderRecordAt(uint32_t i) const { return folderCountAt + 4 + size_t(i) * 20; }
    size_t FileRecordAt(uint32_t i) const { return fileCountAt + 4 + size_t(i) * 40; }
    int32_t FileIndex(const std::string& path) const;
    int32_t FolderIndex(const std::string& path) const;

    static void PutU32(std::string& bytes, size_t at, uint32_t value);
    static void PutU64(std::string& bytes, size_t at, uint64_t value);
    static uint32_t GetU32(const std::string& bytes, size_t at);

    // The three tagged hashes of a normalised path, written independently of the engine's.
    static uint32_t TaggedHash(const std::string& path, Tag tag);
    // The stored bytes of content under the storage kind in bits 0-2 of flags, as Build writes them.
    static std::string Encode(const std::string& content, uint32_t flags);

private:
    struct Folder {
        std::string name;
        int32_t parent;
        std::vector<int32_t> children;
        std::vector<int32_t> files;
    };
    struct Entry {
        std::string name;
        std::string content;
        uint32_t flags;
        int32_t folder;
    };

    int32_t FolderAt(const std::string& path);
    int32_t Child(int32_t parent, const std::string& name);
    std::string PathOf(int32_t folder) const;
    uint32_t PickHash(const std::string& path, const std::vector<std::string>& siblings) const;

    std::vector<Folder> folders{Folder{"", -1, {}, {}}};
    std::vector<Entry> entries;
    std::map<std::string, int32_t> fileIndex;
    std::map<std::string, int32_t> folderIndex;
};
