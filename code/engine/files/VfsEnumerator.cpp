/*
 * Walks one folder's direct files, then its direct subfolders, as a small state machine over the
 * archive's tables. It relies on entries of one folder standing next to each other, and ends a run
 * at the first record that belongs elsewhere. The getters describe the entry the last successful
 * Next stopped on.
 */
#include "engine/files/VfsEnumerator.h"

#include "engine/files/VfsArchive.h"

VfsEnumerator::VfsEnumerator(const RefPtr<VfsArchive>& archive, int32_t folderIndex)
    : folderIndex(folderIndex), archive(archive)
{
}

VfsEnumerator::~VfsEnumerator() = default;

bool VfsEnumerator::Next()
{
    const Array<VfsFileRecord>& files = archive->files;
    const Array<VfsFolderRecord>& folders = archive->folders;
    switch (state) {
    case NotStarted:
        state = Files;
        current = folders[uint32_t(folderIndex)].firstFile;
        // A first index of -1 means the folder has no files, so the walk goes straight to
        // subfolders.
        if (current >= 0 && files[uint32_t(current)].folder == folderIndex)
            return true;
        return EnterFolders();
    case Files:
        ++current;
        // If files 4 and 5 belong to this folder and 6 to another, the walk gives 4 and 5, then
        // turns to subfolders.
        if (uint32_t(current) < files.Count() && files[uint32_t(current)].folder == folderIndex)
            return true;
        return EnterFolders();
    case Folders:
        ++current;
        if (uint32_t(current) < folders.Count() && folders[uint32_t(current)].parent == folderIndex)
            return true;
        // Later calls keep returning false until Reset.
        state = Done;
        current = -1;
        return false;
    default:
        return false;
    }
}

bool VfsEnumerator::EnterFolders()
{
    state = Folders;
    current = archive->folders[uint32_t(folderIndex)].firstFolder;
    if (current >= 0 && archive->folders[uint32_t(current)].parent == folderIndex)
        return true;
    state = Done;
    current = -1;
    return false;
}

void VfsEnumerator::Reset()
{
    state = NotStarted;
    current = -1;
}

String VfsEnumerator::GetPath()
{
    if (state == Files)
        return archive->FilePath(current);
    if (state == Folders)
        return archive->FolderPath(current);
    return String();
}

String VfsEnumerator::GetName()
{
    // Without name tables the count is 0, so the name comes out empty.
    if (state == Files && archive->files[uint32_t(current)].nameIndex < archive->fileNames.Count())
        return archive->fileNames[archive->files[uint32_t(current)].nameIndex];
    if (state == Folders && archive->folders[uint32_t(current)].nameIndex < archive->folderNames.Count())
        return archive->folderNames[archive->folders[uint32_t(current)].nameIndex];
    return String();
}

int32_t VfsEnumerator::GetSize()
{
    // The stored size's low 32 bits, not the decoded size; -1 below means there is no current
    // entry.
    if (state == Files)
        return int32_t(uint32_t(archive->files[uint32_t(current)].storedSize));
    return state == Folders ? 0 : -1;
}
