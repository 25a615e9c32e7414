// The save-file cache of a SaveState: loading a save folder into memory and writing changed files back.
#include "engine/app/SaveState.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/ProgramLog.h"
#include "engine/core/Format.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Stream.h"
#include "engine/files/ZlibFilterStream.h"

namespace {

constexpr uint32_t kFirstBufferBytes = 1024;
constexpr int32_t kSaveCompressionLevel = 6;
constexpr int32_t kZlibWindowBits = 15;

// Says where a changed save file could not be written (a read-only or full save folder): the storage's
// close reports the failure to the game, and the log names the host file for whoever looks into it.
void ReportUnwrittenFile(const RefPtr<FileSystem>& files, const String& folder, const String& key)
{
    const String joined = files && files->host ? files->host->JoinPath(folder, key, false) : key;
    // Named as the player finds it on the host.
    std::string path = joined.CStr();
    std::replace(path.begin(), path.end(), '\\', '/');
    char line[512];
    snprintf(line, sizeof line,
             "kvz2: the save file %s cannot be written (is its folder read-only or full?); the progress saved "
             "since is kept only while the program runs, and the next save tries again\n",
             path.c_str());
    ProgramLogShow(line);
}

// Codes all of source (from its position) through a writing zlib filter into a new memory stream. Null
// when the source could not be read whole or the coded data is damaged or incomplete.
RefPtr<MemoryStream> Code(File& source, uint64_t sourceLength, bool compress)
{
    if (sourceLength > 0x7FFFFFFFu)
        return RefPtr<MemoryStream>();
    RefPtr<MemoryStream> sink(new MemoryStream(kFirstBufferBytes));
    if (!sink->IsOpen())
        return RefPtr<MemoryStream>();
    ZlibFilterStream filter(RefPtr<File>(sink.Get()), true, compress, compress ? kSaveCompressionLevel : 0, 0,
                            kZlibWindowBits);
    int32_t copied = Stream::CopyFrom(filter, source, int32_t(sourceLength));
    if (uint64_t(copied) != sourceLength || !filter.Flush())
        return RefPtr<MemoryStream>();
    // The filter closes its inner file when it goes, so the result takes the bytes over first.
    RefPtr<MemoryStream> result(new MemoryStream(sink->buffer, sink->capacity, sink->length, true));
    sink->owns = 0;
    return result;
}

RefPtr<MemoryStream> CopyOf(const MemoryStream* source)
{
    RefPtr<MemoryStream> copy(new MemoryStream(kFirstBufferBytes));
    if (source != nullptr && source->length != 0)
        copy->Write(source->buffer, source->length);
    copy->Seek(0, SeekStart);
    return copy;
}

void SplitKey(const String& key, SaveCacheEntry& entry)
{
    int32_t slash = key.FindLastOf("/", int32_t(key.Length()) - 1);
    entry.key = key;
    if (slash < 0) {
        entry.directory = String();
        entry.name = key;
    } else {
        entry.directory = key.Substring(0, slash);
        entry.name = key.Substring(slash + 1, -1);
    }
}

bool IsSettingsFile(const String& name)
{
    constexpr uint32_t kSuffix = 4;
    return name.Length() >= kSuffix && StrCompareNoCase(name.CStr() + name.Length() - kSuffix, ".vdf") == 0;
}

struct PendingWrite {
    String key;
    String directory;
    RefPtr<MemoryStream> content; // the bytes as they were at the write-out
    bool remove;
};

} // namespace

String SaveState::MakeKey(const String& path) const
{
    const String& root = record.folder;
    String rest;
    if (!root.IsEmpty() && path.Length() >= root.Length() && path.StartsWithNoCase(root.CStr(), int32_t(root.Length())))
        rest = path.Substring(int32_t(root.Length()) + 1, -1);
    else if (!path.IsEmpty() && (path.CStr()[0] == '/' || path.CStr()[0] == '\\'))
        rest = path.Substring(1, -1);
    else
        rest = path;
    String key = rest.Replace(String("\\"), String("/"));
    if (key.EndsWith("/"))
        key = key.Substring(0, int32_t(key.Length()) - 1);
    return key;
}

