#pragma once
// The entries of a zip archive whose names begin with a prefix (compared byte for byte), in the
// directory's order. Zip names are whole paths, so the listing is not limited to one folder level.
#include "engine/files/FileEnumerator.h"
#include "engine/files/FileSystemDriver.h"
#include "engine/files/ZipDirectory.h"

class ZipEnumerator : public FileEnumerator {
public:
    RefPtr<ZipDirectory> directory;
    String prefix;
    int32_t current = -1; // -1 before the first entry; the entry count after the last
    RefPtr<FileSystemDriver> names; // splits the last component off an entry's name

    ZipEnumerator(const RefPtr<ZipDirectory>& directory, const String& prefix,
                  const RefPtr<FileSystemDriver>& names);

    String GetPath() override;
    // The last component of the name.
    String GetName() override;
    bool IsDirectory() override { return false; }
    // The uncompressed size; -1 when there is no current entry.
    int32_t GetSize() override;
    bool Next() override;
    void Reset() override { current = -1; }

private:
    const ZipEntry* Current() const;
};
