/*
 * Opens, lists and extracts the files of one archive stream. A path is hashed component by
 * component while Resolve walks down the folder table; the record found there decides which entry
 * stream is made, and ReadAt turns an offset within a file into a position in the archive stream.
 * That stream and the streamPosition that mirrors it are shared by the direct reads and used under
 * lock, while lookups and inserts of shared entries run under cacheLock. Init must have succeeded
 * before the tables are used, which Make ensures.
 */
#include "engine/files/VfsArchive.h"

#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/Stream.h"
#include "engine/files/VfsDeflateStream.h"
#include "engine/files/VfsEntryStream.h"
#include "engine/files/VfsEnumerator.h"
#include "engine/files/VfsZstdStream.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Keeps the top 5 bits of the 32-bit product, so the result lies in 0 to 31 and cacheBuckets needs
// a head for each of those values. Neighbouring indices spread out: 0 goes to bucket 0, 1 to 19
// and 2 to 7.
uint32_t CacheBucket(int32_t fileIndex)
{
    return (uint32_t(fileIndex) * 0x9E3779B9u) >> 27;
}

// A path that stays inside any folder it is joined to: relative, with no empty, "." or ".." component
// and no ':' (a drive or a stream name on the host).
bool IsPlainRelativePath(const String& path)
{
    const char* text = path.CStr();
    uint32_t n = path.Length();
    if (n == 0)
        return false;
    uint32_t start = 0;
    // Runs one step past the text so that its end closes the last component like a separator. "a/"
    // therefore ends in an empty component and is refused, as "a//b" is.
    for (uint32_t i = 0; i <= n; ++i) {
        if (i < n && !IsSeparator(text[i])) {
            if (text[i] == ':')
                return false;
            continue;
        }
        uint32_t length = i - start;
        // Only the whole components "." and ".." are refused; names such as "..a" or "a..b" pass.
        if (length == 0 || (text[start] == '.' && (length == 1 || (length == 2 && text[start + 1] == '.'))))
            return false;
        start = i + 1;
    }
    return true;
}

} // namespace

VfsArchive::~VfsArchive()
{
    StopReadAhead();
    if (stream) {
        stream->Close();
        stream.Reset();
    }
    for (CacheNode*& head : cacheBuckets) {
        while (head != nullptr) {
            CacheNode* next = head->next;
            // Cached entry streams point at this archive without holding it.
            if (auto* entry = dynamic_cast<VfsEntryStream*>(head->file.Get()))
                entry->Close();
            // This drops only the cache's reference. A caller may still hold the stream, which is
            // why it was closed first.
            delete head;
            head = next;
        }
    }
    cacheCount = 0;
}

RefPtr<MountedArchive> VfsArchive::Make(const RefPtr<File>& stream)
{
    RefPtr<VfsArchive> archive(new VfsArchive);
    // On failure the local reference goes with the return and takes the half-built archive with
    // it.
    if (!archive->Init(stream, 0))
        return RefPtr<MountedArchive>();
    return RefPtr<MountedArchive>(archive.Get());
}

// Finds the folder a path leads to, but leaves its last component unchecked, since only the caller
// knows whether a file or a folder is wanted. For "/a/b.txt" it looks up "/a" under the root, then
// returns that folder with self false and the hash of "/a/b.txt". For "/a/" it returns the same
// folder with self true.
bool VfsArchive::Resolve(const String& path, PathUse use, Resolved& out) const
{
    const char* text = path.CStr();
    uint32_t n = path.Length();
    uint32_t start = 0;
    if (use == PathUse::Open && n >= 2 && text[0] == '.' && text[1] == '/')
        start = 2;
    else if (n >= 1 && IsSeparator(text[0]))
        start = 1;
    // The walk starts at folder 0, the root, so an empty table has nothing to resolve against.
    if (folders.IsEmpty())
        return false;

    // When enumerating, a "." is hashed and looked up like any other name.
    bool dropDots = use != PathUse::Enumerate;
    int32_t folder = 0;
    uint32_t normalised = 0;
    VfsPathHash hash;
    for (uint32_t i = start;; ++i) {
        if (i < n && !IsSeparator(text[i]))
            continue;
        const char* component = text + start;
        uint32_t length = i - start;
        bool last = i >= n;
        start = i + 1;
        if (dropDots && length == 1 && component[0] == '.') {
            if (!last)
                continue;
            length = 0; // a trailing "." names the folder reached so far
        }
        // The hash in out does not stand for a new name here, so callers must test self before
        // they use it.
        if (last && length == 0) {
            out.folder = folder;
            out.self = true;
            return true;
        }
        // Counts a '/' before each component that is kept: "a/b.txt" comes to 2 + 6 = 8, the
        // length of "/a/b.txt".
        normalised += 1 + length;
        if (normalised > kMaxNormalisedPath)
            return false;
        hash.Append('/');
        hash.Append(component, length);
        // The hash runs on over the whole path and is not restarted per component, matching the
        // pathHash of the records. FindSubFolder reads it from out, so it must be stored before
        // that call.
        out.hash = hash;
        if (last) {
            out.folder = folder;
            out.self = false;
            return true;
        }
        folder = FindSubFolder(folder, out);
        if (folder < 0)
            return false;
    }
}

