/*
 * Mounts a zip file as a read-only archive and turns path lookups into entry streams. Open keeps
 * the stream only when ZipDirectory::Read finds a directory, and Find goes through that directory
 * for both OpenEntry and Exists. OpenEntry then reads the entry's local header to locate its bytes
 * and layers an inflating stream on top for method 8.
 */
#include "engine/files/ZipArchive.h"

#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/ZipEntryStream.h"
#include "engine/files/ZipEnumerator.h"
#include "engine/files/ZlibFilterStream.h"

bool ZipArchive::Open(const RefPtr<File>& archive)
{
    stream = archive;
    if (stream)
        directory = ZipDirectory::Read(*stream);
    if (!directory)
        stream.Reset();
    return bool(directory);
}

RefPtr<MountedArchive> ZipArchive::Make(const RefPtr<File>& stream)
{
    RefPtr<ZipArchive> zip(new ZipArchive);
    if (!zip->Open(stream))
        return RefPtr<MountedArchive>();
    return RefPtr<MountedArchive>(zip.Get());
}

// Drops one leading "./", "/" or "\", so "./a/b.txt" and "/a/b.txt" both look up "a/b.txt". With
// no directory it returns null, which also keeps OpenEntry from touching a null stream.
const ZipEntry* ZipArchive::Find(const String& path) const
{
    if (!directory)
        return nullptr;
    const char* name = path.CStr();
    if (name[0] == '.' && name[1] == '/')
        name += 2;
    else if (name[0] == '/' || name[0] == '\\')
        name += 1;
    return directory->Find(name);
}

RefPtr<File> ZipArchive::OpenEntry(const String& path, uint32_t flags)
{
    if ((flags & 3) != 1)
        return RefPtr<File>();
    const ZipEntry* entry = Find(path);
    if (entry == nullptr)
        return RefPtr<File>();
    RefPtr<File> data;
    {
        // ReadZipLocalHeader leaves the stream at the entry's first stored byte, and Tell must run
        // before another open moves it.
        CriticalSectionLock hold(&lock);
        ZipEntry local;
        if (!ReadZipLocalHeader(*stream, entry->localHeaderOffset, local))
            return RefPtr<File>();
        data = new ZipEntryStream(stream, stream->Tell(), entry->compressedSize);
    }
    data->name = path;
    if (entry->method == 0)
        return data;
    if (entry->method != 8)
        return RefPtr<File>();
    // Window bits of -15 tell zlib to expect raw deflate data without header or trailer, as zip
    // entries hold it.
    RefPtr<File> inflated(new ZlibFilterStream(data, false, false, 6, entry->uncompressedSize, -15));
    inflated->name = path;
    return inflated;
}

bool ZipArchive::Exists(const String& path, uint32_t& kind)
{
    if (Find(path) == nullptr)
        return false;
    kind = 1;
    return true;
}

RefPtr<FileEnumerator> ZipArchive::CreateEnumerator(const String& path)
{
    RefPtr<FileSystem> fs = FileSystem::Instance();
    RefPtr<FileSystemDriver> names = fs ? fs->host : RefPtr<FileSystemDriver>(new HostFileSystem);
    RefPtr<ZipDirectory> listed = directory ? directory : RefPtr<ZipDirectory>(new ZipDirectory);
    return RefPtr<FileEnumerator>(new ZipEnumerator(listed, path, names));
}
