#pragma once
// A mounted VFS3 archive (layout in VfsFormat.h): the index is read once; paths are looked up through the
// tagged path hashes of the folder and file tables, ignoring case and taking '/' and '\' alike; entries
// open as Files that read their stored bytes from the one shared archive stream, as they are, masked,
// zlib- or zstd-compressed. Optional name tables give names for listings.
//
// Nothing in the index is trusted: Init refuses an archive whose counts do not fit the stream, whose
// indices point outside their tables, whose folders do not hang from the root, or whose entries' bytes
// lie outside the stream.
//
// Thread safety: every access to the shared stream (and to the recorded stream position and the
// read-ahead window) happens under lock, so entry streams of one archive may be read from several
// threads; each entry stream is used by one thread at a time. Opens of shared-stream entries (flag
// kVfsSharedStream) are serialised by cacheLock.
#include <atomic>

#include "engine/app/ThreadHandle.h"
#include "engine/core/Array.h"
#include "engine/core/CriticalSection.h"
#include "engine/core/String.h"
#include "engine/files/File.h"
#include "engine/files/MountedArchive.h"
#include "engine/files/VfsFormat.h"
#include "engine/files/VfsPathHash.h"

class VfsArchive : public MountedArchive {
public:
    static constexpr uint32_t kReadAheadBuffers = 3;
    static constexpr uint32_t kCacheBuckets = 32;
    // Normalised paths hold at most this many bytes; a longer one names nothing.
    static constexpr uint32_t kMaxNormalisedPath = 255;

    struct CacheNode {
        int32_t fileIndex;
        RefPtr<File> file;
        CacheNode* next;
    };

    Array<VfsFolderRecord> folders;
    Array<VfsFileRecord> files;
    uint64_t dataBase = 0;
    uint64_t nameTableOffset = 0;
    StringArray fileNames;   // empty without name tables
    StringArray folderNames; // empty without name tables
    uint64_t streamPosition = 0; // where the shared stream stands, to skip needless seeks
    uint64_t streamLength = 0;
    RefPtr<File> stream;
    // The stream's bytes when it is a block of memory (an archive loaded whole), else null: entries then
    // read their stored bytes in place. The block does not change while the archive holds the stream.
    const uint8_t* memoryImage = nullptr;
    CriticalSection lock;

    // Read-ahead (block size 0 = none): a window of up to three consecutive blocks from firstBlock,
    // filled by the read-ahead thread; readers post the block they need in requestedBlock (-1 = none).
    // The window and the buffers are changed under lock only.
    uint64_t blockSize = 0;
    uint8_t* blockBuffers[kReadAheadBuffers] = {};
    uint32_t blockFill[kReadAheadBuffers] = {}; // bytes of each buffered block that were read
    int32_t firstBlock = 0;
    int32_t bufferedBlocks = 0;
    ThreadHandle readAheadThread;
    std::atomic<int32_t> requestedBlock{-1};
    std::atomic<uint8_t> stopReadAhead{0};

    uint32_t cacheCount = 0;
    CacheNode* cacheBuckets[kCacheBuckets] = {};
    CriticalSection cacheLock;

    VfsArchive() = default;
    ~VfsArchive() override;

    // Keeps the stream and reads the index; false (and the stream dropped) when the index is bad. A block
    // size above 0 starts read-ahead.
    bool Init(const RefPtr<File>& archiveStream, int32_t readAheadBlockSize);

    // Only flags whose two low bits are exactly 1 (read, no write) are served; null when the path names
    // no file, for a refused storage kind, or when the entry cannot be started.
    RefPtr<File> Open(const String& path, uint32_t flags);
    // kind 3 for a folder, 1 for a file.
    bool GetInfo(const String& path, uint32_t& kind);
    // Null when the path names no folder.
    RefPtr<FileEnumerator> CreateEnumerator(const String& path) override;

    // Up to count bytes of entry fileIndex's stored data from offset; 0 when the stream cannot be put
    // there.
    uint32_t ReadAt(int32_t fileIndex, void* buffer, uint64_t offset, uint32_t count);
    // Entry fileIndex's stored data from offset, in place, when the archive is held in memory and count
    // bytes of the entry are there; null otherwise. Needs no lock.
    const uint8_t* StoredInMemory(int32_t fileIndex, uint64_t offset, uint64_t count) const;

    // "/a/x.bin" for file x.bin in folder a under the root; "/a/b" for folder b in a; the root gives its
    // own (empty) name.
    String FilePath(int32_t fileIndex);
    String FolderPath(int32_t folderIndex);

    // Writes every file entry, in table order, below folder (joined with the host driver, through
    // FileSystem with flags 0xE). Entries whose path is not a plain relative path (an empty, "." or ".."
    // component, a ':' anywhere) are skipped: archive names never leave the folder. Gives the number of
    // entries written in full.
    uint32_t ExtractAll(const String& folder);
    // Reports "%s;%d;%d" (path, stored size, size) for every file entry to the compiled-out log.
    void List();

    // The stream for file entry i as its storage kind makes it, started; null for a refused kind or a
    // failed start. Used by Open (before its memory and cache steps) and by the entry streams' Clone.
    RefPtr<File> MakeEntryStream(int32_t fileIndex);
    // Puts the shared stream at entry i's first stored byte (the stored kinds' start).
    bool PositionAt(int32_t fileIndex);

    RefPtr<File> OpenEntry(const String& path, uint32_t flags) override { return Open(path, flags); }
    bool Lookup(const String& path, uint32_t& kind) override { return GetInfo(path, kind); }

    // The maker that FileSystem::MountArchive uses: a VfsArchive initialised from stream without
    // read-ahead, or null.
    static RefPtr<MountedArchive> Make(const RefPtr<File>& stream);

private:
    // Where a path leads: the folder that holds its last component, and that component's hash; self when
    // the path names the folder itself (an empty last component).
    struct Resolved {
        int32_t folder = 0;
        bool self = false;
        VfsPathHash hash;
    };
    enum class PathUse { Open, Info, Enumerate };
    bool Resolve(const String& path, PathUse use, Resolved& out) const;
    int32_t FindSubFolder(int32_t folder, const Resolved& name) const;
    int32_t FindFile(int32_t folder, const Resolved& name) const;
    // The entry's stream, copied into memory when its record asks for that.
    RefPtr<File> MakeOpenedStream(int32_t fileIndex);
    // The above through the shared-stream cache when the record asks for one.
    RefPtr<File> OpenIndex(int32_t fileIndex);

    // Index reading (VfsArchiveIndex.cpp).
    bool ReadIndex();
    bool ReadNameTables();
    bool IndexIsSound() const;

    // Read-ahead (VfsReadAhead.cpp).
    bool StartReadAhead(uint64_t size);
    void StopReadAhead();
    uint32_t ReadAtThroughWindow(uint64_t position, uint8_t* buffer, uint32_t count);
    uint32_t ReadStreamAt(uint64_t position, uint8_t* buffer, uint32_t count);
    static uint32_t ReadAheadMain(void* self);
    void ReadAheadLoop();
};
