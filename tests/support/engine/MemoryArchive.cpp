/*
 * Creates the file system over a host driver and mounts an empty archive, returning null if
 * creation fails.
 */
#include "MemoryArchive.h"

#include "engine/files/HostFileSystem.h"

RefPtr<MemoryArchive> MemoryArchive::MountNew()
{
    if (!FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())))
        return RefPtr<MemoryArchive>();
    RefPtr<MemoryArchive> archive(new MemoryArchive());
    FileSystem::MountVfsArchive(RefPtr<MountedArchive>(archive.Get()));
    return archive;
}