// Relies on the subfolders of a folder standing together in the table from firstFolder on: the
// scan ends at the first record with another parent. Only hashes are compared, not names, and the
// result is -1 when none matches.
int32_t VfsArchive::FindSubFolder(int32_t folder, const Resolved& name) const
{
    int32_t first = folders[uint32_t(folder)].firstFolder;
    if (first < 0)
        return -1;
    for (uint32_t i = uint32_t(first); i < folders.Count() && folders[i].parent == folder; ++i)
        if (name.hash.Matches(folders[i].pathHash))
            return int32_t(i);
    return -1;
}

// The same scan over the file table, which must likewise keep the files of one folder side by
// side.
int32_t VfsArchive::FindFile(int32_t folder, const Resolved& name) const
{
    int32_t first = folders[uint32_t(folder)].firstFile;
    if (first < 0)
        return -1;
    for (uint32_t i = uint32_t(first); i < files.Count() && files[i].folder == folder; ++i)
        if (name.hash.Matches(files[i].pathHash))
            return int32_t(i);
    return -1;
}

RefPtr<File> VfsArchive::Open(const String& path, uint32_t flags)
{
    Resolved found;
    // The low two flag bits must be exactly 1, so any other access mode gives null, as does a path
    // that names a folder.
    if ((flags & 3) != 1 || !Resolve(path, PathUse::Open, found) || found.self)
        return RefPtr<File>();
    int32_t index = FindFile(found.folder, found);
    if (index < 0)
        return RefPtr<File>();
    RefPtr<File> file = OpenIndex(index);
    // A shared stream that already has a name keeps it, whatever path later opens use.
    if (file && file->name.IsEmpty())
        file->name = path;
    return file;
}

// Folders are tried first, so a folder wins over a file with the same hash. The kind is 3 for a
// folder and 1 for a file, and stays untouched when the result is false.
bool VfsArchive::GetInfo(const String& path, uint32_t& kind)
{
    Resolved found;
    if (!Resolve(path, PathUse::Info, found))
        return false;
    if (found.self || FindSubFolder(found.folder, found) >= 0) {
        kind = 3;
        return true;
    }
    if (FindFile(found.folder, found) >= 0) {
        kind = 1;
        return true;
    }
    return false;
}

RefPtr<FileEnumerator> VfsArchive::CreateEnumerator(const String& path)
{
    Resolved found;
    if (!Resolve(path, PathUse::Enumerate, found))
        return RefPtr<FileEnumerator>();
    // A path that names a file finds no subfolder here and so gives null, not an empty listing.
    int32_t folder = found.self ? found.folder : FindSubFolder(found.folder, found);
    if (folder < 0)
        return RefPtr<FileEnumerator>();
    return RefPtr<FileEnumerator>(new VfsEnumerator(RefPtr<VfsArchive>(this), folder));
}

// The kind bits of the record choose the stream class. Stored and masked entries are given their
// stored size alone; deflate and zstd entries get the effective stored size together with r.size.
// An unknown kind, or a stream whose Start fails, gives null.
RefPtr<File> VfsArchive::MakeEntryStream(int32_t fileIndex)
{
    if (fileIndex < 0 || uint32_t(fileIndex) >= files.Count())
        return RefPtr<File>();
    const VfsFileRecord& r = files[uint32_t(fileIndex)];
    RefPtr<VfsArchive> self(this);
    RefPtr<VfsEntryStream> entry;
    switch (r.flags & kVfsKindMask) {
    case kVfsStored:
        entry = new VfsEntryStream(self, fileIndex, r.storedSize);
        break;
    case kVfsMasked:
        entry = new VfsMaskedStream(self, fileIndex, r.storedSize);
        break;
    case kVfsDeflate:
        entry = new VfsDeflateStream(self, fileIndex, VfsEffectiveStoredSize(r), r.size);
        break;
    case kVfsZstd:
        entry = new VfsZstdStream(self, fileIndex, VfsEffectiveStoredSize(r), r.size);
        break;
    default:
        return RefPtr<File>();
    }
    if (!entry->Start())
        return RefPtr<File>();
    return RefPtr<File>(entry.Get());
}

