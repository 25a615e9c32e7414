#include "engine/files/FileSystem.h"

#include "engine/core/Format.h"
#include "engine/core/WideString.h"
#include "engine/files/BlockFileSystem.h"
#include "engine/files/BufferedFile.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/VfsArchive.h"
#include "engine/files/ZipArchive.h"
#include "engine/files/ZlibFilterStream.h"
#include "platform/win32/FileApi.h"

ArchiveMaker FileSystem::vfsArchiveMaker = VfsArchive::Make;
ArchiveMaker FileSystem::zipArchiveMaker = ZipArchive::Make;
BlockImageMaker FileSystem::blockImageMaker = BlockFileSystem::Make;

namespace {

// Guards the global reference itself; each instance has its own lock for its mounts.
CriticalSection& GlobalLock()
{
    static CriticalSection* section = new CriticalSection;
    return *section;
}

RefPtr<FileSystem>& GlobalInstance()
{
    static RefPtr<FileSystem>* instance = new RefPtr<FileSystem>;
    return *instance;
}

// Removes the last element of an array when index names it; entries are only ever appended, so the
// newest entry of a kind is always its array's last element.
template <typename T>
void PopIfLast(Array<T>& array, int32_t index)
{
    if (index >= 0 && uint32_t(index) + 1 == array.Count())
        array.PopBack();
}

} // namespace

bool FileSystem::Create(const RefPtr<FileSystemDriver>& host)
{
    if (!host)
        return false;
    Shutdown();
    RefPtr<FileSystem> fresh(new FileSystem);
    fresh->host = host;
    CriticalSectionLock hold(&GlobalLock());
    GlobalInstance() = fresh;
    return true;
}

void FileSystem::Shutdown()
{
    RefPtr<FileSystem> old;
    {
        CriticalSectionLock hold(&GlobalLock());
        old = std::move(GlobalInstance());
    }
    if (!old)
        return;
    CriticalSectionLock hold(&old->lock);
    old->mounts.Clear();
    old->folders.Clear();
    old->zips.Clear();
    old->drivers.Clear();
    old->archives.Clear();
}

RefPtr<FileSystem> FileSystem::Instance()
{
    CriticalSectionLock hold(&GlobalLock());
    return GlobalInstance();
}

void FileSystem::AddEntry(int32_t index, int32_t kind, bool writable)
{
    mounts.Append(MountEntry{index, kind, uint8_t(writable ? 1 : 0)});
}

template <typename T>
int32_t FileSystem::AddMount(Array<T>& list, const T& item, int32_t kind, bool writable)
{
    list.Append(item);
    const int32_t index = int32_t(list.Count() - 1);
    AddEntry(index, kind, writable);
    return index;
}

template <typename T>
void FileSystem::MountInto(Array<RefPtr<T>> FileSystem::*list, const RefPtr<T>& item, int32_t kind)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs || !item)
        return;
    CriticalSectionLock hold(&fs->lock);
    fs->AddMount(fs.Get()->*list, item, kind, false);
}

bool FileSystem::MountMade(const String& path, uint32_t flags, ArchiveMaker maker,
                           void (*mount)(const RefPtr<MountedArchive>&), const char* openFailure,
                           const char* makeFailure)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return false;
    CriticalSectionLock hold(&fs->lock);
    RefPtr<File> stream = Open(path, flags);
    if (!stream) {
        DebugLog(openFailure, path.CStr());
        return false;
    }
    RefPtr<MountedArchive> archive = maker ? maker(stream) : RefPtr<MountedArchive>();
    if (!archive) {
        DebugLog(makeFailure, path.CStr());
        return false;
    }
    mount(archive);
    return true;
}

void FileSystem::MountFolder(bool writable, const String& path)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return;
    CriticalSectionLock hold(&fs->lock);
    fs->AddMount(fs->folders, path.IsEmpty() ? fs->host->GetBaseFolder() : path, MountKindFolder, writable);
}

void FileSystem::MountProgramFolder()
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return;
    CriticalSectionLock hold(&fs->lock);
    MountFolder(false, fs->host->GetDirectory(HostFileSystem::ModulePath()));
}

