/*
 * Finds a file in a loaded DX archive by its joined name and points the handle at the file's bytes
 * there. The handle is reset before the lookup, so a failed open leaves nothing of the previous
 * file behind.
 */
#include "game2/dynamics/DxArchiveFile.h"

#include <cstdio>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/data/DxArchive.h"

void DxArchiveFile::FreeBuffer()
{
    delete[] buffer;
    buffer = nullptr;
    bufferSize = 0;
}

bool DxArchiveFile::Open(const char* name, const char* extension)
{
    return Open(DaRidiziVude::globalArchive.view, name, extension);
}

bool DxArchiveFile::Open(const DxArchive& archive, const char* name, const char* extension)
{
    size = 0;
    data = nullptr;
    FreeBuffer();
    aux = 0;
    char path[kPathCapacity + 1];
    // snprintf returns the untruncated length, so an overlong name shows up as a length above 255.
    // A null part counts as empty.
    const int length = std::snprintf(path, sizeof path, "%s%s", name != nullptr ? name : "",
                                     extension != nullptr ? extension : "");
    // A joined name that does not fit is a name no archive holds.
    const bool fits = length >= 0 && length <= kPathCapacity;
    uint32_t found = 0;
    // Testing fits first keeps a cut-off path from matching some other file.
    size = fits && archive.FindFile(path, nullptr, &found) >= 0 ? int32_t(found) : -1;
    uint32_t offset = 0;
    if (fits && archive.FindFile(path, &offset, nullptr) >= 0)
        data = archive.GetImage() + offset;
    return data != nullptr;
}
