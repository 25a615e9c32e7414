#pragma once
// What the virtual file system asks of an archive it has mounted (a VFS3 archive or a zip archive):
// open an entry, look a path up, list a folder. Archives ignore case and take '/' and '\' alike.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"
#include "engine/files/FileEnumerator.h"

class FileSystemDriver;

class MountedArchive : public RefCounted {
public:
    // Null when the archive has no such entry.
    virtual RefPtr<File> OpenEntry(const String& path, uint32_t flags) = 0;
    // kind: 1 for a file, 3 for a folder (archives are read-only).
    virtual bool Lookup(const String& path, uint32_t& kind) = 0;
    // Null when the archive has no such folder.
    virtual RefPtr<FileEnumerator> CreateEnumerator(const String& path) = 0;
};

// Makers of the mountable objects, given to FileSystem by the code that builds them: a VFS3 archive
// initialised from its stream (read-ahead block size 0), a zip archive over its stream, a block image
// driver. Each gives null when the data cannot be mounted.
using ArchiveMaker = RefPtr<MountedArchive> (*)(const RefPtr<File>& stream);
using BlockImageMaker = RefPtr<FileSystemDriver> (*)(const String& path, uint32_t blockCount);
