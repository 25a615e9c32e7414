#pragma once
// The listing of one folder of a VFS3 archive: first its files, then its sub-folders, in table order.
// Names come from the archive's name tables (empty without them).
#include "engine/files/FileEnumerator.h"

class VfsArchive;

class VfsEnumerator : public FileEnumerator {
public:
    enum State : int32_t { NotStarted = 0, Files = 1, Folders = 2, Done = 3 };

    int32_t folderIndex;
    RefPtr<VfsArchive> archive;
    int32_t state = NotStarted;
    int32_t current = -1;

    VfsEnumerator(const RefPtr<VfsArchive>& archive, int32_t folderIndex);
    ~VfsEnumerator() override;

    String GetPath() override;
    String GetName() override;
    bool IsDirectory() override { return state == Folders; }
    // The file's stored size (low 32 bits), 0 for a folder, -1 before the first entry or after the last.
    int32_t GetSize() override;
    bool Next() override;
    void Reset() override;

private:
    bool EnterFolders();
};