RefPtr<File> VfsArchive::MakeOpenedStream(int32_t fileIndex)
{
    RefPtr<File> file = MakeEntryStream(fileIndex);
    if (!file || (files[uint32_t(fileIndex)].flags & kVfsLoadToMemory) == 0)
        return file;
    RefPtr<MemoryStream> whole(new MemoryStream(*file));
    // A content too large for memory gives nothing rather than a stream that reads nothing.
    if (!whole->IsOpen())
        return RefPtr<File>();
    return RefPtr<File>(whole.Get());
}

// Does not check the index, so callers must pass one that lies within files.
RefPtr<File> VfsArchive::OpenIndex(int32_t fileIndex)
{
    if ((files[uint32_t(fileIndex)].flags & kVfsSharedStream) == 0)
        return MakeOpenedStream(fileIndex);
    // One object for every open of a shared entry, so its lookup and its first open must not interleave
    // with another thread's.
    CriticalSectionLock hold(&cacheLock);
    uint32_t bucket = CacheBucket(fileIndex);
    for (CacheNode* node = cacheBuckets[bucket]; node != nullptr; node = node->next) {
        if (node->fileIndex == fileIndex) {
            // All openers of a shared entry use one position, so a new open also moves the place
            // of those still reading.
            node->file->Seek(0, SeekStart);
            return node->file;
        }
    }
    RefPtr<File> file = MakeOpenedStream(fileIndex);
    // A failure is not cached, so the next open tries again.
    if (!file)
        return file;
    // The archive owns the cache and the cache owns the stream; a stream that also held the
    // archive would close a circle that is never freed. An entry loaded to memory is a
    // MemoryStream, so the cast gives null and there is nothing to release.
    if (auto* entry = dynamic_cast<VfsEntryStream*>(file.Get()))
        entry->ReleaseHold();
    cacheBuckets[bucket] = new CacheNode{fileIndex, file, cacheBuckets[bucket]};
    ++cacheCount;
    return file;
}

bool VfsArchive::PositionAt(int32_t fileIndex)
{
    if (fileIndex < 0 || uint32_t(fileIndex) >= files.Count() || !stream)
        return false;
    CriticalSectionLock hold(&lock);
    uint64_t target = dataBase + files[uint32_t(fileIndex)].offset;
    if (stream->Seek(int64_t(target), SeekStart) != target) {
        // After a failed seek the real place is unknown, so it is asked for; a stale
        // streamPosition would make ReadStreamAt skip a seek it needs.
        streamPosition = stream->Tell();
        return false;
    }
    streamPosition = target;
    return true;
}

// With dataBase 4096, an entry at offset 100 and a read at offset 20, the position is 4216. The
// count is not cut at the end of the entry, so the caller has to keep within it.
uint32_t VfsArchive::ReadAt(int32_t fileIndex, void* buffer, uint64_t offset, uint32_t count)
{
    if (fileIndex < 0 || uint32_t(fileIndex) >= files.Count() || !stream || count == 0)
        return 0;
    uint64_t position = dataBase + files[uint32_t(fileIndex)].offset + offset;
    // The window path is entered without lock held; only the direct read below takes it here.
    if (blockSize != 0)
        return ReadAtThroughWindow(position, static_cast<uint8_t*>(buffer), count);
    CriticalSectionLock hold(&lock);
    return ReadStreamAt(position, static_cast<uint8_t*>(buffer), count);
}

const uint8_t* VfsArchive::StoredInMemory(int32_t fileIndex, uint64_t offset, uint64_t count) const
{
    if (memoryImage == nullptr || fileIndex < 0 || uint32_t(fileIndex) >= files.Count())
        return nullptr;
    const VfsFileRecord& r = files[uint32_t(fileIndex)];
    const uint64_t stored = VfsEffectiveStoredSize(r);
    // Each bound is checked before it is subtracted, so nothing wraps. With streamLength 1000,
    // dataBase 100 and r.offset 800, offset + count may reach 100 at most.
    if (offset > stored || count > stored - offset || dataBase > streamLength || r.offset > streamLength - dataBase ||
        offset + count > streamLength - dataBase - r.offset)
        return nullptr;
    return memoryImage + (dataBase + r.offset + offset);
}

