#pragma once
// The save data of one user: a folder on the host and an in-memory copy of every file in it. Files are
// loaded whole when the save state is made, served from memory, and written back (zlib-compressed) only
// by FlushCacheThread and only when their bytes changed. Keys ignore letter case. The cache has no lock:
// after its preload one thread at a time (the resource loop's) uses it.
#include "engine/app/PlatformServices.h"
#include "engine/core/Array.h"
#include "engine/files/SaveCacheEntry.h"

extern const TypeInfoRecord SaveStateTypeInfo;

struct SaveStateRecord {
    uint32_t userId;
    String folder; // host path of the save folder; empty stands for the host's base folder
};

class SaveState : public InputObject {
public:
    SaveState(uint32_t userId, const String& folder);

    HRESULT QueryInterface(REFIID riid, void** object) override;
    const SaveStateRecord& GetRecord() const { return record; }
    // Mounts the folder in the virtual file system (writable or read-only); always true.
    bool Mount(bool writable);
    // Removes the newest mount of the virtual file system.
    void Unmount();
    const TypeInfoRecord* GetTypeInfo() const override { return &SaveStateTypeInfo; }

    // The cache key of a host path inside the folder or of a path relative to it.
    String MakeKey(const String& path) const;
    // The entry's current stream rewound to 0, or null; a newState other than -1 is stored in the entry.
    MemoryStream* Find(const String& key, int32_t newState);
    // The entry's current stream rewound, content kept (the entry is made, empty, when missing); the entry
    // becomes changed. An entry keeps one current stream for its whole life.
    MemoryStream* OpenForWrite(const String& key);
    // OpenForWrite of the path's key for writing, else Find with -1.
    MemoryStream* Open(const String& path, bool forWriting);
    bool Exists(const String& path);
    // Marks the entry deleted; it leaves at the next write-out.
    void Delete(const String& path);
    // Marks source deleted and copies its content into target (made when missing). False when the cache
    // does not hold source; nothing changes then.
    bool Move(const String& source, const String& target);
    // Appends the name of every entry whose directory is the path's key.
    void ListDirectory(const String& path, StringArray& names);
    bool DirectoryExists(const String& path);
    // Mounts the folder read-only, loads every file in it and its subfolders, removes the mount.
    void Preload();
    // Loads the files of one host folder and, depth first, of its subfolders.
    void PreloadFolder(const String& hostFolder);
    // Writes every changed file whose bytes differ from the saved ones and removes deleted files from the
    // host and the cache. True when every write reached the host (nothing to write included); false when one
    // failed: that file stays changed and is tried again next time. A failed delete does not count.
    bool FlushCacheThread();

    const Array<SaveCacheEntry>& Entries() const { return entries; }

private:
    SaveCacheEntry* FindEntry(const String& key);
    void LoadFile(const String& hostPath, uint64_t size);
    // Compresses content and replaces the host file through a temporary file in the same folder; false
    // when any step fails (the old file is then left as it was).
    bool WriteOut(const SaveCacheEntry& entry);

    SaveStateRecord record;
    Array<SaveCacheEntry> entries;
};