SaveCacheEntry* SaveState::FindEntry(const String& key)
{
    for (SaveCacheEntry& entry : entries) {
        if (entry.key.EqualNoCase(key))
            return &entry;
    }
    return nullptr;
}

MemoryStream* SaveState::Find(const String& key, int32_t newState)
{
    SaveCacheEntry* entry = FindEntry(key);
    if (entry == nullptr)
        return nullptr;
    if (newState != -1)
        entry->state = newState;
    entry->current->Seek(0, SeekStart);
    return entry->current.Get();
}

MemoryStream* SaveState::OpenForWrite(const String& key)
{
    SaveCacheEntry* entry = FindEntry(key);
    if (entry == nullptr) {
        SaveCacheEntry made;
        SplitKey(key, made);
        made.current = CopyOf(nullptr);
        made.state = SaveCacheChanged;
        entry = &entries.Append(made);
        return entry->current.Get();
    }
    // The stream stays the same object, so a file info that still points at it from an earlier open stays
    // valid, and it keeps its current content (not the last saved one), so a truncation or write that has
    // not reached the host yet is not lost.
    entry->current->Seek(0, SeekStart);
    entry->state = SaveCacheChanged;
    return entry->current.Get();
}

MemoryStream* SaveState::Open(const String& path, bool forWriting)
{
    String key = MakeKey(path);
    return forWriting ? OpenForWrite(key) : Find(key, -1);
}

bool SaveState::Exists(const String& path)
{
    return Find(MakeKey(path), -1) != nullptr;
}

void SaveState::Delete(const String& path)
{
    Find(MakeKey(path), SaveCacheDeleted);
}

bool SaveState::Move(const String& source, const String& target)
{
    String sourceKey = MakeKey(source);
    String targetKey = MakeKey(target);
    // Moving a file onto itself would mark it deleted after refilling it.
    if (sourceKey.EqualNoCase(targetKey))
        return Find(sourceKey, -1) != nullptr;
    MemoryStream* from = Find(sourceKey, -1);
    if (from == nullptr)
        return false;
    RefPtr<MemoryStream> content(from);
    FindEntry(sourceKey)->state = SaveCacheDeleted;
    MemoryStream* to = OpenForWrite(targetKey);
    to->Seek(0, SeekStart);
    to->Truncate();
    content->Seek(0, SeekStart);
    Stream::CopyFrom(*to, *content, -1);
    to->Seek(0, SeekStart);
    return true;
}

void SaveState::ListDirectory(const String& path, StringArray& names)
{
    String key = MakeKey(path);
    for (const SaveCacheEntry& entry : entries) {
        if (entry.directory.EqualNoCase(key))
            names.Append(entry.name);
    }
}

bool SaveState::DirectoryExists(const String& path)
{
    String key = MakeKey(path);
    for (const SaveCacheEntry& entry : entries) {
        if (entry.directory.EqualNoCase(key))
            return true;
    }
    return false;
}

void SaveState::Preload()
{
    Mount(false);
    PreloadFolder(record.folder);
    Unmount();
}

void SaveState::PreloadFolder(const String& hostFolder)
{
    RefPtr<FileSystem> files = FileSystem::Instance();
    if (!files || !files->host)
        return;
    RefPtr<FileEnumerator> list = files->host->CreateEnumerator(hostFolder);
    if (!list)
        return;
    while (list->Next()) {
        String path = list->GetPath();
        if (list->IsDirectory()) {
            PreloadFolder(path);
            continue;
        }
        if (IsSettingsFile(list->GetName()))
            continue;
        uint64_t size = 0;
        uint32_t kind = 0;
        if (!files->host->GetInfo(path, kind, nullptr, &size))
            continue;
        LoadFile(path, size);
    }
}