void FileSystem::MountBaseFolder()
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return;
    CriticalSectionLock hold(&fs->lock);
    fs->AddMount(fs->folders, fs->host->JoinPath(fs->host->GetBaseFolder(), String("."), false), MountKindFolder,
                 false);
}

void FileSystem::MountCurrentDirectory()
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return;
    constexpr DWORD kUnits = 260;
    char16_t units[kUnits];
    DWORD n = GetCurrentDirectoryW(kUnits, units);
    // A folder that does not fit would be mounted cut, as another folder: it is not mounted at all.
    if (n == 0 || n >= kUnits)
        return;
    String folder = String::FromWide(WideString(units, n));
    if (folder.Length() >= kUnits)
        return;
    CriticalSectionLock hold(&fs->lock);
    fs->AddEntry(fs->AddMount(fs->folders, folder, MountKindFolder, false), MountKindHostDirect, false);
}

void FileSystem::MountVfsArchive(const RefPtr<MountedArchive>& archive)
{
    MountInto(&FileSystem::archives, archive, MountKindArchive);
}

void FileSystem::MountDriver(const RefPtr<FileSystemDriver>& driver)
{
    MountInto(&FileSystem::drivers, driver, MountKindDriver);
}

void FileSystem::MountZipArchive(const RefPtr<MountedArchive>& zip)
{
    MountInto(&FileSystem::zips, zip, MountKindZip);
}

bool FileSystem::MountArchive(const String& path, uint32_t flags)
{
    return MountMade(path, flags | kOpenRead, vfsArchiveMaker, MountVfsArchive, "Can't open archive: %s",
                     "Can't mount archive: %s");
}

bool FileSystem::MountZip(const String& path)
{
    if (!MountMade(path, kOpenRead, zipArchiveMaker, MountZipArchive, "Can't open zip file: %s",
                   "Can't open zip archive: %s"))
        return false;
    DebugLog("Mounted zip archive: %s", path.CStr());
    return true;
}

bool FileSystem::MountBlockImage(const String& path, uint32_t blockCount)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return false;
    CriticalSectionLock hold(&fs->lock);
    RefPtr<FileSystemDriver> driver = blockImageMaker ? blockImageMaker(path, blockCount) : RefPtr<FileSystemDriver>();
    if (!driver)
        return false;
    MountDriver(driver);
    return true;
}

void FileSystem::UnmountLast()
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return;
    CriticalSectionLock hold(&fs->lock);
    if (fs->mounts.IsEmpty())
        return;
    MountEntry entry = fs->mounts[fs->mounts.Count() - 1];
    fs->mounts.PopBack();
    switch (entry.kind) {
    case MountKindArchive:
        PopIfLast(fs->archives, entry.index);
        break;
    case MountKindDriver:
        PopIfLast(fs->drivers, entry.index);
        break;
    case MountKindFolder:
        PopIfLast(fs->folders, entry.index);
        break;
    case MountKindZip:
        PopIfLast(fs->zips, entry.index);
        break;
    default: // a host-direct entry added nothing of its own
        break;
    }
}

RefPtr<File> FileSystem::OpenThroughMounts(const String& path, uint32_t flags, String* resolved)
{
    if (flags & kOpenHostDirect) {
        if (resolved != nullptr)
            *resolved = path;
        return host->Open(path, flags);
    }
    for (uint32_t i = mounts.Count(); i-- > 0;) {
        const MountEntry& entry = mounts[i];
        if ((flags & kOpenWrite) && !entry.writable)
            continue;
        RefPtr<File> file;
        String hostPath = path;
        switch (entry.kind) {
        case MountKindArchive:
            file = archives[entry.index]->OpenEntry(path, flags);
            break;
        case MountKindDriver:
            file = drivers[entry.index]->Open(path, flags);
            break;
        case MountKindFolder:
            hostPath = host->JoinPath(folders[entry.index], path, false);
            if (!hostPath.IsEmpty())
                file = host->Open(hostPath, flags);
            break;
        case MountKindHostDirect:
            file = host->Open(path, flags);
            break;
        case MountKindZip:
            file = zips[entry.index]->OpenEntry(path, flags);
            break;
        default:
            break;
        }
        if (file) {
            if (resolved != nullptr)
                *resolved = hostPath;
            return file;
        }
    }
    return RefPtr<File>();
}