// The caller must hold lock, because the seek, the read and the update of streamPosition belong
// together. Reads that follow on need no seek: 512 bytes read at 4096 leave 4608, and a read there
// goes straight on.
uint32_t VfsArchive::ReadStreamAt(uint64_t position, uint8_t* buffer, uint32_t count)
{
    if (position != streamPosition) {
        if (stream->Seek(int64_t(position), SeekStart) != position) {
            streamPosition = stream->Tell();
            return 0;
        }
        streamPosition = position;
    }
    uint32_t got = stream->Read(buffer, count);
    if (got == kFileError32) {
        streamPosition = stream->Tell();
        return 0;
    }
    streamPosition += got;
    return got;
}

String VfsArchive::FolderPath(int32_t folderIndex)
{
    if (folderIndex < 0 || uint32_t(folderIndex) >= folders.Count())
        return String();
    // Names from the folder up to the root, then joined root first; the index check at Init guarantees
    // that every parent chain ends at the root.
    Array<int32_t> chain;
    for (int32_t i = folderIndex; i >= 0; i = folders[uint32_t(i)].parent)
        chain.Append(i);
    String path;
    // The decrement inside the test lets the unsigned k reach 0 without wrapping. A chain of b, a
    // and a root with an empty name gives "/a/b"; the last name gets no '/' after it.
    for (uint32_t k = chain.Count(); k-- > 0;) {
        uint32_t nameIndex = folders[uint32_t(chain[k])].nameIndex;
        String name = nameIndex < folderNames.Count() ? folderNames[nameIndex] : String();
        path = k == 0 ? String(path + name) : String(path + name + '/');
    }
    return path;
}

String VfsArchive::FilePath(int32_t fileIndex)
{
    if (fileIndex < 0 || uint32_t(fileIndex) >= files.Count())
        return String();
    const VfsFileRecord& r = files[uint32_t(fileIndex)];
    String name = r.nameIndex < fileNames.Count() ? fileNames[r.nameIndex] : String();
    return String(FolderPath(r.folder) + '/' + name);
}

// Gives the number of files written whole. An entry that is refused, or that cannot be opened or
// created, is skipped and the rest still go out.
uint32_t VfsArchive::ExtractAll(const String& folder)
{
    RefPtr<FileSystem> fs = FileSystem::Instance();
    if (!fs)
        return 0;
    uint32_t written = 0;
    for (uint32_t i = 0; i < files.Count(); ++i) {
        String path = FilePath(int32_t(i));
        // FilePath puts a '/' before the name even for a file in the root, and the check below
        // would refuse that as an empty first component.
        String relative = path.StartsWith("/") ? path.Substring(1, int32_t(path.Length()) - 1) : path;
        if (!IsPlainRelativePath(relative)) {
            DebugLog("Refusing to extract outside the folder: %s", path.CStr());
            continue;
        }
        RefPtr<File> entry = OpenIndex(int32_t(i));
        if (!entry)
            continue;
        String target = fs->host->JoinPath(folder, relative, false);
        if (target.IsEmpty())
            continue;
        FileSystem::CreateDirectory(fs->host->GetDirectory(target));
        RefPtr<File> out = FileSystem::Open(target, kOpenWrite | kOpenCreate | kOpenTruncate);
        if (!out) {
            DebugLog("Failed to open output file: %s", target.CStr());
            continue;
        }
        uint64_t length = entry->GetLength();
        int32_t copied = Stream::CopyFrom(*out, *entry, -1);
        out->Close();
        // CopyFrom stops early at a failed read or write, so only a total equal to the entry's
        // length counts as written.
        if (copied >= 0 && uint64_t(copied) == length)
            ++written;
    }
    return written;
}

// Logs a line of path, stored size and size for each file, separated by semicolons.
void VfsArchive::List()
{
    for (uint32_t i = 0; i < files.Count(); ++i)
        DebugLog("%s;%d;%d", FilePath(int32_t(i)).CStr(), int32_t(files[i].storedSize), int32_t(files[i].size));
}