void SaveState::LoadFile(const String& hostPath, uint64_t size)
{
    DebugLog("Caching savegame file: %s (%d KiB)", hostPath.CStr(), int32_t(size / 1024));
    RefPtr<File> file = FileSystem::Open(hostPath, kOpenRead);
    if (!file)
        return;
    // A file that does not decode whole is left on the host untouched and not offered to the game, which
    // then sees no file rather than a damaged one.
    RefPtr<MemoryStream> content = Code(*file, file->GetLength(), false);
    file->Close();
    if (!content) {
        DebugLog("Savegame file %s is damaged, not cached", hostPath.CStr());
        return;
    }
    content->Seek(0, SeekStart);
    SaveCacheEntry entry;
    SplitKey(MakeKey(hostPath), entry);
    entry.current = content;
    // Its own copy: writes into the current stream must not change what it is compared with.
    entry.saved = CopyOf(content.Get());
    entry.state = SaveCacheUnchanged;
    entries.Append(entry);
}

bool SaveState::WriteOut(const SaveCacheEntry& entry)
{
    DebugLog("Saving file %s...", entry.key.CStr());
    entry.current->Seek(0, SeekStart);
    RefPtr<MemoryStream> packed = Code(*entry.current, entry.current->length, true);
    if (!packed)
        return false;
    DebugLog("[FlushCacheThread] writing %llu bytes to %s...", (unsigned long long)packed->length, entry.key.CStr());
    RefPtr<FileSystem> files = FileSystem::Instance();
    if (!files || !files->host)
        return false;
    if (!entry.directory.IsEmpty()) {
        String folder = files->host->JoinPath(record.folder, entry.directory, false);
        uint32_t kind = 0;
        if (!files->host->GetInfo(folder, kind, nullptr, nullptr) || (kind & FileKindFolder) == 0)
            files->host->CreateDirectories(folder);
    }
    // Write, create and truncate: the host file layer writes a new file beside the old one and renames it
    // over the old one only once it has been flushed whole.
    RefPtr<File> file = FileSystem::Open(entry.key, kOpenWrite | kOpenCreate | kOpenTruncate);
    if (!file)
        return false;
    packed->Seek(0, SeekStart);
    int32_t written = Stream::CopyFrom(*file, *packed, -1);
    bool ok = uint32_t(written) == packed->length && file->Flush();
    file->Close();
    return ok;
}

bool SaveState::FlushCacheThread()
{
    Array<PendingWrite> work;
    work.Reserve(16);
    for (uint32_t i = 0; i < entries.Count();) {
        SaveCacheEntry& entry = entries[i];
        if (entry.state == SaveCacheChanged) {
            if (entry.saved && entry.saved->Equals(*entry.current)) {
                DebugLog("File %s didn't change, skipping save...", entry.key.CStr());
            } else {
                // A snapshot: the game may go on writing into the current stream of a file still open.
                work.Append(PendingWrite{entry.key, entry.directory, CopyOf(entry.current.Get()), false});
            }
            ++i;
        } else if (entry.state == SaveCacheDeleted) {
            work.Append(PendingWrite{entry.key, entry.directory, RefPtr<MemoryStream>(), true});
            for (uint32_t j = i + 1; j < entries.Count(); ++j)
                entries[j - 1] = entries[j];
            entries.PopBack();
        } else {
            ++i;
        }
    }
    if (work.IsEmpty())
        return true;
    RefPtr<FileSystem> files = FileSystem::Instance();
    bool allWritten = true;
    Mount(true);
    for (const PendingWrite& pending : work) {
        if (pending.remove) {
            if (!files || !files->host)
                continue;
            String path = files->host->JoinPath(record.folder, pending.key, false);
            DebugLog("[FlushCacheThread] deleting %s", path.CStr());
            files->host->Delete(path);
            continue;
        }
        SaveCacheEntry written;
        written.key = pending.key;
        written.directory = pending.directory;
        written.current = pending.content;
        // Only a complete write makes the bytes the saved ones; a failed one leaves the entry to be
        // compared, and written, again at the next write-out.
        if (!WriteOut(written)) {
            ReportUnwrittenFile(files, record.folder, pending.key);
            allWritten = false;
            continue;
        }
        if (SaveCacheEntry* entry = FindEntry(pending.key))
            entry->saved = pending.content;
    }
    Unmount();
    return allWritten;
}
