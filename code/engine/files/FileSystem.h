#pragma once
// The one place through which the engine opens files by name. Mounts (archives, drivers, host folders)
// are asked from the most recently mounted to the first; the first that gives a file wins. Open flags
// (OpenFlags.h) add whole-file loading, compression filters and a read buffer. One instance per process,
// reached through the static operations; each takes the instance's recursive lock for its whole run.
//
// Paths pass unchanged to the mounts: archives ignore case and take either separator; host folders join
// with '\', and a path that is absolute on the host is used unchanged by every host mount.
#include "engine/core/Array.h"
#include "engine/core/CriticalSection.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"
#include "engine/files/FileEnumerator.h"
#include "engine/files/FileSystemDriver.h"
#include "engine/files/MountedArchive.h"
#include "engine/files/OpenFlags.h"

enum MountKind : int32_t {
    MountKindArchive = 0,    // archives
    MountKindDriver = 1,     // drivers
    MountKindFolder = 2,     // folders: the path joined to the folder, then the host
    MountKindHostDirect = 3, // the host with the path unchanged (its folder index is kept, not used)
    MountKindZip = 4,        // zips
};

struct MountEntry {
    int32_t index;    // position in the array of its kind
    int32_t kind;     // MountKind
    uint8_t writable; // only writable entries serve writes and folder creation
};

class FileSystem : public RefCounted {
public:
    RefPtr<FileSystemDriver> host;
    Array<RefPtr<MountedArchive>> archives;
    Array<RefPtr<FileSystemDriver>> drivers;
    Array<RefPtr<MountedArchive>> zips;
    StringArray folders;
    Array<MountEntry> mounts;
    CriticalSection lock;

    // Makers used by MountArchive, MountZip and MountBlockImage; set by the code that builds those
    // objects. Without one, the mount fails.
    static ArchiveMaker vfsArchiveMaker;
    static ArchiveMaker zipArchiveMaker;
    static BlockImageMaker blockImageMaker;

    // False without a driver; otherwise replaces any previous instance with an empty one over host.
    static bool Create(const RefPtr<FileSystemDriver>& host);
    // Releases every mount of the instance and drops the global reference.
    static void Shutdown();
    // The instance, or null before Create and after Shutdown.
    static RefPtr<FileSystem> Instance();

    // Read-only host folders: the program's folder; the base folder joined with "."; the current
    // directory (a folder entry and then a host-direct entry).
    static void MountProgramFolder();
    static void MountBaseFolder();
    static void MountCurrentDirectory();
    // An empty path means the host's base folder.
    static void MountFolder(bool writable, const String& path);
    // Opens path with flags | 1 and mounts it as a VFS3 archive.
    static bool MountArchive(const String& path, uint32_t flags);
    static void MountVfsArchive(const RefPtr<MountedArchive>& archive);
    static void MountDriver(const RefPtr<FileSystemDriver>& driver);
    static void MountZipArchive(const RefPtr<MountedArchive>& zip);
    static bool MountZip(const String& path);
    static bool MountBlockImage(const String& path, uint32_t blockCount);
    // Removes the newest entry and releases what it added.
    static void UnmountLast();

    // Null when no mount gives the file; a write (flag 2) asks writable mounts only.
    static RefPtr<File> Open(const String& path, uint32_t flags);
    // kind as FileKind (archives: 1 file, 3 folder).
    static bool Exists(const String& path, uint32_t& kind);
    // On the newest writable folder mount that can make it.
    static bool CreateDirectory(const String& path);
    // The newest mount that knows the folder lists it; listings are not merged.
    static RefPtr<FileEnumerator> CreateEnumerator(const String& path);
    // Which mount would open the path: out is the joined host path for a folder mount, else the path.
    static bool ResolvePath(const String& path, uint32_t flags, String& out);

private:
    RefPtr<File> OpenThroughMounts(const String& path, uint32_t flags, String* resolved);
    void AddEntry(int32_t index, int32_t kind, bool writable);
    // Appends item to its list and an entry naming it; returns its index in the list.
    template <typename T>
    int32_t AddMount(Array<T>& list, const T& item, int32_t kind, bool writable);
    // Mounts a non-null item read-only on the instance, if there is one.
    template <typename T>
    static void MountInto(Array<RefPtr<T>> FileSystem::*list, const RefPtr<T>& item, int32_t kind);
    // Opens path with flags, makes an archive of it with maker and hands it to mount; a failure is
    // logged with the path through openFailure or makeFailure.
    static bool MountMade(const String& path, uint32_t flags, ArchiveMaker maker,
                          void (*mount)(const RefPtr<MountedArchive>&), const char* openFailure,
                          const char* makeFailure);
};