RefPtr<File> FileSystem::Open(const String& path, uint32_t flags)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return RefPtr<File>();
    CriticalSectionLock hold(&fs->lock);
    RefPtr<File> file = fs->OpenThroughMounts(path, flags, nullptr);
    if (!file)
        return file;
    bool writing = (flags & kOpenWrite) != 0;
    if (flags & kOpenLoadToMemory) {
        RefPtr<MemoryStream> whole(new MemoryStream(*file));
        // A file too large for memory gives nothing rather than a stream that reads nothing.
        if (!whole->IsOpen())
            return RefPtr<File>();
        file = RefPtr<File>(whole.Get());
    }
    int32_t level = DeflateLevelOf(flags);
    if (level >= 0)
        file = RefPtr<File>(new ZlibFilterStream(file, writing, true, level, 0, 15));
    if (flags & kOpenInflate)
        file = RefPtr<File>(new ZlibFilterStream(file, writing, false, 0, 0, 15));
    if (flags & kOpenBuffered)
        file = RefPtr<File>(new BufferedFile(file));
    return file;
}

bool FileSystem::Exists(const String& path, uint32_t& kind)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return false;
    CriticalSectionLock hold(&fs->lock);
    for (uint32_t i = fs->mounts.Count(); i-- > 0;) {
        const MountEntry& entry = fs->mounts[i];
        bool found = false;
        switch (entry.kind) {
        case MountKindArchive:
            found = fs->archives[entry.index]->Lookup(path, kind);
            break;
        case MountKindDriver:
            found = fs->drivers[entry.index]->GetInfo(path, kind, nullptr, nullptr);
            break;
        case MountKindFolder: {
            String joined = fs->host->JoinPath(fs->folders[entry.index], path, false);
            found = !joined.IsEmpty() && fs->host->GetInfo(joined, kind, nullptr, nullptr);
            break;
        }
        case MountKindHostDirect:
            found = fs->host->GetInfo(path, kind, nullptr, nullptr);
            break;
        case MountKindZip:
            found = fs->zips[entry.index]->Lookup(path, kind);
            if (found)
                kind = FileKindReadOnlyFile;
            break;
        default:
            break;
        }
        if (found)
            return true;
    }
    return false;
}

bool FileSystem::CreateDirectory(const String& path)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return false;
    CriticalSectionLock hold(&fs->lock);
    for (uint32_t i = fs->mounts.Count(); i-- > 0;) {
        const MountEntry& entry = fs->mounts[i];
        if (!entry.writable || (entry.kind != MountKindFolder && entry.kind != MountKindHostDirect))
            continue;
        String joined = fs->host->JoinPath(fs->folders[entry.index], path, false);
        if (!joined.IsEmpty() && fs->host->CreateDirectories(joined))
            return true;
    }
    return false;
}

RefPtr<FileEnumerator> FileSystem::CreateEnumerator(const String& path)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return RefPtr<FileEnumerator>();
    CriticalSectionLock hold(&fs->lock);
    for (uint32_t i = fs->mounts.Count(); i-- > 0;) {
        const MountEntry& entry = fs->mounts[i];
        RefPtr<FileEnumerator> list;
        switch (entry.kind) {
        case MountKindArchive:
            list = fs->archives[entry.index]->CreateEnumerator(path);
            break;
        case MountKindFolder: {
            String joined = fs->host->JoinPath(fs->folders[entry.index], path, false);
            if (!joined.IsEmpty())
                list = fs->host->CreateEnumerator(joined);
            break;
        }
        case MountKindHostDirect:
            list = fs->host->CreateEnumerator(path);
            break;
        case MountKindZip:
            list = fs->zips[entry.index]->CreateEnumerator(path);
            break;
        default: // drivers are not listed
            break;
        }
        if (list)
            return list;
    }
    return RefPtr<FileEnumerator>();
}

bool FileSystem::ResolvePath(const String& path, uint32_t flags, String& out)
{
    RefPtr<FileSystem> fs = Instance();
    if (!fs)
        return false;
    CriticalSectionLock hold(&fs->lock);
    String resolved;
    RefPtr<File> probe = fs->OpenThroughMounts(path, flags, &resolved);
    if (!probe)
        return false;
    probe.Reset();
    out = resolved;
    return true;
}
