#pragma once
// A zip archive mounted read-only. Entries stored (method 0) read straight from the archive; entries
// compressed with deflate (method 8) read through a raw-inflating ZlibFilterStream; other methods do not
// open. Names are looked up without regard to case.
//
// Opening an entry runs under lock; the entry streams then seek and read the shared archive stream
// without it, so the streams of one zip archive are used from one thread at a time.
#include "engine/core/CriticalSection.h"
#include "engine/files/MountedArchive.h"
#include "engine/files/ZipDirectory.h"

class ZipArchive : public MountedArchive {
public:
    RefPtr<File> stream;
    CriticalSection lock;
    RefPtr<ZipDirectory> directory; // null until read

    // Keeps the stream and reads the directory; false when no sound directory is found.
    bool Open(const RefPtr<File>& archive);
    // Only flags whose two low bits are exactly 1 are served; null for a missing entry, an unreadable
    // local header or a method other than 0 and 8.
    RefPtr<File> OpenEntry(const String& path, uint32_t flags) override;
    // kind 1 for a found entry.
    bool Exists(const String& path, uint32_t& kind);
    bool Lookup(const String& path, uint32_t& kind) override { return Exists(path, kind); }
    // The entries whose names begin with path; never null.
    RefPtr<FileEnumerator> CreateEnumerator(const String& path) override;

    // The maker that FileSystem::MountZip uses: a ZipArchive over stream, or null.
    static RefPtr<MountedArchive> Make(const RefPtr<File>& stream);

private:
    const ZipEntry* Find(const String& path) const;
};
