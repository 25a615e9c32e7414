#pragma once
// The listing of a host folder. Entries come as the host search gives them, without "." and ".."; the
// search starts at the first Next and stays open (also after the last entry) until Reset.
#include "engine/core/WideString.h"
#include "engine/files/FileEnumerator.h"
#include "platform/win32/FindFile.h"

class DirectoryEnumerator : public FileEnumerator {
public:
    WideString folder; // without a trailing separator
    WIN32_FIND_DATAW entry = {};
    HANDLE search;

    explicit DirectoryEnumerator(const WideString& folder);
    ~DirectoryEnumerator() override;

    String GetPath() override;
    String GetName() override;
    bool IsDirectory() override;
    int32_t GetSize() override;
    bool Next() override;
    void Reset() override;
};
